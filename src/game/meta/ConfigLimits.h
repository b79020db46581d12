// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace gf {

// Bounds on the numbers of a downloaded configuration or event record; a record outside them is
// refused like one that does not map. A version at the top would block every later update, so the
// bound is the largest integer every JSON writer keeps exact (2^53 - 1), far above any real one.
inline constexpr int64_t kMaxFileVersion = (int64_t{1} << 53) - 1;
// Level files are numbered from 1; more than this the game never ships or downloads.
inline constexpr int kMaxLevelCount = 10000;
// Ten years in seconds.
inline constexpr int64_t kMaxEventDuration = int64_t{10} * 365 * 24 * 3600;

}  // namespace gf
