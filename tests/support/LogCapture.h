// SPDX-License-Identifier: MIT
#pragma once

#include "engine/log/Log.h"

#include <string>
#include <vector>

namespace gf::test {

// Records every log line written while it lives.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return _lines; }
    bool Contains(LogLevel level, const std::string& text) const;
    // Some line of any level contains `fragment`.
    bool Mentions(const std::string& fragment) const;
    size_t Count(LogLevel level) const;
    void Clear() { _lines.clear(); }

private:
    int _id;
    std::vector<Line> _lines;
};

}  // namespace gf::test
