/*
 * Derives the border from the half-sizes at start, so 32 by 20 gives a corner at -32, -20 and
 * sides of 64 and 40, then dresses the surface in the saved court.
 */
#include "PlayField.h"

#include "GeneralWorldControl.h"
#include "SavedState.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"

void PlayField::Start() {
    // Centred on the world origin whatever the field object's own position.
    FieldBorder = Rect(-FieldSize.x, -FieldSize.z, 2.0f * FieldSize.x, 2.0f * FieldSize.z);

    GeneralWorldControl* world = GeneralWorldControl::GeneralWorld;
    if (!CourtRenderer || !world || world->CourtTextures.empty()) return;
    int court = SavedState::GetIndex(SavedState::CourtNum, int(world->CourtTextures.size()));
    if (Material* m = CourtRenderer->material()) m->mainTexture = world->CourtTextures[court];
}
