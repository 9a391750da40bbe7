#pragma once
// The automation harness's game side: state-dump sections, script events and the autoplay bot.
#include "app/CommandLine.h"

/// "coins", "audio", "menus", "prefs" and "bindings".
void RegisterGameDumps();
/// "match", "ball", "camera", "input", "joystick" and "fade".
void RegisterMatchDumps();
/// "players": the six footballers in the match controller's AllPlayers order.
void RegisterPlayerDumps();
/// "store": the catalogue's ownership and prices and the store screen's browsing and gift state.
void RegisterStoreDumps();
/// "ads": the advertising service, the current ads and the reward flow (never a key or an id).
void RegisterAdsDumps();
/// "loading": the loading scene's progress, bar, full-bar time, splash and switch.
void RegisterLoadingDumps();
/// "frontend": the visible front-end menus, the team choice, the match options and the preview
/// line-up of the menu scene.
void RegisterFrontEndDumps();
/// "lobby", "globals" and "ui": the school lobby, GlobalDatas and the visible retained UI.
void RegisterLobbyDumps();
/// "cup": the cup keys of the store and the bracket as the bracket screen holds it.
void RegisterCupDumps();
/// "settings": every "Settings." key with its value, and the window as the window service holds it.
void RegisterSettingsDumps();
/// The "ball", "prefs", "ads" and "bind" events. Scripts are checked before the game's setup runs,
/// so this runs when the game is defined, before the command line is read.
void RegisterScriptEvents();
/// --autoplay: adds the bot that plays team 1 through the keyboard (removes it otherwise).
void InstallAutoplay(const AppOptions& options);
