#pragma once
// The authored graph of a state player: named states (each optionally showing a procedural pose)
// and transitions between them on triggers, bools, numbers or the end of a state. One controller
// is shared by every Animator that uses it; build it once, then treat it as read-only.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct PoseDef;

enum class AnimatorConditionMode {
    If,        ///< trigger set, or bool true
    IfNot,     ///< bool false
    Greater,   ///< number > threshold
    Less,      ///< number < threshold
    Equals,    ///< int == threshold
    NotEqual,  ///< int != threshold
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

/// A move from one state (or from any state) to another. All conditions must hold; a transition
/// with an exit time also waits until the source state reaches that normalised time.
struct AnimatorTransition {
    int from = -1;  ///< state index; -1 = from any state
    int to = 0;     ///< state index
    std::vector<AnimatorCondition> conditions;
    float duration = 0.15f;  ///< s of pose blend, >= 0
    float exitTime = -1.0f;  ///< normalised time of the source state; < 0 = none
    bool toSelf = false;     ///< an any-state transition may re-enter the state it leaves

    AnimatorTransition& OnTrigger(std::string trigger);
    AnimatorTransition& WhenBool(std::string parameter, bool value);
    AnimatorTransition& When(std::string parameter, AnimatorConditionMode mode, float threshold);
    AnimatorTransition& After(float normalizedExitTime);
    AnimatorTransition& Blend(float seconds);
};

struct AnimatorStateDef {
    std::string name;
    const PoseDef* pose = nullptr;  ///< null: a state without a pose (panels, logic)
    float speed = 1.0f;             ///< multiplies the pose's playback rate
    /// Seconds of one play-through: the pose's length, or 1 for a state without a pose.
    float length() const;
};

class AnimatorController {
public:
    /// `from` name of an any-state transition.
    static inline const std::string kAnyState = "AnyState";

    std::string name;
    /// The state entered first and on Rebind; the first added state when empty.
    std::string defaultState;

    /// A state without a pose.
    AnimatorStateDef& AddState(std::string state);
    /// A state showing the library pose `pose` (an unknown pose name logs once and shows idle).
    AnimatorStateDef& AddState(std::string state, std::string_view pose, float speed = 1.0f);
    /// A transition between two states added before; `from` may be kAnyState.
    AnimatorTransition& AddTransition(std::string_view from, std::string_view to);

    int StateIndex(std::string_view state) const;  ///< -1 when absent
    const AnimatorStateDef* FindState(std::string_view state) const;
    const AnimatorStateDef& State(int index) const { return states_[size_t(index)]; }
    int StateCount() const { return int(states_.size()); }
    int DefaultStateIndex() const;
    const std::deque<AnimatorTransition>& transitions() const { return transitions_; }
    /// Whether any transition's condition reads this parameter.
    bool UsesParameter(std::string_view parameter) const;

    /// Every pose of the library as a state of the same name, default "Idle", no transitions:
    /// figures told by name what to show.
    static std::shared_ptr<const AnimatorController> Figure();

private:
    std::deque<AnimatorStateDef> states_;  // deque: references stay valid while building
    // Figures are told their state by name every frame: names to positions in states_.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> index_;
    std::deque<AnimatorTransition> transitions_;
};
