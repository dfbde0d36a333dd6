/*
 * One function passes each behaviour class to the type registry as a template argument, which is
 * why the headers of them all are included here.
 */
#include "flow/flow_types.h"

#include "flow/ads_script.h"
#include "flow/back_button_script.h"
#include "flow/concent_and_policy.h"
#include "flow/exit_pop_up.h"
#include "flow/finale.h"
#include "flow/go_to_next_scene_direct.h"
#include "flow/go_to_next_scene_script.h"
#include "flow/grown_up_gate.h"
#include "flow/item_enabler.h"
#include "flow/loading_scene.h"
#include "flow/main_menu_script.h"
#include "flow/mob_ads_network.h"
#include "flow/progress_notice.h"
#include "flow/rate_us_script.h"
#include "flow/screen_fader.h"
#include "flow/selection_script.h"
#include "flow/setting_script.h"
#include "flow/splash_controller.h"
#include "flow/sticker_sheet.h"
#include "platform/scene/type_registry.h"

namespace cb {

// A new behaviour needs its header among the includes and a line here. ClosingSaver has none: it
// is a plain class, not a Behaviour, and has no CB_REFLECT block.
void RegisterFlowTypes() {
  TypeRegistry::Register<LoadingScene>();
  TypeRegistry::Register<ScreenFader>();
  TypeRegistry::Register<SplashController>();
  TypeRegistry::Register<GoToNextSceneScript>();
  TypeRegistry::Register<GoToNextSceneDirect>();
  TypeRegistry::Register<BackButtonScript>();
  TypeRegistry::Register<MainMenuScript>();
  TypeRegistry::Register<ExitPopUp>();
  TypeRegistry::Register<RateUsScript>();
  TypeRegistry::Register<SettingScript>();
  TypeRegistry::Register<SelectionScript>();
  TypeRegistry::Register<Finale>();
  TypeRegistry::Register<StickerSheet>();
  TypeRegistry::Register<MobAdsNetwork>();
  TypeRegistry::Register<AdsScript>();
  TypeRegistry::Register<ConcentAndPolicy>();
  TypeRegistry::Register<ProgressNotice>();
  // ItemEnabler is an alias of this same class and so needs no line of its own.
  TypeRegistry::Register<EnableDisableItems>();
  // GuardedAction is a plain struct held in this class's reflected guardedActions field, and is
  // not registered itself.
  TypeRegistry::Register<GrownUpGate>();
}

}  // namespace cb
