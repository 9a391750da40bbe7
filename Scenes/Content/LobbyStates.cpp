/*
 * Turns a JSON text into the graph of lobby panels, states and transitions, or supplies a graph
 * written out in code. LoadLobbyStates reads the file, hands its text to ParseLobbyStates and logs
 * what that collected; the parser itself only returns a graph and a list of problems. Parsing runs
 * in a fixed order, because states may name only panels already accepted, and transitions only
 * states already accepted. A dropped entry therefore also costs the later entries that refer to
 * it, each with its own message.
 */
#include "LobbyStates.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "core/Log.h"
#include "core/Resources.h"

namespace lobby {
namespace {
using nlohmann::json;

constexpr size_t kMaxName = 100;  // bytes: object paths and state names stay short

// Holds references only, so it must not outlive the two vectors it was built from. A check that
// fails has already added its message, and the caller just skips the entry.
struct Reader {
    const std::vector<std::string>& knownEvents;
    std::vector<std::string>& problems;

    void Problem(const std::string& where, const std::string& what) {
        problems.push_back(where + ": " + what);
    }
    // The replace handler substitutes invalid UTF-8 where the default one would throw. A dump of
    // 41 bytes or more is cut to 37 plus three dots, so the excerpt stays within 40 bytes.
    static std::string Describe(const json& j) {
        std::string s = j.dump(-1, ' ', false, json::error_handler_t::replace);
        return s.size() > 40 ? s.substr(0, 37) + "..." : s;
    }
    bool Name(const json& j, const std::string& where, std::string& out) {
        if (!j.is_string()) {
            Problem(where, "expected a text, got " + Describe(j));
            return false;
        }
        std::string s = j.get<std::string>();
        // The limit counts bytes, not characters: a common Chinese character takes three bytes in
        // UTF-8, so about 33 of them fit. On failure out keeps its old value.
        if (s.empty() || s.size() > kMaxName) {
            Problem(where, "must be 1 to " + std::to_string(kMaxName) + " bytes long");
            return false;
        }
        out = std::move(s);
        return true;
    }
    /// An object path below the lobby: names separated by single slashes, nothing climbing out.
    bool Path(const json& j, const std::string& where, std::string& out) {
        // Name goes first because front() and back() below need a non-empty string. It has filled
        // out before the path rules are tested, so a caller must not use out when Path returns
        // false.
        if (!Name(j, where, out)) return false;
        // The ".." test looks anywhere in the text, so "a/../b" is refused and so is a name like
        // "a..b". A JSON string can carry a zero byte as an escape, hence the last test.
        bool bad = out.front() == '/' || out.back() == '/' || out.find("//") != std::string::npos ||
                   out.find("..") != std::string::npos || out.find('\\') != std::string::npos ||
                   out.find('\0') != std::string::npos;
        if (bad)
            Problem(where,
                    "must be an object path like \"快速比赛菜单\" or \"a/b\", got " + Describe(j));
        return !bad;
    }
    bool OnlyFields(const json& j, const std::string& where,
                    std::initializer_list<const char*> allowed) {
        if (!j.is_object()) {
            Problem(where, "expected an object, got " + Describe(j));
            return false;
        }
        bool ok = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            // Keys that begin with an underscore are skipped, which leaves room for notes in the
            // file.
            if (it.key().starts_with("_")) continue;
            bool known = std::any_of(allowed.begin(), allowed.end(),
                                     [&](const char* k) { return it.key() == k; });
            if (!known) {
                Problem(where, "unknown field \"" + it.key() + "\"");
                ok = false;
            }
        }
        return ok;
    }
    // Returns null both for a missing field and for one of the wrong type; a caller that must tell
    // them apart also asks contains(). The flag silences only the missing case. The pointer leads
    // into j and is valid only while that document lives.
    const json* List(const json& j, const char* key, const std::string& where, bool required) {
        auto it = j.find(key);
        if (it == j.end()) {
            if (required) Problem(where, std::string("missing field \"") + key + "\"");
            return nullptr;
        }
        if (!it->is_array()) {
            Problem(where + "." + key, "expected a list, got " + Describe(*it));
            return nullptr;
        }
        return &*it;
    }
};
}  // namespace

VisualStateGraph ParseLobbyStates(const std::string& text,
                                  const std::vector<std::string>& knownEvents,
                                  std::vector<std::string>& problems) {
    VisualStateGraph g;
    Reader r{knownEvents, problems};
    // With exceptions turned off, broken text yields a discarded value instead of a throw.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        r.Problem("the file", "is not valid JSON");
        return g;
    }
    // An unknown top-level field is reported but does not stop the reading; only a root that is
    // not an object does. OnlyFields stays on the left so that its messages are recorded in both
    // cases.
    if (!r.OnlyFields(j, "the file", {"panels", "states", "transitions"}) && !j.is_object())
        return g;

    // The set answers lookups and finds duplicates, while g.panels keeps the order of the file.
    std::set<std::string> panels;
    if (const json* list = r.List(j, "panels", "the file", true))
        for (size_t i = 0; i < list->size(); ++i) {
            std::string p;
            const std::string at = "panels[" + std::to_string(i) + "]";
            if (!r.Path((*list)[i], at, p)) continue;
            if (!panels.insert(p).second) {
                r.Problem(at, "panel \"" + p + "\" is listed twice");
                continue;
            }
            g.panels.push_back(p);
        }

    if (const json* list = r.List(j, "states", "the file", true))
        for (size_t i = 0; i < list->size(); ++i) {
            const std::string at = "states[" + std::to_string(i) + "]";
            const json& e = (*list)[i];
            // Here an unknown field costs the whole entry. A state with "hidden" written for
            // "hide" would otherwise be accepted with an empty hide list.
            if (!r.OnlyFields(e, at, {"name", "show", "hide", "events"})) continue;
            VisualStateDef s;
            auto name = e.find("name");
            if (name == e.end()) {
                r.Problem(at, "missing field \"name\"");
                continue;
            }
            if (!r.Name(*name, at + ".name", s.name)) continue;
            if (g.State(s.name)) {
                r.Problem(at + ".name", "state \"" + s.name + "\" is defined twice");
                continue;
            }
            bool ok = true;
            for (const char* key : {"show", "hide"}) {
                const json* paths = r.List(e, key, at, false);
                if (!paths) {
                    // No list is fine when the key is absent, but a key that is present with
                    // another type rejects the state.
                    ok = ok && !e.contains(key);
                    continue;
                }
                auto& out = std::string(key) == "show" ? s.show : s.hide;
                for (size_t k = 0; k < paths->size(); ++k) {
                    const std::string pat = at + "." + key + "[" + std::to_string(k) + "]";
                    std::string p;
                    if (!r.Path((*paths)[k], pat, p)) {
                        // A fault only clears the flag and the loop goes on, so one run reports
                        // each bad path of the state.
                        ok = false;
                    } else if (!panels.count(p)) {
                        r.Problem(pat, "panel \"" + p + "\" is not in \"panels\"");
                        ok = false;
                    } else {
                        out.push_back(p);
                    }
                }
            }
            for (const std::string& p : s.show)
                if (std::find(s.hide.begin(), s.hide.end(), p) != s.hide.end()) {
                    r.Problem(at, "panel \"" + p + "\" is both shown and hidden");
                    ok = false;
                }
            if (const json* events = r.List(e, "events", at, false)) {
                for (size_t k = 0; k < events->size(); ++k) {
                    const std::string eat = at + ".events[" + std::to_string(k) + "]";
                    std::string ev;
                    if (!r.Name((*events)[k], eat, ev)) {
                        ok = false;
                    } else if (std::find(knownEvents.begin(), knownEvents.end(), ev) ==
                               knownEvents.end()) {
                        r.Problem(eat, "event \"" + ev + "\" is not a lobby handler");
                        ok = false;
                    } else {
                        s.events.push_back(ev);
                    }
                }
            } else if (e.contains("events")) {
                ok = false;
            }
            if (!ok) continue;  // a state half read would show the wrong panels
            g.states.push_back(std::move(s));
        }

    if (const json* list = r.List(j, "transitions", "the file", true))
        for (size_t i = 0; i < list->size(); ++i) {
            const std::string at = "transitions[" + std::to_string(i) + "]";
            const json& e = (*list)[i];
            if (!r.OnlyFields(e, at, {"trigger", "from", "to"})) continue;
            VisualTransitionDef t;
            auto trigger = e.find("trigger"), to = e.find("to"), from = e.find("from");
            if (trigger == e.end() || to == e.end()) {
                r.Problem(at, "needs \"trigger\" and \"to\"");
                continue;
            }
            if (!r.Name(*trigger, at + ".trigger", t.trigger) || !r.Name(*to, at + ".to", t.to))
                continue;
            if (from != e.end() && !r.Name(*from, at + ".from", t.from)) continue;
            // "*" and a left-out "from" both end as an empty string, which stands for every state
            // here and in the built-in graph.
            if (t.from == "*") t.from.clear();
            // A state rejected above counts as undefined here, so one bad panel path in a state
            // can also cost the transitions to and from it.
            if (!g.State(t.to)) {
                r.Problem(at + ".to", "state \"" + t.to + "\" is not defined");
                continue;
            }
            if (!t.from.empty() && !g.State(t.from)) {
                r.Problem(at + ".from", "state \"" + t.from + "\" is not defined");
                continue;
            }
            // Trigger and "from" together form the key; "to" is not part of it. After "open" from
            // A to B, "open" from A to C is refused, while "open" from every state may stand
            // beside it.
            bool twice = std::any_of(g.transitions.begin(), g.transitions.end(), [&](auto& o) {
                return o.trigger == t.trigger && o.from == t.from;
            });
            if (twice) {
                r.Problem(at,
                          "trigger \"" + t.trigger + "\" already leaves " +
                              (t.from.empty() ? std::string("every state") : "\"" + t.from + "\""));
                continue;
            }
            g.transitions.push_back(std::move(t));
        }
    return g;
}

// Bypasses the parser's checks, so an edit must keep its rules by hand: panels used by a state are
// listed in g.panels, none is both shown and hidden, and transitions name existing states.
VisualStateGraph BuiltInLobbyStates() {
    const std::string start = "Canvas/快速比赛菜单", room = "Canvas/课堂界面",
                      entrance = "Canvas/比赛入口", settings = "Canvas/设置面板",
                      rewards = "Canvas/作弊面板", go = "Canvas/开始比赛按钮",
                      team = "Canvas/TeamMenu", stage = "展示台";
    VisualStateGraph g;
    g.panels = {start, room, entrance, settings, rewards, go, team, stage};
    // Each entry gives name, shown panels, hidden panels and events. A panel may be in neither
    // list: "设置" mentions only settings, start and rewards.
    g.states = {
        {"开始页面",
         {start, stage},
         {room, entrance, settings, rewards, go, team},
         {"BackToPreviewStage"}},
        {"课堂", {room}, {start, stage, entrance, settings, rewards, team}, {"EnterClassRoomInit"}},
        {"快速比赛", {entrance}, {start, room, go, settings, rewards}, {}},
        // A front-end screen covers the lobby: the team choice over its dimmed band, or the
        // main menu; the camera is back at the stage for the preview line-up.
        {"选择球队",
         {team},
         {start, stage, room, entrance, go, settings, rewards},
         {"BackToPreviewStage"}},
        {"主菜单",
         {},
         {start, stage, room, entrance, go, settings, rewards, team},
         {"BackToPreviewStage"}},
        {"设置", {settings}, {start, rewards}, {}},
        {"作弊", {rewards}, {start, settings}, {}},
    };
    // Each entry gives trigger, source and target. The two with an empty source leave from every
    // state.
    g.transitions = {
        {"进入课堂", "开始页面", "课堂"},     {"下一个场景", "课堂", "快速比赛"},
        {"返回快速比赛菜单", "", "选择球队"}, {"回开始页面", "", "开始页面"},
        {"打开设置", "开始页面", "设置"},     {"打开作弊", "开始页面", "作弊"},
        {"打开主菜单", "开始页面", "主菜单"},
    };
    return g;
}

VisualStateGraph LoadLobbyStates(const std::string& file,
                                 const std::vector<std::string>& knownEvents) {
    const std::string path = Resources::Root() + "/" + file;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warning("Lobby states '", path, "' are missing; using the built-in graph");
        return BuiltInLobbyStates();
    }
    // An empty file leaves this text empty, which is not valid JSON, so it also ends at the
    // built-in graph.
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> problems;
    VisualStateGraph g = ParseLobbyStates(text.str(), knownEvents, problems);
    for (const std::string& p : problems) Log::Warning(file, ": ", p, "; the entry is left out");
    // Only the states decide the fallback: a graph with states but no transitions is returned as
    // read.
    if (g.states.empty()) {
        Log::Warning(file, ": no usable state; using the built-in graph");
        return BuiltInLobbyStates();
    }
    return g;
}

}  // namespace lobby
