/*
 * Reads a call's argument from JSON, finds the component that has the named operation and runs it.
 * Problem and Invoke share the search in Receiver, so a load check and a click judge a call alike.
 * Showing or hiding the target itself bypasses that search.
 */
#include "platform/ui/persistent_call.h"

#include <cmath>

#include "platform/base/log.h"
#include "platform/scene/scene_object.h"

namespace cb {

void FieldTraits<CallArgument>::Read(CallArgument& v, const nlohmann::json& j, LoadContext& c) {
  if (j.is_null()) {
    v = std::monostate{};
  } else if (j.is_boolean()) {
    v = j.get<bool>();
  } else if (j.is_number_integer()) {
    // Tested before the general number case, which is true of integers too: 2 stays an int and 2.5
    // becomes a float. When the read fails, v keeps its earlier value.
    int whole = 0;
    if (detail::ReadNumber(j, whole, c)) v = whole;
  } else if (j.is_number()) {
    float real = 0;
    if (detail::ReadNumber(j, real, c)) v = real;
  } else if (j.is_string()) {
    v = j.get<std::string>();
  } else {
    detail::WrongType(c, "a number, string, boolean or null", j);
  }
}

namespace {
/// The argument in the kind the operation takes (a whole number given to a float, and so on).
CallArgument Converted(const CallArgument& a, std::size_t wanted) {
  // Kind 2 is a float and kind 1 an int: 3 becomes 3.0 and 4.0 becomes 4, while 4.5 passes
  // unchanged rather than lose its fraction.
  if (wanted == 2)
    if (const int* i = std::get_if<int>(&a)) return static_cast<float>(*i);
  if (wanted == 1)
    if (const float* f = std::get_if<float>(&a); f && std::floor(*f) == *f)
      return static_cast<int>(*f);
  return a;
}
}  // namespace

std::pair<Component*, const MethodInfo*> PersistentCall::Receiver() const {
  if (SceneObject* o = target.Get())
    for (const auto& c : o->Components()) {
      // An empty component name lets each living component be tried in order.
      if (c->IsDestroyed() || (!component.empty() && c->GetType().name != component)) continue;
      if (const MethodInfo* m = c->GetType().FindMethod(method)) return {c.get(), m};
    }
  return {nullptr, nullptr};
}

std::string PersistentCall::Problem() const {
  if (!target) return "calls " + method + " on no target";
  if (SetsActive() || Receiver().first) return {};
  return "no " + (component.empty() ? std::string("component") : component) + " of '" +
         target->name + "' has the operation '" + method + "'";
}

void PersistentCall::Check(LoadContext& context) const {
  if (std::string problem = Problem(); !problem.empty()) context.Error(problem);
}

void PersistentCall::Invoke() const {
  if (SetsActive() && target) {
    // An argument that is not a boolean gives null here, which hides the target.
    const bool* on = std::get_if<bool>(&argument);
    target->SetActive(on && *on);
    return;
  }
  if (auto [c, m] = Receiver(); c) {
    c->CallMethod(method, Converted(argument, m->argumentIndex));
    return;
  }
  Log("A click handler " + Problem());
}

}  // namespace cb
