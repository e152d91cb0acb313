#pragma once
// A result's reason as text for assertions: "" when it succeeded, so a test
// can say `EXPECT_EQ(ReasonOf(ReadRecord(text, record)), "")` and see the
// reason in the failure message when it did not.

#include "engine/base/Status.h"

#include <string>

namespace test {

template <class T, class Kind> std::string ReasonOf(const engine::Result<T, Kind>& result) {
    return result ? std::string() : result.Reason();
}

} // namespace test
