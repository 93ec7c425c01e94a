// The polygon area's point store, inside test and segment clipping.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "plot/kern.h"
#include "plot/schraff.h"
#include "plot/schraffghost.h"

namespace {

struct Stueck {
  double x1, y1, x2, y2;
};

// Records the inside pieces instead of drawing them.
class Aufzeichner : public tschraff {
 public:
  void verbindeab(double x1, double y1, double x2, double y2) override { stuecke.push_back({x1, y1, x2, y2}); }
  std::vector<Stueck> stuecke;
};

class Schraff : public ::testing::Test {
 protected:
  void SetUp() override {
    alt_ = kernzustand.ohnepolyclip;
    kernzustand.ohnepolyclip = 0;
    // A U open at the top: the gap runs from x = 10 to 20 down to y = 10.
    for (auto [x, y] : std::array<std::pair<double, double>, 8>{
             {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}}})
      u_.add(x, y);
  }
  void TearDown() override { kernzustand.ohnepolyclip = alt_; }
  uint8_t alt_ = 1;
  Aufzeichner u_;
};

}  // namespace

TEST_F(Schraff, SegmentThroughAConcaveAreaGivesPiecesInAscendingX) {
  for (auto [xa, xb] : {std::pair{-5.0, 35.0}, {35.0, -5.0}}) {
    u_.stuecke.clear();
    ASSERT_TRUE(u_.myverbinde(xa, 20, xb, 20));
    ASSERT_EQ(u_.stuecke.size(), 2u);
    EXPECT_DOUBLE_EQ(u_.stuecke[0].x1, 0.0);
    EXPECT_DOUBLE_EQ(u_.stuecke[0].x2, 10.0);
    EXPECT_DOUBLE_EQ(u_.stuecke[1].x1, 20.0);
    EXPECT_DOUBLE_EQ(u_.stuecke[1].x2, 30.0);
    EXPECT_DOUBLE_EQ(u_.stuecke[1].y2, 20.0);
  }
}

TEST_F(Schraff, InsideStartRunsToTheFirstCrossing) {
  ASSERT_TRUE(u_.myverbinde(5, 5, 50, 5));
  ASSERT_EQ(u_.stuecke.size(), 1u);
  // Two entries keep the order found: the crossings come before the ends.
  EXPECT_DOUBLE_EQ(u_.stuecke[0].x1, 30.0);
  EXPECT_DOUBLE_EQ(u_.stuecke[0].x2, 5.0);
  u_.stuecke.clear();
  EXPECT_TRUE(u_.myverbinde(40, 5, 50, 5));  // wholly outside: done, nothing drawn
  EXPECT_TRUE(u_.stuecke.empty());
}

TEST_F(Schraff, NoClipPolygonMeansNothingIsDone) {
  kernzustand.ohnepolyclip = 1;
  EXPECT_FALSE(u_.myverbinde(-5, 20, 35, 20));
  kernzustand.ohnepolyclip = 0;
  Aufzeichner zwei;
  zwei.add(0, 0);
  zwei.add(1, 1);
  EXPECT_FALSE(zwei.myverbinde(-5, 0.5, 5, 0.5));
  EXPECT_TRUE(u_.stuecke.empty());
  EXPECT_TRUE(zwei.stuecke.empty());
}

TEST_F(Schraff, PointInsideFollowsTheEvenOddRule) {
  EXPECT_TRUE(u_.punktistdrin(5, 20, false));
  EXPECT_FALSE(u_.punktistdrin(15, 20, false));  // in the gap
  EXPECT_FALSE(u_.punktistdrin(40, 20, false));  // outside the box
  EXPECT_TRUE(u_.punktistdrin(25, 5, true));

  myschraffghost.init();
  kernzustand.ohnepolyclip = 1;
  EXPECT_TRUE(myschraffghost.clippunktistdrin(1e9, 1e9));
  kernzustand.ohnepolyclip = 0;
  EXPECT_TRUE(myschraffghost.clippunktistdrin(1e9, 1e9));  // fewer than 3 points
  for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {0.0, 10.0}}) myschraffghost.add(x, y);
  EXPECT_FALSE(myschraffghost.clippunktistdrin(9, 9));
  EXPECT_TRUE(myschraffghost.clippunktistdrin(2, 2));
  myschraffghost.init();
}

TEST_F(Schraff, PointStoreHoldsAtMost5000Points) {
  tschraff s;
  for (int i = 1; i <= tschraff::maxanz; ++i) ASSERT_EQ(s.add(i, -i), i);
  EXPECT_EQ(s.add(1, 1), 0);
  EXPECT_EQ(s.getanz(), 5000);
  EXPECT_EQ(s.getxwert(5000), 5000.0);
  EXPECT_EQ(s.getxwert(0), 5000.0);  // entry 0 mirrors the last point
  EXPECT_EQ(s.getywert(5001), 0.0);
  s.init();
  EXPECT_EQ(s.getanz(), 0);
}
