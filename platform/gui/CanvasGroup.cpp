/*
 * Walks from an object up to its root and refuses interaction at the first enabled group that
 * forbids it.
 */
#include "CanvasGroup.h"

#include "core/GameObject.h"

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    for (const Transform* t = go ? go->transform : nullptr; t; t = t->parent()) {
        auto* g = t->gameObject->GetComponent<CanvasGroup>();
        if (!g || !g->enabled) continue;
        if (!g->interactable) return false;
        // Tested after the group's own flag, which therefore still counts.
        if (g->ignoreParentGroups) break;
    }
    return true;
}
