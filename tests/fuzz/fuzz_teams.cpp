// The team catalogue and the clip file parsers must accept or refuse any bytes cleanly: a refusal
// says which field is at fault, an acceptance gives a complete catalogue.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Content/TeamCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<players::TeamDef> teams;
    std::string error;
    if (players::ParseTeamCatalogue(text, teams, error)) {
        if (teams.size() != size_t(players::kCatalogueTeams)) __builtin_trap();
        for (const auto& t : teams) {
            if (t.name.empty() || t.logo.empty() || t.flag.empty()) __builtin_trap();
            for (const auto& p : t.players)
                if (p.name.empty()) __builtin_trap();
        }
    } else if (error.empty() || !teams.empty()) {
        __builtin_trap();  // a refusal names the fault and leaves the output alone
    }
    players::ClipConfig clips;
    if (players::ParseClipConfig(text, clips, error)) {
        for (const auto& c : clips.player)
            if (!(c.length > 0.0f)) __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}
