#include "RenderSystem.h"

#include <algorithm>

#include "BlobShadow.h"
#include "Camera.h"
#include "Light.h"
#include "Mesh.h"
#include "MeshRenderer.h"
#include "Overlay.h"
#include "ParticleSystem.h"
#include "PostProcessVolume.h"
#include "QualitySettings.h"
#include "RenderDevice.h"
#include "RenderSettings.h"
#include "Texture2D.h"
#include "core/GameObject.h"
#include "core/LiveCounts.h"
#include "core/Screen.h"
#include "core/StateDump.h"

namespace {
RenderSystem* g_current = nullptr;
std::unique_ptr<RenderSystem>& Installed() {
    static std::unique_ptr<RenderSystem> s;
    return s;
}

// Six planes (a, b, c, d) with a*x + b*y + c*z + d >= 0 inside, from a view-projection matrix.
struct Frustum {
    Vector4 planes[6];
    explicit Frustum(const Matrix4x4& m) {
        Vector4 row[4];
        for (int i = 0; i < 4; ++i) row[i] = Vector4(m[0][i], m[1][i], m[2][i], m[3][i]);
        planes[0] = row[3] + row[0];
        planes[1] = row[3] - row[0];
        planes[2] = row[3] + row[1];
        planes[3] = row[3] - row[1];
        planes[4] = row[3] + row[2];
        planes[5] = row[3] - row[2];
        for (auto& p : planes) p /= std::max(Vec::Magnitude(Vector3(p)), 1e-12f);
    }
    bool Sees(const Vector3& c, float r) const {
        for (auto& p : planes)
            if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -r) return false;
        return true;
    }
};

bool OnLayer(const Camera& cam, const GameObject* go) {
    return (cam.cullingMask & (1 << (go->layer & 31))) != 0;
}

}  // namespace

struct RenderSystem::Impl {
    CameraView view;
    FrameDesc frame;
};

RenderSystem::RenderSystem(bool headless) : impl_(std::make_unique<Impl>()), headless_(headless) {
    g_current = this;
}

RenderSystem::~RenderSystem() {
    if (g_current == this) g_current = nullptr;
}

RenderSystem* RenderSystem::Get() {
    return g_current;
}

RenderSystem& RenderSystem::Install(bool headless) {
    auto& slot = Installed();
    if (slot) Engine::Get().RemoveSystem(slot.get());
    slot.reset();
    slot = std::make_unique<RenderSystem>(headless);
    Engine::Get().AddSystem(slot.get());
    StateDump::Register("render", [] {
        nlohmann::json j;
        RenderSystem* rs = RenderSystem::Get();
        j["quality"] = QualitySettings::GetQualityLevel();
        j["fog"] = RenderSettings::fog;
        j["screen"] = {Screen::width, Screen::height};
        j["fullScreen"] = Screen::fullScreen;
        if (rs) {
            const RenderStats& s = rs->stats();
            j["cameras"] = s.cameras;
            j["meshDraws"] = s.meshDraws;
            j["particles"] = s.particles;
            j["overlayQuads"] = s.overlayQuads;
            j["bloom"] = s.bloom;
            j["liftGammaGain"] = s.liftGammaGain;
        }
        return j;
    });
    LiveCounts::Register("textures", [] { return InstanceCounter<Texture2D>::live(); });
    LiveCounts::Register("meshes", [] { return InstanceCounter<Mesh>::live(); });
    return *slot;
}

void RenderSystem::SceneCreated(Scene&) {
    RenderSettings::Reset();
}

void RenderSystem::Animate(float dt) {
    // By index: a finishing system may switch objects off, whose callbacks may add systems.
    const auto& all = ParticleSystem::All();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i]->isActiveAndEnabled()) all[i]->Simulate(dt);
}

void RenderSystem::EndFrame() {
    // Frames that are not rendered (a slow display catching up) drop their GUI quads.
    Overlay::Clear();
}

namespace {
void FillFrame(FrameDesc& f) {
    f.width = Screen::width;
    f.height = Screen::height;
    Light* light = Light::MainDirectional();
    f.hasLight = light != nullptr;
    if (light) {
        f.toLight = -Vec::Normalize(light->transform->forward());
        float k = std::max(light->intensity, 0.0f);
        f.lightColor = {light->color.r * k, light->color.g * k, light->color.b * k, 1};
    }
    float a = RenderSettings::ambientIntensity;
    const Color& amb = RenderSettings::ambientLight;
    f.ambient = {amb.r * a, amb.g * a, amb.b * a, 1};
    f.fogMode = RenderSettings::fog ? int(RenderSettings::fogMode) : 0;
    f.fogColor = RenderSettings::fogColor;
    f.fogStart = RenderSettings::fogStartDistance;
    f.fogEnd = RenderSettings::fogEndDistance;
    f.fogDensity = RenderSettings::fogDensity;
    f.sky = RenderSettings::skyColor;
    f.horizon = RenderSettings::horizonColor;
    f.ground = RenderSettings::groundColor;
    f.shadowColor = RenderSettings::shadowColor;
    f.shadowPlane = RenderSettings::shadowPlaneHeight;

    f.quality = QualitySettings::GetQualityLevel();
    f.post = QualitySettings::postProcessing();
    f.msaa = QualitySettings::antiAliasing();
    f.bloom = f.lgg = false;
    if (!f.post) return;
    for (PostProcessVolume* v : PostProcessVolume::Active()) {
        float w = Mathf::Clamp01(v->weight);
        Bloom* b = v->profile->GetSetting<Bloom>();
        if (!f.bloom && b && b->active && b->intensity > 0.0f) {
            f.bloom = true;
            f.bloomIntensity = b->intensity * w;
            f.bloomThreshold = std::max(b->threshold, 0.0f);
            f.bloomKnee = Mathf::Clamp01(b->softKnee);
            f.bloomDiffusion = Mathf::Clamp(b->diffusion, 0.25f, 4.0f);
            f.bloomColor = b->color;
        }
        LiftGammaGain* g = v->profile->GetSetting<LiftGammaGain>();
        if (!f.lgg && g && g->active) {
            f.lgg = true;
            f.lift = g->lift * w;
            f.gamma = glm::max(Vec::Lerp(Vector3(1), g->gamma, w), Vector3(0.01f));
            f.gain = glm::max(Vec::Lerp(Vector3(1), g->gain, w), Vector3(0.0f));
        }
    }
}

void BuildView(const Camera& cam, CameraView& v, RenderStats& stats) {
    v.Clear();
    v.view = cam.worldToCameraMatrix();
    v.proj = cam.projectionMatrix();
    v.position = cam.transform->position();
    v.right = cam.transform->right();
    v.up = cam.transform->up();
    v.forward = cam.transform->forward();
    v.viewport = cam.pixelRect();
    v.clear = cam.clearFlags;
    v.background = cam.backgroundColor;
    Frustum frustum(v.proj * v.view);
    const bool shadows = QualitySettings::blobShadows();
    const float plane = RenderSettings::shadowPlaneHeight;

    for (Renderer* r : Renderer::All()) {
        if (!r->isActiveAndEnabled() || !OnLayer(cam, r->gameObject)) continue;
        auto* mr = dynamic_cast<MeshRenderer*>(r);
        if (!mr) continue;
        Vector3 c;
        float radius;
        if (!mr->WorldBounds(c, radius)) continue;
        if (shadows && mr->castShadows) {
            Vector3 e = mr->mesh->boundsExtents(), s = glm::abs(mr->transform->lossyScale());
            float bottom = c.y - e.y * s.y - plane;
            float alpha = 1.0f - std::max(bottom, 0.0f) / 6.0f;
            float rad = std::max(e.x * s.x, e.z * s.z) * 1.15f;
            if (alpha > 0.0f && frustum.Sees({c.x, plane, c.z}, rad))
                v.shadows.push_back({{c.x, plane, c.z}, rad, alpha});
        }
        if (!frustum.Sees(c, radius)) continue;
        r->SetVisible(true);
        Matrix4x4 model = mr->transform->localToWorldMatrix();
        float dist = Vec::Distance(c, v.position);
        const auto& slots = mr->sharedMaterials();
        int n = std::min(mr->mesh->subMeshCount(), int(slots.size()));
        for (int s = 0; s < n; ++s) {
            const Material* m = slots[size_t(s)].get();
            if (!m || mr->mesh->GetIndices(s).empty()) continue;
            DrawItem item{
                mr->mesh.get(),           s, m, model, dist, radius, &mr->gameObject->name,
                m->EffectiveRenderQueue()};
            (item.queue >= RenderQueue::kTransparent ? v.blended : v.opaque).push_back(item);
        }
    }
    if (shadows)
        for (BlobShadow* b : BlobShadow::All()) {
            if (!b->isActiveAndEnabled() || !OnLayer(cam, b->gameObject)) continue;
            Vector3 p = b->transform->position() + b->offset;
            float fade =
                b->fadeHeight > 0 ? 1.0f - std::max(p.y - plane, 0.0f) / b->fadeHeight : 1.0f;
            float alpha = Mathf::Clamp01(b->opacity) * fade;
            Vector3 c(p.x, plane, p.z);
            if (alpha > 0.0f && b->radius > 0.0f && frustum.Sees(c, b->radius))
                v.shadows.push_back({c, b->radius, alpha});
        }
    for (ParticleSystem* ps : ParticleSystem::All()) {
        if (!ps->isActiveAndEnabled() || ps->particleCount() == 0 || !OnLayer(cam, ps->gameObject))
            continue;
        v.particles.push_back({ps, Vec::Distance(ps->transform->position(), v.position)});
        stats.particles += ps->particleCount();
    }

    // Opaque keeps creation order within a queue; blended things go back to front.
    std::stable_sort(v.opaque.begin(), v.opaque.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.queue < b.queue; });
    for (size_t i = 0; i < v.blended.size(); ++i) v.blendedOrder.push_back({false, i});
    for (size_t i = 0; i < v.particles.size(); ++i) v.blendedOrder.push_back({true, i});
    auto queueOf = [&](const BlendedRef& r) {
        return r.particles ? RenderQueue::kTransparent : v.blended[r.index].queue;
    };
    auto distOf = [&](const BlendedRef& r) {
        return r.particles ? v.particles[r.index].distance : v.blended[r.index].distance;
    };
    std::stable_sort(v.blendedOrder.begin(), v.blendedOrder.end(),
                     [&](const BlendedRef& a, const BlendedRef& b) {
                         int qa = queueOf(a), qb = queueOf(b);
                         return qa != qb ? qa < qb : distOf(a) > distOf(b);
                     });

    ++stats.cameras;
    stats.opaqueDraws += int(v.opaque.size());
    stats.transparentDraws += int(v.blended.size());
    stats.meshDraws += int(v.opaque.size() + v.blended.size());
    stats.particleSystems += int(v.particles.size());
    stats.blobShadows += int(v.shadows.size());
    auto record = [&](const DrawItem& d, bool transparent) {
        const Material* m = d.material;
        stats.draws.push_back({d.object ? *d.object : std::string(), m->name, m->color,
                               m->mainTexture, d.submesh, transparent});
    };
    for (auto& d : v.opaque) record(d, false);
    for (auto& r : v.blendedOrder)
        if (!r.particles) record(v.blended[r.index], true);
}
}  // namespace

void RenderSystem::Render() {
    long frames = stats_.framesRendered + 1;
    stats_ = RenderStats{};
    stats_.framesRendered = frames;
    FrameDesc& f = impl_->frame;
    FillFrame(f);
    stats_.postProcessing = f.post;
    stats_.msaaSamples = f.msaa;
    stats_.bloom = f.bloom;
    stats_.liftGammaGain = f.lgg;

    for (Renderer* r : Renderer::All()) r->SetVisible(false);
    std::vector<Camera*> cams = Camera::allCameras();
    std::stable_sort(cams.begin(), cams.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    if (device_) device_->BeginFrame(f);
    for (Camera* cam : cams) {
        if (cam->pixelWidth() <= 0 || cam->pixelHeight() <= 0) continue;
        BuildView(*cam, impl_->view, stats_);
        if (device_) device_->DrawView(impl_->view, f);
    }
    if (device_) device_->EndScene(f);
    stats_.overlayQuads = int(Overlay::Quads().size());
    if (device_) device_->DrawOverlay(Overlay::Quads(), f);
    Overlay::Clear();
}
