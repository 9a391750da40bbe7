#pragma once
// Base of everything drawn from material slots (MeshRenderer). Slot i draws submesh i.
#include <memory>
#include <vector>

#include "core/Component.h"
#include "core/Math.h"
#include "render/Material.h"

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    /// The material in slot 0 as assigned (possibly shared with other renderers), or null.
    Material* sharedMaterial() const;
    /// Puts a shared material in slot 0 (creating the slot); the renderer no longer owns a copy.
    void SetSharedMaterial(std::shared_ptr<Material> m);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return slots_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    /// This renderer's own material in slot 0: on first access the shared one is copied, so
    /// changes here never reach other renderers. Null when the renderer has no material.
    Material* material() { return GetMaterial(0); }
    /// This renderer's own material in `slot` (copied on first access), or null.
    Material* GetMaterial(int slot);
    /// Own copies of every slot.
    std::vector<Material*> materials();
    /// Makes `m` slot 0 and treats it as this renderer's own (no copy on the next material()).
    void SetMaterial(std::shared_ptr<Material> m);
    int materialCount() const { return int(slots_.size()); }

    bool castShadows = false;  ///< draw a soft blob shadow on the ground under this renderer
    /// True if the renderer passed culling for some camera in the last rendered frame.
    bool isVisible() const { return visible_; }

    /// Bounding sphere in world space; false when there is nothing to draw.
    virtual bool WorldBounds(Vector3& center, float& radius) const = 0;

    /// Every renderer alive, in creation order (the render system walks this list).
    static const std::vector<Renderer*>& All();

    // Engine bookkeeping
    void SetVisible(bool v) const { visible_ = v; }

private:
    std::vector<std::shared_ptr<Material>> slots_;
    std::vector<bool> owned_;
    mutable bool visible_ = false;
};
