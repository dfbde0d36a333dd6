/*
 * Feeds each text to std::from_chars and to FromCharsByStrtod, as float and as double, and demands
 * the same error, the same stopping point and the same value. No expected results are written
 * down; the standard library of the running build supplies them.
 */
#include "platform/base/charconv.h"

#include <gtest/gtest.h>

#include <string>

using namespace cb;

namespace {

struct Reading {
  std::string text;
};

void PrintTo(const Reading& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class FromCharsByStrtodTest : public ::testing::TestWithParam<Reading> {};

// The browser build reads numbers through the C library: it must take and refuse what
// std::from_chars takes and refuses, stop where it stops and leave the value alone as it does.
TEST_P(FromCharsByStrtodTest, ReadsAsTheStandardLibraryDoes) {
  const std::string& text = GetParam().text;
  const char* first = text.data();
  const char* last = first + text.size();
  // No text here reads as -7, so a value written despite an error shows up as a difference.
  float expectedFloat = -7, readFloat = -7;
  auto expected = std::from_chars(first, last, expectedFloat);
  auto read = FromCharsByStrtod(first, last, readFloat);
  EXPECT_EQ(read.ec, expected.ec);
  EXPECT_EQ(read.ptr - first, expected.ptr - first);
  EXPECT_EQ(readFloat, expectedFloat);
  double expectedDouble = -7, readDouble = -7;
  expected = std::from_chars(first, last, expectedDouble);
  read = FromCharsByStrtod(first, last, readDouble);
  EXPECT_EQ(read.ec, expected.ec);
  EXPECT_EQ(read.ptr - first, expected.ptr - first);
  EXPECT_EQ(readDouble, expectedDouble);
}

// Test names must differ and may hold just letters, digits and underscores. The index keeps "+1"
// and " 1" apart, which both turn into "_1".
std::string Name(const ::testing::TestParamInfo<Reading>& info) {
  std::string name;
  for (char c : info.param.text) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return std::to_string(info.index) + "_" + name;
}

INSTANTIATE_TEST_SUITE_P(Numbers, FromCharsByStrtodTest,
                         ::testing::Values(Reading{"0.0166667"}, Reading{"-3.25"}, Reading{"12"},
                                           Reading{"1e3"}, Reading{".5"}, Reading{"7."},
                                           Reading{"2.5 s"}, Reading{"3x"}),
                         Name);
// Plain strtod would skip the space, take the plus sign and read "0x10" as 16; std::from_chars
// reads 0 there and stops at the "x".
INSTANTIATE_TEST_SUITE_P(Refused, FromCharsByStrtodTest,
                         ::testing::Values(Reading{""}, Reading{"-"}, Reading{"+1"}, Reading{" 1"},
                                           Reading{"-+1"}, Reading{"0x10"}, Reading{"-0x1p3"},
                                           Reading{"abc"}, Reading{"1e400"}, Reading{"1e-400"}),
                         Name);

}  // namespace
