// The match's pause button, pause screen and result screen, built from the authored layout
// around a bare match controller (its own flow switched off, so each case sets the state it
// needs).
#include <string>
#include <vector>

#include "AudioManager.h"
#include "GUI/InGameMenu.h"
#include "GUI/MatchEndMenu.h"
#include "GUI/PauseMenu.h"
#include "Gameplay/GameControl.h"
#include "Gameplay/MatchGUI.h"
#include "Gameplay/PlayerCreator.h"
#include "Gameplay/ScorePointText.h"
#include "Gameplay/TeamControl.h"
#include "GeneralWorldControl.h"
#include "Match/MatchMenus.h"
#include "MenusFixture.h"
#include "audio/AudioClip.h"
#include "core/Prefab.h"
#include "render/Texture2D.h"

namespace {

// Drives the three match menus one frame at a time with queued mouse and key input, then checks
// what they did to the match state, time scale, coins, saved preferences and drawn output. Each
// case calls BuildMatch first, since it fills the fixture's pointers that the other helpers read.
// Result screen cases then set the scores and state, usually through EndTheMatch, and Press
// carries a click through to the menu. Checks on timing count frames, so an extra frame in a
// helper would shift them.
void ExpectNear(const Rect& a, const Rect& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.width, b.width, 1e-3f);
    EXPECT_NEAR(a.height, b.height, 1e-3f);
}

class InMatchMenusTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        // These static pointers outlive a scene, so one left by an earlier test would point at
        // objects of another scene. Cases that need an AudioManager or a PlayerCreator build their
        // own through BuildMatch's extra step.
        AudioManager::Instance = nullptr;
        PlayerCreator::GeneralCreator = nullptr;
        GameControl::GeneralGameControl = nullptr;
    }

    /// The match scene's pieces the menus talk to, then the menus; the first frame has run.
    void BuildMatch(GameStates state = GameStates::Play, std::function<void()> extra = nullptr) {
        LoadScene("Match", [&] {
            CreateTimeControl();
            // Registration has to precede the Prefab::Get below. The bonus popups counted in the
            // cup final test are built by this factory.
            Prefab::Register("ScorePoint", [] {
                GameObject* go = GameObject::Create("ScorePoint");
                go->AddComponent<ScorePointText>();
                return go;
            });
            world = GameObject::Create("GeneralWorldControl")->AddComponent<GeneralWorldControl>();
            world->ScorePointPrefab = Prefab::Get("ScorePoint");
            game = GameObject::Create("GameControl")->AddComponent<GameControl>();
            game->enabled = false;  // no match flow: each case sets the state it needs
            GameControl::GeneralGameControl = game;
            game->GameState = state;
            // The loop walks the addresses of the two pointers, so one body fills both Team1 and
            // Team2.
            for (TeamControl** team : {&game->Team1, &game->Team2}) {
                *team = GameObject::Create("Team")->AddComponent<TeamControl>();
                (*team)->enabled = false;
            }
            game->GameBall = GameObject::Create("Ball");
            // Three different coordinates let the bonus test tell the ball's position from a
            // default one.
            game->GameBall->transform->SetPosition({3, 0.2f, -4});
            game->CelebrateParticle = GameObject::Create("CelebrateParticle");
            // Starts inactive, so finding it active later shows that the result screen switched it
            // on.
            game->CelebrateParticle->SetActive(false);
            // Runs before the menus are built, so whatever a case adds here already exists in the
            // scene when BuildMatchMenus runs.
            if (extra) extra();
            BuildMatchMenus();
        });
        Frames(1);
        auto& m = MatchGUI::GeneralMatchGUI->Menus;
        ASSERT_EQ(m.size(), 3u);
        // The casts check the order of the list: a different menu type in a slot gives null and
        // trips the assertion below.
        inGame = dynamic_cast<InGameMenu*>(m[0]);
        pause = dynamic_cast<PauseMenu*>(m[1]);
        end = dynamic_cast<MatchEndMenu*>(m[2]);
        ASSERT_TRUE(inGame && pause && end);
    }

    /// Shows the result screen as the match controller does at the end.
    void EndTheMatch(int humanScore, int computerScore) {
        // The state and both scores go in before Show, because the result is settled without
        // waiting for a frame: the bonus test reads the coins straight after this helper. Team1 is
        // the human side and Team2 the computer.
        game->GameState = GameStates::End;
        game->Team1->Score = humanScore;
        game->Team2->Score = computerScore;
        end->Show();
        pause->Disable();
        inGame->Disable();
    }

    bool Visible(const Menu* m) const { return m->gameObject->activeSelf(); }
    // Indices follow the layout: the in-match menu has only the pause button at 0; the pause
    // screen has resume, end and settings; the result screen has exit, draw and collect.
    ButtonNew& Button(const Menu* m, int i) const { return *m->Buttons[i]; }
    int Coins() const { return world->PlayerAllCoin; }

    /// Presses a button and runs frames until the menu reading its Clicked flag has seen it.
    void Press(const Menu* m, int i) {
        ButtonNew& b = Button(m, i);
        Click(b);
        // The wait gives up after 200 frames without failing, so a press on a button that never
        // sets the flag still returns and the caller can check that nothing happened.
        FramesUntil([&] { return b.Clicked; });
        Frames(1);
    }

    GeneralWorldControl* world = nullptr;
    GameControl* game = nullptr;
    InGameMenu* inGame = nullptr;
    PauseMenu* pause = nullptr;
    MatchEndMenu* end = nullptr;
};

TEST_F(InMatchMenusTest, DuringPlayOnlyThePauseButtonIsUpAndItStaysClearOfTheHud) {
    BuildMatch();
    EXPECT_TRUE(Visible(inGame));
    EXPECT_FALSE(Visible(pause));
    EXPECT_FALSE(Visible(end));
    const Rect r = Button(inGame, 0).HitRect();
    // The HUD areas are screen fractions turned into pixels: the score bar covers x 12.8 to 268.8
    // and the clock x 1024 to 1177.6, both from y 0 to 72.
    const Rect scoreBar(0.01f * 1280, 0, 0.2f * 1280, 0.1f * 720),
        clock(0.8f * 1280, 0, 0.12f * 1280, 0.1f * 720);
    // Being right of, left of or below an area is enough to be clear of it. There is no test for
    // above, as both areas touch the top edge.
    for (const Rect& hud : {scoreBar, clock})
        EXPECT_TRUE(r.x >= hud.xMax() || r.xMax() <= hud.x || r.y >= hud.yMax())
            << "overlaps the HUD";
    EXPECT_LT(r.yMax(), 0.5f * 720) << "the on-screen buttons sit at the bottom right";
}

TEST_F(InMatchMenusTest, PausingFreezesTimeWhileThePauseScreenStillAnimates) {
    BuildMatch();
    Click(Button(inGame, 0));
    // Click has already run the press frame; nine more finish the pause button's shrink, and only
    // then does it fire.
    Frames(9);
    EXPECT_TRUE(game->Pause);
    EXPECT_EQ(Time::timeScale, 0.0f);
    // The menus' own step stays at 0.01 while the time scale is zero, which is what lets the
    // buttons keep moving on the pause screen.
    EXPECT_EQ(TimeControl::Delta, 0.01f);
    EXPECT_TRUE(Visible(pause));
    EXPECT_FALSE(Visible(inGame));

    const float frozen = Time::time;
    Frames(1);
    Click(Button(pause, 0));
    Frames(5);
    EXPECT_EQ(Button(pause, 0).State, ButtonStates::Shrink);
    // Five steps of 0.01 take the size from 1.0 to 0.95.
    EXPECT_FLOAT_EQ(Button(pause, 0).OverallSize, 0.95f)
        << "five steps of 0.01 after the press frame";
    Frames(10);
    // Scaled time has not moved across the whole resume press, although the time scale is back at
    // 1 by now.
    EXPECT_EQ(Time::time, frozen);
    EXPECT_FALSE(game->Pause) << "resumed at the end of the 15-frame shrink";
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(Visible(inGame));
    EXPECT_FALSE(Visible(pause));
}

TEST_F(InMatchMenusTest, EscapePausesDuringPlayAndResumesOnThePauseScreen) {
    BuildMatch();
    Tap(KeyCode::Escape);
    Frames(9);
    ASSERT_TRUE(game->Pause);
    Frames(1);
    Tap(KeyCode::Escape);
    Frames(15);
    ASSERT_FALSE(game->Pause);
    // The pause button was hidden halfway through its press: it grows back before Escape counts.
    EXPECT_EQ(Button(inGame, 0).State, ButtonStates::Grow);
    Tap(KeyCode::Escape);
    // Thirty frames would be ample for a press to fire, so still being unpaused shows that this
    // Escape was dropped. The button has grown back by then, and the next Escape pauses after the
    // usual nine frames.
    Frames(30);
    EXPECT_FALSE(game->Pause);
    Tap(KeyCode::Escape);
    Frames(9);
    EXPECT_TRUE(game->Pause);
}

TEST_F(InMatchMenusTest, EndingTheMatchFromThePauseScreenRestoresTimeAndRecordsNothing) {
    // The scene's build callback copies the time scale here. It stays at -1 if the scene is never
    // built, and would read 0 if time were restored only after the change.
    float scaleWhenBuilt = -1;
    SceneManager::AddToBuild("MainMenu", [&] { scaleWhenBuilt = Time::timeScale; });
    // Set up as a cup match so that the missing cup keys below mean something: leaving early must
    // not count as a played game.
    PlayerPrefs::SetInt("CupGameEnable", 1);
    BuildMatch();
    game->IsCupGame = true;
    Press(inGame, 0);
    ASSERT_TRUE(game->Pause);
    Click(Button(pause, 1));
    Frames(15);
    EXPECT_EQ(Time::timeScale, 1.0f) << "set back before the scene changes";
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "MainMenu");
    EXPECT_EQ(scaleWhenBuilt, 1.0f);
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayedCupMatch"));
    EXPECT_FALSE(PlayerPrefs::HasKey("CupPlayedGameWinner"));
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerAllCoin"), 0);
}

TEST_F(InMatchMenusTest, LeavingWithoutAMenuSceneEndsTheProgram) {
    BuildMatch();
    EndTheMatch(1, 0);
    Frames(1);
    // The result screen's one-second input delay holds back keys only, so a mouse press works at
    // once.
    Press(end, 0);
    EXPECT_TRUE(Engine::Get().quitRequested);
    EXPECT_EQ(Engine::Get().exitCode, 0);
    EXPECT_FALSE(Visible(end)) << "the exit button hides the screen after leaving";
}

TEST_F(InMatchMenusTest, TheFinalBonusIsPaidOnlyForAWonCupFinal) {
    struct Case {
        const char* name;
        // Cup round: 1 is the first round, 2 the semi-final and 3 the final.
        int level;
        bool cup;
        int human, computer;
        bool paid;
    };
    for (Case c :
         {Case{"final won by one", 3, true, 2, 1, true},
          Case{"semi-final won", 2, true, 2, 1, false},
          Case{"first round won", 1, true, 1, 0, false}, Case{"final lost", 3, true, 1, 2, false},
          Case{"quick match", 3, false, 2, 1, false}}) {
        SCOPED_TRACE(c.name);
        // The cases share one preference store, so coins saved by a paid case would otherwise
        // carry over into the next.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("CupLevel", c.level);
        BuildMatch();
        game->IsCupGame = c.cup;
        EndTheMatch(c.human, c.computer);
        EXPECT_EQ(end->CupLevel, c.level);
        // All three conditions must hold for the 400 coins: level 3, a cup match and more goals
        // for the human. No frame has run since EndTheMatch, so payment, saving, particles and
        // popup all happen within that call.
        EXPECT_EQ(Coins(), c.paid ? 400 : 0);
        EXPECT_EQ(PlayerPrefs::GetInt("PlayerAllCoin"), c.paid ? 400 : 0) << "saved at once";
        EXPECT_EQ(game->CelebrateParticle->activeSelf(), c.paid);
        const auto popups = FindObjectsOfType<ScorePointText>();
        // Stops the case here on a wrong count, which keeps the popups[0] reads below in range.
        ASSERT_EQ(popups.size(), c.paid ? 1u : 0u);
        if (c.paid) {
            EXPECT_EQ(popups[0]->Score, 400);
            EXPECT_EQ(popups[0]->transform->position(), Vector3(3, 0.2f, -4)) << "at the ball";
        }
    }
}

TEST_F(InMatchMenusTest, CollectingBeforeDrawingPaysNothingAndLocksBothButtons) {
    Application::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    BuildMatch();
    EndTheMatch(0, 0);
    Frames(1);
    // Collecting with nothing drawn adds a bonus of 0, yet still uses up the one collect and locks
    // both buttons.
    Press(end, 2);
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(Button(end, 1).InActive);
    EXPECT_TRUE(Button(end, 2).InActive);
    Press(end, 1);
    EXPECT_EQ(end->x, 0) << "an inactive draw button draws nothing";
}

TEST_F(InMatchMenusTest, EachDrawReplacesTheBonusUntilItIsCollected) {
    Application::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    BuildMatch();
    EndTheMatch(2, 0);
    Frames(1);
    for (int i = 0; i < 3; ++i) {
        Press(end, 1);
        EXPECT_GE(end->x, 10);
        EXPECT_LE(end->x, 99);
        EXPECT_EQ(Button(end, 2).Text, std::to_string(end->x));
    }
    // Taken after the three draws, so only the last one may be added. Draws of 15, 40 and 72 would
    // have to raise the total by 72, not by 127.
    const int before = Coins();
    Press(end, 2);
    EXPECT_EQ(Coins(), before + end->x);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerAllCoin"), before + end->x);
    EXPECT_TRUE(Button(end, 1).InActive);
}

TEST_F(InMatchMenusTest, CollectingWithoutNetworkDoesNothing) {
    Application::SetOffline(true);
    BuildMatch();
    EndTheMatch(1, 1);
    Frames(1);
    Press(end, 1);
    // Kept to show that the refused collect leaves the drawn bonus as it was. With both buttons
    // still active, the player can press collect again.
    const int bonus = end->x;
    Press(end, 2);
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(Button(end, 1).InActive);
    EXPECT_FALSE(Button(end, 2).InActive);
    EXPECT_EQ(end->x, bonus);
}

TEST_F(InMatchMenusTest, ResultScreenPutsTheComputerScoreFirstAndStartsTheEndMusicOnce) {
    // One second of silence; only its name matters to the count. It is declared before the scene
    // is built because the manager keeps a pointer to it.
    AudioClip tune("music_menu", 8000, 1, std::vector<int16_t>(8000, 0));
    PlayerPrefs::SetInt("GameSettingsSound", 2);  // keeps the manager's own start-up music out
    BuildMatch(GameStates::Play, [&] {
        auto* audio = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        audio->musicClips = {&tune};
    });
    game->Team1->Score = 3;
    game->Team2->Score = 1;
    end->Show();  // shown before the match state is End: only the skin is set up
    int tunes = 0;
    auto countTunes = [&] {
        // The log is emptied at the start of each frame, so this has to be called after every
        // single frame and adds to a running total.
        for (const AudioPlay& p : AudioLog::lastFrame()) tunes += p.clip == "music_menu" ? 1 : 0;
    };
    Frames(1);
    countTunes();
    auto scoreLabels = [&] {
        int n = 0;
        // Team2's single goal comes first, so a label reading "3 - 1" would not be counted.
        for (const GUILabelRecord& l : gui.labels()) n += l.text == "1 - 3" ? 1 : 0;
        return n;
    };
    EXPECT_EQ(scoreLabels(), 0);
    EXPECT_EQ(tunes, 0);
    game->GameState = GameStates::End;
    // Stepped one frame at a time: with Frames(10) the log would hold only the last frame, and a
    // tune started earlier would be missed.
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        countTunes();
    }
    EXPECT_EQ(scoreLabels(), 1);
    EXPECT_EQ(tunes, 1);
    EXPECT_TRUE(end->isoneBgsound);
}

TEST_F(InMatchMenusTest, ResultScreenShowsTheStatisticsComputerLeftAndTheRecord) {
    BuildMatch(GameStates::Play);
    TeamStats& human = game->Stats.teams[0];
    TeamStats& computer = game->Stats.teams[1];
    human.shots = 7;
    computer.shots = 2;
    human.tacklesWon = 4;
    computer.tacklesWon = 9;
    // Possession comes from ticked time: 3 s for the human and 1 s for the computer out of 4 s
    // give 75% and 25%.
    game->Stats.Tick(0, 3.0f);
    game->Stats.Tick(1, 1.0f);
    PlayerPrefs::SetInt("RecordMatches", 12);
    PlayerPrefs::SetInt("RecordWins", 8);
    end->Show();
    game->GameState = GameStates::End;
    Frames(2);
    // Each row: the computer's figure, the name, the human's figure, from left to right.
    auto row = [&](const std::string& name, const std::string& left, const std::string& right) {
        const GUILabelRecord* mid = nullptr;
        for (const GUILabelRecord& l : gui.labels())
            if (l.text == name) mid = &l;
        ASSERT_NE(mid, nullptr) << name;
        bool leftFound = false, rightFound = false;
        for (const GUILabelRecord& l : gui.labels()) {
            // Labels belong to one row only when their y is exactly equal.
            if (l.rect.y != mid->rect.y) continue;
            // The figure has to end where the name begins or earlier, with half a pixel of slack,
            // and start less than 384 pixels from it. The limit keeps an equal figure further
            // along the same line from matching; the right side mirrors this.
            leftFound |= l.text == left && l.rect.x + l.rect.width <= mid->rect.x + 0.5f &&
                         mid->rect.x - l.rect.x < 0.3f * 1280.0f;
            rightFound |= l.text == right && l.rect.x >= mid->rect.x + mid->rect.width - 0.5f &&
                          l.rect.x - mid->rect.x < 0.3f * 1280.0f;
        }
        EXPECT_TRUE(leftFound) << name << " " << left;
        EXPECT_TRUE(rightFound) << name << " " << right;
    };
    row("射门", "2", "7");
    row("抢断成功", "9", "4");
    row("控球率", "25%", "75%");
    // No case data sets the scores, so both sides show zero goals.
    row("进球", "0", "0");
    bool record = false;
    for (const GUILabelRecord& l : gui.labels())
        record |=
            l.text.find("12 场") != std::string::npos && l.text.find("8 胜") != std::string::npos;
    EXPECT_TRUE(record);
}

TEST_F(InMatchMenusTest, PauseScreenDrawsTheBackdropTheBandAndTheBadgesComputerLeft) {
    // The quads are recognised by texture address, so these four must outlive every frame drawn
    // below.
    Texture2D backdrop(4, 4), band(4, 4), humanLogo(8, 8), computerLogo(8, 8);
    BuildMatch(GameStates::Play, [&] {
        auto* creator = GameObject::Create("PlayerCreator")->AddComponent<PlayerCreator>();
        creator->enabled = false;
        // Team numbers index this list, so eight entries are needed for number 7 to be valid.
        creator->Teams.resize(8);
        creator->Teams[4].LogoImage = &humanLogo;
        creator->Teams[7].LogoImage = &computerLogo;
    });
    game->Team1->TeamNumber = 4;
    game->Team2->TeamNumber = 7;
    pause->MenuBack = &backdrop;
    pause->TeamBar = &band;
    Press(inGame, 0);
    Frames(1);
    std::vector<OverlayQuad> drawn;
    // Other quads are dropped but the drawing order is kept, so the indices below also check the
    // layering: backdrop, band, then badges.
    for (const OverlayQuad& q : Overlay::Quads())
        if (q.texture == &backdrop || q.texture == &band || q.texture == &humanLogo ||
            q.texture == &computerLogo)
            drawn.push_back(q);
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].texture, &backdrop);
    ExpectNear(drawn[0].rect, Rect(0, 0, 1280, 720));
    EXPECT_EQ(drawn[0].color, Color(0.9f, 0.9f, 0.9f, 0.9f));
    EXPECT_EQ(drawn[1].texture, &band);
    ExpectNear(drawn[1].rect, Rect(0, 252, 1280, 72));
    EXPECT_EQ(drawn[1].color, Color::white());
    // Square badges fitted into the 384 x 288 logo rectangles, centred.
    EXPECT_EQ(drawn[2].texture, &computerLogo);
    // A square in a 384 x 288 area is limited by the height, giving a side of 288; the 96 pixels
    // left over are split into 48 on each side.
    ExpectNear(drawn[2].rect, Rect(128 + 48, 72, 288, 288));
    EXPECT_EQ(drawn[3].texture, &humanLogo);
    ExpectNear(drawn[3].rect, Rect(768 + 48, 72, 288, 288));
}

}  // namespace
