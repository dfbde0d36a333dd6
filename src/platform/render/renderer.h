#pragma once
// The base of everything that draws in the world: sprites, sprite meshes, lines, particles.
// Draw order: sorting layer (sorting_layers.h), then sorting order (higher on top), then the
// order of creation (later on top), so that the same scene always draws the same way.

#include <string>

#include "platform/base/math.h"
#include "platform/render/sorting_layers.h"
#include "platform/scene/component.h"

namespace cb {

/// An axis-aligned box in world units.
struct Bounds {
  Vec3 min, max;
  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Size() const { return max - min; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  /// Whether the two boxes meet in x and y (touching edges count).
  bool Intersects(const Bounds& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
};

class Transform;
/// The world box around the local rectangle `local` (at z = 0) carried through `transform`.
Bounds WorldBoundsOf(const Transform& transform, const Bounds& local);

class Renderer : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  Color color = Color::White();

  /// The layer's position in the drawing order (0 for an unknown name).
  int SortingLayerIndex() const;
  /// The world box this renderer covers.
  virtual Bounds WorldBounds() const = 0;
  /// Created later draws on top among equal layer and order.
  unsigned long long CreationIndex() const { return creationIndex; }
  /// True when `a` draws below `b`.
  static bool DrawsBelow(const Renderer& a, const Renderer& b);

  template <class R>
  static void ReflectBase(R& r) {
    r.Field("sortingLayerName", &Renderer::sortingLayerName);
    r.Field("sortingOrder", &Renderer::sortingOrder);
    r.Field("color", &Renderer::color);
  }

 protected:
  Renderer();

 private:
  unsigned long long creationIndex;
};

}  // namespace cb
