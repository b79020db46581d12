// SPDX-License-Identifier: MIT
#include "NetFixture.h"
#include "game/meta/UniversalCounter.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

namespace gf::test {
namespace {

// Lets a UniversalCounter fetch the date from the loopback server and checks the parsed result or
// the logged failure. StartCounter starts the server and game before adding the counter;
// UseWorldTimeUrl then points settings.json at a page, and Finish runs frames until the request
// routine has ended.
class UniversalCounterTest : public NetFixture {
protected:
    UniversalCounter* StartCounter() {
        StartGame(false);
        return GameObject::Create("UniversalCounter")->AddComponent<UniversalCounter>();
    }
    // Replaces the whole settings file, so each call leaves worldTimeUrl as its only entry.
    void UseWorldTimeUrl(const std::string& url) {
        WriteText(dataDir + "/settings.json", nlohmann::json{{"worldTimeUrl", url}}.dump());
    }
};

TEST_F(UniversalCounterTest, TheDateComesFromTheConfiguredPage) {
    Answer("/now", R"({"datetime": "2026-12-23T10:11:12.5+00:00", "day_of_week": 3})");
    UniversalCounter* counter = StartCounter();
    UseWorldTimeUrl(server.Url("/now"));
    LogCapture log;
    Finish(counter->GetRealDateTimeFromAPI());
    ASSERT_TRUE(counter->currentDateTime.has_value());
    // Stored as day, month, year: 2026-12-23 becomes {23, 12, 2026}. The time below drops the
    // fraction, so 11:12.5 gives 11 and 12.
    EXPECT_EQ(counter->currentDateTime->first, (std::array<int, 3>{23, 12, 2026}));
    EXPECT_EQ(counter->currentDateTime->second, (std::array<int, 3>{10, 11, 12}));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Current Date: 23-12-2026"));
}

TEST_F(UniversalCounterTest, FailuresLeaveTheDateUnset) {
    struct FailureCase {
        const char* name;
        const char* body;  // nullptr: no page is configured
        const char* logged;
    };
    const FailureCase cases[] = {
        {"server error", kServerError, "HTTP 500"},
        {"no date in the answer", R"({"datetime": "soon"})", "holds no date and time"},
        {"never answers", kHang, "timed out"},
        {"no address", nullptr, ""},
    };
    UniversalCounter* counter = StartCounter();
    // Bounds the case whose page hangs, which ends only through this timeout.
    counter->limits.totalTimeoutMs = 1000;
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The server keeps its requests across cases, so the last case compares with this count
        // rather than with zero.
        const size_t before = server.Requests().size();
        if (c.body) {
            Answer("/now", c.body);
            UseWorldTimeUrl(server.Url("/now"));
        } else {
            UseWorldTimeUrl("");
        }
        LogCapture log;
        Finish(counter->GetRealDateTimeFromAPI());
        EXPECT_FALSE(counter->currentDateTime.has_value());
        // An empty text marks the case without an address, where the check is that no request was
        // sent.
        if (*c.logged) {
            EXPECT_TRUE(log.Mentions(c.logged));
        } else {
            EXPECT_EQ(server.Requests().size(), before) << "nothing is requested";
        }
    }
}

}  // namespace
}  // namespace gf::test
