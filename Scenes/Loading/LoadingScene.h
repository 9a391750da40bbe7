#pragma once
#include <functional>
#include <vector>

/// The loading scene "Loading": a backdrop, the progress bar and its caption, and the
/// LoadingScreen that prepares "Gameplay", shows the splash and switches over.
void BuildLoading();
/// What an asynchronous load of "Gameplay" prepares before the match can start: the match's
/// pictures and sounds, one folder a frame, decoded into the resource cache.
std::vector<std::function<void()>> MatchPreparation();
