// Multicast events: order, removal during invocation, resubscription, and
// handlers of destroyed objects.

#include "support/TestEngine.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// Exercises engine::Event with plain listeners, lambdas and behaviours, recording calls in a trace
// or a counter so that order and number can be compared. Subscriptions are removed by object and
// method or by the token Subscribe returns, also while Raise is running. Handlers tied to an
// engine object last until that object is really gone, at the end of the frame in which it was
// destroyed.
struct Listener {
    std::string Name;
    std::vector<std::string>* Trace;
    engine::Event<int>* Source = nullptr;
    bool RemoveSelf = false;
    void OnValue(int value) {
        Trace->push_back(Name + std::to_string(value));
        if (RemoveSelf) Source->Unsubscribe(this, &Listener::OnValue);
    }
};

TEST(EventTest, HandlersRunInSubscriptionOrderAndMayRemoveThemselves) {
    engine::Event<int> event;
    std::vector<std::string> trace;
    Listener a{"a", &trace, &event, true};
    Listener b{"b", &trace, &event};
    Listener c{"c", &trace, &event};
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&b, &Listener::OnValue);
    event.Subscribe(&c, &Listener::OnValue);

    event.Raise(1);
    event.Raise(2);
    // The handler a records its value before it unsubscribes, so a1 appears. Its removal in
    // mid-call must not make the event skip b.
    EXPECT_THAT(trace, ElementsAre("a1", "b1", "c1", "b2", "c2"));
    EXPECT_EQ(event.Count(), 2u);
}

TEST(EventTest, RemovingALaterHandlerDuringInvocationSkipsItAddingOneWaitsForNextTime) {
    engine::Event<> event;
    std::vector<std::string> trace;
    // Captured by reference because the token does not exist until the second Subscribe below; the
    // first handler reads it when the event is raised.
    engine::EventToken second = 0;
    event.Subscribe([&] {
        trace.push_back("first");
        event.Unsubscribe(second);
        event.Subscribe([&] { trace.push_back("added"); });
    });
    second = event.Subscribe([&] { trace.push_back("second"); });
    event.Raise();
    EXPECT_THAT(trace, ElementsAre("first"));
    trace.clear();
    event.Raise();
    // The second raise subscribes another "added" handler, which again waits, so the word appears
    // once and not twice.
    EXPECT_THAT(trace, ElementsAre("first", "added"));
}

TEST(EventTest, UnsubscribeThenSubscribeLeavesExactlyOne) {
    engine::Event<int> event;
    std::vector<std::string> trace;
    Listener a{"a", &trace};
    for (int round = 0; round < 3; ++round) {
        // In the first round there is nothing to remove, and that must be harmless.
        event.Unsubscribe(&a, &Listener::OnValue);
        event.Subscribe(&a, &Listener::OnValue);
    }
    EXPECT_EQ(event.Count(), 1u);
    event.Raise(7);
    EXPECT_THAT(trace, ElementsAre("a7"));

    event.Subscribe(&a, &Listener::OnValue);
    EXPECT_EQ(event.Count(), 2u) << "subscribing twice calls twice";
    // Each call removes one of the two equal subscriptions and returns whether it found one, so
    // the third returns false.
    EXPECT_TRUE(event.Unsubscribe(&a, &Listener::OnValue));
    EXPECT_TRUE(event.Unsubscribe(&a, &Listener::OnValue));
    EXPECT_FALSE(event.Unsubscribe(&a, &Listener::OnValue));
}

class Subscriber : public engine::Behaviour {
public:
    int Calls = 0;
    void Handle() { ++Calls; }
};

class EventLifetimeTest : public test::EngineTest {};

TEST_F(EventLifetimeTest, ADestroyedObjectsHandlerIsSkippedAndDropped) {
    engine::Event<> event;
    auto& doomed = World().CreateObject("Doomed").Add<Subscriber>();
    auto& kept = World().CreateObject("Kept").Add<Subscriber>();
    event.Subscribe(&doomed, &Subscriber::Handle);
    event.Subscribe(&kept, &Subscriber::Handle);
    int lambdaCalls = 0;
    // A lambda does not say which object it belongs to, so the owner is passed along with it.
    event.Subscribe(doomed, [&] { ++lambdaCalls; });

    event.Raise();
    World().Destroy(&doomed.Owner());
    event.Raise();
    EXPECT_EQ(lambdaCalls, 2) << "until the frame ends the object still exists";
    Step();
    // Both of doomed's subscriptions are gone, the method and the lambda, which leaves kept's out
    // of three.
    EXPECT_EQ(event.Count(), 1u);
    event.Raise(); // must not touch the freed behaviour
    EXPECT_EQ(kept.Calls, 3);
    EXPECT_EQ(lambdaCalls, 2);
}

} // namespace
