#pragma once
// The word bar that closes a round of the sandbox: once four sand shapes are made, the sandbox
// opens the bar, and the child drags each word onto the sand shape of the same name. A word
// settles on its shape as soon as it touches it, without waiting for the finger to lift; the
// shape's name label appears and the shape says its name. When every word is placed, the bar
// shrinks away with a cheer, and a second later the sandbox is cleared for another round; the
// first time, the playground's sand task is ticked.
//
// The bar is the scene object whose children are the words; the sandbox scales it up from 0.
// It reads the pointer itself. Durations are seconds of scaled time.

#include <vector>

#include "platform/content/assets.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/behaviour.h"

namespace cb {

class WordDragScript : public Behaviour {
 public:
  static inline WordDragScript* instance = nullptr;

  /// The words, children of the bar with colliders; a word is named like its shape.
  std::vector<Ref<SceneObject>> words;
  /// The sand shapes, named like their words; child 0 of each is its name label.
  std::vector<Ref<SceneObject>> areaToCollideWith;
  /// One hint per word, in the order of words, shown while that word is held.
  std::vector<Ref<SceneObject>> indicator;
  /// One per shape, in the order of areaToCollideWith: the shape saying its name.
  std::vector<AudioClipRef> shapeSounds;
  /// The sandbox molds, made ready for the next round at the end.
  std::vector<Ref<SceneObject>> molds;
  /// The sandbox shovel; its child 0 is its scoop.
  Ref<SceneObject> shovel;
  Ref<SceneObject> pail;
  /// A word picked up; a word placed; every word placed.
  AudioClipRef tapSound;
  AudioClipRef completeSound;
  AudioClipRef endSound;
  Ref<ParticleEffect> completePS;
  Ref<ParticleEffect> endPS;
  /// The instruction on the bar, said when the bar opens.
  Ref<SceneObject> title;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// The sandbox has opened the bar: words may be dragged.
  void DragWord();
  /// A second after the last word: the shapes flatten and the sandbox starts a new round.
  void ResetMe();
  void OnTouchBegin();
  void OnTouchMoved();
  void OnTouchEnded();
  /// Every word is placed: the cheer.
  void TaskComplete();

  /// Whether a word may be picked up.
  bool IsStopped() const { return stop; }
  /// The word held by the finger, if any.
  SceneObject* SelectedItem() const { return selectedItem.Get(); }

  CB_REFLECT(WordDragScript) {
    r.Field("words", &WordDragScript::words).Required();
    r.Field("areaToCollideWith", &WordDragScript::areaToCollideWith).Required();
    r.Field("indicator", &WordDragScript::indicator);
    r.Field("shapeSounds", &WordDragScript::shapeSounds);
    r.Field("molds", &WordDragScript::molds);
    r.Field("shovel", &WordDragScript::shovel);
    r.Field("pail", &WordDragScript::pail);
    r.Field("tapSound", &WordDragScript::tapSound);
    r.Field("completeSound", &WordDragScript::completeSound);
    r.Field("endSound", &WordDragScript::endSound);
    r.Field("completePS", &WordDragScript::completePS);
    r.Field("endPS", &WordDragScript::endPS);
    r.Field("title", &WordDragScript::title);
    r.Method("DragWord", &WordDragScript::DragWord);
    r.Method("ResetMe", &WordDragScript::ResetMe);
  }

 private:
  /// The word settles on shape `area`.
  void Place(std::size_t area);
  /// The held word goes back to its place in the bar.
  void BackIntoBar(SceneObject& word);
  /// The shape named `name`'s position in areaToCollideWith, or -1.
  int AreaNamed(const std::string& name) const;
  void SetLayer(SceneObject& word, const char* layer);
  void ShowIndicator(std::size_t i, bool shown);

  bool stop = true;
  Ref<SceneObject> selectedItem;
  int index = 0;
  std::size_t indicatorIndex = 0;
  Vec3 previousPosition;
  Vec3 location;
  Vec3 lastPosition;
  std::vector<Ref<SceneObject>> wordsTemp;
  std::vector<Ref<SceneObject>> indicatorTemp;
};

}  // namespace cb
