#pragma once
// What a fresh launch of the game starts from: every value the game keeps for the whole run.
// Every test starts from it and leaves it behind (fresh_launch.cpp); a test that plays several
// launches in a row calls it between them.

namespace cb::testing {

void ResetToFreshLaunch();

}  // namespace cb::testing
