#pragma once
// Physics layers by name. A scene object's `layer` is the number; scene files use the name.

#include <string_view>

namespace cb {

class Layers {
 public:
  static constexpr int kDefault = 0;
  static constexpr int kUi = 5;
  static constexpr int kInteractableObject = 8;

  /// The layer named `name`; -1 when there is none.
  static constexpr int NameToLayer(std::string_view name) {
    for (const auto& [layer, n] : kNames)
      if (n == name) return layer;
    return -1;
  }
  /// The name of `layer`; empty when it has none.
  static constexpr std::string_view LayerToName(int layer) {
    for (const auto& [l, n] : kNames)
      if (l == layer) return n;
    return {};
  }
  /// A mask with the bits of the named layers (unknown names add nothing).
  template <class... Names>
  static constexpr unsigned GetMask(Names... names) {
    unsigned mask = 0;
    for (std::string_view n : {std::string_view(names)...})
      if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return mask;
  }
  static constexpr unsigned kAll = ~0u;

 private:
  struct Named {
    int layer;
    std::string_view name;
  };
  static constexpr Named kNames[] = {{0, "Default"},
                                     {1, "TransparentFX"},
                                     {2, "Ignore Raycast"},
                                     {4, "Water"},
                                     {kUi, "UI"},
                                     {kInteractableObject, "InteractableObject"}};
};

}  // namespace cb
