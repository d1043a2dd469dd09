#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

#include "fill/keep_alive.h"

namespace Scanfill {

// Sorting and merging that hand the thread back between steps. A million edges take a tenth of
// a second to sort in one go; here no step handles more than kSortStep elements (well under a
// millisecond), and the whole costs a little more than std::sort. Both return false, leaving
// the range in no particular order, once the timer says the run is to stop.
inline constexpr std::size_t kSortStep = 8192;

// Merges the sorted ranges v[first, middle) and v[middle, last) into one, keeping the order of
// equal elements. The left run moves aside; the merge then fills v from `first` on and never
// overtakes the right run it is reading. A merge of at most kSortStep elements is one step, and
// moves the shorter run aside.
// (Not std::inplace_merge: its merge for when no buffer can be had, by rotations, would add
// some 0.7 KB with gzip for each kind of element merged to what the page downloads.)
template <class T, class Less>
bool mergeInSteps(std::vector<T>& v, std::size_t first, std::size_t middle, std::size_t last,
                  Less less, KeepAliveTimer& timer) {
  if (middle == last) return true;
  // The left run's elements that do not come after the right run's first are in place already;
  // most rows of a scan add a few crossings to many, or none.
  first = static_cast<std::size_t>(
      std::upper_bound(v.begin() + first, v.begin() + middle, v[middle], less) - v.begin());
  if (first == middle) return true;
  const bool oneStep = last - first <= kSortStep;
  if (oneStep && last - middle < middle - first) {
    // The right run is the shorter: it moves aside, and the merge fills v from `last` backward,
    // never overtaking the left run it is reading. Of equal elements the right run's go last.
    std::vector<T> right;
    right.reserve(last - middle);
    right.insert(right.end(), std::make_move_iterator(v.begin() + middle),
                 std::make_move_iterator(v.begin() + last));
    std::size_t l = middle;
    for (std::size_t r = right.size(), out = last; r > 0;) {
      --out;
      v[out] =
          (l > first && less(right[r - 1], v[l - 1])) ? std::move(v[--l]) : std::move(right[--r]);
    }
    return timer.count(last - first);
  }
  std::vector<T> left;
  left.reserve(middle - first);
  for (std::size_t i = first; i < middle; i += kSortStep) {
    const std::size_t end = std::min(middle, i + kSortStep);
    left.insert(left.end(), std::make_move_iterator(v.begin() + i),
                std::make_move_iterator(v.begin() + end));
    if (!oneStep && !timer.count(end - i)) return false;
  }
  std::size_t l = 0;
  std::size_t r = middle;
  std::size_t out = first;
  while (l < left.size()) {
    const std::size_t stepEnd = std::min(last, out + kSortStep);
    for (; out < stepEnd && l < left.size(); ++out) {
      v[out] = (r < last && less(v[r], left[l])) ? std::move(v[r++]) : std::move(left[l++]);
    }
    if (!oneStep && !timer.count(kSortStep)) return false;
  }
  // Whatever is left of the right run is already in place.
  return oneStep ? timer.count(last - first) : true;
}

// Sorts v[first, last): steps of std::sort, then merges of neighbouring sorted runs.
template <class T, class Less>
bool sortInSteps(std::vector<T>& v, std::size_t first, std::size_t last, Less less,
                 KeepAliveTimer& timer) {
  for (std::size_t i = first; i < last; i += kSortStep) {
    const std::size_t end = std::min(last, i + kSortStep);
    std::sort(v.begin() + i, v.begin() + end, less);
    if (!timer.count(end - i)) return false;
  }
  for (std::size_t width = kSortStep; width < last - first; width *= 2) {
    for (std::size_t i = first; i + width < last; i += 2 * width) {
      const std::size_t end = std::min(last, i + 2 * width);
      if (!mergeInSteps(v, i, i + width, end, less, timer)) return false;
    }
  }
  return true;
}

}  // namespace Scanfill
