#pragma once
// Visual state names of the footballers' state players. They are the state names of the character
// models' graphs, so they are used verbatim.

/// The visual states the players show by name.
struct Myconstant {
    static constexpr const char* IDLE01 = "待机01";                   ///< standing
    static constexpr const char* Run01 = "跑1";                       ///< running, sprinting
    static constexpr const char* DribbleTurn01 = "过人";              ///< take-on past an opponent
    static constexpr const char* Kick01 = "传球";                     ///< pass
    static constexpr const char* HardKick01 = "大脚射门1";            ///< cross and shot
    static constexpr const char* Header = "头球";                     ///< header
    static constexpr const char* SlidingTackle = "铲球";              ///< slide tackle
    static constexpr const char* GKInHand = "守门员用手接球1";        ///< keeper holding the ball
    static constexpr const char* GKTackleCenter = "守门员用手接球2";  ///< keeper diving at the ball
    static constexpr const char* SaveHighR = "SaveHighR";             ///< keeper's high save
    static constexpr const char* SaveLowR = "SaveLowR";               ///< landing after the save
};
