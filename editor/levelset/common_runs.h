#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// The places at which two sequences hold the same thing in the same order,
// found as git's patience diff finds them: first the common front and back,
// then, between them, the things each sequence holds once, in the longest
// order both keep, and so on in every gap between those; a gap with no such
// thing is cut at the rarest thing the two share. The work grows with the
// sequences' length (times its logarithm), not with its square, so a long
// stretch between two changes is never given up and taken as moved.
namespace CommonRuns {

using Pairs = std::vector<std::pair<std::size_t, std::size_t>>;

// `a` and `b` hold small numbers that stand for what each place holds
// (equal numbers for equal things); the pairs come in the order of both.
// Pairs `given` (in the order of both) are taken as they are, whatever
// their places hold, and the search goes on in the gaps between them.
Pairs of(const std::vector<int> &a, const std::vector<int> &b, const Pairs &given = {});

// The longest run of `pairs`, in the order of their first places, whose
// second places grow too (of runs as long, the one patience sorting finds).
Pairs longestIncreasing(const Pairs &pairs);

} // namespace CommonRuns
