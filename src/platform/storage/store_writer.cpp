/*
 * Saves the changed store at a frame's end and remembers only whether the last attempt failed and
 * when to try next, so a lasting failure is logged once rather than every frame.
 */
#include "platform/storage/store_writer.h"

#include "platform/base/log.h"
#include "platform/storage/key_value_store.h"
#include "platform/time/time.h"

namespace cb {

void StoreWriter::EndOfFrame() {
  KeyValueStore& store = KeyValueStore::Current();
  // A store that is never written said so when it was read.
  if (!store.HasUnsavedChanges() || !store.NotWrittenBecause().empty()) return;
  if (failing && Time::UnscaledTime() < retryAt) return;
  std::string reason;
  if (store.Save(&reason)) {
    if (failing) Log("Store file " + store.File().string() + " is written again");
    failing = false;
    return;
  }
  if (!failing)
    Log("Store file not written: " + reason + "; the game plays on and tries again every " +
        std::to_string(static_cast<int>(kRetrySeconds)) + " seconds");
  failing = true;
  // Real time, so retries go on while the time scale is 0.
  retryAt = Time::UnscaledTime() + kRetrySeconds;
}

}  // namespace cb
