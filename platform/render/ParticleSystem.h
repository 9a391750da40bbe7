#pragma once
// CPU particles drawn as camera-facing billboards. Simulated once per logic frame on scaled
// time with the engine's Random, so effects are the same in a window, headless and in replays.
#include <vector>

#include "core/Component.h"
#include "core/Math.h"
#include "render/Gradient.h"

class Texture2D;

/// A constant, or a random value in [min, max] picked per particle.
struct MinMaxFloat {
    float min = 0.0f, max = 0.0f;
    MinMaxFloat(float v = 0.0f) : min(v), max(v) {}
    MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
    float Sample() const;
};

/// `count` particles at `time` seconds into each cycle of the system.
struct ParticleBurst {
    float time = 0.0f;  ///< s from the start of the cycle
    int count = 10;
};

enum class ParticleShape {
    Sphere,      ///< inside a sphere of `shapeRadius`, moving outwards
    Hemisphere,  ///< the +z half of the sphere
    Cone,        ///< from a disc of `shapeRadius`, spreading by up to `shapeAngle` around +z
    Point        ///< from the centre, in random directions
};
enum class ParticleBlend { Alpha, Additive };
enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopAction { None, Disable, Destroy };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Component {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    // ---- Main ----
    float duration = 5.0f;  ///< s, length of one cycle
    bool loop = true;
    bool playOnAwake = true;           ///< play whenever the object becomes active
    float startDelay = 0.0f;           ///< s before the first cycle starts
    MinMaxFloat startLifetime = 5.0f;  ///< s
    MinMaxFloat startSpeed = 5.0f;     ///< m/s along the shape's direction
    MinMaxFloat startSize = 1.0f;      ///< m, billboard width
    MinMaxFloat startRotation = 0.0f;  ///< degrees, billboard roll
    Color startColor = Color::white();
    /// If not empty, each particle takes one of these at random instead of startColor (confetti).
    std::vector<Color> startColorChoices;
    float gravityModifier = 0.0f;  ///< times 9.81 m/s^2 downwards
    float drag = 0.0f;             ///< 1/s, velocity lost per second
    int maxParticles = 1000;
    float simulationSpeed = 1.0f;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;

    // ---- Emission ----
    float rateOverTime = 10.0f;  ///< particles per second while emitting
    std::vector<ParticleBurst> bursts;

    // ---- Shape (in the object's local space; cones point along +z) ----
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1.0f;  ///< m
    float shapeAngle = 25.0f;  ///< degrees, cone spread

    // ---- Over lifetime ----
    Gradient colorOverLifetime;         ///< multiplies the start colour; no keys = unchanged
    Vector2 sizeOverLifetime{1, 1};     ///< size multiplier at birth and at death, linear between
    float rotationOverLifetime = 0.0f;  ///< degrees/s

    // ---- Rendering ----
    Texture2D* texture = nullptr;  ///< sprite; null = a soft round dot
    ParticleBlend blend = ParticleBlend::Alpha;
    ParticleStopAction stopAction =
        ParticleStopAction::None;  ///< what happens to the object when done

    /// Starts (or resumes) the system; a system already playing carries on.
    void Play(bool withChildren = true);
    /// Stops emitting; live particles finish their lives unless told to clear.
    void Stop(bool withChildren = true,
              ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    /// Removes every live particle.
    void Clear(bool withChildren = true);
    /// Emits `count` particles at once, playing or not.
    void Emit(int count);

    /// True from Play until stopped (or the last non-looping cycle ends) and every particle has
    /// died.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return playing_ && emitting_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    /// Still playing or with live particles (optionally counting child systems).
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return int(particles_.size()); }
    float time() const { return time_; }  ///< s into the current cycle

    struct Particle {
        Vector3 position;  ///< in simulation space (local or world)
        Vector3 velocity;
        float age = 0.0f, lifetime = 1.0f;
        float size = 1.0f, rotation = 0.0f;
        Color color;
    };
    const std::vector<Particle>& particles() const { return particles_; }
    /// World position of a particle.
    Vector3 WorldPosition(const Particle& p) const;
    /// Current colour and size of a particle (start values times the over-lifetime curves).
    Color CurrentColor(const Particle& p) const;
    float CurrentSize(const Particle& p) const;

    /// Advances by `dt` seconds of scaled time; the render system calls it once per frame.
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;

    /// Every particle system alive, in creation order.
    static const std::vector<ParticleSystem*>& All();

private:
    template <class F>
    void ForTree(bool withChildren, F&& f);
    void EmitOne();
    void Finish();

    std::vector<Particle> particles_;
    float time_ = 0.0f;
    float delayLeft_ = 0.0f;
    float emitCarry_ = 0.0f;
    bool playing_ = false, emitting_ = false, paused_ = false;
};
