#pragma once
// Writes the current key-value store at the end of every frame in which it changed. A write that
// fails (a full disk, a folder that cannot be written) is reported once and tried again only
// every kRetrySeconds of real time, while the game plays on with its progress in memory; the
// first write that succeeds again says so.

#include "platform/scene/world.h"

namespace cb {

class StoreWriter final : public EngineSystem {
 public:
  /// Real seconds between attempts while writing fails.
  static constexpr double kRetrySeconds = 5;

  void EndOfFrame() override;

 private:
  bool failing = false;
  /// Real time (Time::UnscaledTime) of the next attempt while failing.
  double retryAt = 0;
};

}  // namespace cb
