/*
 * Checks that a folder's lock has one holder at a time, that it is let go when the holder is
 * destroyed or its process is killed, and that a folder which does not exist yields a stated
 * problem. A forked child plays the second process, and a pipe tells the parent when to look.
 */
#include "platform/storage/data_folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_folder.h"

namespace cb::testing {
namespace {

using State = DataFolderLock::State;

TEST(DataFolderLock, OneHolderAtATime) {
  TempFolder folder;
  std::optional<DataFolderLock> first(std::in_place, folder.path);
  EXPECT_EQ(first->Status(), State::Held);
  EXPECT_EQ(DataFolderLock(folder.path).Status(), State::HeldElsewhere);
  first.reset();
  EXPECT_EQ(DataFolderLock(folder.path).Status(), State::Held) << "let go with its holder";
}

TEST(DataFolderLock, AKilledHolderLetsGo) {
  TempFolder folder;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    DataFolderLock lock(folder.path);
    (void)!::write(ready[1], lock.Status() == State::Held ? "y" : "n", 1);
    // Keeps the lock in scope until SIGKILL, so no destructor runs and the release must come from
    // the process ending.
    for (;;) ::pause();
  }
  char held = 0;
  // Blocks until the child has tried for the lock.
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ASSERT_EQ(held, 'y');
  EXPECT_EQ(DataFolderLock(folder.path).Status(), State::HeldElsewhere);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(DataFolderLock(folder.path).Status(), State::Held);
}

TEST(DataFolderLock, AFolderThatIsNotThereCannotBeLocked) {
  TempFolder folder;
  DataFolderLock lock(folder / "missing");
  EXPECT_EQ(lock.Status(), State::Unavailable);
  EXPECT_NE(lock.Problem().find((folder / "missing" / DataFolderLock::kFileName).string() +
                                ": opening failed"),
            std::string::npos)
      << lock.Problem();
}

}  // namespace
}  // namespace cb::testing
