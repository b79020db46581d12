// SPDX-License-Identifier: MIT
#include "engine/http/WebRequest.h"

#include "engine/http/CurlLibrary.h"
#include "engine/tasks/Tasks.h"

#include <memory>
#include <string_view>
#include <thread>
#include <utility>

namespace gf {
namespace {

// What the transfer thread and the awaiting routine share. The thread writes `result` and then
// sets `done`; the routine reads `result` only after it saw `done`.
struct Transfer {
    // Moved in before the thread starts; after that the thread only reads it.
    WebRequest::Request request;
    WebResult result;
    std::atomic<bool> done{false};
    // Set from the routine's side and polled by the transfer thread through Progress().
    std::atomic<bool> abandoned{false};
};

// Marks the transfer abandoned when the routine's frame goes, finished or not.
class AbandonOnExit {
public:
    explicit AbandonOnExit(std::shared_ptr<Transfer> shared) : transfer(std::move(shared)) {}
    AbandonOnExit(const AbandonOnExit&) = delete;
    AbandonOnExit& operator=(const AbandonOnExit&) = delete;
    // Has no effect on a finished transfer, since nothing polls the flag any more.
    ~AbandonOnExit() { transfer->abandoned.store(true); }

    std::shared_ptr<Transfer> transfer;
};

// The write callback's view of the body being received.
struct Receiver {
    std::string* body;
    // Bytes allowed for the whole body, not for one chunk.
    size_t limit;
    bool tooLarge = false;
};

size_t Receive(char* data, size_t size, size_t count, void* user) {
    auto* receiver = static_cast<Receiver*>(user);
    const size_t bytes = size * count;
    // With a limit of 10 and 8 bytes held, a chunk of 2 still fits; a chunk of 3 is refused whole.
    if (receiver->body->size() + bytes > receiver->limit) {
        // Lets Perform() tell an oversized answer from other write errors.
        receiver->tooLarge = true;
        return 0;  // aborts the transfer with CURLE_WRITE_ERROR
    }
    receiver->body->append(data, bytes);
    return bytes;
}

// libcurl calls this during the transfer, and a nonzero return ends it with
// CURLE_ABORTED_BY_CALLBACK. A null flag means the transfer cannot be abandoned.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* abandoned = static_cast<const std::atomic<bool>*>(user);
    return abandoned && abandoned->load() ? 1 : 0;
}

std::string_view SchemeOf(std::string_view url) {
    for (std::string_view scheme : {"https", "http"}) {
        if (url.size() > scheme.size() + 3 && url.substr(0, scheme.size()) == scheme &&
            url.substr(scheme.size(), 3) == "://") {
            return scheme;
        }
    }
    return {};
}

std::string TooLargeText(size_t limit) {
    return "the answer is larger than " + std::to_string(limit) + " bytes";
}

}  // namespace

// Checks the scheme, sets up a fresh handle, runs it and sorts the outcome into the result.
// Request failures are reported in `error` with `success` left false, so the caller has to look at
// those instead of expecting an exception.
WebResult WebRequest::Perform(const Request& request, const std::atomic<bool>* abandoned) {
    WebResult result;
    const std::string_view scheme = SchemeOf(request.url);
    if (scheme.empty()) {
        result.error = "not an http:// or https:// address: \"" + request.url + "\"";
        return result;
    }
    const CurlLibrary* lib = CurlLibrary::Get(result.error);
    if (!lib) return result;
    std::unique_ptr<CURL, void (*)(CURL*)> curl(lib->easy_init(), lib->easy_cleanup);
    if (!curl) {
        result.error = "the web request could not be created";
        return result;
    }
    CURL* handle = curl.get();
    char errorText[CURL_ERROR_SIZE] = {};
    Receiver receiver{&result.body, request.limits.maxBodyBytes};
    // libcurl wants a terminated string, which a string_view does not promise.
    const std::string schemeText(scheme);

    lib->easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    lib->easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    // Keeps libcurl from using signals for its timeouts, which would not suit a process with
    // several threads.
    lib->easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    lib->easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    lib->easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    lib->easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    lib->easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, schemeText.c_str());
    lib->easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    lib->easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    lib->easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, request.limits.connectTimeoutMs);
    lib->easy_setopt(handle, CURLOPT_TIMEOUT_MS, request.limits.totalTimeoutMs);
    // Refuses an answer whose announced size is too large before its body is read. Receive() still
    // counts the bytes, because a server need not announce a size.
    lib->easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.limits.maxBodyBytes));
    lib->easy_setopt(handle, CURLOPT_USERAGENT, "gleamfall");
    lib->easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Receive);
    lib->easy_setopt(handle, CURLOPT_WRITEDATA, &receiver);
    // Progress calls are off by default; without this line Progress() would not run and
    // `abandoned` would go unnoticed.
    lib->easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    lib->easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &Progress);
    lib->easy_setopt(handle, CURLOPT_XFERINFODATA, abandoned);

    // libcurl does not copy a header list, so this owner has to outlive easy_perform.
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(nullptr, lib->slist_free_all);
    if (request.method == "POST") {
        lib->easy_setopt(handle, CURLOPT_POST, 1L);
        // Has to come before CURLOPT_COPYPOSTFIELDS, which copies at once and uses this size;
        // without it the copy would end at the body's first zero byte.
        lib->easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        lib->easy_setopt(handle, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        // With no type given, libcurl sends its own default for a POST,
        // application/x-www-form-urlencoded.
        if (!request.contentType.empty()) {
            headers.reset(lib->slist_append(nullptr, ("Content-Type: " + request.contentType).c_str()));
            lib->easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
        }
    } else if (request.method != "GET") {
        result.error = "unsupported method " + request.method;
        return result;
    }

    const CURLcode code = lib->easy_perform(handle);
    long status = 0;
    // Read before the code is checked, so a transfer that broke off midway still reports the
    // status it had received.
    lib->easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    result.statusCode = status;
    if (code != CURLE_OK) {
        // Part of the body may have arrived before the failure, and a cut-off text must not pass
        // for an answer.
        result.body.clear();
        // The limit shows up in two ways: Receive() refused a chunk, or libcurl itself stopped at
        // the maximum file size.
        if (receiver.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            result.error = TooLargeText(request.limits.maxBodyBytes);
        } else if (code == CURLE_ABORTED_BY_CALLBACK) {
            result.error = "the request was abandoned";
        } else {
            // The error buffer holds the more specific text but may be left empty; the general
            // text for the code then stands in.
            result.error =
                errorText[0] != '\0' ? std::string(errorText) : std::string(lib->easy_strerror(code));
        }
        return result;
    }
    // The body is kept here, so a caller can still read what the server sent along with a 404.
    if (status < 200 || status > 299) {
        result.error = "HTTP " + std::to_string(status);
        return result;
    }
    result.success = true;
    return result;
}

Task<WebResult> WebRequest::Get(std::string url) { return Get(std::move(url), Limits()); }

Task<WebResult> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    return Post(std::move(url), std::move(body), std::move(contentType), Limits());
}

Task<WebResult> WebRequest::Get(std::string url, Limits limits) {
    Request request;
    request.url = std::move(url);
    request.limits = limits;
    return Send(std::move(request));
}

Task<WebResult> WebRequest::Post(std::string url, std::string body, std::string contentType, Limits limits) {
    Request request;
    request.method = "POST";
    request.url = std::move(url);
    request.body = std::move(body);
    request.contentType = std::move(contentType);
    request.limits = limits;
    return Send(std::move(request));
}

namespace {

std::shared_ptr<Transfer> StartTransfer(WebRequest::Request request) {
    // The job system's workers are joined at shutdown and would wait for a slow server; a thread of
    // its own can be left to abort on its own while the game goes.
    auto transfer = std::make_shared<Transfer>();
    transfer->request = std::move(request);
    // Opened here on the main thread, before any transfer thread uses it.
    std::string unavailable;
    // The reason is dropped here because Perform() asks again and reports it in the result.
    CurlLibrary::Get(unavailable);
    // The lambda holds its own reference, so the state outlives a routine that is destroyed first.
    std::thread([transfer] {
        transfer->result = WebRequest::Perform(transfer->request, &transfer->abandoned);
        // Pairs with the acquire load in Send(): a routine that sees `done` also sees the whole
        // result.
        transfer->done.store(true, std::memory_order_release);
    }).detach();
    return transfer;
}

}  // namespace

Task<WebResult> WebRequest::Send(Request request) {
    // Plain locals only: the frame owns the one routine-side reference, the predicate borrows it.
    AbandonOnExit abandon(StartTransfer(std::move(request)));
    Transfer* transfer = abandon.transfer.get();
    // Never inside the call, even for an answer that is there at once: callers see one order.
    co_await Tasks::NextFrame();
    co_await Tasks::WaitUntil([transfer] { return transfer->done.load(std::memory_order_acquire); });
    // The thread no longer touches `result` once `done` is set, so it can be moved out instead of
    // copied.
    co_return std::move(transfer->result);
}

}  // namespace gf
