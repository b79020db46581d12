// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace gf {

// The countdown texts of the economy screens.
class TimeFormat {
public:
    // "hh:mm:ss" of the duration taken modulo 24 hours (90000 s gives "01:00:00"); negative is 0.
    static std::string TimeOfDay(int64_t seconds);
    // "mm:ss" with whole minutes (605 s gives "10:05"; minutes may pass 99); negative is 0.
    static std::string MinutesSeconds(int64_t seconds);
};

}  // namespace gf
