/*
 * Builds the graph that animators run and answers their lookups. Names are turned into indices
 * when a transition is added, so states have to come before the transitions that use them; states
 * are never removed, which keeps those indices valid. The adding and condition methods return
 * references for further set-up. Figure() builds one shared graph from the pose library and makes
 * a new one when the library's version changes.
 */
#include "AnimatorController.h"

#include "PoseLibrary.h"
#include "core/Contract.h"

// Stored just like a true bool. Whether the value is used up depends on the Animator having set it
// through SetTrigger.
AnimatorTransition& AnimatorTransition::OnTrigger(std::string trigger) {
    conditions.push_back({std::move(trigger), AnimatorConditionMode::If, 0.0f});
    return *this;
}
AnimatorTransition& AnimatorTransition::WhenBool(std::string parameter, bool value) {
    conditions.push_back({std::move(parameter),
                          value ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot, 0.0f});
    return *this;
}
AnimatorTransition& AnimatorTransition::When(std::string parameter, AnimatorConditionMode mode,
                                             float threshold) {
    conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
}
AnimatorTransition& AnimatorTransition::After(float normalizedExitTime) {
    exitTime = normalizedExitTime;
    return *this;
}
AnimatorTransition& AnimatorTransition::Blend(float seconds) {
    // Negative values and NaN both fail the comparison and become 0, which makes SwitchTo snap.
    duration = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

float AnimatorStateDef::length() const {
    // Never 0 or less, because callers divide by it.
    return pose && pose->length > 0.0f ? pose->length : 1.0f;
}

AnimatorStateDef& AnimatorController::AddState(std::string state) {
    FC_ASSERT(StateIndex(state) < 0, "AnimatorController: state names must be unique");
    states_.push_back({std::move(state), nullptr, 1.0f});
    index_.emplace(states_.back().name, int(states_.size()) - 1);  // the first of a name wins
    return states_.back();
}

AnimatorStateDef& AnimatorController::AddState(std::string state, std::string_view pose,
                                               float speed) {
    AnimatorStateDef& s = AddState(std::move(state));
    // The state keeps a pointer, not a copy, so the PoseDef has to stay at its address as long as
    // the graph is in use.
    s.pose = &PoseLibrary::Get(pose);
    s.speed = speed;
    return s;
}

// Call order matters: an Animator takes the first transition that fits, so add the more urgent
// ones first.
AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to) {
    int f = from == kAnyState ? -1 : StateIndex(from);
    int t = StateIndex(to);
    FC_ASSERT((f >= 0 || from == kAnyState),
              "AddTransition: add the source state first (or use kAnyState)");
    FC_ASSERT(t >= 0, "AddTransition: add the target state first");
    transitions_.push_back({});
    AnimatorTransition& tr = transitions_.back();
    tr.from = f;
    tr.to = t < 0 ? 0 : t;
    return tr;
}

int AnimatorController::StateIndex(std::string_view state) const {
    auto it = index_.find(state);
    return it == index_.end() ? -1 : it->second;
}

const AnimatorStateDef* AnimatorController::FindState(std::string_view state) const {
    int i = StateIndex(state);
    return i < 0 ? nullptr : &states_[size_t(i)];
}

int AnimatorController::DefaultStateIndex() const {
    if (states_.empty()) return -1;
    int i = defaultState.empty() ? 0 : StateIndex(defaultState);
    // An unknown default name falls back to the first state, so -1 comes back only for a graph
    // without states.
    return i < 0 ? 0 : i;
}

bool AnimatorController::UsesParameter(std::string_view parameter) const {
    for (auto& t : transitions_)
        for (auto& c : t.conditions)
            if (c.parameter == parameter) return true;
    return false;
}

std::shared_ptr<const AnimatorController> AnimatorController::Figure() {
    // Rebuilt when content has defined more poses; animators keep the graph they were given.
    static std::shared_ptr<const AnimatorController> graph;
    static int builtAt = -1;
    if (!graph || builtAt != PoseLibrary::Version()) {
        // A new object rather than additions to the old one, whose states running animators refer
        // to by index.
        auto g = std::make_shared<AnimatorController>();
        g->name = "Figure";
        for (const PoseDef& p : PoseLibrary::All()) g->AddState(p.name, p.name);
        g->defaultState = PoseLibrary::Idle().name;
        graph = g;
        builtAt = PoseLibrary::Version();
    }
    return graph;
}
