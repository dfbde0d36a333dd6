#pragma once
// The pop-up that asks the player to rate the game in the store. A counter-based one offers
// itself when the scene starts, unless the later button asked it to skip some starts; it never
// shows without a network or once the player has rated.

#include <string>

#include "platform/scene/behaviour.h"
#include "platform/ui/image.h"

namespace cb {

class RateUsScript : public Behaviour {
 public:
  static inline RateUsScript* instance = nullptr;

  /// Full-screen dimming image; it swallows touches while the pop-up shows.
  Ref<Image> blackTexture;
  /// The pop-up with the rate and later buttons.
  Ref<SceneObject> rateUsPopUp;
  /// Offers itself when the scene starts.
  bool isCounterBased = false;
  /// The game's identifier in the application store.
  std::string rateUsLink;
  /// Scene starts skipped after the later button.
  int afterHowMuchIteration = 4;
  /// Scene starts still to skip; kept in memory only, so 0 after every launch.
  static inline int iterationCounter = 0;

  void Awake() override { instance = this; }
  void Start() override;
  void OnDestroy() override;

  void ShowRateUsPopUp();
  void HideRateUs();
  void rateUsButton();
  void WillRateUsLaterButton();

  /// The store page of the game with identifier `storeId`.
  static std::string StoreAddress(const std::string& storeId) {
    return "market://details?id=" + storeId;
  }

  CB_REFLECT(RateUsScript) {
    r.Field("blackTexture", &RateUsScript::blackTexture).Required();
    r.Field("rateUsPopUp", &RateUsScript::rateUsPopUp).Required();
    r.Field("isCounterBased", &RateUsScript::isCounterBased);
    r.Field("rateUsLink", &RateUsScript::rateUsLink);
    r.Field("afterHowMuchIteration", &RateUsScript::afterHowMuchIteration);
    r.Method("ShowRateUsPopUp", &RateUsScript::ShowRateUsPopUp);
    r.Method("HideRateUs", &RateUsScript::HideRateUs);
    r.Method("rateUsButton", &RateUsScript::rateUsButton);
    r.Method("WillRateUsLaterButton", &RateUsScript::WillRateUsLaterButton);
  }
};

}  // namespace cb
