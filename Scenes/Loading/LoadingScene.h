#pragma once
#include <functional>
#include <vector>

/// The loading scene "Loading": a backdrop, the progress bar and its caption, and the
/// LoadingScreen that prepares "Gameplay", shows the splash and switches over.
void BuildLoading();
/// What an asynchronous load of "Gameplay" prepares before the match can start, one step a
/// frame: the match's pictures in batches, each decoded on a worker thread while the next frame
/// runs, then its sounds (on the main thread).
std::vector<std::function<void()>> MatchPreparation();
