/*
 * Runs nine sorting routines from one table of function pointers, so a shared case can give each
 * of them the same input and compare the result with std::sort. The shared cases cover seeded
 * random values, edge shapes and negative numbers; the rest pin down single routines and the tree,
 * list and stack helpers. RadixSort and CountingSort are expected to log a warning and leave the
 * vector alone when the values do not suit them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/devtools/SortArray.h"
#include "support/QuietEngine.h"

using game::SortArray;

namespace {

struct Routine {
  const char* name;
  void (*sort)(std::vector<int>&);
};

const Routine kSorting[] = {
    {"BubbleSort", SortArray::BubbleSort},     {"SelectionSort", SortArray::SelectionSort},
    {"InsertionSort", SortArray::InsertionSort}, {"ShellSort", SortArray::ShellSort},
    {"MergeSort", SortArray::MergeSort},       {"QuickSort", SortArray::QuickSort},
    {"CountingSort", SortArray::CountingSort}, {"RadixSort", SortArray::RadixSort},
    {"TreeSort", SortArray::TreeSort},
};

std::vector<int> RandomValues(eng::RandomGenerator& rng, int n, int lo, int hi) {
  std::vector<int> v(static_cast<size_t>(n));
  for (int& x : v) x = rng.Range(lo, hi + 1);
  return v;
}

std::vector<int> Sorted(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST(SortArrayTest, EveryRoutineSortsThirtyTwoRandomValues) {
  for (const Routine& r : kSorting) {
    for (uint64_t seed : {1u, 2u, 3u, 99u}) {
      // A new generator for each routine and seed means all routines sort the same values, and the
      // name and seed in a failure are enough to repeat it.
      eng::RandomGenerator rng(seed);
      std::vector<int> v = RandomValues(rng, 32, 0, 1023);
      const std::vector<int> expected = Sorted(v);
      r.sort(v);
      EXPECT_EQ(v, expected) << r.name << ", seed " << seed;
    }
  }
}

TEST(SortArrayTest, EdgeShapesSortToo) {
  const std::vector<std::vector<int>> shapes = {
      {}, {7}, {2, 1}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {9, 8, 7, 6, 5, 4, 3, 2, 1}, {4, 4, 4, 4}, {0, 1023, 0, 1023, 512}};
  for (const Routine& r : kSorting) {
    for (const auto& shape : shapes) {
      std::vector<int> v = shape;
      r.sort(v);
      EXPECT_EQ(v, Sorted(shape)) << r.name << " of " << shape.size() << " values";
    }
  }
}

TEST(SortArrayTest, ComparisonSortsAndCountingSortHandleNegativeValues) {
  eng::RandomGenerator rng(5);
  const std::vector<int> values = RandomValues(rng, 40, -500, 500);
  for (const Routine& r : kSorting) {
    // RadixSort refuses a vector with a negative value and leaves it unsorted, so comparing it
    // here would fail.
    if (r.sort == SortArray::RadixSort) continue;
    std::vector<int> v = values;
    r.sort(v);
    EXPECT_EQ(v, Sorted(values)) << r.name;
  }
}

TEST(SortArrayTest, RadixSortOrdersByEveryDigit) {
  std::vector<int> v{5, 100, 42};
  SortArray::RadixSort(v);
  EXPECT_EQ(v, (std::vector<int>{5, 42, 100}));
  // The nine-digit 999999999 and the ten-digit 1000000000 land in the right order only if the
  // tenth digit counts too, and the largest int checks that the place value does not overflow on
  // the way.
  std::vector<int> big{2147483647, 0, 1000000000, 999999999};
  SortArray::RadixSort(big);
  EXPECT_EQ(big, (std::vector<int>{0, 999999999, 1000000000, 2147483647}));
}

TEST(SortArrayTest, RoutinesThatCannotSortTheValuesSayItAndChangeNothing) {
  testsupport::QuietEngine quiet;
  eng::LogCapture& log = quiet.log;
  std::vector<int> negative{3, -1, 2};
  SortArray::RadixSort(negative);
  EXPECT_EQ(negative, (std::vector<int>{3, -1, 2}));
  // The span here is 4000000000, more than a 32-bit int can hold and far too wide for one counter
  // per value.
  std::vector<int> wide{2000000000, -2000000000, 0};
  SortArray::CountingSort(wide);
  EXPECT_EQ(wide, (std::vector<int>{2000000000, -2000000000, 0}));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "RadixSort"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "CountingSort"));
}

TEST(SortArrayTest, TreeSortKeepsDuplicates) {
  std::vector<int> v{3, 1, 3, 2, 3, 1};
  SortArray::TreeSort(v);
  EXPECT_EQ(v, (std::vector<int>{1, 1, 2, 3, 3, 3}));
  SortArray::Tree tree;
  for (int x : {5, 5, 5}) tree.AddNode(x);
  EXPECT_EQ(tree.count, 3);
  EXPECT_EQ(tree.ToArr(), (std::vector<int>{5, 5, 5}));
}

TEST(SortArrayTest, TheListGrowsByEightSlotsWhenAnAppendFillsIt) {
  SortArray::List list;
  EXPECT_EQ(list.capacity(), 8);
  for (int i = 0; i < 7; ++i) list.Add(i * 10);
  EXPECT_EQ(list.capacity(), 8);
  // The eighth value fills the last slot and the list grows at once, from 8 to 16; the sixteenth
  // takes it to 24, which still holds twenty.
  list.Add(70);
  EXPECT_EQ(list.capacity(), 16);
  for (int i = 8; i < 20; ++i) list.Add(i * 10);
  EXPECT_EQ(list.count, 20);
  EXPECT_EQ(list.capacity(), 24);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(list.Get(i), i * 10);
  EXPECT_EQ(list.Get(20), 0);
  EXPECT_EQ(list.Get(-1), 0);
}

TEST(SortArrayTest, TheStackPopsTheLastPushedFirst) {
  SortArray::Stack stack;
  for (int i = 1; i <= 10; ++i) stack.Push(i);
  EXPECT_EQ(stack.count, 10);
  EXPECT_EQ(stack.capacity(), 16);
  for (int i = 10; i >= 1; --i) EXPECT_EQ(stack.Pop(), i);
  EXPECT_EQ(stack.count, 0);
  // Popping an empty stack gives 0 and must not take the count below zero.
  EXPECT_EQ(stack.Pop(), 0);
  EXPECT_EQ(stack.count, 0);
}

TEST(SortArrayTest, SwapOfAPlaceWithItselfChangesNothing) {
  std::vector<int> v{1, 2, 3};
  SortArray::Swap(v, 1, 1);
  EXPECT_EQ(v, (std::vector<int>{1, 2, 3}));
  SortArray::Swap(v, 0, 2);
  EXPECT_EQ(v, (std::vector<int>{3, 2, 1}));
}

}  // namespace
