/*
 * Builds composite keys and reads stored values with a default for each key. GetIndex and GetOneOf
 * check what GetInt returns and give the caller a replacement for a bad value; the store itself is
 * not corrected.
 */
#include "SavedState.h"

#include <algorithm>
#include <set>

#include "core/Log.h"
#include "prefs/PlayerPrefs.h"

namespace SavedState {
namespace {
void WarnOnce(const std::string& key, int value) {
    static std::set<std::string> warned;
    // insert tells whether the key was new, so a key warns once a run, even if its bad value
    // changes.
    if (warned.insert(key).second)
        Log::Warning("Saved value ", value, " of '", key, "' is out of range; using its default");
}
}  // namespace

std::string BallsEnable(int ball) {
    return "BallsEnable" + std::to_string(ball);
}
std::string CourtsEnable(int court) {
    return "CourtsEnable" + std::to_string(court);
}
std::string CupTeam(int participant) {
    return "CupTeam" + std::to_string(participant);
}
// Joined without a separator, so keys stay distinct only while the level has one digit.
std::string CupGraph(int level, int position) {
    return "CupGraph" + std::to_string(level) + std::to_string(position);
}

int DefaultOf(const std::string& key) {
    if (key == GameSettingsSound || key == GameSettingsQuiet || key == MatchDifficulty ||
        key == MatchPlayers || key == ReplayEnable)
        return 1;
    // A match started with no menu before it plays team 0 against team 1 for three minutes;
    // the menus always write these keys before a match they start.
    if (key == Team2Num) return 1;
    if (key == MatchTime) return 3;
    return 0;
}

int GetInt(const std::string& key) {
    return PlayerPrefs::GetInt(key, DefaultOf(key));
}

// A missing key reads as 0, so false, without asking DefaultOf.
bool GetFlag(const std::string& key) {
    return PlayerPrefs::GetInt(key, 0) == 1;
}

int GetIndex(const std::string& key, int count) {
    int v = GetInt(key);
    if (v >= 0 && v < count) return v;
    WarnOnce(key, v);
    // The default is clamped too: "Team2Num" with a count of 1 gives 0. A count of 0 also gives 0.
    return std::clamp(DefaultOf(key), 0, std::max(0, count - 1));
}

int GetOneOf(const std::string& key, std::initializer_list<int> allowed, int fallback) {
    int v = GetInt(key);
    if (std::find(allowed.begin(), allowed.end(), v) != allowed.end()) return v;
    WarnOnce(key, v);
    return fallback;
}

std::string GetCharacter() {
    return PlayerPrefs::GetString(SelectBoyAndGril, BoyName);
}
}  // namespace SavedState
