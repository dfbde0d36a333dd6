#pragma once
// The one reflection hook per class. A component lists its public fields (in the order of its
// configuration) and its named operations once:
//
//   class Clock : public Behaviour {
//    public:
//     float speed = 1;
//     Ref<SceneObject> hand;
//     std::string alarmScene;
//     void Tick();
//     CB_REFLECT(Clock) {
//       r.Field("speed", &Clock::speed);
//       r.Field("hand", &Clock::hand).Required();
//       r.Field("alarmScene", &Clock::alarmScene).SceneName();
//       r.Method("Tick", &Clock::Tick);
//     }
//   };
//
// The scene loader reads fields from JSON through this list, cloning copies them (remapping
// references that point inside the clone), and delayed calls, buttons and animation events call
// operations by name through it. Plain structs used as field values list their fields the same
// way with CB_REFLECT_STRUCT; such a struct may also check itself once its scene is built, with
// `void Check(LoadContext&) const` (a click handler reports an operation its target lacks).
//
// A field may carry one rule that the loader checks once the scene is built (FieldRule): a
// reference the behaviour uses without testing it is Required (a scene leaving it null is
// refused, instead of crashing when it is used); a string naming a scene is a SceneName, an int
// (or list of ints) holding a scene number a SceneNumber, and each must lead to a scene that
// exists.

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/math.h"
#include "platform/base/object.h"
#include "platform/content/assets.h"
#include "platform/content/load_context.h"

namespace cb {

class Component;
class Object;
class SceneObject;
class LoadContext;
class CloneContext;

/// The argument of an operation called by name (a button's or an animation event's value).
using CallArgument = std::variant<std::monostate, int, float, std::string, bool>;

/// What a field's value must be once its scene is built, beyond being of its type.
enum class FieldRule {
  None,
  /// A reference (or each entry of a list of them) that is not null.
  Required,
  /// A string naming a scene that exists.
  SceneName,
  /// An int (or each entry of a list of them) that numbers a scene that exists.
  SceneNumber,
};

/// How one field is read from a scene file, checked and copied by cloning; `object` is the
/// instance.
class FieldInfo {
 public:
  virtual ~FieldInfo() = default;
  std::string name;
  FieldRule rule = FieldRule::None;
  virtual void Read(void* object, const nlohmann::json& value, LoadContext& context) const = 0;
  virtual void Copy(const void* from, void* to, CloneContext& context) const = 0;
  /// Reports where the value breaks its rule (or a rule of a struct's field inside it).
  virtual void Check(const void* object, LoadContext& context) const = 0;
};

struct MethodInfo {
  std::string name;
  /// Which argument kind the operation takes (std::monostate for none).
  std::size_t argumentIndex = 0;
  std::function<void(void* object, const CallArgument& argument)> call;
};

/// Everything the engine knows of a reflected type.
class TypeInfo {
 public:
  std::string name;
  std::vector<std::unique_ptr<FieldInfo>> fields;
  std::vector<MethodInfo> methods;
  /// Creates a default instance (components only).
  std::function<std::unique_ptr<Component>()> create;
  /// Whether the type has its own per-frame, per-physics-step or late per-frame call, so that the
  /// frame loop only visits components that do something there.
  bool hasUpdate = false, hasFixedUpdate = false, hasLateUpdate = false, hasImmediateDraw = false;
  /// The instance behind a component pointer, as fields and methods expect it.
  std::function<void*(Component*)> self;

  const FieldInfo* FindField(std::string_view fieldName) const;
  const MethodInfo* FindMethod(std::string_view methodName) const;
};

/// Converts field values between their C++ type, scene-file JSON and clones. Specialised in
/// field_traits.h for every supported value type.
template <class T, class Enable = void>
struct FieldTraits;

namespace detail {
template <class M>
struct ElementOf {
  using Type = M;
};
template <class E>
struct ElementOf<std::vector<E>> {
  using Type = E;
};
template <class M>
struct IsRef : std::false_type {};
template <class X>
struct IsRef<Ref<X>> : std::true_type {};
}  // namespace detail

/// The rule of the field just listed, given on its line: r.Field(...).Required().
template <class M>
class FieldMarks {
 public:
  explicit FieldMarks(FieldInfo& field_) : field(field_) {}
  /// The behaviour uses the reference (each entry of the list) without testing it for null.
  void Required()
    requires detail::IsRef<typename detail::ElementOf<M>::Type>::value
  {
    field.rule = FieldRule::Required;
  }
  /// The string is the name of a scene the game goes to.
  void SceneName()
    requires std::is_same_v<M, std::string>
  {
    field.rule = FieldRule::SceneName;
  }
  /// The int (each entry of the list) is the number of a scene the game goes to.
  void SceneNumber()
    requires std::is_same_v<typename detail::ElementOf<M>::Type, int>
  {
    field.rule = FieldRule::SceneNumber;
  }

 private:
  FieldInfo& field;
};

template <class T>
class Reflector {
 public:
  explicit Reflector(TypeInfo& info_) : info(info_) {}

  template <class C, class M>
  FieldMarks<M> Field(const char* fieldName, M C::*member);

  template <class C>
  void Method(const char* methodName, void (C::*method)());
  template <class C, class A>
  void Method(const char* methodName, void (C::*method)(A));

 private:
  TypeInfo& info;
};

template <class T>
const TypeInfo& TypeOf();

// ---- field value types ----------------------------------------------------------------------

template <class T>
concept ReflectedStruct = requires(Reflector<T>& r) { T::template Reflect<Reflector<T>>(r); };

namespace detail {
std::string JsonTypeName(const nlohmann::json& value);
void WrongType(LoadContext& context, const char* expected, const nlohmann::json& value);
bool ReadFloats(const nlohmann::json& value, float* out, int count, int minimum,
                LoadContext& context);
void OutOfRange(LoadContext& context, const nlohmann::json& value);

/// Reads the number `value` into `out` when it is one (a whole one for a whole T) and `out` can
/// hold it; otherwise reports why and returns false. A file may hold any number (3e9 for an int,
/// 1e300 for a float), and converting one that does not fit is undefined.
template <class T>
  requires std::is_arithmetic_v<T> && (!std::is_same_v<T, bool>)
bool ReadNumber(const nlohmann::json& value, T& out, LoadContext& context) {
  if constexpr (std::is_integral_v<T>) {
    if (!value.is_number_integer()) {
      WrongType(context, "a whole number", value);
      return false;
    }
    auto take = [&](auto whole) {
      if (!std::in_range<T>(whole)) {
        OutOfRange(context, value);
        return false;
      }
      out = static_cast<T>(whole);
      return true;
    };
    return value.is_number_unsigned() ? take(value.get<std::uint64_t>())
                                      : take(value.get<std::int64_t>());
  } else {
    if (!value.is_number()) {
      WrongType(context, "a number", value);
      return false;
    }
    const double d = value.get<double>();
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max()))) {
      OutOfRange(context, value);
      return false;
    }
    out = static_cast<T>(d);
    return true;
  }
}
/// Reads a reflected struct's fields from a JSON object, reporting unknown ones.
void ReadStruct(const TypeInfo& info, void* object, const nlohmann::json& value,
                LoadContext& context);
void CopyStruct(const TypeInfo& info, const void* from, void* to, CloneContext& context);
void CheckStruct(const TypeInfo& info, const void* object, LoadContext& context);

// How a value is held to its field's rule; values no rule applies to pass.
template <class V>
void CheckValue(const V&, FieldRule, LoadContext&) {}
template <class X>
void CheckValue(const Ref<X>& v, FieldRule rule, LoadContext& context) {
  if (rule == FieldRule::Required && !v) context.RequiredIsNull(&v);
}
inline void CheckValue(const std::string& v, FieldRule rule, LoadContext& context) {
  if (rule == FieldRule::SceneName) context.CheckSceneName(v);
}
inline void CheckValue(int v, FieldRule rule, LoadContext& context) {
  if (rule == FieldRule::SceneNumber) context.CheckSceneNumber(v);
}
template <class E>
void CheckValue(const std::vector<E>& v, FieldRule rule, LoadContext& context);
template <ReflectedStruct S>
void CheckValue(const S& v, FieldRule, LoadContext& context) {
  CheckStruct(TypeOf<S>(), &v, context);
  if constexpr (requires { v.Check(context); }) v.Check(context);
}
template <class E>
void CheckValue(const std::vector<E>& v, FieldRule rule, LoadContext& context) {
  const std::string field = context.fieldPath;
  for (std::size_t i = 0; i < v.size(); ++i) {
    context.fieldPath = field + "[" + std::to_string(i) + "]";
    CheckValue(static_cast<const E&>(v[i]), rule, context);
  }
  context.fieldPath = field;
}

template <class X, class O>
X* ComponentOf(O* o) {
  return o->template GetComponent<X>();
}
template <class X>
const char* TypeNameOf() {
  if constexpr (requires { X::kTypeName; }) return X::kTypeName;
  else return "SceneObject";
}
}  // namespace detail

template <class T>
  requires std::is_arithmetic_v<T>
struct FieldTraits<T> {
  static void Read(T& v, const nlohmann::json& j, LoadContext& c) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!j.is_boolean()) return detail::WrongType(c, "a boolean", j);
      v = j.get<bool>();
    } else {
      detail::ReadNumber(j, v, c);
    }
  }
  static void Copy(const T& from, T& to, CloneContext&) { to = from; }
};

/// An enum read from a scene file declares how many values it has, next to it, with
///   constexpr int EnumCount(MyEnum) { return 3; }
/// so that a number outside 0..count-1 is reported instead of read as a value that does not
/// exist.
template <class T>
  requires std::is_enum_v<T>
struct FieldTraits<T> {
  static void Read(T& v, const nlohmann::json& j, LoadContext& c) {
    long long value = 0;
    if (!detail::ReadNumber(j, value, c)) return;
    if constexpr (requires { EnumCount(T{}); }) {
      if (value < 0 || value >= EnumCount(T{}))
        return c.Error("out of range: " + std::to_string(value) + " is not one of 0 to " +
                       std::to_string(EnumCount(T{}) - 1));
    }
    v = static_cast<T>(value);
  }
  static void Copy(const T& from, T& to, CloneContext&) { to = from; }
};

template <>
struct FieldTraits<std::string> {
  static void Read(std::string& v, const nlohmann::json& j, LoadContext& c) {
    if (!j.is_string()) return detail::WrongType(c, "a string", j);
    v = j.get<std::string>();
  }
  static void Copy(const std::string& from, std::string& to, CloneContext&) { to = from; }
};

template <>
struct FieldTraits<Vec2> {
  static void Read(Vec2& v, const nlohmann::json& j, LoadContext& c) {
    float f[2] = {0, 0};
    if (detail::ReadFloats(j, f, 2, 2, c)) v = {f[0], f[1]};
  }
  static void Copy(const Vec2& from, Vec2& to, CloneContext&) { to = from; }
};

template <>
struct FieldTraits<Vec3> {
  static void Read(Vec3& v, const nlohmann::json& j, LoadContext& c) {
    float f[3] = {0, 0, 0};
    if (detail::ReadFloats(j, f, 3, 2, c)) v = {f[0], f[1], f[2]};
  }
  static void Copy(const Vec3& from, Vec3& to, CloneContext&) { to = from; }
};

template <>
struct FieldTraits<Color> {
  static void Read(Color& v, const nlohmann::json& j, LoadContext& c);
  static void Copy(const Color& from, Color& to, CloneContext&) { to = from; }
};

template <class T>
  requires std::is_base_of_v<AssetRef, T>
struct FieldTraits<T> {
  static void Read(T& v, const nlohmann::json& j, LoadContext& c) {
    if (j.is_null()) {
      v.name.clear();
      return;
    }
    if (!j.is_string()) return detail::WrongType(c, "an asset name", j);
    v.name = j.get<std::string>();
    if (!v.name.empty()) c.CheckAsset(T::kKind, v.name);
  }
  static void Copy(const T& from, T& to, CloneContext&) { to = from; }
};

template <class X>
struct FieldTraits<Ref<X>> {
  static void Read(Ref<X>& v, const nlohmann::json& j, LoadContext& c) {
    c.ForgetReferencesInto(&v, &v + 1);
    v.Reset();
    if (j.is_null()) return;
    if (!j.is_string()) return detail::WrongType(c, "an object id or null", j);
    c.DeferReference(j.get<std::string>(), &v, [&v](SceneObject* o) -> std::string {
      if constexpr (std::is_same_v<X, SceneObject>) {
        v = o;
      } else {
        X* x = detail::ComponentOf<X>(o);
        if (!x) return std::string("the object has no ") + detail::TypeNameOf<X>();
        v = x;
      }
      return {};
    });
  }
  static void Copy(const Ref<X>& from, Ref<X>& to, CloneContext& c) {
    X* original = from.Get();
    to = original ? static_cast<X*>(c.Map(static_cast<Object*>(original))) : nullptr;
  }
};

template <class E>
struct FieldTraits<std::vector<E>> {
  static void Read(std::vector<E>& v, const nlohmann::json& j, LoadContext& c) {
    if (!j.is_array()) return detail::WrongType(c, "a list", j);
    // Sized first: deferred references hold the elements' addresses. A list read again drops
    // what was still to be resolved into its old elements.
    c.ForgetReferencesInto(v.data(), v.data() + v.size());
    v.clear();
    v.resize(j.size());
    std::string field = c.fieldPath;
    for (std::size_t i = 0; i < j.size(); ++i) {
      c.fieldPath = field + "[" + std::to_string(i) + "]";
      FieldTraits<E>::Read(v[i], j[i], c);
    }
    c.fieldPath = field;
  }
  static void Copy(const std::vector<E>& from, std::vector<E>& to, CloneContext& c) {
    to.clear();
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) FieldTraits<E>::Copy(from[i], to[i], c);
  }
};

/// A list of flags is packed, so its entries are read one value at a time.
template <>
struct FieldTraits<std::vector<bool>> {
  static void Read(std::vector<bool>& v, const nlohmann::json& j, LoadContext& c) {
    if (!j.is_array()) return detail::WrongType(c, "a list", j);
    v.assign(j.size(), false);
    std::string field = c.fieldPath;
    for (std::size_t i = 0; i < j.size(); ++i) {
      c.fieldPath = field + "[" + std::to_string(i) + "]";
      bool entry = false;
      FieldTraits<bool>::Read(entry, j[i], c);
      v[i] = entry;
    }
    c.fieldPath = field;
  }
  static void Copy(const std::vector<bool>& from, std::vector<bool>& to, CloneContext&) {
    to = from;
  }
};

template <ReflectedStruct S>
struct FieldTraits<S> {
  static void Read(S& v, const nlohmann::json& j, LoadContext& c) {
    detail::ReadStruct(TypeOf<S>(), &v, j, c);
  }
  static void Copy(const S& from, S& to, CloneContext& c) {
    detail::CopyStruct(TypeOf<S>(), &from, &to, c);
  }
};

// ---- the reflector ---------------------------------------------------------------------------

namespace detail {
template <class T, class C, class M>
class MemberField final : public FieldInfo {
 public:
  explicit MemberField(M C::*m) : member(m) {}
  void Read(void* object, const nlohmann::json& value, LoadContext& context) const override {
    FieldTraits<M>::Read(static_cast<T*>(object)->*member, value, context);
  }
  void Copy(const void* from, void* to, CloneContext& context) const override {
    FieldTraits<M>::Copy(static_cast<const T*>(from)->*member, static_cast<T*>(to)->*member,
                         context);
  }
  void Check(const void* object, LoadContext& context) const override {
    CheckValue(static_cast<const T*>(object)->*member, rule, context);
  }

 private:
  M C::*member;
};

template <class A>
A ArgumentAs(const CallArgument& argument) {
  if (const A* a = std::get_if<A>(&argument)) return *a;
  // A whole number written in a file serves an operation that takes a real one.
  if constexpr (std::is_same_v<A, float>)
    if (const int* i = std::get_if<int>(&argument)) return static_cast<float>(*i);
  return A{};
}
}  // namespace detail

template <class T>
template <class C, class M>
FieldMarks<M> Reflector<T>::Field(const char* fieldName, M C::*member) {
  static_assert(std::is_base_of_v<C, T>, "the field must belong to the reflected type");
  auto field = std::make_unique<detail::MemberField<T, C, M>>(member);
  field->name = fieldName;
  info.fields.push_back(std::move(field));
  return FieldMarks<M>(*info.fields.back());
}

template <class T>
template <class C>
void Reflector<T>::Method(const char* methodName, void (C::*method)()) {
  info.methods.push_back({methodName, 0, [method](void* o, const CallArgument&) {
                            (static_cast<T*>(o)->*method)();
                          }});
}

template <class T>
template <class C, class A>
void Reflector<T>::Method(const char* methodName, void (C::*method)(A)) {
  using Arg = std::decay_t<A>;
  constexpr std::size_t index = std::is_same_v<Arg, int>           ? 1
                                : std::is_same_v<Arg, float>       ? 2
                                : std::is_same_v<Arg, std::string> ? 3
                                : std::is_same_v<Arg, bool>        ? 4
                                                                   : 0;
  static_assert(index != 0, "operations called by name take an int, float, string or bool");
  info.methods.push_back({methodName, index, [method](void* o, const CallArgument& a) {
                            (static_cast<T*>(o)->*method)(detail::ArgumentAs<Arg>(a));
                          }});
}

namespace detail {
// A type overrides a per-frame call when naming it through the type does not find the base's.
template <class T>
constexpr bool OverridesUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
template <class T>
constexpr bool OverridesFixedUpdate =
    !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
template <class T>
constexpr bool OverridesLateUpdate =
    !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
template <class T>
constexpr bool OverridesImmediateDraw =
    !std::is_same_v<decltype(&T::OnImmediateDraw), void (Component::*)()>;
}  // namespace detail

template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo info = [] {
    TypeInfo i;
    i.name = T::kTypeName;
    Reflector<T> r(i);
    T::template Reflect<Reflector<T>>(r);
    if constexpr (std::is_base_of_v<Component, T>) {
      if constexpr (!std::is_abstract_v<T>) i.create = [] { return std::unique_ptr<Component>(new T()); };
      i.self = [](Component* c) -> void* { return static_cast<T*>(c); };
      i.hasUpdate = detail::OverridesUpdate<T>;
      i.hasFixedUpdate = detail::OverridesFixedUpdate<T>;
      i.hasLateUpdate = detail::OverridesLateUpdate<T>;
      i.hasImmediateDraw = detail::OverridesImmediateDraw<T>;
    }
    return i;
  }();
  return info;
}

}  // namespace cb

/// The reflection hook; the body that follows lists fields and operations through `r`.
#define CB_REFLECT(T)                                                             \
  static constexpr const char* kTypeName = #T;                                    \
  const ::cb::TypeInfo& GetType() const override { return ::cb::TypeOf<T>(); }    \
  template <class ReflectorT>                                                     \
  static void Reflect(ReflectorT& r)

/// The same hook for plain structs used as field values.
#define CB_REFLECT_STRUCT(T)                 \
  static constexpr const char* kTypeName = #T; \
  template <class ReflectorT>                \
  static void Reflect(ReflectorT& r)
