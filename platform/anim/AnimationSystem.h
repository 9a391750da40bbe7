#pragma once
// The frame's animation step (docs/frame-order.md, step 7): advances every active clip set, then
// every active state player, which writes its figure's bones. Runs on the scaled frame time, so
// everything holds still at timeScale 0 (except components asking for unscaled time).
#include <vector>

#include "core/Engine.h"

class Animation;
class Animator;

class AnimationSystem : public EngineSystem {
public:
    static AnimationSystem& Instance();
    /// Adds the system to the engine; calling it again does nothing.
    static void Install();

    void Animate(float dt) override;

    // Components register themselves on construction and leave on destruction.
    static void Register(Animation* a);
    static void Unregister(Animation* a);
    static void Register(Animator* a);
    static void Unregister(Animator* a);

    int animationCount() const;
    int animatorCount() const;

private:
    AnimationSystem() = default;
    void Compact();

    std::vector<Animation*> animations_;
    std::vector<Animator*> animators_;
    bool iterating_ = false;
    bool holes_ = false;  // entries nulled during iteration
};
