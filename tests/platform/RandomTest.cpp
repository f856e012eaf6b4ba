#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/Mathf.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Random.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"

namespace platform {
namespace {

constexpr uint32_t kSeed = 2024;

// Which of the six cube faces a direction points through; uniform directions hit each
// about equally often.
int Face(Vector3 v) {
  Vector3 a(std::abs(v.x), std::abs(v.y), std::abs(v.z));
  int axis = a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
  float component = axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
  return 2 * axis + (component < 0.0f ? 1 : 0);
}

void ExpectSpreadOverFaces(const std::vector<Vector3>& directions) {
  std::array<int, 6> counts{};
  for (Vector3 v : directions) ++counts[Face(v)];
  double expected = double(directions.size()) / 6.0;
  for (int face = 0; face < 6; ++face) {
    EXPECT_NEAR(counts[face], expected, 0.15 * expected) << "face " << face;
  }
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
  Random a(kSeed);
  Random b(kSeed);
  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(a.Range(-50, 50), b.Range(-50, 50));
    ASSERT_EQ(a.Range(-2.0f, 3.0f), b.Range(-2.0f, 3.0f));
    ASSERT_EQ(a.Value(), b.Value());
    ASSERT_EQ(a.RotationUniform(), b.RotationUniform());
    ASSERT_EQ(a.InsideUnitSphere(), b.InsideUnitSphere());
    ASSERT_EQ(a.OnUnitSphere(), b.OnUnitSphere());
    ASSERT_EQ(a.InsideUnitCircle(), b.InsideUnitCircle());
  }
}

TEST(RandomTest, ReseedingRestartsAndOtherSeedsDiffer) {
  Random fresh(kSeed);
  Random reused(kSeed + 1);
  Random other(kSeed + 1);
  reused.Range(0, 10);
  reused.Seed(kSeed);
  int differences = 0;
  for (int i = 0; i < 20; ++i) {
    int value = fresh.Range(0, 1 << 30);
    ASSERT_EQ(reused.Range(0, 1 << 30), value);
    if (other.Range(0, 1 << 30) != value) ++differences;
  }
  EXPECT_GT(differences, 15);
}

TEST(RandomTest, MatchesTheReferenceMersenneTwister) {
  // Worked out independently from the reference MT19937 with seed 2024: a change here
  // breaks replays and shared seeds across platforms.
  Random random(kSeed);
  for (int expected : {588, 757, 699, 738, 188}) EXPECT_EQ(random.Range(0, 1000), expected);
  for (int expected : {-2, -7, 1, -5, 2}) EXPECT_EQ(random.Range(-7, 3), expected);
  for (float expected : {0.106062829f, 0.0373535752f, 0.727240145f}) {
    EXPECT_EQ(random.Value(), expected);
  }
}

TEST(RandomTest, IntRangeExcludesTheUpperBoundAndHitsEveryValue) {
  Random random(kSeed);
  std::array<int, 7> counts{};
  for (int i = 0; i < 2000; ++i) {
    int value = random.Range(-3, 4);
    ASSERT_GE(value, -3);
    ASSERT_LT(value, 4);
    ++counts[value + 3];
  }
  for (int count : counts) EXPECT_GT(count, 0);
}

TEST(RandomTest, IntRangeOfNothingGivesTheMinimum) {
  Random random(kSeed);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 2), 5);
  EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(RandomTest, IntRangeIsUnbiasedOverHugeSpans) {
  // A span of three quarters of 2^32: plain modulo makes the lowest third twice as likely,
  // and an unrejected multiply favours every third value the same way.
  Random random(kSeed);
  constexpr int kDraws = 6000;
  int lowThird = 0;
  int multiplesOfThree = 0;
  for (int i = 0; i < kDraws; ++i) {
    int64_t offset = int64_t(random.Range(INT_MIN, 1 << 30)) - INT_MIN;
    ASSERT_GE(offset, 0);
    ASSERT_LT(offset, 3LL << 30);
    if (offset < (1LL << 30)) ++lowThird;
    if (offset % 3 == 0) ++multiplesOfThree;
  }
  EXPECT_NEAR(lowThird / double(kDraws), 1.0 / 3.0, 0.04);
  EXPECT_NEAR(multiplesOfThree / double(kDraws), 1.0 / 3.0, 0.04);
}

TEST(RandomTest, FloatRangeStaysInsideEitherWayRound) {
  Random random(kSeed);
  float lowest = 1.0f;
  float highest = 0.0f;
  for (int i = 0; i < 5000; ++i) {
    float value = random.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
    float forwards = random.Range(-3.0f, 7.0f);
    ASSERT_GE(forwards, -3.0f);
    ASSERT_LE(forwards, 7.0f);
    float backwards = random.Range(7.0f, -3.0f);
    ASSERT_GE(backwards, -3.0f);
    ASSERT_LE(backwards, 7.0f);
  }
  EXPECT_LT(lowest, 0.01f);
  EXPECT_GT(highest, 0.99f);
}

TEST(RandomTest, DegenerateFloatRangeReturnsItsOnlyValue) {
  Random random(kSeed);
  for (float bound : {2.5f, -0.1f, 0.0f, 1e30f}) {
    for (int i = 0; i < 50; ++i) ASSERT_EQ(random.Range(bound, bound), bound);
  }
}

TEST(RandomTest, RotationUniformIsUnitAndPointsEverywhere) {
  Random random(kSeed);
  std::vector<Vector3> forwards;
  int withinQuarterTurn = 0;
  constexpr int kDraws = 6000;
  for (int i = 0; i < kDraws; ++i) {
    Quaternion q = random.RotationUniform();
    ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    forwards.push_back(q * Vector3::Forward());
    if (Quaternion::Angle(Quaternion::Identity(), q) < 90.0f) ++withinQuarterTurn;
  }
  ExpectSpreadOverFaces(forwards);
  // For uniform rotations P(angle < theta) = (theta - sin theta) / pi; about 0.18 at 90
  // degrees. Independent uniform Euler angles would give about a third.
  EXPECT_NEAR(withinQuarterTurn / double(kDraws), (Mathf::kPi / 2 - 1) / Mathf::kPi, 0.03);
}

TEST(RandomTest, SpherePointsAreUniform) {
  Random random(kSeed);
  std::vector<Vector3> onSphere;
  int innerHalfRadius = 0;
  constexpr int kDraws = 6000;
  for (int i = 0; i < kDraws; ++i) {
    Vector3 inside = random.InsideUnitSphere();
    ASSERT_LE(inside.SqrMagnitude(), 1.0f);
    if (inside.Magnitude() < 0.5f) ++innerHalfRadius;
    Vector3 surface = random.OnUnitSphere();
    ASSERT_NEAR(surface.Magnitude(), 1.0f, 1e-6f);
    onSphere.push_back(surface);
  }
  // Volume grows with the cube of the radius.
  EXPECT_NEAR(innerHalfRadius / double(kDraws), 1.0 / 8.0, 0.02);
  ExpectSpreadOverFaces(onSphere);
}

TEST(RandomTest, CirclePointsAreUniform) {
  Random random(kSeed);
  int innerHalfRadius = 0;
  constexpr int kDraws = 6000;
  for (int i = 0; i < kDraws; ++i) {
    Vector2 point = random.InsideUnitCircle();
    ASSERT_LT(point.SqrMagnitude(), 1.0f);
    if (point.Magnitude() < 0.5f) ++innerHalfRadius;
  }
  // Area grows with the square of the radius.
  EXPECT_NEAR(innerHalfRadius / double(kDraws), 1.0 / 4.0, 0.03);
}

}  // namespace
}  // namespace platform
