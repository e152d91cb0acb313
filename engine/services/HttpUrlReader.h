#pragma once
// Splits an address into scheme, host, port and path with the parser of the
// code that will fetch it, so what is checked is what is fetched: libcurl's
// on the desktop (HttpUrlReaderCurl.cpp), the browser's URL parser in the
// browser build (HttpUrlReaderBrowser.cpp). Any scheme is read, so another
// one is refused by name by ParseHttpUrl rather than as malformed. Only
// HttpUrl.cpp uses this.

#include "engine/services/HttpUrl.h"

#include <string>

namespace engine {

// Fails, in the parser's words, when the text is no URL.
Status ReadUrlParts(const std::string& text, HttpUrl& parts);

} // namespace engine
