/*
 * Maps class names to type descriptions in one table shared by the whole program.
 */
#include "platform/scene/type_registry.h"

#include <map>
#include <string>

namespace cb {

namespace {
std::map<std::string, const TypeInfo*, std::less<>>& Types() {
  static std::map<std::string, const TypeInfo*, std::less<>> types;
  return types;
}
}  // namespace

// A repeated name replaces the earlier entry. Only the address is kept, so info must outlive its
// lookups.
void TypeRegistry::Add(const TypeInfo& info) { Types()[info.name] = &info; }

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto& types = Types();
  auto it = types.find(name);
  return it == types.end() ? nullptr : it->second;
}

}  // namespace cb
