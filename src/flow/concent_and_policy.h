#pragma once
// The consent panel: asks once whether adverts may be personalised, and shows the privacy
// text on request. Once answered, later starts only start the advert SDK.

#include "platform/scene/behaviour.h"

namespace cb {

class ConcentAndPolicy : public Behaviour {
 public:
  /// The consent question.
  Ref<SceneObject> consentPanel;
  /// The privacy text.
  Ref<SceneObject> privacyPanel;

  void Start() override;

  void Accept();
  void Decline();
  void ShowPrivacy();
  void PrivacyOkay();

  CB_REFLECT(ConcentAndPolicy) {
    r.Field("consentPanel", &ConcentAndPolicy::consentPanel).Required();
    r.Field("privacyPanel", &ConcentAndPolicy::privacyPanel).Required();
    r.Method("Accept", &ConcentAndPolicy::Accept);
    r.Method("Decline", &ConcentAndPolicy::Decline);
    r.Method("ShowPrivacy", &ConcentAndPolicy::ShowPrivacy);
    r.Method("PrivacyOkay", &ConcentAndPolicy::PrivacyOkay);
  }

 private:
  /// Stores the answer (1 accept, 0 decline), closes the panel and starts the SDK.
  void Answer(int personalised);
};

}  // namespace cb
