/*
 * Turns a script of JSON lines into events sorted by frame, and feeds their input to the engine.
 * ParseScript splits the text and ParseLine checks each object and fills one event;
 * ApplyScriptInput later queues it. Keys that are not built in are looked up in a registry shared
 * by the whole process, so RegisterScriptEvent must run before a script using them is parsed.
 * Neither the registry nor the current line number is locked.
 */
#include "Script.h"

#include <map>

#include "CommandLine.h"
#include "core/Screen.h"

namespace {
// Built on first use, so registering from another file's static initializer does not depend on
// initialization order.
std::map<std::string, ScriptExtension>& Extensions() {
    static std::map<std::string, ScriptExtension> m;
    return m;
}

// Reads a required number into `out`, which is left alone on failure. Error texts in these helpers
// have no subject, because ParseScript puts "script line N " in front.
bool Fraction(const nlohmann::json& j, const char* key, float& out, std::string& err) {
    if (!j.contains(key) || !j[key].is_number()) {
        err = std::string("needs a number \"") + key + "\"";
        return false;
    }
    double v = j[key].get<double>();
    // Written as a negation so that NaN is refused too: both comparisons are false for it.
    if (!(v >= 0.0 && v <= 1.0)) {
        err = std::string("\"") + key + "\" must be a screen fraction from 0 to 1";
        return false;
    }
    out = float(v);
    return true;
}

// Checks one line and fills `e`. On failure `e` may be half filled, and ParseScript drops it.
bool ParseLine(const nlohmann::json& j, ScriptEvent& e, std::string& err) {
    if (!j.is_object()) {
        err = "is not a JSON object";
        return false;
    }
    // The type test has to come before get(), which throws on a value that is not a number. A
    // number written as 5.0 is a float to the JSON library and is refused.
    if (!j.contains("frame") || !j["frame"].is_number_integer() ||
        j["frame"].get<long long>() < 1 || j["frame"].get<long long>() > 1000000000LL) {
        err = "needs \"frame\": a whole number from 1";
        return false;
    }
    e.frame = long(j["frame"].get<long long>());
    // Counts every member except "frame" and "down", unknown ones included. A line with "frame",
    // "key" and "down" counts 1; adding "quit" makes it 2, and it is refused.
    int actions = 0;
    for (auto& [k, v] : j.items()) {
        if (k == "frame" || k == "down") continue;
        ++actions;
    }
    if (actions != 1) {
        err = "needs exactly one of \"key\", \"pad\", \"touch\", \"mouse\", \"dump\", \"quit\"";
        return false;
    }
    // Concerns the top level only: a mouse event carries its own "down" inside its object.
    if (j.contains("down") && !j.contains("key") && !j.contains("pad")) {
        err = "\"down\" belongs to a \"key\" or \"pad\" event";
        return false;
    }
    if (j.contains("pad")) {
        e.kind = ScriptEvent::Kind::Pad;
        // The lookup result is stored and tested in one step, with None meaning an unknown name.
        // is_string() must come first, as get<std::string>() throws on other types.
        if (!j["pad"].is_string() ||
            (e.pad = Input::PadButtonFromName(j["pad"].get<std::string>())) == PadButton::None) {
            err = "has an unknown pad button name (SDL's names: a, b, start, dpup ...)";
            return false;
        }
        // There is no default: press and release are separate events, and each must say which it
        // is.
        if (!j.contains("down") || !j["down"].is_boolean()) {
            err = "needs \"down\": true or false";
            return false;
        }
        e.down = j["down"].get<bool>();
    } else if (j.contains("key")) {
        e.kind = ScriptEvent::Kind::Key;
        if (!j["key"].is_string() ||
            (e.key = Input::KeyFromName(j["key"].get<std::string>())) == KeyCode::None) {
            err = "has an unknown key name";
            return false;
        }
        if (!j.contains("down") || !j["down"].is_boolean()) {
            err = "needs \"down\": true or false";
            return false;
        }
        e.down = j["down"].get<bool>();
    } else if (j.contains("touch")) {
        e.kind = ScriptEvent::Kind::Touch;
        const auto& t = j["touch"];
        if (!t.is_object()) {
            err = "\"touch\" must be an object";
            return false;
        }
        if (!t.contains("id") || !t["id"].is_number_integer() || t["id"].get<long long>() < 0 ||
            t["id"].get<long long>() > 1000) {
            err = "\"touch\" needs \"id\": a whole number from 0 to 1000";
            return false;
        }
        e.id = int(t["id"].get<long long>());
        // Kept as fractions, so one script fits different screen sizes.
        if (!Fraction(t, "x", e.x, err) || !Fraction(t, "y", e.y, err)) return false;
        static const std::map<std::string, TouchPhase> phases = {
            {"began", TouchPhase::Began},
            {"moved", TouchPhase::Moved},
            {"stationary", TouchPhase::Stationary},
            {"ended", TouchPhase::Ended},
            {"canceled", TouchPhase::Canceled}};
        if (!t.contains("phase") || !t["phase"].is_string() ||
            !phases.count(t["phase"].get<std::string>())) {
            err = "\"touch\" needs \"phase\": began, moved, stationary, ended or canceled";
            return false;
        }
        // at() cannot throw here, since the name was found in the map just above.
        e.phase = phases.at(t["phase"].get<std::string>());
    } else if (j.contains("mouse")) {
        e.kind = ScriptEvent::Kind::Mouse;
        const auto& m = j["mouse"];
        if (!m.is_object()) {
            err = "\"mouse\" must be an object";
            return false;
        }
        if (!Fraction(m, "x", e.x, err) || !Fraction(m, "y", e.y, err)) return false;
        // Without "button" the event keeps its default of -1 and only moves the pointer.
        if (m.contains("button")) {
            if (!m["button"].is_number_integer() || m["button"].get<long long>() < 0 ||
                m["button"].get<long long>() > 2) {
                err = "\"mouse\" \"button\" must be 0, 1 or 2";
                return false;
            }
            e.button = int(m["button"].get<long long>());
            if (!m.contains("down") || !m["down"].is_boolean()) {
                err = "\"mouse\" with a button needs \"down\": true or false";
                return false;
            }
            e.down = m["down"].get<bool>();
        }
    } else if (j.contains("dump")) {
        e.kind = ScriptEvent::Kind::Dump;
        // The presence of the key already selects the kind, so a false is refused rather than
        // taken as a request.
        if (!j["dump"].is_boolean() || !j["dump"].get<bool>()) {
            err = "\"dump\" must be true";
            return false;
        }
    } else if (j.contains("quit")) {
        e.kind = ScriptEvent::Kind::Quit;
        if (!j["quit"].is_boolean() || !j["quit"].get<bool>()) {
            err = "\"quit\" must be true";
            return false;
        }
    } else {
        // By now the line has exactly one action and no "down", so the loop finds that single key.
        std::string key;
        for (auto& [k, v] : j.items())
            if (k != "frame") key = k;
        const ScriptExtension* ext = FindScriptEvent(key);
        if (!ext) {
            err = "has an unknown event " + QuoteValue(key);
            return false;
        }
        // An extension may leave `validate` empty, and then any value is accepted. Calling an
        // empty std::function would throw.
        std::string why = ext->validate ? ext->validate(j[key]) : std::string();
        if (!why.empty()) {
            err = "\"" + key + "\" " + why;
            return false;
        }
        e.kind = ScriptEvent::Kind::Custom;
        e.custom = key;
        // The value is only stored; the extension's `apply` is not called during parsing.
        e.data = j[key];
    }
    return true;
}
}  // namespace

namespace {
int g_currentLine = 0;
}

int CurrentScriptLine() {
    return g_currentLine;
}
void SetCurrentScriptLine(int line) {
    g_currentLine = line;
}

// Registering a key again replaces its extension. ParseLine tests the built-in keys first, so an
// extension named "key" or "quit" would not be reached.
void RegisterScriptEvent(const std::string& key, ScriptExtension ext) {
    Extensions()[key] = std::move(ext);
}

// The pointer stays valid while more keys are added, because std::map does not move its entries.
// Null means the key is unknown.
const ScriptExtension* FindScriptEvent(const std::string& key) {
    auto it = Extensions().find(key);
    return it == Extensions().end() ? nullptr : &it->second;
}

// All or nothing: `out` is emptied at the start and again on any error.
bool ParseScript(std::string_view text, std::vector<ScriptEvent>& out, std::string& error) {
    out.clear();
    int lineNo = 0;
    size_t pos = 0;
    // The "<=" lets the text after the last newline through as a line, even when empty. For
    // "a\nb", of size 3, `pos` goes 0, 2, 4 and the loop ends.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        // Blank lines count too, so the number in a message matches the one in an editor.
        ++lineNo;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        std::string why;
        if (line.find('\0') != std::string_view::npos) {
            error = "script line " + std::to_string(lineNo) + " holds a NUL byte";
            out.clear();
            return false;
        }
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos) continue;
        // The false turns exceptions off: bad JSON comes back as a discarded value, tested below.
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        ScriptEvent e;
        if (j.is_discarded()) {
            why = "is not valid JSON";
        } else if (!ParseLine(j, e, why)) {
        } else {
            e.line = lineNo;
            out.push_back(std::move(e));
            continue;
        }
        error = "script line " + std::to_string(lineNo) + " " + why;
        out.clear();
        return false;
    }
    // Events of one frame apply in file order; frames may be listed in any order.
    std::stable_sort(out.begin(), out.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

void ApplyScriptInput(const ScriptEvent& e) {
    // Uses the screen size at the time of the call: x = 0.5 on a width of 1280 gives 640. Key and
    // pad events leave x and y at 0 and ignore the result.
    float px = e.x * float(Screen::width), py = e.y * float(Screen::height);
    switch (e.kind) {
        case ScriptEvent::Kind::Pad:
            Input::QueuePadButton(e.pad, e.down);
            break;
        case ScriptEvent::Kind::Key:
            Input::QueueKey(e.key, e.down);
            break;
        case ScriptEvent::Kind::Touch:
            Input::QueueTouch(e.id, px, py, e.phase);
            break;
        case ScriptEvent::Kind::Mouse:
            // The move is queued before the button, so that the click lands at the event's
            // position.
            Input::QueueMouseMove(px, py);
            if (e.button >= 0) Input::QueueMouseButton(e.button, e.down);
            break;
        // Dump, Quit and Custom events queue no input.
        default:
            break;
    }
}
