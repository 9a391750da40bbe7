#include "PoseLibrary.h"

#include <cmath>
#include <set>

#include "PoseAuthoring.h"
#include "core/Log.h"

namespace {

std::vector<PoseDef> MakeLibrary() {
    // name, length (s), loop, contact time (s), function, mirrored
    return {
        // The visual states the game plays.
        {"待机01", 2.4f, true, -1, Poses::Idle, false},
        {"跑1", 0.64f, true, -1, Poses::Run, false},
        {"过人", 0.6f, false, -1, Poses::TakeOn, false},
        {"传球", 0.55f, false, 0.32f, Poses::Pass, false},
        {"大脚射门1", 0.8f, false, 0.45f, Poses::PowerKick, false},
        {"头球", 0.85f, false, 0.42f, Poses::Header, false},
        {"铲球", 0.55f, false, -1, Poses::SlideTackle, false},
        {"守门员用手接球1", 2.0f, true, -1, Poses::KeeperHold, false},
        {"守门员用手接球2", 0.5f, false, -1, Poses::KeeperSmother, false},
        {"SaveHighR", 0.6f, false, -1, Poses::SaveHighR, false},
        {"SaveLowR", 0.5f, false, -1, Poses::SaveLowR, false},
        {"胜利1", 0.9f, true, -1, Poses::VictoryJump, false},
        {"胜利2", 0.7f, true, -1, Poses::VictoryFistPump, false},
        {"胜利3", 1.6f, true, -1, Poses::VictorySpin, false},
        {"沮丧1", 3.0f, true, -1, Poses::DejectedHandsOnHead, false},
        {"沮丧2", 1.2f, false, -1, Poses::DejectedKneel, false},
        {"沮丧3", 3.0f, true, -1, Poses::DejectedSlump, false},
        {"沮丧4", 0.8f, false, -1, Poses::DejectedSit, false},
        // Extra motions for content that wants them.
        {"Walk", 1.0f, true, -1, Poses::Walk, false},
        {"Sprint", 0.5f, true, -1, Poses::Sprint, false},
        {"Fall", 0.8f, false, -1, Poses::Fall, false},
        {"KeeperReady", 0.8f, true, -1, Poses::KeeperReady, false},
        {"CatchHigh", 0.6f, false, -1, Poses::CatchHigh, false},
        {"CatchLow", 0.5f, false, -1, Poses::CatchLow, false},
        {"SaveHighL", 0.6f, false, -1, Poses::SaveHighR, true},
        {"SaveLowL", 0.5f, false, -1, Poses::SaveLowR, true},
        {"Throw", 0.7f, false, -1, Poses::Throw, false},
        {"Figure1", 3.0f, true, -1, Poses::FigureHandsOnHips, false},
        {"Figure2", 1.0f, true, -1, Poses::FigureWave, false},
    };
}

}  // namespace

const std::vector<PoseDef>& PoseLibrary::All() {
    static const std::vector<PoseDef> lib = MakeLibrary();
    return lib;
}

const std::vector<std::string>& PoseLibrary::GameStateNames() {
    static const std::vector<std::string> names = {
        "待机01",          "跑1",       "过人",     "传球",
        "大脚射门1",       "头球",      "铲球",     "守门员用手接球1",
        "守门员用手接球2", "SaveHighR", "SaveLowR", "胜利1",
        "胜利2",           "胜利3",     "沮丧1",    "沮丧2",
        "沮丧3",           "沮丧4"};
    return names;
}

const PoseDef* PoseLibrary::Find(std::string_view name) {
    for (const PoseDef& d : All())
        if (d.name == name) return &d;
    return nullptr;
}

const PoseDef& PoseLibrary::Idle() {
    return All().front();
}

const PoseDef& PoseLibrary::Get(std::string_view name) {
    if (const PoseDef* d = Find(name)) return *d;
    static std::set<std::string, std::less<>> warned;
    if (warned.insert(std::string(name)).second)
        Log::Warning("Pose library has no pose '", name, "'; showing the idle pose");
    return Idle();
}

void PoseLibrary::Evaluate(const PoseDef& def, float time, const RigInfo& rig, Pose& out) {
    out.Clear();
    if (!def.fn) return;
    float t = std::isfinite(time) ? time : 0.0f;
    if (def.loop && def.length > 0.0f) {
        t = std::fmod(t, def.length);
        if (t < 0.0f) t += def.length;
    } else if (t < 0.0f) {
        t = 0.0f;  // one-shots get the time since they started and hold their own end
    }
    def.fn(t, rig, out);
    if (def.mirrored) MirrorPose(out);
}

void PoseLibrary::Evaluate(const PoseDef& def, float time, const RigInfo& rig, PoseSample& out) {
    Pose p;
    Evaluate(def, time, rig, p);
    ToSample(p, out);
}
