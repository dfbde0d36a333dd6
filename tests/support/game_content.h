#pragma once
// The game's own content for a test's world: every type a scene or prefab may name, and the
// sprites, animations, spoken instructions and sounds of the build, where the game finds them.

#include <filesystem>

#include "app/game_registry.h"
#include "core/instructions.h"
#include "platform/animation/animation_library.h"
#include "platform/audio/audio_clip_library.h"
#include "platform/render/sprite_library.h"
#include "platform/scene/type_registry.h"

namespace cb::testing {

inline void UseGameContent() {
  RegisterEngineTypes();
  RegisterGameTypes();
  SpriteLibrary::SetAssetDir(CHALKBOARD_ASSET_DIR);
  AnimationLibrary::SetFolder(std::filesystem::path(CHALKBOARD_ASSET_DIR) / "animations");
  Instructions::SetAssetDir(CHALKBOARD_ASSET_DIR);
  // The sounds are made by the build, next to the game.
  AudioClipLibrary::SetFolders({std::filesystem::path(CHALKBOARD_BINARY).parent_path() / "sounds"});
}

}  // namespace cb::testing
