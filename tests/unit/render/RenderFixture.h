#pragma once
// A fresh engine with a headless render system and a 1280x720 virtual screen.
#include "EngineFixture.h"
#include "core/Screen.h"
#include "render/QualitySettings.h"
#include "render/RenderSystem.h"

class RenderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::width = 1280;
        Screen::height = 720;
        QualitySettings::SetQualityLevel(1);
        Engine::Get().AddSystem(&render);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Engine::Get().RemoveSystem(&render);
    }
    RenderSystem render{true};
};
