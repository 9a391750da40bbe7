// GameSceneManager: loads scenes by name, by build index, by GameScenes or the next in the build.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "GameScenes.h"
#include "core/Component.h"
#include "core/Coroutine.h"

struct AsyncOperation;

/// The scene loader of a scene. Each load runs as a sequence on this component, so it ends with
/// the scene that started it.
class GameSceneManager : public Component {
public:
    using Progress = std::function<void(float)>;

    GameSceneManager() { Instance = this; }
    ~GameSceneManager() override {
        if (Instance == this) Instance = nullptr;
    }
    static inline GameSceneManager* Instance = nullptr;

    /// The scene after the active one, wrapping from the last scene of the build to scene 0.
    void LoadNextScene(Progress onProgress = nullptr);
    void LoadSceneByName(const std::string& sceneName, Progress onProgress = nullptr);
    void LoadScene(GameScenes scene, Progress onProgress = nullptr);
    void LoadSceneAsync(int sceneIndex, Progress onProgress = nullptr);

    /// The build index LoadNextScene goes to from `active` in a build of `count` scenes.
    static int NextIndex(int active, int count);

    /// The load sequence itself, for callers that run it on a component of their choice: holds
    /// activation back, reports progress each frame below 0.9, then 1, and lets the switch happen.
    static Coroutine LoadRoutine(std::shared_ptr<AsyncOperation> op, Progress onProgress);
    static Coroutine LoadRoutine(int sceneIndex, Progress onProgress);
    static Coroutine LoadRoutine(const std::string& sceneName, Progress onProgress);
};
