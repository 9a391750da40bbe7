#include "GeneralGUIControl.h"

#include "GeneralWorldControl.h"
#include "core/GameObject.h"
#include "render/Camera.h"

bool GeneralGUIControl::MainCameraScreenPoint(const Vector3& world, Vector3& screen) {
    Camera* camera = nullptr;
    if (GeneralWorldControl* w = GeneralWorldControl::GeneralWorld; w && w->MainCamera)
        camera = w->MainCamera->GetComponent<Camera>();
    if (!camera) camera = Camera::main();
    if (!camera) return false;
    screen = camera->WorldToScreenPoint(world);
    // Behind the camera the projection mirrors; such a label would float in the wrong place.
    return screen.z > 0.0f;
}
