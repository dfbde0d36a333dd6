/*
 * Checks that a second finger is ignored until multi-touch is switched on.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

using cb::Input;
using cb::TouchPhase;

TEST(Input, WithMultiTouchOffOnlyTheFirstFingerCounts) {
  // Input is static, so touches from other tests are cleared first and this test's own last.
  Input::Reset();
  Input::SetMultiTouchEnabled(false);
  Input::PointerDown({10, 10});
  Input::FingerDown(1, {50, 50});
  EXPECT_EQ(Input::TouchCount(), 1);
  Input::FingerMove(1, {60, 60});
  Input::FingerUp(1, {60, 60});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Input::SetMultiTouchEnabled(true);
  Input::FingerDown(1, {50, 50});
  EXPECT_EQ(Input::TouchCount(), 2);
  Input::Reset();
}
