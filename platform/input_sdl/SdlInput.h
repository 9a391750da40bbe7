#pragma once
// Feeds SDL's keyboard, mouse, touch and gamepad events into the engine's Input state.
// Only platform code that owns the SDL window includes this header.
union SDL_Event;

namespace SdlInput {
/// Starts SDL's game-controller support; pads already plugged in arrive as device-added events.
void Open();
/// Queues the event's effect on Input for the next frame; true when the event was input
/// (including key repeats and touch-made mouse events, which are swallowed).
bool HandleEvent(const SDL_Event& e);
/// Closes the pads and forgets held controls, fingers and stick positions.
void Close();
}  // namespace SdlInput
