/*
 * Lays the menu fields of a JSON text over layouts the caller supplies, checking each value before
 * it is stored. LoadMenuLayouts reads the file and passes its text and the built-in layouts to
 * ParseMenuLayouts, which walks the menus, then their fields, then their buttons through Reader. A
 * value that fails its check adds a message and leaves the target as it was, so one bad field does
 * not cost its neighbours. The messages are logged only after parsing is done.
 */
#include "MenuLayouts.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/Log.h"
#include "core/Resources.h"

namespace menus {
namespace {
using nlohmann::json;

/// Collects the problems of one place ("PauseMenu.buttons[1].Scale") in the file.
struct Reader {
    std::vector<std::string>& problems;

    void Problem(const std::string& where, const std::string& what) {
        problems.push_back(where + " " + what);
    }

    // The type test must come first, since get<double>() throws on a value that is not a number.
    static bool Finite(const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

    // Both numbers are checked before either is stored, so [0.5, "x"] changes nothing. Sizes pass
    // nonNegative as true; positions and origins may be negative.
    void Vec(const json& j, const std::string& where, Vector2& out, bool nonNegative) {
        if (!j.is_array() || j.size() != 2 || !Finite(j[0]) || !Finite(j[1]))
            return Problem(where, "must be two finite numbers [x, y]");
        Vector2 v{j[0].get<float>(), j[1].get<float>()};
        if (nonNegative && (v.x < 0 || v.y < 0)) return Problem(where, "must not be negative");
        out = v;
    }
    void Number(const json& j, const std::string& where, float& out) {
        if (!Finite(j) || j.get<double>() < 0)
            return Problem(where, "must be a finite number >= 0");
        out = j.get<float>();
    }
    void Flag(const json& j, const std::string& where, bool& out) {
        if (!j.is_boolean()) return Problem(where, "must be true or false");
        out = j.get<bool>();
    }
    void Index(const json& j, const std::string& where, int& out) {
        // The range is tested as long long, before the value is narrowed to int. A number written
        // as 1.0 is refused, because JSON parsing stores it as floating point.
        if (!j.is_number_integer() || j.get<long long>() < -1 || j.get<long long>() > 1000)
            return Problem(where, "must be a button index, or -1 for none");
        out = j.get<int>();
    }
    void String(const json& j, const std::string& where, std::string& out) {
        if (!j.is_string()) return Problem(where, "must be a string");
        out = j.get<std::string>();
    }
    void Strings(const json& j, const std::string& where, std::vector<std::string>& out) {
        if (!j.is_array()) return Problem(where, "must be a list of texture paths");
        // Collected apart so that one wrong element leaves the old list whole. A valid list
        // replaces the old one rather than adding to it, and an empty list clears it.
        std::vector<std::string> v;
        for (const json& s : j) {
            if (!s.is_string()) return Problem(where, "must be a list of texture paths");
            v.push_back(s.get<std::string>());
        }
        out = v;
    }

    void ReadButton(const json& j, const std::string& where, ButtonLayout& b) {
        if (!j.is_object()) return Problem(where, "must be an object");
        for (const auto& [key, v] : j.items()) {
            std::string at = where;
            at.append(".").append(key);
            if (key.starts_with("_")) continue;
            // Names must match exactly, including case: "scale" is reported as unknown and the
            // remaining fields are still read.
            if (key == "Position")
                Vec(v, at, b.Position, false);
            else if (key == "Origin")
                Vec(v, at, b.Origin, false);
            else if (key == "Scale")
                Vec(v, at, b.Scale, true);
            else if (key == "ImageSize")
                Vec(v, at, b.ImageSize, true);
            else if (key == "Backs")
                Strings(v, at, b.Backs);
            else if (key == "Image")
                String(v, at, b.Image);
            else if (key == "Image2")
                String(v, at, b.Image2);
            else if (key == "Text")
                String(v, at, b.Text);
            else if (key == "FontSize")
                Number(v, at, b.FontSize);
            else if (key == "ClickOnGrow")
                Flag(v, at, b.ClickOnGrow);
            else
                Problem(at, "is not a button field");
        }
    }

    void ReadMenu(const json& j, const std::string& where, MenuLayout& m) {
        if (!j.is_object()) return Problem(where, "must be an object");
        for (const auto& [key, v] : j.items()) {
            std::string at = where;
            at.append(".").append(key);
            if (key.starts_with("_")) continue;
            if (key == "PlayShowSound")
                Flag(v, at, m.PlayShowSound);
            else if (key == "MenuBack")
                String(v, at, m.MenuBack);
            else if (key == "Back1")
                String(v, at, m.Back1);
            else if (key == "TeamBar")
                String(v, at, m.TeamBar);
            else if (key == "Navigable")
                Flag(v, at, m.Navigable);
            else if (key == "BackButton")
                Index(v, at, m.BackButton);
            else if (key == "DefaultFocus")
                Index(v, at, m.DefaultFocus);
            else if (key == "InputDelay")
                Number(v, at, m.InputDelay);
            else if (key == "buttons") {
                if (!v.is_array()) {
                    Problem(at, "must be a list of buttons");
                    continue;
                }
                // Overlays by index and never shortens the list: with three given buttons, a file
                // listing one changes button 0 and keeps the other two, while a file listing five
                // adds two that start from the ButtonLayout defaults. An empty object passes over
                // a button without changing it.
                for (size_t i = 0; i < v.size(); ++i) {
                    // The slot is made before the entry is read, so index i in the file stays
                    // index i in the menu even when the entry is bad. BackButton and DefaultFocus
                    // refer to these indices.
                    if (i >= m.Buttons.size()) m.Buttons.emplace_back();
                    ReadButton(v[i], at + "[" + std::to_string(i) + "]", m.Buttons[i]);
                }
            } else
                Problem(at, "is not a menu field");
        }
    }
};
}  // namespace

// Takes the layouts by value and edits that copy, which is returned unchanged when the text is not
// a JSON object.
MenuLayouts ParseMenuLayouts(const std::string& text, MenuLayouts layouts,
                             std::vector<std::string>& problems) {
    const json j = json::parse(text, nullptr, false);
    Reader r{problems};
    if (j.is_discarded() || !j.is_object()) {
        r.Problem("the file", "is not a JSON object");
        return layouts;
    }
    for (const auto& [name, menu] : j.items()) {
        if (name.starts_with("_")) continue;
        // Only menus already in the map can be changed. Using find() instead of operator[] keeps
        // an unknown name from creating an empty menu.
        auto it = layouts.find(name);
        if (it == layouts.end()) {
            r.Problem(name, "is not a menu of this scene");
            continue;
        }
        r.ReadMenu(menu, name, it->second);
    }
    return layouts;
}

MenuLayouts LoadMenuLayouts(const std::string& file, MenuLayouts builtIn) {
    const std::string path = Resources::Root() + "/" + file;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warning("Menu layout '", path, "' is missing; using the built-in layout");
        return builtIn;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> problems;
    // builtIn is moved from here and must not be used afterwards; the early return above is its
    // only other use.
    MenuLayouts layouts = ParseMenuLayouts(text.str(), std::move(builtIn), problems);
    for (const std::string& p : problems)
        Log::Warning(file, ": ", p, "; the built-in value stands");
    return layouts;
}

}  // namespace menus
