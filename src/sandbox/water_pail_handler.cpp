/*
 * Lets a carried pail water filled, dry molds and opens the next step once they are all wet.
 * Picking the pail up sets pickedWaterPail and shows the hints; a collision then passes the mold
 * to Water, which plays a chain of tweens ending in Watered. The mold's own isMoldFull and
 * isMoldWet flags decide whether it accepts water, while pourCount decides when the round is over.
 * ResetPourCount or Start must set the count to 0 before a new round.
 */
#include "sandbox/water_pail_handler.h"

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/tween.h"
#include "sandbox/mold_info_script.h"
#include "sandbox/sandbox_tool.h"
#include "sandbox/shovel_collision_script.h"

namespace cb {

namespace {
// Where the pail hangs beside a mold to pour, and how far it tips.
constexpr Vec3 kPourOffset{1.1f, 2.8f, 0};
constexpr float kTipAngle = 120;
constexpr float kWateringSeconds = 1;
constexpr Color kWetSand{0.78f, 0.66f, 0.55f, 1};
}  // namespace

void WaterPailHandler::Start() {
  pourCount = 0;
  SandboxTool::SetDraggable(*Owner(), false);
}

void WaterPailHandler::ResetPourCount() { pourCount = 0; }

bool WaterPailHandler::MoldsFilled() const {
  const auto* scoop = shovel ? shovel->GetComponent<ShovelCollisionScript>() : nullptr;
  // A shovel that is unset or has no ShovelCollisionScript counts as not filled.
  return scoop && scoop->moldCount == SandboxTool::kMolds;
}

void WaterPailHandler::ShowIndicator() {
  pickedWaterPail = true;
  SandboxTool::StandStill(*Owner());
  for (const auto& mold : molder) {
    const auto* info = mold ? mold->GetComponent<MoldInfoScript>() : nullptr;
    if (!info) continue;
    // Wet is tested before full because Watered leaves isMoldFull set: a watered mold is both, and
    // must lose its hint. A mold that is neither is left as it is.
    if (info->isMoldWet)
      SandboxTool::ShowChild(mold, MoldInfoScript::kHint, false);
    else if (info->isMoldFull)
      SandboxTool::ShowChild(mold, MoldInfoScript::kHint, true);
  }
}

void WaterPailHandler::DonotShowIndicator() {
  pickedWaterPail = false;
  for (const auto& mold : molder) SandboxTool::ShowChild(mold, MoldInfoScript::kHint, false);
  // The pail invites another touch only while molds remain to be watered and no pour is running;
  // isCollided keeps the wiggle from competing with the tweens of Water.
  if (pourCount < SandboxTool::kMolds && MoldsFilled() && !isCollided)
    SandboxTool::WiggleWhileTaskOpen(*Owner());
}

void WaterPailHandler::OnCollisionEnter(const Collision& collision) {
  // A pail lying about waters nothing: only one the child carries.
  if (!collision.collider || !pickedWaterPail || !SandboxTool::IsDragged(*Owner())) return;
  SceneObject& other = *collision.collider->Owner();
  if (other.tag != SandboxTool::kMoldTag) return;
  const auto* mold = other.GetComponent<MoldInfoScript>();
  if (mold && mold->isMoldFull && !mold->isMoldWet) Water(other);
}

void WaterPailHandler::Water(SceneObject& mold) {
  SandboxTool::TakeOver(*Owner());
  tempObject = &mold;
  // Clearing the flag makes OnCollisionEnter ignore whatever the pail touches during the
  // animation, so one pour can't start another.
  pickedWaterPail = false;
  for (const auto& m : molder) SandboxTool::ShowChild(m, MoldInfoScript::kHint, false);
  isCollided = true;
  ++pourCount;
  // Beside the mold, tipped over it, pouring for a moment, and upright again.
  Transform& t = Owner()->transform;
  const float speed = GameManager::gameSpeed;
  // The third argument is a duration, so a larger gameSpeed makes the movement slower. For a mold
  // at (2, -1, 0) the pail goes to (3.1, 1.8, 0). Each Then returns the next tween, and the
  // following step waits for it to end.
  Tweens::Move(t, mold.transform.Position() + kPourOffset, speed)
      .Then([this, &t, speed] {
        SandboxTool::MoveToLayer(*Owner(), "Default_Layer");
        return Tweens::Rotate(t, {0, 0, kTipAngle}, speed);
      })
      .Then([this] {
        if (waterPS) waterPS->Play();
        if (SoundManager::instance) SoundManager::instance->PlayLoop(waterSound);
        return Tweens::Wait(*Owner(), kWateringSeconds);
      })
      .Then([this, &t, speed] {
        if (waterPS) waterPS->Stop();
        // The sound was started as a loop, so it plays on until it is stopped here.
        if (SoundManager::instance) SoundManager::instance->StopLoop();
        return Tweens::Rotate(t, {0, 0, 0}, speed);
      })
      .OnComplete([this] { Watered(); });
}

void WaterPailHandler::Watered() {
  SandboxTool::SendHome(*Owner());
  if (auto* mold = tempObject ? tempObject->GetComponent<MoldInfoScript>() : nullptr) {
    mold->isMoldWet = true;
    // Wet sand is darker: the child sees which molds are watered.
    if (auto* sand = tempObject->GetChild(MoldInfoScript::kFill)->GetComponent<SpriteRenderer>())
      sand->color = kWetSand;
  }
  // Water has already counted this pour. With four molds, counts 1 to 3 make the pail ready again
  // here, and count 4 goes on to the steps below.
  if (pourCount != SandboxTool::kMolds) {
    SandboxTool::WiggleWhileTaskOpen(*Owner());
    isCollided = false;
    return;
  }
  // Every mold is wet: the pail is put away and the molds invite the child to carry them.
  SandboxTool::SetDraggable(*Owner(), false);
  for (const auto& m : molder) {
    if (!m) continue;
    SandboxTool::SetDraggable(*m, true);
    SandboxTool::WiggleWhileTaskOpen(*m);
  }
}

}  // namespace cb
