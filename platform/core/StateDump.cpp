/*
 * Builds a JSON snapshot of the running game from a few engine values followed by the result of
 * each registered section function, all sharing one function-local static list.
 */
#include "StateDump.h"

#include <cmath>
#include <vector>

#include "Engine.h"
#include "Time.h"

namespace {
std::vector<std::pair<std::string, StateDump::Section>>& Sections() {
    static std::vector<std::pair<std::string, StateDump::Section>> s;
    return s;
}
// Keeps four decimals, so 0.0166667 is written as 0.0167.
double Round(double v) {
    return std::round(v * 1e4) / 1e4;
}
}  // namespace

void StateDump::Register(const std::string& name, Section section) {
    for (auto& s : Sections())
        if (s.first == name) {
            // Replacing in place keeps the section's position in the dump.
            s.second = std::move(section);
            return;
        }
    Sections().emplace_back(name, std::move(section));
}

void StateDump::Unregister(const std::string& name) {
    std::erase_if(Sections(), [&](auto& s) { return s.first == name; });
}

nlohmann::ordered_json StateDump::Take() {
    nlohmann::ordered_json j;
    Engine& e = Engine::Get();
    j["frame"] = Time::frameCount;
    j["time"] = Round(Time::time);
    j["timeScale"] = Round(Time::timeScale);
    j["scene"] = e.activeScene() ? e.activeScene()->name() : "";
    int objects = 0;
    e.ForEachObject([&](GameObject* go) {
        if (go->alive() && !go->destroyQueued()) ++objects;
    });
    j["objects"] = objects;
    // A section must not register or unregister while it runs, since that would change the vector
    // being iterated.
    for (auto& [name, fn] : Sections()) j[name] = fn();
    return j;
}

nlohmann::json StateDump::Vec3(float x, float y, float z) {
    auto f = [](float v) {
        // JSON has no number for NaN or infinity, so such a component becomes null.
        return std::isfinite(v) ? nlohmann::json(Round(v)) : nlohmann::json(nullptr);
    };
    return nlohmann::json::array({f(x), f(y), f(z)});
}
