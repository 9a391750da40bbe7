#pragma once
// Runs the advertising service's frame: its own per-frame work, then the callbacks its thread
// queued, at the start of the frame after the input pump (docs/frame-order.md).
#include "core/Engine.h"

class AdsSystem : public EngineSystem {
public:
    void BeginFrame() override;
};
