// A variable set for one scope and given its earlier value back when the
// scope ends, however it ends: the flags and pointers that say "this runs
// now" to code the running part reaches through the message loop.
#pragma once

namespace orvalink {

template <typename T>
class TScopedValue {
public:
    TScopedValue(T& variable, T value) : variable_(variable), was_(variable) { variable_ = value; }
    ~TScopedValue() { variable_ = was_; }
    TScopedValue(const TScopedValue&) = delete;
    TScopedValue& operator=(const TScopedValue&) = delete;

private:
    T& variable_;
    T was_;
};

}  // namespace orvalink
