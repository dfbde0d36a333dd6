/*
 * Start launches a routine that loops without end: wait, add a minute, redraw. A tap only changes
 * timeLapse, which the routine reads when its next wait begins, so the minute under way keeps its
 * length.
 */
#include "locations/clock_script.h"

#include "core/camera_controller.h"
#include "core/sound_manager.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"

namespace cb {

namespace {
constexpr std::string_view kTextPrefix = "text:";

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }
}  // namespace

void ClockScript::Start() {
  touchCount = false;
  timeLapse = defaultSpeed;
  ShowTime();
  StartRoutine(Ticking());
}

Routine ClockScript::Ticking() {
  for (;;) {
    co_await WaitSeconds{timeLapse};
    AddOneMinute();
    ShowTime();
  }
}

void ClockScript::AddOneMinute() {
  // At 23:59 the minute reaches 60 and returns to 0, then the hour reaches 24 and does the same,
  // giving 00:00.
  if (++minute < 60) return;
  minute = 0;
  if (++hour >= 24) hour = 0;
}

std::string ClockScript::TimeText() const { return TwoDigits(hour) + ":" + TwoDigits(minute); }

void ClockScript::ShowTime() {
  auto* face = clockText ? clockText->GetComponent<SpriteRenderer>() : nullptr;
  if (!face) return;
  // The words change, the look (size, colour, outline) stays as the scene set it.
  const std::string& shown = face->sprite.name;
  std::string style;
  // From "text:09:59;abc" the style is ";abc", and the next name becomes "text:10:00;abc". A name
  // without the prefix or a semicolon gives no style.
  if (shown.starts_with(kTextPrefix))
    if (auto options = shown.find(';'); options != std::string::npos) style = shown.substr(options);
  SpriteRef next;
  next.name = std::string(kTextPrefix) + TimeText() + style;
  // Leaving here also keeps the sprite still on show from being released below.
  if (next == face->sprite) return;
  // A running clock would otherwise keep a picture of every minute of the day.
  if (shown.starts_with(kTextPrefix)) SpriteLibrary::Release(face->sprite);
  // `shown` refers to the name inside this sprite, so the assignment has to come after its last
  // use.
  face->sprite = next;
}

void ClockScript::OnPointerDown() {
  if (SoundManager::instance)
    SoundManager::instance->PlayEffect(SoundManager::instance->buttonClick);
  touchCount = !touchCount;
  timeLapse = touchCount ? increaseSpeed : defaultSpeed;
  CameraController::stop = true;
}

void ClockScript::OnPointerUp() { CameraController::stop = false; }

}  // namespace cb
