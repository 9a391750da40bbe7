#pragma once
// A fresh engine with the GUI, the input pump and TimeControl on a 1280 x 720 desktop screen, and
// helpers that press buttons the way a player does.
#include <gtest/gtest.h>

#include <functional>

#include "EngineFixture.h"
#include "GUI/ButtonNew.h"
#include "GUI/Menu.h"
#include "Gameplay/TimeControl.h"
#include "MyAds/GlobalDatas.h"
#include "audio/AudioLog.h"
#include "core/Application.h"
#include "core/Resources.h"
#include "core/Screen.h"
#include "gui/GUISystem.h"
#include "input/Input.h"
#include "prefs/PlayerPrefs.h"
#include "render/Overlay.h"

class MenusTest : public EngineTest {
protected:
    struct InputPump : EngineSystem {
        void BeginFrame() override {
            Input::BeginFrame();
            AudioLog::BeginFrame();
        }
    };

    void SetUp() override {
        EngineTest::SetUp();
        Screen::width = 1280;
        Screen::height = 720;
        Input::Reset();
        Input::SetMouseAsTouch(false);
        Application::SetPlatform(RuntimePlatform::LinuxPlayer);
        Application::SetOffline(false);
        Application::SetReachabilityOverride(std::nullopt);
        PlayerPrefs::DeleteAll();
        GlobalDatas::ResetForNewRun();
        AudioLog::Clear();
        TimeControl::Delta = 0.0f;
        Resources::SetRoot(FC_SOURCE_CONTENT);
        Engine::Get().AddSystem(&pump);
        Engine::Get().AddSystem(&gui);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Engine::Get().RemoveSystem(&gui);
        Engine::Get().RemoveSystem(&pump);
        Input::Reset();
        Overlay::Clear();
        Application::SetPlatform(RuntimePlatform::LinuxPlayer);
        Application::SetOffline(false);
        Application::SetReachabilityOverride(std::nullopt);
        PlayerPrefs::DeleteAll();
        TimeControl::Delta = 0.0f;
    }

    /// The scene's TimeControl, created first so it updates before every menu and button.
    static void CreateTimeControl() {
        GameObject::Create("TimeControl")->AddComponent<TimeControl>();
    }

    /// A menu object with one button under it, built into the scene being loaded.
    template <class M = Menu>
    static M* MenuWithButton(const std::string& name, Vector2 position = {0.5f, 0.5f},
                             Vector2 scale = {0.2f, 0.1f}) {
        GameObject* go = GameObject::Create(name);
        M* menu = go->AddComponent<M>();
        auto* b = GameObject::Create(name + "Button0", go->transform)->AddComponent<ButtonNew>();
        b->Position = position;
        b->Scale = scale;
        menu->Buttons.push_back(b);
        return menu;
    }

    /// Screen point (pixels, top-left origin) at the centre of a button's hit rectangle.
    static Vector2 Centre(const ButtonNew& b) { return b.HitRect().center(); }

    /// The left mouse button goes down over `p` in the next frame and up in the one after.
    void Click(Vector2 p) {
        Input::QueueMouseMove(p.x, p.y);
        Input::QueueMouseButton(0, true);
        Frames(1);
        Input::QueueMouseButton(0, false);
    }
    void Click(const ButtonNew& b) { Click(Centre(b)); }

    /// A key goes down in the next frame and up in the one after.
    void Tap(KeyCode k) {
        Input::QueueKey(k, true);
        Frames(1);
        Input::QueueKey(k, false);
    }

    /// Runs frames until `done` holds; returns how many ran, or `limit` + 1 when it never held.
    int FramesUntil(const std::function<bool()>& done, int limit = 200) {
        for (int n = 1; n <= limit; ++n) {
            Frames(1);
            if (done()) return n;
        }
        return limit + 1;
    }

    /// How many times `b` fires from now on.
    static std::shared_ptr<int> CountFirings(ButtonNew& b) {
        auto count = std::make_shared<int>(0);
        b.ButtonClicked.Add([count] { ++*count; });
        return count;
    }

    InputPump pump;
    GUISystem gui;
};
