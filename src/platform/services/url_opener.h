#pragma once
// Opens an address (the store page, the maker's website) with the system's URL opener. The
// address is handed to `xdg-open` as its one argument, never through a shell, so no address can
// run a command. Where nothing can open it (no opener, no display to show a browser on) the
// address is logged instead.

#include <functional>
#include <string>
#include <string_view>

namespace cb {

class UrlOpener {
 public:
  /// Opens `url`; false (and a log line naming the address) when it wasn't opened.
  static bool Open(const std::string& url);
  /// Replaces what opens addresses (tests); an empty function goes back to the system's.
  static void SetHandler(std::function<bool(const std::string&)> handler);
  /// Whether `url` is an address an opener may be given: a web, store or mail address
  /// ("https:", "http:", "market:", "mailto:"), without blanks or control characters. So no
  /// local file or program is ever opened, and nothing can pass for an option of the opener.
  static bool IsOpenable(std::string_view url);

 private:
  static bool SpawnOpener(const std::string& url);
  static inline std::function<bool(const std::string&)> handler;
};

}  // namespace cb
