/*
 * Keeps the living lights in one shared list, searched from the oldest on.
 */
#include "Light.h"

#include <algorithm>

namespace {
// Built on first use, so lights constructed during static initialisation find it ready.
std::vector<Light*>& Registry() {
    static std::vector<Light*> r;
    return r;
}
}  // namespace

Light::Light() {
    Registry().push_back(this);
}
Light::~Light() {
    std::erase(Registry(), this);
}

Light* Light::MainDirectional() {
    for (Light* l : Registry())
        if (l->type == LightType::Directional && l->isActiveAndEnabled()) return l;
    return nullptr;
}
