/*
 * Records both shoulder bones' local positions once in Start, then rewrites them each LateUpdate
 * as recorded position plus offset, so the offsets do not accumulate.
 */
#include "BoneAdjuster.h"

#include "core/Transform.h"

void BoneAdjuster::Start() {
    if (!leftShoulder || !rightShoulder) return;
    shoulders = {leftShoulder, rightShoulder};
    originalPositions = {leftShoulder->localPosition(), rightShoulder->localPosition()};
}

void BoneAdjuster::LateUpdate() {
    // Start leaves both lists empty when a bone is missing.
    if (shoulders.size() < 2 || originalPositions.size() < 2) return;
    if (Transform* l = shoulders[0])
        l->SetLocalPosition(originalPositions[0] +
                            Vector3(shoulderUpDown, shoulderForward, shoulderWidth));
    if (Transform* r = shoulders[1])
        r->SetLocalPosition(originalPositions[1] +
                            Vector3(shoulderUpDown, shoulderForward, -shoulderWidth));
}
