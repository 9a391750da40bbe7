#include "RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "BlobShadow.h"
#include "Camera.h"
#include "Light.h"
#include "Material.h"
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

/// Everything of a frame the device draws, as bytes, but the draws and shadows themselves:
/// lighting, post-processing, cameras, how many draws each has, the blended order; or the GUI
/// quads. Fields go in one by one, so struct padding never reaches the comparison.
class FrameKey {
public:
    void Clear() { bytes_.clear(); }
    template <class T>
    void Add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* p = reinterpret_cast<const uint8_t*>(&v);
        bytes_.insert(bytes_.end(), p, p + sizeof v);
    }
    void Add(const Color& c) { Add(Vector4(c.r, c.g, c.b, c.a)); }
    void Add(const Rect& r) { Add(Vector4(r.x, r.y, r.width, r.height)); }
    void Add(const Texture2D* t) {
        Add(static_cast<const void*>(t));
        Add(t ? t->version() : 0u);
    }
    void AddFrame(const FrameDesc& f);
    void AddView(const CameraView& v);
    bool operator==(const FrameKey& o) const { return bytes_ == o.bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

void FrameKey::AddFrame(const FrameDesc& f) {
    Add(f.width);
    Add(f.height);
    Add(f.hasLight);
    Add(f.toLight);
    Add(f.lightColor);
    Add(f.ambient);
    Add(f.fogMode);
    Add(f.fogColor);
    Add(Vector3(f.fogStart, f.fogEnd, f.fogDensity));
    for (const Color* c : {&f.sky, &f.horizon, &f.ground, &f.shadowColor}) Add(*c);
    Add(f.shadowPlane);
    Add(f.quality);
    Add(f.post);
    Add(f.msaa);
    Add(f.bloom);
    Add(Vector4(f.bloomIntensity, f.bloomThreshold, f.bloomKnee, f.bloomDiffusion));
    Add(f.bloomColor);
    Add(f.lgg);
    for (const Vector3* v : {&f.lift, &f.gamma, &f.gain}) Add(*v);
}

void FrameKey::AddView(const CameraView& v) {
    Add(v.view);
    Add(v.proj);
    for (const Vector3* d : {&v.position, &v.right, &v.up, &v.forward}) Add(*d);
    Add(v.viewport);
    Add(v.clear);
    Add(v.background);
    Add(v.opaque.size());
    Add(v.blended.size());
    Add(v.shadows.size());
    Add(v.blendedOrder.size());
    for (const BlendedRef& r : v.blendedOrder) {
        Add(r.particles);
        Add(r.index);
    }
}

/// A GUI quad as drawn, its texture's version with it.
struct QuadSlot {
    OverlayQuad quad;
    uint32_t textureVersion = 0;
    bool operator==(const QuadSlot& o) const {
        return quad.rect == o.quad.rect && quad.texture == o.quad.texture &&
               textureVersion == o.textureVersion && quad.uv == o.quad.uv &&
               quad.color == o.quad.color;
    }
};

/// One draw or blob shadow as the device would draw it, with its bounding sphere: equal slots
/// in two frames put the same pixels in the same places.
struct Slot {
    const Mesh* mesh = nullptr;
    uint32_t meshVersion = 0;
    int submesh = 0;
    int queue = 0;
    const Material* material = nullptr;
    BlendMode blend = BlendMode::Opaque;
    bool lit = false;
    bool doubleSided = false;
    Color color, emission;
    const Texture2D* texture = nullptr;
    uint32_t textureVersion = 0;
    Vector2 textureScale{1, 1}, textureOffset{0, 0};
    float smoothness = 0;
    Matrix4x4 model{1.0f};
    Vector3 center{0, 0, 0};
    float radius = 0, distance = 0, alpha = 0;
    Vector3 lo{0, 0, 0}, hi{0, 0, 0};  // the box it covers, in the space `model` maps from
    bool operator==(const Slot&) const = default;

    explicit Slot(const DrawItem& d)
        : mesh(d.mesh),
          meshVersion(d.mesh->version()),
          submesh(d.submesh),
          queue(d.queue),
          material(d.material),
          blend(d.material->Blend()),
          lit(d.material->IsLit()),
          doubleSided(d.material->doubleSided),
          color(d.material->color),
          emission(d.material->emissionColor),
          texture(d.material->mainTexture),
          textureVersion(texture ? texture->version() : 0),
          textureScale(d.material->mainTextureScale),
          textureOffset(d.material->mainTextureOffset),
          smoothness(d.material->smoothness),
          model(d.model),
          center(d.center),
          radius(d.radius),
          distance(d.distance),
          lo(d.mesh->boundsMin()),
          hi(d.mesh->boundsMax()) {}
    // A disc on the ground plane, drawn a little above it.
    explicit Slot(const ShadowItem& s)
        : center(s.center),
          radius(s.radius + 0.05f),
          alpha(s.alpha),
          lo(s.center - Vector3(radius, 0.05f, radius)),
          hi(s.center + Vector3(radius, 0.05f, radius)) {}
};

/// Pixels, origin bottom-left: x0, y0 inside, x1, y1 just past the end.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    void Include(const PixelBox& b) {
        if (b.empty()) return;
        if (empty()) {
            *this = b;
            return;
        }
        x0 = std::min(x0, b.x0);
        y0 = std::min(y0, b.y0);
        x1 = std::max(x1, b.x1);
        y1 = std::max(y1, b.y1);
    }
    bool Overlaps(const PixelBox& b) const {
        return !empty() && !b.empty() && x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1;
    }
    long long area() const { return empty() ? 0 : (long long)(x1 - x0) * (y1 - y0); }
    PixelBox Within(const PixelBox& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

/// The parts of a frame to draw again: a few boxes, so two figures at the sides of the screen
/// do not make the whole middle count as changed. Boxes that touch become one.
class DirtyBoxes {
public:
    static constexpr size_t kMost = 4;
    void Clear() { boxes_.clear(); }
    bool empty() const { return boxes_.empty(); }
    const std::vector<PixelBox>& boxes() const { return boxes_; }
    void Add(PixelBox b) {
        if (b.empty()) return;
        // Whatever it touches joins it, and so on until it touches nothing.
        for (size_t i = 0; i < boxes_.size();) {
            if (boxes_[i].Overlaps(b)) {
                b.Include(boxes_[i]);
                boxes_.erase(boxes_.begin() + long(i));
                i = 0;
            } else {
                ++i;
            }
        }
        boxes_.push_back(b);
        if (boxes_.size() <= kMost) return;
        // Too many: join the two whose union wastes least.
        size_t bi = 0, bj = 1;
        long long best = -1;
        for (size_t i = 0; i < boxes_.size(); ++i)
            for (size_t j = i + 1; j < boxes_.size(); ++j) {
                PixelBox u = boxes_[i];
                u.Include(boxes_[j]);
                long long waste = u.area() - boxes_[i].area() - boxes_[j].area();
                if (best < 0 || waste < best) {
                    best = waste;
                    bi = i;
                    bj = j;
                }
            }
        PixelBox u = boxes_[bi];
        u.Include(boxes_[bj]);
        boxes_.erase(boxes_.begin() + long(bj));
        boxes_.erase(boxes_.begin() + long(bi));
        Add(u);
    }

private:
    std::vector<PixelBox> boxes_;
};

PixelBox ViewportBox(const CameraView& v) {
    return {int(std::floor(v.viewport.x)), int(std::floor(v.viewport.y)),
            int(std::ceil(v.viewport.xMax())), int(std::ceil(v.viewport.yMax()))};
}

/// The pixels a box (`lo` to `hi`, mapped by `toClip`) can cover in a view, widened by two for
/// rasterisation and filtering; the whole viewport when the box reaches behind the camera.
PixelBox ScreenBox(const CameraView& v, const Matrix4x4& toClip, const Vector3& lo,
                   const Vector3& hi) {
    const PixelBox port = ViewportBox(v);
    float nx0 = 1e30f, ny0 = 1e30f, nx1 = -1e30f, ny1 = -1e30f;
    for (int i = 0; i < 8; ++i) {  // the box's corners
        Vector3 p(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
        Vector4 q = toClip * Vector4(p, 1.0f);
        if (!(q.w > 1e-4f)) return port;
        nx0 = std::min(nx0, q.x / q.w);
        ny0 = std::min(ny0, q.y / q.w);
        nx1 = std::max(nx1, q.x / q.w);
        ny1 = std::max(ny1, q.y / q.w);
    }
    for (float n : {nx0, ny0, nx1, ny1})
        if (!(std::fabs(n) < 1e4f)) return port;  // far off the screen, or not a number
    auto px = [](float ndc, float at, float size) { return at + (ndc * 0.5f + 0.5f) * size; };
    PixelBox b{int(std::floor(px(nx0, v.viewport.x, v.viewport.width))) - 2,
               int(std::floor(px(ny0, v.viewport.y, v.viewport.height))) - 2,
               int(std::ceil(px(nx1, v.viewport.x, v.viewport.width))) + 2,
               int(std::ceil(px(ny1, v.viewport.y, v.viewport.height))) + 2};
    return b.Within(port);
}

/// The pixels a draw or shadow covers: a mesh's own bounds as its model matrix turns and
/// stretches them (a thin limb covers far less than the sphere round it).
PixelBox ScreenBox(const CameraView& v, const Matrix4x4& viewProj, const Slot& s) {
    return ScreenBox(v, viewProj * s.model, s.lo, s.hi);
}

/// The pixels of a GUI quad (its rectangle is from the top-left corner, y down).
PixelBox QuadBox(const OverlayQuad& q, int height) {
    auto px = [](float v) {  // kept to what an int holds, NaN to 0
        return int(std::floor(std::clamp(std::isnan(v) ? 0.0f : v, -1e6f, 1e6f)));
    };
    return {px(q.rect.x) - 1, height - px(std::ceil(q.rect.yMax())) - 1,
            px(std::ceil(q.rect.xMax())) + 1, height - px(q.rect.y) + 1};
}

/// What one frame hands the device, to find what changed from the last drawn frame.
struct FrameRecord {
    FrameKey head;
    std::vector<QuadSlot> overlay;
    std::vector<std::vector<Slot>> slots;  // per view: opaque, blended, then shadows
    std::vector<Matrix4x4> viewProj;       // per view
};

struct RenderSystem::Impl {
    std::vector<CameraView> views;  // this frame's, one per drawn camera
    FrameDesc frame;
    // The frames of a paced window (SetSkipUnchangedFrames).
    bool skipUnchanged = false;
    bool invalid = true;          // the window's picture is not the last drawn frame
    bool retained = false;        // the device's retained scene holds the last drawn frame
    bool partialPresent = false;  // the window can show parts of its back buffer
    bool drewPart = false;        // the last frame drew changed parts of a still picture
    FrameRecord drawn, now;
    DirtyBoxes dirty;                 // the parts of the scene to draw again when `f.retained`
    DirtyBoxes shown;                 // and the parts of the window that change with the GUI
    std::vector<Rect> parts;          // `shown` when the frame is shown in parts
    std::vector<CameraView> partial;  // the views cut down to what reaches one part

    /// Compares this frame with the last drawn one: true when the picture would be the same.
    /// Otherwise, when the cameras and the make-up of the frame are the same, sets
    /// `f.retained` and fills `dirty` with the parts that changed.
    bool Compare(size_t count, FrameDesc& f);
};

bool RenderSystem::Impl::Compare(size_t count, FrameDesc& f) {
    now.head.Clear();
    now.head.AddFrame(f);
    now.head.Add(count);
    bool live = false;  // particles move every frame they exist
    now.slots.resize(count);
    now.viewProj.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const CameraView& v = views[i];
        now.head.AddView(v);
        live = live || !v.particles.empty();
        std::vector<Slot>& out = now.slots[i];
        out.clear();
        for (const DrawItem& d : v.opaque) out.emplace_back(d);
        for (const DrawItem& d : v.blended) out.emplace_back(d);
        for (const ShadowItem& s : v.shadows) out.emplace_back(s);
        now.viewProj[i] = v.proj * v.view;
    }
    now.overlay.clear();
    for (const OverlayQuad& q : Overlay::Quads())
        now.overlay.push_back({q, q.texture ? q.texture->version() : 0u});
    const bool sameLayout = !invalid && !live && now.head == drawn.head;
    bool unchanged = false;
    if (sameLayout) {
        // Only the slots that differ need drawing: where they were and where they are now.
        dirty.Clear();
        for (size_t i = 0; i < count; ++i) {
            const std::vector<Slot>& a = drawn.slots[i];
            const std::vector<Slot>& b = now.slots[i];
            for (size_t k = 0; k < b.size(); ++k) {
                if (a[k] == b[k]) continue;
                dirty.Add(ScreenBox(views[i], drawn.viewProj[i], a[k]));
                dirty.Add(ScreenBox(views[i], now.viewProj[i], b[k]));
            }
        }
        const PixelBox whole{0, 0, f.width, f.height};
        if (!retained) {  // the first frame of a still picture
            dirty.Clear();
            dirty.Add(whole);
        }
        // The GUI quads that differ, where they were and where they are now; with the parts
        // of the scene redrawn, what changes on the window.
        shown.Clear();
        for (const PixelBox& b : dirty.boxes()) shown.Add(b.Within(whole));
        const std::vector<QuadSlot>& a = drawn.overlay;
        const std::vector<QuadSlot>& b = now.overlay;
        for (size_t k = 0; k < std::max(a.size(), b.size()); ++k) {
            if (k < a.size() && k < b.size() && a[k] == b[k]) continue;
            if (k < a.size()) shown.Add(QuadBox(a[k].quad, f.height).Within(whole));
            if (k < b.size()) shown.Add(QuadBox(b[k].quad, f.height).Within(whole));
        }
        unchanged = shown.empty();
        f.retained = true;
        // Motion under still cameras (a menu's idle figures, a fade) is drawn at most every
        // other frame: at 30 Hz it looks the same and costs half. A change after a still
        // frame is drawn at once; a deferred one joins the next frame's parts, which are
        // compared with the picture the window still shows.
        if (!unchanged && retained && drewPart) {
            drewPart = false;
            return true;
        }
    }
    invalid = live;
    drewPart = sameLayout && retained && !unchanged;
    retained = sameLayout;
    if (!unchanged) std::swap(drawn, now);
    return unchanged;
}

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
                mr->mesh.get(),           s, m, model, dist, radius, c, &mr->gameObject->name,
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
    size_t count = 0;
    for (Camera* cam : cams) {
        if (cam->pixelWidth() <= 0 || cam->pixelHeight() <= 0) continue;
        if (impl_->views.size() <= count) impl_->views.emplace_back();
        BuildView(*cam, impl_->views[count++], stats_);
    }
    stats_.overlayQuads = int(Overlay::Quads().size());
    f.retained = false;
    f.redraw = Rect();
    unchanged_ = device_ && impl_->skipUnchanged && impl_->Compare(count, f);
    impl_->parts.clear();
    if (device_ && !unchanged_) {
        if (!f.retained) {
            device_->BeginFrame(f);
            for (size_t i = 0; i < count; ++i) device_->DrawView(impl_->views[i], f);
        }
        // Each changed part of a retained scene is drawn on its own. Opaque draws wholly
        // outside it leave no pixel there and are not handed over; the others keep their order.
        for (const PixelBox& box : f.retained ? impl_->dirty.boxes() : std::vector<PixelBox>()) {
            f.redraw =
                Rect(float(box.x0), float(box.y0), float(box.x1 - box.x0), float(box.y1 - box.y0));
            impl_->partial.resize(count);
            device_->BeginFrame(f);
            for (size_t i = 0; i < count; ++i) {
                const CameraView& v = impl_->views[i];
                CameraView& p = impl_->partial[i];
                p = v;
                p.opaque.clear();
                const Matrix4x4 vp = v.proj * v.view;
                for (const DrawItem& d : v.opaque)
                    if (ScreenBox(v, vp * d.model, d.mesh->boundsMin(), d.mesh->boundsMax())
                            .Overlaps(box))
                        p.opaque.push_back(d);
                device_->DrawView(p, f);
            }
        }
        if (f.retained && impl_->partialPresent && !f.post) {
            // The window keeps the rest of its picture: only the changed parts are put together
            // again, and only they are shown.
            for (const PixelBox& box : impl_->shown.boxes()) {
                f.redraw = Rect(float(box.x0), float(box.y0), float(box.x1 - box.x0),
                                float(box.y1 - box.y0));
                device_->ComposePart(Overlay::Quads(), f);
                impl_->parts.push_back(f.redraw);
            }
        } else {
            if (f.retained && impl_->dirty.empty()) device_->BeginFrame(f);  // only the GUI changed
            f.redraw = Rect();
            device_->EndScene(f);
            device_->DrawOverlay(Overlay::Quads(), f);
        }
    }
    Overlay::Clear();
}

void RenderSystem::SetSkipUnchangedFrames(bool on) {
    impl_->skipUnchanged = on;
    impl_->invalid = true;
}

void RenderSystem::InvalidateFrame() {
    impl_->invalid = true;
}

void RenderSystem::SetPartialPresent(bool on) {
    impl_->partialPresent = on;
    impl_->invalid = true;
}

const std::vector<Rect>& RenderSystem::changedParts() const {
    return impl_->parts;
}
