/*
 * Test fixtures derive from one class that owns a world, the physics built on it and a journal of
 * messages. Its helpers create an object, place it, attach a collider and return that component,
 * through which a body or a recorder can then be added to the same object. Recorders append to the
 * fixture's journal through a raw pointer, so a test can compare the messages of several objects
 * in the order they came.
 */
#pragma once
// A world with physics and a few helpers that put shapes into it, for the physics tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/edge_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/polygon_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace cb::testing {

/// Writes the contact and pointer messages its object receives into `journal`, as
/// "object.Message(other object)".
class ContactRecorder : public Behaviour {
 public:
  std::vector<std::string>* journal = nullptr;
  /// The contact point of the last collision.
  Vec2 lastPoint;

  void OnTriggerEnter(Collider* other) override { Note("TriggerEnter", other); }
  void OnTriggerStay(Collider* other) override { Note("TriggerStay", other); }
  void OnTriggerExit(Collider* other) override { Note("TriggerExit", other); }
  void OnCollisionEnter(const Collision& c) override {
    lastPoint = c.point;
    Note("CollisionEnter", c.collider, c.ownCollider);
  }
  void OnPointerDown() override { Note("PointerDown"); }
  void OnPointerUp() override { Note("PointerUp"); }

  CB_REFLECT(ContactRecorder) { r.Field("lastPoint", &ContactRecorder::lastPoint); }

 private:
  // `journal` is used without a check, so it must be set before the first message arrives; Record
  // does that as it adds the component. With a recorder on "b", a trigger named "a" yields
  // "b.TriggerEnter(a)".
  void Note(const char* message, Collider* other = nullptr, Collider* own = nullptr) {
    std::string line = Owner()->name + "." + message;
    if (other) line += "(" + other->Owner()->name + ")";
    // A collision names both colliders, so a wrong side shows.
    if (own && own->Owner() != Owner()) line += " on a foreign collider";
    journal->push_back(line);
  }
};

class PhysicsScene : public ::testing::Test {
 protected:
  // At 0.02 s a step, 50 steps make one second; expected falls and distances rest on this.
  PhysicsScene() { Time::SetFixedDeltaTime(0.02f); }

  template <class C>
  C* Shape(const std::string& name, Vec2 at, Transform* parent = nullptr) {
    SceneObject* o = world.CreateObject(name, parent);
    // `at` is a world position even under a parent.
    o->transform.SetPosition(at);
    return o->AddComponent<C>();
  }
  BoxCollider* Box(const std::string& name, Vec2 at, Vec2 size = {1, 1},
                   Transform* parent = nullptr) {
    auto* b = Shape<BoxCollider>(name, at, parent);
    b->size = size;
    return b;
  }
  CircleCollider* Ball(const std::string& name, Vec2 at, float radius = 0.5f) {
    auto* c = Shape<CircleCollider>(name, at);
    c->radius = radius;
    return c;
  }
  static RigidBody* Body(Component* on, BodyType type) {
    auto* b = on->Owner()->AddComponent<RigidBody>();
    b->bodyType = type;
    return b;
  }
  ContactRecorder* Record(Component* on) {
    auto* r = on->Owner()->AddComponent<ContactRecorder>();
    r->journal = &journal;
    return r;
  }
  // Advances the physics alone, without ticking the world.
  void Steps(int count) {
    for (int i = 0; i < count; ++i) physics.FixedStep();
  }
  static std::vector<std::string> Names(const std::vector<Collider*>& found) {
    std::vector<std::string> names;
    for (const Collider* c : found) names.push_back(c->Owner()->name);
    return names;
  }
  // Leaves the journal empty, so the next case starts with no old lines.
  std::vector<std::string> TakeJournal() {
    std::vector<std::string> lines;
    lines.swap(journal);
    return lines;
  }

  World world;
  // Declared after `world`, which must exist first and outlive it.
  PhysicsWorld physics{world};
  std::vector<std::string> journal;
};

}  // namespace cb::testing
