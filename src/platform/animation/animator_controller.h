#pragma once
// The states of an animator and how it moves between them: on a trigger, on a bool parameter, or
// when a state's once-clip has played to its end. The file format is in animation_library.h.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace cb {

class AnimationClip;
class LoadContext;

class AnimatorController {
 public:
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
  };

  struct Transition {
    enum class When { Trigger, Bool, End };
    /// The state it leaves (-1: any state but `to`).
    int from = -1;
    int to = 0;
    When when = When::End;
    /// The trigger or bool parameter it waits for.
    std::string parameter;
    /// The value a bool parameter must have.
    bool value = true;
  };

  enum class ParameterKind { Trigger, Bool };
  struct Parameter {
    std::string name;
    ParameterKind kind = ParameterKind::Trigger;
  };

  std::string name;
  /// The first is the resting state.
  std::vector<State> states;
  /// In the order they are tried.
  std::vector<Transition> transitions;
  /// Every parameter a transition names.
  std::vector<Parameter> parameters;

  /// The index of the state named `stateName`, or -1.
  int StateIndex(const std::string& stateName) const;

  /// The clip named `name`, or null.
  using ClipLookup = std::function<std::shared_ptr<const AnimationClip>(const std::string& name)>;
  /// Reads a controller from its file's JSON, finding its clips with `clipNamed`; nothing, with
  /// the problems in `context`, when the file is wrong.
  static std::optional<AnimatorController> FromJson(std::string name, const nlohmann::json& json,
                                                    const ClipLookup& clipNamed,
                                                    LoadContext& context);
};

}  // namespace cb
