/*
 * Computes world boxes and the order in which renderers are drawn, using a creation counter shared
 * by all renderers as the final tie-break.
 */
#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/scene/transform.h"

namespace cb {

namespace {
unsigned long long nextCreationIndex = 0;
}

Bounds WorldBoundsOf(const Transform& t, const Bounds& local) {
  Vec3 corners[4] = {{local.min.x, local.min.y, 0}, {local.max.x, local.min.y, 0},
                     {local.min.x, local.max.y, 0}, {local.max.x, local.max.y, 0}};
  // Starts from a real corner, so the world origin is not pulled into the box. All four corners
  // count: a 2 x 2 square turned 45 degrees needs about 2.83 each way.
  Bounds b{t.TransformPoint(corners[0]), t.TransformPoint(corners[0])};
  for (const Vec3& c : corners) {
    Vec3 p = t.TransformPoint(c);
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
  }
  return b;
}

Renderer::Renderer() : creationIndex(nextCreationIndex++) {}

int Renderer::SortingLayerIndex() const {
  int i = cb::SortingLayerIndex(sortingLayerName);
  return i < 0 ? 0 : i;
}

bool Renderer::DrawsBelow(const Renderer& a, const Renderer& b) {
  int la = a.SortingLayerIndex(), lb = b.SortingLayerIndex();
  if (la != lb) return la < lb;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
  return a.creationIndex < b.creationIndex;
}

}  // namespace cb
