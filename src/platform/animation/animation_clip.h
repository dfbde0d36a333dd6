#pragma once
// An animation clip: curves of keyed values over time for an object and its children, and events
// that call named operations at given times. The file format is in animation_library.h.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/assets.h"
#include "platform/scene/reflection.h"

namespace cb {

class LoadContext;

class AnimationClip {
 public:
  /// One animated value. Vectors and colours are keyed as one track in the file and kept as one
  /// track per component.
  enum class Property {
    // The local position in world units, the local Euler angles in degrees, the local scale.
    PositionX,
    PositionY,
    PositionZ,
    RotationX,
    RotationY,
    RotationZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    // The renderer's colour, 0..1.
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    // The object's active flag, and the sprite renderer's sprite.
    Active,
    Sprite,
  };
  static constexpr int kPropertyCount = static_cast<int>(Property::Sprite) + 1;
  enum class Curve { Linear, Smooth, Step };

  struct Track {
    /// The animated object: a path of child names below the animator's object ("" is itself).
    std::string path;
    Property property = Property::PositionX;
    Curve curve = Curve::Linear;
    /// Seconds, increasing; at least one key.
    std::vector<float> times;
    /// One value per key (Active: 0 or 1); sprites for Sprite tracks.
    std::vector<float> values;
    std::vector<SpriteRef> sprites;

    /// The value at `time` (seconds): held before the first key and after the last.
    float Evaluate(float time) const;
    /// The sprite shown at `time`.
    const SpriteRef& SpriteAt(float time) const;
  };

  struct Event {
    /// Seconds into the clip.
    float time = 0;
    /// The operation called on the behaviours of the animator's object.
    std::string call;
    CallArgument argument;
  };

  std::string name;
  /// Whether the clip starts over at its end, or holds its last keys.
  bool loop = false;
  /// Seconds; the last key or event unless the file says longer.
  float length = 0;
  std::vector<Track> tracks;
  /// Sorted by time.
  std::vector<Event> events;

  /// Reads a clip from its file's JSON; nothing, with the problems in `context`, when the file
  /// is wrong.
  static std::optional<AnimationClip> FromJson(std::string name, const nlohmann::json& json,
                                               LoadContext& context);
};

}  // namespace cb
