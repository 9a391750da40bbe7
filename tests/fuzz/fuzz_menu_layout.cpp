// The menu layout reader must take any bytes: every fault is a message, never a crash, and the
// layout it returns still has every given menu with at least the given buttons.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Common/MenuBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    menus::MenuLayouts given = {{"InGameMenu", {}}, {"PauseMenu", {}}, {"MatchEndMenu", {}}};
    given["PauseMenu"].Buttons.resize(2);
    std::vector<std::string> problems;
    const menus::MenuLayouts read = menus::ParseMenuLayouts(text, given, problems);
    if (read.size() != given.size() || read.at("PauseMenu").Buttons.size() < 2) __builtin_trap();
    for (const auto& [name, menu] : read)
        for (const menus::ButtonLayout& b : menu.Buttons)
            if (!(b.Scale.x >= 0 && b.Scale.y >= 0 && b.FontSize >= 0)) __builtin_trap();
    for (const std::string& p : problems)
        if (p.empty()) __builtin_trap();
    return 0;
}
