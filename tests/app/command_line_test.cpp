/*
 * Checks how ParseCommandLine turns a list of arguments into options or an error message. Two
 * tests read valid runs and compare the resulting fields; the third goes through a table of
 * refused arguments. A refused list gives an empty result and puts the reason into the string
 * passed as the second argument.
 */
#include "app/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using cb::ParseCommandLine;
using ::testing::HasSubstr;

TEST(CommandLine, ReadsAHeadlessScriptedRun) {
  std::string error;
  auto o = ParseCommandLine({"--headless", "--script", "play.txt", "--seed", "42", "--fixed-dt",
                             "0.0166667", "--data-dir", "/tmp/d", "--screenshots", "/tmp/s",
                             "--network", "off", "--scene", "3. Classroom Scene", "--size",
                             "640x360"},
                            &error);
  // ASSERT stops the test here on failure, so the empty result is not dereferenced below; the
  // parser's message is printed as the reason.
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->script, "play.txt");
  EXPECT_EQ(o->seed, 42u);
  // 0.0166667 is a rounded sixtieth, about 0.00000003 off, well inside the tolerance of 0.000001.
  EXPECT_NEAR(o->fixedDt, 1 / 60.0f, 1e-6);
  EXPECT_EQ(o->scene, "3. Classroom Scene");
  EXPECT_EQ(o->network, false);
  EXPECT_EQ(o->width, 640);
  EXPECT_EQ(o->height, 360);
}

TEST(CommandLine, ReadsAMonkeyRun) {
  std::string error;
  auto o = ParseCommandLine({"--headless", "--monkey", "90.5", "--seed", "7", "--replay", "r.script"},
                            &error);
  ASSERT_TRUE(o) << error;
  EXPECT_DOUBLE_EQ(o->monkey, 90.5);
  EXPECT_EQ(o->replay, "r.script");
  // A list without --watch-locks leaves the option off; the next call turns it on together with
  // --script, which it needs.
  EXPECT_FALSE(o->watchLocks);
  auto replayed = ParseCommandLine({"--script", "r.script", "--watch-locks"}, &error);
  ASSERT_TRUE(replayed) << error;
  EXPECT_TRUE(replayed->watchLocks);
  auto listing = ParseCommandLine({"--list-scenes"}, &error);
  ASSERT_TRUE(listing) << error;
  EXPECT_TRUE(listing->listScenes);
}

TEST(CommandLine, BadArgumentsAreNamedInTheMessage) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Rows cover malformed values, missing values, an unknown argument, and options that exclude or
  // require one another. The nan row matters because every ordered comparison with nan is false,
  // so a test for "too small or too large" alone would let it through.
  for (const Case& c : std::vector<Case>{
           {{"--seed", "x12"}, "--seed needs a whole number, got 'x12'"},
           {{"--frames", "-3"}, "--frames needs a positive whole number"},
           {{"--fixed-dt", "0"}, "--fixed-dt needs seconds between 0 and 1"},
           {{"--fixed-dt", "nan"}, "--fixed-dt needs seconds"},
           {{"--network", "maybe"}, "--network needs on or off, got 'maybe'"},
           {{"--script"}, "--script needs a value"},
           {{"--size", "100"}, "--size needs WIDTHxHEIGHT"},
           {{"--fly"}, "unknown argument '--fly'"},
           {{"--monkey", "0"}, "--monkey needs seconds of game time"},
           {{"--monkey", "ten"}, "--monkey needs seconds of game time"},
           {{"--monkey", "60", "--script", "a.script"}, "--monkey and --script can't be used together"},
           {{"--replay", "r.script"}, "--replay needs --monkey"},
           {{"--leave-and-return"}, "--leave-and-return needs --monkey"},
           {{"--watch-locks"}, "--watch-locks needs --script"},
           {{"--scene", std::string(5000, 'x')},
            "--scene needs the name of a scene: a name has at most 200 characters"},
           {{"--scene", "../prefabs/SoundManager"},
            "--scene needs the name of a scene: a name holds no '/'"},
       }) {
    // A fresh string for each row keeps the message of an earlier row from satisfying this one.
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.args, &error)) << c.message;
    // The expected text may be just a part of the message, as in the nan row, which leaves out the
    // allowed range.
    EXPECT_THAT(error, HasSubstr(c.message));
  }
}
