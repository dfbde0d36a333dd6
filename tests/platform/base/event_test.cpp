/*
 * Raises events at listeners that are registered twice, remove themselves or belong to a destroyed
 * object, and compares the recorded calls and the remaining counts.
 */
#include "platform/base/event.h"

#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "support/probe.h"

using namespace cb;
using cb::testing::Probe;

namespace {

struct Listener {
  std::vector<int>* seen;
  int id;
  Event<int>* event = nullptr;
  // The number records who was called and with what: listener 2 given 5 leaves 205.
  void OnValue(int v) { seen->push_back(id * 100 + v); }
  void RemoveSelf(int) {
    seen->push_back(id);
    event->Remove(this, &Listener::RemoveSelf);
  }
};

TEST(Event, RemovalTakesTheMostRecentMatchingRegistration) {
  std::vector<int> seen;
  Event<int> e;
  Listener a{&seen, 1}, b{&seen, 2};
  e.Add(&a, &Listener::OnValue);
  e.Add(&b, &Listener::OnValue);
  e.Add(&a, &Listener::OnValue);
  // The list a, b, a loses its last entry; losing the first would give 207 before 107.
  e.Remove(&a, &Listener::OnValue);
  e.Raise(7);
  EXPECT_EQ(seen, (std::vector<int>{107, 207}));
  e.Remove(&b, &Listener::RemoveSelf);  // not registered: nothing happens
  EXPECT_EQ(e.Count(), 2);
}

TEST(Event, DeliveryGoesToTheListAsItWasWhenRaisingBegan) {
  std::vector<int> seen;
  Event<int> e;
  Listener a{&seen, 1, &e}, b{&seen, 2, &e};
  e.Add(&a, &Listener::RemoveSelf);
  e.Add(&b, &Listener::OnValue);
  e.Raise(5);
  // By now `a` has removed itself, so the second raise adds just 206.
  e.Raise(6);
  EXPECT_EQ(seen, (std::vector<int>{1, 205, 206}));
}

TEST(Event, ListenersWhoseObjectIsGoneAreSkipped) {
  World world;
  auto* probe = world.CreateObject("p")->AddComponent<Probe>();
  Event<> e;
  e.Add(probe, &Probe::Count);
  e.Raise();
  EXPECT_EQ(probe->counter, 1);
  world.Destroy(probe->Owner());
  world.Tick(0.1f);
  e.Raise();  // would touch freed memory without the check
  EXPECT_EQ(e.Count(), 1);
}

}  // namespace
