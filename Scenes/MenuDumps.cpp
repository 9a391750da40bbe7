// State-dump section "menus": the visible menu screens and their buttons, so that scripts can
// find a button's rectangle and click its centre.
#include "GUI/Menu.h"
#include "Registry.h"
#include "core/StateDump.h"

namespace {
SetupStep menuDumps(23, "menu dumps",
                    [](const AppOptions&) { StateDump::Register("menus", Menu::DumpVisible); });
}  // namespace
