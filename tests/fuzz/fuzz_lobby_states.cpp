// The lobby graph reader must take any bytes: every fault is a message, never a crash, and what
// it returns only refers to states and panels it defines, with events the lobby handles.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Content/LobbyStates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> events = {"EnterClassRoomInit", "OnClickBtnFastRace"};
    std::vector<std::string> problems;
    const VisualStateGraph g = lobby::ParseLobbyStates(text, events, problems);
    auto has = [](const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    };
    for (const VisualStateDef& s : g.states) {
        if (s.name.empty()) __builtin_trap();
        for (const std::string& p : s.show)
            if (!has(g.panels, p) || has(s.hide, p)) __builtin_trap();
        for (const std::string& p : s.hide)
            if (!has(g.panels, p)) __builtin_trap();
        for (const std::string& e : s.events)
            if (!has(events, e)) __builtin_trap();
    }
    for (const VisualTransitionDef& t : g.transitions)
        if (!g.State(t.to) || (!t.from.empty() && !g.State(t.from))) __builtin_trap();
    for (const std::string& p : problems)
        if (p.empty()) __builtin_trap();
    return 0;
}
