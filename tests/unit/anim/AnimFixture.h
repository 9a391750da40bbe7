#pragma once
// A fresh engine with the animation step installed.
#include "EngineFixture.h"
#include "anim/AnimationSystem.h"
#include "core/Time.h"

class AnimTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AnimationSystem::Install();
    }
    static constexpr float kDt = Time::kFrameSeconds;
};
