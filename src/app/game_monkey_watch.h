#pragma once
// The game's side of the monkey: the input locks of this game (the dragged object, the camera's
// stop, the item enabler's block, the pause, a leave already begun, a room's start), the
// loading screen as the long animation that may hold them, and the Back key as the way back.
//
// It also tells the monkey how to play inside a room: the buttons that leave the scene (back,
// next, Home, the level and play buttons) are tapped rarely, the mini-game entries and the
// play pop-up's yes often (most of all while their mini-game has not been opened yet), and
// things are dropped onto placement areas and hands. It shows the monkey the carries the
// cleaning tools' hints show a child: the broom, the cobweb brush and the cloth rubbed on the
// dirt each still has to clean, the litter taken to its bin. And it tells where the entries of
// the mini-games not opened yet lie, and the tools and litter with work left, on screen or
// beyond it, so that the monkey pans towards them. Leaving is the Back key, the on-screen
// back or Home; coming back goes through the main menu and the selection the way a child goes,
// or starts the room again where its level is still locked there.
//
// Its checks of a room the monkey came back to (`check game room`), once the room is in free
// play again (`wait until game settled`):
//   - every object that could be dragged when the room first started in this run still can,
//     unless the game keeps it on purpose: inside a shut locker, a character standing in the
//     bar, gone (a finished tool, binned litter);
//   - nothing rests outside the room or in mid-air: an object without a parent is where it
//     started or on the ground (a finished tool, sent off the side of the room, excepted);
//   - each task not ticked still has what it needs: the entries of the mini-games reachable,
//     dirt left while the cleaning is not done, the paint box usable once the room is clean,
//     what is not put away draggable while the lockers wait for it.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/monkey/monkey_watch.h"

namespace cb {

class GameMonkeyWatch final : public MonkeyWatch {
 public:
  std::vector<HeldLock> HeldLocks() const override;
  bool LongAnimationRunning() const override;
  bool WayBackReachable() const override;

  void Observe(World& world) override;
  void Judge(TapTarget& target) const override;
  std::vector<TapTarget> DropSpots(World& world) const override;
  std::vector<HintedDrag> HintedDrags(World& world) const override;
  std::vector<Vec2> Sights(World& world) const override;
  std::vector<WayOut> WaysOut(World& world) const override;
  std::string WayIn(World& world, const std::string& home) const override;
  std::string ChecksOnReturn() const override;
  std::optional<std::string> Check(World& world, const std::string& name) const override;
  std::string Activity(World& world) const override;
  std::string ProgressReport() const override;

  /// Appeal of a tap that leaves the scene, of the settings button, and of what opens a
  /// mini-game (more while that one has not been opened in the run).
  static constexpr float kLeavingAppeal = 0.03f, kSettingsAppeal = 0.2f, kOpensAppeal = 3,
                         kNeverOpenedAppeal = 12;

 private:
  /// Empty when the room is in free play and nothing moves, else what still goes on.
  std::string Unsettled(World& world) const;
  /// The problems of the room as it is now, one per line.
  std::string RoomProblems(World& world) const;
  void DraggableProblems(World& world, std::string& out) const;
  void RestingProblems(World& world, std::string& out) const;
  void TaskProblems(World& world, std::string& out) const;

  /// Per location: the objects that could be dragged at its first start in the run, by path.
  std::map<std::string, std::vector<std::string>> draggableAtStart;
  /// Per location: its task rows' names, for the report.
  std::map<std::string, std::vector<std::string>> tasks;
  /// The mini-games the locations played offer, and those opened so far in the run.
  std::set<std::string> offered, opened;
};

}  // namespace cb
