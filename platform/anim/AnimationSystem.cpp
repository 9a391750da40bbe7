/*
 * Steps the registered Animation components first and the Animator components second, once per
 * Animate call, through one shared instance. The lists hold raw pointers that own nothing, so a
 * component has to unregister before it dies. Leaving during a step only nulls the entry and sets
 * a flag; the nulls are erased once both loops are done.
 */
#include "AnimationSystem.h"

#include <algorithm>

#include "Animation.h"
#include "Animator.h"
#include "core/Time.h"

AnimationSystem& AnimationSystem::Instance() {
    static AnimationSystem s;
    return s;
}

void AnimationSystem::Install() {
    Engine::Get().AddSystem(&Instance());
}

void AnimationSystem::Register(Animation* a) {
    Instance().animations_.push_back(a);
}
void AnimationSystem::Register(Animator* a) {
    Instance().animators_.push_back(a);
}

namespace {
// Takes out the first match only and ignores a pointer that is not listed. The order of the
// remaining entries is kept.
template <class T>
void Remove(std::vector<T*>& v, T* p, bool iterating, bool& holes) {
    auto it = std::find(v.begin(), v.end(), p);
    if (it == v.end()) return;
    if (iterating) {
        *it = nullptr;  // keep indices stable for the loop in progress
        holes = true;
    } else {
        v.erase(it);
    }
}
}  // namespace

void AnimationSystem::Unregister(Animation* a) {
    auto& s = Instance();
    Remove(s.animations_, a, s.iterating_, s.holes_);
}
void AnimationSystem::Unregister(Animator* a) {
    auto& s = Instance();
    Remove(s.animators_, a, s.iterating_, s.holes_);
}

void AnimationSystem::Compact() {
    std::erase(animations_, nullptr);
    std::erase(animators_, nullptr);
    holes_ = false;
}

void AnimationSystem::Animate(float dt) {
    iterating_ = true;
    // Indices, not iterators: callbacks may create components, which append here.
    for (size_t i = 0; i < animations_.size(); ++i) {
        // Read afresh on each pass: an append may have moved the storage, and a callback may have
        // nulled this entry.
        Animation* a = animations_[i];
        if (a && a->isActiveAndEnabled())
            a->Sample(a->useUnscaledTime ? Time::unscaledDeltaTime : dt);
    }
    const bool drawn = Engine::Get().renderThisFrame;
    for (size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        if (!a) continue;
        if (a->isActiveAndEnabled())
            a->Evaluate(a->useUnscaledTime ? Time::unscaledDeltaTime : dt);
        else if (drawn)
            a->WriteHeldPose();  // stopped since: show the pose it stopped at
    }
    iterating_ = false;
    if (holes_) Compact();
}

// Leaves out nulled entries, so the count is also right when a callback asks during a step.
int AnimationSystem::animationCount() const {
    return int(std::count_if(animations_.begin(), animations_.end(),
                             [](auto* p) { return p != nullptr; }));
}
int AnimationSystem::animatorCount() const {
    return int(
        std::count_if(animators_.begin(), animators_.end(), [](auto* p) { return p != nullptr; }));
}
