#include "Art.h"

namespace art {

const std::vector<TeamStyle>& Teams() {
    // Ten well separated hues so two teams never look alike on the pitch or in the bracket.
    static const std::vector<TeamStyle> teams = {
        {"小红花队", "a little red flower", 0xE53935, 0xFFFFFF, 0xFFD54F},
        {"向日葵队", "a sunflower", 0xFFC107, 0x6D4C41, 0x43A047},
        {"蓝星队", "a five-pointed star", 0x1E6FD9, 0xFFFFFF, 0xFFD54F},
        {"青蛙队", "a frog face", 0x43A047, 0xFFFFFF, 0xC6E85A},
        {"蝴蝶队", "a butterfly", 0x8E44AD, 0xFFFFFF, 0xF48FB1},
        {"小老虎队", "a tiger face", 0xFB8C00, 0x212121, 0xFFFFFF},
        {"小鲸鱼队", "a whale", 0x00ACC1, 0xFFFFFF, 0x0D47A1},
        {"小白兔队", "a rabbit face", 0xEC407A, 0xFFFFFF, 0xFFF59D},
        {"熊猫队", "a panda face", 0x263238, 0xFFFFFF, 0x66BB6A},
        {"猫头鹰队", "an owl", 0x795548, 0xFFE0B2, 0xFFB300},
    };
    return teams;
}

std::vector<Asset> Catalogue() {
    std::vector<Asset> out;
    AddCharacters(out);
    AddCourts(out);
    AddBalls(out);
    AddTeams(out);
    AddEffects(out);
    AddInterface(out);
    AddStore(out);
    AddLobby(out);
    return out;
}

}  // namespace art
