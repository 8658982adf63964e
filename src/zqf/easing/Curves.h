// Easing curves: each maps the elapsed fraction of a move to the fraction of the way travelled.
#pragma once

#include <concepts>
#include <memory>

namespace zqf {

class IEaser {
public:
    virtual double ease(double t) const = 0;

protected:
    ~IEaser() = default;
};

// Any curve, as a value: a preset of GenericEaser, or one's own, as in `Easing(Power(1, 3))`. Empty is linear.
class Easing {
public:
    constexpr Easing() = default;
    constexpr Easing(std::nullptr_t) {}
    template <std::derived_from<IEaser> Curve>
    Easing(const Curve& own) : owned(std::make_shared<Curve>(own)), curve(owned.get()) {}
    // Shares a curve that lives for the whole run.
    constexpr explicit Easing(const IEaser* shared) : curve(shared) {}

    double ease(double t) const { return curve ? curve->ease(t) : t; }
    explicit operator bool() const { return curve != nullptr; }

private:
    std::shared_ptr<const IEaser> owned;
    const IEaser* curve = nullptr;
};

// Speeds up evenly over the first fraction, and slows down evenly over the last.
class Linear final : public IEaser {
public:
    constexpr explicit Linear(double easeInFraction = 0, double easeOutFraction = 0)
        : easeInFraction(easeInFraction), easeOutFraction(easeOutFraction) {}

    double ease(double t) const override;

    double easeInFraction;
    double easeOutFraction;
};

class Elastic final : public IEaser {
public:
    static double easeOut(double time, double begin, double change, double duration, double amplitude = 0,
                          double period = 0);
    double ease(double t) const override { return easeOut(t, 0, 1, 1); }
};

class Bounce final : public IEaser {
public:
    static double easeOut(double time, double begin, double change, double duration);
    double ease(double t) const override { return easeOut(t, 0, 1, 1); }
};

// Out and back, farthest at half time.
class Wave final : public IEaser {
public:
    double ease(double t) const override;
};

// Out slowly and back quickly.
class CubeWave final : public IEaser {
public:
    double ease(double t) const override;
};

// An ease-in part over the first fraction of the time, and an ease-out part over the rest.
class EaseInOutBase : public IEaser {
public:
    double ease(double t) const override;

    double easeInFraction;

protected:
    constexpr explicit EaseInOutBase(double easeInFraction = 1) : easeInFraction(easeInFraction) {}
    ~EaseInOutBase() = default;

    virtual double easeIn(double x) const { return x; }
    virtual double easeOut(double x) const { return x; }
};

// Draws back before it starts, and overshoots before it ends.
class Back final : public EaseInOutBase {
public:
    constexpr explicit Back(double easeInFraction = 0, double overshoot = 1.70158)
        : EaseInOutBase(easeInFraction), overshoot(overshoot) {}

    double _easeIn(double time, double begin, double change, double duration) const;
    double _easeOut(double time, double begin, double change, double duration) const;

    double overshoot;

private:
    double easeIn(double x) const override { return _easeIn(x, 0, 1, 1); }
    double easeOut(double x) const override { return _easeOut(x, 0, 1, 1); }
};

class Sine final : public EaseInOutBase {
public:
    constexpr explicit Sine(double easeInFraction = 0.5) : EaseInOutBase(easeInFraction) {}

private:
    double easeIn(double x) const override;
    double easeOut(double x) const override;
};

class Power final : public EaseInOutBase {
public:
    constexpr explicit Power(double easeInFraction = 0.5, double exponent = 2)
        : EaseInOutBase(easeInFraction), exponent(exponent) {}

    double exponent;

private:
    double easeIn(double x) const override;
    double easeOut(double x) const override;
};

} // namespace zqf
