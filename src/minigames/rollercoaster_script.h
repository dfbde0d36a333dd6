#pragma once
// The playground's rollercoaster: a car of a random colour waits at the start of the track, and
// the child drags the rider whose badge has the car's colour into it. The rider shrinks into the
// seat, the car rides its track animation with a looping ride sound, and at the end the rider
// goes back to its place and the next car comes. Any other rider can be carried over the car
// without effect and drops to the ground where it is let go. A counter shows the rides done and,
// after a slash, the rides asked for; after `playCount` rides on a first play the counter goes,
// a celebration plays and the exit arrow shows, and riding goes on until the arrow is touched.
// The first exit ticks the playground's task 2; once that is done, a play counts its rides
// without limit and offers the arrow from the start.
//
// The mini-game is a template in the playground; the room's entry clones it (keeping its name,
// the key of its played-through flag), hands it the counter, the hint and the arrow of the room
// and calls InitializeGame. It reads the pointer itself. Durations are seconds of scaled time.

#include <vector>

#include "locations/ride_hand_over.h"
#include "platform/content/assets.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/button.h"

namespace cb {

class RollercoasterScript : public Behaviour, public RideHandOver {
 public:
  static inline RollercoasterScript* instance = nullptr;

  /// The start pop-up: child 1's child 0 shows startingPopTextImage; child 2 is the start
  /// button.
  Ref<SceneObject> startingPop;
  SpriteRef startingPopTextImage;
  /// The car, with a sprite renderer, a collider and an animator that plays the ride (switched
  /// off while the car waits); its child 0 is the seat. Its name is the index of its colour.
  Ref<SceneObject> car;
  /// The car's colours.
  std::vector<SpriteRef> carSprite;
  /// Rides that finish a first play.
  int playCount = 3;
  /// The number shown after the slash.
  int maxRides = 3;
  /// The riders, each with a collider and a sprite renderer; child 0 is its badge, named with
  /// the index of the car colour it rides.
  std::vector<Ref<SceneObject>> myCharacter;
  /// The rectangle a carried rider is kept in, in world units from the mini-game's middle (the
  /// template may sit anywhere in the room).
  float minX = -8, maxX = 8, minY = -4, maxY = 4;
  /// The picture behind the ride, as wide as the track: the camera pans within its edges while
  /// the ride is open, and within the room's again once the child leaves.
  Ref<SceneObject> background;
  /// A rider let go off the car drops to this object's height.
  Ref<SceneObject> ground;
  AudioClipRef clickSound, tapSound, coasterSound, completeSound, endSound;
  Ref<ParticleEffect> completePS, endPS;
  /// Hints shown while a rider is held: indicator1 while the camera is right of x = -2,
  /// indicator2 otherwise. indicator1 is the room's, handed over by the entry.
  Ref<SceneObject> indicator1;
  Ref<SceneObject> indicator2;
  /// The room's exit arrow, handed over by the entry; scale 0 until it is offered.
  Ref<Button> nextButton;
  /// The room's ride counter, handed over by the entry; its child 0 holds the text.
  Ref<SceneObject> numberOfRidesText;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void TakeRoomControls(SceneObject* counter, SceneObject* hint, SceneObject* arrow) override;
  /// From the room's entry: the start pop-up opens.
  void InitializeGame();
  /// The start button: the pop-up closes and the first car waits.
  void StartGame();
  /// The exit arrow: the mini-game gives the room back.
  void NextButtonPressed();
  /// The end of the ride animation: the rider goes home and the next car comes (or the first
  /// play is finished).
  void RideComplete();
  /// The pointer this frame: went down, is held and moving, went up.
  void OnTouchBegin();
  void OnTouchMoved();
  void OnTouchEnded();

  CB_REFLECT(RollercoasterScript) {
    r.Field("startingPop", &RollercoasterScript::startingPop);
    r.Field("startingPopTextImage", &RollercoasterScript::startingPopTextImage);
    r.Field("car", &RollercoasterScript::car).Required();
    r.Field("carSprite", &RollercoasterScript::carSprite);
    r.Field("playCount", &RollercoasterScript::playCount);
    r.Field("maxRides", &RollercoasterScript::maxRides);
    r.Field("myCharacter", &RollercoasterScript::myCharacter).Required();
    r.Field("minX", &RollercoasterScript::minX);
    r.Field("maxX", &RollercoasterScript::maxX);
    r.Field("minY", &RollercoasterScript::minY);
    r.Field("maxY", &RollercoasterScript::maxY);
    r.Field("background", &RollercoasterScript::background);
    r.Field("ground", &RollercoasterScript::ground).Required();
    r.Field("clickSound", &RollercoasterScript::clickSound);
    r.Field("tapSound", &RollercoasterScript::tapSound);
    r.Field("coasterSound", &RollercoasterScript::coasterSound);
    r.Field("completeSound", &RollercoasterScript::completeSound);
    r.Field("endSound", &RollercoasterScript::endSound);
    r.Field("completePS", &RollercoasterScript::completePS);
    r.Field("endPS", &RollercoasterScript::endPS);
    r.Field("indicator1", &RollercoasterScript::indicator1);
    r.Field("indicator2", &RollercoasterScript::indicator2);
    r.Field("nextButton", &RollercoasterScript::nextButton);
    r.Field("numberOfRidesText", &RollercoasterScript::numberOfRidesText);
    r.Method("InitializeGame", &RollercoasterScript::InitializeGame);
    r.Method("StartGame", &RollercoasterScript::StartGame);
    r.Method("NextButtonPressed", &RollercoasterScript::NextButtonPressed);
    r.Method("RideComplete", &RollercoasterScript::RideComplete);
  }

 private:
  /// Shows the hint that points at the car from where the camera is, while a rider is held.
  void ShowHints();
  /// A car of a random colour waits at the start, and touches are open again.
  void NextCar();
  /// A car of a random colour, named with its colour's index, shows at the start.
  void ChooseCar();
  /// The held rider shrinks into the seat, and the ride starts.
  void Board(SceneObject& rider);
  /// The finish of a first play: end sound, end effect and a cheer.
  void TaskComplete();
  Routine Finish();
  /// Gives the room back and destroys the mini-game.
  Routine GoBack();

  void ShowCounter(bool shown);
  void SetCounterText(const std::string& text);
  /// The exit arrow grows in, then wiggles and can be touched.
  void OfferNextButton(bool grow);
  /// Whether the playground's task 2 (the rollercoaster's) is done.
  static bool IsTaskDone();

  bool stop = true;
  Ref<SceneObject> selectedItem;
  int index = 0;
  Vec3 offset;
  Vec3 location, lastPosition;
  /// Each rider's world position and local scale when the mini-game started.
  std::vector<Vec3> previousPosition;
  std::vector<Vec3> previousScale;
  Ref<SceneObject> tmpCharacter;
  int characterSortingOrder = 0;
  int medalSortingOrder = 0;
  int count = 0;
  bool touchCount = false;
  /// The way back to the room has begun: touches stay locked for good.
  bool leaving = false;
  /// The listener this mini-game added to the room's arrow, removed when it goes.
  int nextButtonListener = 0;
};

}  // namespace cb
