#pragma once
// A click handler written in a scene file: which object, which of its components (by type name;
// empty takes the first that has the operation), which operation, and an optional argument
// (a number, a string or a boolean: `"argument": 2`). "SceneObject" as the component name with
// "SetActive" shows or hides the target itself.
//
//   "onClick": [{ "target": "popUp", "component": "ClassroomScript", "method": "PopButtonPressed",
//                 "argument": true }]

#include <string>
#include <utility>

#include "platform/scene/reflection.h"
#include "platform/scene/scene_object.h"

namespace cb {

template <>
struct FieldTraits<CallArgument> {
  static void Read(CallArgument& v, const nlohmann::json& j, LoadContext& c);
  static void Copy(const CallArgument& from, CallArgument& to, CloneContext&) { to = from; }
};

struct PersistentCall {
  Ref<SceneObject> target;
  std::string component;
  std::string method;
  CallArgument argument;

  /// Runs the operation; logs what is missing when it cannot.
  void Invoke() const;
  /// What keeps the call from reaching its operation; empty when it can.
  std::string Problem() const;
  /// Reports the problem, wherever a field holds the call (a button's, a gate's).
  void Check(LoadContext& context) const;

  CB_REFLECT_STRUCT(PersistentCall) {
    r.Field("target", &PersistentCall::target);
    r.Field("component", &PersistentCall::component);
    r.Field("method", &PersistentCall::method);
    r.Field("argument", &PersistentCall::argument);
  }

 private:
  /// Whether the call shows or hides the target itself.
  bool SetsActive() const { return component == "SceneObject" && method == "SetActive"; }
  /// The first component of the target that the call reaches, with its operation; null when
  /// none has it.
  std::pair<Component*, const MethodInfo*> Receiver() const;
};

}  // namespace cb
