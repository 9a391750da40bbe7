/*
 * Turns a label towards the main camera in an endless coroutine started by Start.
 */
#include "NameLookTo.h"

#include "core/GameObject.h"
#include "render/Camera.h"

void NameLookTo::Awake() {
    playerName = transform;
    mainCamera = Camera::main();
}

void NameLookTo::Start() {
    // Second try, for a camera that did not exist yet in Awake.
    if (!mainCamera) mainCamera = Camera::main();
    StartCoroutine(LookLoop());
}

Coroutine NameLookTo::LookLoop() {
    for (;;) {
        if (Camera* cam = mainCamera.get(); cam && playerName) {
            Vector3 to = cam->transform->position() - playerName->position();
            playerName->SetRotation(Quat::LookRotation(to, Vec::up));
        }
        co_await WaitForSeconds{0.1f};
    }
}
