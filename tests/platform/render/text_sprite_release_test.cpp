// Words that change while the game runs (a clock's face) give their old pictures back.

#include <gtest/gtest.h>

#include "platform/render/sprite_library.h"

namespace cb {
namespace {

TEST(TextSpriteRelease, ReleasedWordsAreMadeAgainWhenAskedForAndOtherArtStays) {
  SpriteLibrary::SetAssetDir(CHALKBOARD_ASSET_DIR);
  SpriteRef words{{"text:10:00;size=32"}};
  const Sprite* first = SpriteLibrary::Get(words.name);
  ASSERT_NE(first, nullptr);
  std::uint64_t firstSerial = first->serial;
  SpriteLibrary::Release(words);
  const Sprite* again = SpriteLibrary::Get(words.name);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->serial, firstSerial) << "a fresh picture of the same words";

  SpriteRef art{{"shape:circle"}};
  std::uint64_t artSerial = SpriteLibrary::Get(art.name)->serial;
  SpriteLibrary::Release(art);
  EXPECT_EQ(SpriteLibrary::Get(art.name)->serial, artSerial) << "named art is kept for good";
}

}  // namespace
}  // namespace cb
