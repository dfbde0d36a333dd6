// Nothing a child touches in any scene of the game is smaller than a small finger.

#include "app/touch_targets.h"

#include <gtest/gtest.h>

#include "flow/flow_fixture.h"
#include "flow/scene_catalogue.h"

namespace cb::testing {
namespace {

class TouchTargetsTest : public FlowFixture {};

TEST_F(TouchTargetsTest, EveryTouchAreaOfEverySceneIsBigEnough) {
  for (std::string_view name : SceneCatalogue::kNumbered) {
    const std::string scene(name);
    SCOPED_TRACE(scene);
    Open(scene);
    for (const auto& small : TouchTargets::TooSmall(world))
      ADD_FAILURE() << small.path << " is " << small.width << " x " << small.height
                    << " world units";
  }
}

}  // namespace
}  // namespace cb::testing
