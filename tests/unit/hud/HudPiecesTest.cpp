// The small pieces of the match scene: picture texts, the fader, coin labels, the spinning coin
// and the hide-on-start component.
#include "Gameplay/Coin3D.h"
#include "Gameplay/FadeSystem.h"
#include "Gameplay/GeneralGUIControl.h"
#include "Gameplay/InvisibaleAtStart.h"
#include "Gameplay/MatchGUI.h"
#include "Gameplay/MatchText.h"
#include "Gameplay/ScorePointText.h"
#include "GeneralWorldControl.h"
#include "HudFixture.h"
#include "core/Prefab.h"
#include "gui/GUI.h"
#include "render/Camera.h"
#include "render/Mesh.h"
#include "render/MeshRenderer.h"

namespace {

// Each test builds a scene through BuildMatch, whose callback creates the components under test,
// then steps it with Frames, 60 to the second of game time. Results are read back from component
// fields, from the quads Overlay collected in the last frame, or from the recorded labels. The
// coin label fixture further down adds a camera and a GeneralWorldControl, so a label's life can
// be followed from CreateScorePoint to the credited and stored balance. Expected rectangles assume
// a 1280 x 720 screen.
class HudPiecesTest : public HudTest {};

// ---- Picture texts -----------------------------------------------------------------------------

TEST_F(HudPiecesTest, PictureTextIsCentredAndLastsFourSeconds) {
    // The factory below captures this local by reference, so it may only run while this test body
    // is running.
    Texture2D banner(16, 4);
    Prefab::Register("TestBanner", [&banner] {
        GameObject* go = GameObject::Create("Banner");
        auto* text = go->AddComponent<MatchText>();
        text->Image = &banner;
        text->Position = {0.5f, 0.25f};
        text->Size = {0.5f, 0.2f};
        return go;
    });
    MatchGUI* hud = nullptr;
    BuildMatch(GameStates::Goal,
               [&hud] { hud = GameObject::Create("MatchGUI")->AddComponent<MatchGUI>(); });
    hud->MatchTexts = {Prefab::Get("TestBanner"), nullptr};
    hud->CreateText(1);  // no template in that slot
    hud->CreateText(5);  // beyond the list
    // A frame passes before counting, so a text created by mistake would have had time to appear.
    Frames(1);
    EXPECT_EQ(FindObjectsOfType<MatchText>().size(), 0u);

    hud->CreateText(0);
    Frames(1);
    ASSERT_EQ(FindObjectsOfType<MatchText>().size(), 1u);
    // The lifetime counts from the frame in which the text first runs, not from the CreateText
    // call.
    EXPECT_NEAR(FindObjectOfType<MatchText>()->StartTime, Time::time, 1e-6f);
    auto quads = QuadsOf(&banner);
    ASSERT_EQ(quads.size(), 1u);
    // Position is the picture's centre and Size its extent, both as fractions of the screen: 0.5 x
    // 1280 = 640 wide and 0.2 x 720 = 144 high around (640, 180), so the corner is at (320, 108).
    ExpectRect(quads[0].rect, Rect(320.0f, 108.0f, 640.0f, 144.0f));

    Frames(238);  // 239 frames after it first ran: still inside its 4 seconds
    EXPECT_EQ(FindObjectsOfType<MatchText>().size(), 1u);
    // 238 + 3 = 241 frames after StartTime is about 4.02 s, just past the limit.
    Frames(3);
    EXPECT_EQ(FindObjectsOfType<MatchText>().size(), 0u);
}

// ---- Fader -------------------------------------------------------------------------------------

TEST_F(HudPiecesTest, FadeCoversTheScreenBelowTheHudAndClearsInOneOverSpeedSeconds) {
    Texture2D black(4, 4);
    FadeSystem* fade = nullptr;
    BuildMatch(GameStates::Play, [&] {
        fade = GameObject::Create("Fade")->AddComponent<FadeSystem>();
        fade->Image = &black;
    });
    EXPECT_EQ(FadeSystem::CurrentFadeSystem, fade);
    fade->StartFadeIn(0.5f);
    EXPECT_EQ(fade->state, 1);
    EXPECT_EQ(fade->alpha, 1.0f);
    EXPECT_EQ(fade->fadeSpeed, 0.5f);

    // One second at 0.5 per second takes alpha from 1 to 0.5. The whole fade lasts 1 / 0.5 = 2 s,
    // or 120 frames.
    Frames(60);
    EXPECT_NEAR(fade->alpha, 0.5f, 1e-4f);
    auto quads = QuadsOf(&black);
    ASSERT_EQ(quads.size(), 1u);
    ExpectRect(quads[0].rect, Rect(0, 0, 1280, 720));
    EXPECT_EQ(quads[0].color.r, 0.0f);
    EXPECT_NEAR(quads[0].color.a, fade->alpha, 1e-6f);

    // Without the pause being honoured, these 30 frames would take another 0.25 off alpha.
    Time::timeScale = 0.0f;  // paused: the fade waits
    Frames(30);
    EXPECT_NEAR(fade->alpha, 0.5f, 1e-4f);
    Time::timeScale = 1.0f;

    // 60 + 59 = 119 running frames leave alpha at about 1/120, so the fade is still active. Two
    // more pass zero, which resets the state and stops the drawing altogether.
    Frames(59);
    EXPECT_EQ(fade->state, 1);
    Frames(2);
    EXPECT_EQ(fade->state, 0);
    EXPECT_TRUE(QuadsOf(&black).empty());
}

TEST_F(HudPiecesTest, FadeIsDrawnUnderDepthZero) {
    Texture2D black(4, 4), hudTexture(4, 4);
    // Draws one quad without touching the GUI depth, standing in for any ordinary display element.
    struct HudProbe : Component {
        const Texture2D* t = nullptr;
        void OnGUI() override { GUI::DrawTexture(Rect(0, 0, 10, 10), t); }
    };
    BuildMatch(GameStates::Play, [&] {
        GameObject::Create("Hud")->AddComponent<HudProbe>()->t =
            &hudTexture;  // drawn in an earlier OnGUI
        auto* fade = GameObject::Create("Fade")->AddComponent<FadeSystem>();
        fade->Image = &black;
        fade->StartFadeIn(0.4f);
    });
    Frames(1);
    const auto& quads = Overlay::Quads();
    // Both indices start at the list's size, meaning "not found", so the two ASSERT_LT checks also
    // prove that each quad was drawn.
    size_t fadeAt = quads.size(), hudAt = quads.size();
    for (size_t i = 0; i < quads.size(); ++i) {
        if (quads[i].texture == &black) fadeAt = i;
        if (quads[i].texture == &hudTexture) hudAt = i;
    }
    ASSERT_LT(fadeAt, quads.size());
    ASSERT_LT(hudAt, quads.size());
    // Quads are painted in list order. The probe was created first, so only the fade's depth can
    // put its quad ahead.
    EXPECT_LT(fadeAt, hudAt) << "the fade goes first, so the display stays on top";
}

// ---- Coin labels -------------------------------------------------------------------------------

class HudPiecesCoinLabelTest : public HudTest {
protected:
    // Sets up what a coin label needs: a tagged camera looking down at the origin, the shared skin
    // and a registered label template. The test then creates labels through world.
    void Build() {
        BuildMatch(GameStates::Play, [this] {
            GameObject* cam = GameObject::Create("Main Camera");
            cam->tag = "MainCamera";
            cam->transform->SetPositionAndRotation(Vector3(0, 10, -15),
                                                   Quat::LookRotation(Vector3(0, -10, 15)));
            camera = cam->AddComponent<Camera>();
            world = GameObject::Create("World")->AddComponent<GeneralWorldControl>();
            shared = GameObject::Create("GeneralGUIControl")->AddComponent<GeneralGUIControl>();
            shared->skin = &skin;
            Prefab::Register("TestCoinLabel", [] {
                GameObject* go = GameObject::Create("CoinLabel");
                go->AddComponent<ScorePointText>();
                return go;
            });
            world->ScorePointPrefab = Prefab::Get("TestCoinLabel");
        });
        Frames(1);  // the world reads the stored balance when it first runs
        // Set after the first frame, or the stored balance would replace it. The credit tests
        // count from this 100.
        world->PlayerAllCoin = 100;
    }
    int LiveLabels() const { return int(FindObjectsOfType<ScorePointText>().size()); }
    Camera* camera = nullptr;
    GeneralWorldControl* world = nullptr;
    GeneralGUIControl* shared = nullptr;
    GUISkin skin;
};

TEST_F(HudPiecesCoinLabelTest, DrawsAShadowedPlusLabelAboveItsWorldPoint) {
    Build();
    const Vector3 at(2, 1, 3);
    world->CreateScorePoint(at, 20);
    Frames(1);
    ASSERT_EQ(Labels(), (std::vector<std::string>{"+20", "+20"}));
    // Screen points count y from the bottom and GUI rectangles from the top, hence 720 - s.y. The
    // label's current deltaY is read back rather than assumed, so the check doesn't depend on how
    // fast it moves.
    const Vector3 s = camera->WorldToScreenPoint(at);
    const float deltaY = FindObjectOfType<ScorePointText>()->deltaY;
    const float y = deltaY + 720.0f - s.y;
    // The shadow is recorded first, 2 px right and down, so the plain copy of the same size lies
    // over it.
    ExpectRect(gui.labels()[0].rect, Rect(s.x - 76.8f + 2, y - 57.6f + 2, 157.6f, 61.6f));
    ExpectRect(gui.labels()[1].rect, Rect(s.x - 76.8f, y - 57.6f, 157.6f, 61.6f));
    EXPECT_EQ(skin.label.fontSize, 0) << "the coin label sizes a copy, not the shared skin";
}

TEST_F(HudPiecesCoinLabelTest, ExpiringLabelStopsTheBalanceAtTheCeiling) {
    Build();
    // 5 coins on top of ceiling - 2 would end 3 too high, so the sum has to be cut to the ceiling,
    // both in memory and in the stored value.
    world->PlayerAllCoin = GeneralWorldControl::CoinCeiling - 2;
    world->CreateScorePoint(Vector3(0, 0, 0), 5);
    Frames(62);
    EXPECT_EQ(LiveLabels(), 0);
    EXPECT_EQ(world->PlayerAllCoin, GeneralWorldControl::CoinCeiling) << "no wrap to negative";
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerAllCoin", 0), GeneralWorldControl::CoinCeiling);
}

TEST_F(HudPiecesCoinLabelTest, PausedLabelsNeitherCreditNorVanishThenCreditOnce) {
    Build();
    world->CreateScorePoint(Vector3(0, 0, 0), 5);
    // 30 frames here and 29 after the pause make 59, just under the label's one second. The 300
    // paused frames in between must not count.
    Frames(30);
    Time::timeScale = 0.0f;
    Frames(300);
    EXPECT_EQ(LiveLabels(), 1);
    EXPECT_EQ(world->PlayerAllCoin, 100);

    Time::timeScale = 1.0f;
    Frames(29);
    EXPECT_EQ(LiveLabels(), 1) << "one second of game time in all";
    EXPECT_EQ(world->PlayerAllCoin, 100);
    Frames(2);
    EXPECT_EQ(LiveLabels(), 0);
    EXPECT_EQ(world->PlayerAllCoin, 105);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerAllCoin", 0), 105);
    // Another full second, in which a label that survived its own expiry would credit again.
    Frames(60);
    EXPECT_EQ(world->PlayerAllCoin, 105) << "credited exactly once";
}

// ---- Decoration --------------------------------------------------------------------------------

TEST_F(HudPiecesTest, CoinSpinsAboutItsOwnZAtThreeHundredDegreesPerSecond) {
    Coin3D* spinner = nullptr;
    Transform* coin = nullptr;
    BuildMatch(GameStates::Play, [&] {
        GameObject* go = GameObject::Create("CoinModel");
        // Tilted so that the coin's own z axis differs from the world's. On an upright coin a spin
        // about the wrong z would go unnoticed.
        go->transform->SetRotation(Quat::Euler(90, 0, 0));  // standing on its edge
        coin = go->transform;
        spinner = GameObject::Create("Spinner")->AddComponent<Coin3D>();
        spinner->Coin = coin;
    });
    const Quaternion start = coin->rotation();
    Frames(18);  // 0.3 s: 90 degrees
    // Multiplying on the right turns about the coin's local axis. 18 frames x 5 degrees = 90, and
    // the half-degree tolerance is far below one frame's step.
    const Quaternion expected = start * Quat::Euler(0, 0, 90);
    EXPECT_LT(Quat::Angle(coin->rotation(), expected), 0.5f);
}

TEST_F(HudPiecesTest, InvisibleAtStartHidesTheRendererAndKeepsTheObject) {
    MeshRenderer* renderer = nullptr;
    BuildMatch(GameStates::Play, [&] {
        GameObject* go = GameObject::Create("Marker");
        renderer = go->AddComponent<MeshRenderer>(Mesh::Box(), std::make_shared<Material>());
        go->AddComponent<InvisibaleAtStart>();
    });
    // Adding the component changes nothing yet; the hiding happens when it first runs.
    EXPECT_TRUE(renderer->enabled);
    Frames(1);
    EXPECT_FALSE(renderer->enabled);
    EXPECT_TRUE(renderer->gameObject->activeSelf());
}

}  // namespace
