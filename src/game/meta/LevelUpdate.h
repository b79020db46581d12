// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace gf {

// Where level files are downloaded from and which version of each level is current.
struct LevelUpdate {
    std::string LevelUrlPrefix;
    int64_t LevelDataVersion = 1;
    std::map<int, int> LevelVersions;

    template <class V>
    void Fields(V& v) {
        v("LevelUrlPrefix", LevelUrlPrefix);
        v("LevelDataVersion", LevelDataVersion);
        v("LevelVersions", LevelVersions);
    }
    bool operator==(const LevelUpdate&) const = default;
};

}  // namespace gf
