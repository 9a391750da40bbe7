// The school lobby and its classroom on their own, for the lobby's tests and screenshots.
#include "Common/SharedTemplates.h"
#include "MainMenu/Lobby.h"
#include "TestScenes.h"

void BuildLobbyTest() {
    CreateAudioManager();
    BuildClassroom();
    BuildLobby();
}
