// A handle to shared art that is built when it is first used, and kept from then on. It reads like a Ref.
#pragma once

#include "game_lib/Prelude.h"

#include <functional>

namespace game_lib {

// Empty until it is defined.
template <class T>
class OnDemand {
public:
    OnDemand() = default;
    OnDemand(const OnDemand&) = delete;
    OnDemand& operator=(const OnDemand&) = delete;

    void define(std::function<Ref<T>()> builder) {
        build = std::move(builder);
        built = nullptr;
    }

    const Ref<T>& get() {
        if (!built && build)
            built = build();
        return built;
    }
    operator const Ref<T>&() { return get(); }
    explicit operator bool() const { return bool(build); }
    T* operator->() { return get().operator->(); }

private:
    std::function<Ref<T>()> build;
    Ref<T> built;
};

} // namespace game_lib
