// SPDX-License-Identifier: MIT
#include "engine/http/CurlLibrary.h"

#include <dlfcn.h>
#include <mutex>

namespace gf {
namespace {

// Opens libcurl at run time and hands out a table of its functions. Get() runs Open() once and
// keeps the outcome; Open() loads the library, fills the table through Bind() and then runs the
// global initialisation. A failure is kept too, so later calls return null with the same reason
// instead of trying again.
struct Loaded {
    CurlLibrary library{};
    std::string error;
    bool ok = false;
};

// The signature is deduced from the table's field, so each field has to be declared just as
// libcurl declares that function.
template <typename Function>
bool Bind(void* handle, const char* name, Function& function, std::string& error) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (!function) error = std::string("libcurl has no ") + name;
    return function != nullptr;
}

Loaded Open() {
    Loaded loaded;
    // Kept open for the run: transfers may still be under way on their threads at exit.
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        loaded.error = std::string("the web library could not be loaded: ") + (why ? why : "libcurl.so.4");
        return loaded;
    }
    CurlLibrary& l = loaded.library;
    std::string& e = loaded.error;
    // Stops at the first missing function, so the error names that one and the fields after it
    // stay null.
    loaded.ok = Bind(handle, "curl_global_init", l.global_init, e) &&
                Bind(handle, "curl_easy_init", l.easy_init, e) &&
                Bind(handle, "curl_easy_cleanup", l.easy_cleanup, e) &&
                Bind(handle, "curl_easy_setopt", l.easy_setopt, e) &&
                Bind(handle, "curl_easy_perform", l.easy_perform, e) &&
                Bind(handle, "curl_easy_getinfo", l.easy_getinfo, e) &&
                Bind(handle, "curl_easy_strerror", l.easy_strerror, e) &&
                Bind(handle, "curl_slist_append", l.slist_append, e) &&
                Bind(handle, "curl_slist_free_all", l.slist_free_all, e);
    if (loaded.ok && l.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        loaded.ok = false;
        loaded.error = "the web library could not be initialised";
    }
    return loaded;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string& error) {
    static std::once_flag once;
    static Loaded loaded;
    std::call_once(once, [] { loaded = Open(); });
    // After call_once returns, `loaded` is only read, so callers on several threads need no lock
    // here.
    if (!loaded.ok) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.library;
}

}  // namespace gf
