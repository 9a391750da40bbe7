// A paced window's frames: what reaches the device when nothing, or only a little, changed.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "render/Camera.h"
#include "render/MeshRenderer.h"
#include "render/Overlay.h"
#include "render/ParticleSystem.h"
#include "render/RenderDevice.h"
#include "render/Texture2D.h"

namespace {
/// What one frame asked of the device.
struct FrameCalls {
    int begins = 0, views = 0, overlays = 0;
    bool retained = false;
    std::vector<Rect> redraws;       // the scene parts drawn again (retained frames)
    std::vector<int> opaque;         // opaque draws handed over, per view call
    std::vector<std::string> names;  // their objects
    std::vector<Rect> composed;      // the window parts put together again
};

class RecordingDevice : public RenderDevice {
public:
    std::vector<FrameCalls> frames;
    void BeginFrame(const FrameDesc& f) override {
        Current().begins++;
        Current().retained = f.retained;
        if (f.retained) Current().redraws.push_back(f.redraw);
    }
    void DrawView(const CameraView& v, const FrameDesc&) override {
        Current().views++;
        Current().opaque.push_back(int(v.opaque.size()));
        for (const DrawItem& d : v.opaque) Current().names.push_back(*d.object);
    }
    void EndScene(const FrameDesc&) override {}
    void DrawOverlay(const std::vector<OverlayQuad>&, const FrameDesc&) override {
        Current().overlays++;
    }
    void ComposePart(const std::vector<OverlayQuad>&, const FrameDesc& f) override {
        Current().composed.push_back(f.redraw);
    }
    FrameCalls& Current() { return frames.back(); }
};

class RetainedFrameTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        render.SetDevice(&device);
        render.SetSkipUnchangedFrames(true);
        render.SetPartialPresent(true);
    }
    void TearDown() override {
        render.SetDevice(nullptr);
        RenderTest::TearDown();
    }
    /// A camera at z = -10 looking at a row of cubes along x.
    void Build(std::initializer_list<std::pair<const char*, float>> cubes) {
        LoadScene("S", [&] {
            GameObject* cam = GameObject::Create("Main Camera");
            cam->tag = "MainCamera";
            cam->AddComponent<Camera>();
            cam->transform->SetPosition({0, 0, -10});
            for (auto& [name, x] : cubes) {
                GameObject* go = CreatePrimitive(PrimitiveType::Cube, name,
                                                 Material::Create("Lit", Color::white()));
                go->transform->SetPosition({x, 0, 0});
            }
        });
    }
    /// Runs one frame and returns what it asked of the device (empty when it was left alone).
    FrameCalls Frame() {
        device.frames.emplace_back();
        Frames(1);
        return device.frames.back();
    }
    /// Runs frames until the picture stands still: the first is drawn whole straight to the
    /// window, the second whole into the kept scene, then nothing.
    void Settle() {
        for (int i = 0; i < 3; ++i) Frame();
        ASSERT_TRUE(render.lastFrameUnchanged());
    }
    RecordingDevice device;
};

TEST_F(RetainedFrameTest, AStillPictureIsDrawnWholeTwiceThenLeftAlone) {
    Build({{"a", 0}});
    FrameCalls first = Frame();
    EXPECT_EQ(first.begins, 1);
    EXPECT_FALSE(first.retained) << "a new picture goes straight to the window";
    EXPECT_EQ(first.overlays, 1);
    EXPECT_FALSE(render.lastFrameUnchanged());

    FrameCalls second = Frame();
    ASSERT_EQ(second.redraws.size(), 1u);
    EXPECT_EQ(second.redraws[0], Rect(0, 0, 1280, 720)) << "the kept scene starts whole";
    ASSERT_EQ(second.composed.size(), 1u);
    EXPECT_EQ(second.composed[0], Rect(0, 0, 1280, 720));
    EXPECT_TRUE(render.changedParts() == std::vector<Rect>{Rect(0, 0, 1280, 720)});

    for (int i = 0; i < 5; ++i) {
        FrameCalls idle = Frame();
        EXPECT_EQ(idle.begins + idle.views + idle.overlays + int(idle.composed.size()), 0);
        EXPECT_TRUE(render.lastFrameUnchanged());
        EXPECT_TRUE(render.changedParts().empty());
    }
    EXPECT_EQ(render.stats().meshDraws, 1) << "the frame's record is kept as ever";
}

TEST_F(RetainedFrameTest, OnlyThePartsThatMovedAreDrawnAgainEachOnItsOwn) {
    Build({{"left", -6}, {"middle", 0}, {"right", 6}});
    Settle();
    GameObject* left = GameObject::Find("left");
    GameObject* right = GameObject::Find("right");
    left->transform->SetPosition({-6, 0.2f, 0});
    right->transform->SetPosition({6, -0.2f, 0});
    FrameCalls f = Frame();
    ASSERT_EQ(f.redraws.size(), 2u) << "two parts apart, not one spanning the middle";
    for (const Rect& r : f.redraws) {
        EXPECT_LT(r.width, 400) << r.x;
        EXPECT_LT(r.height, 400) << r.y;
    }
    EXPECT_LT(f.redraws[0].xMax(), 640);  // the left cube's part
    EXPECT_GT(f.redraws[1].x, 640);
    // Each part is drawn with the draws that reach it: the middle cube reaches neither.
    EXPECT_EQ(f.names, (std::vector<std::string>{"left", "right"}));
    EXPECT_EQ(f.composed, f.redraws) << "the window shows just those parts";
    EXPECT_EQ(f.overlays, 0);
    EXPECT_TRUE(Frame().begins == 0) << "and then stands still again";
}

TEST_F(RetainedFrameTest, MotionUnderStillCamerasIsDrawnEveryOtherFrameAndCatchesUpWhenItStops) {
    Build({{"left", -6}, {"right", 6}});
    Settle();
    GameObject* left = GameObject::Find("left");
    std::vector<bool> drawn;
    for (int k = 1; k <= 5; ++k) {
        left->transform->SetPosition({-6, 0.3f * float(k), 0});
        FrameCalls f = Frame();
        drawn.push_back(f.begins > 0);
        if (f.begins == 0) {
            EXPECT_TRUE(render.lastFrameUnchanged()) << k;
            EXPECT_TRUE(f.composed.empty()) << k;
            continue;
        }
        ASSERT_EQ(f.redraws.size(), 1u) << k;
        EXPECT_LT(f.redraws[0].xMax(), 640) << k << ": only round the moving cube";
        EXPECT_EQ(f.composed, f.redraws) << k;
    }
    EXPECT_EQ(drawn, (std::vector<bool>{true, false, true, false, true}))
        << "the first change at once, then every other frame";

    // Stopped on a deferred frame, the next one shows where the cube ended.
    left->transform->SetPosition({-6, 2.0f, 0});
    EXPECT_EQ(Frame().begins, 0);
    FrameCalls last = Frame();
    EXPECT_EQ(last.begins, 1);
    EXPECT_FALSE(render.lastFrameUnchanged());
    EXPECT_EQ(Frame().begins, 0);
    EXPECT_TRUE(render.lastFrameUnchanged());

    // A GUI quad fading is held to the same rate.
    Overlay::Add({Rect(100, 50, 200, 40), nullptr, Rect(0, 0, 1, 1), Color::white()});
    Frame();  // drawn: a change after a still frame
    std::vector<bool> composed;
    for (int k = 1; k <= 4; ++k) {
        device.frames.emplace_back();
        Overlay::Add({Rect(100, 50, 200, 40), nullptr, Rect(0, 0, 1, 1), {1, 1, 1, 0.2f * k}});
        Frames(1);
        composed.push_back(!device.frames.back().composed.empty());
    }
    EXPECT_EQ(composed, (std::vector<bool>{false, true, false, true}));
}

TEST_F(RetainedFrameTest, AThinTurnedThingRedrawsAStripRoundItNotTheSquareRoundItsSphere) {
    struct Case {
        const char* what;
        float turn;  // degrees about the view axis
        bool lying;  // the part is wide and low, else narrow and tall
    } cases[] = {
        {"lying", 0, true}, {"standing", 90, false}, {"standing the other way", -90, false}};
    for (const Case& c : cases) {
        Build({{"limb", 0}});
        Transform* limb = GameObject::Find("limb")->transform;
        limb->SetLocalScale({4, 0.2f, 0.2f});
        limb->SetEulerAngles({0, 0, c.turn});
        Settle();
        limb->SetPosition({0.02f, 0.02f, 0});
        FrameCalls f = Frame();
        ASSERT_EQ(f.redraws.size(), 1u) << c.what;
        const Rect& r = f.redraws[0];
        const float longSide = c.lying ? r.width : r.height;
        const float shortSide = c.lying ? r.height : r.width;
        EXPECT_GT(longSide, 200) << c.what << ": the whole limb";
        EXPECT_LT(shortSide * 4, longSide) << c.what;
        EXPECT_EQ(f.names, std::vector<std::string>{"limb"}) << c.what;
    }
}

TEST_F(RetainedFrameTest, EveryChangeToWhatIsDrawnCountsAndCameraOrWindowChangesRedrawAll) {
    auto texture = std::make_shared<Texture2D>(4, 4);
    Build({{"a", 0}, {"b", 3}});
    MeshRenderer* a = GameObject::Find("a")->GetComponent<MeshRenderer>();
    a->material()->mainTexture = texture.get();
    struct Case {
        const char* what;
        std::function<void()> change;
        bool whole;  // the frame is drawn whole, straight to the window
    } cases[] = {
        {"material colour", [&] { a->material()->color = Color::red(); }, false},
        {"texture pixels", [&] { texture->Apply(); }, false},
        {"mesh vertices", [&] { a->mesh->MarkChanged(); }, false},
        {"object switched off", [&] { a->enabled = false; }, true},  // a draw fewer
        {"camera moved",
         [&] {
             Camera::main()->transform->SetPosition({0, 0.1f, -10});
         },
         true},
        {"window exposed", [&] { render.InvalidateFrame(); }, true},
    };
    for (const Case& c : cases) {
        a->enabled = true;
        a->mesh = std::make_shared<Mesh>(*a->mesh);  // its own mesh to change
        Settle();
        c.change();
        FrameCalls f = Frame();
        EXPECT_FALSE(render.lastFrameUnchanged()) << c.what;
        EXPECT_EQ(f.begins, 1) << c.what;
        EXPECT_EQ(!f.retained, c.whole) << c.what;
        if (!c.whole) {
            ASSERT_EQ(f.redraws.size(), 1u) << c.what;
            EXPECT_LT(f.redraws[0].width, 640) << c.what << ": only round the cube";
        }
    }
}

TEST_F(RetainedFrameTest, GuiChangesRecomposeTheirPartAndParticlesDrawEveryFrame) {
    Build({{"a", 0}});
    Overlay::Add({Rect(100, 50, 200, 40), nullptr, Rect(0, 0, 1, 1), Color::white()});
    Settle();  // the quad is gone from frame 2 on: its part changes there
    FrameCalls f;
    auto frameWithQuad = [&](const Color& c) {
        device.frames.emplace_back();
        Overlay::Add({Rect(100, 50, 200, 40), nullptr, Rect(0, 0, 1, 1), c});
        Frames(1);
        return device.frames.back();
    };
    frameWithQuad(Color::white());
    EXPECT_TRUE(frameWithQuad(Color::white()).composed.empty()) << "the same quad again";
    f = frameWithQuad({1, 1, 1, 0.5f});
    EXPECT_EQ(f.begins, 0) << "the scene is not drawn for a GUI change";
    ASSERT_EQ(f.composed.size(), 1u);
    // The quad's pixels, from the bottom: y 720 - 90 .. 720 - 50, a pixel wider each side.
    EXPECT_EQ(f.composed[0], Rect(99, 629, 202, 42));

    LoadScene("P", [&] {
        GameObject::Create("cam")->AddComponent<Camera>()->transform->SetPosition({0, 0, -10});
        auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
        ps->rateOverTime = 30.0f;
        ps->startLifetime = 5.0f;
    });
    for (int i = 0; i < 5; ++i) Frame();
    for (int i = 0; i < 3; ++i) {
        FrameCalls live = Frame();
        EXPECT_EQ(live.begins, 1);
        EXPECT_FALSE(live.retained) << "particles move every frame they exist";
    }
}

TEST_F(RetainedFrameTest, WithoutBeingAskedEveryFrameIsDrawnWhole) {
    render.SetSkipUnchangedFrames(false);
    Build({{"a", 0}});
    for (int i = 0; i < 3; ++i) {
        FrameCalls f = Frame();
        EXPECT_EQ(f.begins, 1);
        EXPECT_FALSE(f.retained);
        EXPECT_EQ(f.views, 1);
        EXPECT_EQ(f.overlays, 1);
        EXPECT_FALSE(render.lastFrameUnchanged());
    }
}
}  // namespace
