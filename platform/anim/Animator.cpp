/*
 * Runs a state graph on a clock and turns the current state into bone rotations and offsets.
 * Evaluate advances time, takes transitions and ends in WritePose, which either outputs the pose
 * or holds it for a drawn frame. Play, CrossFade and the graph's own transitions meet in SwitchTo,
 * which sets up the blend and calls listeners. State indices mean something only within active_,
 * so Graph() has to notice a swapped controller before they are used, and again after callbacks,
 * which may swap it.
 */
#include "Animator.h"

#include <cmath>

#include "AnimationSystem.h"
#include "PoseLibrary.h"
#include "Rig.h"
#include "core/Contract.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Log.h"

namespace {
// GetCurrentStateName returns a reference, so its empty answer needs storage that outlives the
// call.
const std::string kNoState;
constexpr int kMaxTransitionsPerFrame = 8;  // guards against authored loops of instant transitions
}  // namespace

// active_ stays null here, so the first Graph() call treats the default graph as new and picks its
// default state.
Animator::Animator() : controller(AnimatorController::Figure()) {
    AnimationSystem::Register(this);
}
Animator::~Animator() {
    AnimationSystem::Unregister(this);
}

// ---------------------------------------------------------------------------------------------
// Graph and states

const AnimatorController* Animator::Graph() {
    // A swap fires no exit callback for the old state. last_ and hasOutput_ survive it, so a later
    // switch can still blend from the pose the figure had.
    const AnimatorController* g = controller.get();
    if (g != active_) {
        // New controller: start over in its default state; listeners hear of it at the next
        // evaluation.
        active_ = g;
        current_ = g ? g->DefaultStateIndex() : -1;
        time_ = 0.0f;
        entered_ = false;
        blending_ = false;
    }
    return g;
}

// The const form cannot start the new controller over, so it answers null while a swap is pending;
// the normalised time then reads 0.
const AnimatorController* Animator::Graph() const {
    return controller.get() == active_ ? active_ : nullptr;
}

int Animator::Resolve(std::string_view state, const char* caller) {
    const AnimatorController* g = Graph();
    int i = g ? g->StateIndex(state) : -1;
    // insert reports true only for a name not seen before, so a wrong name requested every frame
    // logs a single line.
    if (i < 0 && warned_.insert(std::string(state)).second)
        Log::Warning("Animator on '", gameObject ? gameObject->name : std::string(), "': ", caller,
                     " of unknown state '", state, "' ignored; the controller ",
                     g ? "'" + g->name + "'" : std::string("(none)"), " has no such state");
    return i;
}

const std::string& Animator::GetCurrentStateName() const {
    const AnimatorController* g = controller.get();
    if (!g) return kNoState;
    // The swap has not been noticed yet: answer with the state Graph() is going to pick.
    if (g != active_) {
        int d = g->DefaultStateIndex();
        return d < 0 ? kNoState : g->State(d).name;
    }
    return current_ < 0 ? kNoState : g->State(current_).name;
}

bool Animator::HasState(std::string_view state) const {
    return controller && controller->StateIndex(state) >= 0;
}

float Animator::GetCurrentStateNormalizedTime() const {
    const AnimatorController* g = Graph();
    if (!g || current_ < 0) return 0.0f;
    // length() is always above 0, so the division holds. 3 s into a 2 s pose gives 1.5.
    return time_ / g->State(current_).length();
}

void Animator::Play(std::string_view state) {
    int i = Resolve(state, "Play");
    // Resolve has run Graph(), so i and current_ index the same controller and can be compared.
    if (i < 0 || i == current_) return;
    SwitchTo(i, defaultBlend, 0.0f);
}

void Animator::Play(std::string_view state, float normalizedTime) {
    FC_ASSERT(std::isfinite(normalizedTime),
              "Animator::Play: pass a finite normalised time (0 = the start)");
    int i = Resolve(state, "Play");
    if (i < 0) return;
    // Normalised time to seconds: 0.5 in a state of 2 s starts at 1 s.
    float t = normalizedTime * active_->State(i).length();
    // Only the clock jumps here: no callbacks run, and a blend in progress carries on.
    if (i == current_) {
        time_ = t;
        return;
    }
    SwitchTo(i, defaultBlend, t);
}

void Animator::CrossFade(std::string_view state, float seconds) {
    FC_ASSERT(std::isfinite(seconds), "Animator::CrossFade: pass a finite blend time in seconds");
    int i = Resolve(state, "CrossFade");
    if (i < 0 || i == current_) return;
    SwitchTo(i, seconds, 0.0f);
}

void Animator::Rebind() {
    const AnimatorController* g = Graph();
    params_.clear();
    if (!g || g->StateCount() == 0) return;
    int d = g->DefaultStateIndex();
    // Listeners hear of the move only if the old state was announced to them and really changes.
    // Otherwise the clock, blend and pose are reset silently.
    if (d != current_ && entered_) {
        Fire(current_, false);
        current_ = d;
        Fire(current_, true);
    }
    current_ = d;
    time_ = 0.0f;
    blending_ = false;
    // Snapping skips the hold for undrawn frames, so the bones are written right now.
    WritePose(true);
}

void Animator::SwitchTo(int state, float blend, float time) {
    int old = current_;
    WriteHeldPose();  // the blend starts from the pose the last frame showed
    // With no earlier output there is nothing to blend from, so the first pose appears at once.
    // From here on blendLength_ is above 0 while blending, which WritePose divides by.
    if (hasOutput_ && blend > 0.0f) {
        from_ = last_;  // blend from whatever is on screen, even mid-blend
        blending_ = true;
        blendTime_ = 0.0f;
        blendLength_ = blend;
    } else {
        blending_ = false;
    }
    // Set before the callbacks run, so even an exit listener that asks for the current state gets
    // the new one.
    current_ = state;
    time_ = time;
    // A state that was never announced as entered is not announced as left.
    if (entered_ && old >= 0) Fire(old, false);
    entered_ = true;
    Fire(state, true);
}

// ---------------------------------------------------------------------------------------------
// Parameters

Animator::Param& Animator::Slot(std::string_view name) {
    // Finds the parameter or adds it with value 0. The reference points into a vector, so it is
    // good only until the next parameter is added.
    for (auto& p : params_)
        if (p.name == name) return p;
    const AnimatorController* g = Graph();
    // Rebind empties params_, so it is warned_ that keeps the warning from coming back. The prefix
    // separates parameter names from the state names Resolve puts in the same set.
    if (!(g && g->UsesParameter(name)) && warned_.insert("param:" + std::string(name)).second)
        Log::Warning("Animator on '", gameObject ? gameObject->name : std::string(),
                     "': parameter '", name, "' is read by no transition",
                     g ? " of '" + g->name + "'" : std::string());
    params_.push_back({std::string(name), 0.0f, false});
    return params_.back();
}

const Animator::Param* Animator::Find(std::string_view name) const {
    for (auto& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

void Animator::SetTrigger(std::string_view name) {
    // The trigger mark is what lets TryTransition and the end of Evaluate reset this value, while
    // bools and numbers persist.
    Param& p = Slot(name);
    p.value = 1.0f;
    p.trigger = true;
}
// Goes past Slot on purpose of its effect: an unknown name adds no parameter and logs nothing.
void Animator::ResetTrigger(std::string_view name) {
    for (auto& p : params_)
        if (p.name == name) p.value = 0.0f;
}
void Animator::SetBool(std::string_view name, bool value) {
    Slot(name).value = value ? 1.0f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    // All kinds of parameter share one float, so whole numbers are exact only up to 16777216.
    Slot(name).value = float(value);
}
void Animator::SetFloat(std::string_view name, float value) {
    Slot(name).value = value;
}
bool Animator::GetBool(std::string_view name) const {
    auto* p = Find(name);
    return p && p->value != 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    auto* p = Find(name);
    return p ? int(std::lround(p->value)) : 0;
}
float Animator::GetFloat(std::string_view name) const {
    auto* p = Find(name);
    return p ? p->value : 0.0f;
}

bool Animator::Holds(const AnimatorCondition& c) const {
    const Param* p = Find(c.parameter);
    // A parameter never set reads as 0, so IfNot holds for it, and so does Less with a threshold
    // of 0.5.
    float v = p ? p->value : 0.0f;
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return v != 0.0f;
        case AnimatorConditionMode::IfNot:
            return v == 0.0f;
        case AnimatorConditionMode::Greater:
            return v > c.threshold;
        case AnimatorConditionMode::Less:
            return v < c.threshold;
        case AnimatorConditionMode::Equals:
            // Both sides are rounded first: a value of 2.4 equals a threshold of 2.
            return std::lround(v) == std::lround(c.threshold);
        case AnimatorConditionMode::NotEqual:
            return std::lround(v) != std::lround(c.threshold);
    }
    return false;
}

// Takes the first transition that fits, so the order in which they were added is their priority.
bool Animator::TryTransition() {
    const AnimatorController* g = active_;
    float norm = GetCurrentStateNormalizedTime();
    for (const AnimatorTransition& t : g->transitions()) {
        // An any-state transition skips the state it leads to unless toSelf is set; without that,
        // a bool left on would re-enter the state again and again.
        bool source = t.from < 0 ? (t.to != current_ || t.toSelf) : t.from == current_;
        // With an exit time of 0.9, a state of 2 s is not left before 1.8 s.
        if (!source || (t.exitTime >= 0.0f && norm < t.exitTime)) continue;
        bool ok = true;
        for (auto& c : t.conditions) ok = ok && Holds(c);
        if (!ok) continue;
        // Used up before SwitchTo runs callbacks, so a trigger set by a listener is still there
        // for the next transition of the chain.
        for (auto& c : t.conditions)
            for (auto& p : params_)
                if (p.trigger && p.name == c.parameter) p.value = 0.0f;  // a trigger is used up
        SwitchTo(t.to, t.duration, 0.0f);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Listeners

int Animator::OnStateEnter(std::string state, StateCallback fn) {
    listeners_.push_back({nextListener_, std::move(state), true, std::move(fn)});
    return nextListener_++;
}
int Animator::OnStateExit(std::string state, StateCallback fn) {
    listeners_.push_back({nextListener_, std::move(state), false, std::move(fn)});
    return nextListener_++;
}
void Animator::RemoveListener(int id) {
    for (auto& l : listeners_)
        if (l.id == id) l.fn = nullptr;  // cleared, not erased: a callback may be running
}

void Animator::Fire(int state, bool enter) {
    if (!active_ || state < 0) return;
    std::string name = active_->State(state).name;  // copy: a callback may switch controllers
    // Indices: a callback may add listeners.
    for (size_t i = 0; i < listeners_.size(); ++i) {
        Listener& l = listeners_[i];
        if (l.enter != enter || !l.fn || !(l.state.empty() || l.state == name)) continue;
        // Called through a copy: the callback may remove itself or grow the list, which would
        // destroy or move the stored function while it runs.
        StateCallback fn = l.fn;
        fn(name);
    }
}

// ---------------------------------------------------------------------------------------------
// The frame

Rig* Animator::FindRig() {
    if (!rig && !rigSearched_ && gameObject) {
        // The search happens once, so an object without a rig does not repeat it each frame. A rig
        // added later has to be assigned to `rig`.
        rigSearched_ = true;
        Rig* r = gameObject->GetComponent<Rig>();
        if (!r) r = gameObject->GetComponentInChildren<Rig>(true);
        rig = r;
    }
    return rig.get();
}

void Animator::Evaluate(float dt) {
    const AnimatorController* g = Graph();
    if (!g || current_ < 0) return;
    if (!entered_) {
        // Set before the callbacks, so a listener that calls Play at once gets a proper exit for
        // this state.
        entered_ = true;
        Fire(current_, true);
        g = Graph();  // a listener may have swapped the controller
        if (!g || current_ < 0) return;
    }
    // The state's own speed scales its time but not the blend. With dt 0.02, speed 2 and state
    // speed 0.5, time_ grows by 0.02 and blendTime_ by 0.04. At step 0 both stand still, yet
    // transitions are still tested.
    float step = dt * speed;
    if (step > 0.0f) {
        time_ += step * g->State(current_).speed;
        if (blending_) blendTime_ += step;
    }
    // Chains of transitions may run in one frame, as long as a callback does not swap controllers.
    int taken = 0;
    while (taken < kMaxTransitionsPerFrame && active_ && active_ == controller.get() &&
           TryTransition())
        ++taken;
    // Runs after the whole chain, so each transition in it had its chance at the trigger.
    for (auto& p : params_)
        if (p.trigger) p.value = 0.0f;
    WritePose(false);
}

void Animator::WritePose(bool snap) {
    const AnimatorController* g = Graph();
    Rig* r = FindRig();
    if (!g || !r || current_ < 0) return;
    const PoseDef* pose = g->State(current_).pose;
    if (!pose) return;  // a state without a pose leaves the figure as it is
    // Negative stands for no blend, both here and in heldWeight_.
    float weight = -1.0f;
    if (blending_ && !snap && blendTime_ < blendLength_) {
        float w = blendTime_ / blendLength_;
        // Smoothstep, for a soft start and end: 0.03 s into a blend of 0.12 s, w is 0.25 and the
        // weight about 0.16.
        weight = w * w * (3.0f - 2.0f * w);
    } else {
        blending_ = false;
    }
    // Keeps the inputs, not the pose. SwitchTo writes a held pose before it replaces from_, so the
    // late result matches the one due now.
    if (poseOnlyWhenDrawn && !snap && !Engine::Get().renderThisFrame) {
        held_ = true;
        heldState_ = current_;
        heldTime_ = time_;
        heldWeight_ = weight;
        hasOutput_ = true;
        return;
    }
    OutputPose(current_, time_, weight);
}

bool Animator::SamplePose(std::string_view state, float time, PoseSample& out) {
    // Reads the controller directly, because Graph() would start the animator over if a swap were
    // pending.
    const AnimatorController* g = controller.get();
    Rig* r = FindRig();
    const AnimatorStateDef* def = g ? g->FindState(state) : nullptr;
    if (!r || !def || !def->pose) return false;
    PoseLibrary::Evaluate(*def->pose, time, r->info(), out);
    return true;
}

void Animator::WriteHeldPose() {
    if (!held_) return;
    if (active_ && controller.get() == active_ && heldState_ < active_->StateCount())
        OutputPose(heldState_, heldTime_, heldWeight_);
    held_ = false;
}

void Animator::OutputPose(int state, float time, float blendWeight) {
    // A newer pose replaces a held one, which must not be written over it later.
    held_ = false;
    Rig* r = FindRig();
    const PoseDef* pose = active_->State(state).pose;
    if (!r || !pose) return;
    PoseLibrary::Evaluate(*pose, time, r->info(), sample_);
    // A weight of 0 is still a blend and shows from_ alone. The mix lands in last_, where the next
    // SwitchTo picks it up as its starting pose.
    if (blendWeight >= 0.0f)
        BlendSamples(from_, sample_, blendWeight, last_);
    else
        last_ = sample_;
    r->Write(last_.rotation.data(), last_.offset.data());
    hasOutput_ = true;
}
