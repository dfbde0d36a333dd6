#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace cb {

namespace {

std::uint32_t Le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint64_t Le64(const unsigned char* p) {
  return Le32(p) | (static_cast<std::uint64_t>(Le32(p + 4)) << 32);
}

/// Bytes from the start and from the end of a file: enough for the headers of either kind (an Ogg
/// page is at most 65307 bytes long).
struct FileBytes {
  static constexpr std::size_t kSpan = 65536;
  std::vector<unsigned char> head, tail;
  std::uint64_t size = 0;
};

/// A RIFF file: walk the chunks for the format and the size of the samples.
bool WavLength(const FileBytes& file, double& length, std::string& error) {
  const std::vector<unsigned char>& bytes = file.head;
  if (bytes.size() < 12 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = "a RIFF file that is not WAVE";
    return false;
  }
  std::uint32_t rate = 0, blockAlign = 0;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const unsigned char* chunk = bytes.data() + at;
    std::uint64_t size = Le32(chunk + 4);
    std::size_t body = at + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || body + 16 > bytes.size()) break;
      rate = Le32(bytes.data() + body + 4);
      blockAlign = Le16(bytes.data() + body + 12);
      if (rate == 0 || blockAlign == 0) {
        error = "a WAV format with no sample rate or frame size";
        return false;
      }
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (rate == 0) {
        error = "WAV samples before their format";
        return false;
      }
      // Streamed writers leave the size open; the samples then run to the end of the file.
      std::uint64_t available = file.size - body;
      if (size > available) size = available;
      length = static_cast<double>(size / blockAlign) / rate;
      return true;
    }
    at = body + static_cast<std::size_t>(size) + (size & 1);
  }
  error = rate == 0 ? "a WAV file without a format" : "a WAV file without samples";
  return false;
}

/// An Ogg Vorbis stream: the sample rate is in the identification header of the first page, the
/// number of samples in the granule position of the last page of the same stream.
bool OggLength(const FileBytes& file, double& length, std::string& error) {
  constexpr std::size_t kPageHeader = 27;
  const std::vector<unsigned char>& bytes = file.head;
  if (bytes.size() < kPageHeader) {
    error = "a truncated Ogg page";
    return false;
  }
  std::size_t segments = bytes[26];
  std::size_t packet = kPageHeader + segments;
  if (packet + 16 > bytes.size() || std::memcmp(bytes.data() + packet, "\x01vorbis", 7) != 0) {
    error = "an Ogg stream that is not Vorbis";
    return false;
  }
  std::uint32_t serial = Le32(bytes.data() + 14);
  std::uint32_t rate = Le32(bytes.data() + packet + 12);
  if (rate == 0) {
    error = "a Vorbis stream with no sample rate";
    return false;
  }
  const std::vector<unsigned char>& tail = file.tail;
  for (std::size_t at = tail.size() < kPageHeader ? 0 : tail.size() - kPageHeader + 1; at-- > 0;) {
    const unsigned char* page = tail.data() + at;
    if (std::memcmp(page, "OggS", 4) != 0 || Le32(page + 14) != serial) continue;
    std::uint64_t granule = Le64(page + 6);
    if (granule == ~std::uint64_t{0}) continue;  // a page on which no packet ends
    length = static_cast<double>(granule) / rate;
    return true;
  }
  error = "an Ogg stream without a final position";
  return false;
}

}  // namespace

std::optional<AudioClip> AudioClip::Read(std::string name, const std::filesystem::path& file,
                                         std::string& error) {
  std::ifstream in(file, std::ios::binary);
  std::error_code failed;
  FileBytes bytes;
  bytes.size = std::filesystem::file_size(file, failed);
  if (!in || failed) {
    error = "cannot be opened";
    return std::nullopt;
  }
  auto readAt = [&](std::uint64_t from, std::vector<unsigned char>& out) {
    out.resize(
        static_cast<std::size_t>(std::min<std::uint64_t>(FileBytes::kSpan, bytes.size - from)));
    in.seekg(static_cast<std::streamoff>(from));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    out.resize(static_cast<std::size_t>(in.gcount()));
  };
  readAt(0, bytes.head);
  const std::vector<unsigned char>& head = bytes.head;
  double length = 0;
  bool read = false;
  if (head.size() >= 4 && std::memcmp(head.data(), "RIFF", 4) == 0) {
    read = WavLength(bytes, length, error);
  } else if (head.size() >= 4 && std::memcmp(head.data(), "OggS", 4) == 0) {
    readAt(bytes.size > FileBytes::kSpan ? bytes.size - FileBytes::kSpan : 0, bytes.tail);
    read = OggLength(bytes, length, error);
  } else {
    error = "neither WAV nor Ogg Vorbis";
  }
  if (!read) return std::nullopt;
  return AudioClip{std::move(name), file, length};
}

}  // namespace cb
