#pragma once
// Walking the real program as a player would, launch after launch on one data folder: a script
// grows step by step, Look runs what is written so far (on a copy of the folder, so looking
// changes nothing) to aim the next click at what a dump shows, and Launch runs it for real.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "RunProgram.h"

namespace road {
using nlohmann::json;

inline constexpr double kW = 1280, kH = 720;  // the default virtual screen
using Point = std::pair<double, double>;      // pixels, top-left origin

inline std::string Line(const json& j) {
    return j.dump() + "\n";
}
inline std::string Dump(int frame) {
    return Line({{"frame", frame}, {"dump", true}});
}
/// A key held from `frame` for `frames` frames.
inline std::string Key(int frame, const char* key, int frames = 1) {
    return Line({{"frame", frame}, {"key", key}, {"down", true}}) +
           Line({{"frame", frame + frames}, {"key", key}, {"down", false}});
}
/// A left click at a point in pixels: down at `frame`, up one frame later.
inline std::string Click(int frame, Point at) {
    auto m = [&](int f, bool down) {
        return Line(
            {{"frame", f},
             {"mouse",
              {{"x", at.first / kW}, {"y", at.second / kH}, {"button", 0}, {"down", down}}}});
    };
    return m(frame, true) + m(frame + 1, false);
}

inline Point Centre(const json& rect) {
    return {rect[0].get<double>() + rect[2].get<double>() / 2,
            rect[1].get<double>() + rect[3].get<double>() / 2};
}

/// The centre of the retained-UI element at `path` (the `ui` section).
inline Point UiCentre(const json& dump, const std::string& path) {
    for (const json& e : dump["ui"])
        if (e["path"] == path && e.contains("rect")) return Centre(e["rect"]);
    ADD_FAILURE() << "no ui element " << path;
    return {0, 0};
}

/// Button `index` of the visible menu of class `menu` (the `menus` section), or an empty object.
inline json MenuButton(const json& dump, const std::string& menu, int index) {
    for (const json& m : dump["menus"])
        if (m["class"] == menu)
            for (const json& b : m["buttons"])
                if (b["index"] == index) return b;
    return json::object();
}
inline Point ButtonCentre(const json& dump, const std::string& menu, int index) {
    const json b = MenuButton(dump, menu, index);
    if (b.contains("rect")) return Centre(b["rect"]);
    ADD_FAILURE() << "no button " << index << " of " << menu << " in " << dump["menus"].dump();
    return {0, 0};
}

/// The classes of the visible menus.
inline std::vector<std::string> Visible(const json& dump) {
    std::vector<std::string> v;
    for (const json& m : dump["menus"]) v.push_back(m["class"]);
    return v;
}

/// One data folder and the launches made on it.
struct Road {
    TempDir dir;
    std::vector<std::string> args;  ///< every launch's options besides frames, script and folder
    std::string script;             ///< the launch being written

    /// Runs the script so far up to a dump at `frame`, on a copy of the data folder.
    json Look(int frame) {
        TempDir scratch;
        const std::string data = scratch / "data";
        if (std::filesystem::exists(dir / "data"))
            std::filesystem::copy(dir / "data", data, std::filesystem::copy_options::recursive);
        std::filesystem::remove(std::filesystem::path(data) / "flowercup.lock");
        for (const json& d : Run(scratch, data, script + Dump(frame), frame))
            if (d["frame"] == frame) return d;
        ADD_FAILURE() << "no dump at frame " << frame;
        return json::object();
    }

    /// Runs the script for `frames` frames on the data folder and starts a new one; the dumps.
    std::vector<json> Launch(int frames) {
        std::vector<json> dumps = Run(dir, dir / "data", script, frames);
        script.clear();
        return dumps;
    }

    /// The dump of `frame` among `dumps`.
    static const json& At(const std::vector<json>& dumps, int frame) {
        for (const json& d : dumps)
            if (d["frame"] == frame) return d;
        static const json none = json::object();
        ADD_FAILURE() << "no dump at frame " << frame;
        return none;
    }

private:
    std::vector<json> Run(const TempDir& where, const std::string& data, const std::string& s,
                          int frames) {
        std::vector<std::string> all = {"--headless",
                                        "--seed",
                                        "7",
                                        "--frames",
                                        std::to_string(frames),
                                        "--script",
                                        where.Write("s.jsonl", s),
                                        "--data-dir",
                                        data};
        all.insert(all.end(), args.begin(), args.end());
        ProgramResult r = RunProgram(all);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::vector<json> dumps;
        for (const std::string& line : r.lines()) dumps.push_back(json::parse(line));
        return dumps;
    }
};
}  // namespace road
