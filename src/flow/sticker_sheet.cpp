/*
 * Runs the sheet as a small state machine around `open`, which is set as opening begins and
 * cleared only when the closing shrink has ended. Present leads into Open through a tween's
 * completion, and Open starts the routine that grows the sheet and lands the stickers. Each
 * sticker's own active flag records whether it is finished: SetFinished writes it and Shown reads
 * it. The close button's `interactable` doubles as a guard, so Close does nothing during an
 * opening or a second closing.
 */
#include "flow/sticker_sheet.h"

#include "core/game_manager.h"
#include "core/instructions.h"
#include "core/progress_keys.h"
#include "core/sound_manager.h"
#include "platform/scene/tween.h"
#include "platform/storage/key_value_store.h"

namespace cb {

namespace {
const std::string kKey{ProgressKeys::kStickerSheet};
}  // namespace

void StickerSheet::Start() {
  sheetButton->Owner()->SetActive(IsGiven());
  sheet->SetActive(false);
  sheet->transform.SetLocalScale(Vec3{});
  backdrop->SetActive(false);
}

bool StickerSheet::IsGiven() {
  return ProgressKeys::Flag(KeyValueStore::Current().GetInt(kKey)) == 1;
}

void StickerSheet::Give() { KeyValueStore::Current().SetInt(kKey, 1); }

void StickerSheet::Present() {
  Transform& button = sheetButton->GetTransform();
  // Scaled to nothing before it is activated, so the button does not flash at full size before it
  // pops up.
  button.SetLocalScale(Vec3{});
  sheetButton->Owner()->SetActive(true);
  Tweens::Scale(button, Vec3::One(), GameManager::gameSpeed)
      .SetEase(Ease::OutBack)
      .OnComplete([this] { Open(); });
}

void StickerSheet::SetFinished(int level, bool finished) {
  // Levels without a sticker are ignored: with 5 stickers, levels 0 to 4 pass and 5 returns here.
  if (level < 0 || level >= static_cast<int>(stickers.size())) return;
  if (SceneObject* sticker = stickers[static_cast<std::size_t>(level)].Get())
    sticker->SetActive(finished);
}

void StickerSheet::Open() {
  if (open) return;
  open = true;
  StartRoutine(OpenSheet());
}

Routine StickerSheet::OpenSheet() {
  sheetButton->interactable = false;
  closeButton->interactable = false;
  backdrop->SetActive(true);
  const std::vector<SceneObject*> shown = Shown();
  for (SceneObject* sticker : shown) sticker->transform.SetLocalScale(Vec3{});
  sheet->transform.SetLocalScale(Vec3{});
  sheet->SetActive(true);
  SoundManager::Play(openSound);
  Instructions::SayShown({sheet});
  Tweens::Scale(sheet->transform, Vec3::One(), GameManager::gameSpeed).SetEase(Ease::OutBack);
  // As long as the growing tween, so the first sticker starts once the sheet is full size. Three
  // stickers then add 3 x 0.3 = 0.9 seconds before closing is possible.
  co_await WaitSeconds{GameManager::gameSpeed};
  // The stickers land one by one, each with its sound.
  for (SceneObject* sticker : shown) {
    SoundManager::Play(stickerSound);
    Tweens::Scale(sticker->transform, Vec3::One(), kStickerSeconds).SetEase(Ease::OutBack);
    co_await WaitSeconds{kStickerSeconds};
  }
  closeButton->interactable = true;
}

void StickerSheet::Close() {
  if (!open || !closeButton->interactable) return;
  closeButton->interactable = false;
  SoundManager::Play(closeSound);
  Tweens::Scale(sheet->transform, Vec3{}, GameManager::gameSpeed).OnComplete([this] {
    sheet->SetActive(false);
    backdrop->SetActive(false);
    sheetButton->interactable = true;
    open = false;
  });
}

void StickerSheet::StickerTapped(int level) {
  if (!open || level < 0 || level >= static_cast<int>(stickers.size())) return;
  SceneObject* sticker = stickers[static_cast<std::size_t>(level)].Get();
  // One bounce at a time, however fast the taps come; a sticker still landing is left alone.
  if (!sticker || World::Current().Tweens().CountOf(sticker) > 0) return;
  SoundManager::Play(stickerSound);
  Transform& t = sticker->transform;
  // Up to 1.2 in 0.15 seconds and back in another 0.15, so a bounce lasts as long as a landing.
  Tweens::Scale(t, 1.2f, kStickerSeconds / 2).Then([&t] {
    return Tweens::Scale(t, 1.0f, kStickerSeconds / 2);
  });
}

std::vector<SceneObject*> StickerSheet::Shown() const {
  std::vector<SceneObject*> shown;
  // ActiveSelf asks for the sticker's own flag, because OpenSheet calls this while the sheet above
  // it is still inactive.
  for (const Ref<SceneObject>& sticker : stickers)
    if (sticker && sticker->ActiveSelf()) shown.push_back(sticker.Get());
  return shown;
}

}  // namespace cb
