// Comparable callbacks that do not keep their target alive, and completions that do.
//
//     Callback<> a = method(this, &Board::deal);            // equals every other such callback
//     Callback<bool> b = closure(this, [this](bool won) {}); // equals only its copies
//     Callback<> c = &PlayerItems::save;                    // a plain function equals itself
//
// The function may leave out trailing arguments, and may take a subclass of an event.
#pragma once

#include "runtime/core/Object.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace runtime {

// What two callbacks must share to be equal, whatever their arguments.
struct CallbackKey {
    const void* target = nullptr;
    std::array<std::uintptr_t, 2> function{};

    bool operator==(const CallbackKey&) const = default;
};

namespace detail {

// Turns into a reference to whichever subclass the function asks for.
template <class Base>
struct Downcast {
    Base& value;

    template <class Derived>
    requires std::is_base_of_v<Base, Derived>
    operator Derived&() const { return dynamic_cast<Derived&>(value); }
};

template <class F, class... Args>
concept Accepts = requires(F& function, Args&&... args) {
    function(std::forward<Args>(args)...);
};

template <class F>
void callLoosely(F& function) {
    function();
}

template <class F, class A>
void callLoosely(F& function, A&& a) {
    if constexpr (Accepts<F, A>)
        function(std::forward<A>(a));
    else if constexpr (Accepts<F>)
        function();
    else
        function(Downcast<std::remove_reference_t<A>>{a});
}

template <class F, class A, class B, class... Rest>
void callLoosely(F& function, A&& a, B&& b, Rest&&... rest) {
    if constexpr (Accepts<F, A, B, Rest...>)
        function(std::forward<A>(a), std::forward<B>(b), std::forward<Rest>(rest)...);
    else if constexpr (Accepts<F, A, B>)
        function(std::forward<A>(a), std::forward<B>(b));
    else
        callLoosely(function, std::forward<A>(a));
}

template <class Class, class Member>
struct BoundMethod {
    Class* target;
    Member Class::*member;

    template <class... Args>
    auto operator()(Args&&... args) const -> decltype((target->*member)(std::forward<Args>(args)...)) {
        return (target->*member)(std::forward<Args>(args)...);
    }
};

template <class F>
struct BoundClosure {
    Object* target;
    std::shared_ptr<F> function;
};

template <class F>
concept CapturelessLambda = std::is_class_v<F> && std::is_empty_v<F> && requires {
    &F::operator();
};

// The part of a callback that does not depend on its arguments.
class CallbackState {
public:
    // False when empty; a callback whose target is gone is still set, and calling it does nothing.
    explicit operator bool() const { return key_.function[0] != 0; }
    bool targetIsGone() const { return key_.target && !target_; }
    Object* target() const { return target_; }
    const CallbackKey& key() const { return key_; }

protected:
    void bind(Object* target, const void* function, size_t size);
    bool sameAs(const CallbackState& other) const { return key_ == other.key_ && target_ == other.target_; }

    CallbackKey key_;
    Weak<Object> target_;
    std::shared_ptr<void> state;
};

} // namespace detail

template <class T, class Class, class Member>
requires std::is_function_v<Member> detail::BoundMethod<Class, Member> method(T* target, Member Class::*member) {
    return {target, member};
}

template <detail::Handle H, class Class, class Member>
detail::BoundMethod<Class, Member> method(const H& target, Member Class::*member) {
    return {&*target, member};
}

template <class F>
detail::BoundClosure<F> closure(Object* target, F function) {
    return {target, std::make_shared<F>(std::move(function))};
}

// A closure for static code. It always runs, so it must own whatever it captures.
template <class F>
detail::BoundClosure<F> closure(F function) {
    return closure(nullptr, std::move(function));
}

template <class... Args>
class Callback : public detail::CallbackState {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class Class, class Member>
    Callback(const detail::BoundMethod<Class, Member>& bound) {
        bind(bound.target, &bound.member, sizeof bound.member);
        thunk = [](const Callback& self, Args... args) {
            detail::BoundMethod<Class, Member> call{static_cast<Class*>(self.target()), nullptr};
            std::memcpy(&call.member, self.key_.function.data(), sizeof call.member);
            detail::callLoosely(call, std::forward<Args>(args)...);
        };
    }

    template <class F>
    Callback(const detail::BoundClosure<F>& bound) {
        const void* identity = bound.function.get();
        bind(bound.target, &identity, sizeof identity);
        state = bound.function;
        thunk = [](const Callback& self, Args... args) {
            const std::shared_ptr<void> held = self.state; // the call may overwrite this callback
            detail::callLoosely(*static_cast<F*>(held.get()), std::forward<Args>(args)...);
        };
    }

    template <class F>
    requires std::is_function_v<F> Callback(F* function) {
        bind(nullptr, &function, sizeof function);
        thunk = [](const Callback& self, Args... args) {
            detail::callLoosely(*reinterpret_cast<F*>(self.key_.function[0]), std::forward<Args>(args)...);
        };
    }

    template <detail::CapturelessLambda F>
    Callback(F function) : Callback(closure(function)) {}

    // Calling an empty callback does nothing.
    void operator()(Args... args) const {
        if (*this && !targetIsGone())
            thunk(*this, std::forward<Args>(args)...);
    }

    bool operator==(const Callback& other) const { return sameAs(other); }

private:
    void (*thunk)(const Callback&, Args...) = nullptr;
};

// A promise of a later call: it keeps its target alive until its holder lets go of it.
template <class... Args>
class Completion : public Callback<Args...> {
public:
    Completion() = default;

    template <class Source>
    requires(!std::is_same_v<std::decay_t<Source>, Completion> && std::is_convertible_v<Source, Callback<Args...>>)
        Completion(Source&& source)
        : Callback<Args...>(std::forward<Source>(source)), pin(this->target()) {}

    // Lets go first and then calls, so the call happens once and may set this completion anew.
    void finish(Args... args) { std::exchange(*this, Completion())(std::forward<Args>(args)...); }

private:
    Ref<Object> pin;
};

} // namespace runtime

template <>
struct std::hash<runtime::CallbackKey> {
    std::size_t operator()(const runtime::CallbackKey& key) const {
        return reinterpret_cast<std::size_t>(key.target) * 31 + key.function[0];
    }
};
