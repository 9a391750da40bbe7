#include "MatchOptionMenu.h"

#include "core/Engine.h"
#include "prefs/PlayerPrefs.h"

void MatchOptionMenu::StartGame() {
    PlayerPrefs::Save();
    SceneManager::LoadScene("Gameplay");
}
