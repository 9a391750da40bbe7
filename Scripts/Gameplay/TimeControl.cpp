/*
 * Copies frame times into Delta, skipping zeros so a freeze changes nothing.
 */
#include "TimeControl.h"

#include "core/Time.h"

void TimeControl::Update() {
    if (Time::deltaTime != 0.0f) Delta = Time::deltaTime;
}
