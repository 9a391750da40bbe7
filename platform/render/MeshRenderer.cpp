/*
 * Ties a mesh to a scene object: the constructor takes the mesh and an optional material,
 * WorldBounds derives a bounding sphere from the object's transform, and CreatePrimitive assembles
 * an object around a shared primitive mesh.
 */
#include "MeshRenderer.h"

#include <algorithm>
#include <iterator>

#include "core/GameObject.h"

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> material)
    : mesh(std::move(m)) {
    if (material) SetSharedMaterial(std::move(material));
}

bool MeshRenderer::WorldBounds(Vector3& center, float& radius) const {
    // On false, center and radius are left unwritten.
    if (!mesh || mesh->vertices.empty() || !transform) return false;
    Matrix4x4 m = transform->localToWorldMatrix();
    center = Vector3(m * Vector4(mesh->boundsCenter(), 1.0f));
    Vector3 s = transform->lossyScale();
    // The largest axis scale keeps the sphere big enough at any rotation; fabs handles mirrored
    // objects.
    float maxScale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    radius = Vec::Magnitude(mesh->boundsExtents()) * maxScale;
    return true;
}

GameObject* CreatePrimitive(PrimitiveType type, const std::string& name,
                            std::shared_ptr<Material> material, Transform* parent) {
    // Indexed by the enum value, so the order must match PrimitiveType; the assert checks only the
    // count.
    static const char* const names[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};
    static_assert(std::size(names) == size_t(PrimitiveType::Quad) + 1, "a name per primitive");
    GameObject* go = GameObject::Create(name.empty() ? names[int(type)] : name, parent);
    go->AddComponent<MeshRenderer>(Mesh::Primitive(type),
                                   material ? std::move(material) : Material::Create());
    return go;
}
