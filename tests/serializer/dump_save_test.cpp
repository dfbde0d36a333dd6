/*
 * Writes save files to a temporary folder, dumps them into a string stream and compares the text
 * and the return code, which is zero only for the record that could be read.
 */
#include "app/dump_save.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/my_level_data.h"
#include "level_data_samples.h"
#include "platform/serializer/atomic_file.h"

namespace cb {
namespace {

TEST(DumpSave, PrintsEveryValueOfTheRecord) {
  testing_support::TempFolder folder;
  const std::string path = folder / "3. Classroom Scene.dat";
  MyLevelData d(2, 2, 1, 1, 1);
  // Negative zero must keep its sign through the file and print as "-0", while 0.1f must print as
  // 0.1 without float noise.
  d.arrayOfPositionsX = {1.5f, -0.f};
  d.arrayOfPositionsY = {-3.85f, 0.1f};
  d.arrayOfLocalScaleX = {1, 0.8f};
  d.arrayOfBaseSortingOrder = {12, -3};
  // A missing layer name is distinct from text: it prints as "no layer (null)" without quotes.
  d.arrayOfSortingLayerName = {"Default_Layer", std::nullopt};
  d.arrayOfIsAllowToDrag = {true, false};
  d.arrayOfActiveStatus = {false, true};
  d.arrayOfGeneratorObjectUsed = {4};
  d.arrayOfSwitcherObjectsUsed = {false};
  d.arrayOfStateChangerObjectsUsed = {3};
  // Pairs of object and parent index: {0, -1} prints "parent none" and {1, 0} prints "parent 0".
  d.arrayOfStructure = {{0, -1}, {1, 0}};
  d.CameraX = -3.11f;
  std::string reason;
  ASSERT_TRUE(WriteLevelData(path, d, &reason)) << reason;

  std::ostringstream out;
  EXPECT_EQ(DumpSave(path, out), 0);
  // The whole text is compared, so a change to any label, order or number format in the dump must
  // be made here as well.
  EXPECT_EQ(out.str(),
            "save file " + path +
                "\nMyLevelData\n"
                "objects to save: 2\n"
                "  [0] position (1.5, -3.85, 0) scale x 1, order 12 on \"Default_Layer\", draggable yes, active no\n"
                "  [1] position (-0, 0.1, 0) scale x 0.8, order -3 on no layer (null), draggable no, active yes\n"
                "arrayOfGeneratorObjectUsed (generator counters): 1\n"
                "  [0] 4\n"
                "arrayOfSwitcherObjectsUsed (switchers in their initial state): 1\n"
                "  [0] no\n"
                "arrayOfStateChangerObjectsUsed (state changer steps): 1\n"
                "  [0] 3\n"
                "arrayOfStructure (parents): 2\n"
                "  [0] object 0, parent none\n"
                "  [1] object 1, parent 0\n"
                "CameraX: -3.11\n");
}

TEST(DumpSave, ARejectedFileGivesItsReasonAndFails) {
  testing_support::TempFolder folder;
  const std::string path = folder / "broken.dat";
  std::string reason;
  const std::uint8_t notASave[] = {'h', 'e', 'l', 'l', 'o'};
  // The plain file writer stores these bytes as they are, with no record around them; the first,
  // 'h', is the 0x68 in the expected message.
  ASSERT_TRUE(WriteFileAtomically(path, notASave, &reason));
  std::ostringstream out;
  EXPECT_NE(DumpSave(path, out), 0);
  EXPECT_EQ(out.str(), "rejected: " + path +
                           ": at byte 0: the stream does not start with a serialization header (first byte 0x68)\n");
  // A file that cannot be opened fails as well, with its own reason in the same stream.
  std::ostringstream missing;
  EXPECT_NE(DumpSave(folder / "none.dat", missing), 0);
  EXPECT_NE(missing.str().find("none.dat: opening failed"), std::string::npos) << missing.str();
}

}  // namespace
}  // namespace cb
