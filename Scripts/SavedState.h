#pragma once
// Every key the game keeps between launches, with its type and default, in one place.
// Composite keys ("BallsEnable3", "CupGraph13") are built here and nowhere else.
#include <string>

namespace SavedState {
// Integer keys (default 0 unless noted).
inline const std::string PlayerAllCoin = "PlayerAllCoin";
inline const std::string VideoCountSeen = "VideoCountSeen";
inline const std::string LastDayVideoSeen = "LastDayVideoSeen";
inline const std::string CupEnable = "CupEnable";  // flag
inline const std::string TotalScore = "TotalScore";
inline const std::string Team1Num = "Team1Num";
inline const std::string Team2Num = "Team2Num";
inline const std::string CupGameEnable = "CupGameEnable";  // flag
inline const std::string CupGameTeam1 = "CupGameTeam1";
inline const std::string CupGameTeam2 = "CupGameTeam2";
inline const std::string MatchTime = "MatchTime";
inline const std::string BallNum = "BallNum";
inline const std::string CourtNum = "CourtNum";
inline const std::string CupTeamNum = "CupTeamNum";
inline const std::string CupModel = "CupModel";
inline const std::string CupPlayerTeam = "CupPlayerTeam";
inline const std::string CupLevel = "CupLevel";
inline const std::string HaveCup = "HaveCup";                // flag
inline const std::string PlayedCupMatch = "PlayedCupMatch";  // flag
inline const std::string CupPlayedGameWinner = "CupPlayedGameWinner";
inline const std::string GameSettingsSound = "GameSettingsSound";  // default 1: 1 on, 2 off
inline const std::string GameSettingsQuiet = "GameSettingsQuiet";  // default 1: 1 normal, 2 high
inline const std::string myCointGoalsScored = "myCointGoalsScored";
// Match choices, read by the match (default 1 each).
inline const std::string MatchDifficulty = "MatchDifficulty";  // 0 easy, 1 normal, 2 hard
inline const std::string MatchPlayers = "MatchPlayers";        // 1: 1P vs 电脑, 2: 1P vs 2P
inline const std::string ReplayEnable = "ReplayEnable";        // 1 goal replays on, 0 off
// The player's lifetime record, counted at the end of every match.
inline const std::string RecordMatches = "RecordMatches";
inline const std::string RecordWins = "RecordWins";
inline const std::string RecordDraws = "RecordDraws";
inline const std::string RecordLosses = "RecordLosses";
inline const std::string RecordGoalsFor = "RecordGoalsFor";
inline const std::string RecordGoalsAgainst = "RecordGoalsAgainst";
// The one string key.
inline const std::string SelectBoyAndGril = "SelectBoyAndGril";  // default "男生"
inline const std::string BoyName = "男生";
inline const std::string GirlName = "女生";

inline constexpr int kTeamCount = 10;
inline constexpr int kBallCount = 7;
inline constexpr int kCourtCount = 6;

std::string BallsEnable(int ball);              ///< "BallsEnable" + 0..6
std::string CourtsEnable(int court);            ///< "CourtsEnable" + 0..5
std::string CupTeam(int participant);           ///< "CupTeam" + 0..7
std::string CupGraph(int level, int position);  ///< "CupGraph" + level 1..4 + position

/// The default a key is read with: 1 for the two settings keys and the three match choices, the
/// quick match's for the match keys ("Team2Num" 1, "MatchTime" 3), 0 for every other integer key.
int DefaultOf(const std::string& key);
/// Integer key read with its own default.
int GetInt(const std::string& key);
/// A flag is true only when the stored value is exactly 1.
bool GetFlag(const std::string& key);
/// A stored value that indexes a table of `count` entries. Only damaged storage can hold a value
/// outside [0, count); it reads as the key's default, with one warning, instead of indexing past
/// the table.
int GetIndex(const std::string& key, int count);
/// Like GetIndex, for values that must be one of a few allowed numbers (match length 3/5/10,
/// cup size 4/8); anything else reads as `fallback`, with one warning.
int GetOneOf(const std::string& key, std::initializer_list<int> allowed, int fallback);
std::string GetCharacter();  ///< "SelectBoyAndGril" with default "男生"
}  // namespace SavedState
