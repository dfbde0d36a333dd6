#pragma once
// A scene's advert settings: whether the banner shows here and whether the next loading screen
// plays an interstitial. In the main menu it also starts the advert SDK (with a network) and
// runs the privacy pop-up.

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/button.h"

namespace cb {

class AdsScript : public Behaviour {
 public:
  bool showBannerAd = false;
  /// Entering this scene makes the next loading screen play an interstitial.
  bool showConsoliAds = false;
  /// The privacy pop-up (main menu).
  Ref<SceneObject> personalizeObjectPopUp;
  /// The menu's buttons, hidden while the privacy pop-up is open.
  std::vector<Ref<SceneObject>> UIButtons;
  /// The exit confirmation's carrier, hidden while the pop-up is open.
  Ref<SceneObject> exitPopUp;
  /// Opens the maker's website.
  Ref<Button> websiteButton;
  std::string websiteLink;

  void Start() override;

  void PrivacyPolicyButtonPressed();
  void PrivacyPolicyPopUpButtonPressed();
  void WebsiteButtonPressed();

  CB_REFLECT(AdsScript) {
    r.Field("showBannerAd", &AdsScript::showBannerAd);
    r.Field("showConsoliAds", &AdsScript::showConsoliAds);
    r.Field("personalizeObjectPopUp", &AdsScript::personalizeObjectPopUp);
    r.Field("UIButtons", &AdsScript::UIButtons);
    r.Field("exitPopUp", &AdsScript::exitPopUp);
    r.Field("websiteButton", &AdsScript::websiteButton);
    r.Field("websiteLink", &AdsScript::websiteLink);
    r.Method("PrivacyPolicyButtonPressed", &AdsScript::PrivacyPolicyButtonPressed);
    r.Method("PrivacyPolicyPopUpButtonPressed", &AdsScript::PrivacyPolicyPopUpButtonPressed);
    r.Method("WebsiteButtonPressed", &AdsScript::WebsiteButtonPressed);
  }

 private:
  void StartMainMenu(bool reachable);
  /// Hides every button of `UIButtons`, remembering those that were hidden already.
  void HideUiButtons();
  /// Shows again every button that was not hidden already.
  void ShowUiButtons();
  void UpdateBanner();
  /// The pop-up routine: opens the privacy pop-up a second in, pausing the game.
  Routine StopAnimations();

  std::vector<int> buttonsWhichAreFalse;
  std::vector<Ref<AudioSource>> audios;
};

}  // namespace cb
