// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace gf {

struct LevelData;

// The text of a level file as people read it in a diff: the serializer's JSON with each board row on a
// line of its own, bottom row first, and small records on one line.
class LevelFileText {
public:
    static std::string Write(const LevelData& level);
};

}  // namespace gf
