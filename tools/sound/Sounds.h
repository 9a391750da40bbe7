#pragma once
// Every sound the game ships, as a function from sample rate to samples.
#include "Synth.h"

namespace synth {
Buffer HardKick(int sr);
Buffer PassKick(int sr);
Buffer BallBounce(int sr);
Buffer BallPost(int sr);
Buffer GoalCrowd(int sr);
Buffer GoalFanfare(int sr);
Buffer SlideTackle(int sr);
Buffer MenuWoosh(int sr);
Buffer MenuMusic(int sr);
Buffer ClassroomMusic(int sr);
Buffer MatchMusic(int sr);
}  // namespace synth
