// SPDX-License-Identifier: MIT
#include "game/meta/AnalyticsHelper.h"

#include <gtest/gtest.h>

#include <string>

namespace gf::test {
namespace {

// A long session sends an event per swap: the record keeps the latest in the storage it reserved once.
TEST(AnalyticsRecordTest, ALongSessionKeepsTheLatestEventsInItsFirstStorage) {
    AnalyticsHelper::ClearRecordedEvents();
    AnalyticsHelper::sendEvent("swap_booster", "0");
    const AnalyticsHelper::Event* storage = AnalyticsHelper::RecordedEvents().data();
    const int sent = static_cast<int>(AnalyticsHelper::kKeptEvents) * 3 + 7;
    for (int i = 1; i < sent; ++i) AnalyticsHelper::sendEvent("swap_booster", std::to_string(i));

    const auto& events = AnalyticsHelper::RecordedEvents();
    EXPECT_EQ(events.data(), storage);
    ASSERT_LE(events.size(), AnalyticsHelper::kKeptEvents);
    ASSERT_GE(events.size(), AnalyticsHelper::kKeptEvents / 2);
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].label,
                  std::to_string(sent - static_cast<int>(events.size()) + static_cast<int>(i)));
    }
    AnalyticsHelper::ClearRecordedEvents();
}

}  // namespace
}  // namespace gf::test
