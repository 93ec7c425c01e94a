/*
 * Checks two lists that keep numbers as lines of text: MyAdd appends a value and returns its
 * zero-based index, MyGet parses a line back by one-based position, and MyGetDiff subtracts two
 * lines. Positions outside the list and lines without a number yield 0 instead of an error.
 */
#include "util/listen.h"

#include <gtest/gtest.h>

namespace {

TEST(ListenTest, IntegerListAddsTextAndReadsOneBased) {
  TIntegerList l;
  EXPECT_EQ(l.MyAdd(7), 0);
  EXPECT_EQ(l.MyAdd(-2147483647 - 1), 1);
  EXPECT_EQ(l.Add("12a"), 2);
  EXPECT_EQ(l.lines[0], "7");
  EXPECT_EQ(l.MyGet(1), 7);
  EXPECT_EQ(l.MyGet(2), -2147483647 - 1);
  EXPECT_EQ(l.MyGet(3), 0);  // no integer
  EXPECT_EQ(l.MyGet(0), 0);
  EXPECT_EQ(l.MyGet(4), 0);
  EXPECT_EQ(l.MyGet(-2147483647 - 1), 0);
  l.Clear();
  EXPECT_EQ(l.Count(), 0);
  EXPECT_EQ(l.MyGet(1), 0);
}

TEST(ListenTest, DoubleListKeepsValues) {
  TDoubleList l;
  EXPECT_EQ(l.MyAdd(0.3), 0);
  EXPECT_EQ(l.MyAdd(-1234.5), 1);
  EXPECT_EQ(l.MyAdd(1e-300), 2);
  // Fifteen significant digits in the text are enough for 0.3 to read back equal below.
  EXPECT_EQ(l.lines[0], " 3.00000000000000E-0001");
  EXPECT_EQ(l.MyGet(1), 0.3);
  EXPECT_EQ(l.MyGet(2), -1234.5);
  EXPECT_EQ(l.MyGet(3), 1e-300);
  EXPECT_EQ(l.MyGet(0), 0.0);
  EXPECT_EQ(l.MyGet(4), 0.0);
  l.Add("3,5");
  EXPECT_EQ(l.MyGet(4), 3.5);
  l.Add("x");
  EXPECT_EQ(l.MyGet(5), 0.0);
}

TEST(ListenTest, DoubleListDiff) {
  TDoubleList l;
  l.MyAdd(1.0);
  l.MyAdd(4.0);
  l.MyAdd(10.0);
  // nr2 = 0 means the line after nr1: {2, 0} gives 10 - 4 = 6. With nr1 = 2147483647 that
  // successor would not fit int32_t.
  struct Fall {
    int32_t nr1, nr2;
    double diff;
  } faelle[] = {
      {1, 2, 3.0},  {1, 0, 3.0},  {2, 0, 6.0},  {2, 1, -3.0}, {1, 3, 9.0}, {3, 3, 0.0},
      {3, 0, 0.0},  // no line after the last
      {0, 1, 0.0},  {1, 4, 0.0},  {4, 1, 0.0},  {-1, 0, 0.0},
      {2147483647, 0, 0.0}, {-2147483647 - 1, 1, 0.0},
  };
  for (const Fall& f : faelle) EXPECT_EQ(l.MyGetDiff(f.nr1, f.nr2), f.diff) << f.nr1 << ", " << f.nr2;

  // This line does not count as 0 in a difference, which would give 0 - 10 = -10 for (3, 0).
  l.Add("keine Zahl");
  EXPECT_EQ(l.MyGetDiff(3, 0), 0.0);
  EXPECT_EQ(l.MyGetDiff(4, 1), 0.0);
}

}  // namespace
