/*
 * Runs a mold's part of a sandbox round, from being picked up wet to leaving its shape in the
 * sand. Touching the shape area while dragged starts a tween chain that owns the mold until it is
 * sent home empty and locked. Each finished chain raises the shared GameManager::moldCount, and
 * the one that reaches SandboxTool::kMolds opens the word bar. ResetMold has to run before the
 * same mold can be turned over again.
 */
#include "sandbox/mold_info_script.h"

#include <algorithm>

#include "core/camera_controller.h"
#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "flow/item_enabler.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/tween.h"
#include "sandbox/sandbox_tool.h"

namespace cb {

namespace {
constexpr int kAreaHint = 1;
// The mold lifts this far above its shape, and comes down onto it.
constexpr float kLift = 0.5f;
}  // namespace

void MoldInfoScript::Start() {
  SandboxTool::SetDraggable(*Owner(), false);
  // Shapes are counted per visit: a round left unfinished on an earlier visit left no shapes.
  GameManager::moldCount = 0;
}

void MoldInfoScript::ResetMold() {
  // Both flags outlast the turning over and are cleared here, or OnCollisionEnter and
  // OnPointerDown would keep refusing the mold. A dry mold stays locked.
  moldCreated = isMoldCreated = false;
  if (isMoldWet) {
    SandboxTool::SetDraggable(*Owner(), true);
    SandboxTool::SetWiggling(*Owner(), true);
  }
}

void MoldInfoScript::OnPointerDown() {
  SandboxTool::StandStill(*Owner());
  if (isMoldWet && !moldCreated && SandboxTool::IsDraggable(*Owner()))
    SandboxTool::ShowChild(shapeArea, kAreaHint, true);
}

void MoldInfoScript::OnPointerUp() {
  // During a turning over neither branch applies while the task is open, so letting go cannot
  // restart the wiggle that TakeOver stopped.
  if (SandboxTool::IsSandTaskDone() || !isMoldWet)
    SandboxTool::SetWiggling(*Owner(), false);
  else if (!collided && SandboxTool::IsDraggable(*Owner()))
    SandboxTool::SetWiggling(*Owner(), true);
  SandboxTool::ShowChild(shapeArea, kAreaHint, false);
}

void MoldInfoScript::OnCollisionEnter(const Collision& collision) {
  // TakeOver clears the selection, so further contacts during the animation end here.
  if (!collision.collider || !shapeArea || !SandboxTool::IsDragged(*Owner())) return;
  if (collision.collider->Owner()->name != shapeArea->name) return;
  if (isMoldWet && !isMoldCreated) TurnOver();
}

void MoldInfoScript::Tint(Color color) {
  for (SceneObject* part : {Owner(), Owner()->GetChild(kFill), Owner()->GetChild(kEmblem)})
    if (auto* sprite = part ? part->GetComponent<SpriteRenderer>() : nullptr) sprite->color = color;
}

void MoldInfoScript::TurnOver() {
  SandboxTool::TakeOver(*Owner());
  collided = isMoldCreated = moldCreated = true;
  SandboxTool::ShowChild(shapeArea, kAreaHint, false);
  // Over the shape, upside down, pressed into the sand and lifted off: the shape stays.
  Transform& t = Owner()->transform;
  const float speed = GameManager::gameSpeed;
  // With the shape at y 2 the mold goes to 2.5, down to 2, and back up to 2.5.
  Tweens::Move(t, SandboxTool::Raised(shapeArea->transform.Position(), kLift), speed)
      .Then([this, &t, speed] {
        // Alpha 0 hides the mold's own pictures while flippedMold stands in for them; the last
        // step restores white.
        Tint({1, 1, 1, 0});
        flippedMold->SetActive(true);
        return Tweens::Move(t, SandboxTool::Raised(t.Position(), -kLift), speed);
      })
      .Then([this, &t, speed] {
        SoundManager::Play(flipSound);
        SceneObject& fill = *Owner()->GetChild(kFill);
        // The fill keeps its width when flattened, because the shovel reads that width for the
        // next pouring. A fill 1.2 wide with maxSizeY 1 leaves a shape of 1.2 by 1 and becomes 1.2
        // by 0.
        const float width = SandboxTool::SpriteSize(fill).x;
        SandboxTool::SetSpriteSize(*shapeArea, {width, maxSizeY});
        SandboxTool::SetSpriteSize(fill, {width, 0});
        return Tweens::Move(t, SandboxTool::Raised(t.Position(), kLift), speed);
      })
      .OnComplete([this] {
        flippedMold->SetActive(false);
        Tint(Color::White());
        // Empty and dry again, so the shovel can fill it; isMoldCreated and moldCreated stay true
        // until ResetMold.
        isMoldFull = isMoldWet = collided = false;
        ++GameManager::moldCount;
        SandboxTool::SendHome(*Owner());
        SandboxTool::SetDraggable(*Owner(), false);
        if (GameManager::moldCount == SandboxTool::kMolds) ShowWordBar();
      });
}

void MoldInfoScript::ShowWordBar() {
  GameManager::moldCount = 0;
  if (ItemEnabler::instance) ItemEnabler::instance->DisableInteractiveItems();
  // The callbacks hold this reference and not the mold, so opening the bar does not depend on this
  // behaviour.
  Ref<SceneObject> bar = wordBar;
  auto open = [bar] {
    return Tweens::Scale(bar->transform, 1, GameManager::gameSpeed).OnComplete([bar] {
      if (!bar) return;
      // Words can be touched only once the bar has its full size, and their colliders are on
      // before DragWord is sent. Only direct children are covered.
      for (int i = 0; i < bar->ChildCount(); ++i)
        for (Collider* c : bar->GetChild(i)->GetComponents<Collider>()) c->SetEnabled(true);
      bar->SendMessage("DragWord");
    });
  };
  Camera* camera = Camera::Main();
  if (!camera) {
    open();
    return;
  }
  Transform& view = camera->Owner()->transform;
  Tweens::Move(view, {WordBarCameraX(*bar), view.Position().y, -10}, GameManager::gameSpeed)
      .Then(open);
}

float MoldInfoScript::WordBarCameraX(const SceneObject& wordBar) {
  const float x = wordBar.transform.Position().x;
  const CameraController* pan = CameraController::instance;
  // With limits -5 and 5, a bar at x 8 gives 5. The minimum must not exceed the maximum, as
  // std::clamp requires.
  return pan ? std::clamp(x, pan->MinimumCameraX(), pan->MaximumCameraX()) : x;
}

}  // namespace cb
