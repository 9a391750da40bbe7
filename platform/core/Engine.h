#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameObject.h"
#include "Scene.h"

/// A platform service that takes part in the frame (physics, animation, GUI, renderer, input).
/// Hooks run in the order of docs/frame-order.md; systems run in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}               ///< input pump, before Start and Update
    virtual void PhysicsStep(float /*dt*/) {}  ///< dt = scaled frame time; 0 while paused
    virtual void Animate(float /*dt*/) {}
    virtual void BeginGUI() {}
    virtual void BeforeOnGUI(Component&) {}  ///< each component's OnGUI starts with fresh GUI state
    virtual void EndGUI() {}
    virtual void Render() {}
    virtual void EndFrame() {}
    virtual void SceneCreated(Scene&) {}   ///< before the builder runs
    virtual void SceneUnloaded(Scene&) {}  ///< after the scene's objects are freed
};

/// The frame loop and the object model's bookkeeping. One instance per process.
class Engine {
public:
    static Engine& Get();

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    /// Runs one logic frame in the documented order.
    void RunFrame();
    /// Loads a scene at once (program start, tests), running its builder and Awakes.
    void LoadSceneNow(int buildIndex);
    /// Destroys every object, scene and pending operation, and resets time: a fresh engine.
    void Reset();

    Scene* activeScene() const { return active_.get(); }
    Scene* persistentScene() const { return persistent_.get(); }

    /// Visits every object of the persistent and the active scene in creation order.
    template <class F>
    void ForEachObject(F&& f) const {
        for (Scene* s : {persistent_.get(), active_.get()})
            if (s)
                for (auto& o : s->objects_) f(o.get());
    }

    bool quitRequested = false;
    int exitCode = 0;
    void Quit(int code = 0) {
        quitRequested = true;
        exitCode = code;
    }
    bool inGUIPass() const { return inGUI_; }
    /// False for logic frames that will not be presented (a slow display catching up).
    bool renderThisFrame = true;
    /// In a window: the frame a scene switch happens in is neither drawn nor presented, since
    /// nothing of the new scene has started yet; the last frame stays up one frame longer.
    bool holdSceneSwitchFrames = false;
    /// The last frame switched scenes with holdSceneSwitchFrames set: it drew nothing.
    bool frameHeld() const { return frameHeld_; }
    bool switchingScene() const { return pendingScene_ >= 0; }

    // Called by the object model.
    void QueueStart(Component* c);
    void QueueDestroy(Object* o, float delay);
    void RequestScene(int buildIndex, std::shared_ptr<AsyncOperation> op);
    void SuspendAwake() { ++awakeSuspend_; }
    void ResumeAwake();
    bool awakeSuspended() const { return awakeSuspend_ > 0; }
    void QueueAwake(GameObject* go);
    void MakePersistent(GameObject* root);
    /// An object became active in the hierarchy: the passes' lists of active objects are stale.
    void NoteActivation() {
        ++activations_;
        ++startables_;
    }
    /// Something may have become ready to start (enabled, activated, awoken or added).
    void NoteStartable() { ++startables_; }
    Scene* SceneForNewObject() const { return active_.get(); }

    // Coroutines and timers
    CoroutineHandle StartCoroutine(Component* owner, Coroutine routine);
    void StopCoroutine(const CoroutineHandle& h);
    void StopCoroutinesOf(const Component* owner);
    void AddInvoke(Component* owner, const std::string& method, float delay, float repeat);
    void CancelInvoke(const Component* owner, const std::string* method);
    bool IsInvoking(const Component* owner, const std::string& method) const;
    size_t coroutineCount() const;
    /// Invokes still to fire (one-shot and repeating), whatever their owner's state.
    size_t timerCount() const;

private:
    Engine();
    struct Routine;
    struct Timer;
    struct PendingDestroy;

    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunScheduler();
    void RunGUI();
    void ProcessDestroys();
    void ProcessSceneSwitch();
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void FreeDead(Scene& s);
    void SwitchTo(int buildIndex);
    /// Started, enabled components of active objects, skipping those whose `lacks` bits are set.
    template <class F>
    void ForEachActiveComponent(uint8_t lacks, F&& f);

    std::vector<EngineSystem*> systems_;
    bool frameHeld_ = false;
    long sceneSwitches_ = 0;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<GameObject>> awakeQueue_;
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<Ref<GameObject>> dying_;  // destroyed, or holding a destroyed component
    std::vector<std::unique_ptr<Routine>> routines_;
    std::vector<Timer> timers_;
    int awakeSuspend_ = 0;
    int pendingScene_ = -1;
    std::shared_ptr<AsyncOperation> pendingOp_;
    std::vector<std::function<void()>> pendingSteps_;  // the pending async load's preparation
    size_t pendingStepsDone_ = 0;
    bool inGUI_ = false;
    bool anyDead_ = false;
    uint64_t activations_ = 0;
    uint64_t startables_ = 0;
    uint64_t startablesSeen_ = ~uint64_t(0);  // startables_ when RunStarts last began
};

/// Holds Awake back while a tree of objects is being built, then runs it for all of them.
class AwakeScope {
public:
    AwakeScope() { Engine::Get().SuspendAwake(); }
    ~AwakeScope() { Engine::Get().ResumeAwake(); }
};

template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    Engine::Get().ForEachObject([&](GameObject* go) {
        if (go->alive() && go->activeInHierarchy())
            for (auto* c : go->GetComponents<T>()) out.push_back(c);
    });
    return out;
}

template <class T>
T* FindObjectOfType() {
    T* found = nullptr;
    Engine::Get().ForEachObject([&](GameObject* go) {
        if (!found && go->alive() && go->activeInHierarchy()) found = go->GetComponent<T>();
    });
    return found;
}
