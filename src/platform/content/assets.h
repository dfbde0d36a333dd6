#pragma once
// Names of assets as behaviours hold them: sprites, sound clips, animation clips, fonts. The
// scene checker verifies each name against the asset catalogue; the media layer turns names into
// textures and sounds.

#include <string>

namespace cb {

struct AssetRef {
  std::string name;
  bool IsSet() const { return !name.empty(); }
  bool operator==(const AssetRef&) const = default;
};

/// "emoji:<char>", "text:<words>", "shape:..." or the name of a sprite in assets/sprites.
struct SpriteRef : AssetRef {
  static constexpr const char* kKind = "sprite";
};
/// The name of a sound in assets/sounds.
struct AudioClipRef : AssetRef {
  static constexpr const char* kKind = "clip";
};
/// The name of an animation clip in assets/animations.
struct AnimationRef : AssetRef {
  static constexpr const char* kKind = "animation";
};

}  // namespace cb
