#pragma once
// The pieces of the match scene built from its content numbers: the pitch, the goals, the camera
// points, the ball templates, the crowd and the effects.
#include <vector>

#include "Content/MatchConfig.h"

class Animator;
class GameObject;
class ParticleSystem;
class PlayField;

namespace gameplay {

/// The part of the pitch's grass the court covers, which the grass leaves out.
Vector2 GroundHole(const FieldConfig& f);
/// Ground, court, lines, goals with their triggers, posts and nets, camera points; returns the
/// "Field" object's PlayField.
PlayField* BuildPitch(const FieldConfig& field);
/// Registers "Ball0".."Ball6", "LandPoint", "KickParticle" and "GoalParticle".
void RegisterBallTemplates(const GameplayConfig& config);
/// The stand and its figures; returns their animators in figure order.
std::vector<Animator*> BuildCrowd(const GameplayConfig& config);
/// The celebration effects played by GameControl.PlayWinFx.
std::vector<ParticleSystem*> BuildCelebration(const GameplayConfig& config);
/// The confetti over the pitch after a won cup final; named "CelebrateParticle".
GameObject* BuildCelebrateParticle(const GameplayConfig& config);

}  // namespace gameplay
