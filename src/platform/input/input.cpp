/*
 * Keeps the state of touches, pointer and keys that the game reads during a frame. BeginFrame has
 * to run before the frame's events are fed, since it clears the one-frame flags and drops finished
 * touches. The pointer methods update the mouse state and pass the same position on as finger 0.
 */
#include "platform/input/input.h"

#include <algorithm>

namespace cb {

void Input::BeginFrame() {
  mouseDown = mouseUp = false;
  std::fill(std::begin(keyDown), std::end(keyDown), false);
  // Ended touches stay listed until the next frame starts, so the game can see them end.
  std::erase_if(touches, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches) t.phase = TouchPhase::Stationary;
}

Touch* Input::Find(int fingerId) {
  for (Touch& t : touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void Input::FingerDown(int fingerId, Vec2 position) {
  if (fingerId > 0 && !multiTouch) return;
  if (Touch* t = Find(fingerId)) {
    t->position = position;
    t->phase = TouchPhase::Began;
    return;
  }
  touches.push_back({fingerId, position, TouchPhase::Began});
  // The first finger is listed first, as devices report it.
  std::stable_sort(touches.begin(), touches.end(),
                   [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
}

void Input::FingerMove(int fingerId, Vec2 position) {
  Touch* t = Find(fingerId);
  if (!t) return;
  if (t->position == position) return;
  t->position = position;
  // A finger that lands and moves within one frame still reads as Began, so its start isn't
  // hidden.
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::FingerUp(int fingerId, Vec2 position) {
  Touch* t = Find(fingerId);
  if (!t) return;
  t->position = position;
  t->phase = TouchPhase::Ended;
}

void Input::PointerDown(Vec2 position) {
  mousePosition = position;
  mouseDown = mouseHeld = true;
  FingerDown(0, position);
}

void Input::PointerMove(Vec2 position) {
  mousePosition = position;
  FingerMove(0, position);
}

void Input::PointerUp(Vec2 position) {
  mousePosition = position;
  // A release without a held press gives no mouseUp.
  if (mouseHeld) mouseUp = true;
  mouseHeld = false;
  FingerUp(0, position);
}

void Input::KeyPressed(Key key) {
  int k = static_cast<int>(key);
  // Repeats sent while the key is held don't count as new presses.
  if (!keyHeld[k]) keyDown[k] = true;
  keyHeld[k] = true;
}

void Input::KeyReleased(Key key) { keyHeld[static_cast<int>(key)] = false; }

void Input::Reset() {
  touches.clear();
  mouseDown = mouseUp = mouseHeld = false;
  mousePosition = {};
  std::fill(std::begin(keyDown), std::end(keyDown), false);
  std::fill(std::begin(keyHeld), std::end(keyHeld), false);
}

}  // namespace cb
