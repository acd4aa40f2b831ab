/*
 * Checks how ValueToColor maps a value between a maximum and a minimum to a colour running from
 * blue over cyan, green and yellow to red, with red in the lowest byte, and how CColorRange finds
 * its limits.
 */
#include <gtest/gtest.h>

#include "ColorScale.h"

namespace {
int Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
}  // namespace

TEST(ColorScale, FivePointScale) {
  struct Case {
    double value;
    int colour;
  };
  const Case cases[] = {
      {0, Rgb(0, 0, 255)},     {25, Rgb(0, 255, 255)}, {50, Rgb(0, 255, 0)},  {75, Rgb(255, 255, 0)},
      {100, Rgb(255, 0, 0)},   {-1, Rgb(0, 0, 255)}, {101, Rgb(255, 0, 0)},
      {12.5, Rgb(0, 127, 255)},
  };
  for (const Case& c : cases) EXPECT_EQ(ValueToColor(c.value, 100, 0), c.colour) << c.value;
  // 340 of 1020 lies a third into the second quarter, where blue falls from 255 to 0, which leaves
  // 170.
  EXPECT_EQ(ValueToColor(340, 1020, 0), Rgb(0, 255, 170)) << "one third of the way up";
}

TEST(ColorScale, EqualMaximumAndMinimum) {
  EXPECT_EQ(ValueToColor(3, 3, 3), Rgb(0, 0, 255));
  EXPECT_EQ(ValueToColor(4, 3, 3), Rgb(255, 0, 0));
  EXPECT_EQ(ValueToColor(2, 3, 3), Rgb(0, 0, 255));
}

TEST(ColorScale, RangeOfValues) {
  CMatrix v(4);
  v.At(0) = 2;
  v.At(1) = -1;
  v.At(2) = 7;
  v.At(3) = 3;
  CColorRange range;
  range.SetValues(v);
  EXPECT_EQ(range.Maximum(), 7);
  EXPECT_EQ(range.Minimum(), -1);
  EXPECT_EQ(range.Color(7), Rgb(255, 0, 0));
}
