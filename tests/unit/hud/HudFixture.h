#pragma once
// A small match for the heads-up display and the human's controls, built by hand: a match
// controller, two teams and a ball whose own behaviour is switched off, so each test sets the
// match state itself; the GUI system records every pass on a 1280 x 720 screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "Gameplay/Ball.h"
#include "Gameplay/GameControl.h"
#include "Gameplay/TeamControl.h"
#include "GeneralWorldControl.h"
#include "core/Application.h"
#include "core/Screen.h"
#include "core/Time.h"
#include "gui/GUISystem.h"
#include "input/Input.h"
#include "prefs/PlayerPrefs.h"
#include "render/Overlay.h"
#include "render/Texture2D.h"

class HudTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::width = 1280;
        Screen::height = 720;
        Input::Reset();
        PlayerPrefs::DeleteAll();
        Application::SetPlatform(RuntimePlatform::LinuxPlayer);
        // The coin keeper's slot is not cleared when its object goes; never read a freed one.
        GeneralWorldControl::GeneralWorld = nullptr;
        Engine::Get().AddSystem(&pump);
        Engine::Get().AddSystem(&gui);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Engine::Get().RemoveSystem(&gui);
        Engine::Get().RemoveSystem(&pump);
        Input::Reset();
        Overlay::Clear();
        PlayerPrefs::DeleteAll();
        Application::SetPlatform(RuntimePlatform::LinuxPlayer);
        Time::timeScale = 1.0f;
        GeneralWorldControl::GeneralWorld = nullptr;
    }

    /// Controller, teams and ball, all still: nothing but the test changes the match. `extra`
    /// adds the objects under test to the same scene.
    void BuildMatch(GameStates state, const std::function<void()>& extra = nullptr) {
        LoadScene("HudMatch", [this, state, extra] {
            game = GameObject::Create("GameControl")->AddComponent<GameControl>();
            game->enabled = false;
            game->GameState = state;
            team1 = GameObject::Create("Team1")->AddComponent<TeamControl>();
            team2 = GameObject::Create("Team2")->AddComponent<TeamControl>();
            team1->enabled = team2->enabled = false;
            team1->ControlType = ControlTypes::Player;
            team1->InputType = ControlInputTypes::Keyboard;
            team1->OtherTeam = team2;
            team2->OtherTeam = team1;
            ball = GameObject::Create("Ball")->AddComponent<Ball>();
            ball->enabled = false;
            game->Team1 = team1;
            game->Team2 = team2;
            game->BallClass = ball;
            game->GameBall = ball->gameObject;
            if (extra) extra();
        });
        GameControl::GeneralGameControl = game;
    }

    /// Texts of the last GUI pass in draw order.
    std::vector<std::string> Labels() const {
        std::vector<std::string> out;
        for (const GUILabelRecord& l : gui.labels()) out.push_back(l.text);
        return out;
    }
    /// The rectangle of the first label with `text` in the last pass.
    Rect LabelRect(const std::string& text) const {
        for (const GUILabelRecord& l : gui.labels())
            if (l.text == text) return l.rect;
        ADD_FAILURE() << "no label \"" << text << "\"";
        return {};
    }
    /// Quads of the last pass that show `texture`, in draw order.
    static std::vector<OverlayQuad> QuadsOf(const Texture2D* texture) {
        std::vector<OverlayQuad> out;
        for (const OverlayQuad& q : Overlay::Quads())
            if (q.texture == texture) out.push_back(q);
        return out;
    }

    InputPump pump;
    GUISystem gui;
    GameControl* game = nullptr;
    TeamControl* team1 = nullptr;
    TeamControl* team2 = nullptr;
    Ball* ball = nullptr;
};

/// Rectangles equal to a hundredth of a pixel.
inline void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}
