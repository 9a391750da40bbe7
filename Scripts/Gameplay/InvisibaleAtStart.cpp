/*
 * Disables the renderer once, on start, if there is one.
 */
#include "InvisibaleAtStart.h"

#include "core/GameObject.h"
#include "render/Renderer.h"

void InvisibaleAtStart::Start() {
    if (Renderer* r = GetComponent<Renderer>()) r->enabled = false;
}
