// MainMenuControl: the front-end menu switcher (the menu list, the shared skin and the preview
// line-up of players standing behind the menus).
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Coroutine.h"
#include "core/Object.h"

struct GUISkin;
class GameObject;
class Menu;
class Player;
class Texture2D;
class Transform;

/// The front-end scene's menu switcher. Its shared skin is the one every front-end menu and
/// button draws with; the buttons look for it in MenuControl and skip it when no switcher exists
/// (the match scene).
class MainMenuControl : public Component {
public:
    MainMenuControl() { MenuControl = this; }
    ~MainMenuControl() override {
        if (MenuControl == this) MenuControl = nullptr;
    }

    static inline MainMenuControl* MenuControl = nullptr;
    GUISkin* skin = nullptr;   ///< shared by all front-end menus and buttons
    std::vector<Menu*> Menus;  ///< the front-end screens, in their fixed index order
    /// Screens opened from one of Menus that have no index of their own (the options screen's
    /// settings screen and its controls page): while one is up, so is the front end.
    std::vector<Ref<Menu>> SubScreens;
    Texture2D* Coin = nullptr;                  ///< coin icon beside the balance
    std::vector<Transform*> PlayerPoints;       ///< element 0: the single figure
    std::vector<Transform*> Team1PlayerPoints;  ///< elements 0-2: the first team
    std::vector<Transform*> Team2PlayerPoints;  ///< elements 0-2: the second team
    /// 0-2 the first team, 3-5 the second, 6 the single figure; empty until the line-up exists.
    std::vector<Player*> Players = std::vector<Player*>(7, nullptr);
    GameObject* MainCamera = nullptr;

    /// Creates the preview players, then calls `done` one frame later. Run by the caller as a
    /// coroutine on its own component (the lobby starts it on itself).
    Coroutine Init(std::function<void()> done);
    /// Re-dresses one side of the line-up as team `num`: `team` 1 the first three players, any
    /// other value the second three.
    void ChangePlayer(int team, int num);

    /// The line-up stands only while the team screen (Menus[1]), which dresses it, is up: behind
    /// the lobby it would stand among the classroom's characters, and the other screens cover
    /// the middle of the view.
    void Update() override;

    /// Builds the line-up now unless this scene already has it (it is built once per visit).
    void BuildPreview();
    bool PreviewBuilt() const { return previewBuilt_; }
    /// The team and catalogue index each preview slot shows, -1 while empty.
    std::array<int, 7> PreviewTeam{-1, -1, -1, -1, -1, -1, -1};
    std::array<int, 7> PreviewIndex{-1, -1, -1, -1, -1, -1, -1};
    /// The clip each preview figure holds.
    std::array<std::string, 7> PreviewClip;

    /// Indices of the visible menus, in index order.
    std::vector<int> VisibleMenus() const;
    /// Whether a front-end screen other than `except` is up, a sub-screen included.
    bool AnyScreenUp(const Menu* except = nullptr) const;

private:
    Player* Place(int slot, int teamNum, int playerNum, Transform* point, bool showName,
                  const char* clip);
    bool previewBuilt_ = false;
};
