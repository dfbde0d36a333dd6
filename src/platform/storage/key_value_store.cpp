#include "platform/storage/key_value_store.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <span>
#include <vector>

#include "platform/base/log.h"
#include "platform/content/file_reader.h"
#include "platform/serializer/atomic_file.h"

namespace cb {

namespace {
constexpr const char* kHeader = "chalkboard-store 1";
KeyValueStore* currentStore = nullptr;

std::string Escape(const std::string& key) {
  std::string out;
  for (char c : key) {
    switch (c) {
      case '%': out += "%25"; break;
      case '\t': out += "%09"; break;
      case '\r': out += "%0D"; break;
      case '\n': out += "%0A"; break;
      default: out += c;
    }
  }
  return out;
}

bool Unescape(const std::string& text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return false;
    std::string code = text.substr(i + 1, 2);
    if (code == "25") out += '%';
    else if (code == "09") out += '\t';
    else if (code == "0D") out += '\r';
    else if (code == "0A") out += '\n';
    else return false;
    i += 2;
  }
  return true;
}

std::string Hex(std::uint32_t v) {
  char buf[9];
  std::snprintf(buf, sizeof buf, "%08x", v);
  return buf;
}

/// Parses one "<value>\t<key>\t<crc>" line; false when it is damaged.
bool ParseLine(std::string_view line, std::string& key, std::int32_t& value) {
  std::size_t a = line.find('\t');
  std::size_t b = a == std::string_view::npos ? a : line.find('\t', a + 1);
  if (b == std::string_view::npos) return false;
  std::string body(line.substr(0, b));
  if (line.substr(b + 1) != Hex(Crc32(body))) return false;
  const char* first = line.data();
  auto [end, ec] = std::from_chars(first, first + a, value);
  if (ec != std::errc() || end != first + a) return false;
  return Unescape(std::string(line.substr(a + 1, b - a - 1)), key);
}

/// The next line of `text` from `at`, without its line ending (LF or CR LF); moves `at` past it.
std::string_view NextLine(std::string_view text, std::size_t& at) {
  std::size_t end = std::min(text.find('\n', at), text.size());
  std::string_view line = text.substr(at, end - at);
  at = end + 1;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

std::uint32_t Crc32(const std::string& data) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char ch : data) crc = table[(crc ^ ch) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

KeyValueStore::KeyValueStore(std::filesystem::path file_) : file(std::move(file_)) { Read(); }

KeyValueStore& KeyValueStore::Current() {
  static KeyValueStore memoryStore;
  return currentStore ? *currentStore : memoryStore;
}

void KeyValueStore::SetCurrent(KeyValueStore* store) { currentStore = store; }

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values.find(key);
  return it == values.end() ? defaultValue : it->second;
}

void KeyValueStore::SetInt(const std::string& key, int value) {
  auto [it, inserted] = values.try_emplace(key, value);
  if (!inserted && it->second == value) return;
  it->second = value;
  dirty = true;
}

bool KeyValueStore::HasKey(const std::string& key) const { return values.count(key) != 0; }

void KeyValueStore::Read() {
  std::vector<std::uint8_t> bytes;
  std::string reason;
  switch (ReadWholeFile(file, kMaxFileBytes, bytes, &reason)) {
    case FileRead::Missing:
      return;  // a first run
    case FileRead::Refused:
      notWrittenBecause = reason;
      Log("Store file " + file.string() + " can't be read (" + reason +
          "); it is left as it is, and the progress of this run is not saved");
      problemAtStart = "The saved progress in " + file.string() + " could not be read (" +
                       reason + "). It is left as it is, and what is played now is not saved.";
      return;
    case FileRead::Done:
      break;
  }
  Parse({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

void KeyValueStore::Parse(std::string_view text) {
  auto take = [this](std::string_view line) {
    std::string key;
    std::int32_t value = 0;
    if (!ParseLine(line, key, value)) return false;
    values[key] = value;
    return true;
  };
  std::size_t at = 0;
  std::string_view first = NextLine(text, at);
  const bool headerOk = first == kHeader;
  // Each line has its own checksum, so a damaged header costs no value; a first line that is
  // not the header may be a value whose header was lost.
  if (!headerOk) take(first);
  int damaged = 0;
  while (at < text.size())
    if (!take(NextLine(text, at))) ++damaged;
  if (headerOk && damaged == 0) return;
  std::filesystem::path aside = FreeNameBeside(file, ".damaged");
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  Log("Store file " + file.string() + " is damaged (" + (headerOk ? "" : "a damaged header and ") +
      std::to_string(damaged) + " unreadable lines); kept " + std::to_string(values.size()) +
      " values, set it aside as " + (ec ? "(failed: " + ec.message() + ")" : aside.string()));
  problemAtStart = "The saved progress was damaged: " + std::to_string(damaged) +
                   (damaged == 1 ? " line" : " lines") + (headerOk ? "" : " and its first line") +
                   " could not be read. The game kept the " + std::to_string(values.size()) +
                   (values.size() == 1 ? " value" : " values") + " it could read" +
                   (ec ? "." : "; the damaged file is kept as " + aside.filename().string() + ".");
  dirty = true;  // write the good values back
}

bool KeyValueStore::Save(std::string* reason) {
  if (!dirty || file.empty()) return true;
  if (!notWrittenBecause.empty()) {
    if (reason)
      *reason =
          file.string() + " is left as it is: it could not be read (" + notWrittenBecause + ")";
    return false;
  }
  std::string text = std::string(kHeader) + "\n";
  for (const auto& [key, value] : values) {
    std::string body = std::to_string(value) + "\t" + Escape(key);
    text += body + "\t" + Hex(Crc32(body)) + "\n";
  }
  auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  if (!WriteFileAtomically(file, bytes, reason)) return false;
  dirty = false;
  return true;
}

}  // namespace cb
