#pragma once
// A fresh engine with one empty scene per test.
#include <gtest/gtest.h>

#include <functional>

#include "core/Engine.h"
#include "core/Time.h"
#include "input/Input.h"

/// Moves the input on at the start of each frame, as the program's pump does.
struct InputPump : EngineSystem {
    void BeginFrame() override { Input::BeginFrame(); }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::ClearBuild();
        Engine::Get().Reset();
    }
    void TearDown() override {
        Engine::Get().Reset();
        SceneManager::ClearBuild();
    }
    /// Builds a scene at once from `builder`, registered under `name`.
    void LoadScene(const std::string& name, std::function<void()> builder) {
        int i = SceneManager::AddToBuild(name, std::move(builder));
        Engine::Get().LoadSceneNow(i);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame();
    }
};
