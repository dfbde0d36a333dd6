#pragma once
// std::from_chars, also for floating-point numbers where the standard library reads only whole
// numbers with it (the WebAssembly compiler's libc++). There a number is read with strtof/strtod
// under from_chars's rules: no leading blanks, no '+', no hexadecimal, and the value left alone
// when the text is no number or out of range.

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace cb {

#if defined(__cpp_lib_to_chars)
inline constexpr bool kLibraryReadsFloats = true;
#else
inline constexpr bool kLibraryReadsFloats = false;
#endif

/// from_chars's reading of a float or double, through the C library.
template <class T>
std::from_chars_result FromCharsByStrtod(const char* first, const char* last, T& value) {
  static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>);
  std::string text(first, last);
  const std::size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
  if (text.size() == digits || text[digits] == '+' ||
      std::isspace(static_cast<unsigned char>(text[digits])))
    return {first, std::errc::invalid_argument};
  // from_chars reads "0x1p3" as the 0 before the x.
  if (text.compare(digits, 2, "0x") == 0 || text.compare(digits, 2, "0X") == 0)
    text.resize(digits + 1);
  char* end = nullptr;
  errno = 0;
  T read;
  if constexpr (std::is_same_v<T, float>)
    read = std::strtof(text.c_str(), &end);
  else
    read = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = read;
  return {stop, std::errc()};
}

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
  if constexpr (std::is_floating_point_v<T> && !kLibraryReadsFloats)
    return FromCharsByStrtod(first, last, value);
  else
    return std::from_chars(first, last, value);
}

}  // namespace cb
