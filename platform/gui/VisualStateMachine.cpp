/*
 * Runs a graph of visual states: entering one hides and shows its panels, then calls the handlers
 * bound to its events. SetTrigger queues a trigger and Drain works through the queue, taking for
 * each the first transition that fits the current state. Triggers fired by handlers join the same
 * queue, so a state is fully entered before the next begins. The first state in the graph is the
 * initial one and is entered on demand by the first trigger.
 */
#include "VisualStateMachine.h"

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Transform.h"

const VisualStateDef* VisualStateGraph::State(const std::string& name) const {
    for (const VisualStateDef& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

void VisualStateMachine::BindEvent(const std::string& event, Handler fn) {
    handlers_[event] = std::move(fn);
}

Transform* VisualStateMachine::Root() const {
    if (GameObject* r = root.get()) return r->transform;
    return transform;
}

void VisualStateMachine::EnterInitialState() {
    if (entered_) return;
    // Set before any handler runs, so a trigger fired by one does not enter the initial state
    // again.
    entered_ = true;
    if (!graph || graph->states.empty()) return;
    // Makes triggers from the initial state's handlers queue up for the Drain below.
    running_ = true;
    Enter(graph->states.front());
    Drain();
}

bool VisualStateMachine::SetTrigger(const std::string& trigger) {
    if (!entered_) EnterInitialState();
    if (running_) {
        queue_.push_back(trigger);
        // Inside a running drain the outcome is not known yet, so true means only that the trigger
        // was queued.
        return true;
    }
    queue_.push_back(trigger);
    // Any transition taken during the drain counts, including one set off by a handler.
    const int before = taken_;
    running_ = true;
    Drain();
    return taken_ != before;
}

void VisualStateMachine::Drain() {
    // Events may fire further triggers; they run here, one after another, never nested.
    while (!queue_.empty()) {
        // Copied because the erase destroys the queued string.
        std::string trigger = queue_.front();
        queue_.erase(queue_.begin());
        if (!graph) continue;
        const VisualTransitionDef* taken = nullptr;
        for (const VisualTransitionDef& t : graph->transitions)
            if (t.trigger == trigger && (t.from.empty() || t.from == current_)) {
                taken = &t;
                break;
            }
        if (!taken) continue;  // like an animator trigger that no transition takes
        const VisualStateDef* to = graph->State(taken->to);
        if (!to) continue;
        lastTrigger_ = trigger;
        ++taken_;
        Enter(*to);
    }
    running_ = false;
}

void VisualStateMachine::Enter(const VisualStateDef& state) {
    current_ = state.name;
    Transform* r = Root();
    auto set = [r](const std::string& path, bool on) {
        if (Transform* t = r ? r->Find(path) : nullptr)
            t->gameObject->SetActive(on);
        else
            Log::Warning("Visual state machine: no panel '", path, "' below '",
                         r ? r->gameObject->name : std::string("?"), "'");
    };
    // Hiding comes first, so a panel named in both lists ends up shown.
    for (const std::string& p : state.hide) set(p, false);
    for (const std::string& p : state.show) set(p, true);
    for (const std::string& e : state.events) {
        auto it = handlers_.find(e);
        if (it == handlers_.end() || !it->second) {
            Log::Warning("Visual state machine: state '", state.name, "' fires event '", e,
                         "', which nothing handles");
            continue;
        }
        Handler fn = it->second;  // a handler may rebind names
        fn();
    }
}

std::vector<std::string> VisualStateMachine::VisiblePanels() const {
    std::vector<std::string> out;
    if (!graph) return out;
    Transform* r = Root();
    for (const std::string& p : graph->panels)
        if (Transform* t = r ? r->Find(p) : nullptr; t && t->gameObject->activeInHierarchy())
            out.push_back(p);
    return out;
}
