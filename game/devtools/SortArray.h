// Sorting routines on integer arrays, kept as a developer exercise: each sorts in
// place into ascending order, with the small growable list, stack and search tree
// that some of them use.
#pragma once
#include <memory>
#include <vector>

namespace game {

class SortArray {
 public:
  // A growable list: 8 slots at first, 8 more whenever an append fills it.
  class List {
   public:
    int count = 0;
    void Add(int val);
    // Slot i; 0 outside the elements added.
    int Get(int i) const;
    int capacity() const { return static_cast<int>(mArr.size()); }

   private:
    std::vector<int> mArr = std::vector<int>(8);
  };

  // A growable stack whose top is index 0.
  class Stack {
   public:
    int count = 0;
    void Push(int val);
    // The top element; 0 on an empty stack.
    int Pop();
    int capacity() const { return static_cast<int>(mArr.size()); }

   private:
    std::vector<int> mArr = std::vector<int>(8);
  };

  struct TreeNode {
    explicit TreeNode(int v) : val(v) {}
    int val;
    std::unique_ptr<TreeNode> left;
    std::unique_ptr<TreeNode> right;
  };

  // An unbalanced binary search tree; equal values go right, so duplicates stay.
  class Tree {
   public:
    int count = 0;
    void AddNode(int val);
    // The values in order.
    std::vector<int> ToArr() const;
    ~Tree();

   private:
    std::unique_ptr<TreeNode> mRoot;
  };

  static void Swap(std::vector<int>& arr, int i, int j);
  static void BubbleSort(std::vector<int>& arr);
  static void SelectionSort(std::vector<int>& arr);
  static void InsertionSort(std::vector<int>& arr);
  static void ShellSort(std::vector<int>& arr);
  static void MergeSort(std::vector<int>& arr);
  static void QuickSort(std::vector<int>& arr);
  // Refuses (with a warning, array unchanged) a value range too wide for its counters.
  static void CountingSort(std::vector<int>& arr);
  // For non-negative values; refuses (with a warning, array unchanged) negative ones.
  static void RadixSort(std::vector<int>& arr);
  static void TreeSort(std::vector<int>& arr);

  static constexpr long long MAX_COUNTING_RANGE = 1 << 24;

 private:
  static void QuickSort(std::vector<int>& arr, int lo, int hi);
};

}  // namespace game
