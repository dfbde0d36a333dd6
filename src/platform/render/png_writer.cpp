/*
 * Writes a Bitmap as a PNG file, either through SDL_image or with a quick encoder of its own.
 * EncodeFast filters the rows, packs them into a single deflate block with the fixed Huffman
 * codes, and wraps the result in a zlib stream and PNG chunks. It looks for repeats at just two
 * distances, trading file size for speed, and stores RGB without alpha. Bits pass through
 * BitWriter, which must be flushed before whole bytes are appended to the same vector.
 */
#include "platform/render/png_writer.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

namespace cb {

namespace {

// Returns the running register without the final inversion, so a result can be passed back in to
// continue; Chunk inverts it at the end.
std::uint32_t Crc(const unsigned char* data, std::size_t length, std::uint32_t crc = 0xffffffffu) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  for (std::size_t i = 0; i < length; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
  return crc;
}

/// Deflate bits, least significant first; Huffman codes go in most significant bit first.
class BitWriter {
 public:
  std::vector<unsigned char>& out;
  explicit BitWriter(std::vector<unsigned char>& o) : out(o) {}
  // Fewer than 8 bits wait between calls, so a 32-bit value always fits the buffer. `value` must
  // have no bits set above `count`, or they would spill into what is written next.
  void Bits(std::uint32_t value, int count) {
    buffer |= static_cast<std::uint64_t>(value) << filled;
    filled += count;
    while (filled >= 8) {
      out.push_back(static_cast<unsigned char>(buffer));
      buffer >>= 8;
      filled -= 8;
    }
  }
  void Code(std::uint32_t code, int length) {
    std::uint32_t reversed = 0;
    // Bits sends the lowest bit first, so the code is turned round: the 5-bit code 00011 goes in
    // as 11000.
    for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1) << (length - 1 - i);
    Bits(reversed, length);
  }
  void Flush() {
    // Zero bits fill up the last byte; at a byte boundary nothing is added.
    if (filled > 0) Bits(0, 8 - filled);
  }

 private:
  std::uint64_t buffer = 0;
  int filled = 0;
};

/// The fixed Huffman code of deflate for literal or length symbol `v`, already reversed.
struct Symbol {
  std::uint32_t bits;
  int length;
};
const std::array<Symbol, 288>& FixedCodes() {
  static const std::array<Symbol, 288> codes = [] {
    std::array<Symbol, 288> t{};
    for (int v = 0; v < 288; ++v) {
      std::uint32_t code;
      int length;
      if (v < 144)
        code = 0x30 + static_cast<std::uint32_t>(v), length = 8;
      else if (v < 256)
        code = 0x190 + static_cast<std::uint32_t>(v - 144), length = 9;
      else if (v < 280)
        code = static_cast<std::uint32_t>(v - 256), length = 7;
      else
        code = 0xc0 + static_cast<std::uint32_t>(v - 280), length = 8;
      // Reversing once in the table lets Literal hand the bits straight to the writer. Symbol 0
      // has the code 00110000 and is stored as 00001100.
      std::uint32_t reversed = 0;
      for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1) << (length - 1 - i);
      t[static_cast<std::size_t>(v)] = {reversed, length};
    }
    return t;
  }();
  return codes;
}

void Literal(BitWriter& w, int v) {
  const Symbol& s = FixedCodes()[static_cast<std::size_t>(v)];
  w.Bits(s.bits, s.length);
}

void Match(BitWriter& w, int length, int distance) {
  static constexpr int kLengthBase[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                          15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                          67, 83, 99, 115, 131, 163, 195, 227, 258};
  static constexpr int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  static constexpr int kDistanceBase[30] = {
      1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
      193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
  // Both searches take the largest base that is not above the value, so they need a length of
  // 3..258 and a distance of 1..32768; anything smaller would run off the front of the table.
  // Length 20 becomes symbol 269, base 19, with 1 in two extra bits.
  int l = 28;
  while (kLengthBase[l] > length) --l;
  Literal(w, 257 + l);
  w.Bits(static_cast<std::uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
  int d = 29;
  while (kDistanceBase[d] > distance) --d;
  w.Code(static_cast<std::uint32_t>(d), 5);
  // From code 4 on, each pair of codes has one more extra bit. Distance 100 takes code 13, base
  // 97, so 5 extra bits hold the 3.
  int extra = d < 4 ? 0 : d / 2 - 1;
  w.Bits(static_cast<std::uint32_t>(distance - kDistanceBase[d]), extra);
}

void Chunk(std::vector<unsigned char>& file, const char* type,
           const std::vector<unsigned char>& data) {
  auto u32 = [&](std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) file.push_back(static_cast<unsigned char>(v >> s));
  };
  u32(static_cast<std::uint32_t>(data.size()));
  // The checksum covers type and data but not the length before them, so its start is noted here.
  // The length counts the data alone.
  std::size_t start = file.size();
  file.insert(file.end(), type, type + 4);
  file.insert(file.end(), data.begin(), data.end());
  u32(Crc(file.data() + start, file.size() - start) ^ 0xffffffffu);
}

}  // namespace

std::vector<unsigned char> PngWriter::EncodeFast(const Bitmap& image) {
  const int w = image.Width(), h = image.Height();
  // Three bytes per pixel and one filter byte in front of each row: 100 pixels make 301 bytes.
  const std::size_t stride = static_cast<std::size_t>(w) * 3 + 1;
  // Rows with the "difference from the left" filter.
  std::vector<unsigned char> raw(stride * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    unsigned char* row = raw.data() + stride * static_cast<std::size_t>(y);
    row[0] = 1;
    Rgba previous{};
    const std::uint32_t* pixels = image.Row(y);
    for (int x = 0; x < w; ++x) {
      Rgba p = Bitmap::Unpack(pixels[x]);
      unsigned char* out = row + 1 + static_cast<std::size_t>(x) * 3;
      // Differences wrap modulo 256, as the filter expects: 10 after 250 is stored as 16. The
      // first pixel of a row is compared with zero.
      out[0] = static_cast<unsigned char>(p.r - previous.r);
      out[1] = static_cast<unsigned char>(p.g - previous.g);
      out[2] = static_cast<unsigned char>(p.b - previous.b);
      previous = p;
    }
  }
  std::vector<unsigned char> z{0x78, 0x01};
  // A literal costs at most 9 bits, so even data without repeats fits in the extra quarter without
  // the vector growing.
  z.reserve(raw.size() + raw.size() / 4 + 64);
  BitWriter bits(z);
  bits.Bits(1, 1);  // the only block
  bits.Bits(1, 2);  // fixed codes
  const std::size_t n = raw.size();
  // Distance 1 catches runs of one byte, which flat colour turns into after filtering; `stride`
  // catches what repeats from the row above. On a tie the first wins, and its distance needs no
  // extra bits.
  const std::size_t distances[2] = {1, stride};
  std::size_t i = 0;
  while (i < n) {
    std::size_t bestLength = 0, bestDistance = 0;
    for (std::size_t d : distances) {
      // Deflate reaches back 32768 bytes at most, so rows wider than 10922 pixels use distance 1
      // alone. A match may overlap the bytes it produces: five equal bytes become one literal and
      // a match of length 4 at distance 1.
      if (i < d || d > 32768 || bestLength == 258) continue;
      std::size_t l = 0;
      while (l < 258 && i + l < n && raw[i + l] == raw[i + l - d]) ++l;
      if (l > bestLength) bestLength = l, bestDistance = d;
    }
    // Three bytes is the shortest match deflate can express.
    if (bestLength >= 3) {
      Match(bits, static_cast<int>(bestLength), static_cast<int>(bestDistance));
      i += bestLength;
    } else {
      Literal(bits, raw[i++]);
    }
  }
  // Symbol 256 ends the block and has to come before the padding.
  Literal(bits, 256);
  bits.Flush();
  // Adler-32, reduced once per run of bytes that cannot overflow.
  std::uint32_t a = 1, b = 0;
  // 5552 is the longest run for which `b` stays within 32 bits when both sums start below 65521.
  for (std::size_t start = 0; start < raw.size(); start += 5552) {
    std::size_t end = std::min(raw.size(), start + 5552);
    for (std::size_t k = start; k < end; ++k) {
      a += raw[k];
      b += a;
    }
    a %= 65521;
    b %= 65521;
  }
  // The sum is taken over the filtered bytes before compression and is stored with the high byte
  // first, unlike the deflate bits.
  std::uint32_t adler = (b << 16) | a;
  for (int s = 24; s >= 0; s -= 8) z.push_back(static_cast<unsigned char>(adler >> s));

  std::vector<unsigned char> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<unsigned char> header;
  for (std::uint32_t v : {static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h)})
    for (int s = 24; s >= 0; s -= 8) header.push_back(static_cast<unsigned char>(v >> s));
  header.insert(header.end(),
                {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, adaptive filters, no interlace
  Chunk(file, "IHDR", header);
  Chunk(file, "IDAT", z);
  Chunk(file, "IEND", {});
  return file;
}

bool PngWriter::Write(const Bitmap& image, const std::string& path, PngCompression compression,
                      std::string* error) {
  // The message is filled in only when the caller passed a string for it; the result is false
  // either way, so callers can return it directly.
  auto fail = [&](const std::string& why) {
    if (error) *error = "cannot write the screenshot " + path + ": " + why;
    return false;
  };
  if (image.Empty()) return fail("there is no picture");
  if (compression == PngCompression::Small) {
    if (IMG_SavePNG(image.Surface(), path.c_str()) != 0) return fail(IMG_GetError());
    return true;
  }
  std::vector<unsigned char> bytes = EncodeFast(image);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return fail("the file cannot be created");
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Closing comes first in the condition so that it also happens after a short write. Buffered
  // data may reach the disk only here, so a failed close counts as a failed write.
  written = std::fclose(f) == 0 && written;
  return written || fail("the disk refused the data");
}

}  // namespace cb
