#pragma once
#include <map>
#include <string>
#include <vector>

/// Options of the flowercup program. Parsing never touches the disk.
struct AppOptions {
    bool headless = false;
    std::string scene;  ///< "" = the game's default scene
    long frames = -1;   ///< -1 = run until quit
    unsigned long long seed = 0;
    bool seedGiven = false;
    std::string dataDir;
    int screenW = 1280, screenH = 720;
    bool screenGiven = false;  ///< --screen was on the command line
    std::string script;
    std::string clock;  ///< ISO-8601 local time, "" = the real clock
    bool offline = false;
    std::string platform = "desktop";  ///< "desktop" or "android"
    std::string screenshot;
    std::string font;
    std::map<std::string, bool>
        flags;  ///< extra boolean flags the game registered (e.g. "autoplay")
    bool help = false;
    bool version = false;
};

/// A boolean option added by the game (`--autoplay`), with its help line.
struct ExtraFlag {
    std::string name;
    std::string help;
};

/// Parses argv. On failure returns false and sets `error` to a message for the user.
bool ParseCommandLine(const std::vector<std::string>& args, const std::vector<ExtraFlag>& extra,
                      AppOptions& out, std::string& error);
std::string UsageText(const std::vector<ExtraFlag>& extra);

/// A value from outside, quoted for a message: at most 60 bytes of it (cut at a character
/// boundary, control characters shown as '?'), then its full length when it was cut.
std::string QuoteValue(const std::string& value);
