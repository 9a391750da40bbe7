/*
 * Finds a post-processing volume and sets the active flag of its bloom and grading; without a
 * volume or profile it does nothing.
 */
#include "ScreenEffects.h"

#include "core/Engine.h"
#include "render/PostProcessVolume.h"

void SetScreenEffects(bool request) {
    auto* volume = FindObjectOfType<PostProcessVolume>();
    if (!volume || !volume->profile) return;
    Bloom* bloom = nullptr;
    if (volume->profile->TryGetSettings(bloom)) bloom->active = request;
    LiftGammaGain* grading = nullptr;
    if (volume->profile->TryGetSettings(grading)) grading->active = request;
}
