// The game's own automation script events, beside the engine's keys, touches and dumps:
// "ball" places the ball (tests of shots and saves), "prefs" changes stored keys, "ads" chooses
// how the local advertising service's videos and loads end, "matchLength" shortens the matches,
// "virtualPad" drives a gamepad of the script's own (in a window).
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "ControlBindings.h"
#include "Gameplay/Ball.h"
#include "Gameplay/GameControl.h"
#include "Harness.h"
#include "ads/LocalAdService.h"
#include "app/CommandLine.h"
#include "app/Script.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "input/ScriptPad.h"
#include "physics/Rigidbody.h"
#include "prefs/PlayerPrefs.h"

namespace {
using nlohmann::json;

// ---- Test-only script event: {"frame": N, "ball": {"position": [x,y,z], "velocity": [x,y,z]}}
// ----

// Every number is checked after conversion to float: the ball stays within the schoolyard and
// moves no faster than a kick could send it, so nothing non-finite reaches physics, the landing
// prediction or a dump.
// Over the ground (120 m by 90 m in content/field.json), with a margin; goal lines are at 32.
constexpr float kWorldHalfX = 55.0f;    // m
constexpr float kWorldHalfZ = 40.0f;    // m
constexpr float kWorldTop = 40.0f;      // m above the ground
constexpr float kMaxBallSpeed = 80.0f;  // m/s; the strongest charged shot is some 60

bool ReadVec3(const json& j, Vector3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    float v[3];
    for (int i = 0; i < 3; ++i) {
        if (!j[i].is_number()) return false;
        const double d = j[i].get<double>();
        // A double beyond the float range has no float value (the conversion is undefined).
        if (!(std::fabs(d) <= 1e6)) return false;
        v[i] = float(d);
    }
    out = {v[0], v[1], v[2]};
    return true;
}

std::string ValidateBallEvent(const json& j) {
    Vector3 p, v;
    if (!j.is_object()) return "must be an object with \"position\" and \"velocity\"";
    if (!j.contains("position") || !ReadVec3(j["position"], p))
        return "needs \"position\": three numbers, each within a million";
    if (!j.contains("velocity") || !ReadVec3(j["velocity"], v))
        return "needs \"velocity\": three numbers, each within a million";
    for (const auto& [key, value] : j.items())
        if (key != "position" && key != "velocity")
            return "has an unknown field " + QuoteValue(key);
    if (std::fabs(p.x) > kWorldHalfX || std::fabs(p.z) > kWorldHalfZ || p.y < 0.0f ||
        p.y > kWorldTop)
        return "\"position\" must lie over the ground: x within 55 m of the centre, z within 40 m, "
               "y from 0 to 40 m";
    if (!(Vec::Magnitude(v) <= kMaxBallSpeed)) return "\"velocity\" must be at most 80 m/s";
    return "";
}

// Only in Play: a set piece or a restart waits for its taker's kick, and a ball taken from him
// would leave it waiting for good. Refused with a warning there; the match goes on.
void ApplyBallEvent(const json& j) {
    GameControl* g = GameControl::GeneralGameControl;
    if (!g || !g->BallClass) {
        Log::Warning("Script line ", CurrentScriptLine(),
                     ": \"ball\" event before the match has a ball; ignored");
        return;
    }
    if (g->GameState != GameStates::Play) {
        Log::Warning("Script line ", CurrentScriptLine(), ": \"ball\" event refused in ",
                     ToString(g->GameState), "; the ball can be placed only in Play");
        return;
    }
    Vector3 position, velocity;
    ReadVec3(j["position"], position);
    ReadVec3(j["velocity"], velocity);
    g->ReleaseBall();
    g->GameBall->transform->SetPosition(position);
    if (Rigidbody* rb = g->BallClass->body()) {
        rb->velocity = velocity;
        rb->angularVelocity = Vector3(0);  // a placed ball starts without spin
    }
}

// Script event that changes stored keys the way an unflushed game write does, so runs can start
// from a given saved state: {"frame": 1, "prefs": {"PlayerAllCoin": 500, "CupEnable": null}}.
// Integers, floats and strings are set; null deletes the key.
std::string ValidatePrefsEvent(const nlohmann::json& j) {
    if (!j.is_object()) return "must be an object of keys and values";
    for (const auto& [key, value] : j.items()) {
        if (value.is_number_integer()) {
            bool fits = value.is_number_unsigned() ? value.get<unsigned long long>() <= INT_MAX
                                                   : value.get<long long>() >= INT_MIN &&
                                                         value.get<long long>() <= INT_MAX;
            if (!fits) return "value of " + QuoteValue(key) + " is not a 32-bit integer";
        } else if (value.is_number_float() && !(std::fabs(value.get<double>()) <= FLT_MAX)) {
            return "value of " + QuoteValue(key) + " is out of the float range";
        } else if (!value.is_number_float() && !value.is_string() && !value.is_null()) {
            return "value of " + QuoteValue(key) +
                   " must be an integer, a number, a string or null";
        }
    }
    return "";
}

void ApplyPrefsEvent(const nlohmann::json& j) {
    for (const auto& [key, value] : j.items()) {
        if (value.is_number_integer())
            PlayerPrefs::SetInt(key, value.get<int>());
        else if (value.is_number_float())
            PlayerPrefs::SetFloat(key, value.get<float>());
        else if (value.is_string())
            PlayerPrefs::SetString(key, value.get<std::string>());
        else
            PlayerPrefs::DeleteKey(key);
    }
}
// Script event that chooses how the local advertising service's next advertisements end:
// {"frame": 1, "ads": {"outcome": "complete"}} watches every video to its end and closes it,
// "skip" skips as soon as the skip button is active, "manual" waits for the player (the start),
// "loadError" makes every later load fail (optional "code" and "message"); the first three also
// end a "loadError".
std::string ValidateAdsEvent(const json& j) {
    if (!j.is_object() || !j.contains("outcome") || !j["outcome"].is_string())
        return "must be an object with \"outcome\": \"complete\", \"skip\", \"manual\" or "
               "\"loadError\"";
    const std::string o = j["outcome"];
    if (o != "complete" && o != "skip" && o != "manual" && o != "loadError")
        return "has an unknown outcome \"" + o + "\"";
    for (const auto& [key, value] : j.items()) {
        if (key == "outcome") continue;
        if (o != "loadError" || (key != "code" && key != "message"))
            return "has an unknown field \"" + key + "\"";
        if (key == "code" && (!value.is_number_integer() || value.get<long long>() < INT_MIN ||
                              value.get<long long>() > INT_MAX))
            return "needs \"code\" as a 32-bit integer";
        if (key == "message" && !value.is_string()) return "needs \"message\" as text";
    }
    return "";
}

void ApplyAdsEvent(const json& j) {
    LocalAdService* local = Ads::Local();
    if (!local) {
        Log::Warning("Script \"ads\" event without the local advertising service; ignored");
        return;
    }
    const std::string o = j["outcome"];
    if (o == "loadError") {
        local->FailLoads(j.value("code", 40001),
                         j.value("message", std::string("no advertisement to fill the slot")));
        return;
    }
    local->ClearLoadError();
    local->SetOutcome(o == "complete" ? LocalAdService::Outcome::Complete
                      : o == "skip"   ? LocalAdService::Outcome::Skip
                                      : LocalAdService::Outcome::Manual);
}
// Script event that rebinds as the controls page does: {"frame": 1, "bind": {"action": "Shoot",
// "key": "V"}}, {"bind": {"action": "Shoot", "pad": "y"}} or {"bind": "defaults"}.
std::string ValidateBindEvent(const json& j) {
    if (j.is_string()) return j == "defaults" ? "" : "must be \"defaults\" or an object";
    if (!j.is_object() || !j.contains("action") || !j["action"].is_string() ||
        ControlBindings::ActionFromName(j["action"]) == BindAction::Count)
        return "needs \"action\": Up, Down, Left, Right, Pass, Dribble, Shoot, Sprint, Pause, "
               "Confirm or Back";
    if (j.size() != 2 || (!j.contains("key") && !j.contains("pad")))
        return "needs exactly one of \"key\" and \"pad\" beside \"action\"";
    if (j.contains("key") &&
        (!j["key"].is_string() || Input::KeyFromName(j["key"]) == KeyCode::None))
        return "has an unknown key name";
    if (j.contains("pad") &&
        (!j["pad"].is_string() || Input::PadButtonFromName(j["pad"]) == PadButton::None))
        return "has an unknown pad button name";
    return "";
}

void ApplyBindEvent(const json& j) {
    if (j.is_string()) {
        ControlBindings::RestoreDefaults();
        return;
    }
    const BindAction a = ControlBindings::ActionFromName(j["action"]);
    const BindOutcome out = j.contains("key")
                                ? ControlBindings::SetKey(a, Input::KeyFromName(j["key"]))
                                : ControlBindings::SetPad(a, Input::PadButtonFromName(j["pad"]));
    if (out.result == BindOutcome::Refused)
        Log::Warning("Script line ", CurrentScriptLine(), ": \"bind\" refused: ", out.reason);
}

// ---- Test-only script event: {"frame": 1, "matchLength": 20} ------------------------------------

// The match running at that frame and every one started later in the run last that many seconds
// of game time instead of the stored 3, 5 or 10 minutes, so a test in a real window plays whole
// matches to their end in seconds of wall time. The stored option and the game's rules (a level
// cup match's extra periods, the pauses of goals and restarts) are left as they are.
constexpr double kMaxMatchLength = 600.0;  // s: the longest stored length

std::string ValidateMatchLengthEvent(const json& j) {
    if (!j.is_number() || !(j.get<double>() >= 1.0 && j.get<double>() <= kMaxMatchLength))
        return "must be a number of seconds from 1 to 600";
    return "";
}

/// Gives each match controller the length once, after its Start has read the stored one.
class MatchLengthOverride : public EngineSystem {
public:
    float seconds = 0.0f;

    void SceneCreated(Scene&) override { Rearm(); }
    /// The next controller found, the running one included, gets the length.
    void Rearm() {
        game_.reset();
        shortened_ = false;
    }
    void EndFrame() override {
        Scene* scene = Engine::Get().activeScene();
        if (!scene || scene->name() != "Gameplay") return;
        if (!game_) game_ = FindObjectOfType<GameControl>();
        GameControl* g = game_.get();
        // The slot is the controller's once it started; Start set the stored length.
        if (shortened_ || !g || g != GameControl::GeneralGameControl || !g->Team1) return;
        g->MatchTime = std::min(g->MatchTime, seconds);
        g->MatchLimitTime = seconds;
        shortened_ = true;
        Log::Info("Script: matches last ", seconds, " s");
    }
    void Reset() {
        seconds = 0.0f;
        Rearm();
        Engine::Get().RemoveSystem(this);
    }

private:
    Ref<GameControl> game_;
    bool shortened_ = false;
};

MatchLengthOverride& MatchLength() {
    static MatchLengthOverride system;
    return system;
}

void ApplyMatchLengthEvent(const json& j) {
    MatchLengthOverride& m = MatchLength();
    m.seconds = float(j.get<double>());
    m.Rearm();  // the running match too, at the end of this frame
    Engine::Get().AddSystem(&m);
}

// ---- Script event: {"frame": N, "virtualPad": {"button": "a", "down": true}} or
// {"frame": N, "virtualPad": {"axis": "leftx", "value": -1}}
// ----------------------------------------

// A gamepad of the script's own: in a window, SDL's virtual game controller, whose presses reach
// the game through SDL's device and controller events a frame later, like a real pad's. Headless
// there is no device layer to go through: the event is ignored with a warning.
std::string ValidatePadEvent(const json& j) {
    const char* form =
        "must be {\"button\": NAME, \"down\": true|false} or {\"axis\": \"leftx\"|\"lefty\", "
        "\"value\": -1 to 1}";
    if (!j.is_object() || j.size() != 2) return form;
    if (j.contains("button")) {
        if (!j["button"].is_string() || !j.contains("down") || !j["down"].is_boolean()) return form;
        const std::string b = j["button"];
        if (b == "leftx" || b == "lefty" || !ScriptPad::IsControl(b))
            return "has an unknown button " + QuoteValue(b) +
                   " (a, b, x, y, back, start, leftshoulder, rightshoulder, dpup, dpdown, dpleft, "
                   "dpright)";
        return "";
    }
    if (j.contains("axis")) {
        if (!j["axis"].is_string() || !j.contains("value") || !j["value"].is_number()) return form;
        const std::string a = j["axis"];
        if (a != "leftx" && a != "lefty") return "has an unknown axis " + QuoteValue(a);
        if (!(std::fabs(j["value"].get<double>()) <= 1.0)) return "needs \"value\" from -1 to 1";
        return "";
    }
    return form;
}

void ApplyPadEvent(const json& j) {
    std::string error;
    const bool ok = j.contains("button")
                        ? ScriptPad::Drive(j["button"], j["down"].get<bool>() ? 1.0f : 0.0f, error)
                        : ScriptPad::Drive(j["axis"], float(j["value"].get<double>()), error);
    if (!ok)
        Log::Warning("Script line ", CurrentScriptLine(),
                     ": \"virtualPad\" event ignored: ", error);
}

}  // namespace

void RegisterScriptEvents() {
    MatchLength().Reset();  // setup can run again in one process (tests)
    RegisterScriptEvent("bind", {ValidateBindEvent, ApplyBindEvent});
    RegisterScriptEvent("ball", {ValidateBallEvent, ApplyBallEvent});
    RegisterScriptEvent("prefs", {ValidatePrefsEvent, ApplyPrefsEvent});
    RegisterScriptEvent("ads", {ValidateAdsEvent, ApplyAdsEvent});
    RegisterScriptEvent("matchLength", {ValidateMatchLengthEvent, ApplyMatchLengthEvent});
    RegisterScriptEvent("virtualPad", {ValidatePadEvent, ApplyPadEvent});
}
