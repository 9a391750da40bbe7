/*
 * Holds the table of visual states and registers it with the engine's PoseLibrary. ClassroomGraph
 * runs that registration before it builds its own two-state controller, so it needs no earlier
 * call. Table, flag and graph are function-local statics, made once and shared by later callers.
 */
#include "VisualStates.h"

#include "anim/AnimatorController.h"
#include "anim/PoseLibrary.h"

const std::vector<FigureStateDef>& VisualStates() {
    // The first row must stay the idle, because DefineVisualStates takes front() for it. Contact
    // times lie inside the length: the pass meets the ball at 0.32 s of 0.55 s.
    static const std::vector<FigureStateDef> states = {
        {"待机01", "Idle", 2.4f, true, -1},
        {"跑1", "Run", 0.64f, true, -1},
        {"过人", "TakeOn", 0.6f, false, -1},
        {"传球", "Pass", 0.55f, false, 0.32f},
        {"大脚射门1", "PowerKick", 0.8f, false, 0.45f},
        {"头球", "Header", 0.85f, false, 0.42f},
        {"铲球", "SlideTackle", 0.55f, false, -1},
        {"守门员用手接球1", "KeeperHold", 2.0f, true, -1},
        {"守门员用手接球2", "KeeperSmother", 0.5f, false, -1},
        {"胜利1", "VictoryJump", 0.9f, true, -1},
        {"胜利2", "VictoryFistPump", 0.7f, true, -1},
        {"胜利3", "VictorySpin", 1.6f, true, -1},
        {"沮丧1", "DejectedHandsOnHead", 3.0f, true, -1},
        {"沮丧2", "DejectedKneel", 1.2f, false, -1},
        {"沮丧3", "DejectedSlump", 3.0f, true, -1},
        {"沮丧4", "DejectedSit", 0.8f, false, -1},
    };
    return states;
}

void DefineVisualStates() {
    static bool defined = false;  // once: each definition makes figure graphs rebuild
    if (defined) return;
    defined = true;
    for (const FigureStateDef& s : VisualStates())
        PoseLibrary::Define(s.name, s.motion, s.length, s.loop, s.contactTime);
    PoseLibrary::SetIdle(VisualStates().front().name);
}

std::shared_ptr<const AnimatorController> ClassroomGraph() {
    static const std::shared_ptr<const AnimatorController> graph = [] {
        DefineVisualStates();
        auto g = std::make_shared<AnimatorController>();
        g->name = "Classroom";
        g->AddState("待机01", "待机01");
        // Keeps the state name "跑1" but shows "Walk", not the "Run" motion the table gives that
        // name.
        g->AddState("跑1", "Walk", 1.6f);
        g->defaultState = "待机01";
        return g;
    }();
    return graph;
}
