#pragma once
// A fresh engine with the GUI system and the input pump, on a 1280 x 720 screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EngineFixture.h"
#include "core/Application.h"
#include "core/Screen.h"
#include "gui/Font.h"
#include "gui/FontLocator.h"
#include "gui/GUISystem.h"
#include "input/Input.h"
#include "render/Overlay.h"

/// Runs a function as a component's OnGUI.
struct OnGUIProbe : Component {
    std::function<void()> fn;
    explicit OnGUIProbe(std::function<void()> f) : fn(std::move(f)) {}
    void OnGUI() override { fn(); }
};

class GuiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::width = 1280;
        Screen::height = 720;
        Input::Reset();
        Input::SetMouseAsTouch(false);
        Application::SetPlatform(RuntimePlatform::LinuxPlayer);
        Engine::Get().AddSystem(&pump);
        Engine::Get().AddSystem(&gui);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Engine::Get().RemoveSystem(&gui);
        Engine::Get().RemoveSystem(&pump);
        Input::Reset();
        Overlay::Clear();
    }

    static bool HaveCJKFont() {
        static const bool have = [] {
            FontMatch m;
            return FindSystemFont(GameCharacters(), m);
        }();
        return have;
    }

    /// A left-mouse press at `down` and its release at `up` (pixels, top-left origin), one frame
    /// each.
    void MouseClick(Vector2 down, Vector2 up) {
        Input::QueueMouseMove(down.x, down.y);
        Input::QueueMouseButton(0, true);
        Frames(1);
        Input::QueueMouseMove(up.x, up.y);
        Input::QueueMouseButton(0, false);
        Frames(1);
    }

    InputPump pump;
    GUISystem gui;
};
