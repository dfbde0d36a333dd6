/*
 * Hands nine mini-game behaviour classes to the type registry, one template call per class, all
 * from a single function. The includes give each call the full class definition, so a new
 * behaviour needs both its header above and its own Register line here.
 */
#include "minigames/minigames_types.h"

#include "minigames/alphabet_script.h"
#include "minigames/cultivation_script.h"
#include "minigames/decoration_button_handler.h"
#include "minigames/locker_decoration_script.h"
#include "minigames/open_deoration_pop_up.h"
#include "minigames/paint_script.h"
#include "minigames/puzzle_script.h"
#include "minigames/rollercoaster_script.h"
#include "minigames/word_drag_script.h"
#include "platform/scene/type_registry.h"

namespace cb {

void RegisterMinigameTypes() {
  TypeRegistry::Register<AlphabetScript>();
  TypeRegistry::Register<CultivationScript>();
  TypeRegistry::Register<DecorationButtonHandler>();
  TypeRegistry::Register<LockerDecorationScript>();
  TypeRegistry::Register<OpenDeorationPopUp>();
  TypeRegistry::Register<PaintScript>();
  TypeRegistry::Register<PuzzleScript>();
  TypeRegistry::Register<RollercoasterScript>();
  TypeRegistry::Register<WordDragScript>();
}

}  // namespace cb
