// SPDX-License-Identifier: MIT
#pragma once

namespace gf {

// The item identifiers the code relies on; every other id comes from the item database.
namespace ItemIds {
inline constexpr int kNone = -1;
inline constexpr int kFirstColour = 0;
inline constexpr int kLastColour = 4;
inline constexpr int kCoin = 8;
inline constexpr int kTnt = 100;
inline constexpr int kHorizontalRocket = 101;
inline constexpr int kVerticalRocket = 102;
inline constexpr int kLightBall = 103;
inline constexpr int kMissile = 104;
// Inventories count ids below this as pre-level boosters, from it on as power-ups.
inline constexpr int kFirstPowerUp = 105;

constexpr bool IsColour(int id) { return id >= kFirstColour && id <= kLastColour; }
constexpr bool IsBooster(int id) { return id >= kTnt && id <= kMissile; }
constexpr bool IsPowerUp(int id) { return id >= kFirstPowerUp; }
}  // namespace ItemIds

}  // namespace gf
