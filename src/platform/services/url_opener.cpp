#include "platform/services/url_opener.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <thread>

#include "platform/base/log.h"

#if !defined(__EMSCRIPTEN__)
extern char** environ;
#endif

namespace cb {

namespace {
/// Web pages, the store page and mail; never local files or programs.
constexpr std::string_view kSchemes[] = {"https", "http", "market", "mailto"};

#if defined(__EMSCRIPTEN__)
// In the browser the page is the display, and the address opens in a tab of its own that has no
// hold on the game's page.
bool HasDisplay() { return true; }

EM_JS(void, OpenInNewTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
#else
bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
}
#endif
}  // namespace

bool UrlOpener::IsOpenable(std::string_view url) {
  std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon + 1 == url.size()) return false;
  std::string_view scheme = url.substr(0, colon);
  if (std::find(std::begin(kSchemes), std::end(kSchemes), scheme) == std::end(kSchemes))
    return false;
  for (char ch : url) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c <= ' ' || c == 0x7f) return false;
  }
  return true;
}

void UrlOpener::SetHandler(std::function<bool(const std::string&)> replacement) {
  handler = std::move(replacement);
}

bool UrlOpener::Open(const std::string& url) {
  if (!IsOpenable(url)) {
    Log("Not opening \"" + url + "\": it is not an address");
    return false;
  }
  if (handler) return handler(url);
  if (!HasDisplay()) {
    Log("No display to open " + url + " on");
    return false;
  }
  if (!SpawnOpener(url)) {
    Log("No URL opener for " + url);
    return false;
  }
  Log("Opened " + url);
  return true;
}

bool UrlOpener::SpawnOpener(const std::string& url) {
#if defined(__EMSCRIPTEN__)
  OpenInNewTab(url.c_str());
  return true;
#else
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  // The opener may wait for the browser; the game doesn't, and leaves no zombie behind.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
#endif
}

}  // namespace cb
