#pragma once
/// Switches the scene's post-processing overrides (bloom and lift/gamma/gain colour adjustment)
/// on or off, each only if the first post-processing volume's profile holds it.
void SetScreenEffects(bool request);
