// SPDX-License-Identifier: MIT
#pragma once

#include <curl/curl.h>

#include <string>

namespace gf {

// libcurl, opened on the first web request instead of at start: it and the TLS libraries behind it are
// a few megabytes of memory that a game without a configured service never needs.
struct CurlLibrary {
    CURLcode (*global_init)(long flags);
    CURL* (*easy_init)();
    void (*easy_cleanup)(CURL* handle);
    CURLcode (*easy_setopt)(CURL* handle, CURLoption option, ...);
    CURLcode (*easy_perform)(CURL* handle);
    CURLcode (*easy_getinfo)(CURL* handle, CURLINFO info, ...);
    const char* (*easy_strerror)(CURLcode code);
    curl_slist* (*slist_append)(curl_slist* list, const char* text);
    void (*slist_free_all)(curl_slist* list);

    // The library, opened and initialised once; null when it cannot be, with the reason in `error`.
    static const CurlLibrary* Get(std::string& error);
};

}  // namespace gf
