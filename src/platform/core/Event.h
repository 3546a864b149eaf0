#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

// A callable with an identity. A callback bound to an object and a member function compares
// equal to any other callback bound to the same object and the same member function, so it
// can be unsubscribed by building it again. A callback made from a plain function object is
// equal only to its own copies.
template <class... Args>
class Callback {
public:
    Callback() = default;

    template <class T>
    static Callback Bind(T* object, void (T::*method)(Args...)) {
        Callback c;
        c.fn_ = [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); };
        c.object_ = object;
        c.type_ = std::type_index(typeid(T));
        static_assert(sizeof(method) <= sizeof(c.method_), "member pointer too large");
        std::memcpy(c.method_, &method, sizeof(method));
        return c;
    }

    template <class F>
    static Callback From(F&& fn) {
        Callback c;
        c.fn_ = std::function<void(Args...)>(std::forward<F>(fn));
        c.identity_ = NextIdentity();
        return c;
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    void operator()(Args... args) const {
        if (fn_) fn_(std::forward<Args>(args)...);
    }

    // The object a bound callback calls, or null.
    const void* target() const { return object_; }

    friend bool operator==(const Callback& a, const Callback& b) {
        if (a.object_ || b.object_)
            return a.object_ == b.object_ && a.type_ == b.type_ &&
                   std::memcmp(a.method_, b.method_, sizeof(a.method_)) == 0;
        return a.identity_ == b.identity_;
    }

private:
    static std::uint64_t NextIdentity() {
        static std::uint64_t next = 0;
        return ++next;
    }

    std::function<void(Args...)> fn_;
    const void* object_ = nullptr;
    std::type_index type_ = std::type_index(typeid(void));
    alignas(void*) unsigned char method_[2 * sizeof(void*)] = {};
    std::uint64_t identity_ = 0;
};

// A multicast callback: an ordered list of subscribers, called in subscription order.
// Subscribers added while the event is being raised are not called by that raise.
template <class... Args>
class Event {
public:
    using Handler = Callback<Args...>;

    void Subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
    template <class T>
    void Subscribe(T* object, void (T::*method)(Args...)) {
        Subscribe(Handler::Bind(object, method));
    }

    // Removes the last subscription equal to `handler`; false when there was none.
    bool Unsubscribe(const Handler& handler) {
        auto it = std::find(handlers_.rbegin(), handlers_.rend(), handler);
        if (it == handlers_.rend()) return false;
        handlers_.erase(std::next(it).base());
        return true;
    }
    template <class T>
    bool Unsubscribe(T* object, void (T::*method)(Args...)) {
        return Unsubscribe(Handler::Bind(object, method));
    }

    void Invoke(Args... args) const {
        auto snapshot = handlers_;
        for (const Handler& h : snapshot) h(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    void Clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    std::size_t size() const { return handlers_.size(); }

private:
    std::vector<Handler> handlers_;
};
