// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>

namespace gf {

// Bad JSON input: names the file, the field path ("boards[0].moveCount") and what was expected,
// e.g. "levels/3.json: boards[0].moveCount: expected an integer, got a string".
class JsonError : public std::runtime_error {
public:
    // An empty field means the problem is with the file as a whole (it is not JSON at all).
    JsonError(std::string file, std::string field, std::string problem);

    const std::string& file() const { return _file; }
    const std::string& field() const { return _field; }
    const std::string& problem() const { return _problem; }

private:
    std::string _file;
    std::string _field;
    std::string _problem;
};

}  // namespace gf
