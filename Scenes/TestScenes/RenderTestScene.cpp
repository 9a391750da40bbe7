// Render check scenes: a lit, textured, foggy little yard with a shiny ball, blob shadows, a
// translucent panel, a spark fountain and a post-processing volume. "RenderTest" runs at the
// normal quality level, "RenderTestHigh" at the high one with bloom and grading switched on,
// as the game's settings do. The end-to-end tests read their screenshots.
#include "TestScenes.h"
#include "core/Engine.h"
#include "render/BlobShadow.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/MeshRenderer.h"
#include "render/ParticleSystem.h"
#include "render/PostProcessVolume.h"
#include "render/QualitySettings.h"
#include "render/RenderSettings.h"
#include "render/Textures.h"

namespace {
GameObject* Solid(const char* name, std::shared_ptr<Mesh> mesh, const Color& color,
                  const Vector3& position, float smoothness = 0.2f) {
    GameObject* go = GameObject::Create(name);
    auto mat = Material::Create("Lit", color);
    mat->name = name;
    mat->smoothness = smoothness;
    go->AddComponent<MeshRenderer>(std::move(mesh), mat)->castShadows = true;
    go->transform->SetPosition(position);
    return go;
}

}  // namespace

void BuildRenderTest(int quality) {
    QualitySettings::SetQualityLevel(quality);
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogColor = {0.72f, 0.80f, 0.88f, 1.0f};
    RenderSettings::fogStartDistance = 18.0f;
    RenderSettings::fogEndDistance = 70.0f;
    RenderSettings::ambientLight = {0.42f, 0.44f, 0.50f, 1.0f};
    RenderSettings::skyColor = {0.30f, 0.50f, 0.86f, 1.0f};
    RenderSettings::horizonColor = RenderSettings::fogColor;

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->fieldOfView = 55.0f;
    cam->transform->SetPosition({0, 3.2f, -9.0f});
    cam->transform->LookAt(Vector3(0, 1.6f, 0));

    GameObject* sun = GameObject::Create("Directional Light");
    Light* light = sun->AddComponent<Light>();
    light->intensity = 1.15f;
    light->color = {1.0f, 0.96f, 0.88f, 1.0f};
    sun->transform->SetEulerAngles({45, -35, 0});

    GameObject* ground = GameObject::Create("Ground");
    auto grass = Material::Create(
        "Lit", Color::white(),
        Textures::Checker(64, 8, {0.36f, 0.66f, 0.28f, 1}, {0.28f, 0.55f, 0.22f, 1}, "Grass"));
    grass->name = "Grass";
    grass->smoothness = 0.0f;
    grass->mainTextureScale = {10, 10};
    ground->AddComponent<MeshRenderer>(Mesh::Plane({80, 80}, 4), grass);

    GameObject* ball =
        Solid("Sphere", Mesh::Sphere(1.3f, 40, 28), {1.0f, 0.86f, 0.42f, 1}, {0, 1.3f, 0}, 0.85f);
    ball->GetComponent<MeshRenderer>()->castShadows = false;
    ball->GetComponent<MeshRenderer>()->material()->emissionColor = {0.12f, 0.10f, 0.05f, 1};
    ball->AddComponent<BlobShadow>()->radius = 1.7f;
    Solid("Box", Mesh::Box({1.2f, 1.2f, 1.2f}), {0.85f, 0.25f, 0.22f, 1}, {-3.4f, 0.6f, 1.8f})
        ->transform->SetEulerAngles({0, 30, 0});
    Solid("Capsule", Mesh::Capsule(0.5f, 2.0f), {0.22f, 0.42f, 0.90f, 1}, {3.4f, 1.0f, 1.8f}, 0.5f);
    Solid("Cylinder", Mesh::Cylinder(0.6f, 1.0f), {0.92f, 0.92f, 0.95f, 1}, {-5.5f, 0.5f, 7.0f});

    // A translucent panel, like the goal net, drawn after the solid things and sorted by distance.
    GameObject* panel = GameObject::Create("Panel");
    auto glass = Material::Create("Transparent", {0.85f, 0.92f, 1.0f, 0.35f});
    glass->name = "Glass";
    glass->doubleSided = true;
    panel->AddComponent<MeshRenderer>(Mesh::Quad({3.0f, 2.0f}), glass);
    panel->transform->SetPosition({4.6f, 1.0f, -1.0f});
    panel->transform->SetEulerAngles({0, -40, 0});

    GameObject* sparks = GameObject::Create("Sparks");
    sparks->transform->SetPosition({-2.2f, 0.1f, -3.0f});
    sparks->transform->SetEulerAngles({-90, 0, 0});  // cones point along +z: turn it upwards
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->duration = 2.0f;
    ps->startLifetime = {0.8f, 1.4f};
    ps->startSpeed = {2.5f, 4.5f};
    ps->startSize = {0.12f, 0.25f};
    ps->gravityModifier = 0.6f;
    ps->rateOverTime = 40.0f;
    ps->bursts = {{0.0f, 80}};
    ps->shapeRadius = 0.2f;
    ps->shapeAngle = 28.0f;
    ps->blend = ParticleBlend::Additive;
    ps->simulationSpace = ParticleSimulationSpace::World;
    ps->colorOverLifetime =
        Gradient({{0.0f, {1.0f, 0.92f, 0.55f, 1.0f}}, {1.0f, {1.0f, 0.35f, 0.10f, 0.0f}}});

    GameObject* post = GameObject::Create("Post Volume");
    auto* volume = post->AddComponent<PostProcessVolume>();
    Bloom* bloom = volume->profile->AddSettings<Bloom>();
    bloom->intensity = 1.6f;
    bloom->threshold = 1.0f;  // only lit highlights, not the pale sky
    bloom->softKnee = 0.2f;
    bloom->diffusion = 2.0f;
    LiftGammaGain* grade = volume->profile->AddSettings<LiftGammaGain>();
    grade->lift = {0.02f, 0.02f, 0.04f};
    grade->gamma = {1.05f, 1.05f, 1.0f};
    grade->gain = {1.03f, 1.01f, 0.97f};
    // The game turns the screen effects on exactly at the high level.
    bloom->active = grade->active = quality >= 2;
}

// A bumpy field of separate triangles reaching far past the screen on every side and behind the
// camera, once as one large mesh (which the renderer draws in runs, leaving out those it cannot
// see) and once as strips small enough to be drawn whole: the two pictures must be the same.
void BuildRenderRuns(bool whole) {
    QualitySettings::SetQualityLevel(1);
    RenderSettings::fog = false;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->fieldOfView = 50.0f;
    cam->transform->SetPosition({0, 6.0f, -4.0f});
    cam->transform->LookAt(Vector3(3.0f, 0, 12.0f));
    GameObject* sun = GameObject::Create("Directional Light");
    sun->AddComponent<Light>()->intensity = 1.0f;
    sun->transform->SetEulerAngles({50, -30, 0});

    constexpr int kStrips = 24, kCells = 50;  // a strip: 50 x 4 cells of two triangles
    constexpr float kCell = 1.6f;
    auto height = [](float x, float z) { return 0.8f * std::sin(0.35f * x) * std::cos(0.27f * z); };
    auto strip = [&](int s, Mesh& m, std::vector<uint32_t>& idx) {
        for (int i = 0; i < kCells; ++i)
            for (int j = 0; j < 4; ++j) {
                float x0 = (float(i) - 0.5f * float(kCells)) * kCell,
                      z0 = (float(s * 4 + j) - 30) * kCell;
                Vector3 p[4] = {{x0, 0, z0},
                                {x0 + kCell, 0, z0},
                                {x0 + kCell, 0, z0 + kCell},
                                {x0, 0, z0 + kCell}};
                for (Vector3& q : p) q.y = height(q.x, q.z);
                Color c{0.3f + 0.5f * float((i + s) % 3) / 2, 0.55f + 0.3f * float(j % 2),
                        0.2f + 0.4f * float(i % 5) / 4, 1};
                for (int k : {0, 2, 1, 0, 3, 2}) {  // clockwise from above: the front faces up
                    idx.push_back(uint32_t(m.vertices.size()));
                    m.vertices.push_back(p[k]);
                    m.colors.push_back(c);
                }
            }
    };
    auto mat = Material::Create("Lit", Color::white());
    mat->name = "Field";
    auto add = [&](std::shared_ptr<Mesh> m, std::vector<uint32_t> idx) {
        m->SetIndices(std::move(idx));
        m->RecalculateNormals();
        m->MarkChanged();
        GameObject::Create("Field")->AddComponent<MeshRenderer>(std::move(m), mat);
    };
    if (whole) {
        auto m = std::make_shared<Mesh>();
        std::vector<uint32_t> idx;
        for (int s = 0; s < kStrips; ++s) strip(s, *m, idx);
        add(std::move(m), std::move(idx));
    } else {
        for (int s = 0; s < kStrips; ++s) {
            auto m = std::make_shared<Mesh>();
            std::vector<uint32_t> idx;
            strip(s, *m, idx);
            add(std::move(m), std::move(idx));
        }
    }
}
