/*
 * Opens and closes the rating pop-up and stops game time while it is up. Both buttons set the time
 * scale back to 1 and then close through HideRateUs, which undoes the dimming and the room block.
 * The skip counter is static, so it carries over from scene to scene.
 */
#include "flow/rate_us_script.h"

#include "core/game_manager.h"
#include "core/progress_keys.h"
#include "flow/flow_tweens.h"
#include "flow/room_blocker.h"
#include "platform/services/network_reachability.h"
#include "platform/services/url_opener.h"
#include "platform/storage/key_value_store.h"
#include "platform/time/time.h"

namespace cb {

void RateUsScript::Start() {
  if (!isCounterBased) return;
  // With a counter of 4 from the later button, the next four starts take it 4, 3, 2, 1 to 0 in
  // silence and the fifth offers the pop-up.
  if (iterationCounter == 0)
    ShowRateUsPopUp();
  else
    --iterationCounter;
}

void RateUsScript::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void RateUsScript::ShowRateUsPopUp() {
  if (KeyValueStore::Current().GetInt(std::string(ProgressKeys::kIsWeRated)) != 0 ||
      !NetworkReachability::IsReachable())
    return;
  GameManager::rateUsActive = true;
  // Touches are caught from the start of the fade, before the pop-up itself appears.
  blackTexture->raycastTarget = true;
  RoomBlocker::Block();
  FlowTweens::Colour(*blackTexture, {1, 1, 1, 0.5f}, 0.5f).OnComplete([this] {
    rateUsPopUp->SetActive(true);
    Time::SetTimeScale(0);
  });
}

void RateUsScript::rateUsButton() {
  Time::SetTimeScale(1);
  KeyValueStore::Current().SetInt(std::string(ProgressKeys::kIsWeRated), 1);
  UrlOpener::Open(StoreAddress(rateUsLink));
  HideRateUs();
}

void RateUsScript::WillRateUsLaterButton() {
  Time::SetTimeScale(1);
  iterationCounter = afterHowMuchIteration;
  HideRateUs();
}

void RateUsScript::HideRateUs() {
  GameManager::rateUsActive = false;
  blackTexture->raycastTarget = false;
  FlowTweens::Colour(*blackTexture, {1, 1, 1, 0}, 0.5f);
  rateUsPopUp->SetActive(false);
  RoomBlocker::Restore();
}

}  // namespace cb
