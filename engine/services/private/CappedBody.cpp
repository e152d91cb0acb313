/*
 * Builds the error text for a reply that passed its byte cap.
 */
#include "engine/services/private/CappedBody.h"

#include <fmt/format.h>

namespace engine {

std::string CappedBody::TooLargeText(size_t cap) {
    return fmt::format("the reply is larger than the limit of {} bytes", cap);
}

} // namespace engine
