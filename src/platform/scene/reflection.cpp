/*
 * Carries out the work behind the field lists held in TypeInfo: a struct is read from JSON, copied
 * or checked by walking its list and handing each value to the matching FieldInfo. Problems go to
 * the LoadContext, and reading a struct continues with its next key after one. Reading and
 * checking share context.fieldPath, which is extended for each nested value and put back at the
 * end, so that it names the value being handled.
 */
#include "platform/scene/reflection.h"

#include "platform/scene/component.h"

namespace cb {

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const auto& f : fields)
    if (f->name == fieldName) return f.get();
  return nullptr;
}

// The result points into the methods vector, so adding a method afterwards may leave it dangling.
const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
  for (const auto& m : methods)
    if (m.name == methodName) return &m;
  return nullptr;
}

namespace detail {

std::string JsonTypeName(const nlohmann::json& value) {
  if (value.is_null()) return "null";
  if (value.is_boolean()) return "a boolean";
  // Tested before is_number, which is true for whole numbers as well.
  if (value.is_number_integer()) return "a whole number";
  if (value.is_number()) return "a number";
  if (value.is_string()) return "a string";
  if (value.is_array()) return "a list";
  return "an object";
}

void WrongType(LoadContext& context, const char* expected, const nlohmann::json& value) {
  context.Error(std::string("wrong type: expected ") + expected + ", found " + JsonTypeName(value));
}

// Takes from `minimum` to `count` entries and leaves the rest of `out` alone, so [1, 2] read for a
// Vec3 keeps the caller's z of 0. A bad entry stops the loop with earlier ones already written, so
// use `out` only when this returns true.
bool ReadFloats(const nlohmann::json& value, float* out, int count, int minimum,
                LoadContext& context) {
  if (!value.is_array() || static_cast<int>(value.size()) < minimum ||
      static_cast<int>(value.size()) > count) {
    context.Error("wrong type: expected a list of " + std::to_string(minimum) +
                  (minimum == count ? "" : " to " + std::to_string(count)) + " numbers, found " +
                  JsonTypeName(value));
    return false;
  }
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!ReadNumber(value[i], out[i], context)) return false;
  }
  return true;
}

void OutOfRange(LoadContext& context, const nlohmann::json& value) {
  context.Error("out of range: " + value.dump() + " does not fit in the field");
}

void ReadStruct(const TypeInfo& info, void* object, const nlohmann::json& value,
                LoadContext& context) {
  if (!value.is_object()) return WrongType(context, ("a " + info.name).c_str(), value);
  std::string field = context.fieldPath;
  // The JSON's keys drive the loop, so a field it leaves out keeps the value the object already
  // had.
  for (const auto& [key, item] : value.items()) {
    context.fieldPath = field + "." + key;
    if (const FieldInfo* f = info.FindField(key)) {
      f->Read(object, item, context);
    } else {
      context.Error("unknown field '" + key + "' of " + info.name);
    }
  }
  context.fieldPath = field;
}

void CopyStruct(const TypeInfo& info, const void* from, void* to, CloneContext& context) {
  for (const auto& f : info.fields) f->Copy(from, to, context);
}

void CheckStruct(const TypeInfo& info, const void* object, LoadContext& context) {
  const std::string field = context.fieldPath;
  for (const auto& f : info.fields) {
    context.fieldPath = field + "." + f->name;
    f->Check(object, context);
  }
  context.fieldPath = field;
}

}  // namespace detail

void FieldTraits<Color>::Read(Color& v, const nlohmann::json& j, LoadContext& c) {
  if (j.is_string()) {
    // "#rrggbb" or "#rrggbbaa"
    const std::string s = j.get<std::string>();
    // Called only once `ok` holds, since stoi throws on text without hex digits. "#ff8000" gives
    // 1, 128/255 and 0.
    auto hex = [&](std::size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f; };
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
              s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!ok) return c.Error("wrong value: expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"" + s + "\"");
    v = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    return;
  }
  // The last 1 makes a list of three numbers opaque.
  float f[4] = {1, 1, 1, 1};
  if (detail::ReadFloats(j, f, 4, 3, c)) v = {f[0], f[1], f[2], f[3]};
}

}  // namespace cb
