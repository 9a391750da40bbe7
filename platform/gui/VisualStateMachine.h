#pragma once
// A visual state machine for retained-UI screens: each state shows and hides panels (objects
// found by path below the machine's root), named triggers move between states, and entering a
// state calls the handlers bound to its event names. The graph is data; the handlers are the
// game's.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"

class GameObject;
class Transform;

/// One state: the panels it shows and hides on entry and the events it fires after that.
struct VisualStateDef {
    std::string name;
    std::vector<std::string> show;    ///< panel paths, activated on entry
    std::vector<std::string> hide;    ///< panel paths, deactivated on entry
    std::vector<std::string> events;  ///< handler names, called in order after the panels switch
};

/// A named trigger taking the machine from `from` ("" = any state) to `to`.
struct VisualTransitionDef {
    std::string trigger;
    std::string from;
    std::string to;
};

/// The whole graph. The first state is the initial one.
struct VisualStateGraph {
    std::vector<std::string> panels;  ///< every panel the graph manages (for dumps and checks)
    std::vector<VisualStateDef> states;
    std::vector<VisualTransitionDef> transitions;

    const VisualStateDef* State(const std::string& name) const;
};

class VisualStateMachine : public Component {
public:
    using Handler = std::function<void()>;

    std::shared_ptr<const VisualStateGraph> graph;
    /// Panels are looked up below this object; the machine's own object when empty.
    Ref<GameObject> root;

    /// Calls `fn` whenever a state lists `event`. Binding a name again replaces the handler.
    void BindEvent(const std::string& event, Handler fn);
    /// Takes the transition for `trigger` from the current state, if there is one. A trigger set
    /// from inside a state event runs after that event returns. Returns whether a transition was
    /// taken (for nested triggers: whether one is queued).
    bool SetTrigger(const std::string& trigger);
    /// Enters the first state, once; also done by Start and by the first SetTrigger.
    void EnterInitialState();

    const std::string& currentState() const { return current_; }
    /// The last trigger that took a transition ("" before any).
    const std::string& lastTrigger() const { return lastTrigger_; }
    /// The graph's panels that are active in the hierarchy now, in the graph's order.
    std::vector<std::string> VisiblePanels() const;

    void Start() override { EnterInitialState(); }

private:
    void Enter(const VisualStateDef& state);
    void Drain();
    Transform* Root() const;

    std::map<std::string, Handler> handlers_;
    std::vector<std::string> queue_;
    std::string current_;
    std::string lastTrigger_;
    int taken_ = 0;  // transitions taken so far
    bool entered_ = false;
    bool running_ = false;
};
