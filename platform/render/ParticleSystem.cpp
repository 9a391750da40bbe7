/*
 * Simulates particles on the CPU and keeps a list of the existing systems. Play, Stop and Emit
 * mostly set flags, while Simulate does the work: it moves and retires old particles, then emits
 * new ones through EmitOne. playing_ means the system is still active and emitting_ that it
 * creates particles by itself, so a stopped system plays on until its last particle dies and
 * Finish runs the stop action.
 */
#include "ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "core/GameObject.h"
#include "core/Random.h"

namespace {
std::vector<ParticleSystem*>& Registry() {
    static std::vector<ParticleSystem*> r;
    return r;
}

// Uniform over the sphere: equal slices of z cover equal areas. For z = 0.6 the circle's radius is
// 0.8; max guards the root against rounding.
Vector3 RandomDirection() {
    float z = Random::Range(-1.0f, 1.0f);
    float a = Random::Range(0.0f, 2.0f * Mathf::PI);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}
}  // namespace

float MinMaxFloat::Sample() const {
    return min == max ? min : Random::Range(min, max);
}

ParticleSystem::ParticleSystem() {
    Registry().push_back(this);
}
ParticleSystem::~ParticleSystem() {
    std::erase(Registry(), this);
}
const std::vector<ParticleSystem*>& ParticleSystem::All() {
    return Registry();
}

template <class F>
void ParticleSystem::ForTree(bool withChildren, F&& f) {
    // Without an object there is no tree to search, so only this system is handled.
    if (!withChildren || !gameObject) {
        f(*this);
        return;
    }
    for (ParticleSystem* ps : gameObject->GetComponentsInChildren<ParticleSystem>(true)) f(*ps);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& ps) {
        ps.paused_ = false;
        // A paused system that is still emitting just resumes; one that was stopped starts its
        // clock again and keeps its living particles.
        if (ps.playing_ && ps.emitting_) return;
        ps.playing_ = ps.emitting_ = true;
        ps.time_ = 0.0f;
        ps.delayLeft_ = -1.0f;  // startDelay is read at the first step, after the builder set it
        ps.emitCarry_ = 0.0f;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForTree(withChildren, [behavior](ParticleSystem& ps) {
        ps.emitting_ = false;
        // Unpausing lets the remaining particles age and die; a paused system would skip Simulate
        // and not finish.
        ps.paused_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
            ps.particles_.clear();
            // Tests playing_ so that a second call does not run the stop action again.
            if (ps.playing_) ps.Finish();
        }
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& ps) { ps.paused_ = true; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    if (!playing_) {
        // With emitting_ off, Simulate calls Finish after the last of these particles dies, so the
        // stop action applies here too.
        playing_ = true;  // lives until these particles die
        emitting_ = false;
    }
    for (int i = 0; i < count; ++i) EmitOne();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (playing_ || !particles_.empty()) return true;
    if (!withChildren || !gameObject) return false;
    for (ParticleSystem* ps : gameObject->GetComponentsInChildren<ParticleSystem>(true))
        if (ps != this && ps->IsAlive(false)) return true;
    return false;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

// Resets the state without Finish, so disabling does not trigger the stop action.
void ParticleSystem::OnDisable() {
    particles_.clear();
    playing_ = emitting_ = paused_ = false;
}

void ParticleSystem::EmitOne() {
    // At the limit new particles are dropped; living ones are not replaced.
    if (int(particles_.size()) >= std::max(maxParticles, 0)) return;
    Vector3 pos(0), dir(0, 0, 1);
    switch (shape) {
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            dir = RandomDirection();
            if (shape == ParticleShape::Hemisphere) dir.z = std::fabs(dir.z);
            // The cube root spreads particles evenly through the volume: a draw of 0.125 lands at
            // half the radius.
            pos = dir * (shapeRadius * std::cbrt(Random::value()));
            break;
        }
        case ParticleShape::Cone: {
            float a = Random::Range(0.0f, 2.0f * Mathf::PI);
            // The square root does the same for a disc, where 0.25 gives half the radius. With
            // shapeAngle 30 that particle leaves at 15 degrees.
            float k = std::sqrt(Random::value());
            pos = Vector3(std::cos(a), std::sin(a), 0.0f) * (shapeRadius * k);
            // Particles from the rim leave at the full angle, from the centre straight ahead.
            float spread = Mathf::Clamp(shapeAngle, 0.0f, 90.0f) * Mathf::Deg2Rad *
                           (shapeRadius > 0 ? k : 1.0f);
            dir = {std::sin(spread) * std::cos(a), std::sin(spread) * std::sin(a),
                   std::cos(spread)};
            break;
        }
        case ParticleShape::Point:
            dir = RandomDirection();
            break;
    }
    Particle p;
    p.velocity = dir * startSpeed.Sample();
    p.position = pos;
    // World particles are converted once, at birth, and no longer follow the object. The velocity
    // is only rotated, so the object's scale does not change the speed.
    if (simulationSpace == ParticleSimulationSpace::World && transform) {
        p.position = transform->TransformPoint(pos);
        p.velocity = transform->rotation() * p.velocity;
    }
    // The lower limit keeps the divisions by lifetime in CurrentColor and CurrentSize from
    // dividing by zero.
    p.lifetime = std::max(startLifetime.Sample(), 1e-3f);
    p.size = std::max(startSize.Sample(), 0.0f);
    p.rotation = startRotation.Sample();
    p.color = startColorChoices.empty()
                  ? startColor
                  : startColorChoices[size_t(Random::Range(0, int(startColorChoices.size())))];
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (paused_) return;
    dt *= std::max(simulationSpeed, 0.0f);
    // Written as a negation so that NaN is turned away as well.
    if (!(dt > 0.0f)) return;

    Vector3 g(0, -9.81f * gravityModifier, 0);
    // Local particles move in the object's frame, so gravity is turned into it to keep pulling
    // down in the world.
    if (simulationSpace == ParticleSimulationSpace::Local && transform)
        g = Quat::Inverse(transform->rotation()) * g;
    // Drag 2 over 0.1 s keeps 0.8 of the velocity. The limit at 0 stops a long step from reversing
    // it.
    float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + g * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += rotationOverLifetime * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (playing_ && emitting_) {
        float remaining = dt;
        // A negative value marks a delay not read yet. Time left after the delay still emits in
        // this step.
        if (delayLeft_ < 0.0f) delayLeft_ = std::max(startDelay, 0.0f);
        if (delayLeft_ > 0.0f) {
            float used = std::min(delayLeft_, remaining);
            delayLeft_ -= used;
            remaining -= used;
        }
        // The minimum length makes each pass of the loop advance; a cycle of 0 would loop forever.
        float cycle = std::max(duration, 0.01f);
        while (remaining > 0.0f && emitting_) {
            // Steps are cut at the cycle's end: at time 0.9 of a 1 s cycle, 0.3 s becomes 0.1 and
            // 0.2, so bursts of the next cycle are seen.
            float step = std::min(remaining, cycle - time_);
            float t0 = time_, t1 = time_ + step;
            for (const ParticleBurst& b : bursts) {
                // The interval below excludes its end, so a burst at or past the cycle's end is
                // pulled just inside it.
                float bt = Mathf::Clamp(b.time, 0.0f, cycle * 0.999f);
                if (bt >= t0 && bt < t1)
                    for (int i = 0; i < b.count; ++i) EmitOne();
            }
            // Fractions carry over: 50 per second for 0.03 s is 1.5, giving one particle now and
            // 0.5 towards the next step.
            emitCarry_ += std::max(rateOverTime, 0.0f) * step;
            int n = int(emitCarry_);
            emitCarry_ -= float(n);
            for (int i = 0; i < n; ++i) EmitOne();
            time_ = t1;
            remaining -= step;
            if (time_ >= cycle) {
                if (loop) {
                    time_ = 0.0f;
                } else {
                    time_ = cycle;
                    emitting_ = false;
                }
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) Finish();
}

void ParticleSystem::Finish() {
    playing_ = false;
    if (!gameObject) return;
    if (stopAction == ParticleStopAction::Destroy)
        Object::Destroy(gameObject);
    else if (stopAction == ParticleStopAction::Disable)
        gameObject->SetActive(false);
}

// World particles already hold world positions from EmitOne; only local ones are converted,
// following the object.
Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == ParticleSimulationSpace::Local && transform
               ? transform->TransformPoint(p.position)
               : p.position;
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    if (colorOverLifetime.keys.empty()) return p.color;
    Color k = colorOverLifetime.Evaluate(p.age / p.lifetime);
    return {p.color.r * k.r, p.color.g * k.g, p.color.b * k.b, p.color.a * k.a};
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    float t = Mathf::Clamp01(p.age / p.lifetime);
    // x is the size factor at birth and y at death: size 0.2 with (1, 0) is 0.1 halfway through.
    return p.size * (sizeOverLifetime.x + (sizeOverLifetime.y - sizeOverLifetime.x) * t);
}
