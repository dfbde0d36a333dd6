/*
 * Turns a controller's parsed JSON into states and transitions that refer to states by index. The
 * states are read first, because each transition resolves its state names against the finished
 * list. Parameters have no section of their own in the JSON: their list grows from the triggers
 * and bools that transitions name. A bad entry is reported to the load context and reading goes on
 * with the next one, so a single load can show problems from several entries; a controller is
 * returned only if no problem was added.
 */
#include "platform/animation/animator_controller.h"

#include <algorithm>

#include "platform/content/load_context.h"

namespace cb {

// Transitions store this index in `from` and `to`, so the order of `states` must not change once
// transitions have been read.
int AnimatorController::StateIndex(const std::string& stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

namespace {

// Appends one state or reports why it cannot. A state that is left out here makes later
// transitions naming it fail as well.
void ReadState(const nlohmann::json& entry, AnimatorController& controller,
               const AnimatorController::ClipLookup& clipNamed, LoadContext& context) {
  AnimatorController::State state;
  std::string clip;
  // The short form "Walk" is a state named Walk that plays the clip Walk; the object form starts
  // from the same default and lets "clip" replace it.
  if (entry.is_string()) {
    state.name = clip = entry.get<std::string>();
  } else if (entry.is_object() && entry.value("name", nlohmann::json()).is_string()) {
    state.name = clip = entry["name"].get<std::string>();
    if (entry.contains("clip")) {
      if (!entry["clip"].is_string()) return context.Error("a state's clip is a clip name");
      clip = entry["clip"].get<std::string>();
    }
    for (const auto& [key, value] : entry.items())
      if (key != "name" && key != "clip") return context.Error("unknown key '" + key + "'");
  } else {
    return context.Error("a state is a clip name or {\"name\": ..., \"clip\": ...}, not " +
                         entry.dump());
  }
  if (state.name.empty()) return context.Error("a state needs a name");
  if (controller.StateIndex(state.name) >= 0)
    return context.Error("there are two states named '" + state.name + "'");
  state.clip = clipNamed(clip);
  // The state is still added below without its clip, so that transitions naming it do not raise
  // follow-on errors; the reported problem alone makes the load fail.
  if (!state.clip)
    context.Error("state '" + state.name + "': no usable animation clip '" + clip + "'");
  controller.states.push_back(std::move(state));
}

void ReadTransition(const nlohmann::json& entry, AnimatorController& controller,
                    LoadContext& context) {
  using Transition = AnimatorController::Transition;
  using Kind = AnimatorController::ParameterKind;
  if (!entry.is_object()) return context.Error("a transition is an object, not " + entry.dump());
  for (const auto& [key, value] : entry.items())
    if (key != "from" && key != "to" && key != "trigger" && key != "bool" && key != "value" &&
        key != "end")
      return context.Error("unknown key '" + key + "'");
  Transition t;
  auto state = [&](const char* key, bool anyAllowed, int& index) {
    // A missing key reads as null, which is neither "*" nor a string, so it is reported like an
    // unknown state name.
    const nlohmann::json name = entry.value(key, nlohmann::json());
    if (anyAllowed && name == "*") {
      index = -1;
      return true;
    }
    index = name.is_string() ? controller.StateIndex(name.get<std::string>()) : -1;
    if (index < 0) context.Error(std::string("\"") + key + "\" " + name.dump() + " is not a state");
    return index >= 0;
  };
  if (!state("from", true, t.from) || !state("to", false, t.to)) return;
  // Each present key counts as 1: a transition with both "trigger" and "end" gives 2, one without
  // a condition gives 0, and both are refused.
  const int conditions = entry.contains("trigger") + entry.contains("bool") + entry.contains("end");
  if (conditions != 1)
    return context.Error("a transition waits for exactly one of \"trigger\", \"bool\", \"end\"");
  Kind kind = Kind::Trigger;
  if (entry.contains("end")) {
    if (entry["end"] != true) return context.Error("\"end\" is true");
    if (t.from < 0) return context.Error("only a named state ends; \"from\" cannot be \"*\"");
    t.when = Transition::When::End;
  } else {
    const bool isBool = entry.contains("bool");
    const nlohmann::json& parameter = entry[isBool ? "bool" : "trigger"];
    if (!parameter.is_string() || parameter.get<std::string>().empty())
      return context.Error("a parameter is named by a string");
    t.parameter = parameter.get<std::string>();
    t.when = isBool ? Transition::When::Bool : Transition::When::Trigger;
    kind = isBool ? Kind::Bool : Kind::Trigger;
    if (isBool && entry.contains("value")) {
      if (!entry["value"].is_boolean()) return context.Error("\"value\" is true or false");
      t.value = entry["value"].get<bool>();
    }
  }
  if (t.when != Transition::When::End) {
    // The first transition to name a parameter fixes its kind. After {"trigger": "hit"}, another
    // trigger "hit" shares the entry, while {"bool": "hit"} is an error.
    auto known = std::find_if(controller.parameters.begin(), controller.parameters.end(),
                              [&](const auto& p) { return p.name == t.parameter; });
    if (known == controller.parameters.end())
      controller.parameters.push_back({t.parameter, kind});
    else if (known->kind != kind)
      return context.Error("'" + t.parameter + "' is used both as a trigger and as a bool");
  }
  controller.transitions.push_back(std::move(t));
}

}  // namespace

std::optional<AnimatorController> AnimatorController::FromJson(std::string name,
                                                               const nlohmann::json& json,
                                                               const ClipLookup& clipNamed,
                                                               LoadContext& context) {
  // The context may already hold problems from earlier reading, so only growth counts: 2 before
  // and 2 after returns the controller, 2 before and 3 after returns nothing.
  const std::size_t problems = context.Problems().size();
  AnimatorController controller;
  controller.name = std::move(name);
  for (const auto& [key, value] : json.items())
    if (key != "states" && key != "transitions") context.Error("unknown key '" + key + "'");
  const nlohmann::json states = json.value("states", nlohmann::json());
  if (!states.is_array() || states.empty()) {
    context.Error("\"states\" lists at least one state");
    return std::nullopt;
  }
  for (std::size_t i = 0; i < states.size(); ++i) {
    context.fieldPath = "states[" + std::to_string(i) + "]";
    ReadState(states[i], controller, clipNamed, context);
  }
  if (json.contains("transitions")) {
    const nlohmann::json& transitions = json["transitions"];
    context.fieldPath = "transitions";
    if (!transitions.is_array()) context.Error("is a list");
    // The loop tests the type again because reporting the error does not leave the function, and a
    // JSON object also has a size.
    for (std::size_t i = 0; transitions.is_array() && i < transitions.size(); ++i) {
      context.fieldPath = "transitions[" + std::to_string(i) + "]";
      ReadTransition(transitions[i], controller, context);
    }
  }
  context.fieldPath.clear();
  if (context.Problems().size() != problems) return std::nullopt;
  return controller;
}

}  // namespace cb
