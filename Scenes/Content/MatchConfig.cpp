/*
 * Builds the settings of the pitch and of the match effects by filling a struct with built-in
 * values and then laying the JSON file over it. The order matters: the defaults must be in place
 * first, because a field the file leaves out keeps whatever the struct already holds. Single
 * values are overlaid one by one, while lists have their own rules on length and on what a new
 * entry starts from. The two loaders share no state and read their file anew on each call.
 */
#include "MatchConfig.h"

#include "LenientJson.h"
#include "core/Log.h"

namespace gameplay {
namespace {
using content::Read;
using content::ToColor;
using nlohmann::json;

json ReadContent(const std::string& file) {
    return content::ReadObjectFile(file, "Match", "using the built-in values");
}

// Overlays j on whatever p already holds, so the caller chooses the defaults by what it passes in.
// Anything but an object leaves p unchanged.
void ReadParticle(const json& j, ParticleDef& p) {
    if (!j.is_object()) return;
    Read(j, "position", p.position);
    Read(j, "colors", p.colors);
    // Read after "colors", so a valid single "color" wins when both are given and becomes a list
    // of one.
    if (j.contains("color")) {
        Color c;
        if (ToColor(j["color"], c)) p.colors = {c};
    }
    Read(j, "rate", p.rate);
    Read(j, "lifetime", p.lifetime);
    Read(j, "speed", p.speed);
    Read(j, "size", p.size);
    Read(j, "radius", p.radius);
    Read(j, "count", p.count);
    Read(j, "additive", p.additive);
    Read(j, "texture", p.texture);
}
}  // namespace

FieldConfig LoadFieldConfig() {
    FieldConfig f;
    // The boxes fit the default frame. For the first goal x runs from 33 - 1 = 32, the half-length
    // of the field, to 34, which is the goal depth of 2; y runs from 0 to 4, the goal height; z
    // reaches 4 to each side, the half-width of the mouth.
    f.goals = {{"GoalTrigger1", {33, 2, 0}, {1, 2, 4}, "boy"},
               {"GoalTrigger2", {-33, 2, 0}, {1, 2, 4}, "girl"}};
    f.cameraPoints = {{"CameraPoint0", {-38, 18, -40}, {0, 0, 0}},
                      {"CameraPoint1", {0, 7.7f, -15}, {0, 0.2f, 0}},
                      {"CameraPoint2", {22, 5, -9}, {32, 1, 0}},
                      {"CameraPoint3", {-22, 5, -9}, {-32, 1, 0}},
                      {"CameraPoint4", {0, 4, -19}, {0, 2, 0}}};
    json j = ReadContent("field.json");
    Read(j, "fieldSize", f.fieldSize);
    if (j.contains("ground")) {
        Read(j["ground"], "size", f.groundSize);
        Read(j["ground"], "color", f.groundColor);
    }
    // The loop overlays the two built-in goals by position, so the list must have exactly that
    // length. The goals are not recomputed when "fieldSize" or "goalFrame" changes.
    if (j.contains("goals") && j["goals"].is_array() && j["goals"].size() == 2) {
        for (size_t i = 0; i < 2; ++i) {
            const json& g = j["goals"][i];
            Read(g, "name", f.goals[i].name);
            Read(g, "position", f.goals[i].position);
            Read(g, "extents", f.goals[i].extents);
            Read(g, "goalType", f.goals[i].goalType);
        }
    } else if (j.contains("goals")) {
        Log::Warning("field.json: \"goals\" must list exactly two goals; using the built-in goals");
    }
    if (j.contains("goalFrame")) {
        const json& g = j["goalFrame"];
        Read(g, "mouthHalfWidth", f.mouthHalfWidth);
        Read(g, "height", f.goalHeight);
        Read(g, "depth", f.goalDepth);
        Read(g, "postRadius", f.postRadius);
        Read(g, "netThickness", f.netThickness);
        Read(g, "postColor", f.postColor);
        Read(g, "netColor", f.netColor);
    }
    if (j.contains("cameraPoints") && j["cameraPoints"].is_array() &&
        j["cameraPoints"].size() >= 5) {
        // The size check above means this can only keep or lengthen the list. Points 0 to 4 start
        // from the built-in ones; later points start with zero vectors and no name.
        f.cameraPoints.resize(j["cameraPoints"].size());
        for (size_t i = 0; i < f.cameraPoints.size(); ++i) {
            const json& c = j["cameraPoints"][i];
            // Only added points have an empty name here, so the sixth becomes "CameraPoint5"
            // unless the file names it.
            if (f.cameraPoints[i].name.empty())
                f.cameraPoints[i].name = "CameraPoint" + std::to_string(i);
            Read(c, "name", f.cameraPoints[i].name);
            Read(c, "position", f.cameraPoints[i].position);
            Read(c, "lookAt", f.cameraPoints[i].lookAt);
        }
    } else if (j.contains("cameraPoints")) {
        Log::Warning(
            "field.json: \"cameraPoints\" needs at least five points; using the built-in points");
    }
    return f;
}

GameplayConfig LoadGameplayConfig() {
    GameplayConfig c;
    const std::vector<Color> party = {
        {1, 0.3f, 0.3f}, {1, 0.85f, 0.2f}, {0.3f, 0.8f, 1}, {0.5f, 1, 0.4f}};
    c.celebration = {{{-18, 0.5f, 22}, party}, {{18, 0.5f, 22}, party}};
    // Values follow the field order of ParticleDef: 150 particles per second living 5 s come to
    // about 750 at once while it runs.
    c.celebrateParticle = {{0, 14, 0}, party, 150, 5, 0, 0.25f, 14};
    // This effect and the next have a rate of 0, so their particles come from the burst count, 14
    // and 70.
    c.kickParticle = {{0, 0, 0}, {{1, 1, 1, 0.9f}}, 0, 0.45f, 3.5f, 0.18f, 0.2f, 14};
    c.goalParticle = {{0, 0, 0}, party, 0, 1.6f, 7, 0.3f, 0.3f, 70};
    c.powerUps = {
        {"lightning", {{0, 0, 0}, {{1, 1, 1}, {1, 0.95f, 0.75f}}, 60, 0.35f, 2.5f, 0.6f, 0.4f}},
        {"sand", {{0, 0, 0}, {{1, 1, 1}, {1, 0.85f, 0.6f}}, 30, 1.2f, 1.2f, 0.25f, 0.4f}},
        {"snow", {{0, 0, 0}, {{1, 1, 1}, {0.85f, 0.92f, 1}}, 40, 1.4f, 0.8f, 0.18f, 0.4f}},
        {"tornado", {{0, 0, 0}, {{0.75f, 0.75f, 0.8f}}, 50, 0.9f, 3, 0.4f, 0.4f}}};
    // The shot's effect shows the power-up's own picture, as the rewarded video showed it.
    const std::pair<const char*, const char*> pictures[] = {{"lightning", "Textures/FX/lightning"},
                                                            {"sand", "Textures/FX/leaf"},
                                                            {"snow", "Textures/FX/snowflake"},
                                                            {"tornado", "Textures/FX/swirl"}};
    // Matches by name, not by position. It runs before the file is read, so a "texture" given
    // there still replaces the picture.
    for (const auto& [name, picture] : pictures)
        for (auto& [effect, def] : c.powerUps)
            if (effect == name) def.texture = picture;
    // Figures 0 to 9 stand at x = -15 to -1.5 in steps of 1.5, figure 10 stands alone at x = 0,
    // nearer the pitch and taller, and figures 11 to 15 run from x = 3 to 9. Height 0.4 and z = 25
    // fit the default stand: one step up, and half a step depth (0.6) behind its front at 24.4.
    // Moving the stand in the file does not move them.
    for (int i = 0; i < 16; ++i) {
        bool home = i > 10;
        float x =
            i < 10 ? -15.0f + 1.5f * float(i) : (i == 10 ? 0.0f : 1.5f + 1.5f * float(i - 10));
        c.figures.push_back({{x, i == 10 ? 0.0f : 0.4f, i == 10 ? 23.0f : 25.0f},
                             i == 10
                                 ? Color(0.25f, 0.45f, 0.75f)
                                 : (home ? Color(0.9f, 0.22f, 0.21f) : Color(0.98f, 0.76f, 0.1f)),
                             i % 2 == 1,
                             i == 10 ? 1.75f : 1.45f});
    }

    json j = ReadContent("gameplay.json");
    if (j.contains("ball")) {
        const json& b = j["ball"];
        Read(b, "radius", c.ball.radius);
        Read(b, "mass", c.ball.mass);
        Read(b, "drag", c.ball.drag);
        Read(b, "angularDrag", c.ball.angularDrag);
        Read(b, "bounciness", c.ball.bounciness);
        Read(b, "friction", c.ball.friction);
        Read(b, "shadowRadius", c.ball.shadowRadius);
    }
    if (j.contains("landMarker")) {
        Read(j["landMarker"], "radius", c.markerRadius);
        Read(j["landMarker"], "color", c.markerColor);
    }
    Read(j, "goalNotice", c.goalNotice);
    if (j.contains("crowd") && j["crowd"].is_object()) {
        const json& cr = j["crowd"];
        // The contains() tests are needed because operator[] on a const object requires the key to
        // exist.
        if (cr.contains("stand")) {
            const json& s = cr["stand"];
            Read(s, "frontZ", c.standFrontZ);
            Read(s, "length", c.standLength);
            Read(s, "stepDepth", c.stepDepth);
            Read(s, "stepHeight", c.stepHeight);
            Read(s, "steps", c.standSteps);
            Read(s, "color", c.standColor);
        }
        Read(cr, "skin", c.skin);
        Read(cr, "trousers", c.trousers);
        if (cr.contains("figures") && cr["figures"].is_array()) {
            // The file's crowd replaces the built-in one as a whole, and each figure starts from
            // the FigureDef defaults.
            std::vector<FigureDef> figures;
            for (const json& f : cr["figures"]) {
                FigureDef d;
                Read(f, "position", d.position);
                Read(f, "shirt", d.shirt);
                Read(f, "girl", d.girl);
                Read(f, "height", d.height);
                // Figures of 0.3 m or less are dropped before the count below, so 12 entries with
                // one of them too small fall back to the built-in crowd. A drop also moves the
                // later figures down one number.
                if (d.height > 0.3f) figures.push_back(d);
            }
            // The crowd reactions address figures 0-10 by number: fewer would leave them out.
            if (figures.size() >= 12)
                c.figures = figures;
            else
                Log::Warning(
                    "gameplay.json: the crowd needs at least 12 figures; using the built-in crowd");
        }
    }
    if (j.contains("celebration") && j["celebration"].is_array()) {
        std::vector<ParticleDef> list;
        for (const json& p : j["celebration"]) {
            // Each entry starts as a copy of the first built-in emitter, so one without a position
            // lands at x = -18. The new list is kept apart until the loop ends because front()
            // must still be that emitter.
            ParticleDef d = c.celebration.front();
            ReadParticle(p, d);
            list.push_back(d);
        }
        c.celebration = list;
    }
    if (j.contains("celebrateParticle")) ReadParticle(j["celebrateParticle"], c.celebrateParticle);
    if (j.contains("kickParticle")) ReadParticle(j["kickParticle"], c.kickParticle);
    if (j.contains("goalParticle")) ReadParticle(j["goalParticle"], c.goalParticle);
    // Walks the built-in names, so the file can restyle these effects but not add one; other names
    // are ignored without a message.
    if (j.contains("powerUps") && j["powerUps"].is_object())
        for (auto& [name, def] : c.powerUps)
            if (j["powerUps"].contains(name)) ReadParticle(j["powerUps"][name], def);
    return c;
}

}  // namespace gameplay
