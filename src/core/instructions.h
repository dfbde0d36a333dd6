#pragma once
// The spoken instructions: a child who cannot read hears every text that tells it what to do.
// assets/sounds/instructions.json maps clip names to the words shown on screen; the build speaks
// each line into its clip, and the game finds the clip by the words it shows, so a scene only
// writes its text. Words match whatever their line breaks and spacing.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/sound_manager.h"
#include "platform/content/assets.h"
#include "platform/scene/scene_object.h"

namespace cb::Instructions {

/// Reads the table from `assetDir`/sounds/instructions.json (an unreadable table is logged and
/// leaves every text unspoken).
void SetAssetDir(const std::filesystem::path& assetDir);
/// Every text of the table, by the name of its clip.
const std::vector<std::pair<std::string, std::string>>& Table();
/// The clip that says `text`; unset when the text is no instruction.
AudioClipRef ClipFor(std::string_view text);
/// The words `object` shows: its own or its first descendant's text or "text:" sprite.
std::string WordsOn(const SceneObject& object);
/// Says those of `texts` that are instructions, in turn, through the scene's sound player.
void Say(const std::vector<std::string>& texts, Turn turn = Turn::Now);
/// Says the words each of `objects` shows, in turn.
void SayShown(const std::vector<Ref<SceneObject>>& objects, Turn turn = Turn::Now);

}  // namespace cb::Instructions
