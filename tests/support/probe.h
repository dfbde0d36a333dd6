#pragma once
// A behaviour that records every lifecycle call it receives, and optionally acts inside one.

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"

namespace cb::testing {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> lines;
  return lines;
}

class Probe : public Behaviour {
 public:
  std::string label = "probe";
  Ref<SceneObject> target;
  Ref<Probe> partner;
  std::vector<Vec3> points;
  std::vector<Ref<SceneObject>> friends;
  int counter = 0;
  /// Runs inside the named call ("Awake", "OnEnable", "Start", "Update", ...).
  std::function<void(Probe&, const std::string&)> onCall;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Count() { ++counter; Note("Count"); }
  void Add(int amount) { counter += amount; }

  CB_REFLECT(Probe) {
    r.Field("label", &Probe::label);
    r.Field("target", &Probe::target);
    r.Field("partner", &Probe::partner);
    r.Field("points", &Probe::points);
    r.Field("friends", &Probe::friends);
    r.Field("counter", &Probe::counter);
    r.Method("Count", &Probe::Count);
    r.Method("Add", &Probe::Add);
  }

 private:
  void Note(const std::string& call) {
    Journal().push_back(label + "." + call);
    if (onCall) onCall(*this, call);
  }
};

/// The journal without the per-frame calls, which most scenarios do not care about.
inline std::vector<std::string> LifecycleCalls() {
  std::vector<std::string> out;
  for (const auto& l : Journal())
    if (l.find(".Update") == std::string::npos && l.find(".FixedUpdate") == std::string::npos &&
        l.find(".LateUpdate") == std::string::npos)
      out.push_back(l);
  return out;
}

}  // namespace cb::testing
