#include "sandbox/shovel_collision_script.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/tween.h"
#include "sandbox/mold_info_script.h"
#include "sandbox/sandbox_tool.h"

namespace cb {

namespace {
// The sand pit is found by its name.
constexpr const char* kSandName = "sand";
// The shovel hovers this high over a mold while it pours.
constexpr float kPourHeight = 1.5f;
// How far the shovel dips into the sand.
constexpr float kDigDepth = 0.5f;
constexpr float kEmptyingSeconds = 1;
constexpr float kRestAfterPouring = 1;
}  // namespace

SceneObject& ShovelCollisionScript::Shovel() const {
  SceneObject* parent = Owner()->Parent();
  return parent ? *parent : *Owner();
}

void ShovelCollisionScript::Start() {
  sandOnShovel = false;
  moldCount = 0;
  ySize = yCount = 0;
}

void ShovelCollisionScript::ResetMoldCount() { moldCount = 0; }

void ShovelCollisionScript::OnCollisionEnter(const Collision& collision) {
  if (!collision.collider || !SandboxTool::IsDragged(Shovel())) return;
  SceneObject& other = *collision.collider->Owner();
  if (other.name == kSandName) {
    // A loaded scoop has no room for more.
    if (!sandOnShovel) DigSand(other);
    return;
  }
  if (other.tag != SandboxTool::kMoldTag || !sandOnShovel) return;
  auto* mold = other.GetComponent<MoldInfoScript>();
  if (mold && !mold->isMoldFull) FillMold(other);
}

void ShovelCollisionScript::DigSand(const SceneObject& sand) {
  SceneObject& shovel = Shovel();
  SandboxTool::TakeOver(shovel);
  if (sandIndicator) sandIndicator->SetActive(false);
  isCollided = true;
  // Down into the sand with a dig, the scoop fills, and up again.
  Transform& t = shovel.transform;
  const float speed = GameManager::gameSpeed;
  Tweens::Move(t, SandboxTool::Raised(sand.transform.Position(), kDigDepth), speed)
      .Then([this, &t, speed] {
        SoundManager::Play(shovelSound);
        return Tweens::Move(t, SandboxTool::Raised(t.Position(), -kDigDepth), speed);
      })
      .Then([this, speed] { return Tweens::Scale(shovelSand->transform, 1, speed); })
      .Then([&t, speed] {
        return Tweens::Move(t, SandboxTool::Raised(t.Position(), kDigDepth), speed);
      })
      .OnComplete([this, &shovel] {
        sandOnShovel = true;
        isCollided = false;
        SandboxTool::WiggleWhileTaskOpen(shovel);
        SandboxTool::SetDraggable(shovel, true);
        SandboxTool::SendHome(shovel);
      });
}

void ShovelCollisionScript::FillMold(SceneObject& mold) {
  SceneObject& shovel = Shovel();
  SandboxTool::TakeOver(shovel);
  for (const auto& hint : molderIndicator)
    if (hint) hint->SetActive(false);
  isCollided = true;
  ++moldCount;
  ySize = mold.GetComponent<MoldInfoScript>()->maxSizeY;
  molder = &mold;
  // Over the mold, the shovel tips its sand out.
  Tweens::Move(shovel.transform, SandboxTool::Raised(mold.transform.Position(), kPourHeight),
               GameManager::gameSpeed)
      .OnComplete([this, &shovel] {
        SandboxTool::MoveToLayer(shovel, "Default_Layer");
        Tweens::Scale(shovelSand->transform, 0, kEmptyingSeconds);
        SoundManager::Play(sandSound);
        if (sandPS) sandPS->Play();
        StartRoutine(Pouring());
      });
}

Routine ShovelCollisionScript::Pouring() {
  SceneObject& fill = *molder->GetChild(0);
  const float width = SandboxTool::SpriteSize(fill).x;
  // The sand rises a step at a time and stops exactly at the mold's full height.
  while (yCount < ySize) {
    co_await WaitSeconds(kFillStepSeconds);
    yCount += kFillStep;
    SandboxTool::SetSpriteSize(fill, {width, std::min(yCount, ySize)});
  }
  SandboxTool::SetSpriteSize(fill, {width, ySize});
  yCount = 0;
  molder->GetComponent<MoldInfoScript>()->isMoldFull = true;
  if (sandPS) sandPS->Stop();
  sandOnShovel = false;
  co_await WaitSeconds(kRestAfterPouring);

  SceneObject& shovel = Shovel();
  SandboxTool::SendHome(shovel);
  if (moldCount == SandboxTool::kMolds) {
    // Every mold is full: the shovel is put away and the pail's turn comes.
    SandboxTool::SetDraggable(shovel, false);
    if (pail) {
      SandboxTool::SetDraggable(*pail, true);
      SandboxTool::WiggleWhileTaskOpen(*pail);
    }
  } else {
    SandboxTool::WiggleWhileTaskOpen(shovel);
    isCollided = false;
  }
}

}  // namespace cb
