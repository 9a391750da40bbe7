#pragma once
// The authored data behind the footballers: the team catalogue (content/teams.json) and the
// timing clips of the player template and the heads (content/player_clips.json). Both files are
// outside data: the parsers check every field and name the one at fault; the loaders fall back to
// plain built-in values with one error line, so a damaged file never stops a match.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "anim/Animation.h"
#include "core/Math.h"

namespace players {

inline constexpr int kCatalogueTeams = 10;  ///< the menus offer teams 0-9
inline constexpr int kTeamPlayers = 3;      ///< index 0 the goalkeeper

/// Hair styles a head can be built with.
inline const std::vector<std::string>& HairStyles() {
    static const std::vector<std::string> styles = {"short", "spiky", "long", "bun", "buzz", "cap"};
    return styles;
}

struct HeadDef {
    std::string style = "short";  ///< one of HairStyles()
    Color hair{0.15f, 0.11f, 0.08f, 1};
};

struct PlayerRecordDef {
    std::string name;
    Color skin{0.96f, 0.8f, 0.66f, 1};
    Color shoes{0.12f, 0.12f, 0.14f, 1};
    Color hands{0.96f, 0.8f, 0.66f, 1};  ///< a field player's bare hands
    HeadDef head;
};

struct TeamDef {
    std::string name;
    Color kit = Color::white();
    Color goalkeeperKit{0.2f, 0.2f, 0.2f, 1};
    Color gloves = Color::white();
    std::string logo;  ///< resource path of the logo texture, "Textures/Logos/logoN"
    std::string flag;  ///< resource path of the flag texture
    std::array<PlayerRecordDef, kTeamPlayers> players;
};

/// Parses the catalogue text. On failure returns false and names the field at fault in `error`
/// ("teams[3].players[1].skin: ..."); `out` is then left unchanged.
bool ParseTeamCatalogue(std::string_view text, std::vector<TeamDef>& out, std::string& error);
/// Ten plainly coloured teams, used when the authored catalogue cannot be read.
std::vector<TeamDef> FallbackTeamCatalogue();
/// content/teams.json under the resource root, or the fallback with one error line.
std::vector<TeamDef> LoadTeamCatalogue();

struct ClipDef {
    std::string name;
    float length = 0.1f;  ///< s of clip time, > 0; a state lasts length / speed
    WrapMode wrap = WrapMode::Once;
};

struct ClipConfig {
    std::vector<ClipDef> player;  ///< the player template's timing clips
    std::vector<ClipDef> head;    ///< the heads' clips
};

/// Clip names the player template and the heads must carry.
const std::vector<std::string>& RequiredPlayerClips();
const std::vector<std::string>& RequiredHeadClips();
/// Parses the clip file; every required clip must be listed once with a positive length.
bool ParseClipConfig(std::string_view text, ClipConfig& out, std::string& error);
/// Every required clip at 0.1 s, used when the authored file cannot be read.
ClipConfig FallbackClipConfig();
/// content/player_clips.json under the resource root, or the fallback with one error line.
ClipConfig LoadClipConfig();

}  // namespace players
