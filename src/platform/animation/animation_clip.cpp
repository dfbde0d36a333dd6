/*
 * Turns the JSON of one clip into tracks and events, and evaluates those tracks at a given time.
 * FromJson walks the two lists through ReadList, which names the current element in the context;
 * ReadTrack and ReadEvent check one entry and append it only when all of it is right. KeyValue
 * splits a vector or colour key into single numbers, so one entry of the file can become up to
 * four tracks. Problems gather in the LoadContext, and a clip is returned only if reading added
 * none. Evaluate and SpriteAt rely on what reading ensured: at least one key, and times that never
 * decrease.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <iterator>

#include "platform/content/load_context.h"

namespace cb {

using Property = AnimationClip::Property;

namespace {

/// The key at or before `time`, and how far (0..1) `time` is on the way to the next key.
std::size_t KeyAt(const std::vector<float>& times, float time, float& fraction) {
  // The early returns below leave this 0, which tells Evaluate to take the key's own value.
  // `times` must not be empty.
  fraction = 0;
  if (time <= times.front()) return 0;
  if (time >= times.back()) return times.size() - 1;
  // upper_bound finds the first key strictly after `time`, so the divisor below cannot be 0. Times
  // 0, 0.25, 0.5 at 0.3 give next 2, key 1 and fraction 0.05 / 0.25 = 0.2.
  std::size_t next =
      static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
  std::size_t key = next - 1;
  fraction = (time - times[key]) / (times[next] - times[key]);
  return key;
}

/// How a property is named in a file; `components` properties from `first` on.
struct PropertyName {
  const char* name;
  Property first;
  int components;
};

// The entries for whole vectors rely on Property listing their components in order, since KeyValue
// reaches them by offset from `first`. "alpha" names the same property as the fourth number of
// "color".
constexpr PropertyName kPropertyNames[] = {
    {"position", Property::PositionX, 3},   {"position.x", Property::PositionX, 1},
    {"position.y", Property::PositionY, 1}, {"position.z", Property::PositionZ, 1},
    {"rotation", Property::RotationX, 3},   {"rotation.x", Property::RotationX, 1},
    {"rotation.y", Property::RotationY, 1}, {"rotation.z", Property::RotationZ, 1},
    {"scale", Property::ScaleX, 3},         {"scale.x", Property::ScaleX, 1},
    {"scale.y", Property::ScaleY, 1},       {"scale.z", Property::ScaleZ, 1},
    {"color", Property::ColorR, 4},         {"alpha", Property::ColorA, 1},
    {"active", Property::Active, 1},        {"sprite", Property::Sprite, 1},
};

std::string PropertyList() {
  std::string list;
  for (const PropertyName& p : kPropertyNames)
    list += (list.empty() ? "" : ", ") + std::string(p.name);
  return list;
}

// The caller keeps the result inside one vector: PositionX by 2 is PositionZ, but by 3 it would be
// RotationX.
Property Offset(Property p, int by) { return static_cast<Property>(static_cast<int>(p) + by); }

// Reports each key outside `known` rather than stopping at the first, so a misspelt optional key
// is a problem instead of being silently ignored. The comparison is by text, as `key` is a
// std::string.
bool UnknownKeys(const nlohmann::json& object, std::initializer_list<const char*> known,
                 LoadContext& context) {
  bool found = false;
  for (const auto& [key, value] : object.items()) {
    if (std::find(known.begin(), known.end(), key) == known.end()) {
      context.Error("unknown key '" + key + "'");
      found = true;
    }
  }
  return found;
}

/// One key's value as the components it sets; empty (with a problem) when it is wrong.
std::vector<std::pair<Property, float>> KeyValue(const PropertyName& p, const nlohmann::json& v,
                                                 LoadContext& context) {
  std::vector<std::pair<Property, float>> out;
  auto numbers = [&](std::size_t low, std::size_t high) {
    // The whole list is checked before anything is added, so a false result leaves `out` empty. A
    // position of [1, 2] sets x and y only, and z then gets no track.
    if (!v.is_array() || v.size() < low || v.size() > high ||
        !std::all_of(v.begin(), v.end(), [](const nlohmann::json& n) { return n.is_number(); }))
      return false;
    for (std::size_t i = 0; i < v.size(); ++i)
      out.emplace_back(Offset(p.first, static_cast<int>(i)), v[i].get<float>());
    return true;
  };
  const std::string name = p.name;
  if (p.first == Property::Active) {
    if (v.is_boolean())
      out.emplace_back(Property::Active, v.get<bool>() ? 1.0f : 0.0f);
    else
      context.Error("an active key is true or false, not " + v.dump());
  } else if (p.first == Property::Sprite) {
    // `out` stays empty even for a correct name, because a name is no float; ReadTrack takes the
    // string from the key itself.
    if (!v.is_string()) context.Error("a sprite key is a sprite name, not " + v.dump());
  } else if (p.components == 1) {
    if (v.is_number())
      out.emplace_back(p.first, v.get<float>());
    else
      context.Error("a " + name + " key is a number, not " + v.dump());
  } else if (name == "color") {
    // A context of its own catches the reader's problems, so that they can be replaced by one
    // message that shows the accepted forms.
    LoadContext colour;
    Color c;
    FieldTraits<Color>::Read(c, v, colour);
    if (colour.Problems().empty()) {
      // All four components are set even when the key gives no alpha, so [r, g, b] and [r, g, b,
      // a] keys can be mixed in one track.
      out = {{Property::ColorR, c.r},
             {Property::ColorG, c.g},
             {Property::ColorB, c.b},
             {Property::ColorA, c.a}};
    } else {
      context.Error("a color key is [r, g, b(, a)] in 0..1 or \"#rrggbb(aa)\", not " + v.dump());
    }
  } else if (name == "rotation") {
    // A lone number is a turn about z: 90 sets RotationZ only and leaves x and y without tracks.
    if (v.is_number())
      out.emplace_back(Property::RotationZ, v.get<float>());
    else if (!numbers(3, 3))
      context.Error("a rotation key is z or [x, y, z] in degrees, not " + v.dump());
  } else if (name == "scale" && v.is_number()) {
    // One number scales all axes: 2 becomes 2, 2, 2. It therefore counts as three components when
    // ReadTrack compares the forms of the keys.
    for (int i = 0; i < 3; ++i) out.emplace_back(Offset(Property::ScaleX, i), v.get<float>());
  } else if (!numbers(2, 3)) {
    context.Error("a " + name + " key is [x, y] or [x, y, z]" +
                  (name == "scale" ? " or one number" : "") + ", not " + v.dump());
  }
  return out;
}

/// Reads one track entry of the file into one track per animated component.
void ReadTrack(const nlohmann::json& entry, std::vector<AnimationClip::Track>& tracks,
               LoadContext& context) {
  if (!entry.is_object()) return context.Error("a track is an object, not " + entry.dump());
  if (UnknownKeys(entry, {"path", "property", "curve", "keys"}, context)) return;
  // Holds the path and curve shared by the tracks of this entry; each component's track starts as
  // a copy of it.
  AnimationClip::Track shape;
  if (entry.contains("path")) {
    if (!entry["path"].is_string()) return context.Error("the path is a string of child names");
    shape.path = entry["path"].get<std::string>();
  }
  // A missing property becomes JSON null, so it ends in the same error as an unknown name or a
  // value that is no string.
  const nlohmann::json property = entry.value("property", nlohmann::json());
  const PropertyName* p = nullptr;
  for (const PropertyName& candidate : kPropertyNames)
    if (property.is_string() && property.get<std::string>() == candidate.name) p = &candidate;
  if (!p) return context.Error("the property " + property.dump() + " is none of " + PropertyList());
  if (entry.contains("curve")) {
    const nlohmann::json& curve = entry["curve"];
    // Comparing JSON with a string literal is false for other types, so a curve of 3 or null falls
    // through to the error.
    if (curve == "linear")
      shape.curve = AnimationClip::Curve::Linear;
    else if (curve == "smooth")
      shape.curve = AnimationClip::Curve::Smooth;
    else if (curve == "step")
      shape.curve = AnimationClip::Curve::Step;
    else
      return context.Error("the curve " + curve.dump() + " is none of linear, smooth, step");
  }
  // Flags and sprites cannot be in between two keys.
  if (p->first == Property::Active || p->first == Property::Sprite)
    shape.curve = AnimationClip::Curve::Step;

  const nlohmann::json keys = entry.value("keys", nlohmann::json());
  if (!keys.is_array() || keys.empty())
    return context.Error("a track needs \"keys\": a list of [seconds, value] pairs");
  // Tracks are built here and joined to `tracks` only after the last key, so a wrong key cannot
  // leave half a track behind.
  std::vector<AnimationClip::Track> made;
  // Kept so that each key's place is appended to the entry's own path and not to that of the key
  // before it.
  const std::string field = context.fieldPath;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    context.fieldPath = field + ".keys[" + std::to_string(k) + "]";
    const nlohmann::json& key = keys[k];
    if (!key.is_array() || key.size() != 2 || !key[0].is_number())
      return context.Error("a key is [seconds, value], not " + key.dump());
    const float time = key[0].get<float>();
    // Equal times are allowed and make a jump: with keys at 1 and 1 again, the value changes at
    // once. All tracks in `made` share their times, so looking at the first is enough.
    if (time < 0 || (!made.empty() && time < made.front().times.back()))
      return context.Error("key times start at 0 or later and never go back");
    auto value = KeyValue(*p, key[1], context);
    if (p->first == Property::Sprite) {
      // KeyValue has already reported this, as it has for the empty value further down.
      if (!key[1].is_string()) return;
      if (made.empty()) {
        made.push_back(shape);
        made.back().property = Property::Sprite;
      }
      made.front().times.push_back(time);
      made.front().sprites.push_back(SpriteRef{{key[1].get<std::string>()}});
      continue;
    }
    if (value.empty()) return;
    // The first key decides which components the entry animates, with one track for each.
    if (made.empty()) {
      for (const auto& [component, v] : value) {
        made.push_back(shape);
        made.back().property = component;
      }
    } else if (made.size() != value.size() || made.front().property != value.front().first) {
      return context.Error("every key of a track has the same form as its first");
    }
    // `made` and `value` list the components in the same order, so index c pairs them. Each track
    // gets one time and one value per key, which lets KeyAt's index serve both lists.
    for (std::size_t c = 0; c < value.size(); ++c) {
      made[c].times.push_back(time);
      made[c].values.push_back(value[c].second);
    }
  }
  context.fieldPath = field;
  tracks.insert(tracks.end(), made.begin(), made.end());
}

// The event is added only at the end, once every field has passed its check.
void ReadEvent(const nlohmann::json& entry, std::vector<AnimationClip::Event>& events,
               LoadContext& context) {
  if (!entry.is_object()) return context.Error("an event is an object, not " + entry.dump());
  if (UnknownKeys(entry, {"time", "call", "argument"}, context)) return;
  AnimationClip::Event e;
  const nlohmann::json time = entry.value("time", nlohmann::json());
  if (!time.is_number() || time.get<float>() < 0)
    return context.Error("an event needs a \"time\" of 0 seconds or later");
  e.time = time.get<float>();
  const nlohmann::json call = entry.value("call", nlohmann::json());
  if (!call.is_string() || call.get<std::string>().empty())
    return context.Error("an event needs the name of the operation it calls in \"call\"");
  e.call = call.get<std::string>();
  if (entry.contains("argument")) {
    const nlohmann::json& a = entry["argument"];
    // Integers are tested first because is_number is true for them too: 1 stays an int, while 1.5
    // becomes a float.
    if (a.is_number_integer())
      e.argument = a.get<int>();
    else if (a.is_number())
      e.argument = a.get<float>();
    else if (a.is_string())
      e.argument = a.get<std::string>();
    else if (a.is_boolean())
      e.argument = a.get<bool>();
    else
      return context.Error("an event's argument is a number, a string or a boolean");
  }
  events.push_back(std::move(e));
}

/// Runs `read` on each element of the list `key` of `json`, naming the element in problems.
template <class Read>
void ReadList(const nlohmann::json& json, const char* key, LoadContext& context, Read&& read) {
  // Both lists are optional; an absent one is no problem.
  if (!json.contains(key)) return;
  const nlohmann::json& list = json[key];
  context.fieldPath = key;
  if (!list.is_array()) return context.Error("is a list");
  for (std::size_t i = 0; i < list.size(); ++i) {
    context.fieldPath = std::string(key) + "[" + std::to_string(i) + "]";
    read(list[i]);
  }
  // Cleared so that a later problem, such as a wrong "length", does not appear to lie in the last
  // element.
  context.fieldPath.clear();
}

}  // namespace

// Only for tracks with numbers: a sprite track has an empty `values`.
float AnimationClip::Track::Evaluate(float time) const {
  float fraction;
  std::size_t key = KeyAt(times, time, fraction);
  // A fraction of 0 must return here, since at the last key there is no `key + 1` to read.
  if (fraction == 0 || curve == Curve::Step) return values[key];
  // Eases in and out, with no slope at either key: 0.25 becomes 0.0625 * 2.5 = 0.15625, while 0,
  // 0.5 and 1 stay as they are.
  if (curve == Curve::Smooth) fraction = fraction * fraction * (3 - 2 * fraction);
  return mathf::Lerp(values[key], values[key + 1], fraction);
}

const SpriteRef& AnimationClip::Track::SpriteAt(float time) const {
  float fraction;
  return sprites[KeyAt(times, time, fraction)];
}

std::optional<AnimationClip> AnimationClip::FromJson(std::string name, const nlohmann::json& json,
                                                     LoadContext& context) {
  // The context may already hold problems, so only an increase in their number counts against this
  // clip.
  const std::size_t problems = context.Problems().size();
  AnimationClip clip;
  clip.name = std::move(name);
  if (UnknownKeys(json, {"loop", "length", "tracks", "events"}, context)) return std::nullopt;
  if (json.contains("loop")) {
    if (json["loop"].is_boolean())
      clip.loop = json["loop"].get<bool>();
    else
      context.Error("\"loop\" is true or false");
  }
  ReadList(json, "tracks", context,
           [&](const nlohmann::json& t) { ReadTrack(t, clip.tracks, context); });
  ReadList(json, "events", context,
           [&](const nlohmann::json& e) { ReadEvent(e, clip.events, context); });
  // Stable, so events at the same time keep the order of the file. Sorting also puts the latest
  // event last, where the length below looks for it.
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const Event& a, const Event& b) { return a.time < b.time; });
  // back() needs a key in each track, which ReadTrack ensures by refusing an empty list.
  for (const Track& t : clip.tracks) clip.length = std::max(clip.length, t.times.back());
  if (!clip.events.empty()) clip.length = std::max(clip.length, clip.events.back().time);
  if (json.contains("length")) {
    const nlohmann::json& length = json["length"];
    // With the last key at 1.5, a length of 1 is refused, while 2 holds the last keys for another
    // 0.5 seconds, or until a loop restarts.
    if (!length.is_number() || length.get<float>() < clip.length)
      context.Error("\"length\" is in seconds and not before the last key or event (" +
                    std::to_string(clip.length) + ")");
    else
      clip.length = length.get<float>();
  }
  // Checked only now, so that one load lists the problems of all tracks and events together.
  if (context.Problems().size() != problems) return std::nullopt;
  return clip;
}

}  // namespace cb
