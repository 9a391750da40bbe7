// State-dump sections of the game's shared services: coins, audio, the visible menus (so that
// scripts can find a button's rectangle and click its centre) and the stored keys.
#include "AudioManager.h"
#include "ControlBindings.h"
#include "GUI/Menu.h"
#include "GeneralWorldControl.h"
#include "Harness.h"
#include "audio/AudioSource.h"
#include "core/StateDump.h"
#include "prefs/PlayerPrefs.h"

void RegisterGameDumps() {
    StateDump::Register("coins", [] {
        auto* w = GeneralWorldControl::GeneralWorld;
        return w && w->alive() ? nlohmann::json(w->PlayerAllCoin) : nlohmann::json(nullptr);
    });
    StateDump::Register("audio", [] {
        nlohmann::json music = {
            {"index", nullptr}, {"loop", false}, {"volume", 0.0}, {"playing", false}};
        nlohmann::json sfx = nlohmann::json::array();
        if (auto* a = AudioManager::Instance; a && a->alive() && a->musicSource) {
            int i = a->CurrentMusicIndex();
            if (i >= 0) music["index"] = i;
            music["loop"] = a->musicSource->loop;
            music["volume"] = float(a->musicSource->volume);
            music["playing"] = a->musicSource->isPlaying();
            for (int e : a->EffectsThisFrame()) sfx.push_back(e);
        }
        return nlohmann::json{{"music", music}, {"sfx", sfx}};
    });
    StateDump::Register("menus", Menu::DumpVisible);
    StateDump::Register("prefs", [] { return PlayerPrefs::ToJson(); });
    // Until the settings section carries it as its field "bindings".
    StateDump::Register("bindings", ControlBindings::Dump);
}
