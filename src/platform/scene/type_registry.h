#pragma once
// Every component type that scene files may name, by class name.

#include <string_view>

#include "platform/scene/reflection.h"

namespace cb {

class TypeRegistry {
 public:
  template <class T>
  static void Register() {
    Add(TypeOf<T>());
  }
  static void Add(const TypeInfo& info);
  /// The type named `name`; null when none is registered under it.
  static const TypeInfo* Find(std::string_view name);
};

/// Registers the engine's own components (renderers, colliders, camera, audio, UI, ...).
void RegisterEngineTypes();

}  // namespace cb
