#pragma once
// The platform's own HTTP transport, which the client uses when the engine's
// options bring none: libcurl (CurlTransport) on the desktop, the browser's
// fetch (FetchTransport) in the browser build. The build compiles one of the
// two definitions.

#include "engine/services/HttpTransport.h"

#include <memory>

namespace engine {

std::shared_ptr<HttpTransport> MakeSystemTransport();

} // namespace engine
