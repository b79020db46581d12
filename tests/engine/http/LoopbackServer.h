// SPDX-License-Identifier: MIT
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gf::test {

// An HTTP server on 127.0.0.1 and a free port, run on a thread of its own. Handlers are added
// through `server` before Start(); every request path is recorded. A handler can Hang() until
// the server stops, to play a service that never answers.
class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void Start() {
        server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
            std::lock_guard lock(_mutex);
            _requests.push_back(request.target.empty() ? request.path : request.target);
            return httplib::Server::HandlerResponse::Unhandled;
        });
        port = server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void Stop() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _released.notify_all();
        if (_thread.joinable()) {
            server.stop();
            _thread.join();
        }
    }

    // Blocks the calling handler until Stop().
    void Hang() {
        std::unique_lock lock(_mutex);
        _released.wait(lock, [this] { return _stopping; });
    }

    std::string Url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // The target (path and query) of every request answered so far, in order.
    std::vector<std::string> Requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }

    httplib::Server server;
    int port = 0;

private:
    mutable std::mutex _mutex;
    std::condition_variable _released;
    bool _stopping = false;
    std::vector<std::string> _requests;
    std::thread _thread;
};

}  // namespace gf::test
