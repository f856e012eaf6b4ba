#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/render/Drawables.h"
#include "platform/scene/World.h"

namespace platform {

namespace {

constexpr float kStandardGravity = 9.81f;
// A cone wider than this would throw particles sideways or backwards.
constexpr float kMaxConeAngle = 89.0f;

float Pick(Random& random, ParticleRange range) {
  return random.Range(range.min, range.max);
}

}  // namespace

// Playback

void ParticleSystem::Play() {
  Playback& state = playback_.value;
  if (state.emitting) return;
  state.emitting = true;
  state.delayLeft = std::max(startDelay, 0.0f);
  state.cycleTime = 0.0;
  state.emissionDebt = 0.0;
}

void ParticleSystem::Stop() {
  playback_.value.emitting = false;
}

void ParticleSystem::Clear() {
  playback_.value.particles.clear();
}

void ParticleSystem::Emit(int count) {
  if (count > 0) Spawn(count);
}

// Hooks

void ParticleSystem::Awake() {
  auto seed = world().random().Range(0, std::numeric_limits<int>::max());
  playback_.value.random.Seed(static_cast<std::uint32_t>(seed));
}

void ParticleSystem::OnEnable() {
  Service<Drawables>().particleSystems().Add(*this, playback_.value.slot);
  if (playOnAwake) Play();
}

void ParticleSystem::Update() {
  float seconds = world().time().deltaTime();
  if (seconds <= 0.0f) return;
  Age(seconds);
  if (playback_.value.emitting) RunEmission(seconds);
}

void ParticleSystem::OnDisable() {
  Service<Drawables>().particleSystems().Remove(playback_.value.slot);
  // A system switched back on starts afresh, as a muzzle flash shown per shot expects.
  Stop();
  Clear();
}

// Simulation

void ParticleSystem::Age(float seconds) {
  Vector3 gravity = Vector3::Down() * (kStandardGravity * gravityModifier);
  if (simulationSpace == ParticleSimulationSpace::Local) {
    gravity = transform().InverseTransformDirection(gravity);
  }
  std::vector<Particle>& particles = playback_.value.particles;
  for (Particle& particle : particles) {
    particle.velocity += gravity * seconds;
    particle.position += particle.velocity * seconds;
    particle.remainingLifetime -= seconds;
  }
  std::erase_if(particles,
                [](const Particle& particle) { return particle.remainingLifetime <= 0; });
}

void ParticleSystem::RunEmission(double seconds) {
  Playback& state = playback_.value;
  double waited = std::min(state.delayLeft, seconds);
  state.delayLeft -= waited;
  seconds -= waited;
  double length = std::max(duration, kMinDuration);
  while (seconds > 0.0 && state.emitting) {
    double left = length - state.cycleTime;
    bool endsCycle = seconds >= left;
    double chunk = endsCycle ? left : seconds;
    EmitBursts(state.cycleTime, state.cycleTime + chunk);
    state.emissionDebt += std::max(emissionRate, 0.0f) * chunk;
    double due = std::floor(state.emissionDebt);
    // Only the fraction carries over: particles refused for room are not owed later.
    state.emissionDebt -= due;
    Spawn(static_cast<int>(std::min(due, double(kParticleLimit))));
    seconds -= chunk;
    if (!endsCycle) {
      state.cycleTime += chunk;
    } else if (looping) {
      state.cycleTime = 0.0;
    } else {
      state.emitting = false;
    }
  }
}

void ParticleSystem::EmitBursts(double from, double to) {
  for (const ParticleBurst& burst : bursts) {
    if (burst.time >= from && burst.time < to) Emit(burst.count);
  }
}

void ParticleSystem::Spawn(int count) {
  std::vector<Particle>& particles = playback_.value.particles;
  int room = std::clamp(maxParticles, 0, kParticleLimit) - static_cast<int>(particles.size());
  for (int i = 0; i < std::min(count, room); ++i) particles.push_back(NewParticle());
}

Particle ParticleSystem::NewParticle() {
  Random& random = playback_.value.random;
  Vector3 origin;
  Vector3 direction;
  if (shape.type == ParticleShapeType::Cone) {
    Vector2 disc = random.InsideUnitCircle();
    float spread = std::tan(Mathf::Clamp(shape.angle, 0.0f, kMaxConeAngle) * Mathf::kDeg2Rad);
    origin = Vector3(disc.x, disc.y, 0.0f) * shape.radius;
    direction = Vector3(disc.x * spread, disc.y * spread, 1.0f).Normalized();
  } else {
    Vector3 inside = random.InsideUnitSphere();
    origin = inside * shape.radius;
    direction = inside == Vector3::Zero() ? Vector3::Forward() : inside.Normalized();
  }
  if (simulationSpace == ParticleSimulationSpace::World) {
    origin = transform().position() + transform().rotation() * origin;
    direction = transform().rotation() * direction;
  }
  Particle particle;
  particle.position = origin;
  particle.velocity = direction * Pick(random, startSpeed);
  particle.size = Pick(random, startSize);
  particle.color = startColor;
  particle.startLifetime = Pick(random, startLifetime);
  particle.remainingLifetime = particle.startLifetime;
  return particle;
}

}  // namespace platform
