// SPDX-License-Identifier: MIT
#pragma once

#include "engine/http/WebResult.h"
#include "engine/tasks/Task.h"

#include <atomic>
#include <cstddef>
#include <string>

namespace gf {

// HTTP GET and POST over libcurl. The transfer runs on a thread of its own and the awaiting routine
// resumes on the main thread at a later frame's task tick, never inside the call. Peers and host names of TLS
// connections are always verified; redirects are followed only within the request's own scheme (at most
// kMaxRedirects). A routine destroyed while its request runs (engine shutdown, owner destroyed)
// abandons the transfer: the thread aborts it and touches nothing but its own shared state.
class WebRequest {
public:
    static constexpr long kDefaultConnectTimeoutMs = 10'000;
    static constexpr long kDefaultTotalTimeoutMs = 30'000;
    static constexpr size_t kDefaultMaxBodyBytes = 2 * 1024 * 1024;
    static constexpr long kMaxRedirects = 5;

    // How long a request may take and how large its answer may be. A larger answer fails and its
    // body is not kept.
    struct Limits {
        long connectTimeoutMs = kDefaultConnectTimeoutMs;
        long totalTimeoutMs = kDefaultTotalTimeoutMs;
        size_t maxBodyBytes = kDefaultMaxBodyBytes;
    };

    struct Request {
        std::string method = "GET";
        std::string url;
        std::string body;
        std::string contentType;
        Limits limits;
    };

    // Only http:// and https:// addresses are sent; anything else fails at once.
    static Task<WebResult> Get(std::string url);
    static Task<WebResult> Get(std::string url, Limits limits);
    static Task<WebResult> Post(std::string url, std::string body, std::string contentType);
    static Task<WebResult> Post(std::string url, std::string body, std::string contentType, Limits limits);
    static Task<WebResult> Send(Request request);

    // The transfer itself, blocking the calling thread; `abandoned` (may be null) aborts it when set.
    static WebResult Perform(const Request& request, const std::atomic<bool>* abandoned);
};

}  // namespace gf
