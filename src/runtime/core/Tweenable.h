// The one interface through which tweens reach numeric properties.
//
//     TweenProperty Lamp::tweenProperty(std::string_view name) {
//         return name == "glow" ? tweenAccessors<&Lamp::glow, &Lamp::setGlow>() : Base::tweenProperty(name);
//     }
#pragma once

#include "runtime/core/Event.h"

namespace runtime {

class Tweenable;

// A tween looks a property up once and then calls these each frame.
struct TweenProperty {
    double (*get)(Tweenable&) = nullptr;
    void (*set)(Tweenable&, double) = nullptr;

    explicit operator bool() const { return get != nullptr; }
};

class Tweenable : public EventDispatcher {
public:
    // Empty when the object has no such property.
    virtual TweenProperty tweenProperty(std::string_view /*name*/) { return {}; }
    // A tween ends once its target is not.
    virtual bool isOnStage() const = 0;
    virtual void removeFromParent() = 0;
};

namespace detail {

template <class Class, class Member>
Class& ownerOf(Member Class::*, Tweenable& object) {
    return static_cast<Class&>(object);
}

} // namespace detail

template <auto Getter, auto Setter>
TweenProperty tweenAccessors() {
    return {[](Tweenable& object) -> double { return (detail::ownerOf(Getter, object).*Getter)(); },
            [](Tweenable& object, double value) { (detail::ownerOf(Setter, object).*Setter)(value); }};
}

template <auto Field>
TweenProperty tweenField() {
    return {[](Tweenable& object) -> double { return detail::ownerOf(Field, object).*Field; },
            [](Tweenable& object, double value) { detail::ownerOf(Field, object).*Field = value; }};
}

} // namespace runtime
