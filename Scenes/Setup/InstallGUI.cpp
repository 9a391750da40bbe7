// Installs the GUI service: picks the font, adds the GUI system and registers the `gui` dump.
#include <filesystem>

#include "Services.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/StateDump.h"
#include "gui/Font.h"
#include "gui/FontLocator.h"
#include "gui/GUISystem.h"

namespace {
/// --font wins when it opens; a font without the game's Chinese characters is used with a warning.
void ChooseFont(const AppOptions& options) {
    const std::string& file = options.font;
    if (!file.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
            Log::Warning("--font '", file, "' is not a file; using a system font instead");
        } else if (FontCovers(file, 0, GameCharacters())) {
            Font::SetDefault(file);
            Log::Info("GUI font: ", file);
            return;
        } else if (FontOpens(file, 0)) {
            Log::Warning("--font '", file,
                         "' lacks some of the game's Chinese characters; they will show as boxes");
            Font::SetDefault(file);
            return;
        } else {
            Log::Warning("--font '", file, "' is not a usable font; using a system font instead");
        }
    }
    Font::Default();  // finds, checks and logs the system font now rather than at the first label
}
}  // namespace

void InstallGui(const AppOptions& options) {
    static GUISystem system;
    ChooseFont(options);
    Engine::Get().AddSystem(&system);
    StateDump::Register("gui", [] { return system.Dump(); });
}
