// SPDX-License-Identifier: MIT
#pragma once

#include "game/meta/UserData.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace gf {

// Reads the player's save in a data folder the way the game loads it (the user data file, else
// its backup), without writing, moving or creating anything. Behind `gleamfall-tool save`.
class SaveInspector {
public:
    struct Inspection {
        std::optional<UserData> data;
        // The file the data came from.
        std::string loadedFrom;
        // What is wrong with each file that was tried and not used, one line each.
        std::vector<std::string> problems;
    };

    static Inspection Inspect(const std::string& dataDirectory);

    // `save show`: the user data as indented JSON on `out`; 0, or 1 with the problems on `err`.
    static int Show(const std::string& dataDirectory, std::ostream& out, std::ostream& err);
    // `save check`: "ok" on `out` and 0 when the save would load (problems of a file the game
    // would skip go to `err` as warnings); 1 with the problems on `err` otherwise.
    static int Check(const std::string& dataDirectory, std::ostream& out, std::ostream& err);
};

}  // namespace gf
