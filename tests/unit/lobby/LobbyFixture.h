#pragma once
// The menus' fixture with physics and animation added, and the lobby with its classroom built
// from the real builders over the generated content.
#include "../menus/MenusFixture.h"
#include "MainMenu/Lobby.h"
#include "Match/PlayerTemplates.h"
#include "UIManager.h"
#include "anim/AnimationSystem.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "gui/Button.h"
#include "gui/Text.h"
#include "gui/VisualStateMachine.h"
#include "physics/PhysicsSystem.h"

class LobbyTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        Resources::SetRoot(FC_BUILT_CONTENT);
        Time::timeScale = 1;
        physics = std::make_unique<PhysicsSystem>();
        Engine::Get().AddSystem(physics.get());
        AnimationSystem::Install();
        players::RegisterPlayerTemplates();
    }
    void TearDown() override {
        MenusTest::TearDown();
        Engine::Get().RemoveSystem(physics.get());
        physics.reset();
    }

    /// The lobby scene; `before` runs inside the builder first (a front end, stored keys).
    UIManager* LoadLobby(const std::function<void()>& before = {}) {
        LoadScene("LobbyUnderTest", [before] {
            if (before) before();
            BuildClassroom();
            BuildLobby();
        });
        Frames(2);
        return UIManager::Instance;
    }
    GameObject* At(const std::string& path) const {
        Transform* t = UIManager::Instance->transform->Find(path);
        return t ? t->gameObject : nullptr;
    }
    std::string TextAt(const std::string& path) const {
        GameObject* go = At(path);
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    bool Shown(const std::string& path) const {
        GameObject* go = At(path);
        return go && go->activeInHierarchy();
    }
    std::string State() const { return UIManager::Instance->stateMachine->currentState(); }

    std::unique_ptr<PhysicsSystem> physics;
};
