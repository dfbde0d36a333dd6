/*
 * Orders renderers by sorting layer, then sorting order, then age.
 */
#include "platform/renderer.h"

namespace cb {

namespace {
unsigned long long nextCreationIndex = 0;
}

Renderer::Renderer() : creationIndex(nextCreationIndex++) {}

int Renderer::SortingLayerIndex() const {
  int i = cb::SortingLayerIndex(sortingLayerName);
  // A negative index from the lookup counts as layer 0.
  return i < 0 ? 0 : i;
}

bool Renderer::DrawsBelow(const Renderer& a, const Renderer& b) {
  int la = a.SortingLayerIndex(), lb = b.SortingLayerIndex();
  if (la != lb) return la < lb;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
  // Of two otherwise equal renderers, the one constructed first is below.
  return a.creationIndex < b.creationIndex;
}

}  // namespace cb
