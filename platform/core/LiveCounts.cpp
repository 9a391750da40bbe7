/*
 * Keeps an ordered list of named counting functions and runs them all on request to make a JSON
 * object of current totals. The list is built on first use with the core kinds already in it, so
 * kinds added through Register come after them. Nothing is tallied between calls: each Take asks
 * the engine, the resource cache and the added functions afresh.
 */
#include "LiveCounts.h"

#include <utility>
#include <vector>

#include "Engine.h"
#include "Resources.h"

namespace {
std::vector<std::pair<std::string, std::function<long()>>>& Kinds() {
    static std::vector<std::pair<std::string, std::function<long()>>> k = [] {
        std::vector<std::pair<std::string, std::function<long()>>> core;
        auto objects = [](bool persistentOnly) {
            long n = 0;
            Engine& e = Engine::Get();
            e.ForEachObject([&](GameObject* go) {
                // Objects already queued for destruction are left out, so one destroyed this frame
                // does not look like a leftover.
                if (!go->alive() || go->destroyQueued()) return;
                if (!persistentOnly || go->scene() == e.persistentScene()) ++n;
            });
            return n;
        };
        core.emplace_back("objects", [objects] { return objects(false); });
        core.emplace_back("persistentObjects", [objects] { return objects(true); });
        core.emplace_back("components", [] {
            long n = 0;
            Engine::Get().ForEachObject([&](GameObject* go) {
                if (go->alive() && !go->destroyQueued()) n += long(go->components().size());
            });
            return n;
        });
        core.emplace_back("coroutines", [] { return long(Engine::Get().coroutineCount()); });
        core.emplace_back("timers", [] { return long(Engine::Get().timerCount()); });
        core.emplace_back("cachedResources", [] { return long(Resources::CachedCount()); });
        return core;
    }();
    return k;
}
}  // namespace

void LiveCounts::Register(const std::string& kind, std::function<long()> count) {
    // Replacing a kind keeps its place in the list. No entry is ever removed, so whatever a count
    // function captures must stay valid until that kind is replaced.
    for (auto& k : Kinds())
        if (k.first == kind) {
            k.second = std::move(count);
            return;
        }
    Kinds().emplace_back(kind, std::move(count));
}

nlohmann::ordered_json LiveCounts::Take() {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (auto& [kind, count] : Kinds()) j[kind] = count();
    return j;
}
