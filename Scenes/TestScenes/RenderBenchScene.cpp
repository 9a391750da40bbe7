// Render benchmark scenes: about two hundred lit objects in view, a textured ground, fog, blob
// shadows and two particle fountains. "RenderBench" is the normal level, "RenderBenchHigh" the
// high one (MSAA and bloom). bench/render_fps.sh times them in a window.
#include "TestScenes.h"
#include "core/Engine.h"
#include "core/Time.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/MeshRenderer.h"
#include "render/ParticleSystem.h"
#include "render/PostProcessVolume.h"
#include "render/QualitySettings.h"
#include "render/RenderSettings.h"
#include "render/Textures.h"

namespace {
/// Turns the figures slowly so every frame has moving transforms, as a match does.
class Spinner : public Component {
public:
    float speed = 40.0f;  // degrees/s
    // Scaling by deltaTime makes the turn independent of the frame rate: at 40 degrees per second,
    // a frame of 0.02 s turns the object by 0.8 degrees.
    void Update() override { transform->Rotate({0, speed * Time::deltaTime, 0}); }
};

}  // namespace

// Layout and motion are the same at each quality, with no random choices here, so runs at
// different levels compare the same load. The quality value is used twice: for the global quality
// level and for switching bloom at the end.
void BuildRenderBench(int quality) {
    QualitySettings::SetQualityLevel(quality);
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogColor = {0.70f, 0.78f, 0.86f, 1};
    // Matching the horizon to the fog lets distant ground fade into the background without a
    // visible edge.
    RenderSettings::horizonColor = RenderSettings::fogColor;
    // The camera stands at height 14 and z = -26. The middle of the nearest row is about 25.6
    // units away, just past the fog start, and that of the farthest about 44, so the objects are
    // only lightly fogged.
    RenderSettings::fogStartDistance = 25.0f;
    RenderSettings::fogEndDistance = 90.0f;
    RenderSettings::ambientLight = {0.40f, 0.42f, 0.48f, 1};

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    cam->transform->SetPosition({0, 14, -26});
    cam->transform->LookAt(Vector3(0, 0, 4));
    GameObject* sun = GameObject::Create("Directional Light");
    sun->AddComponent<Light>();
    sun->transform->SetEulerAngles({50, -30, 0});

    auto grass = Material::Create(
        "Lit", Color::white(),
        Textures::Checker(64, 8, {0.36f, 0.66f, 0.28f, 1}, {0.28f, 0.55f, 0.22f, 1}, "Grass"));
    grass->mainTextureScale = {12, 12};
    GameObject::Create("Ground")->AddComponent<MeshRenderer>(Mesh::Plane({100, 100}, 4), grass);

    const Color colors[6] = {{0.9f, 0.3f, 0.25f, 1},  {0.25f, 0.45f, 0.9f, 1},
                             {0.95f, 0.85f, 0.3f, 1}, {0.3f, 0.8f, 0.4f, 1},
                             {0.85f, 0.85f, 0.9f, 1}, {0.6f, 0.35f, 0.8f, 1}};
    // The six materials are shared by all the items rather than created per object.
    std::vector<std::shared_ptr<Material>> mats;
    for (const Color& c : colors) {
        auto m = Material::Create("Lit", c);
        m->smoothness = 0.5f;
        mats.push_back(m);
    }
    const PrimitiveType shapes[4] = {PrimitiveType::Sphere, PrimitiveType::Cube,
                                     PrimitiveType::Capsule, PrimitiveType::Cylinder};
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 20; ++col) {
            // A running index from 0 to 199 drives every variation below. For row 1, column 3 it
            // is 23: shape 23 % 4 = 3 (cylinder), material 23 % 6 = 5, no shadow since 23 % 3 = 2,
            // and speed 20 + 2 × 10 = 40.
            int i = row * 20 + col;
            GameObject* go = CreatePrimitive(shapes[i % 4], "Item", mats[size_t(i % 6)]);
            // Subtracting 9.5 centres the 20 columns on x = 0, from -18.05 to 18.05. The rows run
            // from z = -4 to 15.8.
            go->transform->SetPosition({(col - 9.5f) * 1.9f, 1.0f, row * 2.2f - 4.0f});
            // Every third item casts a shadow, 67 of the 200.
            go->GetComponent<MeshRenderer>()->castShadows = (i % 3) == 0;
            go->AddComponent<Spinner>()->speed = 20.0f + float(i % 7) * 10.0f;
        }

    for (float x : {-8.0f, 8.0f}) {
        GameObject* f = GameObject::Create("Fountain");
        f->transform->SetPosition({x, 0.2f, -6});
        f->transform->SetEulerAngles({-90, 0, 0});
        auto* ps = f->AddComponent<ParticleSystem>();
        ps->startLifetime = {1.0f, 1.6f};
        ps->startSpeed = {4.0f, 6.0f};
        ps->startSize = {0.2f, 0.35f};
        ps->gravityModifier = 0.7f;
        // With lifetimes of 1.0 to 1.6 s, this rate keeps roughly 120 to 192 particles alive per
        // fountain once it has filled up.
        ps->rateOverTime = 120.0f;
        ps->blend = ParticleBlend::Additive;
        ps->simulationSpace = ParticleSimulationSpace::World;
        // The end colour has alpha 0, so particles fade out instead of vanishing abruptly.
        ps->colorOverLifetime = Gradient::TwoColors({1, 0.9f, 0.5f, 1}, {1, 0.3f, 0.1f, 0});
    }

    auto* volume = GameObject::Create("Post Volume")->AddComponent<PostProcessVolume>();
    Bloom* bloom = volume->profile->AddSettings<Bloom>();
    bloom->threshold = 0.9f;
    // The volume exists at every level, but bloom is on only from level 2: quality 1 leaves it
    // inactive, quality 2 turns it on.
    bloom->active = quality >= 2;
}
