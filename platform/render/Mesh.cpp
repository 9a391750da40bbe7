/*
 * Builds and edits triangle meshes on the CPU. The factories fill vertices, normals and UVs,
 * gather one index list and pass both to Finish, which stores the indices, turns the triangles to
 * match their normals and measures the bounds; sphere, capsule and cylinder wall are swept by
 * Lathe on the way. Append merges one mesh into another under a transform, and Combine is a run of
 * Appends. Vertices must be in place before SetIndices, because it drops triangles that point past
 * them, and code that edits the public arrays directly has to call MarkChanged afterwards.
 */
#include "Mesh.h"

#include <map>

#include "GpuHooks.h"
#include "core/Contract.h"

namespace {
constexpr float kTau = 2.0f * Mathf::PI;

// Builders write triangles in whichever order is natural; this puts every triangle's winding in
// agreement with its vertex normals, so back-face culling never eats a visible face.
void FixWinding(Mesh& m) {
    // Needs one normal per vertex, since normals are looked up with the vertex indices.
    for (int s = 0; s < m.subMeshCount(); ++s) {
        std::vector<uint32_t> idx = m.GetIndices(s);
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            const Vector3 &a = m.vertices[idx[i]], &b = m.vertices[idx[i + 1]],
                          &c = m.vertices[idx[i + 2]];
            // The sum is not normalised because only the sign of the dot product below matters.
            Vector3 n = m.normals[idx[i]] + m.normals[idx[i + 1]] + m.normals[idx[i + 2]];
            // Quad shows the swap: its triangle 0, 1, 2 has a cross product along +z while its
            // normals are -z, so it becomes 0, 2, 1. Zero-area triangles, such as those at a
            // sphere's top pole, give 0 and stay as they are.
            if (Vec::Dot(Vec::Cross(b - a, c - a), n) < 0.0f) std::swap(idx[i + 1], idx[i + 2]);
        }
        m.SetIndices(std::move(idx), s);
    }
}

// The corners must run round the outline, in either direction, as the quad is split along the
// diagonal from a to c; Finish settles the winding.
void AddQuad(std::vector<uint32_t>& idx, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    idx.insert(idx.end(), {a, b, c, a, c, d});
}

// Last step of the factories. The indices go in before FixWinding, which reads them back from the
// mesh. Only submesh 0 is filled, so a built shape uses one material slot.
std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m, std::vector<uint32_t> idx, const char* name) {
    m->name = name;
    m->SetIndices(std::move(idx), 0);
    FixWinding(*m);
    m->RecalculateBounds();
    return m;
}

// Rings of a lathe (sphere, capsule): `profile` gives (radius, y, normal y, v) from top to bottom.
struct RingPoint {
    // Callers fill this by position, so the order matters: ny comes before nr, the part of the
    // normal that points away from the axis. A vertical wall has ny 0 and nr 1.
    float radius, y, ny, nr, v;
};
// Sweeps the profile round the y axis, one row of vertices per profile point, and joins
// neighbouring rows with quads.
std::shared_ptr<Mesh> Lathe(const std::vector<RingPoint>& profile, int segments, const char* name) {
    auto m = std::make_shared<Mesh>();
    std::vector<uint32_t> idx;
    // The first column is repeated at the end, at the same place but with u = 1 instead of 0.
    // Without it the last segment would run the texture backwards from nearly 1 to 0.
    int cols = segments + 1;
    for (const RingPoint& p : profile) {
        for (int s = 0; s <= segments; ++s) {
            float phi = kTau * float(s) / float(segments);
            float c = std::cos(phi), sn = std::sin(phi);
            m->vertices.push_back({p.radius * c, p.y, p.radius * sn});
            m->normals.push_back(Vec::Normalize(Vector3(p.nr * c, p.ny, p.nr * sn)));
            m->uv.push_back({float(s) / float(segments), p.v});
        }
    }
    for (size_t r = 0; r + 1 < profile.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            // Vertices lie row by row. With 20 segments there are 21 columns, so r = 1, s = 2
            // gives a = 23, b = 24, c = 45 and d = 44.
            uint32_t a = uint32_t(r * cols + s), b = a + 1, c = uint32_t((r + 1) * cols + s + 1),
                     d = c - 1;
            AddQuad(idx, a, b, c, d);
        }
    return Finish(m, std::move(idx), name);
}
}  // namespace

Mesh::Mesh() : version_(NextContentVersion()) {}

// The GPU handle is left out on purpose of the list: the copy starts with gpuId 0, so the two
// destructors do not release the same handle.
Mesh::Mesh(const Mesh& o)
    : name(o.name),
      vertices(o.vertices),
      normals(o.normals),
      uv(o.uv),
      colors(o.colors),
      submeshes_(o.submeshes_),
      boundsMin_(o.boundsMin_),
      boundsMax_(o.boundsMax_),
      version_(NextContentVersion()) {}

Mesh::~Mesh() {
    // Nothing is released for a mesh that was not uploaded, or while no release hook is installed.
    if (gpuId && GpuHooks::releaseMesh) GpuHooks::releaseMesh(gpuId);
}

// Shrinking discards the index lists at the end, and a negative count acts as 0. Bounds stay valid
// because they depend on vertices alone.
void Mesh::SetSubMeshCount(int count) {
    submeshes_.resize(size_t(std::max(count, 0)));
    version_ = NextContentVersion();
}

// An out-of-range submesh yields a shared empty list, so callers can loop over the result
// unchecked. The reference points into submeshes_, so growing that list can invalidate it.
const std::vector<uint32_t>& Mesh::GetIndices(int submesh) const {
    static const std::vector<uint32_t> none;
    return submesh >= 0 && submesh < subMeshCount() ? submeshes_[size_t(submesh)] : none;
}

void Mesh::SetIndices(std::vector<uint32_t> indices, int submesh) {
    FC_ASSERT(submesh >= 0, "Mesh::SetIndices: submesh must be >= 0");
    if (submesh < 0) return;
    // Setting a submesh past the end creates the ones in between, empty.
    if (submesh >= subMeshCount()) submeshes_.resize(size_t(submesh) + 1);
    // Drops a trailing incomplete triangle: 8 indices become 6.
    indices.resize(indices.size() / 3 * 3);
    // Indices past the vertex list would read outside the GPU buffer: drop those triangles.
    std::vector<uint32_t> ok;
    ok.reserve(indices.size());
    for (size_t i = 0; i < indices.size(); i += 3)
        if (indices[i] < vertices.size() && indices[i + 1] < vertices.size() &&
            indices[i + 2] < vertices.size())
            ok.insert(ok.end(), {indices[i], indices[i + 1], indices[i + 2]});
    submeshes_[size_t(submesh)] = std::move(ok);
    // Bounds are not refreshed here; a caller that also changed vertices uses RecalculateBounds or
    // MarkChanged.
    version_ = NextContentVersion();
}

// Builds a new list on each call, and the borders between submeshes are lost in it.
std::vector<uint32_t> Mesh::triangles() const {
    std::vector<uint32_t> all;
    for (auto& s : submeshes_) all.insert(all.end(), s.begin(), s.end());
    return all;
}

int Mesh::triangleCount() const {
    size_t n = 0;
    for (auto& s : submeshes_) n += s.size() / 3;
    return int(n);
}

// The name and the GPU handle stay, so the object can be refilled; MarkChanged resets the bounds
// to zero.
void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    submeshes_.clear();
    MarkChanged();
}

void Mesh::RecalculateNormals() {
    // Starts from zero so that the sums below hold only the current triangles. Existing normals
    // are discarded.
    normals.assign(vertices.size(), Vector3(0));
    for (auto& s : submeshes_)
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            // The cross product is left at its full length, twice the triangle's area, which is
            // what gives large triangles more weight in a shared vertex's normal. Indices were
            // checked when they were set, so the vertex list must not have shrunk since.
            Vector3 n = Vec::Cross(vertices[s[i + 1]] - vertices[s[i]],
                                   vertices[s[i + 2]] - vertices[s[i]]);
            for (int k = 0; k < 3; ++k) normals[s[i + k]] += n;
        }
    for (auto& n : normals) n = Vec::Normalize(n);
    version_ = NextContentVersion();
}

// Covers every vertex, whether or not a triangle uses it, and leaves the content version alone.
void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        boundsMin_ = boundsMax_ = Vector3(0);
        return;
    }
    boundsMin_ = boundsMax_ = vertices[0];
    for (auto& v : vertices) {
        boundsMin_ = glm::min(boundsMin_, v);
        boundsMax_ = glm::max(boundsMax_, v);
    }
}

void Mesh::MarkChanged() {
    RecalculateBounds();
    version_ = NextContentVersion();
}

void Mesh::Append(const Mesh& other, const Matrix4x4& m, int submesh) {
    const size_t before = vertices.size();
    const uint32_t base = uint32_t(before);
    // Normals need the inverse transpose to stay perpendicular under uneven scaling. Stretching x
    // by 2 turns the direction (1, 1, 0) into (0.5, 1, 0) before it is normalised again.
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    // The optional arrays stay parallel to the vertices once either mesh has them.
    normals.resize(before, Vector3(0, 1, 0));
    bool withUv = !uv.empty() || !other.uv.empty(),
         withColors = !colors.empty() || !other.colors.empty();
    if (withUv) uv.resize(before, Vector2(0));
    if (withColors) colors.resize(before, Color::white());
    for (size_t i = 0; i < other.vertices.size(); ++i) {
        // w = 1 makes the translation apply to positions; the 3x3 normal matrix above leaves it
        // out.
        vertices.push_back(Vector3(m * Vector4(other.vertices[i], 1.0f)));
        normals.push_back(i < other.normals.size() ? Vec::Normalize(nm * other.normals[i])
                                                   : Vector3(0, 1, 0));
        if (withUv) uv.push_back(i < other.uv.size() ? other.uv[i] : Vector2(0));
        if (withColors)
            colors.push_back(i < other.colors.size() ? other.colors[i] : Color::white());
    }
    // A mirroring transform flips the winding; swap two corners to keep the faces outward.
    bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
    for (int s = 0; s < other.subMeshCount(); ++s) {
        int target = submesh >= 0 ? submesh : s;
        // The list is grown before dst is taken, since a resize can move the submeshes and leave
        // the reference dangling.
        if (target >= subMeshCount()) submeshes_.resize(size_t(target) + 1);
        auto& dst = submeshes_[size_t(target)];
        const auto& src = other.GetIndices(s);
        for (size_t i = 0; i + 2 < src.size(); i += 3) {
            // Indices shift by the vertex count from before the merge: appended to a 24-vertex
            // box, the other mesh's index 5 becomes 29.
            dst.push_back(base + src[i]);
            dst.push_back(base + src[mirrored ? i + 2 : i + 1]);
            dst.push_back(base + src[mirrored ? i + 1 : i + 2]);
        }
    }
    MarkChanged();
}

std::shared_ptr<Mesh> Mesh::Combine(const std::vector<Part>& parts, const std::string& name) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    for (const Part& p : parts)
        if (p.mesh) m->Append(*p.mesh, p.transform, p.submesh);
    return m;
}

// ---------------------------------------------------------------------------------------------
// Factories

std::shared_ptr<Mesh> Mesh::Box(const Vector3& size) {
    auto m = std::make_shared<Mesh>();
    std::vector<uint32_t> idx;
    Vector3 h = size * 0.5f;
    // Each face: outward normal n and the image's up direction v; right = n x v.
    const Vector3 faces[6][2] = {{{0, 0, 1}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}},
                                 {{1, 0, 0}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}},
                                 {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, -1}}};
    for (auto& f : faces) {
        Vector3 n = f[0], v = f[1], u = Vec::Cross(n, v);
        // Each face gets its own four vertices, 24 in all, because a corner shared between faces
        // could hold only one normal and the edges would look rounded.
        uint32_t base = uint32_t(m->vertices.size());
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (auto& c : corners) {
            // The bracket has only +1 or -1 in each axis, so multiplying by the half size per
            // component lands on a box corner. For size (2, 1, 1) the first corner is (1, -1, 1)
            // times (1, 0.5, 0.5), or (1, -0.5, 0.5).
            m->vertices.push_back((n + u * c[0] + v * c[1]) * h);
            m->normals.push_back(n);
            m->uv.push_back({(c[0] + 1) * 0.5f, (c[1] + 1) * 0.5f});
        }
        AddQuad(idx, base, base + 1, base + 2, base + 3);
    }
    return Finish(m, std::move(idx), "Box");
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<RingPoint> profile;
    for (int r = 0; r <= rings; ++r) {
        // theta runs from 0 at the top pole to pi at the bottom, so sin gives the ring's radius
        // and cos its height. The same pair is the unit normal.
        float theta = Mathf::PI * float(r) / float(rings);
        float sr = std::sin(theta), cr = std::cos(theta);
        profile.push_back({radius * sr, radius * cr, cr, sr, 1.0f - float(r) / float(rings)});
    }
    return Lathe(profile, segments, "Sphere");
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments, int capRings) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // A height too small for both caps is raised to two radii, which leaves a sphere and keeps
    // half from going negative.
    height = std::max(height, 2.0f * radius);
    float half = height * 0.5f - radius;
    std::vector<RingPoint> profile;
    // v follows the height, not the ring number, so the texture is not squeezed into the caps. By
    // default the upper equator is at y = 0.5 and gets v = 0.75.
    auto v = [&](float y) { return height > 0 ? (y + height * 0.5f) / height : 0.5f; };
    for (int r = 0; r <= capRings; ++r) {  // top cap down to the equator
        float theta = 0.5f * Mathf::PI * float(r) / float(capRings);
        float sr = std::sin(theta), cr = std::cos(theta);
        float y = half + radius * cr;
        profile.push_back({radius * sr, y, cr, sr, v(y)});
    }
    // The equator is emitted a second time, lower by the length of the straight part; the quads
    // Lathe puts between the two equators form the wall.
    for (int r = 0; r <= capRings; ++r) {  // bottom equator down to the pole
        float theta = 0.5f * Mathf::PI + 0.5f * Mathf::PI * float(r) / float(capRings);
        float sr = std::sin(theta), cr = std::cos(theta);
        float y = -half + radius * cr;
        profile.push_back({radius * sr, y, cr, sr, v(y)});
    }
    return Lathe(profile, segments, "Capsule");
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    float h = height * 0.5f;
    auto side = Lathe({{radius, h, 0, 1, 1}, {radius, -h, 0, 1, 0}}, segments, "Cylinder");
    // Copied out because the caps extend the list, and Finish then replaces submesh 0 with the
    // whole of it.
    std::vector<uint32_t> idx = side->GetIndices(0);
    // The caps repeat the rim positions with vertical normals, which keeps the edge to the wall
    // sharp.
    for (float sy : {1.0f, -1.0f}) {
        uint32_t centre = uint32_t(side->vertices.size());
        side->vertices.push_back({0, sy * h, 0});
        side->normals.push_back({0, sy, 0});
        side->uv.push_back({0.5f, 0.5f});
        for (int s = 0; s <= segments; ++s) {
            float phi = kTau * float(s) / float(segments);
            float c = std::cos(phi), sn = std::sin(phi);
            side->vertices.push_back({radius * c, sy * h, radius * sn});
            side->normals.push_back({0, sy, 0});
            side->uv.push_back({0.5f + 0.5f * c, 0.5f + 0.5f * sn * sy});
            // Rim vertex s sits at centre + 1 + s, so this fan triangle joins rim vertices s - 1
            // and s to the centre.
            if (s > 0)
                idx.insert(idx.end(), {centre, centre + uint32_t(s), centre + uint32_t(s) + 1});
        }
    }
    return Finish(side, std::move(idx), "Cylinder");
}

std::shared_ptr<Mesh> Mesh::Plane(const Vector2& size, int subdivisions) {
    // At 256 subdivisions there are 257 x 257 = 66049 vertices, more than 16-bit indices could
    // address.
    subdivisions = std::clamp(subdivisions, 1, 256);
    auto m = std::make_shared<Mesh>();
    std::vector<uint32_t> idx;
    int n = subdivisions + 1;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            float u = float(i) / float(subdivisions), v = float(j) / float(subdivisions);
            m->vertices.push_back({(u - 0.5f) * size.x, 0.0f, (v - 0.5f) * size.y});
            m->normals.push_back({0, 1, 0});
            m->uv.push_back({u, v});
        }
    for (int j = 0; j < subdivisions; ++j)
        for (int i = 0; i < subdivisions; ++i) {
            // Rows are n vertices long. With 2 subdivisions n is 3, and cell (1, 1) uses the
            // corners 4, 5, 8 and 7.
            uint32_t a = uint32_t(j * n + i);
            AddQuad(idx, a, a + 1, a + 1 + uint32_t(n), a + uint32_t(n));
        }
    return Finish(m, std::move(idx), "Plane");
}

std::shared_ptr<Mesh> Mesh::PlaneWithHole(const Vector2& size, const Vector2& holeSize) {
    // The hole is limited to the plane's size, and both become half extents round the origin.
    Vector2 h = glm::clamp(holeSize, Vector2(0), size) * 0.5f, e = size * 0.5f;
    if (h.x <= 0.0f || h.y <= 0.0f) return Plane(size);
    auto m = std::make_shared<Mesh>();
    std::vector<uint32_t> idx;
    // Four strips: the two long ones across the whole width, the two short ones between them.
    const float strips[4][4] = {{-e.x, e.x, h.y, e.y},
                                {-e.x, e.x, -e.y, -h.y},
                                {h.x, e.x, -h.y, h.y},
                                {-e.x, -h.x, -h.y, h.y}};
    for (const auto& r : strips) {
        // A hole as wide or as deep as the plane leaves strips with no area, which are skipped;
        // one that covers it all yields an empty mesh.
        if (r[1] <= r[0] || r[3] <= r[2]) continue;
        uint32_t a = uint32_t(m->vertices.size());
        for (auto [x, z] : {std::pair{r[0], r[2]}, {r[1], r[2]}, {r[1], r[3]}, {r[0], r[3]}}) {
            m->vertices.push_back({x, 0.0f, z});
            m->normals.push_back({0, 1, 0});
            m->uv.push_back({x / size.x + 0.5f, z / size.y + 0.5f});
        }
        AddQuad(idx, a, a + 1, a + 2, a + 3);
    }
    return Finish(m, std::move(idx), "PlaneWithHole");
}

std::shared_ptr<Mesh> Mesh::Quad(const Vector2& size) {
    auto m = std::make_shared<Mesh>();
    const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (auto& c : corners) {
        m->vertices.push_back({c[0] * size.x, c[1] * size.y, 0});
        m->normals.push_back({0, 0, -1});
        m->uv.push_back({c[0] + 0.5f, c[1] + 0.5f});
    }
    return Finish(m, {0, 1, 2, 0, 2, 3}, "Quad");
}

std::shared_ptr<Mesh> Mesh::Disc(float radius, float innerRadius, int segments) {
    segments = std::max(segments, 3);
    auto m = std::make_shared<Mesh>();
    std::vector<uint32_t> idx;
    innerRadius = std::clamp(innerRadius, 0.0f, radius);
    for (int s = 0; s <= segments; ++s) {
        float phi = kTau * float(s) / float(segments);
        float c = std::cos(phi), sn = std::sin(phi);
        // Each step adds an inner and an outer vertex, at 2s and 2s + 1. With innerRadius 0 the
        // inner ones coincide at the centre and one triangle of each quad has no area.
        for (float r : {innerRadius, radius}) {
            m->vertices.push_back({r * c, 0, r * sn});
            m->normals.push_back({0, 1, 0});
            float k = radius > 0 ? r / radius : 0.0f;
            m->uv.push_back({0.5f + 0.5f * k * c, 0.5f + 0.5f * k * sn});
        }
        if (s > 0) {
            uint32_t a = uint32_t((s - 1) * 2);
            AddQuad(idx, a, a + 1, a + 3, a + 2);
        }
    }
    return Finish(m, std::move(idx), "Disc");
}

std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
    // Built on first request and then kept for the life of the program. Callers share the same
    // object, so editing it would change every user; use the factories for a mesh to modify.
    static std::map<PrimitiveType, std::shared_ptr<Mesh>> cache;
    auto& slot = cache[type];
    if (!slot) {
        switch (type) {
            case PrimitiveType::Sphere:
                slot = Sphere();
                break;
            case PrimitiveType::Capsule:
                slot = Capsule();
                break;
            case PrimitiveType::Cylinder:
                slot = Cylinder();
                break;
            case PrimitiveType::Cube:
                slot = Box();
                break;
            case PrimitiveType::Plane:
                slot = Plane();
                break;
            case PrimitiveType::Quad:
                slot = Quad();
                break;
        }
    }
    return slot;
}
