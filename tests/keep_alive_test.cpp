#include "fill/keep_alive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <utility>
#include <vector>

#include "fill/scan/sort_in_steps.h"

namespace Scanfill {
namespace {

using namespace std::chrono_literals;

// A clock that moves only when told to.
struct FakeClock {
  KeepAliveTimer::Clock::time_point now{};
  std::function<KeepAliveTimer::Clock::time_point()> reader() {
    return [this] { return now; };
  }
};

// Enough steps for the timer to look at its clock once.
constexpr std::size_t kClockRead = KeepAliveTimer::kStepsBetweenClockReads;

TEST(KeepAliveTimer, HandsBackOnlyOnceTheIntervalHasPassed) {
  FakeClock clock;
  int calls = 0;
  KeepAliveTimer timer([&] { return ++calls, true; }, clock.reader());

  clock.now += KeepAliveTimer::kInterval - 1us;
  EXPECT_TRUE(timer.count(kClockRead));
  EXPECT_EQ(calls, 0);
  clock.now += 1us;
  EXPECT_TRUE(timer.count(kClockRead - 1));
  EXPECT_EQ(calls, 0) << "the clock is read only every few thousand steps";
  EXPECT_TRUE(timer.count());
  EXPECT_EQ(calls, 1);
  // The interval starts again when the caller gives the thread back.
  EXPECT_TRUE(timer.count(kClockRead));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(timer.keepAliveNow());
  EXPECT_EQ(calls, 2);
}

TEST(KeepAliveTimer, StopsForGoodOnceKeepAliveSaysSo) {
  FakeClock clock;
  int calls = 0;
  KeepAliveTimer timer([&] { return ++calls < 2; }, clock.reader());
  EXPECT_TRUE(timer.keepAliveNow());
  EXPECT_FALSE(timer.keepAliveNow());
  EXPECT_TRUE(timer.stopped());
  clock.now += 1h;
  EXPECT_FALSE(timer.count(kClockRead));
  EXPECT_FALSE(timer.keepAliveNow());
  EXPECT_EQ(calls, 2) << "a stopped run asks no more";
}

TEST(KeepAliveTimer, WithoutKeepAliveNeverStops) {
  KeepAliveTimer timer;
  EXPECT_TRUE(timer.count(1 << 30));
  EXPECT_TRUE(timer.keepAliveNow());
  EXPECT_FALSE(timer.stopped());
}

// Pairs sorted by their first member only, so that the second tells equal keys apart.
using Item = std::pair<int, int>;
bool byKey(const Item& a, const Item& b) { return a.first < b.first; }

std::vector<Item> randomItems(std::size_t n, int keys) {
  std::mt19937 random(static_cast<unsigned>(n));
  std::uniform_int_distribution<int> key(0, keys - 1);
  std::vector<Item> items(n);
  for (std::size_t i = 0; i < n; ++i) items[i] = {key(random), static_cast<int>(i)};
  return items;
}

// Sizes around the step, where the work splits into blocks and merges of uneven runs.
const std::size_t kSizes[] = {
    0, 1, 2, kSortStep - 1, kSortStep, kSortStep + 1, 3 * kSortStep + 5, 100'000};

TEST(SortInSteps, SortsLikeStdSort) {
  for (const std::size_t n : kSizes) {
    for (const int keys : {3, 1'000'000}) {
      SCOPED_TRACE(testing::Message() << n << " items, " << keys << " keys");
      std::vector<Item> items = randomItems(n, keys);
      std::vector<Item> expected = items;
      std::stable_sort(expected.begin(), expected.end(), byKey);
      KeepAliveTimer timer;
      ASSERT_TRUE(sortInSteps(items, 0, items.size(), byKey, timer));
      // Equal keys may come in any order; the keys and the items as a whole must agree.
      ASSERT_TRUE(std::is_sorted(items.begin(), items.end(), byKey));
      std::vector<Item> sortedItems = items;
      std::sort(sortedItems.begin(), sortedItems.end());
      std::sort(expected.begin(), expected.end());
      ASSERT_EQ(sortedItems, expected);
    }
  }
}

TEST(SortInSteps, SortsOnlyTheGivenRange) {
  std::vector<Item> items = randomItems(3 * kSortStep, 50);
  const std::vector<Item> before = items;
  KeepAliveTimer timer;
  ASSERT_TRUE(sortInSteps(items, 100, 2 * kSortStep + 7, byKey, timer));
  EXPECT_TRUE(std::equal(items.begin(), items.begin() + 100, before.begin()));
  EXPECT_TRUE(std::equal(items.begin() + 2 * kSortStep + 7, items.end(),
                         before.begin() + 2 * kSortStep + 7));
  EXPECT_TRUE(std::is_sorted(items.begin() + 100, items.begin() + 2 * kSortStep + 7, byKey));
}

TEST(MergeInSteps, MergesStablyLikeStdMerge) {
  for (const std::size_t n : kSizes) {
    for (const std::size_t leftSize : {std::size_t{0}, n / 3, n - n / 3, n}) {
      SCOPED_TRACE(testing::Message() << n << " items, " << leftSize << " on the left");
      std::vector<Item> items = randomItems(n, 7);
      std::stable_sort(items.begin(), items.begin() + leftSize, byKey);
      std::stable_sort(items.begin() + leftSize, items.end(), byKey);
      std::vector<Item> expected;
      std::merge(items.begin(), items.begin() + leftSize, items.begin() + leftSize, items.end(),
                 std::back_inserter(expected), byKey);
      KeepAliveTimer timer;
      ASSERT_TRUE(mergeInSteps(items, 0, leftSize, items.size(), byKey, timer));
      ASSERT_EQ(items, expected);
    }
  }
}

// Each step hands the thread back when due; a stop ends the sort at once.
TEST(SortInSteps, HandsBackBetweenStepsAndStopsWhenTold) {
  int calls = 0;
  // Every look at this clock finds the interval over.
  KeepAliveTimer::Clock::time_point now{};
  KeepAliveTimer timer([&] { return ++calls < 5; },
                       [&] { return now += KeepAliveTimer::kInterval; });
  std::vector<Item> items = randomItems(40 * kSortStep, 1000);
  EXPECT_FALSE(sortInSteps(items, 0, items.size(), byKey, timer));
  EXPECT_EQ(calls, 5);
  EXPECT_TRUE(timer.stopped());
}

}  // namespace
}  // namespace Scanfill
