/*
 * Lays the values found in a JSON document over a complete built-in yard. LoadConfig fetches the
 * document and hands it to ReadConfig, which starts from BuiltIn and works through one section at
 * a time. Single fields are overwritten in place, while a list replaces the built-in list as a
 * whole. Limits that depend on other fields are applied only after those fields are read.
 */
#include "SchoolyardConfig.h"

#include <algorithm>
#include <cmath>

#include "LenientJson.h"
#include "core/Log.h"

namespace schoolyard {
namespace {
using nlohmann::json;

// ---- Reading ----------------------------------------------------------------------------------

using content::Num;
using content::Read;
using content::ToColor;
using content::ToVec2;

/// A list of objects read by `one`; absent or not a list keeps `out`.
template <class T, class F>
void ReadList(const json& j, const char* key, std::vector<T>& out, F&& one) {
    // The contains test must come before j[key]: indexing a const json with a missing key is
    // undefined.
    if (!j.is_object() || !j.contains(key)) return;
    if (!j[key].is_array()) {
        Log::Warning("schoolyard.json: \"", key, "\" must be a list; using the built-in one");
        return;
    }
    // Collected apart and then assigned, so the file's list replaces the built-in one instead of
    // adding to it, and an empty list leaves nothing. Each item starts from the defaults of T, not
    // from a built-in entry. Entries that are not objects or that `one` refuses are dropped
    // without a warning.
    std::vector<T> list;
    for (const json& e : j[key]) {
        T item;
        if (e.is_object() && one(e, item)) list.push_back(item);
    }
    out = list;
}
// Scales v to length 1, so {3, 4} becomes {0.6, 0.8}. A vector near zero gives the fallback
// instead of a division by zero; so does a NaN, because the comparison is then false.
Vector2 Direction(Vector2 v, Vector2 fallback) {
    float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > 1e-4f ? v / len : fallback;
}

Config BuiltIn() {
    Config c;
    c.plazas = {{{8, 37.5f}, {104, 15}, {0.86f, 0.83f, 0.76f, 1}}};
    // The last two runs stop at x = 4 and x = -4, which leaves an 8 m opening in the side at z =
    // 30.
    c.fence.segments = {{{-44, -30}, {44, -30}},
                        {{44, -30}, {44, 30}},
                        {{-44, 30}, {-44, -30}},
                        {{44, 30}, {4, 30}},
                        {{-4, 30}, {-44, 30}}};
    BuildingDef main;
    main.name = "Main";
    main.center = {-4, 39};
    main.size = {50, 7.2f, 9};
    main.clock = true;
    c.buildings = {main};
    // Ten trees from x = -34 to 23.6 (-34 + 6.4 * 9), just behind the main building, whose 9 m
    // depth around z = 39 ends at 43.5.
    for (int i = 0; i < 10; ++i)
        c.trees.push_back({{-34.0f + 6.4f * float(i), 44.0f}, 11.0f, false});
    return c;
}
}  // namespace

Config ReadConfig(const json& j) {
    Config c = BuiltIn();
    if (!j.is_object()) return c;
    if (j.contains("sky")) {
        Read(j["sky"], "zenith", c.skyZenith);
        Read(j["sky"], "horizon", c.skyHorizon);
        Read(j["sky"], "below", c.skyBelow);
    }
    if (j.contains("fog")) {
        const json& f = j["fog"];
        Read(f, "enabled", c.fog);
        Read(f, "color", c.fogColor);
        Read(f, "start", c.fogStart);
        Read(f, "end", c.fogEnd);
        // Negated so that a NaN fails too. Both values are reset together: a file giving only
        // "end": 80 leaves start at 90, and the pair goes back to 90 and 420.
        if (!(c.fogEnd > c.fogStart)) {
            Log::Warning(
                "schoolyard.json: fog \"end\" must lie beyond \"start\"; using 90 to 420 m");
            c.fogStart = 90.0f;
            c.fogEnd = 420.0f;
        }
    }
    if (j.contains("outerGround")) {
        Read(j["outerGround"], "size", c.outerGroundSize);
        Read(j["outerGround"], "color", c.outerGroundColor);
    }
    // A patch without "size" keeps the 1 by 1 m default and is accepted; a zero or negative side
    // drops it.
    auto patch = [](const json& e, PatchDef& p) {
        Read(e, "center", p.center);
        Read(e, "size", p.size);
        Read(e, "color", p.color);
        return p.size.x > 0 && p.size.y > 0;
    };
    ReadList(j, "plazas", c.plazas, patch);
    ReadList(j, "flowerBeds", c.flowerBeds, patch);
    if (j.contains("track")) {
        const json& t = j["track"];
        Read(t, "innerHalfSize", c.track.innerHalfSize);
        Read(t, "width", c.track.width);
        Read(t, "cornerRadius", c.track.cornerRadius);
        Read(t, "lanes", c.track.lanes);
        Read(t, "color", c.track.color);
        Read(t, "lineColor", c.track.lineColor);
        Read(t, "lineWidth", c.track.lineWidth);
        c.track.width = std::max(c.track.width, 0.5f);
        c.track.lanes = std::clamp(c.track.lanes, 1, 12);
        c.track.cornerRadius = std::clamp(
            c.track.cornerRadius, 0.1f, std::min(c.track.innerHalfSize.x, c.track.innerHalfSize.y));
    }
    if (j.contains("fence")) {
        const json& f = j["fence"];
        Read(f, "height", c.fence.height);
        Read(f, "postSpacing", c.fence.postSpacing);
        Read(f, "postColor", c.fence.postColor);
        Read(f, "railColor", c.fence.railColor);
        Read(f, "meshColor", c.fence.meshColor);
        c.fence.postSpacing = std::max(c.fence.postSpacing, 0.5f);
        ReadList(f, "segments", c.fence.segments,
                 [](const json& e, std::pair<Vector2, Vector2>& s) {
                     // A run needs both ends; one that is absent or unreadable drops that run
                     // alone.
                     return e.contains("from") && e.contains("to") && ToVec2(e["from"], s.first) &&
                            ToVec2(e["to"], s.second);
                 });
    }
    ReadList(j, "buildings", c.buildings, [](const json& e, BuildingDef& b) {
        Read(e, "name", b.name);
        Read(e, "center", b.center);
        Read(e, "size", b.size);
        Read(e, "front", b.front);
        b.front = Direction(b.front, {0, -1});
        Read(e, "storeys", b.storeys);
        std::string roof = "flat";
        Read(e, "roof", roof);
        b.pitchedRoof = roof == "pitched";
        Read(e, "roofHeight", b.roofHeight);
        Read(e, "wall", b.wall);
        Read(e, "trim", b.trim);
        Read(e, "roofColor", b.roofColor);
        Read(e, "windowSpacing", b.windowSpacing);
        Read(e, "windowSize", b.windowSize);
        Read(e, "windowSill", b.windowSill);
        Read(e, "door", b.door);
        Read(e, "clock", b.clock);
        b.storeys = std::clamp(b.storeys, 1, 6);
        // Must follow the reading of windowSize: windows 1.7 m wide need a spacing of at least 2.0
        // m, which keeps 0.3 m of wall between neighbours.
        b.windowSpacing = std::max(b.windowSpacing, b.windowSize.x + 0.3f);
        return b.size.x > 1 && b.size.y > 1 && b.size.z > 1;
    });
    // Trees: single ones, and rows spread evenly from one end to the other.
    std::vector<TreeDef> trees;
    // Set once either list is present, even an empty one: "trees": [] removes the ten built-in
    // trees, and "treeRows" alone replaces them too.
    bool anyTrees = false;
    auto kind = [](const json& e) {
        std::string k = "round";
        Read(e, "kind", k);
        return k == "cone";
    };
    if (j.contains("trees") && j["trees"].is_array()) {
        anyTrees = true;
        for (const json& e : j["trees"]) {
            TreeDef t;
            if (!e.is_object() || !e.contains("position") || !ToVec2(e["position"], t.position))
                continue;
            Read(e, "height", t.height);
            t.conifer = kind(e);
            trees.push_back(t);
        }
    }
    if (j.contains("treeRows") && j["treeRows"].is_array()) {
        anyTrees = true;
        for (const json& e : j["treeRows"]) {
            Vector2 a, b;
            if (!e.is_object() || !e.contains("from") || !e.contains("to") ||
                !ToVec2(e["from"], a) || !ToVec2(e["to"], b))
                continue;
            int count = 2;
            float height = 7.0f;
            Read(e, "count", count);
            Read(e, "height", height);
            count = std::clamp(count, 1, 100);
            for (int i = 0; i < count; ++i) {
                // Share of the way from a to b: five trees stand at 0, 0.25, 0.5, 0.75 and 1. A
                // single tree goes to the middle, which also avoids dividing by count - 1 = 0.
                float t = count == 1 ? 0.5f : float(i) / float(count - 1);
                trees.push_back({a + (b - a) * t, height, kind(e)});
            }
        }
    }
    if (anyTrees) c.trees = trees;
    // Done after the lists are merged, so one limit covers single trees, rows and the built-in
    // ones.
    for (TreeDef& t : c.trees) t.height = std::clamp(t.height, 1.0f, 40.0f);
    if (j.contains("treeColors")) {
        const json& t = j["treeColors"];
        Read(t, "leaves", c.leaves);
        Read(t, "needles", c.needles);
        Read(t, "trunk", c.trunk);
        Read(t, "shadow", c.treeShadow);
    }
    ReadList(j, "benches", c.benches, [](const json& e, BenchDef& b) {
        if (!e.contains("position") || !ToVec2(e["position"], b.position)) return false;
        Read(e, "front", b.front);
        b.front = Direction(b.front, {0, 1});
        Read(e, "length", b.length);
        return b.length > 0.3f;
    });
    if (j.contains("benchColors")) {
        Read(j["benchColors"], "wood", c.benchWood);
        Read(j["benchColors"], "frame", c.benchFrame);
    }
    Read(j, "flowerColors", c.flowers);
    if (j.contains("flagPole")) {
        const json& f = j["flagPole"];
        // The kind of value is the switch: an object keeps the pole, while false or null removes
        // it.
        c.flagPole = f.is_object();
        Read(f, "position", c.flagPolePosition);
        Read(f, "height", c.flagPoleHeight);
        Read(f, "flagColor", c.flagColor);
        Read(f, "flagSize", c.flagSize);
    }
    if (j.contains("hills")) {
        const json& h = j["hills"];
        Read(h, "count", c.hillCount);
        Read(h, "distance", c.hillDistance);
        Read(h, "radius", c.hillRadius);
        Read(h, "height", c.hillHeight);
        Read(h, "colors", c.hillColors);
        c.hillCount = std::clamp(c.hillCount, 0, 200);
    }
    return c;
}

Config LoadConfig() {
    return ReadConfig(
        content::ReadObjectFile("schoolyard.json", "Schoolyard", "using the built-in yard"));
}

}  // namespace schoolyard
