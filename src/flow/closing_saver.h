#pragma once
// Keeps the room when the app is closed or sent to the background, where a tablet may stop it
// without another word: while it lives, every such notice from the engine saves the active
// scene the way its ways out do (SceneLeaving::SaveRoom). A scene with nothing to save is left
// alone.

#include "platform/window/app_lifecycle.h"

namespace cb {

class ClosingSaver {
 public:
  ClosingSaver();
  ~ClosingSaver();
  ClosingSaver(const ClosingSaver&) = delete;
  ClosingSaver& operator=(const ClosingSaver&) = delete;

  void OnNotice(AppLifecycle::Moment moment);
};

}  // namespace cb
