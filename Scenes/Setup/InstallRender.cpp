// Installs the renderer: the render system (OpenGL when windowed, recording only when headless),
// the window presenter and the loader of textures by resource path.
#include "Services.h"
#include "app/App.h"
#include "render/RenderSystem.h"
#include "render/Textures.h"
#include "render/WindowPresenter.h"

void InstallRender(const AppOptions& options) {
    RenderSystem::Install(options.headless);
    if (!options.headless) SetPresenterFactory(CreateWindowPresenter);
    Textures::RegisterLoader();
}
