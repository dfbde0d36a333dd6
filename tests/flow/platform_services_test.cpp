// The platform services the scene flow leans on: network reachability, opening addresses,
// quitting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/base/log.h"
#include "platform/services/application.h"
#include "platform/services/network_reachability.h"
#include "platform/services/url_opener.h"

using namespace cb;

namespace {

constexpr const char* kHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// The tables follow Linux's /proc/net/route, with hexadecimal fields. A row counts when its
// destination is 00000000 and its flags have the up bit (1) without the reject bit (200). So 0003,
// up and gateway, is reachable; 0002 lacks the up bit; 0201 is up but rejects. Text that isn't a
// table, or is empty, must give false.
TEST(NetworkReachability, ADefaultRouteThatIsUpMeansReachable) {
  struct Case {
    const char* what;
    std::string table;
    bool reachable;
  } cases[] = {
      {"default route up",
       std::string(kHeader) + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
                              "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n",
       true},
      {"only the local network",
       std::string(kHeader) + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n",
       false},
      {"default route down",
       std::string(kHeader) + "wlan0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n",
       false},
      {"reject route",
       std::string(kHeader) + "eth0\t00000000\t00000000\t0201\t0\t0\t0\t00000000\t0\t0\t0\n",
       false},
      {"no routes", kHeader, false},
      {"not a table", "hello\nworld 1 2 3\n", false},
      {"nothing", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NetworkReachability::HasDefaultRoute(c.table), c.reachable) << c.what;
}

// Rows follow /proc/net/ipv6_route: destination, prefix length, source, source prefix length, next
// hop, metric, two counters, flags and device. The first row is an all-zero destination of length
// 00 with the up bit set in 00450003. The second has the same destination, but 00200200 carries
// the reject bit and not the up bit. The third is up, yet its prefix length of hexadecimal 40,
// that is 64 bits, makes it an ordinary network route.
TEST(NetworkReachability, IPv6DefaultRouteCountsUnlessItIsTheLoopbackReject) {
  const std::string zeros(32, '0');
  const std::string hop = "fe800000000000000000000000000001";
  EXPECT_TRUE(NetworkReachability::HasDefaultRoute6(zeros + " 00 " + zeros + " 00 " + hop +
                                                    " 00000400 00000001 00000000 00450003 eth0\n"));
  EXPECT_FALSE(NetworkReachability::HasDefaultRoute6(zeros + " 00 " + zeros + " 00 " + zeros +
                                                     " ffffffff 00000001 00000000 00200200 lo\n"));
  EXPECT_FALSE(NetworkReachability::HasDefaultRoute6(
      "fe800000000000000000000000000000 40 " + zeros + " 00 " + zeros +
      " 00000100 00000001 00000000 00000001 eth0\n"));
}

TEST(NetworkReachability, AForcedAnswerWinsOverTheProbe) {
  for (bool forced : {true, false}) {
    NetworkReachability::Force(forced);
    EXPECT_EQ(NetworkReachability::IsReachable(), forced);
  }
  // The loop ends with the answer forced to false; clearing it hands later callers in this process
  // back to the probe.
  NetworkReachability::Force(std::nullopt);
}

// An accepted scheme is not enough: a space or newline anywhere, or nothing after "https:", also
// refuses the address. Text starting with a dash is refused too, as a command would read it as an
// option.
TEST(UrlOpener, OnlyWebStoreAndMailAddressesAreOpened) {
  const std::pair<const char*, bool> cases[] = {
      {"market://details?id=org.chalkboard.school", true},
      {"https://chalkboard.example/", true},
      {"http://chalkboard.example/privacy", true},
      {"mailto:hello@chalkboard.example", true},
      {"--help", false},
      {"-n", false},
      {"file:///etc/passwd", false},
      {"/usr/bin/xterm", false},
      {"https://chalkboard.example/a b", false},
      {"https://chalkboard.example/\n--x", false},
      {"https:", false},
      {"", false},
  };
  std::vector<std::string> opened;
  UrlOpener::SetHandler([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  LogCapture log;
  for (auto [url, openable] : cases) {
    EXPECT_EQ(UrlOpener::IsOpenable(url), openable) << url;
    EXPECT_EQ(UrlOpener::Open(url), openable) << url;
  }
  // The handler captures the local `opened` by reference, so it must be removed before this test
  // returns. The next test also relies on no handler being set.
  UrlOpener::SetHandler(nullptr);
  EXPECT_EQ(opened.size(), 4u) << "refused addresses never reach the opener";
  EXPECT_TRUE(log.Contains("Not opening \"--help\""));
}

TEST(UrlOpener, WithoutADisplayTheAddressIsLogged) {
  // The values are copied into strings because the pointers from getenv may not survive unsetenv.
  // Both variables are removed, and an empty optional records that one was not set, so it isn't
  // created afterwards. The checks are EXPECT, not ASSERT, so a failure still reaches the lines
  // that restore them.
  std::optional<std::string> display, wayland;
  if (const char* d = std::getenv("DISPLAY")) display = d;
  if (const char* w = std::getenv("WAYLAND_DISPLAY")) wayland = w;
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  LogCapture log;
  EXPECT_FALSE(UrlOpener::Open("market://details?id=org.chalkboard.school"));
  EXPECT_TRUE(log.Contains("market://details?id=org.chalkboard.school"));
  if (display) setenv("DISPLAY", display->c_str(), 1);
  if (wayland) setenv("WAYLAND_DISPLAY", wayland->c_str(), 1);
}

TEST(Application, QuitIsRememberedUntilTheProgramEnds) {
  // The quit flag is static, so it is cleared here and again at the end to keep tests independent.
  Application::Reset();
  LogCapture log;
  EXPECT_FALSE(Application::IsQuitting());
  Application::Quit();
  Application::Quit();
  EXPECT_TRUE(Application::IsQuitting());
  // Quit was called twice, but only the first call logs.
  EXPECT_EQ(log.Lines().size(), 1u);
  Application::SetKeepScreenAwake(true);
  EXPECT_TRUE(Application::KeepsScreenAwake());
  Application::Reset();
}

}  // namespace
