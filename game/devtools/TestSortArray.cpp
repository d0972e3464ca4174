/*
 * Runs the sorting routines one after another through a shared function pointer type, each on its
 * own fresh random array. The verdict rests on comparing neighbours, so true means ascending order
 * and nothing more.
 */
#include "game/devtools/TestSortArray.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/IListExtension.h"
#include "game/devtools/SortArray.h"

namespace game {

ENG_REGISTER(TestSortArray)

bool TestSortArray::Check(const std::string& name, void (*sort)(std::vector<int>&)) {
  eng::Log::Info(name);
  std::vector<int> arr(COUNT);
  // The upper bound is exclusive, hence the + 1. Values are never negative, which RadixSort
  // requires, and their range stays far below CountingSort's limit.
  for (int& v : arr) v = eng::Random::Range(0, MAX_VALUE + 1);
  eng::Log::Info(IListExtension::Jion(arr, ", "));
  sort(arr);
  bool ordered = true;
  for (size_t i = 1; i < arr.size(); ++i) {
    if (arr[i] < arr[i - 1]) {
      eng::Log::Error("Sort Error !!!!");
      ordered = false;
      break;
    }
  }
  eng::Log::Info(IListExtension::Jion(arr, ", "));
  return ordered;
}

void TestSortArray::Start() {
  struct Routine {
    const char* name;
    void (*sort)(std::vector<int>&);
  };
  // The member's pointer type selects the one-argument QuickSort over its private overload.
  static const Routine routines[] = {
      {"BubbleSort", SortArray::BubbleSort},     {"SelectionSort", SortArray::SelectionSort},
      {"InsertionSort", SortArray::InsertionSort}, {"ShellSort", SortArray::ShellSort},
      {"MergeSort", SortArray::MergeSort},       {"QuickSort", SortArray::QuickSort},
      {"CountingSort", SortArray::CountingSort}, {"RadixSort", SortArray::RadixSort},
      {"TreeSort", SortArray::TreeSort},
  };
  for (const Routine& r : routines) Check(r.name, r.sort);
}

}  // namespace game
