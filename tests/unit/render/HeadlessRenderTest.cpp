// What the headless renderer records: draws, order, overlay quads and post-processing switches.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "render/BlobShadow.h"
#include "render/Camera.h"
#include "render/MeshRenderer.h"
#include "render/Overlay.h"
#include "render/PostProcessVolume.h"

namespace {
// Fixture that fills a scene with coloured cubes and one tagged camera. Tests build the scene, run
// a frame, then read what the renderer recorded in render.stats().
class HeadlessRenderTest : public RenderTest {
protected:
    GameObject* Thing(const std::string& name, const Vector3& pos, const Color& c,
                      const std::string& shader = "Lit") {
        // Every object gets a material of its own, so the colour of a recorded draw can be traced
        // to one object.
        auto m = Material::Create(shader, c);
        m->name = name;
        GameObject* go = CreatePrimitive(PrimitiveType::Cube, name, m);
        go->transform->SetPosition(pos);
        return go;
    }
    void BuildView() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        // The camera is not rotated and looks along +z, so an object's depth is its z plus 10, and
        // anything below z = -10 lies behind it.
        cam->transform->SetPosition({0, 0, -10});
    }
};

TEST_F(HeadlessRenderTest, RecordsVisibleDrawsOpaqueFirstThenBlendedBackToFront) {
    LoadScene("S", [&] {
        BuildView();
        Thing("red", {0, 0, 0}, Color::red());
        Thing("nearGlass", {1, 0, -5}, {1, 1, 1, 0.3f}, "Transparent");
        Thing("farGlass", {-1, 0, 5}, {1, 1, 1, 0.3f}, "Transparent");
        Thing("green", {2, 0, 0}, Color::green());
        // This object and the next two are each left out for a different reason: a disabled
        // renderer, an inactive object, and a place behind the camera.
        Thing("off", {0, 1, 0}, Color::blue())->GetComponent<MeshRenderer>()->enabled = false;
        Thing("hidden", {0, 2, 0}, Color::blue())->SetActive(false);
        Thing("behind", {0, 0, -30}, Color::blue());
    });
    Frames(1);
    const RenderStats& s = render.stats();
    EXPECT_EQ(s.cameras, 1);
    EXPECT_EQ(s.meshDraws, 4);
    EXPECT_EQ(s.opaqueDraws, 2);
    EXPECT_EQ(s.transparentDraws, 2);
    ASSERT_EQ(s.draws.size(), 4u);
    // Opaque objects come first, here in creation order. Blended ones follow from far to near:
    // farGlass at depth 15, then nearGlass at depth 5, the reverse of how they were created.
    const char* order[] = {"red", "green", "farGlass", "nearGlass"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(s.draws[i].object, order[i]) << i;
    EXPECT_EQ(s.draws[0].color, Color::red());
    EXPECT_EQ(s.draws[1].color, Color::green());
    EXPECT_TRUE(s.draws[2].transparent);
    EXPECT_FALSE(FindObjectOfType<Camera>() == nullptr);
}

TEST_F(HeadlessRenderTest, PerRendererColourShowsInTheDrawAndSubmeshesUseTheirSlots) {
    MeshRenderer* body = nullptr;
    LoadScene("S", [&] {
        BuildView();
        // The last number of each part is its submesh, which also picks the material slot: the
        // cube uses slot 0 and the sphere slot 1.
        auto mesh =
            Mesh::Combine({{Mesh::Primitive(PrimitiveType::Cube).get(), Matrix4x4(1.0f), 0},
                           {Mesh::Primitive(PrimitiveType::Sphere).get(), Matrix4x4(1.0f), 1}});
        body = GameObject::Create("body")->AddComponent<MeshRenderer>(mesh);
        body->SetSharedMaterials(
            {Material::Create("Lit", Color::white()), Material::Create("Lit", Color::black())});
    });
    // Changes the colour through the renderer's own material, which covers slot 0 only; the sphere
    // in slot 1 must stay black.
    body->material()->color = Color::yellow();
    Frames(1);
    const RenderStats& s = render.stats();
    ASSERT_EQ(s.meshDraws, 2);
    EXPECT_EQ(s.draws[0].color, Color::yellow());
    EXPECT_EQ(s.draws[1].submesh, 1);
    EXPECT_EQ(s.draws[1].color, Color::black());
}

TEST_F(HeadlessRenderTest, OverlayQuadsAreCountedAndClearedEachFrame) {
    LoadScene("S", [&] { BuildView(); });
    for (int i = 0; i < 3; ++i)
        Overlay::Add({Rect(0, 0, 10, 10), nullptr, Rect(0, 0, 1, 1), Color::white()});
    // Rendered directly so that the count covers just the three quads queued above.
    render.Render();
    EXPECT_EQ(render.stats().overlayQuads, 3);
    EXPECT_TRUE(Overlay::Quads().empty());
    // Nothing is queued for this frame, so a count of 0 shows that quads do not carry over.
    Frames(1);
    EXPECT_EQ(render.stats().overlayQuads, 0);
}

TEST_F(HeadlessRenderTest, BlobShadowsFollowTheQualityLevel) {
    LoadScene("S", [&] {
        BuildView();
        Thing("ball", {0, 0.5f, 0}, Color::white())->AddComponent<BlobShadow>();
        // This box gets no BlobShadow of its own; castShadows is enough for it to be counted. With
        // the ball that makes 2, as the one at height 20 has faded out.
        Thing("box", {2, 0.5f, 0}, Color::white())->GetComponent<MeshRenderer>()->castShadows =
            true;
        Thing("high", {-2, 20, 0}, Color::white())->AddComponent<BlobShadow>();  // faded out
    });
    Frames(1);
    EXPECT_EQ(render.stats().blobShadows, 2);
    // The scene is unchanged, so the drop from 2 to 0 comes from the quality level alone.
    QualitySettings::SetQualityLevel(0);
    Frames(1);
    EXPECT_EQ(render.stats().blobShadows, 0);
}

TEST_F(HeadlessRenderTest, PostProcessingAppliesAtHighQualityWithActiveOverrides) {
    Bloom* bloom = nullptr;
    LiftGammaGain* grade = nullptr;
    LoadScene("S", [&] {
        BuildView();
        auto* v = GameObject::Create("Post")->AddComponent<PostProcessVolume>();
        bloom = v->profile->AddSettings<Bloom>();
        grade = v->profile->AddSettings<LiftGammaGain>();
    });
    // The first three values are set before the frame and the last four are expected from it. The
    // last row shows that post-processing and 4 samples follow the quality level even when both
    // effects are off.
    struct Case {
        int quality;
        bool bloomOn, gradeOn;
        bool post, bloom, grade;
        int msaa;
    } cases[] = {
        {1, true, true, false, false, false, 0},
        {2, true, true, true, true, true, 4},
        {2, false, true, true, false, true, 4},
        {2, false, false, true, false, false, 4},
    };
    for (const Case& c : cases) {
        QualitySettings::SetQualityLevel(c.quality);
        // The effects are switched on the live profile between frames, so the renderer has to read
        // the flags anew each frame.
        bloom->active = c.bloomOn;
        grade->active = c.gradeOn;
        Frames(1);
        const RenderStats& s = render.stats();
        EXPECT_EQ(s.postProcessing, c.post) << c.quality << c.bloomOn << c.gradeOn;
        EXPECT_EQ(s.bloom, c.bloom) << c.quality << c.bloomOn << c.gradeOn;
        EXPECT_EQ(s.liftGammaGain, c.grade) << c.quality << c.bloomOn << c.gradeOn;
        EXPECT_EQ(s.msaaSamples, c.msaa);
    }
    LiftGammaGain* found = nullptr;
    // The last case left this effect inactive, so the lookup must also find settings that are
    // switched off.
    EXPECT_TRUE(FindObjectOfType<PostProcessVolume>()->profile->TryGetSettings(found));
    EXPECT_EQ(found, grade);
    // Level 7 is out of range and is brought down to 2, the highest level.
    QualitySettings::SetQualityLevel(7);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
}
}  // namespace
