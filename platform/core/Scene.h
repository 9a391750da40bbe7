#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameObject;

/// A loaded scene: owns its objects in creation order.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return true; }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    /// Root objects in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class GameObject;
    friend class Engine;
    friend class Object;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    /// Per frame callback (Update, LateUpdate, OnGUI): the objects, in creation order, that may
    /// have it, so that the frame does not walk the scenery. Rebuilt when stale; objects coming
    /// and going keep it up to date without a walk over every object of the scene.
    struct Pass {
        std::vector<GameObject*> objects;
        bool stale = true;
        /// Positions in `objects` of those active when it was taken, valid while no object has
        /// become active since (`activations`): most of a match's candidates are hidden panels.
        std::vector<uint32_t> active;
        uint64_t activations = ~uint64_t(0);
    };
    Pass passes_[3];
    /// Objects moved between scenes: every pass list is rebuilt before its next use.
    void Touch() {
        for (Pass& p : passes_) p.stale = true;
    }
    /// A new object, the last in creation order, joins the end of every list.
    void Added(GameObject* go);
    /// A component joined `go`, which had lacked the callbacks in `lacked`: lists it had left
    /// are rebuilt.
    void ComponentAdded(uint8_t lacked);
    /// Destroyed objects, still allocated and sorted by address (std::less), leave the lists
    /// and are freed.
    void DropDead(const std::vector<GameObject*>& dead);
    /// Objects that turned out to lack pass `pass`'s callback (all of `lacks`) leave its list.
    void DropLacking(int pass, uint8_t lacks);
};

/// Asynchronous scene load. The scene's preparation runs one step a frame on the main thread and
/// moves progress from 0 to 0.9; the switch waits there until allowSceneActivation is true, then
/// happens at the end of that frame (progress 1, isDone). A scene with nothing to prepare starts
/// at 0.9.
struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
};

/// The build list and scene switching. Switches happen at the end of the frame.
class SceneManager {
public:
    using Builder = std::function<void()>;
    /// Adds a scene to the build list; returns its build index.
    static int AddToBuild(const std::string& name, Builder builder);
    /// Adds a scene that loads by name and by its index (after the build's scenes) but is not
    /// counted in the build, so the build's own order, and its wrap-around, stay the game's: the
    /// scenes that exist for tests and benchmarks. Add these after every build scene.
    static int AddOutsideBuild(const std::string& name, Builder builder);
    static void ClearBuild();
    /// The work an asynchronous load of the scene does before it can switch: steps, each run in
    /// its own frame on the main thread (decoding the scene's pictures and sounds into the
    /// resource cache, which the renderer's context and the mixer tie to this thread). Asked
    /// for when a load starts. A blocking load skips it: the builder loads what it needs.
    using Preparation = std::function<std::vector<std::function<void()>>()>;
    static void SetPreparation(const std::string& name, Preparation preparation);
    /// The scenes of the build proper (AddOutsideBuild's scenes are not counted).
    static int sceneCountInBuildSettings();
    static int BuildIndexOf(const std::string& name);  ///< -1 when absent
    static std::string NameOf(int buildIndex);         ///< "" when absent

    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    static Scene* GetActiveScene();
};
