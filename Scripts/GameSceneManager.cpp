/*
 * Loads scenes asynchronously and reports progress on the way. The member loaders start a
 * coroutine on this component, and they all end in the LoadRoutine that takes an AsyncOperation.
 */
#include "GameSceneManager.h"

#include "core/Engine.h"
#include "core/Scene.h"

int GameSceneManager::NextIndex(int active, int count) {
    // An empty build would otherwise make the modulo divide by zero.
    if (count <= 0) return 0;
    // Adding count before the second modulo keeps the result from being negative. With 4 scenes,
    // active 3 wraps to 0, and -1 (no active scene) also gives 0.
    return ((active + 1) % count + count) % count;
}

void GameSceneManager::LoadNextScene(Progress onProgress) {
    const Scene* active = SceneManager::GetActiveScene();
    const int index = active ? active->buildIndex() : -1;
    LoadSceneAsync(NextIndex(index, SceneManager::sceneCountInBuildSettings()),
                   std::move(onProgress));
}

void GameSceneManager::LoadSceneByName(const std::string& sceneName, Progress onProgress) {
    StartCoroutine(LoadRoutine(sceneName, std::move(onProgress)));
}

void GameSceneManager::LoadScene(GameScenes scene, Progress onProgress) {
    LoadSceneAsync(int(scene), std::move(onProgress));
}

void GameSceneManager::LoadSceneAsync(int sceneIndex, Progress onProgress) {
    StartCoroutine(LoadRoutine(sceneIndex, std::move(onProgress)));
}

Coroutine GameSceneManager::LoadRoutine(std::shared_ptr<AsyncOperation> op, Progress onProgress) {
    if (!op) co_return;  // not in the build: the scene manager has said so
    // Held back before the first wait, so the switch cannot come before 1 has been reported.
    op->allowSceneActivation = false;
    while (true) {
        if (op->progress < 0.9f) {
            if (onProgress) onProgress(op->progress);
            co_await NextFrame{};
            continue;
        }
        if (onProgress) onProgress(1.0f);
        op->allowSceneActivation = true;
        co_return;
    }
}

Coroutine GameSceneManager::LoadRoutine(int sceneIndex, Progress onProgress) {
    return LoadRoutine(SceneManager::LoadSceneAsync(sceneIndex), std::move(onProgress));
}

// This overload is not a coroutine itself: it starts the load inside the call, and no coroutine
// frame holds on to the sceneName reference.
Coroutine GameSceneManager::LoadRoutine(const std::string& sceneName, Progress onProgress) {
    return LoadRoutine(SceneManager::LoadSceneAsync(sceneName), std::move(onProgress));
}
