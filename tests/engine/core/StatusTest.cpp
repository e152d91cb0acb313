// Status and Result: ok or a reason, and a misuse that stops with a message.

#include "engine/base/Status.h"
#include "engine/base/Assert.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using engine::Failure;
using engine::Result;
using engine::Status;

struct Stopped {
    std::string Message;
};

// Turns the assert handler into a throw for the test's lifetime, so a misuse
// can be asserted instead of aborting the run.
class StatusTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = engine::SetAssertHandler([](std::string_view, std::string_view message, std::string_view,
                                                int) { throw Stopped{std::string(message)}; });
    }
    void TearDown() override { engine::SetAssertHandler(previous_); }

    template <class F> static std::string StopMessage(F&& misuse) {
        try {
            misuse();
        } catch (const Stopped& stopped) {
            return stopped.Message;
        }
        return "(did not stop)";
    }

private:
    engine::AssertHandler previous_;
};

Result<int> Half(int n) {
    if (n % 2 != 0) return Failure(std::to_string(n) + " is odd");
    return n / 2;
}

Status Check(bool ok) {
    if (!ok) return Failure("checked and refused");
    return engine::Ok();
}

enum class Trouble { None, Missing, Broken };

Result<std::string, Trouble> Fetch(int which) {
    if (which == 1) return Failure(Trouble::Missing, "does not exist");
    if (which == 2) return Failure(Trouble::Broken, "cannot be read");
    return "contents";
}

TEST_F(StatusTest, OkAndFailureAreToldApartAndKeepTheirReasonWordForWord) {
    const Status ok = Check(true);
    EXPECT_TRUE(ok.IsOk());
    EXPECT_TRUE(static_cast<bool>(ok));

    const Status refused = Check(false);
    EXPECT_FALSE(refused.IsOk());
    EXPECT_EQ(refused.Reason(), "checked and refused");

    const Result<int> half = Half(8);
    ASSERT_TRUE(half);
    EXPECT_EQ(*half, 4);

    const Result<int> odd = Half(7);
    ASSERT_FALSE(odd);
    EXPECT_EQ(odd.Reason(), "7 is odd");
    EXPECT_EQ(odd.ValueOr(-1), -1);
}

// A failure with kinds keeps both the kind callers branch on and the reason.
TEST_F(StatusTest, AFailureWithKindsKeepsItsKindBesideItsReason) {
    EXPECT_EQ(*Fetch(0), "contents");
    EXPECT_FALSE(Fetch(0).FailedAs(Trouble::Missing));
    const struct {
        int Which;
        Trouble Kind;
        const char* Reason;
    } cases[] = {{1, Trouble::Missing, "does not exist"}, {2, Trouble::Broken, "cannot be read"}};
    for (const auto& c : cases) {
        const auto fetched = Fetch(c.Which);
        ASSERT_FALSE(fetched);
        EXPECT_EQ(fetched.FailedAs(), c.Kind);
        EXPECT_TRUE(fetched.FailedAs(c.Kind));
        EXPECT_EQ(fetched.Reason(), c.Reason);
    }
}

TEST_F(StatusTest, ValuesAreMadeInPlaceAndMovedOut) {
    Result<std::string> text = "from a literal";
    EXPECT_EQ(text->size(), 14u);
    EXPECT_EQ(std::move(text).Value(), "from a literal");

    // A value that cannot be copied travels through the result by moving.
    Result<std::unique_ptr<int>> owned = std::make_unique<int>(3);
    std::unique_ptr<int> taken = std::move(owned).Value();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, 3);
}

// Reading what is not there is a programmer error: it stops through the
// assert handler, naming the misuse, instead of reading an empty optional.
TEST_F(StatusTest, ReadingWhatIsNotThereStopsWithAMessage) {
    const struct {
        const char* Name;
        std::function<void()> Misuse;
        const char* Says;
    } cases[] = {
        {"value of a failure", [] { (void)Half(1).Value(); }, "value of a failed result"},
        {"arrow on a failure", [] { (void)Result<std::string>(Failure("no"))->size(); },
         "value of a failed result"},
        {"reason of an ok result", [] { (void)Half(2).Reason(); }, "did not fail"},
        {"reason of an ok status", [] { (void)Check(true).Reason(); }, "did not fail"},
        {"kind of an ok result", [] { (void)Fetch(0).FailedAs(); }, "did not fail"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_THAT(StopMessage(c.Misuse), ::testing::HasSubstr(c.Says));
    }
}

} // namespace
