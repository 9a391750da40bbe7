#include "InvisibaleAtStart.h"

#include "render/Renderer.h"

void InvisibaleAtStart::Start() {
    if (Renderer* r = GetComponent<Renderer>()) r->enabled = false;
}
