// Mesh factories and combining.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "render/Mesh.h"

namespace {
// Builds meshes with the factories and checks their geometry by walking the index list three at a
// time. The cross product of two triangle edges serves throughout: its direction gives the side a
// triangle faces and half its length gives the area. The tests go from single primitives, through
// the frame left round a hole, to several meshes combined under different transforms.
TEST(MeshTest, PrimitivesFaceOutwardWithUnitNormalsAndMatchingBounds) {
    struct Case {
        // More than a label: the centre check below picks the flat shapes out by this name, so a
        // new flat shape has to be excluded there too.
        const char* name;
        std::shared_ptr<Mesh> mesh;
        // Half the full size on each axis: a 2 x 4 x 6 box gives 1, 2, 3. The capsule's 2.0 is its
        // whole height, caps included, hence 1.0.
        Vector3 extents;
    } cases[] = {
        {"box", Mesh::Box({2, 4, 6}), {1, 2, 3}},
        {"sphere", Mesh::Sphere(0.5f), {0.5f, 0.5f, 0.5f}},
        {"capsule", Mesh::Capsule(0.5f, 2.0f), {0.5f, 1.0f, 0.5f}},
        {"cylinder", Mesh::Cylinder(0.5f, 2.0f), {0.5f, 1.0f, 0.5f}},
        {"plane", Mesh::Plane({10, 10}, 3), {5, 0, 5}},
        {"quad", Mesh::Quad(), {0.5f, 0.5f, 0}},
        {"disc", Mesh::Disc(1.0f, 0.5f), {1, 0, 1}},
        {"plane with hole", Mesh::PlaneWithHole({10, 6}, {4, 2}), {5, 0, 3}},
    };
    for (const Case& c : cases) {
        const Mesh& m = *c.mesh;
        ASSERT_EQ(m.normals.size(), m.vertices.size()) << c.name;
        ASSERT_EQ(m.uv.size(), m.vertices.size()) << c.name;
        EXPECT_GT(m.triangleCount(), 0) << c.name;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(m.boundsExtents()[k], c.extents[k], 1e-4f) << c.name;
        const auto& idx = m.GetIndices(0);
        int wrong = 0;
        for (size_t i = 0; i < idx.size(); i += 3) {
            Vector3 a = m.vertices[idx[i]], b = m.vertices[idx[i + 1]], cc = m.vertices[idx[i + 2]];
            Vector3 face = Vec::Cross(b - a, cc - a);
            // A triangle without area has no facing; its dot product would be 0 and count as wrong
            // below.
            if (Vec::SqrMagnitude(face) < 1e-12f) continue;  // collapsed pole triangles
            // Adds 1 for a triangle wound against its first corner's normal, so a bad shape
            // reports one total, not a failure per triangle. Flat shapes skip the next check
            // because their centroids lie in the plane through the origin, where the dot product
            // is 0.
            wrong += Vec::Dot(face, m.normals[idx[i]]) <= 0.0f;
            // Closed shapes centred on the origin: faces point away from the centre.
            if (std::string(c.name).find("plane") == std::string::npos &&
                std::string(c.name) != "quad" && std::string(c.name) != "disc")
                wrong += Vec::Dot(face, (a + b + cc) / 3.0f) <= 0.0f;
        }
        EXPECT_EQ(wrong, 0) << c.name;
        for (auto& n : m.normals) EXPECT_NEAR(Vec::Magnitude(n), 1.0f, 1e-4f) << c.name;
    }
}

TEST(MeshTest, PlaneWithHoleCoversTheFrameOnlyWithThePlanesUvs) {
    auto m = Mesh::PlaneWithHole({10, 6}, {4, 2});
    const auto& idx = m->GetIndices(0);
    float area = 0;
    for (size_t i = 0; i < idx.size(); i += 3) {
        Vector3 a = m->vertices[idx[i]], b = m->vertices[idx[i + 1]], c = m->vertices[idx[i + 2]];
        area += 0.5f * Vec::Magnitude(Vec::Cross(b - a, c - a));
        // The hole is centred, so it spans x -2 to 2 and z -1 to 1; a triangle's centroid strictly
        // inside that means the hole was filled.
        Vector3 mid = (a + b + c) / 3.0f;
        EXPECT_FALSE(std::fabs(mid.x) < 2 && std::fabs(mid.z) < 1) << "a triangle inside the hole";
    }
    // 60 - 8 = 52. Overlapping triangles would push the sum above this and gaps would pull it
    // below.
    EXPECT_NEAR(area, 10 * 6 - 4 * 2, 1e-3f);
    for (size_t i = 0; i < m->vertices.size(); ++i) {
        // The hole must not stretch the texture: x from -5 to 5 maps to 0 to 1, so the hole's edge
        // at x = 2 reads 0.7, as on the full plane.
        EXPECT_NEAR(m->uv[i].x, m->vertices[i].x / 10 + 0.5f, 1e-5f);
        EXPECT_NEAR(m->uv[i].y, m->vertices[i].z / 6 + 0.5f, 1e-5f);
    }
    EXPECT_EQ(Mesh::PlaneWithHole({10, 6}, {0, 0})->triangleCount(),
              Mesh::Plane({10, 6})->triangleCount())
        << "no hole: the plain plane";
}

TEST(MeshTest, CombineKeepsSubmeshesAndTransformsParts) {
    auto box = Mesh::Box();
    auto quad = Mesh::Quad();
    Matrix4x4 up = glm::translate(Matrix4x4(1.0f), Vector3(0, 3, 0));
    // A negative scale on one axis reverses the winding, so Combine has to swap the order of the
    // indices for this part to keep it facing its normal.
    Matrix4x4 mirror = glm::scale(Matrix4x4(1.0f), Vector3(-1, 1, 1));
    // Each part names its mesh, its transform and the submesh it goes to. No part goes to submesh
    // 1, which must still exist and be empty, so the count is 3.
    auto m = Mesh::Combine(
        {{box.get(), Matrix4x4(1.0f), 0}, {box.get(), up, 0}, {quad.get(), mirror, 2}});
    EXPECT_EQ(m->subMeshCount(), 3);
    EXPECT_EQ(m->vertices.size(), box->vertices.size() * 2 + quad->vertices.size());
    EXPECT_EQ(m->GetIndices(0).size(), box->GetIndices(0).size() * 2);
    EXPECT_TRUE(m->GetIndices(1).empty());
    // The raised box tops out at 3 + 0.5.
    EXPECT_NEAR(m->boundsMax().y, 3.5f, 1e-5f);
    // The mirrored quad still faces its (mirrored) normal.
    const auto& q = m->GetIndices(2);
    Vector3 a = m->vertices[q[0]], b = m->vertices[q[1]], c = m->vertices[q[2]];
    EXPECT_GT(Vec::Dot(Vec::Cross(b - a, c - a), m->normals[q[0]]), 0.0f);
    // Two of the three indices are valid, yet the whole triangle has to go.
    std::vector<uint32_t> bad{0, 1, 999};
    m->SetIndices(bad, 1);
    EXPECT_TRUE(m->GetIndices(1).empty()) << "triangles pointing past the vertices are dropped";
}
}  // namespace
