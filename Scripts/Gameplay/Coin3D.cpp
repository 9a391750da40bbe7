/*
 * Turns the coin model each frame by an angle scaled to frame time.
 */
#include "Coin3D.h"

#include "core/Time.h"
#include "core/Transform.h"

void Coin3D::Update() {
    if (Coin) Coin->Rotate(Vector3(0, 0, kDegreesPerSecond * Time::deltaTime));
}
