#pragma once
// The sorting layers, back to front. Renderers draw by layer, then by order within the layer,
// then in a stable order (see renderer.h).

#include <array>
#include <string_view>

namespace cb {

inline constexpr std::array<std::string_view, 6> kSortingLayers = {
    "Default", "Default_Layer", "Character_Layer", "Drag_Layer", "UI_Layer", "UIDrag_Layer"};

/// The position of a layer in the drawing order; -1 for an unknown name.
constexpr int SortingLayerIndex(std::string_view name) {
  for (std::size_t i = 0; i < kSortingLayers.size(); ++i)
    if (kSortingLayers[i] == name) return static_cast<int>(i);
  return -1;
}

}  // namespace cb
