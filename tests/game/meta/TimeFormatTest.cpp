// SPDX-License-Identifier: MIT
#include "game/meta/TimeFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace gf::test {
namespace {

// Checks both countdown formats against a table of seconds, including zero, a negative value and
// the limits of a day.
struct FormatCase {
    int64_t seconds;
    std::string timeOfDay;
    std::string minutesSeconds;
};

// TimeOfDay starts over after 86400 seconds, so 90000 leaves 3600 and reads 01:00:00.
// MinutesSeconds lets the minutes grow to 1500.
TEST(TimeFormatTest, CountdownTexts) {
    const FormatCase cases[] = {
        {90000, "01:00:00", "1500:00"},  // a day and an hour shows as one hour
        {0, "00:00:00", "00:00"},       {605, "00:10:05", "10:05"},     {3661, "01:01:01", "61:01"},
        {86399, "23:59:59", "1439:59"}, {86400, "00:00:00", "1440:00"}, {-5, "00:00:00", "00:00"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(TimeFormat::TimeOfDay(c.seconds), c.timeOfDay);
        EXPECT_EQ(TimeFormat::MinutesSeconds(c.seconds), c.minutesSeconds);
    }
}

}  // namespace
}  // namespace gf::test
