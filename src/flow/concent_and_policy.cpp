/*
 * Start decides by the stored answer whether to ask or to go straight to the adverts. Both answer
 * buttons share one path, which records the choice before the panel closes and the adverts start.
 */
#include "flow/concent_and_policy.h"

#include "core/progress_keys.h"
#include "flow/mob_ads_network.h"
#include "platform/storage/key_value_store.h"

namespace cb {

namespace {
void InitializeAds() {
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->InitializeAds();
}
}  // namespace

void ConcentAndPolicy::Start() {
  // Only the key's presence counts: a stored 0 from Decline skips the question too.
  if (KeyValueStore::Current().HasKey(std::string(ProgressKeys::kConsentSet))) {
    InitializeAds();
    consentPanel->SetActive(false);
  } else {
    consentPanel->SetActive(true);
  }
}

void ConcentAndPolicy::Accept() { Answer(1); }
void ConcentAndPolicy::Decline() { Answer(0); }

void ConcentAndPolicy::Answer(int personalised) {
  KeyValueStore::Current().SetInt(std::string(ProgressKeys::kConsentSet), personalised);
  consentPanel->SetActive(false);
  InitializeAds();
}

void ConcentAndPolicy::ShowPrivacy() { privacyPanel->SetActive(true); }
void ConcentAndPolicy::PrivacyOkay() { privacyPanel->SetActive(false); }

}  // namespace cb
