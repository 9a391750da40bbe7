// The match scene.
#include "Registry.h"
#include "core/Engine.h"

namespace {
void BuildGameplay() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform->SetPosition({0, 12, -22});
}
SceneEntry gameplay(30, "Gameplay", BuildGameplay);
}  // namespace
