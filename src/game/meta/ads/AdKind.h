// SPDX-License-Identifier: MIT
#pragma once

namespace gf {

// The two kinds of advert the game shows.
enum class AdKind { Interstitial, Rewarded };

}  // namespace gf
