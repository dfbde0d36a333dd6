#include "core/state_saver_and_loader.h"

#include "platform/log.h"

namespace cb {

void StateSaverAndLoader::Awake() { instance = this; }

void StateSaverAndLoader::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void StateSaverAndLoader::Start() {}

void StateSaverAndLoader::SaveTheState() { Log("State is Saving,..."); }

}  // namespace cb
