#pragma once
// Whether the internet can be reached, as the game asks before it offers adverts or the rating
// pop-up. It is a setting: forced on or off (--network on|off, tests), or else answered by a
// probe that makes no network traffic: the system's routing tables have a default route on an
// interface that is up.

#include <optional>
#include <string_view>

namespace cb {

class NetworkReachability {
 public:
  /// The forced value, else the probe's answer.
  static bool IsReachable();
  /// Forces the answer; nothing goes back to probing.
  static void Force(std::optional<bool> reachable) { forced = reachable; }

  /// Whether an IPv4 routing table in the text form of /proc/net/route has a usable default
  /// route (destination and mask 0, the route up, not a reject route).
  static bool HasDefaultRoute(std::string_view ipv4RouteTable);
  /// The same for the IPv6 table of /proc/net/ipv6_route (destination ::/0, not on "lo").
  static bool HasDefaultRoute6(std::string_view ipv6RouteTable);

 private:
  static inline std::optional<bool> forced;
};

}  // namespace cb
