// SPDX-License-Identifier: MIT
#pragma once

namespace gf {

// What kind of build this is, decided by the compiler flags.
struct BuildInfo {
#ifdef GLEAMFALL_DEBUG_BUILD
    static constexpr bool kDebugBuild = true;
#else
    static constexpr bool kDebugBuild = false;
#endif
};

}  // namespace gf
