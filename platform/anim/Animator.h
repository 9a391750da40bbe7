#pragma once
// The state player: shows a named visual state on a figure through procedural poses, runs an
// authored state graph on triggers and parameters, and tells listeners when states are entered
// and left. The lobby's panel state machine is an Animator too: a controller whose states have no
// pose, with OnStateEnter listeners that switch the panels.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "AnimatorController.h"
#include "Pose.h"
#include "core/Component.h"
#include "core/Object.h"

class Rig;

class Animator : public Component {
public:
    using StateCallback = std::function<void(const std::string& state)>;

    Animator();
    ~Animator() override;

    /// The state graph; every pose of the library (AnimatorController::Figure()) unless set.
    /// Assigning another controller starts over in its default state at the next use.
    std::shared_ptr<const AnimatorController> controller;
    /// The figure the poses drive. When empty, the first evaluation looks for a Rig on this
    /// object, then below it. Without one the Animator still runs its states.
    Ref<Rig> rig;
    float speed = 1.0f;            ///< multiplies state time and blends; 0 freezes the figure
    float defaultBlend = 0.12f;    ///< s, pose blend of Play (0 = snap)
    bool useUnscaledTime = false;  ///< advance on unscaled frame time (keeps running while paused)
    /// The figure changes nothing but the picture (a fan in the stand): its states, times and
    /// blends run every frame, but the pose is worked out and written only in frames that are
    /// drawn, exactly as it would have been. Nothing may read its bones between drawn frames.
    bool poseOnlyWhenDrawn = false;

    /// Shows `state`. Requesting the state already shown continues it without restarting;
    /// another state starts from its beginning, blending over `defaultBlend`. An unknown name
    /// logs one warning and changes nothing.
    void Play(std::string_view state);
    /// Shows `state` from normalised time `normalizedTime`, restarting it if it is the current one.
    void Play(std::string_view state, float normalizedTime);
    /// Like Play, blending over `seconds` instead of `defaultBlend`.
    void CrossFade(std::string_view state, float seconds);
    /// Back to the default state at its start, parameters cleared, pose snapped at once (no blend).
    void Rebind();

    /// Triggers live until the next evaluation: one that no transition takes then is dropped.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    /// The current state's name ("" when the controller has no states).
    const std::string& GetCurrentStateName() const;
    bool IsInState(std::string_view state) const { return GetCurrentStateName() == state; }
    bool HasState(std::string_view state) const;
    float GetCurrentStateTime() const { return time_; }  ///< s since the state started (x speeds)
    float GetCurrentStateNormalizedTime() const;         ///< time / length; grows past 1 on loops
    bool IsInTransition() const { return blending_; }

    /// Calls `fn` each time `state` is entered ("" = every state); returns an id for
    /// RemoveListener. The default state counts as entered at the first evaluation.
    int OnStateEnter(std::string state, StateCallback fn);
    /// Calls `fn` each time `state` is left ("" = every state).
    int OnStateExit(std::string state, StateCallback fn);
    void RemoveListener(int id);

    /// Advances time, takes transitions and writes the pose. The AnimationSystem calls this.
    void Evaluate(float dt);
    /// The pose `state` of the controller shows `time` s into it, worked out without changing
    /// what the animator shows or its figure (a replay draws recorded states with it). False,
    /// and `out` untouched, without a rig or when the state is unknown or has no pose.
    bool SamplePose(std::string_view state, float time, PoseSample& out);
    /// The figure's rig (found as the first evaluation finds it), or null.
    Rig* FigureRig() { return FindRig(); }
    /// Writes a pose that `poseOnlyWhenDrawn` held back (the AnimationSystem calls this in drawn
    /// frames for figures it did not evaluate).
    void WriteHeldPose();

private:
    struct Param {
        std::string name;
        float value = 0.0f;
        bool trigger = false;
    };
    struct Listener {
        int id;
        std::string state;
        bool enter;
        StateCallback fn;
    };

    const AnimatorController* Graph();
    const AnimatorController* Graph() const;
    int Resolve(std::string_view state, const char* caller);
    void SwitchTo(int state, float blend, float time);
    bool TryTransition();
    bool Holds(const AnimatorCondition& c) const;
    void Fire(int state, bool enter);
    Param& Slot(std::string_view name);
    const Param* Find(std::string_view name) const;
    Rig* FindRig();
    void WritePose(bool snap);
    void OutputPose(int state, float time, float blendWeight);

    const AnimatorController* active_ = nullptr;  // the controller current_ belongs to
    int current_ = -1;
    float time_ = 0.0f;
    bool entered_ = false;  // the current state's enter callbacks have run
    bool blending_ = false;
    float blendTime_ = 0.0f;
    float blendLength_ = 0.0f;
    bool hasOutput_ = false;  // last_ holds a pose written to the rig
    bool rigSearched_ = false;
    // A pose held back by poseOnlyWhenDrawn: the state, time and blend weight it was due at.
    bool held_ = false;
    int heldState_ = -1;
    float heldTime_ = 0.0f;
    float heldWeight_ = -1.0f;  // < 0: no blend
    PoseSample from_, sample_, last_;
    std::vector<Param> params_;
    std::vector<Listener> listeners_;
    int nextListener_ = 1;
    std::set<std::string, std::less<>> warned_;
};
