#pragma once

#include <span>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Random.h"
#include "platform/base/Vector3.h"
#include "platform/render/Drawables.h"
#include "platform/scene/Component.h"
#include "platform/scene/NotCopied.h"

namespace platform {

/// One live particle, as the drawer reads it.
struct Particle {
  /// In the system's simulation space.
  Vector3 position;
  Vector3 velocity;
  float size = 1.0f;
  Color color = Color::White();
  /// Seconds left to live.
  float remainingLifetime = 0.0f;
  /// Seconds it was born to live, so that the drawer can fade it with age.
  float startLifetime = 0.0f;
};

/// A value drawn anew for each particle, evenly between two bounds; one value makes it fixed.
struct ParticleRange {
  float min = 0.0f;
  float max = 0.0f;

  constexpr ParticleRange(float value) : min(value), max(value) {}
  constexpr ParticleRange(float min, float max) : min(min), max(max) {}
};

/// `count` particles at once, `time` seconds into each cycle.
struct ParticleBurst {
  float time = 0.0f;
  int count = 0;
};

enum class ParticleShapeType { Cone, Sphere };

/// Where particles start and which way they fly, in the system's own axes.
struct ParticleShape {
  /// Cone: from a disc of `radius` facing +Z, spreading up to `angle` degrees from +Z at its
  /// rim. Sphere: from inside a ball of `radius`, straight outwards.
  ParticleShapeType type = ParticleShapeType::Cone;
  float angle = 25.0f;
  float radius = 1.0f;
};

enum class ParticleSimulationSpace {
  /// Particles move with the system's object: positions are relative to its position and
  /// rotation (its scale plays no part).
  Local,
  /// Particles stay where they were born: positions are in world space.
  World
};

/// Emits and moves particles (muzzle glow, impact dust, blood, rain, snow) in its own
/// Update with scaled time, so that slow motion slows them and time scale 0 freezes them.
/// Each system draws from its own random sequence, seeded once from the engine's, so a
/// seeded run repeats exactly.
class ParticleSystem : public Cloneable<ParticleSystem> {
 public:
  static constexpr float kMinDuration = 0.05f;
  /// No system holds more particles than this, whatever maxParticles says.
  static constexpr int kParticleLimit = 100000;

  // Emitter settings, set by the scene
  /// Seconds of one emission cycle.
  float duration = 5.0f;
  /// Starts a new cycle when one ends; otherwise emission ends with the first.
  bool looping = true;
  /// Seconds between Play and the start of emission.
  float startDelay = 0.0f;
  ParticleRange startLifetime = 5.0f;
  /// Metres per second along the shape's direction.
  ParticleRange startSpeed = 5.0f;
  ParticleRange startSize = 1.0f;
  Color startColor = Color::White();
  /// Multiplies the standard gravity of 9.81 m/s² downwards in the world.
  float gravityModifier = 0.0f;
  /// Particles per second while emitting.
  float emissionRate = 10.0f;
  std::vector<ParticleBurst> bursts;
  /// Emission beyond this many live particles is dropped.
  int maxParticles = 1000;
  ParticleShape shape;
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  /// Plays each time the component is enabled in an active object.
  bool playOnAwake = true;

  // Playback
  /// Starts emitting from the start of a cycle, after startDelay; no change while emitting.
  void Play();
  /// Stops emitting; live particles live out their time.
  void Stop();
  /// Removes every live particle at once.
  void Clear();
  /// That many particles at once, playing or not, within maxParticles.
  void Emit(int count);
  /// Emitting (or waiting out the start delay), or live particles remain.
  bool isPlaying() const { return playback_.value.emitting || !playback_.value.particles.empty(); }
  bool isEmitting() const { return playback_.value.emitting; }
  bool isStopped() const { return !isPlaying(); }
  int particleCount() const { return static_cast<int>(playback_.value.particles.size()); }

  // For the drawer
  std::span<const Particle> particles() const { return playback_.value.particles; }

 private:
  struct Playback {
    std::vector<Particle> particles;
    Random random{0};
    bool emitting = false;
    double delayLeft = 0.0;
    double cycleTime = 0.0;
    double emissionDebt = 0.0;  // fraction of a particle owed by the rate
    DrawSlot slot;
  };

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  void Age(float seconds);
  void RunEmission(double seconds);
  void EmitBursts(double from, double to);
  void Spawn(int count);
  Particle NewParticle();

  NotCopied<Playback> playback_;
};

}  // namespace platform
