/*
 * Owns the scene objects and drives them through the frame. Tick runs its phases in a fixed order,
 * from starts and fixed steps through updates, tweens and drawing to cleanup and scene changes.
 * Refresh wakes, enables and disables components to match their object's state and lists them for
 * the frame's loops; unlisting leaves null holes that are closed at the end of the frame. Destroy
 * and LoadScene only record a request, which Tick carries out after those loops, so a destroyed
 * object is still there for the rest of the frame's calls.
 */
#include "platform/scene/world.h"

#include <algorithm>
#include <chrono>

#include "platform/base/log.h"
#include "platform/time/time.h"

namespace cb {

namespace {
// The newest world. Each world remembers the one before it and restores it when destroyed, so
// nested worlds must end in reverse order of creation.
World* current = nullptr;
// A stall of 1 second moves the game on by 0.25 only.
constexpr float kMaxFrameDelta = 0.25f;
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

World::World() : previous(current) {
  current = this;
  Time::deltaTime = Time::unscaledDeltaTime = 0;
  Time::time = Time::unscaledTime = 0;
  Time::timeScale = 1;
  Time::frameCount = 0;
}

World::~World() {
  // Free everything with its lifecycle calls, the way a scene change does.
  for (Transform* root : std::vector<Transform*>(roots)) FreeObject(root->Owner());
  std::erase_if(objects, [](const auto&) { return true; });
  // A system may outlive the world; with joined cleared, its destructor won't call back into freed
  // memory.
  for (EngineSystem* s : systems) s->joined = nullptr;
  current = previous;
}

// Needs a living world, since it dereferences the pointer; HasCurrent tells whether there is one.
World& World::Current() { return *current; }
bool World::HasCurrent() { return current != nullptr; }

// Links the new object straight into the hierarchy and makes no lifecycle calls. Its transform
// starts out stale, so nothing has to be marked.
SceneObject* World::CreateObject(std::string name, Transform* parent) {
  objects.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject* o = objects.back().get();
  if (parent) {
    o->transform.parent = parent;
    parent->children.push_back(&o->transform);
  } else {
    roots.push_back(&o->transform);
  }
  return o;
}

// ---- lifecycle ---------------------------------------------------------------------------------

void World::Refresh(Component& c) {
  // While a hold is in force nothing wakes or changes state; whoever holds must call
  // RefreshSubtree afterwards to catch up.
  if (lifecycleHold > 0) return;
  SceneObject& owner = *c.owner;
  bool active = owner.ActiveInHierarchy();
  if (active && !c.awoken) {
    // Set before the call, so a nested Refresh from inside Awake doesn't wake the component twice.
    // Awake depends on the object being active, not on the component being enabled.
    c.awoken = true;
    c.Awake();
    active = owner.ActiveInHierarchy();  // Awake may have deactivated it
  }
  bool wanted = active && c.enabled && c.awoken;
  if (wanted && !c.isEnabledState) {
    // State and lists are settled before OnEnable runs. If OnEnable switches the component off
    // again, the nested Refresh sees it as enabled and makes the matching OnDisable call.
    c.isEnabledState = true;
    List(c);
    c.OnEnable();
  } else if (!wanted && c.isEnabledState) {
    c.isEnabledState = false;
    Unlist(c);
    c.OnDisable();
  }
  // Routines end when the object becomes inactive; disabling the component alone leaves them
  // running.
  if (!active && c.awoken) routines.StopAll(&c);
}

void World::RefreshSubtree(SceneObject& object) {
  // The object's own components go before those of its children. A child that a callback has moved
  // elsewhere fails the parent test below and is skipped.
  object.RefreshComponents();
  // Index loop over a copy: callbacks may reparent or add children.
  std::vector<Transform*> children = object.transform.children;
  for (Transform* child : children)
    if (child->parent == &object.transform) RefreshSubtree(child->Owner());
}

void World::List(Component& c) {
  const TypeInfo& info = c.GetType();
  // The slot is the component's index in that list, which lets Unlist find it without a search. A
  // slot of -1 means not listed, so the tests below keep a component from being listed twice.
  auto add = [&c](std::vector<Component*>& list, int& slot) {
    slot = static_cast<int>(list.size());
    list.push_back(&c);
  };
  // Start runs once in a component's life: one that has started is not queued again when it is
  // enabled later.
  if (!c.started && !c.startQueued) {
    c.startQueued = true;
    pendingStart.push_back(&c);
  }
  if (info.hasUpdate && c.updateSlot < 0) add(updateList, c.updateSlot);
  if (info.hasFixedUpdate && c.fixedSlot < 0) add(fixedUpdateList, c.fixedSlot);
  if (info.hasLateUpdate && c.lateSlot < 0) add(lateUpdateList, c.lateSlot);
  if (info.hasImmediateDraw && c.drawSlot < 0) add(drawList, c.drawSlot);
}

void World::Unlist(Component& c) {
  auto remove = [](std::vector<Component*>& list, int& slot) {
    // A hole is left instead of erasing, because a ForEachListed loop may be running and its
    // indices must not shift.
    if (slot >= 0) list[static_cast<std::size_t>(slot)] = nullptr;
    slot = -1;
  };
  remove(updateList, c.updateSlot);
  remove(fixedUpdateList, c.fixedSlot);
  remove(lateUpdateList, c.lateSlot);
  remove(drawList, c.drawSlot);
  std::replace(pendingStart.begin(), pendingStart.end(), &c, static_cast<Component*>(nullptr));
  c.startQueued = false;
}

template <class Call>
void World::ForEachListed(std::vector<Component*>& list, Call&& call) {
  // Components listed during the pass wait for the next one. Entries are read by index because a
  // call may list more components and make the vector reallocate.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i)
    if (Component* c = list[i]; c && c->isEnabledState) call(*c);
}

namespace {
/// Drops the holes left by unlisted components and renumbers the slots.
void Compact(std::vector<Component*>& list, int Component::*slot) {
  // Belongs after the frame's loops: moving entries during a pass would make it skip components.
  std::erase(list, nullptr);
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->*slot = static_cast<int>(i);
}
}  // namespace

// ---- the frame -------------------------------------------------------------------------------

void World::Tick(float realDelta, bool draw) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point tickStart = Clock::now();
  lastTickCost = {};
  drawing = draw;
  // Time advances; a stalled frame counts as at most kMaxFrameDelta.
  float real = std::clamp(realDelta, 0.0f, kMaxFrameDelta);
  Time::unscaledDeltaTime = real;
  Time::deltaTime = real * Time::timeScale;
  Time::time += Time::deltaTime;
  Time::unscaledTime += real;
  ++Time::frameCount;

  // Start, then the fixed physics steps
  RunPendingStarts();
  // Unused time carries over: with a fixed step of 0.02, a frame of 0.05 runs two steps and keeps
  // 0.01 for the next frame. The small tolerance below lets a sum that rounding left just short
  // still count as a full step.
  fixedAccumulator += Time::deltaTime;
  const float frameDelta = Time::deltaTime;
  int steps = 0;
  while (fixedAccumulator >= Time::fixedDeltaTime - 1e-6 && steps < kMaxFixedStepsPerFrame) {
    // Code called in a fixed step reads the fixed length from deltaTime; the frame's own value is
    // put back after the loop.
    Time::deltaTime = Time::fixedDeltaTime;
    ForEachListed(fixedUpdateList, [](Component& c) { c.FixedUpdate(); });
    // Walks a copy, here and in the other phases, because a system's call may add or remove
    // systems and so change the list.
    for (EngineSystem* s : std::vector<EngineSystem*>(systems)) s->FixedStep();
    fixedAccumulator -= Time::fixedDeltaTime;
    ++steps;
  }
  // With a fixed step of 0.02 and 0.25 seconds to make up, 12 steps are due; 8 run and the
  // remaining 0.09 is dropped, so the backlog can't grow from frame to frame.
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator = 0;  // too far behind: drop the rest
  Time::deltaTime = frameDelta;

  // Input
  for (EngineSystem* s : std::vector<EngineSystem*>(systems)) s->Input();

  // Start for what physics and input enabled
  RunPendingStarts();

  // Update
  ForEachListed(updateList, [](Component& c) { c.Update(); });

  // Delayed calls that are due, then routines whose wait is over
  RunDelayedCalls();
  routines.ResumeDue();

  // Tweens (their completion calls run here)
  tweens.Advance(Time::deltaTime, Time::unscaledDeltaTime);

  // Animation, then LateUpdate
  for (EngineSystem* s : std::vector<EngineSystem*>(systems)) s->Animate();
  ForEachListed(lateUpdateList, [](Component& c) { c.LateUpdate(); });

  // Drawing, only when the frame is drawn
  if (draw) {
    const Clock::time_point drawStart = Clock::now();
    for (EngineSystem* s : std::vector<EngineSystem*>(systems)) s->Draw();
    ForEachListed(drawList, [](Component& c) { c.OnImmediateDraw(); });
    lastTickCost.draw = std::chrono::duration<double>(Clock::now() - drawStart).count();
  }

  // End of frame: lists compacted, destroyed objects freed, a requested scene loaded
  Compact(updateList, &Component::updateSlot);
  Compact(fixedUpdateList, &Component::fixedSlot);
  Compact(lateUpdateList, &Component::lateSlot);
  Compact(drawList, &Component::drawSlot);
  // Runs before the scene change, so objects destroyed in this frame are gone before LoadSceneNow
  // lists the roots that leave.
  FreeDestroyed();
  ChangeScene();
  for (EngineSystem* s : std::vector<EngineSystem*>(systems)) s->EndOfFrame();
  drawing = false;
  lastTickCost.whole = std::chrono::duration<double>(Clock::now() - tickStart).count();
}

void World::RunPendingStarts() {
  // A Start may enable further components, which queue up in the emptied member list; the loop
  // goes on until a round adds none.
  while (!pendingStart.empty()) {
    std::vector<Component*> starting;
    starting.swap(pendingStart);
    for (Component* c : starting) {
      if (!c) continue;
      c->startQueued = false;
      // An earlier Start in the same batch may have disabled this component. It then stays
      // unstarted, and List queues it again when it is next enabled. The started test covers one
      // that was queued a second time meanwhile.
      if (c->isEnabledState && !c->started) {
        c->started = true;
        c->Start();
      }
    }
  }
}

EngineSystem::~EngineSystem() {
  if (joined) joined->RemoveSystem(this);
}

void World::AddSystem(EngineSystem* system) {
  // A system belongs to one world at a time. Adding it again to the same world moves it to the end
  // of the order instead of listing it twice.
  if (system->joined) system->joined->RemoveSystem(system);
  system->joined = this;
  systems.push_back(system);
}

void World::RemoveSystem(EngineSystem* system) {
  if (system->joined == this) system->joined = nullptr;
  std::erase(systems, system);
}

// ---- delayed calls -----------------------------------------------------------------------------

void World::Invoke(Component* target, std::string method, float delay, float repeatRate) {
  // The due time is on the scaled clock, so a time scale of 0 holds delayed calls back. A negative
  // delay counts as 0, and a repeatRate of 0 or less means a single call.
  delayedCalls.push_back(
      {target, std::move(method), Time::time + std::max(0.0f, delay), repeatRate});
}

// An empty method name cancels every call of the target. Entries are only marked, since
// RunDelayedCalls may be walking the list; it erases them at its end.
void World::CancelInvoke(const Component* target, std::string_view method) {
  for (auto& d : delayedCalls)
    if (d.target.Get() == target && (method.empty() || d.method == method)) d.cancelled = true;
}

bool World::IsInvoking(const Component* target, std::string_view method) const {
  return std::any_of(delayedCalls.begin(), delayedCalls.end(), [&](const DelayedCall& d) {
    return !d.cancelled && d.target.Get() == target && (method.empty() || d.method == method);
  });
}

void World::RunDelayedCalls() {
  // Calls added by the ones running here wait for the next frame, even with a delay of 0.
  const std::size_t count = delayedCalls.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Copy: a call may add delayed calls and move the list.
    DelayedCall d = delayedCalls[i];
    if (d.cancelled || !d.target || d.due > Time::time + 1e-9) continue;
    if (d.repeatRate > 0) {
      // Counted from the due time and not from now, so repeats don't drift. At most one call is
      // made per frame: with a rate of 0.1, a call due at 1.0 but run at 1.25 is next due at 1.1
      // and catches up frame by frame.
      delayedCalls[i].due += d.repeatRate;
    } else {
      // Marked before the call, so IsInvoking is already false inside the method and it can
      // schedule itself anew.
      delayedCalls[i].cancelled = true;
    }
    if (!d.target->IsDestroyed() && !d.target->CallMethod(d.method))
      Log("Trying to invoke " + d.method + " which does not exist on " + d.target->GetType().name);
  }
  std::erase_if(delayedCalls, [](const DelayedCall& d) { return d.cancelled || !d.target; });
}

// ---- cloning -----------------------------------------------------------------------------------

SceneObject* World::CopySubtree(const SceneObject& original, Transform* parent,
                                CloneContext& context) {
  SceneObject* copy = CreateObject(original.name, parent);
  copy->tag = original.tag;
  copy->layer = original.layer;
  copy->activeSelf = original.activeSelf;
  copy->transform.localPosition = original.transform.localPosition;
  copy->transform.localRotation = original.transform.localRotation;
  copy->transform.localScale = original.transform.localScale;
  // The map pairs each original object and component with its copy. It is filled for the whole
  // subtree before CopyFields hands it to the field copiers.
  context.copies[&original] = copy;
  for (const auto& c : original.components) {
    // Components being destroyed, and types that have no create function, are left out of the
    // clone.
    if (c->IsDestroyed() || !c->GetType().create) continue;
    auto made = c->GetType().create();
    made->owner = copy;
    made->enabled = c->enabled;
    context.copies[c.get()] = made.get();
    copy->components.push_back(std::move(made));
  }
  for (Transform* child : original.transform.children)
    if (!child->Owner().destroyRequested) CopySubtree(child->Owner(), &copy->transform, context);
  return copy;
}

void World::CopyFields(const SceneObject& original, CloneContext& context) {
  for (const auto& c : original.components) {
    auto it = context.copies.find(c.get());
    // Has no entry when CopySubtree left the component out, either by itself or with a child being
    // destroyed.
    if (it == context.copies.end()) continue;
    const TypeInfo& info = c->GetType();
    Component* copy = static_cast<Component*>(it->second);
    for (const auto& f : info.fields) f->Copy(info.self(c.get()), info.self(copy), context);
  }
  for (Transform* child : original.transform.children) CopyFields(child->Owner(), context);
}

SceneObject* World::Instantiate(const SceneObject& original, Transform* parent) {
  CloneContext context;
  // Built detached and inactive-free of calls: lifecycle calls come once everything is copied.
  SceneObject* copy = CopySubtree(original, parent, context);
  copy->name = original.name + "(Clone)";
  CopyFields(original, context);
  // The local values were written directly, without the setters, so the subtree is marked here in
  // the way the setters do it.
  copy->transform.stale = false;
  copy->transform.MarkStale();
  RefreshSubtree(*copy);
  return copy;
}

SceneObject* World::Instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                                Transform* parent) {
  CloneContext context;
  SceneObject* copy = CopySubtree(original, parent, context);
  copy->name = original.name + "(Clone)";
  CopyFields(original, context);
  // Position and rotation are world values, also under a parent. They are set before
  // RefreshSubtree so that Awake already finds the copy in place.
  copy->transform.SetPosition(position);
  copy->transform.SetRotation(rotation);
  RefreshSubtree(*copy);
  return copy;
}

// ---- destruction -------------------------------------------------------------------------------

void World::Destroy(SceneObject* object) {
  // MarkDestroyed flags the whole subtree, so a later Destroy on a descendant stops here and the
  // descendant goes with its ancestor.
  if (!object || object->destroyRequested) return;
  MarkDestroyed(*object);
  destroyQueue.emplace_back(object);
}

void World::MarkDestroyed(SceneObject& object) {
  object.destroyRequested = true;
  for (Transform* child : object.transform.children) MarkDestroyed(child->Owner());
}

void World::Destroy(Component* component) {
  if (!component || component->destroyRequested) return;
  component->destroyRequested = true;
  componentDestroyQueue.emplace_back(component);
}

void World::CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out) {
  out.push_back(&object);
  for (Transform* child : object.transform.children) CollectSubtree(child->Owner(), out);
}

// Frees the subtree in stages: every OnDisable comes before the first OnDestroy, and memory is
// released only after all calls and system notices, so the callbacks still find the other objects
// of the subtree.
void World::FreeObject(SceneObject& object) {
  std::vector<SceneObject*> subtree;
  CollectSubtree(object, subtree);
  for (SceneObject* o : subtree) o->destroyRequested = true;
  for (SceneObject* o : subtree)
    for (auto& c : o->components)
      if (c->isEnabledState) {
        c->isEnabledState = false;
        Unlist(*c);
        c->OnDisable();
      }
  for (SceneObject* o : subtree)
    for (auto& c : o->components) {
      // A component that never woke gets no OnDestroy.
      if (c->awoken) c->OnDestroy();
      routines.StopAll(c.get());
      // For a component unlisted above, the slots are already -1 and this changes nothing.
      Unlist(*c);
    }
  for (SceneObject* o : subtree)
    for (EngineSystem* s : std::vector<EngineSystem*>(systems)) s->ObjectDestroyed(*o);
  // Only the top of the subtree is taken out of its sibling list; the objects below it go together
  // with their own lists.
  auto& siblings = object.transform.SiblingList();
  siblings.erase(std::find(siblings.begin(), siblings.end(), &object.transform));
  object.transform.parent = nullptr;
  // The flag lets one pass over objects drop the whole subtree.
  for (SceneObject* o : subtree) o->freeing = true;
  std::erase_if(objects, [](const std::unique_ptr<SceneObject>& p) { return p->freeing; });
}

void World::FreeDestroyed() {
  // OnDestroy may destroy more; keep going until nothing is queued.
  while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
    std::vector<Ref<SceneObject>> queued;
    queued.swap(destroyQueue);
    for (auto& ref : queued)
      if (SceneObject* o = ref.Get()) FreeObject(*o);

    // Objects were freed first, so a queued component that sat on one of them is gone by now, and
    // its Ref gives null.
    std::vector<Ref<Component>> components;
    components.swap(componentDestroyQueue);
    for (auto& ref : components) {
      Component* c = ref.Get();
      if (!c) continue;
      if (c->isEnabledState) {
        c->isEnabledState = false;
        Unlist(*c);
        c->OnDisable();
      }
      if (c->awoken) c->OnDestroy();
      routines.StopAll(c);
      Unlist(*c);
      std::erase_if(c->owner->components, [c](const auto& p) { return p.get() == c; });
    }
  }
}

// ---- scenes ------------------------------------------------------------------------------------

void World::LoadScene(std::string sceneName) {
  // A later request in the same frame replaces an earlier one; the change itself waits for the end
  // of Tick.
  requestedScene = std::move(sceneName);
  sceneRequested = true;
}

void World::DontDestroyOnLoad(SceneObject* object) {
  if (!object) return;
  // Only whole trees survive: the root of the object's tree is kept.
  Transform* t = &object->transform;
  while (t->parent) t = t->parent;
  // The flag goes on the root because LoadSceneNow tests only roots.
  t->Owner().survivesSceneChange = true;
}

void World::ChangeScene() {
  if (!sceneRequested) return;
  // Cleared before loading, so a LoadScene called from the new scene's Awake is kept for the end
  // of the next frame.
  sceneRequested = false;
  const std::string sceneName = std::move(requestedScene);
  // The fallback is tried only after a failed load, and not when it is the very scene that failed.
  if (LoadSceneNow(sceneName) || fallbackScene.empty() || sceneName == fallbackScene) return;
  Log("Opening '" + fallbackScene + "' instead");
  LoadSceneNow(fallbackScene);
}

bool World::LoadSceneNow(const std::string& sceneName) {
  // The new scene is built, with its lifecycle calls held, while the current one still stands:
  // a scene that can't be built leaves the current one running instead of an empty world.
  std::vector<Ref<SceneObject>> leaving;
  for (Transform* root : roots) leaving.emplace_back(&root->Owner());
  // The builder's new roots are found by position, from this index on, so it must add to the roots
  // without removing or reordering those already there.
  const std::size_t firstNew = roots.size();
  bool built = true;
  {
    LifecycleHold hold(*this);
    // Without a builder the load succeeds with an empty scene.
    if (sceneBuilder) built = sceneBuilder(*this, sceneName);
  }
  std::vector<Ref<SceneObject>> fresh;
  for (std::size_t i = firstNew; i < roots.size(); ++i) fresh.emplace_back(&roots[i]->Owner());
  if (!built) {
    // Under the hold none of these components woke or was enabled, so a half-built scene goes
    // without OnDisable or OnDestroy calls.
    for (auto& o : fresh)
      if (o) FreeObject(*o);
    Log("Scene '" + sceneName + "' couldn't be loaded");
    return false;
  }
  // Then the scene left goes, with its calls, before the new one hears of anything: its
  // OnDestroy comes before the new scene's Awake, as when nothing else stood in between.
  for (auto& o : leaving)
    if (o && !o->survivesSceneChange) FreeObject(*o);
  // Routines, calls and tweens of freed objects end with them; survivors keep theirs.
  if (sceneStarting) sceneStarting();
  // Set before the new objects wake, so their Awake already finds the new scene's name.
  activeScene = sceneName;
  for (auto& o : fresh)
    if (o) RefreshSubtree(*o);
  return true;
}
}  // namespace cb

// ---- finding -----------------------------------------------------------------------------------

namespace cb {
namespace {
// Searches depth first, a parent before its children and siblings in order. Unless includeInactive
// is set, an inactive object hides its whole subtree. An object being destroyed is not returned
// itself.
template <class Match>
SceneObject* FindFirst(const std::vector<Transform*>& list, bool includeInactive, Match& match) {
  for (Transform* t : list) {
    SceneObject& o = t->Owner();
    if (!includeInactive && !o.ActiveSelf()) continue;
    if (!o.IsDestroyed() && match(o)) return &o;
    if (SceneObject* found = FindFirst(t->Children(), includeInactive, match)) return found;
  }
  return nullptr;
}

// The same walk as FindFirst without inactive objects, collecting each match and also looking
// below it.
template <class Match>
void FindAll(const std::vector<Transform*>& list, Match& match, std::vector<SceneObject*>& out) {
  for (Transform* t : list) {
    SceneObject& o = t->Owner();
    if (!o.ActiveSelf()) continue;
    if (!o.IsDestroyed() && match(o)) out.push_back(&o);
    FindAll(t->Children(), match, out);
  }
}
}  // namespace

// Compares the whole name, so a '/' is an ordinary character here, unlike in Transform::Find.
// Gives null when nothing matches.
SceneObject* World::Find(std::string_view name) const {
  auto match = [&](const SceneObject& o) { return o.name == name; };
  return FindFirst(roots, false, match);
}

SceneObject* World::FindIncludingInactive(std::string_view name) const {
  auto match = [&](const SceneObject& o) { return o.name == name; };
  return FindFirst(roots, true, match);
}

SceneObject* World::FindWithTag(std::string_view tag) const {
  auto match = [&](const SceneObject& o) { return o.tag == tag; };
  return FindFirst(roots, false, match);
}

std::vector<SceneObject*> World::FindObjectsWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  auto match = [&](const SceneObject& o) { return o.tag == tag; };
  FindAll(roots, match, out);
  return out;
}

}  // namespace cb
