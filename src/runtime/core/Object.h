// The base of everything with a lifetime, and the two handles to it. See docs/architecture.md.
#pragma once

#include <cstddef>
#include <map>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

namespace runtime {

class Object;
template <class T>
class Ref;
template <class T>
class Weak;

// The only way to create an object.
template <class T, class... Args>
Ref<T> make(Args&&... args);

namespace detail {

// Outlives its object for as long as a Weak points at it.
struct WeakCell {
    Object* target;
    int holders;
};

[[noreturn]] void throwEmptyHandle(const char* signature);
void abandon(void* memory);

} // namespace detail

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // The name of the object's class, without its namespace.
    std::string className() const;

    // Deletes every object that nobody holds. The host calls it between frames.
    static void collect();
    static std::map<std::string, int> liveCounts();

protected:
    Object();

    // Runs after the most derived constructor, for set-up that needs a subclass's overrides.
    virtual void constructed() {}

private:
    template <class T>
    friend class Ref;
    template <class T>
    friend class Weak;
    template <class T, class... Args>
    friend Ref<T> make(Args&&... args);
    friend void detail::abandon(void* memory);

    void retainObject() { ++holderCount; }
    void releaseObject() {
        if (--holderCount == 0)
            queueForCollection();
    }
    void queueForCollection();
    detail::WeakCell* acquireWeakCell();

    int holderCount = 1; // make() holds the object while it is constructed
    bool queuedForCollection = false;
    detail::WeakCell* weakCell = nullptr;
    Object* previousLiveObject = nullptr;
    Object* nextLiveObject = nullptr;
};

// Owns an object. T may be incomplete wherever the handle is only stored, copied or tested.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* pointer) { hold(const_cast<std::remove_const_t<T>*>(pointer)); }
    Ref(const Ref& other) { hold(other.held); }
    Ref(Ref&& other) noexcept : held(std::exchange(other.held, nullptr)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { hold(other.object()); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Weak<U>& other) { hold(other.object()); }
    ~Ref() {
        if (held)
            held->releaseObject();
    }

    Ref& operator=(Ref other) noexcept {
        std::swap(held, other.held);
        return *this;
    }

    T* get() const { return static_cast<T*>(held); }
    Object* object() const { return held; }
    operator T*() const { return get(); }
    explicit operator bool() const { return held != nullptr; }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!held)
            detail::throwEmptyHandle(__PRETTY_FUNCTION__);
        return get();
    }

    // The object as a U, or an empty handle when it is of another kind.
    template <class U>
    Ref<U> as() const {
        return dynamic_cast<U*>(held);
    }

    void reset() { *this = nullptr; }

private:
    void hold(Object* target) {
        held = target;
        if (held)
            held->retainObject();
    }

    Object* held = nullptr;
};

// Points at an object without owning it, and reads empty once it is gone.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* pointer) { watch(const_cast<std::remove_const_t<T>*>(pointer)); }
    Weak(const Weak& other) { watch(other.object()); }
    Weak(Weak&& other) noexcept : cell(std::exchange(other.cell, nullptr)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Weak(const Ref<U>& other) { watch(other.object()); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Weak(const Weak<U>& other) { watch(other.object()); }
    ~Weak() {
        if (cell && --cell->holders == 0)
            delete cell;
    }

    Weak& operator=(Weak other) noexcept {
        std::swap(cell, other.cell);
        return *this;
    }

    T* get() const { return static_cast<T*>(object()); }
    Object* object() const { return cell ? cell->target : nullptr; }
    operator T*() const { return get(); }
    explicit operator bool() const { return object() != nullptr; }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!object())
            detail::throwEmptyHandle(__PRETTY_FUNCTION__);
        return get();
    }

    template <class U>
    Ref<U> as() const {
        return dynamic_cast<U*>(object());
    }

    void reset() { *this = nullptr; }

private:
    void watch(Object* target) { cell = target ? target->acquireWeakCell() : nullptr; }

    detail::WeakCell* cell = nullptr;
};

namespace detail {

template <class T>
inline constexpr bool IS_HANDLE = false;
template <class T>
inline constexpr bool IS_HANDLE<Ref<T>> = true;
template <class T>
inline constexpr bool IS_HANDLE<Weak<T>> = true;

template <class T>
concept Handle = IS_HANDLE<T>;

} // namespace detail

template <detail::Handle A, detail::Handle B>
bool operator==(const A& a, const B& b) {
    return a.object() == b.object();
}

template <detail::Handle A, class T>
bool operator==(const A& a, T* b) {
    return a.object() == b;
}

template <detail::Handle A>
bool operator==(const A& a, std::nullptr_t) {
    return !a;
}

template <class T, class... Args>
Ref<T> make(Args&&... args) {
    void* memory = ::operator new(sizeof(T));
    T* created = nullptr;
    try {
        created = ::new (memory) T(std::forward<Args>(args)...);
    } catch (...) {
        // The constructor may have handed out `this`, so an inert object takes its place for good.
        detail::abandon(memory);
        throw;
    }
    Ref<T> handle(created);
    Object* base = created;
    base->releaseObject();
    base->constructed();
    return handle;
}

} // namespace runtime

template <class T>
struct std::hash<runtime::Ref<T>> {
    std::size_t operator()(const runtime::Ref<T>& ref) const { return reinterpret_cast<std::size_t>(ref.object()); }
};
