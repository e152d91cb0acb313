#pragma once
// Multicast events.
//
// A handler is identified either by (object, member function) or by the token
// that Subscribe returned, so "unsubscribe myself", "unsubscribe, then
// subscribe again" and "remove a handler while the event runs" all have one
// predictable outcome:
//   - handlers run in subscription order;
//   - the same (object, member) may be subscribed twice and then runs twice;
//     Unsubscribe removes the most recent such subscription, so the common
//     "-= then +=" idiom always leaves exactly one;
//   - a handler removed while the event runs is not called afterwards in that
//     run; a handler added while it runs is first called by the next Raise;
//   - a handler bound to an engine object that has been destroyed is skipped
//     and dropped.

#include "engine/core/Object.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

using EventToken = uint64_t;

template <class... Args> class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    // Movable so records holding events can live in vectors; never move one mid-invoke.
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // Subscribes a member function of an object. Engine objects are watched so a
    // destroyed one is dropped; any other object must unsubscribe before it dies.
    template <class T, class Base>
    requires std::is_base_of_v<Base, T> EventToken Subscribe(T* target, void (Base::*method)(Args...)) {
        Handler handler;
        handler.Id = MakeKey(target, method);
        handler.Call = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
        if constexpr (std::is_base_of_v<Object, T>) {
            handler.Life = static_cast<const Object*>(target);
            handler.Watched = true;
        }
        return Add(std::move(handler));
    }

    template <class T, class Base>
    requires std::is_base_of_v<Base, T>
    bool Unsubscribe(T* target, void (Base::*method)(Args...)) {
        const Key key = MakeKey(target, method);
        for (size_t i = handlers_.size(); i-- > 0;) {
            if (!handlers_[i].Removed && handlers_[i].Id == key) {
                Remove(i);
                return true;
            }
        }
        return false;
    }

    // Subscribes any callable; keep the token to unsubscribe it.
    EventToken Subscribe(std::function<void(Args...)> callback) {
        Handler handler;
        handler.Call = std::move(callback);
        return Add(std::move(handler));
    }

    // Subscribes a callable that lives as long as `owner` does.
    EventToken Subscribe(const Object& owner, std::function<void(Args...)> callback) {
        Handler handler;
        handler.Call = std::move(callback);
        handler.Life = &owner;
        handler.Watched = true;
        return Add(std::move(handler));
    }

    bool Unsubscribe(EventToken token) {
        for (size_t i = 0; i < handlers_.size(); ++i) {
            if (!handlers_[i].Removed && handlers_[i].Token == token) {
                Remove(i);
                return true;
            }
        }
        return false;
    }

    void Clear() {
        for (auto& h : handlers_) {
            if (!h.Removed) ++removedCount_;
            h.Removed = true;
        }
        if (depth_ == 0) Compact();
    }

    // Live subscriptions (destroyed objects' handlers are not counted).
    size_t Count() const {
        size_t count = 0;
        for (const auto& h : handlers_)
            count += (!h.Removed && !h.IsDead()) ? 1 : 0;
        return count;
    }
    bool Empty() const { return Count() == 0; }

    void Raise(Args... args) {
        ++depth_;
        const size_t count = handlers_.size();
        for (size_t i = 0; i < count; ++i) {
            if (handlers_[i].Removed) continue;
            if (handlers_[i].IsDead()) {
                Remove(i);
                continue;
            }
            // Copy: the handler may unsubscribe itself (or subscribe others) while running.
            auto call = handlers_[i].Call;
            call(args...);
        }
        if (--depth_ == 0 && removedCount_ > 0) Compact();
    }
    void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

private:
    struct Key {
        const void* Target = nullptr;
        unsigned char Method[sizeof(void(Object::*)()) * 2] = {};
        bool operator==(const Key& other) const {
            return Target == other.Target && std::memcmp(Method, other.Method, sizeof(Method)) == 0;
        }
    };
    struct Handler {
        EventToken Token = 0;
        Key Id;
        std::function<void(Args...)> Call;
        Ref<const Object> Life;
        bool Watched = false;
        bool Removed = false;
        bool IsDead() const { return Watched && !Life; }
    };

    template <class T, class M> static Key MakeKey(T* target, M method) {
        static_assert(sizeof(M) <= sizeof(Key::Method), "member pointer larger than expected");
        Key key;
        key.Target = target;
        std::memcpy(key.Method, &method, sizeof(M));
        return key;
    }

    EventToken Add(Handler handler) {
        handler.Token = nextToken_++;
        const EventToken token = handler.Token;
        handlers_.push_back(std::move(handler));
        return token;
    }

    void Remove(size_t index) {
        if (handlers_[index].Removed) return;
        handlers_[index].Removed = true;
        ++removedCount_;
        if (depth_ == 0) Compact();
    }

    void Compact() {
        std::erase_if(handlers_, [](const Handler& h) { return h.Removed; });
        removedCount_ = 0;
    }

    std::vector<Handler> handlers_;
    EventToken nextToken_ = 1;
    int depth_ = 0;
    size_t removedCount_ = 0;
};

} // namespace engine
