#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context. Register it with
// SetPresenterFactory(CreateWindowPresenter) for windowed runs.
#include <memory>

#include "app/App.h"

/// Title "Flower Cup", size from the options, resizable; F11 or Alt+Enter toggles full screen;
/// F12 saves screenshot-<frame>.png in the data folder.
std::unique_ptr<Presenter> CreateWindowPresenter();
