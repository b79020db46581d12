// SPDX-License-Identifier: MIT
#include "game/meta/ads/InterstitialRule.h"

#include <gtest/gtest.h>

namespace gf::test {
namespace {

using Outcome = InterstitialRule::Outcome;

// Each row is one visit of the menu with the counter `chance`; Show and Count raise the counter.
TEST(InterstitialRuleTest, MenuVisitsCountAndShowAsTheCadenceSays) {
    // Each row is a variation of the first one, which meets every condition for showing. The time
    // since the last advert is given in seconds here, and the loop turns it into milliseconds for
    // the rule.
    struct Case {
        const char* name;
        double sinceStart;
        bool enabled;
        int level, startLevel, interval, chance;
        double secondsSinceLastAd;
        bool loaded;
        Outcome outcome;
    };
    // A visit is due when the counter is a multiple of the interval: 4 with interval 2 is due, 4
    // with interval 3 leaves 1 and only counts. A due visit that comes too early or has no advert
    // loaded gives Nothing, so the counter stays and the visit remains due. Interval 0 needs its
    // own rows because a plain remainder would divide by zero.
    const Case cases[] = {
        {"due: shown", 60, true, 10, 2, 2, 0, 40, true, Outcome::Show},
        {"the next visit only counts", 60, true, 10, 2, 2, 1, 0.5, true, Outcome::Count},
        {"the one after is due again", 60, true, 10, 2, 2, 2, 40, true, Outcome::Show},
        {"last advert 10 s ago: waits", 60, true, 10, 2, 2, 0, 10, true, Outcome::Nothing},
        {"30.000 s is still too soon", 60, true, 10, 2, 2, 0, 30.000, true, Outcome::Nothing},
        {"30.001 s is enough", 60, true, 10, 2, 2, 0, 30.001, true, Outcome::Show},
        {"nothing loaded: waits", 60, true, 10, 2, 2, 0, 40, false, Outcome::Nothing},
        {"below the start level: counts", 60, true, 1, 2, 2, 0, 40, true, Outcome::Count},
        {"at the start level: shown", 60, true, 2, 2, 2, 4, 40, true, Outcome::Show},
        {"not a multiple: counts", 60, true, 10, 2, 3, 4, 40, true, Outcome::Count},
        {"interval 0, counter 0: shown", 60, true, 10, 2, 0, 0, 40, true, Outcome::Show},
        {"interval 0, counter 1: counts", 60, true, 10, 2, 0, 1, 40, true, Outcome::Count},
        {"interval 1: every visit", 60, true, 10, 2, 1, 7, 40, true, Outcome::Show},
        {"first 20 s: nothing", 19.9, true, 10, 2, 2, 0, 40, true, Outcome::Nothing},
        {"first 20 s, below start: nothing", 19.9, true, 1, 2, 2, 1, 40, true, Outcome::Nothing},
        {"turned off: nothing", 60, false, 10, 2, 2, 0, 40, true, Outcome::Nothing},
        {"turned off, below start: nothing", 60, false, 1, 2, 2, 1, 40, true, Outcome::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InterstitialRule::Inputs in;
        in.secondsSinceStart = c.sinceStart;
        in.showAdBetweenLevel = c.enabled;
        in.currentLevel = c.level;
        in.showAdStartLevel = c.startLevel;
        in.showAdInterval = c.interval;
        in.showAdChance = c.chance;
        // Adding 0.5 rounds to the nearest millisecond. With a bare cast, a product just under
        // 30001 would become 30000, which is still too soon.
        in.millisecondsSinceLastAd = static_cast<int64_t>(c.secondsSinceLastAd * 1000.0 + 0.5);
        in.adLoaded = c.loaded;
        EXPECT_EQ(InterstitialRule::Decide(in), c.outcome);
    }
}

}  // namespace
}  // namespace gf::test
