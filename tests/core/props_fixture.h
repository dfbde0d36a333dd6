/*
 * Builds the room in SetUp and gives the tests helpers that add things to it. Every helper starts
 * from an object that is switched off, so its components are complete before their behaviours
 * start. Item and Area switch theirs on before returning; Make, Box, Character and Bar leave that
 * to the caller, who can still change fields. Touches are given in world coordinates through
 * DragWorld, which turns them into screen points for TouchFixture.
 */
#pragma once
// A room built in code for the props, characters and saving tests: the location of
// TouchFixture with physics, presses on colliders, the drag controller, camera panning, a sound
// player and a floor, and helpers that make draggable objects, areas and characters.

#include <string>

#include "core/character_bar_controller.h"
#include "core/character_manager.h"
#include "core/interactable.h"
#include "core/item_mover.h"
#include "core/placing_object_data.h"
#include "core/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/pointer_dispatch.h"
#include "platform/render/sprite_mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "touch_fixture.h"

namespace cb::testing {

class PropsFixture : public TouchFixture {
 protected:
  // May run again in the same test after a scene is loaded anew: it creates every object afresh
  // and points mover and floor at the new ones.
  void SetUp() override {
    BuildLocation(30);
    SceneObject* controllers = world.CreateObject("Controllers");
    controllers->AddComponent<CameraController>();
    mover = controllers->AddComponent<ItemMover>();
    SceneObject* sound = world.CreateObject("SoundManager");
    // Switched off until both sources are assigned, so the manager does not start without them.
    sound->SetActive(false);
    auto* manager = sound->AddComponent<SoundManager>();
    manager->effectSource = sound->AddComponent<AudioSource>();
    manager->loopSource = sound->AddComponent<AudioSource>();
    sound->SetActive(true);
    floor = world.CreateObject("Floor");
    floor->tag = "Ground";
    // With a height of 1 the floor's top edge is at y = -4, and it is as wide as the location.
    floor->transform.SetPosition({0, -4.5f, 0});
    floor->AddComponent<BoxCollider>()->size = Vec2{30, 1};
  }

  /// An inactive object: configure it, then switch it on to start its behaviours.
  SceneObject* Make(const std::string& name, Vec3 at, SceneObject* parent = nullptr) {
    SceneObject* o = world.CreateObject(name, parent ? &parent->transform : nullptr);
    o->SetActive(false);
    // The place is local: with a parent it counts from the parent, without one it is the place in
    // the world.
    o->transform.SetLocalPosition(at);
    return o;
  }
  /// A drawn square with a collider.
  SceneObject* Box(const std::string& name, Vec3 at, float size, int order = 0,
                   SceneObject* parent = nullptr) {
    SceneObject* o = Make(name, at, parent);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite.name = "shape:rect";
    r->drawMode = DrawMode::Sliced;
    r->size = {size, size};
    r->sortingLayerName = "Default_Layer";
    r->sortingOrder = order;
    // The collider is as large as the drawn square, so a touch hits exactly what is seen.
    o->AddComponent<BoxCollider>()->size = Vec2{size, size};
    return o;
  }
  /// A draggable square, switched on.
  Interactable* Item(const std::string& name, Vec3 at, float size = 0.5f,
                     SceneObject* parent = nullptr) {
    SceneObject* o = Box(name, at, size, 0, parent);
    auto* item = o->AddComponent<Interactable>();
    o->SetActive(true);
    return item;
  }
  /// A trigger area with `points` points 1 unit apart (none: an area without points), on.
  PlacingObjectData* Area(const std::string& name, Vec3 at, int points, Vec2 size = {3, 1},
                          int order = 30) {
    SceneObject* o = Make(name, at);
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    auto* area = o->AddComponent<PlacingObjectData>();
    // Manual mode makes the area use the order given here; it has no reference object to take one
    // from.
    area->isManualMode = true;
    area->sortingOrderOfPlacingObject = order;
    area->sortingLayerNameOfPlacingObject = "Default_Layer";
    for (int i = 0; i < points; ++i) {
      SceneObject* p = world.CreateObject(name + "Point" + std::to_string(i), &o->transform);
      // Centres the row on the area: three points lie at -1, 0 and 1, a single one at 0, all 0.2
      // above the middle.
      p->transform.SetLocalPosition({static_cast<float>(i) - (points - 1) * 0.5f, 0.2f, 0});
      area->arrayOfPoints.emplace_back(p);
    }
    // Switched on last, when the list of points is complete.
    o->SetActive(true);
    return area;
  }
  // An item lists colliders, not areas, so the area's object must already have its collider.
  void Allow(Interactable* item, PlacingObjectData* area) {
    item->arrayOfAreasToCollideWith.emplace_back(area->Owner()->GetComponent<Collider>());
  }

  /// A character: a body, a head, two hands that are areas with one point each.
  CharacterManager* Character(const std::string& name, Vec3 at, SceneObject* parent = nullptr) {
    // Returned switched off; the caller has to activate it.
    SceneObject* o = Make(name, at, parent);
    o->tag = "Character";
    o->AddComponent<BoxCollider>()->size = Vec2{1, 2};
    SceneObject* meshes = world.CreateObject("SpriteMeshes", &o->transform);
    const char* parts[] = {"Body", "LeftArm_2", "RightArm_2"};
    for (int i = 0; i < 3; ++i) {
      SceneObject* part = world.CreateObject(parts[i], &meshes->transform);
      auto* r = part->AddComponent<SpriteMeshRenderer>();
      r->sprite.name = "shape:rect";
      r->sortingLayerName = "Default_Layer";
      // Orders 0, 1 and 2 draw the body behind both arms.
      r->sortingOrder = i;
    }
    const char* arms[] = {"LeftArm_3", "RightArm_3"};
    for (int i = 0; i < 2; ++i) {
      SceneObject* arm = world.CreateObject(arms[i], &o->transform);
      // The hands sit 0.6 to either side, so their boxes reach from 0.4 to 0.8 and stick out past
      // the body's box, which ends at 0.5.
      arm->transform.SetLocalPosition({i == 0 ? -0.6f : 0.6f, 0, 0});
      SceneObject* hand = world.CreateObject(std::string(arms[i]) + "Hand", &arm->transform);
      auto* box = hand->AddComponent<BoxCollider>();
      box->size = Vec2{0.4f, 0.4f};
      box->isTrigger = true;
      auto* area = hand->AddComponent<PlacingObjectData>();
      area->isManualMode = true;
      area->sortingOrderOfPlacingObject = 9;
      // Both hands call their point HandPoint, so a test reaches it through its hand and not by
      // name.
      SceneObject* point = world.CreateObject("HandPoint", &hand->transform);
      area->arrayOfPoints.emplace_back(point);
    }
    auto* c = o->AddComponent<CharacterManager>();
    // No part is assigned here; with this flag the character looks for its parts itself, so the
    // names and nesting above matter.
    c->AutoGetParts = true;
    return c;
  }

  /// The bar: a strip 14 units wide under the camera with `points` standing points, closed.
  CharacterBarController* Bar(int points) {
    // Hangs on the camera and moves with it. For a camera at z = -10 the local 10 puts the bar at
    // z = 0.
    SceneObject* bar = Make("CharacterBar", {0, 0, 10}, camera->Owner());
    auto* r = bar->AddComponent<SpriteRenderer>();
    r->sprite.name = "shape:rect";
    r->drawMode = DrawMode::Sliced;
    r->size = {barWidth, 2};
    for (int i = 0; i < points; ++i) {
      SceneObject* p = world.CreateObject("Stand" + std::to_string(i), &bar->transform);
      // Starts at -6 and goes on by 2, so seven points end at 6, still on a strip that reaches
      // from -7 to 7.
      p->transform.SetLocalPosition({-6 + 2.0f * static_cast<float>(i), -0.2f, 0});
    }
    auto* controller = bar->AddComponent<CharacterBarController>();
    controller->isAutoGetStandingPoints = true;
    controller->myBarRenderer = r;
    return controller;
  }
  SceneObject* Stand(int i) const {
    return world.FindIncludingInactive("Stand" + std::to_string(i));
  }

  void DragWorld(Vec3 from, Vec3 to) { Drag(OnScreen(from), OnScreen(to)); }

  // Must stay above presses, which is constructed from it.
  PhysicsWorld physics{world};
  PointerDispatch presses{world, physics};
  ItemMover* mover = nullptr;
  SceneObject* floor = nullptr;
  // Read when Bar is called, so a test that wants another width sets it before.
  float barWidth = 14;
};

inline void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace cb::testing
