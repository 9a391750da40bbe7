#include "Scenes.h"

#include "core/Engine.h"

namespace {
void BuildGameplay() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform->SetPosition({0, 12, -22});
}
}  // namespace

void RegisterGame(const AppOptions&) {
    SceneManager::ClearBuild();
    SceneManager::AddToBuild("Gameplay", BuildGameplay);
}

GameDefinition FlowerCupGame() {
    GameDefinition g;
    g.defaultScene = "Gameplay";
    g.setup = RegisterGame;
    return g;
}
