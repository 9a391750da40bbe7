/*
 * Builds a school's grounds around the pitch from a config, from the outer grass and running track
 * to buildings, trees and distant hills. Build first sets sky, fog, camera and sun, then lets a
 * Yard add one piece after another. The pieces create no objects; they append coloured world-space
 * triangles to batches sorted by region and material, and Emit turns the filled batches into a few
 * meshes, so it has to come last. Scatter comes from a hash of list positions, which keeps the
 * yard the same on each run. BuildAroundPitch cuts the pitch's area out of the outer grass.
 */
#include "Schoolyard.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>

#include "Content/MatchConfig.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshRenderer.h"
#include "render/RenderSettings.h"

namespace schoolyard {
// ---- Mesh batches -----------------------------------------------------------------------------

namespace {
/// Triangles in world space with a colour per vertex; becomes one mesh (one draw call).
struct Batch {
    // The three vertex lists grow together and stay equal in length; `indices` points into them.
    std::vector<Vector3> vertices, normals;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;

    void Add(const Mesh& part, const Matrix4x4& m, const Color& c) {
        const uint32_t base = uint32_t(vertices.size());
        // The inverse transpose keeps normals square to their faces when the scale is uneven, as
        // with a fence panel 0.02 m thick and many metres long. It needs a matrix that can be
        // inverted, so no scale may be 0.
        const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
        for (size_t i = 0; i < part.vertices.size(); ++i) {
            vertices.push_back(Vector3(m * Vector4(part.vertices[i], 1.0f)));
            normals.push_back(
                Vec::Normalize(nm * (i < part.normals.size() ? part.normals[i] : Vec::up)));
            colors.push_back(c);
        }
        // A mirroring matrix turns triangles inside out; swapping the last two corners turns them
        // back.
        const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
        for (int s = 0; s < part.subMeshCount(); ++s) {
            const auto& idx = part.GetIndices(s);
            for (size_t i = 0; i + 2 < idx.size(); i += 3) {
                indices.push_back(base + idx[i]);
                indices.push_back(base + idx[mirrored ? i + 2 : i + 1]);
                indices.push_back(base + idx[mirrored ? i + 1 : i + 2]);
            }
        }
    }

    /// A flat-shaded triangle facing `normal` (the corners are reordered to face it).
    void Triangle(Vector3 a, Vector3 b, Vector3 c, const Vector3& normal, const Color& col) {
        if (Vec::Dot(Vec::Cross(b - a, c - a), normal) < 0.0f) std::swap(b, c);
        const uint32_t base = uint32_t(vertices.size());
        for (const Vector3& p : {a, b, c}) {
            vertices.push_back(p);
            normals.push_back(normal);
            colors.push_back(col);
        }
        indices.insert(indices.end(), {base, base + 1, base + 2});
    }
    void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
              const Vector3& normal, const Color& col) {
        // The corners must go round the outline, because the quad is split along a-c. Triangle
        // orients each half by itself, so either direction round will do.
        Triangle(a, b, c, normal, col);
        Triangle(a, c, d, normal, col);
    }

    bool empty() const { return indices.empty(); }

    std::shared_ptr<Mesh> ToMesh(const std::string& name) const {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = name;
        mesh->vertices = vertices;
        mesh->normals = normals;
        mesh->colors = colors;
        mesh->SetIndices(indices, 0);
        mesh->MarkChanged();
        return mesh;
    }
};

/// Shared unit shapes the yard is assembled from.
struct Shapes {
    // Unit size lets Place's scale read as metres: a cylinder scaled by {0.1, 2, 0.1} is a post
    // 0.1 m thick and 2 m high. The coarse `bud` serves the flower beds, where there are many, and
    // the finer `smooth` the hills.
    std::shared_ptr<Mesh> box = Mesh::Box({1, 1, 1});
    std::shared_ptr<Mesh> cylinder = Mesh::Cylinder(0.5f, 1.0f, 10);
    std::shared_ptr<Mesh> ball = Mesh::Sphere(0.5f, 10, 7);
    std::shared_ptr<Mesh> smooth = Mesh::Sphere(0.5f, 18, 10);
    std::shared_ptr<Mesh> bud = Mesh::Sphere(0.5f, 6, 4);
    std::shared_ptr<Mesh> disc = Mesh::Disc(1.0f, 0.0f, 16);
    std::shared_ptr<Mesh> cone = Cone(10);

    /// Radius 0.5 at y = 0, apex at y = 1, no base (it always sits on something).
    static std::shared_ptr<Mesh> Cone(int segments) {
        auto m = std::make_shared<Mesh>();
        std::vector<uint32_t> idx;
        // A cone's normal tips up by radius over height. At angle 0 it is (1, 0.5, 0) before
        // normalising, square to the side that runs from (0.5, 0) up to (0, 1): -0.5 * 1 + 1 * 0.5
        // = 0.
        const float slope = 0.5f;  // radius over height
        for (int i = 0; i < segments; ++i) {
            float a0 = 2.0f * Mathf::PI * float(i) / float(segments);
            float a1 = 2.0f * Mathf::PI * float(i + 1) / float(segments);
            float am = 0.5f * (a0 + a1);
            Vector3 p0(0.5f * std::cos(a0), 0, 0.5f * std::sin(a0)),
                p1(0.5f * std::cos(a1), 0, 0.5f * std::sin(a1));
            auto n = [&](float a) {
                return Vec::Normalize(Vector3(std::cos(a), slope, std::sin(a)));
            };
            // The tip is repeated for each segment because it has no single normal; each copy
            // takes the direction at the middle of its segment.
            uint32_t base = uint32_t(m->vertices.size());
            m->vertices.insert(m->vertices.end(), {p0, Vector3(0, 1, 0), p1});
            m->normals.insert(m->normals.end(), {n(a0), n(am), n(a1)});
            // Outward faces: cross(v1 - v0, v2 - v0) points away from the axis.
            Vector3 c = Vec::Cross(Vector3(0, 1, 0) - p0, p1 - p0);
            // p0 + p1 points from the axis towards the middle of the base edge, so the sign of its
            // dot product with the face's cross product tells whether the order must be flipped.
            bool outward = Vec::Dot(c, p0 + p1) > 0.0f;
            idx.insert(idx.end(), outward
                                      ? std::initializer_list<uint32_t>{base, base + 1, base + 2}
                                      : std::initializer_list<uint32_t>{base, base + 2, base + 1});
        }
        m->SetIndices(std::move(idx), 0);
        m->MarkChanged();
        return m;
    }
};

/// Translation, turn about y by `yaw` radians, then scale.
Matrix4x4 Place(const Vector3& position, float yaw, const Vector3& scale) {
    // Multiplied in this order, the scale reaches the shape first, along its own axes, and the
    // turn and the move follow. Long thin boxes therefore keep their right angles when turned.
    Matrix4x4 m = glm::translate(Matrix4x4(1.0f), position);
    m = glm::rotate(m, yaw, Vector3(0, 1, 0));
    return glm::scale(m, scale);
}
/// The yaw that turns local -z onto the horizontal direction `front`.
float YawFacing(Vector2 front) {
    // Vector2 holds ground coordinates, so `front.y` is world z. For front (1, 0) the result is
    // -90 degrees, and turning (0, 0, -1) by that gives (1, 0, 0).
    return std::atan2(-front.x, -front.y);
}

/// A stable pseudo-random number in [0, 1) from a few integers: jitter that does not touch the
/// game's random generator, so the yard never changes how a seeded match plays.
float Hash(int a, int b, int c = 0) {
    // Unsigned arithmetic wraps by rule, so equal inputs give equal results on any platform. The
    // low 24 bits divided by 2^24 fit a float exactly and stay below 1.
    uint32_t h = uint32_t(a) * 73856093u ^ uint32_t(b) * 19349663u ^ uint32_t(c) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return float(h & 0xffffffu) / 16777216.0f;
}
Color Shade(const Color& c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

/// Where a piece lives; each region becomes its own meshes, so regions behind the camera are
/// culled.
enum class Region { North, South, East, West, Track, Horizon, Count };
// Indexed by Region, so the order has to follow the enum; Emit builds the object names from these.
const char* const kRegionNames[] = {"North", "South", "East", "West", "Track", "Horizon"};

Region RegionOf(float x, float z) {
    // The tests run in order: (130, 0) is Horizon, and (40, 30) is North although it also lies
    // east. Callers pass one reference point, so a long fence run or a building goes whole into a
    // single region. Track is not returned; the track asks for it directly.
    if (std::fabs(x) > 120.0f || std::fabs(z) > 120.0f) return Region::Horizon;
    if (z > 28.0f) return Region::North;
    if (z < -25.0f) return Region::South;
    return x > 0.0f ? Region::East : Region::West;
}

/// Everything the yard draws, sorted by region and material.
class Yard {
public:
    explicit Yard(const Config& c) : c_(c) {}

    Batch& Solid(Region r) { return solid_[int(r)]; }
    Batch& Glass(Region r) { return glass_[int(r)]; }
    Batch& Wire(Region r) { return wire_[int(r)]; }

    void Box(Region r, const Vector3& center, const Vector3& size, float yaw, const Color& col) {
        Solid(r).Add(*shapes_.box, Place(center, yaw, size), col);
    }

    // ---- Pieces ----

    void Ground() {
        Batch& b = Solid(Region::Horizon);
        const float e = c_.outerGroundSize * 0.5f;
        // Half the hole's size, held between nothing and the ground's own half-size, so that no
        // strip below gets a negative width.
        const Vector2 h = glm::clamp(c_.outerGroundHole * 0.5f, Vector2(0), Vector2(e));
        if (h.x <= 0.0f || h.y <= 0.0f) {
            b.Add(*shapes_.box, Place({0, -0.06f, 0}, 0, {2 * e, 0.02f, 2 * e}),
                  c_.outerGroundColor);
        } else {
            // A frame around the pitch's own grass: under it the outer grass would only be
            // depth-tested away, a full-screen cost for a software rasteriser.
            for (float side : {1.0f, -1.0f}) {
                // Strips on two sides across the full width. With e = 100 and h.y = 20 the centre
                // is at 60 and the depth 80, which covers 20 to 100.
                b.Add(*shapes_.box,
                      Place({0, -0.06f, side * (e + h.y) * 0.5f}, 0, {2 * e, 0.02f, e - h.y}),
                      c_.outerGroundColor);
                // The other two fill just the hole's length, so they meet the first pair without
                // overlapping at the corners.
                b.Add(*shapes_.box,
                      Place({side * (e + h.x) * 0.5f, -0.06f, 0}, 0, {e - h.x, 0.02f, 2 * h.y}),
                      c_.outerGroundColor);
            }
        }
        for (const PatchDef& p : c_.plazas)
            Solid(RegionOf(p.center.x, p.center.y))
                .Add(*shapes_.box,
                     Place({p.center.x, 0.0f, p.center.y}, 0, {p.size.x, 0.04f, p.size.y}),
                     p.color);
    }

    /// The track's surface and lane lines: rounded rectangles around the pitch, flat on the grass.
    void Track() {
        const TrackDef& t = c_.track;
        Batch& b = Solid(Region::Track);
        Ring(b, 0.0f, t.width, 0.020f, t.color);
        for (int lane = 0; lane <= t.lanes; ++lane) {
            // There are lanes + 1 lines: 4 lanes over 4.8 m put them at 0, 1.2, 2.4, 3.6 and 4.8.
            // The first and last are cut to half their width so that nothing sticks out past the
            // surface.
            float off = t.width * float(lane) / float(t.lanes);
            float half = t.lineWidth * 0.5f;
            Ring(b, std::max(off - half, 0.0f), std::min(off + half, t.width), 0.028f, t.lineColor);
        }
    }

    void Fences() {
        const FenceDef& f = c_.fence;
        for (size_t s = 0; s < f.segments.size(); ++s) {
            Vector2 a = f.segments[s].first, b = f.segments[s].second;
            Vector2 d = b - a;
            float len = std::sqrt(d.x * d.x + d.y * d.y);
            if (len < 0.1f) continue;
            Vector2 mid = (a + b) * 0.5f;
            Region r = RegionOf(mid.x, mid.y);
            float yaw = std::atan2(d.x, d.y);  // local +z along the run
            // Counts gaps, not posts. The spacing is an upper limit: 10 m at 3 m spacing gives 4
            // gaps of 2.5 m and 5 posts.
            int posts = std::max(1, int(std::ceil(len / f.postSpacing)));
            for (int i = 0; i <= posts; ++i) {
                Vector2 p = a + d * (float(i) / float(posts));
                Solid(r).Add(*shapes_.cylinder,
                             Place({p.x, f.height * 0.5f, p.y}, 0, {0.1f, f.height, 0.1f}),
                             f.postColor);
            }
            for (float y : {0.12f, f.height * 0.55f, f.height - 0.04f})
                Box(r, {mid.x, y, mid.y}, {0.07f, 0.07f, len}, yaw, f.railColor);
            // Starts at the height of the lowest rail, 0.12 m up, and ends at the fence's full
            // height. It goes to its own batch because its material is transparent.
            Wire(r).Add(
                *shapes_.box,
                Place({mid.x, f.height * 0.5f + 0.06f, mid.y}, yaw, {0.02f, f.height - 0.12f, len}),
                f.meshColor);
        }
    }

    void Building(const BuildingDef& d) {
        const Region r = RegionOf(d.center.x, d.center.y);
        const float yaw = YawFacing(d.front);
        const float L = d.size.x, H = d.size.y, D = d.size.z;
        // Local frame: x along the facade, y up, -z out of the facade.
        const Matrix4x4 base = Place({d.center.x, 0, d.center.y}, yaw, {1, 1, 1});
        auto box = [&](const Vector3& c, const Vector3& s, const Color& col, bool glass = false) {
            (glass ? Glass(r) : Solid(r)).Add(*shapes_.box, base * Place(c, 0, s), col);
        };
        box({0, H / 2, 0}, {L, H, D}, d.wall);
        box({0, 0.3f, 0}, {L + 0.12f, 0.6f, D + 0.12f}, Shade(d.trim, 0.8f));  // plinth
        const float storey = H / float(d.storeys);
        for (int s = 1; s < d.storeys; ++s)
            box({0, storey * float(s), 0}, {L + 0.16f, 0.22f, D + 0.16f}, d.trim);
        if (d.pitchedRoof) {
            box({0, H - 0.1f, 0}, {L + 0.3f, 0.2f, D + 0.3f}, d.trim);
            // The roof juts out 0.4 m at the ends and 0.5 m at the eaves. Roof takes these same
            // amounts off again to place the gable walls, so change both together.
            Roof(Solid(r), base, L + 0.8f, D + 1.0f, H, d.roofHeight, d.roofColor);
        } else {
            box({0, H + 0.35f, 0}, {L + 0.3f, 0.7f, D + 0.3f}, d.roofColor);  // parapet
            box({0, H + 0.72f, 0}, {L + 0.4f, 0.08f, D + 0.4f}, Shade(d.roofColor, 1.15f));
        }

        // Windows on the facade and the two ends; the door and the clock in the middle.
        const Color frame{0.98f, 0.98f, 0.97f, 1}, glass{0.55f, 0.80f, 0.96f, 1};
        auto window = [&](float u, float v, int face) {
            // face 0: the facade (-z); 1 and 2: the right (+x) and left (-x) ends.
            const Vector3 out =
                face == 0 ? Vector3(0, 0, -1) : Vector3(face == 1 ? 1.0f : -1.0f, 0, 0);
            const Vector3 along = face == 0 ? Vector3(1, 0, 0) : Vector3(0, 0, 1);
            const Vector3 c = along * u + Vector3(0, v, 0) + out * (face == 0 ? D / 2 : L / 2);
            // Sizes given as (along the wall, up, out of the wall).
            auto size = [&](float a, float h, float t) {
                return face == 0 ? Vector3(a, h, t) : Vector3(t, h, a);
            };
            const float w = d.windowSize.x, h = d.windowSize.y;
            // The layers reach 0.06, 0.07, 0.10 and 0.22 m out of the wall, for frame, pane, bar
            // and sill, so no two front faces share a plane.
            box(c + out * 0.03f, size(w + 0.2f, h + 0.2f, 0.06f), frame);
            box(c + out * 0.05f, size(w, h, 0.04f), glass, true);
            box(c + out * 0.085f, size(0.06f, h, 0.03f), frame);
            box(c + out * 0.11f - Vector3(0, h / 2 + 0.12f, 0), size(w + 0.4f, 0.08f, 0.22f),
                frame);
        };
        const float doorHalf = d.door ? 2.2f : 0.0f;
        // A 20 m facade with 3 m spacing gets int(18 / 3) = 6 columns, with 2 m taken off for the
        // corners, and even a tiny one gets 1.
        int columns = std::max(1, int((L - 2.0f) / d.windowSpacing));
        for (int s = 0; s < d.storeys; ++s) {
            float v = storey * float(s) + d.windowSill + d.windowSize.y / 2;
            // A window whose top comes within 0.2 m of the next storey is centred at 55% of its
            // storey instead. Storey 3.2, sill 1.0 and height 2.2 put the top at 3.2, above 3.0,
            // so the ground-floor centre moves from 2.1 to 1.76.
            if (v + d.windowSize.y / 2 > storey * float(s + 1) - 0.2f)
                v = storey * float(s) + storey * 0.55f;
            for (int i = 0; i < columns; ++i) {
                float u = (float(i) - float(columns - 1) / 2.0f) * d.windowSpacing;
                // Ground-floor columns that would cut into the door are left out: with a door and
                // 1.6 m windows that means |u| < 3.0, so of columns at 1.5, 4.5 and 7.5 the first
                // goes, on both sides.
                if (s == 0 && std::fabs(u) < doorHalf + d.windowSize.x / 2) continue;
                window(u, v, 0);
            }
            int ends = std::max(1, int((D - 2.0f) / d.windowSpacing));
            for (int i = 0; i < ends; ++i) {
                float u = (float(i) - float(ends - 1) / 2.0f) * d.windowSpacing;
                window(u, v, 1);
                window(u, v, 2);
            }
        }
        if (d.door) {
            const Color door{0.22f, 0.42f, 0.66f, 1};
            box({0, 1.35f, -D / 2 - 0.03f}, {2.6f, 2.7f, 0.08f}, frame);
            box({-0.6f, 1.3f, -D / 2 - 0.07f}, {1.1f, 2.5f, 0.06f}, door);
            box({0.6f, 1.3f, -D / 2 - 0.07f}, {1.1f, 2.5f, 0.06f}, door);
            box({0, 1.9f, -D / 2 - 0.1f}, {1.8f, 0.6f, 0.02f}, glass, true);
            box({0, 2.95f, -D / 2 - 0.8f}, {3.6f, 0.18f, 1.6f}, d.trim);  // canopy
            box({0, 0.08f, -D / 2 - 1.2f}, {4.0f, 0.16f, 2.4f}, {0.78f, 0.76f, 0.72f, 1});  // step
        }
        if (d.clock) {
            // A flat roof has a 0.7 m parapet, so the clock is raised by as much to stay clear of
            // it.
            const float y = H + (d.pitchedRoof ? 0.0f : 0.7f) + 0.9f;
            box({0, y - 0.2f, -D / 2 + 0.4f}, {2.6f, 2.6f, 0.5f}, d.wall);
            // Turning by 90 degrees about x lays the cylinder on its side, so its own -y points
            // out of the facade. That is why the dial is moved by -0.05 in y to stand in front of
            // the rim.
            Matrix4x4 face = base * Place({0, y, -D / 2 + 0.1f}, 0, {1, 1, 1}) *
                             glm::rotate(Matrix4x4(1.0f), Mathf::PI / 2, Vector3(1, 0, 0));
            Solid(r).Add(*shapes_.cylinder, face * glm::scale(Matrix4x4(1.0f), {2.0f, 0.12f, 2.0f}),
                         d.trim);
            Solid(r).Add(*shapes_.cylinder,
                         face * glm::translate(Matrix4x4(1.0f), {0, -0.05f, 0}) *
                             glm::scale(Matrix4x4(1.0f), {1.7f, 0.1f, 1.7f}),
                         frame);
            const Color hand{0.15f, 0.15f, 0.2f, 1};
            box({0, y + 0.3f, -D / 2 - 0.03f}, {0.08f, 0.6f, 0.04f}, hand);        // ten past ...
            box({0.22f, y + 0.05f, -D / 2 - 0.04f}, {0.45f, 0.07f, 0.04f}, hand);  // ... three
        }
    }

    void Tree(const TreeDef& t, int n) {
        const Region r = RegionOf(t.position.x, t.position.y);
        Batch& b = Solid(r);
        const float h = t.height;
        const Vector3 root(t.position.x, 0, t.position.y);
        // Jitter depends on the tree's place in the list, so inserting a tree changes the look of
        // those after it.
        const float j0 = Hash(n, 1), j1 = Hash(n, 2), j2 = Hash(n, 3);
        // At 3.5 cm the painted shadow lies above plazas (2 cm) and lane lines (2.8 cm).
        b.Add(*shapes_.disc,
              Place(root + Vector3(0, 0.035f, 0), 0, Vector3(0.32f * h, 1, 0.32f * h)),
              c_.treeShadow);
        if (t.conifer) {
            const Color needle = c_.needles[size_t(n) % c_.needles.size()];
            b.Add(
                *shapes_.cylinder,
                Place(root + Vector3(0, 0.12f * h, 0), 0, Vector3(0.07f * h, 0.24f * h, 0.07f * h)),
                c_.trunk);
            for (int k = 0; k < 3; ++k) {
                // Bases at 0.18, 0.40 and 0.62 of the height with cones of 0.42, so each cone
                // covers the tip of the one below. A 6 m tree ends at 6.24 m.
                float y = (0.18f + 0.22f * float(k)) * h, w = (0.52f - 0.12f * float(k)) * h;
                b.Add(*shapes_.cone,
                      Place(root + Vector3(0, y, 0), j0 * 6.0f, Vector3(w, 0.42f * h, w)),
                      Shade(needle, 0.92f + 0.12f * float(k)));
            }
            return;
        }
        const Color leaf = c_.leaves[size_t(n) % c_.leaves.size()];
        b.Add(*shapes_.cylinder,
              Place(root + Vector3(0, 0.25f * h, 0), 0, Vector3(0.06f * h, 0.5f * h, 0.06f * h)),
              c_.trunk);
        const float crown = 0.62f * h;
        b.Add(
            *shapes_.ball,
            Place(root + Vector3(0, crown, 0), j0 * 6.0f, Vector3(0.62f * h, 0.55f * h, 0.62f * h)),
            leaf);
        b.Add(
            *shapes_.ball,
            Place(root + Vector3((j1 - 0.5f) * 0.4f * h, crown + 0.2f * h, (j2 - 0.5f) * 0.4f * h),
                  0, Vector3(0.4f * h)),
            Shade(leaf, 1.1f));
        // Uses the same two numbers as the ball above, swapped and with one sign turned. That
        // places it a quarter turn round the trunk from the other, so the two don't pile up on one
        // side.
        b.Add(
            *shapes_.ball,
            Place(root + Vector3((j2 - 0.5f) * 0.5f * h, crown - 0.08f * h, (0.5f - j1) * 0.5f * h),
                  0, Vector3(0.38f * h)),
            Shade(leaf, 0.9f));
    }

    void Bench(const BenchDef& d) {
        const Region r = RegionOf(d.position.x, d.position.y);
        // Local frame: x along the seat, -z the way the sitter looks.
        const Matrix4x4 base =
            Place({d.position.x, 0, d.position.y}, YawFacing(d.front), {1, 1, 1});
        auto box = [&](const Vector3& c, const Vector3& s, const Color& col) {
            Solid(r).Add(*shapes_.box, base * Place(c, 0, s), col);
        };
        const float L = d.length;
        for (float z : {-0.12f, 0.06f}) box({0, 0.46f, z}, {L, 0.05f, 0.16f}, c_.benchWood);
        for (float y : {0.68f, 0.86f}) box({0, y, 0.2f}, {L, 0.12f, 0.04f}, c_.benchWood);
        for (float x : {-0.42f * L, 0.42f * L}) {
            box({x, 0.22f, -0.03f}, {0.06f, 0.44f, 0.4f}, c_.benchFrame);
            box({x, 0.66f, 0.22f}, {0.06f, 0.52f, 0.05f}, c_.benchFrame);
        }
    }

    void FlowerBed(const PatchDef& p, int n) {
        const Region r = RegionOf(p.center.x, p.center.y);
        Box(r, {p.center.x, 0.08f, p.center.y}, {p.size.x + 0.24f, 0.16f, p.size.y + 0.24f}, 0,
            {0.93f, 0.93f, 0.9f, 1});
        Box(r, {p.center.x, 0.1f, p.center.y}, {p.size.x, 0.2f, p.size.y}, 0,
            {0.45f, 0.30f, 0.18f, 1});
        const float step = 0.45f;
        int nx = std::max(1, int(p.size.x / step)), nz = std::max(1, int(p.size.y / step));
        for (int i = 0; i < nx; ++i)
            for (int k = 0; k < nz; ++k) {
                float jx = Hash(n, i, k * 2), jz = Hash(n, k, i * 2 + 1);
                // Jitter puts a plant's centre between 20% and 80% of its cell, so the rows look
                // uneven yet no centre leaves the bed.
                Vector3 at(p.center.x - p.size.x / 2 +
                               (float(i) + 0.2f + 0.6f * jx) * p.size.x / float(nx),
                           0,
                           p.center.y - p.size.y / 2 +
                               (float(k) + 0.2f + 0.6f * jz) * p.size.y / float(nz));
                Solid(r).Add(*shapes_.bud,
                             Place(at + Vector3(0, 0.3f, 0), 0, Vector3(0.34f, 0.22f, 0.34f)),
                             {0.26f, 0.58f, 0.22f, 1});
                const Color& bloom =
                    c_.flowers[size_t(Hash(n, i, k + 7) * float(c_.flowers.size())) %
                               c_.flowers.size()];
                Solid(r).Add(*shapes_.bud,
                             Place(at + Vector3(0.04f, 0.44f, -0.03f), 0, Vector3(0.2f)), bloom);
            }
    }

    void FlagPole() {
        const Vector2 p = c_.flagPolePosition;
        const Region r = RegionOf(p.x, p.y);
        const float h = c_.flagPoleHeight;
        Box(r, {p.x, 0.15f, p.y}, {0.8f, 0.3f, 0.8f}, 0, {0.85f, 0.84f, 0.8f, 1});
        Solid(r).Add(*shapes_.cylinder, Place({p.x, h / 2, p.y}, 0, {0.12f, h, 0.12f}),
                     {0.95f, 0.95f, 0.95f, 1});
        Solid(r).Add(*shapes_.ball, Place({p.x, h + 0.1f, p.y}, 0, Vector3(0.25f)),
                     {1.0f, 0.82f, 0.2f, 1});
        // The flag flies toward +x with a gentle kink, both sides drawn as thin boxes.
        const Vector2 s = c_.flagSize;
        // Two halves, each half the flag's length. Their centres at 0.25 and 0.74 let them overlap
        // by about 1% of the length, and 0.06 is the pole's radius.
        Box(r, {p.x + s.x * 0.25f + 0.06f, h - s.y / 2 - 0.1f, p.y}, {s.x * 0.5f, s.y, 0.03f},
            0.12f, c_.flagColor);
        Box(r, {p.x + s.x * 0.74f + 0.06f, h - s.y / 2 - 0.1f, p.y - 0.06f},
            {s.x * 0.5f, s.y, 0.03f}, -0.1f, Shade(c_.flagColor, 0.9f));
        Solid(r).Add(*shapes_.cylinder,
                     Place({p.x + s.x * 0.35f, h - s.y / 2 - 0.1f, p.y - 0.02f}, 0.0f,
                           {0.35f, 0.35f, 0.35f}) *
                         glm::rotate(Matrix4x4(1.0f), Mathf::PI / 2, Vector3(1, 0, 0)) *
                         glm::scale(Matrix4x4(1.0f), {1.0f, 0.1f, 1.0f}),
                     {1.0f, 0.85f, 0.2f, 1});  // a gold disc: the school badge
    }

    void Hills() {
        if (c_.hillColors.empty()) return;
        Batch& b = Solid(Region::Horizon);
        for (int i = 0; i < c_.hillCount; ++i) {
            // Each hill keeps to its own slice of the circle and moves by up to 70% of it: with 12
            // hills a slice is 30 degrees and the shift stays below 21. Neighbours can't swap
            // places.
            float a = 2.0f * Mathf::PI * (float(i) + 0.7f * Hash(i, 11)) /
                      float(std::max(c_.hillCount, 1));
            float dist = Mathf::Lerp(c_.hillDistance.x, c_.hillDistance.y, Hash(i, 12));
            float rad = Mathf::Lerp(c_.hillRadius.x, c_.hillRadius.y, Hash(i, 13));
            float hgt = Mathf::Lerp(c_.hillHeight.x, c_.hillHeight.y, Hash(i, 14));
            Vector3 at(dist * std::cos(a), 0, dist * std::sin(a));
            // The centre is at ground level, so half of the ellipsoid is buried and `hgt` is what
            // shows. The factor 2 makes up for the unit ball's radius of 0.5.
            b.Add(*shapes_.smooth, Place(at, a, {2 * rad, 2 * hgt, 1.3f * rad}),
                  c_.hillColors[size_t(i) % c_.hillColors.size()]);
        }
    }

    /// Turns the batches into objects under `root`.
    void Emit(Transform* root) {
        auto solid = Material::Create("Lit", Color::white());
        solid->name = "Schoolyard";
        auto glass = Material::Create("Lit", Color::white());
        glass->name = "SchoolyardGlass";
        glass->smoothness = 0.7f;
        auto wire = Material::Create("Transparent", Color::white());
        wire->name = "SchoolyardFence";
        wire->doubleSided = true;
        auto emit = [&](const Batch& b, const std::string& name,
                        const std::shared_ptr<Material>& m) {
            if (b.empty()) return;
            GameObject* go = GameObject::Create(name, root);
            go->AddComponent<MeshRenderer>(b.ToMesh(name), m);
        };
        for (int r = 0; r < int(Region::Count); ++r) {
            emit(solid_[r], kRegionNames[r], solid);
            emit(glass_[r], std::string(kRegionNames[r]) + "Windows", glass);
        }
        for (int r = 0; r < int(Region::Count); ++r)
            emit(wire_[r], std::string(kRegionNames[r]) + "Fence", wire);
    }

private:
    /// A band between `from` and `to` metres outside the track's inner edge, at height y.
    void Ring(Batch& b, float from, float to, float y, const Color& col) {
        const TrackDef& t = c_.track;
        const int perCorner = 10;
        auto point = [&](int i, float off) {
            // Walk the rounded rectangle corner by corner, counter-clockwise seen from above.
            int corner = i / (perCorner + 1), k = i % (perCorner + 1);
            static const float sx[4] = {1, -1, -1, 1}, sz[4] = {1, 1, -1, -1};
            float start = float(corner) * Mathf::PI / 2;
            float a = start + (Mathf::PI / 2) * float(k) / float(perCorner);
            float rad = t.cornerRadius + off;
            // Corner centres are drawn in by the radius, and `off` widens the arc only, so the
            // band keeps the same width on straights and bends. Half-size 30 by 20 with radius 8
            // puts the first centre at (22, 12) and the first inner point at x = 30.
            Vector2 c(sx[corner] * (t.innerHalfSize.x - t.cornerRadius),
                      sz[corner] * (t.innerHalfSize.y - t.cornerRadius));
            return Vector3(c.x + rad * std::cos(a), y, c.y + rad * std::sin(a));
        };
        const int n = 4 * (perCorner + 1);
        // Joining the last point of one corner to the first of the next makes the straights, and
        // the remainder closes the loop.
        for (int i = 0; i < n; ++i) {
            int j = (i + 1) % n;
            b.Quad(point(i, from), point(i, to), point(j, to), point(j, from), Vec::up, col);
        }
    }

    /// A gable roof over a box of `length` x `depth` whose eaves are at `eaves`; ridge along x.
    void Roof(Batch& b, const Matrix4x4& base, float length, float depth, float eaves, float rise,
              const Color& col) {
        auto at = [&](float x, float y, float z) { return Vector3(base * Vector4(x, y, z, 1)); };
        const float hx = length / 2, hz = depth / 2, top = eaves + rise;
        // Square to the slope, which climbs `rise` over a run of `hz`. With hz = 5 and rise = 3 it
        // is (0, 5, -3) before normalising, and the slope (0, 3, 5) gives 15 - 15 = 0. `base` has
        // no scaling, so its 3x3 part can turn normals directly.
        Vector3 n1 = Vec::Normalize(Vector3(glm::mat3(base) * Vector3(0, hz, -rise)));
        Vector3 n2 = Vec::Normalize(Vector3(glm::mat3(base) * Vector3(0, hz, rise)));
        b.Quad(at(-hx, eaves, -hz), at(hx, eaves, -hz), at(hx, top, 0), at(-hx, top, 0), n1, col);
        b.Quad(at(-hx, eaves, hz), at(-hx, top, 0), at(hx, top, 0), at(hx, eaves, hz), n2,
               Shade(col, 0.92f));
        const Color gable = Shade(col, 0.85f);
        for (float s : {-1.0f, 1.0f}) {
            Vector3 n = Vec::Normalize(Vector3(glm::mat3(base) * Vector3(s, 0, 0)));
            // Pulled in by the overhang that Building added, which puts the triangle in line with
            // the end wall.
            b.Triangle(at(s * (hx - 0.4f), eaves, -hz + 0.5f),
                       at(s * (hx - 0.4f), eaves, hz - 0.5f), at(s * (hx - 0.4f), top - 0.3f, 0), n,
                       gable);
        }
        b.Add(*shapes_.box, base * Place({0, top, 0}, 0, {length + 0.1f, 0.18f, 0.3f}),
              Shade(col, 0.75f));
    }

    // A reference, so the config has to live as long as the Yard; in Build it is the caller's.
    const Config& c_;
    Shapes shapes_;
    Batch solid_[int(Region::Count)], glass_[int(Region::Count)], wire_[int(Region::Count)];
};

/// Sky, fog and light. The match builder's directional light stays; a yard without one gets one.
void SetTheScene(const Config& c) {
    RenderSettings::skyColor = c.skyZenith;
    RenderSettings::horizonColor = c.skyHorizon;
    RenderSettings::groundColor = c.skyBelow;
    RenderSettings::fog = c.fog;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogColor = c.fogColor;
    RenderSettings::fogStartDistance = c.fogStart;
    RenderSettings::fogEndDistance = c.fogEnd;
    // The match camera clears to one flat colour; over the yard it shows the sky gradient instead.
    if (GameObject* cam = GameObject::Find("Main Camera"))
        if (Camera* lens = cam->GetComponent<Camera>()) {
            lens->clearFlags = CameraClearFlags::Skybox;
            // Raised only when it is too short, so that scenery fades into the fog before the clip
            // plane cuts it off.
            lens->farClipPlane = std::max(lens->farClipPlane, c.fogEnd + 50.0f);
        }
    bool haveSun = false;
    for (Light* l : FindObjectsOfType<Light>())
        haveSun = haveSun || l->type == LightType::Directional;
    if (!haveSun) {
        // Same angle, colour and strength as the light in BuildEnvironment, so both should change
        // together.
        GameObject* sun = GameObject::Create("Directional Light");
        sun->transform->SetRotation(Quat::Euler(50, -30, 0));
        auto* light = sun->AddComponent<Light>();
        light->color = Color(1.0f, 0.96f, 0.88f, 1);
        light->intensity = 1.05f;
    }
}
}  // namespace

GameObject* Build(const Config& c) {
    SetTheScene(c);
    Yard yard(c);
    yard.Ground();
    yard.Track();
    yard.Fences();
    for (const BuildingDef& b : c.buildings) yard.Building(b);
    for (size_t i = 0; i < c.trees.size(); ++i) yard.Tree(c.trees[i], int(i));
    for (const BenchDef& b : c.benches) yard.Bench(b);
    for (size_t i = 0; i < c.flowerBeds.size(); ++i) yard.FlowerBed(c.flowerBeds[i], int(i));
    if (c.flagPole) yard.FlagPole();
    yard.Hills();
    GameObject* root = GameObject::Create("Schoolyard");
    yard.Emit(root->transform);
    return root;
}

GameObject* BuildAroundPitch() {
    Config config = LoadConfig();
    // The pitch's grass covers the middle; the outer grass overlaps it by half a metre.
    config.outerGroundHole =
        glm::max(gameplay::LoadFieldConfig().groundSize - Vector2(1.0f), Vector2(0.0f));
    // A hole of 0 on either axis makes Ground lay one unbroken slab.
    return Build(config);
}

}  // namespace schoolyard
