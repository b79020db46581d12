// SPDX-License-Identifier: MIT
#include "support/LogCapture.h"

#include <algorithm>

namespace gf::test {

// Registers a log listener that appends to _lines, which the queries scan linearly. The listener
// captures this, so the destructor removes it before the members go.
LogCapture::LogCapture()
    : _id(Log::AddListener([this](LogLevel level, std::string_view text) {
          // Copies the text, since a string_view does not own its characters.
          _lines.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() { Log::RemoveListener(_id); }

// Compares the whole text: "disk" misses a "disk full" line that Mentions finds.
bool LogCapture::Contains(LogLevel level, const std::string& text) const {
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const Line& l) { return l.level == level && l.text == text; });
}

bool LogCapture::Mentions(const std::string& fragment) const {
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

size_t LogCapture::Count(LogLevel level) const {
    return static_cast<size_t>(
        std::count_if(_lines.begin(), _lines.end(), [&](const Line& l) { return l.level == level; }));
}

}  // namespace gf::test
