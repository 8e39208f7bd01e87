// Decimal numbers read alike on the desktop and in the browser build.
#include "engine/core/Numbers.h"

#include <gtest/gtest.h>

using engine::ParseFiniteDouble;

// Besides malformed text, this pins down forms that common parsers accept: a leading plus or
// space, infinities, NaN, hexadecimal. 1e999 is well formed but exceeds a double's range.
TEST(Numbers, ReadsPlainDecimalsOnly) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"12", true, 12},  {"-0.5", true, -0.5}, {".25", true, 0.25}, {"1e-3", true, 0.001}, {"2E+2", true, 200},
      {"", false, 0},    {"-", false, 0},      {"+1", false, 0},    {" 1", false, 0},      {"1 ", false, 0},
      {"inf", false, 0}, {"-nan", false, 0},   {"0x10", false, 0},  {"1e999", false, 0},   {"1.2.3", false, 0},
      {"e5", false, 0},  {"12abc", false, 0},
  };
  for (const Case& c : cases) {
    // Compared only after success, so the test leaves open what a refused text does to it.
    double out = -1;
    EXPECT_EQ(ParseFiniteDouble(c.text, out), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_DOUBLE_EQ(out, c.value) << c.text;
    }
  }
}
