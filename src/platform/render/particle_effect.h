#pragma once
// Simple particle effects for celebrations and pouring: bursts and continuous emission, each
// particle with a random start velocity, size, spin and colour, pulled by gravity, shrinking or
// growing and tinting towards `endTint` over its life. Without a sprite the particles are
// fluttering confetti strips. Simulated on scaled time in Update, in world space, with a random
// sequence seeded from cb::Random when the effect is played (so a seeded run repeats).
//
// Good looks (scene-file values):
//   confetti: the defaults
//   stars:    "sprite": "shape:polygon;n=5;inner=0.45;fill=#ffd700", "colors": [[1,1,1]],
//             "gravity": [0, -2], "spin": [-90, 90]
//   sparkles: "sprite": "shape:polygon;n=4;inner=0.3;fill=#ffffff", "speed": [0.5, 2],
//             "gravity": [0, 0], "size": [0.1, 0.25], "lifetime": [0.4, 0.9], "radius": 0.6

#include <cstdint>
#include <random>
#include <vector>

#include "platform/content/assets.h"
#include "platform/render/renderer.h"

namespace cb {

class WorldPainter;

/// `count` particles at once, `time` seconds into each cycle.
struct ParticleBurst {
  float time = 0;
  int count = 40;
  CB_REFLECT_STRUCT(ParticleBurst) {
    r.Field("time", &ParticleBurst::time);
    r.Field("count", &ParticleBurst::count);
  }
};

class ParticleEffect : public Renderer {
 public:
  /// Seconds of one emission cycle.
  float duration = 1;
  bool looping = false;
  bool playOnAwake = false;
  /// Seconds a particle lives: a random value between x and y.
  Vec2 lifetime{1.2f, 2.0f};
  /// World units per second at birth, between x and y.
  Vec2 speed{4, 7};
  /// World units across at birth, between x and y.
  Vec2 size{0.12f, 0.22f};
  /// The size at the end of life as a fraction of the start size.
  float endSize = 0.8f;
  /// Degrees: the middle of the emission cone (90 = up) and its full width.
  float direction = 90;
  float spread = 70;
  /// World units: particles start anywhere within this circle around the object.
  float radius = 0.1f;
  /// World units per second squared.
  Vec2 gravity{0, -9};
  /// Fraction of the speed lost per second (air).
  float drag = 0.8f;
  /// Degrees per second, between x and y.
  Vec2 spin{-540, 540};
  /// Particles per second while a cycle runs.
  float emissionRate = 0;
  std::vector<ParticleBurst> bursts{ParticleBurst{}};
  /// Start colours, one picked per particle.
  std::vector<Color> colors{{1, 0.3f, 0.35f, 1}, {1, 0.8f, 0.2f, 1}, {0.3f, 0.8f, 0.4f, 1},
                            {0.3f, 0.6f, 1, 1},  {0.8f, 0.4f, 1, 1}, {1, 0.55f, 0.8f, 1}};
  /// Multiplied into a particle's colour by the end of its life (fading out by default).
  Color endTint{1, 1, 1, 0};
  /// The particle picture; empty draws confetti.
  SpriteRef sprite;
  int maxParticles = 400;

  void Play();
  /// Stops emitting; the particles in the air finish their lives.
  void Stop();
  /// Stops and removes every particle.
  void Clear();
  /// Emitting, or particles of a cycle still alive.
  bool IsPlaying() const { return playing; }
  int ParticleCount() const { return static_cast<int>(particles.size()); }

  void Awake() override;
  void Update() override;
  /// Advances the effect by `seconds` (Update does this with the frame's scaled time).
  void Simulate(float seconds);
  Bounds WorldBounds() const override;
  void Draw(const WorldPainter& painter) const;

  CB_REFLECT(ParticleEffect) {
    Renderer::ReflectBase(r);
    r.Field("duration", &ParticleEffect::duration);
    r.Field("looping", &ParticleEffect::looping);
    r.Field("playOnAwake", &ParticleEffect::playOnAwake);
    r.Field("lifetime", &ParticleEffect::lifetime);
    r.Field("speed", &ParticleEffect::speed);
    r.Field("size", &ParticleEffect::size);
    r.Field("endSize", &ParticleEffect::endSize);
    r.Field("direction", &ParticleEffect::direction);
    r.Field("spread", &ParticleEffect::spread);
    r.Field("radius", &ParticleEffect::radius);
    r.Field("gravity", &ParticleEffect::gravity);
    r.Field("drag", &ParticleEffect::drag);
    r.Field("spin", &ParticleEffect::spin);
    r.Field("emissionRate", &ParticleEffect::emissionRate);
    r.Field("bursts", &ParticleEffect::bursts);
    r.Field("colors", &ParticleEffect::colors);
    r.Field("endTint", &ParticleEffect::endTint);
    r.Field("sprite", &ParticleEffect::sprite);
    r.Field("maxParticles", &ParticleEffect::maxParticles);
    r.Method("Play", &ParticleEffect::Play);
    r.Method("Stop", &ParticleEffect::Stop);
  }

 private:
  struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 1, size = 0.2f, angle = 0, spin = 0;
    Color color;
  };
  void Emit(int count);
  /// Emits the bursts timed within `from`..`to` seconds of the cycle.
  void FireBursts(float from, float to, bool includeFrom);
  float Between(Vec2 range);

  std::vector<Particle> particles;
  std::mt19937 random;
  bool playing = false;
  bool emitting = false;
  float cycleTime = 0;
  float emissionDebt = 0;
};

}  // namespace cb
