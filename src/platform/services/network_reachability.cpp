/*
 * Answers from the forced setting if there is one, otherwise by reading the kernel's IPv4 and then
 * IPv6 routing table as text and looking for a default route. Each table is split into lines and
 * words, and a line that is too short or malformed is passed over rather than treated as an error.
 */
#include "platform/services/network_reachability.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace cb {

namespace {
constexpr unsigned long kRouteUp = 0x0001;
constexpr unsigned long kRouteReject = 0x0200;

// A file that cannot be opened gives empty text, which the table checks read as no route.
std::string ReadFile(const char* path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

/// A hexadecimal field; nullopt when it is not one.
std::optional<unsigned long> Hex(const std::string& word) {
  // Eight digits fit an unsigned long, so stoul cannot throw for range; the character check also
  // shuts out the signs and "0x" prefix that stoul would accept.
  if (word.empty() || word.size() > 8 ||
      word.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    return std::nullopt;
  return std::stoul(word, nullptr, 16);
}

bool Usable(const std::string& flagsWord) {
  auto flags = Hex(flagsWord);
  // Flags 0003 pass, as the up bit is set; 0201 is up but also a reject route, so it fails.
  return flags && (*flags & kRouteUp) && !(*flags & kRouteReject);
}
}  // namespace

bool NetworkReachability::IsReachable() {
  if (forced) return *forced;
  return HasDefaultRoute(ReadFile("/proc/net/route")) ||
         HasDefaultRoute6(ReadFile("/proc/net/ipv6_route"));
}

bool NetworkReachability::HasDefaultRoute(std::string_view ipv4RouteTable) {
  // Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT
  std::istringstream lines{std::string(ipv4RouteTable)};
  for (std::string line; std::getline(lines, line);) {
    auto w = Words(line);
    if (w.size() < 8 || w[0] == "Iface") continue;
    // A field that is not hexadecimal is nullopt, which never equals 0, so a garbled line cannot
    // pass for a default route.
    if (Hex(w[1]) == 0ul && Hex(w[7]) == 0ul && Usable(w[3])) return true;
  }
  return false;
}

bool NetworkReachability::HasDefaultRoute6(std::string_view ipv6RouteTable) {
  // destination prefix source prefix next-hop metric refcount use flags device
  std::istringstream lines{std::string(ipv6RouteTable)};
  for (std::string line; std::getline(lines, line);) {
    auto w = Words(line);
    if (w.size() < 10 || w[9] == "lo") continue;
    if (w[0] == std::string(32, '0') && w[1] == "00" && Usable(w[8])) return true;
  }
  return false;
}

}  // namespace cb
