#pragma once
// Triangle meshes built in code: the primitive shapes, plus helpers that merge parts into one
// mesh so a figure or a goal frame costs one draw call per material.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/LiveCounts.h"
#include "core/Math.h"

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

/// Vertices with normals, texture coordinates and optional colours, and one index list per
/// submesh. Submesh i is drawn with the renderer's material slot i.
///
/// Winding: cross(v1 - v0, v2 - v0) of a front-facing triangle points along its outward normal.
/// UV (0, 0) is the bottom-left corner of the texture image.
class Mesh {
public:
    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3>
        normals;              ///< one per vertex, or empty (then computed by RecalculateNormals)
    std::vector<Vector2> uv;  ///< one per vertex, or empty (all zero)
    std::vector<Color>
        colors;  ///< one per vertex, or empty (white); multiplies the material colour

    int subMeshCount() const { return int(submeshes_.size()); }
    /// Grows or shrinks the submesh list; new submeshes are empty.
    void SetSubMeshCount(int count);
    /// Triangle indices of one submesh, three per triangle.
    const std::vector<uint32_t>& GetIndices(int submesh = 0) const;
    void SetIndices(std::vector<uint32_t> indices, int submesh = 0);
    /// Triangles of every submesh, in order.
    std::vector<uint32_t> triangles() const;
    int triangleCount() const;
    void Clear();

    /// Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    void RecalculateBounds();
    /// Call after editing the arrays in place: bounds are refreshed and the GPU copy is
    /// re-uploaded.
    void MarkChanged();

    /// Axis-aligned bounds in the mesh's own space.
    Vector3 boundsMin() const { return boundsMin_; }
    Vector3 boundsMax() const { return boundsMax_; }
    Vector3 boundsCenter() const { return (boundsMin_ + boundsMax_) * 0.5f; }
    Vector3 boundsExtents() const { return (boundsMax_ - boundsMin_) * 0.5f; }

    /// Adds `other`, transformed by `m`, to this mesh. With `submesh` < 0 the other mesh's
    /// submeshes land in the same-numbered submeshes here; otherwise all of it goes to `submesh`.
    void Append(const Mesh& other, const Matrix4x4& m = Matrix4x4(1.0f), int submesh = -1);

    /// One part of a combined mesh.
    struct Part {
        const Mesh* mesh = nullptr;
        Matrix4x4 transform{1.0f};  ///< placement of the part inside the combined mesh
        int submesh = -1;           ///< target submesh, or -1 to keep the part's own numbering
    };
    static std::shared_ptr<Mesh> Combine(const std::vector<Part>& parts,
                                         const std::string& name = "Combined");

    // ---- Factories (sizes in metres; each call builds a new mesh) ----
    /// Box centred on the origin.
    static std::shared_ptr<Mesh> Box(const Vector3& size = {1, 1, 1});
    /// UV sphere centred on the origin.
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 20, int rings = 14);
    /// Capsule along y, centred on the origin; `height` includes the caps (>= 2 x radius).
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f,
                                         int segments = 16, int capRings = 5);
    /// Capped cylinder along y, centred on the origin.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f,
                                          int segments = 20);
    /// Horizontal plane (normal +y) centred on the origin, `size` along x and z, UV 0-1 over it.
    static std::shared_ptr<Mesh> Plane(const Vector2& size = {10, 10}, int subdivisions = 1);
    /// `Plane` with a centred rectangular hole of `holeSize`, UVs as on the whole plane: ground
    /// that something else covers in the middle need not be drawn (and depth-tested) there.
    static std::shared_ptr<Mesh> PlaneWithHole(const Vector2& size, const Vector2& holeSize);
    /// Quad in the xy plane facing -z (towards a camera that looks along +z), UV 0-1 over it.
    static std::shared_ptr<Mesh> Quad(const Vector2& size = {1, 1});
    /// Flat disc in the xz plane facing +y (markers, rings when innerRadius > 0).
    static std::shared_ptr<Mesh> Disc(float radius = 0.5f, float innerRadius = 0.0f,
                                      int segments = 32);
    /// A shared, never-modified mesh of the primitive at its default size (Unity-like unit sizes).
    static std::shared_ptr<Mesh> Primitive(PrimitiveType type);

    uint32_t version() const { return version_; }
    /// Render-device handle; 0 until uploaded.
    mutable uint32_t gpuId = 0;
    mutable uint32_t gpuVersion = 0;

private:
    std::vector<std::vector<uint32_t>> submeshes_;
    Vector3 boundsMin_{0, 0, 0}, boundsMax_{0, 0, 0};
    uint32_t version_;
    InstanceCounter<Mesh> counted_;
};
