#pragma once
#include <memory>

#include "render/Mesh.h"
#include "render/Renderer.h"

/// Draws a mesh at its object's transform, one material slot per submesh.
class MeshRenderer : public Renderer {
public:
    explicit MeshRenderer(std::shared_ptr<Mesh> mesh = nullptr,
                          std::shared_ptr<Material> material = nullptr);

    /// The mesh drawn (shared between renderers; replace it to change the shape).
    std::shared_ptr<Mesh> mesh;

    bool WorldBounds(Vector3& center, float& radius) const override;
};

/// A new object with a MeshRenderer showing a primitive at its default size and `material`
/// (a plain white "Lit" material when null).
GameObject* CreatePrimitive(PrimitiveType type, const std::string& name = "",
                            std::shared_ptr<Material> material = nullptr,
                            Transform* parent = nullptr);
