#pragma once
// Private to engine/services: libcurl, loaded on the first request or URL
// check instead of linked, so a start that has not asked the network for
// anything yet neither resolves libcurl nor the TLS, Kerberos, LDAP and SSH
// libraries it brings, all before the first frame.
//
// Every libcurl function the services call goes through one table of
// function pointers typed from the header's own prototypes, filled once for
// the process. The header's type-checking macros are off here: they would
// rewrite a call through the table (curl_easy_setopt is one of them).

#define CURL_DISABLE_TYPECHECK 1
#include <curl/curl.h>

#include <string>

namespace engine {

// A function added here is resolved with the rest.
// clang-format off
#define ENGINE_CURL_FUNCTIONS(X) \
    X(curl_global_init) X(curl_free) X(curl_easy_strerror) \
    X(curl_easy_init) X(curl_easy_setopt) X(curl_easy_getinfo) X(curl_easy_cleanup) \
    X(curl_multi_init) X(curl_multi_cleanup) X(curl_multi_add_handle) X(curl_multi_remove_handle) \
    X(curl_multi_perform) X(curl_multi_info_read) X(curl_multi_poll) \
    X(curl_slist_append) X(curl_slist_free_all) \
    X(curl_url) X(curl_url_cleanup) X(curl_url_get) X(curl_url_set) X(curl_url_strerror)
// clang-format on

// Members keep the C names, so a call reads as the libcurl call it is.
struct CurlLibrary {
#define ENGINE_CURL_MEMBER(name) decltype(&::name) name = nullptr;
    ENGINE_CURL_FUNCTIONS(ENGINE_CURL_MEMBER)
#undef ENGINE_CURL_MEMBER
};

// The name it is loaded by: the ABI the header was built against.
inline constexpr const char* CurlSoname = "libcurl.so.4";

// The process's table, loaded (and curl_global_init run) on the first call;
// null, and the reason in *error, when the library or a function is missing.
const CurlLibrary* Curl(std::string* error);

} // namespace engine
