#include "Engine.h"

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "Log.h"
#include "Time.h"

// ---------------------------------------------------------------------------------------------
// Build list

namespace {
struct BuildEntry {
    std::string name;
    SceneManager::Builder builder;
    bool outside = false;  // loadable, not counted in the build
    SceneManager::Preparation preparation;
};
std::vector<BuildEntry>& Build() {
    static std::vector<BuildEntry> b;
    return b;
}
}  // namespace

int SceneManager::AddToBuild(const std::string& name, Builder builder) {
    for (size_t i = 0; i < Build().size(); ++i)
        if (Build()[i].name == name) {
            Build()[i].builder = std::move(builder);
            return int(i);
        }
    // Build scenes keep their indices in front of the scenes outside the build.
    const auto firstOutside =
        std::find_if(Build().begin(), Build().end(), [](const BuildEntry& e) { return e.outside; });
    const int index = int(firstOutside - Build().begin());
    Build().insert(firstOutside, {name, std::move(builder), false, {}});
    return index;
}
int SceneManager::AddOutsideBuild(const std::string& name, Builder builder) {
    for (size_t i = 0; i < Build().size(); ++i)
        if (Build()[i].name == name) {
            Build()[i].builder = std::move(builder);
            return int(i);
        }
    Build().push_back({name, std::move(builder), true, {}});
    return int(Build().size()) - 1;
}
void SceneManager::SetPreparation(const std::string& name, Preparation preparation) {
    for (BuildEntry& e : Build())
        if (e.name == name) {
            e.preparation = std::move(preparation);
            return;  // names are unique
        }
}
void SceneManager::ClearBuild() {
    Build().clear();
}
int SceneManager::sceneCountInBuildSettings() {
    return int(std::count_if(Build().begin(), Build().end(),
                             [](const BuildEntry& e) { return !e.outside; }));
}
namespace {
int LoadableCount() {
    return int(Build().size());
}
}  // namespace
int SceneManager::BuildIndexOf(const std::string& name) {
    for (size_t i = 0; i < Build().size(); ++i)
        if (Build()[i].name == name) return int(i);
    return -1;
}
std::string SceneManager::NameOf(int index) {
    return index >= 0 && index < int(Build().size()) ? Build()[index].name : std::string();
}

void SceneManager::LoadScene(const std::string& name) {
    int i = BuildIndexOf(name);
    if (i < 0) {
        Log::Error("Scene '", name, "' couldn't be loaded because it is not in the build list");
        return;
    }
    LoadScene(i);
}
void SceneManager::LoadScene(int index) {
    if (index < 0 || index >= LoadableCount()) {
        Log::Error("Scene with build index ", index,
                   " couldn't be loaded because it is not in the build list");
        return;
    }
    Engine::Get().RequestScene(index, nullptr);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    int i = BuildIndexOf(name);
    if (i < 0) {
        Log::Error("Scene '", name, "' couldn't be loaded because it is not in the build list");
        return nullptr;
    }
    return LoadSceneAsync(i);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index) {
    if (index < 0 || index >= LoadableCount()) {
        Log::Error("Scene with build index ", index,
                   " couldn't be loaded because it is not in the build list");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    Engine::Get().RequestScene(index, op);
    return op;
}
Scene* SceneManager::GetActiveScene() {
    return Engine::Get().activeScene();
}

// ---------------------------------------------------------------------------------------------
// Engine state

struct Engine::Routine {
    Ref<Component> owner;
    Coroutine::Handle handle;
    std::shared_ptr<CoroutineState> state;
    int startedFrame = 0;  // its first resume ran inside StartCoroutine during this frame
};

struct Engine::Timer {
    Ref<Component> owner;
    std::string method;
    float at;
    float repeat;
};

struct Engine::PendingDestroy {
    Ref<Object> target;
    float at;  // scaled time; < 0 means at the end of this frame
};

Engine& Engine::Get() {
    static Engine e;
    return e;
}

Engine::Engine() {
    active_ = std::make_unique<Scene>("", -1);
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
}

void Engine::AddSystem(EngineSystem* s) {
    if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}
void Engine::RemoveSystem(EngineSystem* s) {
    std::erase(systems_, s);
}

void Engine::Reset() {
    for (auto& r : routines_) r->handle.destroy();
    routines_.clear();
    timers_.clear();
    destroyQueue_.clear();
    startQueue_.clear();
    startablesSeen_ = ~startables_;
    awakeQueue_.clear();
    pendingScene_ = -1;
    pendingOp_.reset();
    pendingSteps_.clear();
    pendingStepsDone_ = 0;
    for (Scene* s : {active_.get(), persistent_.get()}) {
        for (auto& o : s->objects_)
            if (o->alive() && !o->transform->parent()) DestroyNow(o.get());
        FreeDead(*s);
        for (auto* sys : systems_) sys->SceneUnloaded(*s);
    }
    dying_.clear();
    active_ = std::make_unique<Scene>("", -1);
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    for (auto* sys : systems_) sys->SceneCreated(*active_);
    awakeSuspend_ = 0;
    quitRequested = false;
    exitCode = 0;
    Time::Reset();
}

// ---------------------------------------------------------------------------------------------
// The frame

void Engine::RunFrame() {
    Time::BeginFrame();
    for (auto* s : systems_) s->BeginFrame();
    RunStarts();
    for (auto* s : systems_) s->PhysicsStep(Time::deltaTime);
    RunUpdates();
    RunScheduler();
    for (auto* s : systems_) s->Animate(Time::deltaTime);
    RunLateUpdates();
    ProcessDestroys();
    const long switches = sceneSwitches_;
    ProcessSceneSwitch();
    RunGUI();
    frameHeld_ = holdSceneSwitchFrames && sceneSwitches_ != switches;
    if (renderThisFrame && !frameHeld_)
        for (auto* s : systems_) s->Render();
    for (auto* s : systems_) s->EndFrame();
}

template <class F>
void Engine::ForEachActiveComponent(uint8_t lacks, F&& f) {
    const int pass = lacks == Component::kLacksUpdate       ? 0
                     : lacks == Component::kLacksLateUpdate ? 1
                                                            : 2;
    for (Scene* s : {persistent_.get(), active_.get()}) {
        Scene::Pass& p = s->passes_[pass];
        if (p.stale) {
            p.objects.clear();
            for (auto& o : s->objects_)
                if ((o->lacks_ & lacks) != lacks) p.objects.push_back(o.get());
            p.stale = false;
            p.activations = ~activations_;
        }
        if (p.activations != activations_) {
            p.active.clear();
            for (size_t i = 0; i < p.objects.size(); ++i)
                if (p.objects[i]->activeInHierarchy_) p.active.push_back(uint32_t(i));
            p.activations = activations_;
        }
        // Nothing is freed before the pass ends.
        const std::vector<GameObject*>& objs = p.objects;
        bool learned = false;
        auto visit = [&](GameObject* go) {
            if (!go->activeInHierarchy_ || go->destroyQueued_ || (go->lacks_ & lacks) == lacks ||
                go->scene_ != s)  // made persistent during the pass
                return;
            auto& comps = go->components_;
            size_t m = comps.size();
            // Scenery has no per-frame code: once every component is known to lack this
            // callback, the whole object is skipped until a component is added.
            uint8_t all = 0xFF;
            for (size_t j = 0; j < m && j < comps.size(); ++j) {
                Component* c = comps[j].get();
                if (c->started_ && !(c->lacks_ & lacks) && c->enabled && !c->destroyQueued_) {
                    f(c);
                    if (!go->activeInHierarchy_) {
                        all = 0;
                        break;
                    }
                }
                all &= c->lacks_;
            }
            if (comps.size() == m && (all & lacks)) {
                go->lacks_ |= all & lacks;
                learned = true;
            }
        };
        // The objects left out of `active` were inactive and stay so until something becomes
        // active; from then on the pass walks every candidate after the current one, in order.
        // Objects created during the pass join the list at its end and are not visited: their
        // components have not started yet, so they would get no call anyway.
        const uint64_t before = activations_;
        const size_t candidates = objs.size(), actives = p.active.size();
        size_t next = 0;  // first position in objs not yet visited
        for (size_t k = 0; k < actives && activations_ == before; ++k) {
            next = p.active[k] + 1;
            visit(objs[p.active[k]]);
        }
        if (activations_ != before)
            for (size_t i = next; i < candidates; ++i) visit(objs[i]);
        if (learned) s->DropLacking(pass, lacks);
    }
}

void Engine::QueueStart(Component* c) {
    startQueue_.emplace_back(c);
    ++startables_;
}

void Engine::RunStarts() {
    // What waits here waits for its object to be activated, or to be enabled or awoken: until
    // one of those happens (or something is added) no entry can start, and the queue of hidden
    // panels is not walked.
    if (startables_ == startablesSeen_) return;
    startablesSeen_ = startables_;
    // New entries may be appended while Starts run (objects created in Start): they start too.
    size_t keep = 0;
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].get();
        if (!c || c->started_) continue;
        if (c->awoken_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        } else {
            // Inactive objects wait here for many frames: keep them without touching the
            // token's shared count.
            if (keep != i) startQueue_[keep] = std::move(startQueue_[i]);
            ++keep;
        }
    }
    startQueue_.resize(keep);
}

void Engine::RunUpdates() {
    ForEachActiveComponent(Component::kLacksUpdate, [](Component* c) { c->Update(); });
}
void Engine::RunLateUpdates() {
    ForEachActiveComponent(Component::kLacksLateUpdate, [](Component* c) { c->LateUpdate(); });
}

void Engine::RunGUI() {
    inGUI_ = true;
    for (auto* s : systems_) s->BeginGUI();
    ForEachActiveComponent(Component::kLacksGUI, [this](Component* c) {
        for (auto* s : systems_) s->BeforeOnGUI(*c);
        c->OnGUI();
    });
    for (auto* s : systems_) s->EndGUI();
    inGUI_ = false;
}

// ---------------------------------------------------------------------------------------------
// Awake

void Engine::QueueAwake(GameObject* go) {
    awakeQueue_.emplace_back(go);
}

void Engine::ResumeAwake() {
    if (--awakeSuspend_ > 0) return;
    awakeSuspend_ = 0;
    ++startables_;
    // Awake in creation order; Awake may create more objects, which join the queue.
    for (size_t i = 0; i < awakeQueue_.size(); ++i) {
        GameObject* go = awakeQueue_[i].get();
        if (!go || !go->activeInHierarchy_) continue;
        for (size_t j = 0; j < go->components_.size(); ++j) {
            Component* c = go->components_[j].get();
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (go->activeInHierarchy_ && c->enabled && !c->enabledCalled_ && c->alive()) {
                c->enabledCalled_ = true;
                c->OnEnable();
            }
        }
    }
    awakeQueue_.clear();
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Engine::QueueDestroy(Object* o, float delay) {
    destroyQueue_.push_back({Ref<Object>(o), delay > 0.0f ? Time::time + delay : -1.0f});
}

void Engine::ProcessDestroys() {
    if (destroyQueue_.empty()) return;
    std::vector<PendingDestroy> later;
    auto due = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& d : due) {
        Object* o = d.target.get();
        if (!o) continue;
        if (d.at >= 0.0f && d.at > Time::time) {
            later.push_back(d);
            continue;
        }
        if (auto* go = dynamic_cast<GameObject*>(o))
            DestroyNow(go);
        else if (auto* c = dynamic_cast<Component*>(o))
            DestroyComponentNow(c);
    }
    for (auto& d : destroyQueue_) later.push_back(d);  // queued by OnDestroy
    destroyQueue_ = std::move(later);
    for (Scene* s : {persistent_.get(), active_.get()}) FreeDead(*s);
}

void Engine::DestroyComponentNow(Component* c) {
    if (c->destroyQueued_) return;
    c->destroyQueued_ = true;
    StopCoroutinesOf(c);
    CancelInvoke(c, nullptr);
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    if (c->gameObject) dying_.emplace_back(c->gameObject);
    anyDead_ = true;
}

// Disables and destroys a whole tree; memory is freed by FreeDead.
void Engine::DestroyNow(GameObject* go) {
    if (go->destroyQueued_) return;
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (g->destroyQueued_) continue;
        tree.push_back(g);
        for (Transform* ch : g->transform->children()) stack.push_back(ch->gameObject);
    }
    for (GameObject* g : tree) {
        for (auto& c : g->components_) {
            StopCoroutinesOf(c.get());
            CancelInvoke(c.get(), nullptr);
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
        g->activeInHierarchy_ = false;
    }
    for (GameObject* g : tree) {
        g->destroyQueued_ = true;
        dying_.emplace_back(g);
        for (auto& c : g->components_) {
            c->destroyQueued_ = true;
            if (c->awoken_) c->OnDestroy();
        }
    }
    anyDead_ = true;
}

void Engine::FreeDead(Scene& s) {
    if (!anyDead_) return;
    // Only the objects that destruction touched can hold something dead: find this scene's by
    // address, so that the scene's other objects are not read (each one a cache miss).
    std::vector<GameObject*> touched;
    size_t keep = 0;
    for (size_t i = 0; i < dying_.size(); ++i) {
        GameObject* g = dying_[i].get();
        if (!g) continue;
        if (g->scene_ == &s) {
            touched.push_back(g);
        } else {
            if (keep != i) dying_[keep] = std::move(dying_[i]);
            ++keep;
        }
    }
    dying_.resize(keep);
    std::sort(touched.begin(), touched.end(), std::less<>());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    // The touched objects are this scene's and still allocated: they are worked on directly,
    // and only the dead among them are looked for in the scene's lists.
    std::vector<GameObject*> dead;
    for (GameObject* g : touched) {
        std::erase_if(g->components_,
                      [](const std::unique_ptr<Component>& c) { return c->destroyQueued_; });
        if (g->destroyQueued_) dead.push_back(g);
    }
    // Detach dead children from live parents first so no live transform points at freed memory.
    for (GameObject* g : dead)
        if (g->transform->parent() && !g->transform->parent()->gameObject->destroyQueued_)
            std::erase(g->transform->parent()->children_, g->transform);
    if (!dead.empty()) s.DropDead(dead);
    if (&s == active_.get()) anyDead_ = false;
}

void Engine::MakePersistent(GameObject* root) {
    if (root->scene_ == persistent_.get()) return;
    Scene* from = root->scene_;
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        tree.push_back(g);
        for (Transform* ch : g->transform->children()) stack.push_back(ch->gameObject);
    }
    // Move ownership, keeping creation order within each scene.
    auto& src = from->objects_;
    for (auto it = src.begin(); it != src.end();) {
        if (std::find(tree.begin(), tree.end(), it->get()) != tree.end()) {
            (*it)->scene_ = persistent_.get();
            persistent_->objects_.push_back(std::move(*it));
            persistent_->Touch();
            from->Touch();
            it = src.erase(it);
        } else {
            ++it;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Scenes

void Engine::RequestScene(int index, std::shared_ptr<AsyncOperation> op) {
    pendingScene_ = index;
    if (pendingOp_ && pendingOp_ != op) pendingOp_->isDone = false;
    pendingOp_ = std::move(op);
    pendingSteps_.clear();
    pendingStepsDone_ = 0;
    if (!pendingOp_) return;
    if (const auto& prepare = Build()[index].preparation) pendingSteps_ = prepare();
    if (pendingSteps_.empty()) pendingOp_->progress = 0.9f;  // nothing to prepare
}

void Engine::ProcessSceneSwitch() {
    if (pendingScene_ < 0) return;
    if (pendingOp_) {
        // One preparation step a frame; activation waits for the caller's go-ahead.
        if (pendingStepsDone_ < pendingSteps_.size()) {
            auto step = std::move(pendingSteps_[pendingStepsDone_]);
            const AsyncOperation* preparing = pendingOp_.get();
            if (step) step();
            if (pendingOp_.get() != preparing) return;  // the step asked for another scene
            ++pendingStepsDone_;
            // Exactly 0.9 once the last step is done: callers compare with it.
            pendingOp_->progress =
                pendingStepsDone_ == pendingSteps_.size()
                    ? 0.9f
                    : 0.9f * float(pendingStepsDone_) / float(pendingSteps_.size());
            return;
        }
        if (!pendingOp_->allowSceneActivation) return;
    }
    int index = pendingScene_;
    auto op = std::move(pendingOp_);
    pendingScene_ = -1;
    pendingSteps_.clear();
    pendingStepsDone_ = 0;
    SwitchTo(index);
    if (op) {
        op->progress = 1.0f;
        op->isDone = true;
    }
}

void Engine::LoadSceneNow(int index) {
    pendingScene_ = -1;
    pendingOp_.reset();
    pendingSteps_.clear();
    pendingStepsDone_ = 0;
    SwitchTo(index);
}

void Engine::SwitchTo(int index) {
    if (index < 0 || index >= int(Build().size())) return;
    ++sceneSwitches_;
    // Tear down the old scene: roots first, which takes their children along.
    for (auto& o : active_->objects_)
        if (o->alive() && !o->destroyQueued_ && !o->transform->parent()) DestroyNow(o.get());
    std::erase_if(routines_, [](const std::unique_ptr<Routine>& r) {
        if (r->owner.get()) return false;
        r->handle.destroy();
        return true;
    });
    anyDead_ = true;
    FreeDead(*active_);
    std::unique_ptr<Scene> old = std::move(active_);
    for (auto* s : systems_) s->SceneUnloaded(*old);
    old.reset();
    std::erase_if(startQueue_, [](const Ref<Component>& r) { return !r.get(); });

    active_ = std::make_unique<Scene>(Build()[index].name, index);
    for (auto* s : systems_) s->SceneCreated(*active_);
    {
        AwakeScope scope;
        Build()[index].builder();
    }
    // Give the old scene's memory back: freed in thousands of small pieces between longer-lived
    // ones, glibc would keep much of it as slack, and the resident set would stand some MB
    // higher after the first match than before it.
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// ---------------------------------------------------------------------------------------------
// Coroutines and Invoke

void Coroutine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Coroutine stopped by an exception: ", e.what());
    } catch (...) {
        Log::Error("Coroutine stopped by an unknown exception");
    }
}

void WaitForSeconds::await_suspend(Coroutine::Handle h) const noexcept {
    h.promise().kind = WaitKind::ScaledTime;
    h.promise().until = Time::time + seconds;
}

void WaitForSecondsRealtime::await_suspend(Coroutine::Handle h) const noexcept {
    h.promise().kind = WaitKind::RealTime;
    h.promise().until = Time::unscaledTime + seconds;
}

CoroutineHandle Engine::StartCoroutine(Component* owner, Coroutine routine) {
    Coroutine::Handle h = routine.release();
    if (!h) return {};
    auto state = h.promise().state;
    h.resume();  // run to the first wait, as callers expect
    if (h.done()) {
        state->done = true;
        h.destroy();
        return CoroutineHandle(state);
    }
    auto r = std::make_unique<Routine>();
    r->owner = owner;
    r->handle = h;
    r->state = state;
    r->startedFrame = Time::frameCount;
    routines_.push_back(std::move(r));
    return CoroutineHandle(state);
}

void Engine::StopCoroutine(const CoroutineHandle& h) {
    if (h.state()) {
        h.state()->stopped = true;
        h.state()->done = true;
    }
}

void Engine::StopCoroutinesOf(const Component* owner) {
    for (auto& r : routines_)
        if (r->owner.get() == owner) {
            r->state->stopped = true;
            r->state->done = true;
        }
}

size_t Engine::coroutineCount() const {
    size_t n = 0;
    for (auto& r : routines_)
        if (!r->state->done) ++n;
    return n;
}

size_t Engine::timerCount() const {
    return timers_.size();
}

void Engine::RunScheduler() {
    // Coroutines: each waiting routine is checked once; routines started now wait for next frame.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        Routine* r = routines_[i].get();
        if (r->state->done) continue;
        Component* owner = r->owner.get();
        if (!owner || !owner->gameObject || !owner->gameObject->activeInHierarchy()) {
            r->state->done = true;
            continue;
        }
        // Started by this frame's Start or Update: it has had its turn for this frame.
        if (r->startedFrame == Time::frameCount) continue;
        auto& p = r->handle.promise();
        bool ready = false;
        switch (p.kind) {
            case WaitKind::NextFrame:
                ready = true;
                break;
            case WaitKind::ScaledTime:
                ready = Time::time >= p.until - 1e-6f;
                break;
            case WaitKind::RealTime:
                ready = Time::unscaledTime >= p.until - 1e-6f;
                break;
            case WaitKind::Predicate:
                ready = !p.predicate || p.predicate();
                break;
            case WaitKind::Routine:
                ready = !p.waitFor || p.waitFor->done;
                break;
        }
        if (!ready) continue;
        p.predicate = nullptr;
        p.waitFor.reset();
        r->handle.resume();
        r = routines_[i].get();  // resume may have started routines and grown the vector
        if (r->handle.done()) r->state->done = true;
    }
    std::erase_if(routines_, [](const std::unique_ptr<Routine>& r) {
        if (!r->state->done) return false;
        r->handle.destroy();
        return true;
    });

    // Invoke timers, in due order.
    if (timers_.empty()) return;
    std::vector<Timer> due;
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (!it->owner.get()) {
            it = timers_.erase(it);
        } else if (Time::time >= it->at - 1e-6f) {
            due.push_back(*it);
            if (it->repeat > 0.0f) {
                it->at += it->repeat;
                ++it;
            } else {
                it = timers_.erase(it);
            }
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(),
                     [](const Timer& a, const Timer& b) { return a.at < b.at; });
    for (auto& t : due)
        if (Component* c = t.owner.get()) c->CallInvoke(t.method);
}

void Engine::AddInvoke(Component* owner, const std::string& method, float delay, float repeat) {
    timers_.push_back({Ref<Component>(owner), method, Time::time + std::max(0.0f, delay), repeat});
}

void Engine::CancelInvoke(const Component* owner, const std::string* method) {
    std::erase_if(timers_, [&](const Timer& t) {
        return t.owner.get() == owner && (!method || t.method == *method);
    });
}

bool Engine::IsInvoking(const Component* owner, const std::string& method) const {
    for (auto& t : timers_)
        if (t.owner.get() == owner && t.method == method) return true;
    return false;
}
