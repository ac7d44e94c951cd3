// Narrowing of a long double to float or double without undefined
// behaviour: a finite value beyond the type's range rounds to its largest
// value or to infinity, as the IEEE conversion would.
#ifndef VEK_LANGUAGE_RUNTIME_VEK_RUNTIME_FLOATING_H
#define VEK_LANGUAGE_RUNTIME_VEK_RUNTIME_FLOATING_H

#include <cmath>
#include <limits>

namespace vek {

template <typename T>
T vek_narrowRuntimeFloating(long double p_value)
{
    static_assert(std::numeric_limits<T>::is_iec559 && std::numeric_limits<T>::radix == 2);
    if (!std::isfinite(p_value)) {
        return static_cast<T>(p_value);
    }
    const long double largest = std::numeric_limits<T>::max();
    const long double magnitude = std::fabs(p_value);
    if (magnitude <= largest) {
        return static_cast<T>(p_value);
    }
    // Half an ulp above the largest value (which is odd) rounds up.
    const long double halfUlp =
        std::ldexp(1.0L, std::numeric_limits<T>::max_exponent - std::numeric_limits<T>::digits - 1);
    const T result =
        magnitude >= largest + halfUlp ? std::numeric_limits<T>::infinity() : std::numeric_limits<T>::max();
    return p_value < 0 ? -result : result;
}

}  // namespace vek

#endif
