// SPDX-License-Identifier: MIT
#include "FrameWaiting.h"
#include "LoopbackServer.h"
#include "engine/http/WebRequest.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

namespace gf::test {
namespace {

// Runs web requests against a real HTTP server on the loopback address and checks what the
// awaiting routine receives. The fixture registers its handlers before starting the server, and
// the tests then build addresses from the port it was given. Requests finish on transfer threads
// but reach a routine only through engine frames, so the tests pump frames until the routine has
// completed. A last test performs a transfer directly, without an engine.
class WebRequestTest : public EngineFixture {
protected:
    WebRequestTest() {
        server.server.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("hello there", "text/plain");
        });
        server.server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            // Joining the header and the body lets one comparison prove that both arrived
            // unchanged.
            response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
        });
        server.server.Get("/fail", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content("{\"code\": 0}", "application/json");
        });
        server.server.Get("/big", [](const httplib::Request&, httplib::Response& response) {
            // 5 MiB is 5242880 bytes, well over the 2097152 byte limit the failure test expects.
            response.set_content(std::string(5 * 1024 * 1024, 'x'), "text/plain");
        });
        // No Content-Length: the size limit must hold while the body streams in.
        server.server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                const std::string block(64 * 1024, 'y');
                for (int i = 0; i < 80; ++i) {
                    // A failed write means the client has closed the connection, so the provider
                    // gives up. Left alone it would send 80 * 65536 = 5242880 bytes.
                    if (!sink.write(block.data(), block.size())) return false;
                }
                sink.done();
                return true;
            });
        });
        server.server.Get("/hang", [this](const httplib::Request&, httplib::Response& response) {
            server.Hang();
            response.set_content("late", "text/plain");
        });
        server.server.Get("/redirect-same", [this](const httplib::Request&, httplib::Response& response) {
            response.set_redirect(server.Url("/hello"));
        });
        server.server.Get("/redirect-https", [this](const httplib::Request&, httplib::Response& response) {
            // Host, port and path match the same-scheme redirect, so the scheme is the only reason
            // left to refuse it.
            response.set_redirect("https://127.0.0.1:" + std::to_string(server.port) + "/hello");
        });
        server.Start();
    }

    void TearDown() override {
        // The server goes first: stopping it releases handlers still blocked in Hang(), which
        // would otherwise keep its thread from being joined.
        server.Stop();
        EngineFixture::TearDown();
    }

    // Drives one request to its end from a plain function. The lambda and the result are declared
    // before the running task, so they outlive the coroutine that refers to them. If the wait runs
    // out, a default result is returned and the caller's own checks still run.
    WebResult Await(Task<WebResult> request) {
        std::optional<WebResult> result;
        auto routine = [&]() -> Task<void> { result = co_await request; };
        Task<void> running = routine();
        EXPECT_TRUE(RunFramesUntil(engine, [&] { return running.IsCompleted(); }))
            << "the request never ended";
        return result.value_or(WebResult{});
    }

    // One second is far below the 15 seconds that RunFramesUntil allows, so a hanging request ends
    // by its own timeout and not by the test's.
    static WebRequest::Limits ShortLimits() {
        WebRequest::Limits limits;
        limits.connectTimeoutMs = 1000;
        limits.totalTimeoutMs = 1000;
        return limits;
    }

    LoopbackServer server;
};

TEST_F(WebRequestTest, GetAndPostCarryTheirBodies) {
    const WebResult got = Await(WebRequest::Get(server.Url("/hello")));
    EXPECT_TRUE(got.success) << got.error;
    EXPECT_EQ(got.statusCode, 200);
    EXPECT_EQ(got.body, "hello there");
    EXPECT_EQ(got.error, "");

    const WebResult posted = Await(WebRequest::Post(server.Url("/echo"), "{\"a\":1}", "application/json"));
    EXPECT_TRUE(posted.success) << posted.error;
    EXPECT_EQ(posted.body, "application/json|{\"a\":1}");
}

TEST_F(WebRequestTest, TheRoutineResumesOnTheMainThreadAtAFrame) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::optional<std::thread::id> resumedOn;
    auto routine = [&]() -> Task<void> {
        co_await WebRequest::Get(server.Url("/hello"));
        resumedOn = std::this_thread::get_id();
    };
    Task<void> running = routine();
    EXPECT_FALSE(resumedOn.has_value()) << "a request never completes inside the call";
    ASSERT_TRUE(RunFramesUntil(engine, [&] { return running.IsCompleted(); }));
    // An optional without a value compares unequal to any thread id, so this also fails if the
    // routine never resumed.
    EXPECT_EQ(resumedOn, mainThread);
}

TEST_F(WebRequestTest, FailuresAreReportedNotThrown) {
    struct FailureCase {
        const char* name;
        std::string url;
        long status;
        const char* errorFragment;
    };
    // A status of 0 means that the status is not checked, not that 0 is expected. The streamed
    // body has status 200 because the headers arrive before the limit is passed.
    const FailureCase cases[] = {
        {"server error", server.Url("/fail"), 500, "HTTP 500"},
        {"body over the limit", server.Url("/big"), 0, "larger than 2097152 bytes"},
        {"streamed body over the limit", server.Url("/big-chunked"), 200, "larger than 2097152 bytes"},
        {"no answer in time", server.Url("/hang"), 0, "timed out"},
        {"redirect to another scheme", server.Url("/redirect-https"), 302, ""},
        {"not a web address", "ftp://127.0.0.1/x", 0, "not an http:// or https:// address"},
        {"nobody listening", "http://127.0.0.1:1/x", 0, ""},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const WebResult result = Await(WebRequest::Get(c.url, ShortLimits()));
        EXPECT_FALSE(result.success);
        if (c.status != 0) {
            EXPECT_EQ(result.statusCode, c.status);
        }
        EXPECT_NE(result.error, "");
        EXPECT_NE(result.error.find(c.errorFragment), std::string::npos) << result.error;
        // The case name selects this check, so both cases about the size limit must keep the word
        // "limit" in their names.
        if (std::string(c.name).find("limit") != std::string::npos) {
            EXPECT_EQ(result.body, "") << "an answer over the limit is not kept";
        }
    }
}

TEST_F(WebRequestTest, RedirectsWithinTheSchemeAreFollowed) {
    const WebResult result = Await(WebRequest::Get(server.Url("/redirect-same")));
    EXPECT_TRUE(result.success) << result.error;
    EXPECT_EQ(result.body, "hello there");
}

TEST_F(WebRequestTest, ARoutineDestroyedMidRequestAbandonsIt) {
    bool resumed = false;
    {
        auto routine = [&]() -> Task<void> {
            co_await WebRequest::Get(server.Url("/hang"));
            resumed = true;
        };
        Task<void> running = routine();
        // A few frames let the request get under way before its routine is destroyed.
        engine.RunFrames(3);
    }  // the routine's frame goes while the transfer thread still waits for the server
    // Stopping the server lets the held handler answer. The frames that follow would deliver that
    // late result if the request were still tied to the routine.
    server.Stop();
    engine.RunFrames(3);
    EXPECT_FALSE(resumed);
}

// The flag is already set before the call, so the transfer must end with the abandonment error
// although the server would hold its answer back. The call blocks this thread and needs no frames.
TEST(WebRequestPerformTest, AnAbandonedTransferStopsAtOnce) {
    LoopbackServer server;
    server.server.Get("/hang", [&server](const httplib::Request&, httplib::Response&) { server.Hang(); });
    server.Start();
    std::atomic<bool> abandoned{true};
    WebRequest::Request request;
    request.url = server.Url("/hang");
    const WebResult result = WebRequest::Perform(request, &abandoned);
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.error, "the request was abandoned");
}

}  // namespace
}  // namespace gf::test
