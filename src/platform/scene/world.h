#pragma once
// The world: every scene object, the frame loop, destruction, scene changes, and the schedulers
// of routines, delayed calls and tweens. One world is current at a time (World::Current()).
//
// One frame (Tick), in this order:
//   1. time advances (scaled by the time scale; a stalled frame counts as at most 0.25 s)
//   2. Start for components enabled since the last frame that never started; then physics
//      steps, as many as scaled time allows: FixedUpdate, then each system's FixedStep (the
//      physics engine steps and reports contacts)
//   3. systems' Input (pointer went down or up on colliders, user-interface clicks)
//   4. Start again, for components that physics and input enabled
//   5. Update
//   6. delayed calls that are due, then routines whose wait is over
//   7. tweens advance (their completion calls run here)
//   8. systems' Animate (animators), then LateUpdate
//   9. systems' Draw (only when the frame is drawn), then OnImmediateDraw of behaviours
//  10. end of frame: destroyed objects are freed, a requested scene replaces the current one
//      (built first: the current one goes only once the new one stands), systems' EndOfFrame
//      (the store writes itself when it changed)
// Lists are walked as they were when the step began: a component enabled during a step joins
// from the next step; one disabled or destroyed during a step is not called again.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/tween.h"
#include "platform/time/routine.h"

namespace cb {

/// An engine subsystem (physics, input, animation, rendering, audio) plugged into the frame.
class EngineSystem {
 public:
  /// Leaves the world it joined, so a world never calls a system that is gone.
  virtual ~EngineSystem();
  virtual void FixedStep() {}
  virtual void Input() {}
  virtual void Animate() {}
  virtual void Draw() {}
  virtual void EndOfFrame() {}
  /// A scene object is about to be freed (after its components' OnDestroy).
  virtual void ObjectDestroyed(SceneObject&) {}

 private:
  friend class World;
  World* joined = nullptr;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world the engine is running (the most recently created one still alive).
  static World& Current();
  static bool HasCurrent();

  /// Creates an active, empty object under `parent` (or at the root).
  SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
  /// Copies `original` and its subtree with every component's fields; references that point
  /// inside the copied subtree point at the copies. The copy is placed under `parent` (or at the
  /// root) with the original's local values, and receives its lifecycle calls at once.
  /// The copy is named like the original followed by "(Clone)".
  SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
  /// The same, placed at a world position and rotation.
  SceneObject* Instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                           Transform* parent = nullptr);
  /// Destroys at the end of the frame (children with their parent).
  void Destroy(SceneObject* object);
  void Destroy(Component* component);

  /// The first active object named `name` in hierarchy order.
  SceneObject* Find(std::string_view name) const;
  /// The first object named `name`, active or not.
  SceneObject* FindIncludingInactive(std::string_view name) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  const std::vector<Transform*>& Roots() const { return roots; }

  /// Replaces the current scene with `sceneName` at the end of this frame; when that scene can't
  /// be built, with `fallbackScene`.
  void LoadScene(std::string sceneName);
  const std::string& ActiveSceneName() const { return activeScene; }
  /// Builds a named scene into this world, whose lifecycle calls are held meanwhile; false when
  /// the scene can't be built (what it built by then is freed).
  std::function<bool(World&, const std::string&)> sceneBuilder;
  /// Opened instead of a requested scene that can't be built (empty: the current scene stays).
  std::string fallbackScene;
  /// Keeps a root object (and its subtree) alive across scene changes.
  void DontDestroyOnLoad(SceneObject* object);
  /// Makes `sceneName` the active scene now (used at start-up): builds it, then frees the
  /// current scene (but for the objects that survive scene changes), then delivers the new
  /// scene's lifecycle calls. False, and the current scene stays, when it can't be built.
  bool LoadSceneNow(const std::string& sceneName);
  /// Called at every scene change once the scene left is gone and before the new one hears of
  /// anything, whatever way the last one was left: where the game lets go of what must never
  /// cross scenes (input locks, a pause). Not called when the new scene can't be built.
  static inline void (*sceneStarting)() = nullptr;

  /// Runs one frame of `realDelta` seconds; draws it when `draw`.
  void Tick(float realDelta, bool draw = true);
  /// Whether the frame running now (Tick) is drawn.
  bool DrawsThisFrame() const { return drawing; }
  /// Seconds the last Tick took on the clock, all of it and its drawing alone.
  struct TickCost {
    double whole = 0, draw = 0;
  };
  const TickCost& LastTickCost() const { return lastTickCost; }

  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);

  /// While one lives, new and changed components receive no lifecycle calls (a scene is being
  /// built); when the last one ends, call RefreshSubtree on what was built.
  class LifecycleHold {
   public:
    explicit LifecycleHold(World& w) : world(w) { ++world.lifecycleHold; }
    ~LifecycleHold() { --world.lifecycleHold; }
    LifecycleHold(const LifecycleHold&) = delete;
    LifecycleHold& operator=(const LifecycleHold&) = delete;

   private:
    World& world;
  };
  /// Delivers the lifecycle calls that `object` and its subtree are due (after a hold).
  void RefreshSubtree(SceneObject& object);
  /// Frees `object` and its subtree now, with their OnDisable and OnDestroy calls.
  void FreeObject(SceneObject& object);

  RoutineScheduler& Routines() { return routines; }
  TweenRunner& Tweens() { return tweens; }

  /// Delayed calls of named operations (scaled time).
  void Invoke(Component* target, std::string method, float delay, float repeatRate = -1);
  void CancelInvoke(const Component* target, std::string_view method = {});
  bool IsInvoking(const Component* target, std::string_view method = {}) const;

 private:
  friend class SceneObject;
  friend class Component;
  friend class Transform;
  TickCost lastTickCost;
  bool drawing = false;

  void Refresh(Component& component);
  void MarkDestroyed(SceneObject& object);
  void FreeDestroyed();
  void ChangeScene();
  void RunDelayedCalls();
  void RunPendingStarts();
  template <class Call>
  void ForEachListed(std::vector<Component*>& list, Call&& call);
  void List(Component& component);
  void Unlist(Component& component);
  SceneObject* CopySubtree(const SceneObject& original, Transform* parent, CloneContext& context);
  void CopyFields(const SceneObject& original, CloneContext& context);
  void CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out);

  struct DelayedCall {
    Ref<Component> target;
    std::string method;
    double due = 0;
    float repeatRate = -1;
    bool cancelled = false;
  };

  std::vector<std::unique_ptr<SceneObject>> objects;
  std::vector<Transform*> roots;
  std::vector<Component*> pendingStart, updateList, fixedUpdateList, lateUpdateList, drawList;
  // Weak: an object queued while a scene change frees everything may be gone by the next frame.
  std::vector<Ref<SceneObject>> destroyQueue;
  std::vector<Ref<Component>> componentDestroyQueue;
  std::vector<EngineSystem*> systems;
  std::vector<DelayedCall> delayedCalls;
  RoutineScheduler routines;
  TweenRunner tweens;
  std::string activeScene;
  std::string requestedScene;
  bool sceneRequested = false;
  double fixedAccumulator = 0;
  int lifecycleHold = 0;
  World* previous = nullptr;
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (Transform* root : roots)
    if (T* t = root->Owner().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> found;
  for (Transform* root : roots) {
    auto some = root->Owner().GetComponentsInChildren<T>(includeInactive);
    found.insert(found.end(), some.begin(), some.end());
  }
  return found;
}

}  // namespace cb
