#pragma once
#include "core/Component.h"

/// Marks the landing-marker template; the ball moves the marker every frame.
class LandPoint : public Component {};
