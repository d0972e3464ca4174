/*
 * Sorts integer vectors in place, in ascending order, by a range of classic algorithms. The
 * comparison sorts work on the vector directly or on copied halves; radix sort collects values in
 * List buckets, and tree sort passes them through Tree. Counting and radix sort accept limited
 * input and otherwise log a warning and leave the array unchanged.
 */
#include "game/devtools/SortArray.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"

namespace game {

// ---- List, Stack, Tree -----------------------------------------------------

void SortArray::List::Add(int val) {
  mArr[static_cast<size_t>(count)] = val;
  ++count;
  // Growing after the write keeps a free slot ready, which the next Add relies on when it writes
  // without a check.
  if (count == capacity()) mArr.resize(mArr.size() + 8);
}

int SortArray::List::Get(int i) const { return i >= 0 && i < count ? mArr[static_cast<size_t>(i)] : 0; }

void SortArray::Stack::Push(int val) {
  // The top lives at index 0, so the values move up by one, from the end backwards so that none is
  // overwritten before it is copied.
  for (int i = count; i > 0; --i) mArr[static_cast<size_t>(i)] = mArr[static_cast<size_t>(i - 1)];
  mArr[0] = val;
  ++count;
  if (count == capacity()) mArr.resize(mArr.size() + 8);
}

int SortArray::Stack::Pop() {
  // An empty stack gives 0, the same as a stored 0; count tells them apart.
  if (count == 0) return 0;
  const int top = mArr[0];
  for (int i = 1; i < count; ++i) mArr[static_cast<size_t>(i - 1)] = mArr[static_cast<size_t>(i)];
  --count;
  return top;
}

SortArray::Tree::~Tree() {
  // Iteratively, so that a long one-sided tree does not exhaust the call stack.
  std::vector<std::unique_ptr<TreeNode>> pending;
  if (mRoot) pending.push_back(std::move(mRoot));
  while (!pending.empty()) {
    // The children are moved out before n is destroyed, so each node dies without descendants and
    // no destructor recursion arises.
    std::unique_ptr<TreeNode> n = std::move(pending.back());
    pending.pop_back();
    if (n->left) pending.push_back(std::move(n->left));
    if (n->right) pending.push_back(std::move(n->right));
  }
}

void SortArray::Tree::AddNode(int val) {
  // Points at the owning pointer rather than the node, so an empty tree and a free child slot are
  // filled alike. Equal values go right, which keeps duplicates.
  std::unique_ptr<TreeNode>* slot = &mRoot;
  while (*slot) slot = val < (*slot)->val ? &(*slot)->left : &(*slot)->right;
  *slot = std::make_unique<TreeNode>(val);
  ++count;
}

std::vector<int> SortArray::Tree::ToArr() const {
  std::vector<int> out;
  out.reserve(static_cast<size_t>(count));
  std::vector<const TreeNode*> stack;
  const TreeNode* n = mRoot.get();
  // In-order walk with an explicit stack: smaller values on the left come out first, then the
  // node, then its right side, without recursion on a deep tree.
  while (n || !stack.empty()) {
    while (n) {
      stack.push_back(n);
      n = n->left.get();
    }
    n = stack.back();
    stack.pop_back();
    out.push_back(n->val);
    n = n->right.get();
  }
  return out;
}

// ---- routines --------------------------------------------------------------

void SortArray::Swap(std::vector<int>& arr, int i, int j) {
  if (i == j) return;
  std::swap(arr[static_cast<size_t>(i)], arr[static_cast<size_t>(j)]);
}

void SortArray::BubbleSort(std::vector<int>& arr) {
  const int n = static_cast<int>(arr.size());
  // Each pass carries the largest value of 0..i to position i, so the next pass can stop one
  // earlier.
  for (int i = n - 1; i >= 1; --i) {
    for (int j = 0; j < i; ++j) {
      if (arr[j + 1] < arr[j]) Swap(arr, j, j + 1);
    }
  }
}

void SortArray::SelectionSort(std::vector<int>& arr) {
  const int n = static_cast<int>(arr.size());
  for (int i = n - 1; i >= 1; --i) {
    int pos = i;
    for (int j = 0; j < i; ++j) {
      if (arr[j] > arr[pos]) pos = j;
    }
    // The largest value of 0..i goes to i: {3, 9, 4} becomes {3, 4, 9} after the first pass.
    Swap(arr, pos, i);
  }
}

void SortArray::InsertionSort(std::vector<int>& arr) {
  const int n = static_cast<int>(arr.size());
  for (int i = 1; i < n; ++i) {
    const int v = arr[i];
    int j = i - 1;
    // The bound is tested first, so arr[-1] is not read when v is smaller than all values before
    // it.
    while (j >= 0 && arr[j] > v) {
      arr[j + 1] = arr[j];
      --j;
    }
    arr[j + 1] = v;
  }
}

void SortArray::ShellSort(std::vector<int>& arr) {
  const int n = static_cast<int>(arr.size());
  // For ten values the gaps are 5, 2 and 1. The last pass is a plain insertion sort, which
  // guarantees the final order; the wider ones move values far in few steps.
  for (int gap = n / 2; gap > 0; gap /= 2) {
    for (int i = gap; i < n; ++i) {
      const int v = arr[i];
      int j = i;
      while (j >= gap && arr[j - gap] > v) {
        arr[j] = arr[j - gap];
        j -= gap;
      }
      arr[j] = v;
    }
  }
}

void SortArray::MergeSort(std::vector<int>& arr) {
  const size_t n = arr.size();
  // Ends the recursion; five values split into two and three, so both halves are always shorter
  // than the input.
  if (n <= 1) return;
  std::vector<int> left(arr.begin(), arr.begin() + static_cast<long>(n / 2));
  std::vector<int> right(arr.begin() + static_cast<long>(n / 2), arr.end());
  MergeSort(left);
  MergeSort(right);
  size_t i = 0, j = 0, k = 0;
  std::vector<int> merged(n);
  while (i < left.size() && j < right.size()) merged[k++] = left[i] < right[j] ? left[i++] : right[j++];
  while (i < left.size()) merged[k++] = left[i++];
  while (j < right.size()) merged[k++] = right[j++];
  arr = std::move(merged);
}

// An empty array gives hi = -1, and the loop does not start.
void SortArray::QuickSort(std::vector<int>& arr) { QuickSort(arr, 0, static_cast<int>(arr.size()) - 1); }

void SortArray::QuickSort(std::vector<int>& arr, int lo, int hi) {
  while (lo < hi) {
    const int pivot = arr[lo];
    int last = lo;  // end of the part not larger than the pivot
    for (int j = lo + 1; j <= hi; ++j) {
      if (arr[j] <= pivot) Swap(arr, ++last, j);
    }
    // Puts the pivot between the two parts. {3, 1, 4, 2} is partitioned to {3, 1, 2, 4} with last
    // = 2, and this swap gives {2, 1, 3, 4}, where 3 is final.
    Swap(arr, lo, last);
    QuickSort(arr, lo, last - 1);
    // The right part is handled by the loop, so only the left part costs a recursive call.
    lo = last + 1;
  }
}

void SortArray::CountingSort(std::vector<int>& arr) {
  if (arr.empty()) return;
  const auto [minIt, maxIt] = std::minmax_element(arr.begin(), arr.end());
  const int lo = *minIt;
  // Computed in 64 bits because the span of two ints can exceed an int. Values from -2 to 3 give 6
  // counters.
  const long long range = static_cast<long long>(*maxIt) - lo + 1;
  if (range > MAX_COUNTING_RANGE) {
    eng::Log::Warning("CountingSort: the values span " + std::to_string(range) + " numbers; the array is left as it is.");
    return;
  }
  std::vector<int> counts(static_cast<size_t>(range), 0);
  // Subtracting the minimum maps it to index 0, which lets negative values be counted too.
  for (int v : arr) ++counts[static_cast<size_t>(static_cast<long long>(v) - lo)];
  size_t k = 0;
  for (size_t c = 0; c < counts.size(); ++c) {
    for (int m = 0; m < counts[c]; ++m) arr[k++] = static_cast<int>(lo + static_cast<long long>(c));
  }
}

void SortArray::RadixSort(std::vector<int>& arr) {
  if (arr.empty()) return;
  // A negative value would give a negative remainder, and so an invalid bucket index.
  if (*std::min_element(arr.begin(), arr.end()) < 0) {
    eng::Log::Warning("RadixSort: negative values cannot be sorted by digits; the array is left as it is.");
    return;
  }
  int digits = 1;
  for (int max = *std::max_element(arr.begin(), arr.end()); max >= 10; max /= 10) ++digits;
  // 64 bits are needed: after the tenth pass of a ten-digit maximum the divisor becomes
  // 10000000000.
  int64_t divisor = 1;
  for (int pass = 0; pass < digits; ++pass, divisor *= 10) {
    List buckets[10];
    // For 345 the passes choose buckets 5, 4 and 3. Buckets keep arrival order, so the order set
    // by lower digits survives among equal higher ones.
    for (int v : arr) buckets[(v / divisor) % 10].Add(v);
    size_t k = 0;
    for (auto& b : buckets) {
      for (int i = 0; i < b.count; ++i) arr[k++] = b.Get(i);
    }
  }
}

void SortArray::TreeSort(std::vector<int>& arr) {
  Tree tree;
  for (int v : arr) tree.AddNode(v);
  arr = tree.ToArr();
}

}  // namespace game
