/*
 * Turns two JSON files into checked team and clip records, or into built-in ones when a file
 * cannot be used. A Load function reads the text and passes it to its Parse function, which walks
 * down the document through one small reader per kind of value. Each reader gets the path of its
 * value in `where`, and the first fault throws a BadField carrying that path. The Parse functions
 * catch it and return false with the message, so a single bad field rejects the whole file and the
 * loader takes the fallback.
 */
#include "TeamCatalogue.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/Log.h"
#include "core/Resources.h"

namespace players {
namespace {
using nlohmann::json;

// Counted in UTF-8 bytes, so a name in Chinese characters of three bytes each can hold 21 of them.
// The same limit serves for hair styles, clip names and wrap words.
constexpr size_t kMaxName = 64;   // bytes; longer names would not fit the score bar
constexpr size_t kMaxPath = 200;  // bytes

/// A field at fault; caught at the top of each parser and turned into its message.
struct BadField {
    std::string message;
};

// Never returns, so the code after a failed check can rely on that check without an else branch.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw BadField{where + ": " + what};
}

std::string Describe(const json& j) {
    std::string s = j.dump();
    // A dump over 40 bytes is cut to 37 plus three dots, so a wrong value as large as a whole list
    // cannot swamp the message.
    return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

// Uses find because indexing a const object with a missing key is undefined. The result refers
// into the parsed document and is valid only while that document lives. Callers run OnlyFields
// first, which has already made sure that obj is an object.
const json& Field(const json& obj, const std::string& where, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end()) Fail(where, std::string("missing field \"") + key + "\"");
    return *it;
}

// Running this before the fields are read means a misspelt key is reported by its own name, not as
// a missing field. The comparison is by content and case-sensitive, since key() is a std::string.
void OnlyFields(const json& obj, const std::string& where,
                std::initializer_list<const char*> allowed) {
    if (!obj.is_object()) Fail(where, "expected an object, got " + Describe(obj));
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = std::any_of(allowed.begin(), allowed.end(),
                                 [&](const char* k) { return it.key() == k; });
        if (!known) Fail(where, "unknown field \"" + it.key() + "\"");
    }
}

std::string Text(const json& j, const std::string& where, size_t maxLength) {
    if (!j.is_string()) Fail(where, "expected a text, got " + Describe(j));
    std::string s = j.get<std::string>();
    if (s.empty()) Fail(where, "must not be empty");
    if (s.size() > maxLength) Fail(where, "is longer than " + std::to_string(maxLength) + " bytes");
    return s;
}

std::string ResourcePath(const json& j, const std::string& where) {
    // Text has refused an empty string, so front() below has a character to read.
    std::string s = Text(j, where, kMaxPath);
    // Resource paths stay inside the content folder.
    if (s.front() == '/' || s.find("..") != std::string::npos ||
        s.find('\\') != std::string::npos || s.find('\0') != std::string::npos)
        Fail(where,
             "must be a relative resource path like \"Textures/Logos/logo0\", got " + Describe(j));
    return s;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes exactly seven characters, without a short form or alpha: "#FF8000" gives 1, 128 / 255 =
// 0.502 and 0, with alpha set to 1.
Color ColorOf(const json& j, const std::string& where) {
    const char* expect = "expected a colour \"#RRGGBB\", got ";
    if (!j.is_string()) Fail(where, expect + Describe(j));
    const std::string s = j.get<std::string>();
    if (s.size() != 7 || s[0] != '#') Fail(where, expect + Describe(j));
    float c[3];
    for (int i = 0; i < 3; ++i) {
        // The digit pairs sit at 1 and 2, 3 and 4, 5 and 6, after the '#'.
        int hi = HexDigit(s[1 + 2 * size_t(i)]), lo = HexDigit(s[2 + 2 * size_t(i)]);
        if (hi < 0 || lo < 0) Fail(where, expect + Describe(j));
        c[i] = float(hi * 16 + lo) / 255.0f;
    }
    return {c[0], c[1], c[2], 1.0f};
}

HeadDef HeadOf(const json& j, const std::string& where) {
    OnlyFields(j, where, {"style", "hair"});
    HeadDef h;
    h.style = Text(Field(j, where, "style"), where + ".style", kMaxName);
    const auto& styles = HairStyles();
    // The match is exact; on failure the message lists the known styles so that an author can
    // correct the file from the log.
    if (std::find(styles.begin(), styles.end(), h.style) == styles.end()) {
        std::string list;
        for (const std::string& s : styles) list += (list.empty() ? "" : ", ") + s;
        Fail(where + ".style", "unknown hair style \"" + h.style + "\" (known: " + list + ")");
    }
    h.hair = ColorOf(Field(j, where, "hair"), where + ".hair");
    return h;
}

// All five fields are required, so the default colours of PlayerRecordDef do not stand in for a
// missing one.
PlayerRecordDef PlayerOf(const json& j, const std::string& where) {
    OnlyFields(j, where, {"name", "skin", "shoes", "hands", "head"});
    PlayerRecordDef p;
    p.name = Text(Field(j, where, "name"), where + ".name", kMaxName);
    p.skin = ColorOf(Field(j, where, "skin"), where + ".skin");
    p.shoes = ColorOf(Field(j, where, "shoes"), where + ".shoes");
    p.hands = ColorOf(Field(j, where, "hands"), where + ".hands");
    p.head = HeadOf(Field(j, where, "head"), where + ".head");
    return p;
}

TeamDef TeamOf(const json& j, const std::string& where) {
    OnlyFields(j, where, {"name", "kit", "goalkeeperKit", "gloves", "logo", "flag", "players"});
    TeamDef t;
    t.name = Text(Field(j, where, "name"), where + ".name", kMaxName);
    t.kit = ColorOf(Field(j, where, "kit"), where + ".kit");
    t.goalkeeperKit = ColorOf(Field(j, where, "goalkeeperKit"), where + ".goalkeeperKit");
    t.gloves = ColorOf(Field(j, where, "gloves"), where + ".gloves");
    t.logo = ResourcePath(Field(j, where, "logo"), where + ".logo");
    t.flag = ResourcePath(Field(j, where, "flag"), where + ".flag");
    const json& players = Field(j, where, "players");
    const std::string pw = where + ".players";
    // The exact count matters beyond the rules of play: t.players is a fixed array of
    // kTeamPlayers, and the loop below writes one element per entry of the list.
    if (!players.is_array() || players.size() != size_t(kTeamPlayers))
        Fail(pw,
             "expected a list of exactly 3 players (goalkeeper first), got " + Describe(players));
    for (size_t i = 0; i < players.size(); ++i)
        t.players[i] = PlayerOf(players[i], pw + "[" + std::to_string(i) + "]");
    return t;
}

json ParseJson(std::string_view text, const char* file) {
    // The last argument turns parse exceptions off; bad text then gives a discarded value, which
    // becomes a BadField like the other faults.
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) throw BadField{std::string(file) + ": not valid JSON (UTF-8 text)"};
    return j;
}

// `ok` tells only whether the file could be opened. An empty file therefore gives ok with an empty
// text, which ParseJson then rejects as invalid JSON. Binary mode keeps the bytes as they are on
// disk.
std::string ReadFile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = bool(in);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

ClipDef ClipOf(const json& j, const std::string& where) {
    OnlyFields(j, where, {"name", "length", "wrap"});
    ClipDef c;
    c.name = Text(Field(j, where, "name"), where + ".name", kMaxName);
    const json& length = Field(j, where, "length");
    // is_number must come first: get<double>() on a text would throw the library's own exception,
    // and the message would lose the field's path. Zero is refused, 1000 is still allowed.
    if (!length.is_number() || !std::isfinite(length.get<double>()) ||
        length.get<double>() <= 0.0 || length.get<double>() > 1000.0)
        Fail(where + ".length",
             "expected clip seconds above 0 (at most 1000), got " + Describe(length));
    c.length = length.get<float>();
    const json& wrapField = Field(j, where, "wrap");
    std::string wrap = Text(wrapField, where + ".wrap", kMaxName);
    if (wrap == "once")
        c.wrap = WrapMode::Once;
    else if (wrap == "loop")
        c.wrap = WrapMode::Loop;
    else if (wrap == "clamp")
        c.wrap = WrapMode::ClampForever;
    else
        Fail(where + ".wrap",
             "expected \"once\", \"loop\" or \"clamp\", got " + Describe(wrapField));
    return c;
}

// Keeps the clips in file order and accepts 1 to 64 of them. Names must be unique, and each
// required one must occur; further clips are allowed.
std::vector<ClipDef> ClipListOf(const json& j, const std::string& where,
                                const std::vector<std::string>& required) {
    if (!j.is_array() || j.empty() || j.size() > 64)
        Fail(where, "expected a list of clips, got " + Describe(j));
    std::vector<ClipDef> out;
    for (size_t i = 0; i < j.size(); ++i) {
        ClipDef c = ClipOf(j[i], where + "[" + std::to_string(i) + "]");
        for (const ClipDef& o : out)
            if (o.name == c.name)
                Fail(where + "[" + std::to_string(i) + "].name",
                     "clip \"" + c.name + "\" is listed twice");
        out.push_back(c);
    }
    for (const std::string& name : required)
        if (std::none_of(out.begin(), out.end(), [&](const ClipDef& c) { return c.name == name; }))
            Fail(where, "missing clip \"" + name + "\"");
    return out;
}
}  // namespace

// ---- Team catalogue
// ------------------------------------------------------------------------------

bool ParseTeamCatalogue(std::string_view text, std::vector<TeamDef>& out, std::string& error) {
    try {
        json j = ParseJson(text, "teams.json");
        OnlyFields(j, "teams.json", {"about", "teams"});
        // "about" is an optional note for people: its type is checked, but its text is not kept.
        if (j.contains("about") && !j["about"].is_string())
            Fail("about", "expected a text, got " + Describe(j["about"]));
        const json& teams = Field(j, "teams.json", "teams");
        if (!teams.is_array() || teams.size() != size_t(kCatalogueTeams))
            Fail("teams", "expected a list of exactly 10 teams, got " + Describe(teams));
        // Filled apart from `out` and moved over only once all the teams have passed, so a fault
        // in the last team cannot leave a half-read catalogue.
        std::vector<TeamDef> parsed;
        for (size_t i = 0; i < teams.size(); ++i)
            parsed.push_back(TeamOf(teams[i], "teams[" + std::to_string(i) + "]"));
        out = std::move(parsed);
        error.clear();
        return true;
    } catch (const BadField& bad) {
        error = bad.message;
    } catch (const json::exception& e) {
        // Exceptions of the JSON library itself end here too, so the caller gets false and a
        // message instead of a throw.
        error = std::string("teams.json: ") + e.what();
    }
    return false;
}

std::vector<TeamDef> FallbackTeamCatalogue() {
    std::vector<TeamDef> teams(kCatalogueTeams);
    for (int i = 0; i < kCatalogueTeams; ++i) {
        TeamDef& t = teams[size_t(i)];
        // Names count from 1 while the texture paths below count from 0, so the first team uses
        // logo0 and flag0.
        t.name = "球队" + std::to_string(i + 1);
        // Evenly spread hues keep the two teams of any match apart.
        float h = float(i) / float(kCatalogueTeams) * 6.0f;
        // Hue to RGB at full saturation: h runs from 0 to 5.4, its whole part picks the row and x
        // is the rising or falling channel. Team 1 has h = 0.6, so row 0 gives {1, 0.6, 0}, and
        // the scaling below makes it {0.95, 0.63, 0.15}.
        float x = 1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f);
        int sector = int(h);
        float rgb[6][3] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
        t.kit = Color(0.15f + 0.8f * rgb[sector][0], 0.15f + 0.8f * rgb[sector][1],
                      0.15f + 0.8f * rgb[sector][2]);
        t.logo = "Textures/Logos/logo" + std::to_string(i);
        t.flag = "Textures/Flags/flag" + std::to_string(i);
        for (int k = 0; k < kTeamPlayers; ++k)
            t.players[size_t(k)].name = "队员" + std::to_string(k + 1);
    }
    return teams;
}

// Both outcomes hold exactly kCatalogueTeams teams, so indexes 0 to 9 are valid whichever one is
// returned.
std::vector<TeamDef> LoadTeamCatalogue() {
    const std::string path = Resources::Root() + "/teams.json";
    bool ok = false;
    std::string text = ReadFile(path, ok);
    if (!ok) {
        Log::Error("Team catalogue '", path, "' is missing; using plain built-in teams");
        return FallbackTeamCatalogue();
    }
    std::vector<TeamDef> teams;
    std::string error;
    if (!ParseTeamCatalogue(text, teams, error)) {
        Log::Error("Team catalogue '", path, "': ", error, "; using plain built-in teams");
        return FallbackTeamCatalogue();
    }
    return teams;
}

// ---- Timing clips
// --------------------------------------------------------------------------------

const std::vector<std::string>& RequiredPlayerClips() {
    // Adding a name here makes a clip file without it fail, and the loader then drops that whole
    // file for the fallback. The fallback is built from this same list, so it gains the name by
    // itself.
    static const std::vector<std::string> names = {
        "Stand",      "Run",      "SlidingTackle",  "Kick",      "HardKick",
        "Header",     "GKInHand", "GKTackleCenter", "SaveHighR", "SaveLowR",
        "Celebrate1", "Sad1",     "DribbleTurn",    "Figure1",   "Figure2"};
    return names;
}

const std::vector<std::string>& RequiredHeadClips() {
    static const std::vector<std::string> names = {"HeadLoop1"};
    return names;
}

bool ParseClipConfig(std::string_view text, ClipConfig& out, std::string& error) {
    try {
        json j = ParseJson(text, "player_clips.json");
        OnlyFields(j, "player_clips.json", {"about", "player", "head"});
        if (j.contains("about") && !j["about"].is_string())
            Fail("about", "expected a text, got " + Describe(j["about"]));
        // Built apart from `out`, which stays unchanged if either list fails.
        ClipConfig c;
        c.player =
            ClipListOf(Field(j, "player_clips.json", "player"), "player", RequiredPlayerClips());
        c.head = ClipListOf(Field(j, "player_clips.json", "head"), "head", RequiredHeadClips());
        out = std::move(c);
        error.clear();
        return true;
    } catch (const BadField& bad) {
        error = bad.message;
    } catch (const json::exception& e) {
        error = std::string("player_clips.json: ") + e.what();
    }
    return false;
}

// Bypasses the parser, so it must meet the same demand by itself: going through the required lists
// gives each name once. Body clips play once, head clips loop.
ClipConfig FallbackClipConfig() {
    ClipConfig c;
    for (const std::string& n : RequiredPlayerClips())
        c.player.push_back({n, 0.1f, WrapMode::Once});
    for (const std::string& n : RequiredHeadClips()) c.head.push_back({n, 0.1f, WrapMode::Loop});
    return c;
}

ClipConfig LoadClipConfig() {
    const std::string path = Resources::Root() + "/player_clips.json";
    bool ok = false;
    std::string text = ReadFile(path, ok);
    ClipConfig c;
    std::string error;
    if (!ok) {
        Log::Error("Player clips '", path, "' are missing; every timing clip lasts 0.1 s");
        return FallbackClipConfig();
    }
    // One bad clip discards the authored lengths of all the others as well.
    if (!ParseClipConfig(text, c, error)) {
        Log::Error("Player clips '", path, "': ", error, "; every timing clip lasts 0.1 s");
        return FallbackClipConfig();
    }
    return c;
}

}  // namespace players
