#include "Lobby.h"

void BuildLobby() {}

void BuildClassroom() {}
