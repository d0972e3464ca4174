/*
 * Starts the component that runs the sorting routines and judges it by its log: the order of the
 * names, the number of values and the absence of errors. The second case gives its check a routine
 * that does nothing, to prove that an unsorted array is reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/devtools/TestSortArray.h"
#include "support/EngineFixture.h"

namespace {

TEST(TestSortArrayTest, StartingItRunsEveryRoutineInOrderWithoutASortError) {
  testsupport::EngineFixture fx;
  fx.Start();
  eng::LogCapture log;
  eng::Node::Create("Dev")->AddComponent<game::TestSortArray>();
  fx.Frames(1);
  const std::vector<std::string> names{"BubbleSort", "SelectionSort", "InsertionSort", "ShellSort", "MergeSort",
                                       "QuickSort",  "CountingSort",  "RadixSort",     "TreeSort"};
  // Per routine: its name, the values, the sorted values.
  ASSERT_EQ(log.entries().size(), names.size() * 3);
  // Each routine owns three entries in a row, so routine 2 has its name at index 6 and its
  // unsorted values at 7. COUNT values joined by commas contain COUNT - 1 of them.
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(log.entries()[i * 3].text, names[i]);
    const std::string& values = log.entries()[i * 3 + 1].text;
    EXPECT_EQ(std::count(values.begin(), values.end(), ','), game::TestSortArray::COUNT - 1) << values;
  }
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST(TestSortArrayTest, AnArrayLeftOutOfOrderIsReportedAsASortError) {
  testsupport::EngineFixture fx;
  fx.Start();
  eng::LogCapture log;
  // A routine that leaves the values as they came (32 random values are never in order).
  EXPECT_FALSE(game::TestSortArray::Check("NoSort", [](std::vector<int>&) {}));
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Sort Error !!!!"));
}

}  // namespace
