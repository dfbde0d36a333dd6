/*
 * Simulates particles and draws them onto the painter's canvas. Play resets the cycle and fires
 * the bursts at time 0, and Simulate then moves and ages the particles, erases the expired ones
 * and only then emits, so newborns are first moved in the next step. Emission ends before the
 * effect does: one flag covers emitting, the other stays set until the last particle is gone.
 */
#include "platform/render/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "platform/base/random.h"
#include "platform/render/sprite_library.h"
#include "platform/render/world_painter.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"

namespace cb {

void ParticleEffect::Awake() {
  if (playOnAwake) Play();
}

void ParticleEffect::Play() {
  random.seed(static_cast<std::uint32_t>(Random::Range(0, 0x7fffffff)));
  // Particles still alive from an earlier run stay in the list and count towards maxParticles.
  playing = emitting = true;
  cycleTime = 0;
  emissionDebt = 0;
  // Bursts due at the very start go out at once, so a played effect shows on its first frame.
  FireBursts(0, 0, true);
}

void ParticleEffect::Stop() { emitting = false; }

void ParticleEffect::Clear() {
  playing = emitting = false;
  particles.clear();
}

// Sorts the two ends first, because the distribution requires low <= high; a range written as {5,
// 2} works like {2, 5}.
float ParticleEffect::Between(Vec2 range) {
  return std::uniform_real_distribution<float>(std::min(range.x, range.y),
                                               std::max(range.x, range.y))(random);
}

void ParticleEffect::Emit(int count) {
  Vec3 origin = Owner()->transform.Position();
  for (int i = 0; i < count && static_cast<int>(particles.size()) < maxParticles; ++i) {
    Particle p;
    // The square root spreads the starts evenly over the disc: a draw of 0.25 lands at half the
    // radius, the circle holding a quarter of the area.
    float around = Between({0, 2 * mathf::kPi}), distance = radius * std::sqrt(Between({0, 1}));
    p.position = Vec2{origin.x, origin.y} + Vec2{std::cos(around), std::sin(around)} * distance;
    float angle = (direction + Between({-spread / 2, spread / 2})) * mathf::kDeg2Rad;
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * Between(speed);
    // The floor keeps the lifetime above zero, since Draw divides by it.
    p.lifetime = std::max(0.01f, Between(lifetime));
    p.size = Between(size);
    p.angle = Between({0, 360});
    p.spin = Between(spin);
    p.color =
        colors.empty()
            ? Color::White()
            : colors[std::uniform_int_distribution<std::size_t>(0, colors.size() - 1)(random)];
    particles.push_back(p);
  }
}

void ParticleEffect::FireBursts(float from, float to, bool includeFrom) {
  for (const ParticleBurst& b : bursts)
    if ((includeFrom ? b.time >= from : b.time > from) && b.time <= to && b.time < duration)
      Emit(b.count);
}

void ParticleEffect::Update() { Simulate(Time::DeltaTime()); }

void ParticleEffect::Simulate(float dt) {
  if (!playing) return;
  for (Particle& p : particles) {
    p.age += dt;
    // Velocity changes before position uses it. The clamp at 0 keeps a long step with strong drag
    // from reversing the motion.
    p.velocity = (p.velocity + gravity * dt) * std::max(0.0f, 1 - drag * dt);
    p.position = p.position + p.velocity * dt;
    p.angle += p.spin * dt;
  }
  std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
  if (emitting && dt > 0) {
    // The fraction carries over between steps: at 50 per second and 0.016 s, the debt of 0.8 emits
    // nothing, then 1.6 emits one and keeps 0.6.
    emissionDebt += emissionRate * dt;
    int due = static_cast<int>(emissionDebt);
    emissionDebt -= static_cast<float>(due);
    Emit(due);
    float after = cycleTime + dt;
    // The start is excluded because the previous step or Play already fired it. With duration 1, a
    // step from 0.9 to 1.2 covers 0.9 to 1 here, then 0 to 0.2 below with 0 included.
    FireBursts(cycleTime, std::min(after, duration), false);
    if (after >= duration) {
      if (looping) {
        after = std::fmod(after - duration, duration);
        FireBursts(0, after, true);
      } else {
        emitting = false;
      }
    }
    cycleTime = after;
  }
  if (!emitting && particles.empty()) playing = false;
}

Bounds ParticleEffect::WorldBounds() const {
  Vec3 origin = Owner()->transform.Position();
  Bounds b{origin, origin};
  for (const Particle& p : particles) {
    // The full size, not half, leaves room for turned corners.
    float h = p.size;
    b.min = {std::min(b.min.x, p.position.x - h), std::min(b.min.y, p.position.y - h), b.min.z};
    b.max = {std::max(b.max.x, p.position.x + h), std::max(b.max.y, p.position.y + h), b.max.z};
  }
  return b;
}

void ParticleEffect::Draw(const WorldPainter& painter) const {
  const Sprite* picture = sprite.IsSet() ? SpriteLibrary::Get(sprite.name) : nullptr;
  const float ppu = painter.PixelsPerUnit();
  // One size fits the largest particle, so all share one copy: size 0.5, endSize 2 and 64 pixels
  // per unit give 64.
  int pictureSize =
      static_cast<int>(std::ceil(std::max(size.x, size.y) * std::max(1.0f, endSize) * ppu));
  for (const Particle& p : particles) {
    float t = p.age / p.lifetime;
    float across = p.size * mathf::Lerp(1, endSize, t) * ppu;
    Color tint = Color::Lerp(Color::White(), endTint, t);
    Color c{p.color.r * tint.r * color.r, p.color.g * tint.g * color.g,
            p.color.b * tint.b * color.b, p.color.a * tint.a * color.a};
    Vec2 centre = painter.ToTarget({p.position.x, p.position.y, 0});
    float a = p.angle * mathf::kDeg2Rad;
    // The sine is negated because target y points down; at 90 degrees ax is (0, -1), up on the
    // screen.
    Vec2 ax{std::cos(a), -std::sin(a)}, ay{std::sin(a), std::cos(a)};
    if (picture) {
      Vec2 half = ax * (across / 2), down = ay * (across / 2);
      painter.Canvas().MapSprite(*picture, pictureSize, pictureSize, centre - half - down,
                                 centre + half - down, centre - half + down, c);
    } else {
      // A paper strip tumbling in the air: its width swings as it turns over.
      float w = across * (0.25f + 0.75f * std::fabs(std::cos(a * 1.7f))) / 2, h = across * 0.3f;
      Vec2 quad[4] = {centre - ax * w - ay * h, centre + ax * w - ay * h, centre + ax * w + ay * h,
                      centre - ax * w + ay * h};
      painter.Canvas().FillConvex(quad, 4, c);
    }
  }
}

}  // namespace cb
