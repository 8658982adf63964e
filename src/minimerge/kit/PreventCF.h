// Holds numbers and flags by name, and moves them all at every write, out of a memory editor's sight.
#pragma once

#include "game_lib/Prelude.h"

#include <cmath>

namespace minimerge {

class PreventCF {
public:
    static PreventCF& instance() {
        static PreventCF store;
        return store;
    }

    // Anything but a number or a flag is ignored.
    void setAttribute(std::string_view name, const Value& value) {
        if (!value.isNumber() && !value.isBool())
            return;
        attributes = attributes.deepCopy();
        attributes.set(name, value);
    }

    // NaN for a name that was never written.
    Value getAttribute(std::string_view name) const {
        return attributes.has(name) ? attributes[name] : Value(NOT_A_NUMBER);
    }

    double setAttributeByFun(std::string_view name, const std::function<Value(const Value&)>& change) {
        setAttribute(name, change(std::isnan(getAttribute(name).toNumber()) ? Value(0) : getAttribute(name)));
        return getAttribute(name).toNumber();
    }

private:
    PreventCF() = default;

    Value attributes = Value::record();
};

} // namespace minimerge
