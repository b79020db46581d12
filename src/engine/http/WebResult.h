// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace gf {

// The outcome of one web request, as the routine that awaited it sees it.
struct WebResult {
    // The transfer finished and the server answered with a 2xx status.
    bool success = false;
    // The HTTP status of the last answer; 0 when no answer arrived.
    long statusCode = 0;
    // The answer's body; empty when the transfer failed before or while it was received, or when
    // it was larger than allowed.
    std::string body;
    // Why the request failed ("HTTP 500", a transfer error); empty on success.
    std::string error;
};

}  // namespace gf
