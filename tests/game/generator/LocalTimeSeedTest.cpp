// SPDX-License-Identifier: MIT
#include "game/level/RandomLevelGenerator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace gf::test {
namespace {

// Local date and time in 100 ns ticks from 0001-01-01, derived from the calendar.
uint32_t LocalTicksLow32() {
    using namespace std::chrono;
    using Ticks = duration<int64_t, std::ratio<1, 10'000'000>>;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const sys_days yearOne = year{1} / January / 1;
    // In ticks before subtracting: two millennia of nanoseconds overflow 64 bits.
    const Ticks sinceYearOne =
        duration_cast<Ticks>(now.time_since_epoch()) - duration_cast<Ticks>(yearOne.time_since_epoch());
    const int64_t ticks =
        (sinceYearOne + duration_cast<Ticks>(std::chrono::seconds(local.tm_gmtoff))).count();
    return static_cast<uint32_t>(static_cast<uint64_t>(ticks));
}

TEST(LocalTimeSeedTest, IsTheLowWordOfLocalTicksSinceYearOne) {
    const uint32_t before = LocalTicksLow32();
    const uint32_t seed = RandomLevelGenerator::LocalTimeSeed();
    // Unsigned differences wrap like the low word itself; one second is 10^7 ticks.
    EXPECT_LT(seed - before, 10'000'000u);

    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const uint32_t later = RandomLevelGenerator::LocalTimeSeed();
    EXPECT_GE(later - seed, 100'000u);  // at least 10 ms of 100 ns ticks
    EXPECT_LT(later - seed, 100'000'000u);
}

}  // namespace
}  // namespace gf::test
