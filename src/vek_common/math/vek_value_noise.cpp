#include "vek_common/math/vek_value_noise.h"

namespace {

// Hash of a lattice point in [0, 1), in wrapping 32-bit arithmetic.
double getLatticeValue(int32_t p_point)
{
    uint32_t n = static_cast<uint32_t>(p_point);
    uint32_t m = n ^ (n << 13);
    uint32_t r = (m * (m * m * 15731u + 789221u) + 1376312589u) & 0x7FFFFFFFu;
    return static_cast<double>(r) / 2147483648.0;
}

// Position k wrapped into the period (k mod p in [0, p) for a positive p).
int64_t wrapIntoPeriod(int64_t p_position, int32_t p_period)
{
    int64_t period = p_period;
    if (p_position >= 0 && p_position < period) {
        return p_position;
    }
    if (period == 0) {
        return p_position >= 0 ? 0 : -1;
    }
    if (p_position >= period) {
        return p_position % period;
    }
    // Here k < 0 and k < p.
    return (period - 1) - ((-p_position - 1) % period);
}

double getLatticeValueAt(int32_t p_seed, int32_t p_period, int64_t p_position)
{
    uint32_t point = static_cast<uint32_t>(p_seed) + static_cast<uint32_t>(wrapIntoPeriod(p_position, p_period));
    return getLatticeValue(static_cast<int32_t>(point));
}

// Lattice position of x (x truncated, or x - 1 truncated for negative x) and
// the fraction t = x - position. Positions are kept within +-2^62 so that no
// conversion overflows; beyond that, and for NaN, t is 0.
template <typename T>
int64_t splitCoordinate(T p_x, T& p_fraction)
{
    T shifted = p_x < T(0) ? p_x - T(1) : p_x;
    const T limit = T(4611686018427387904.0);
    if (!(shifted > -limit && shifted < limit)) {
        p_fraction = T(0);
        return shifted > T(0) ? (int64_t(1) << 62) : (shifted < T(0) ? -(int64_t(1) << 62) : 0);
    }
    int64_t position = static_cast<int64_t>(shifted);
    p_fraction = p_x - static_cast<T>(position);
    return position;
}

template <typename T>
T getLinear(int32_t p_seed, int32_t p_period, T p_x)
{
    T t;
    int64_t i = splitCoordinate(p_x, t);
    T v0 = static_cast<T>(getLatticeValueAt(p_seed, p_period, i));
    T v1 = static_cast<T>(getLatticeValueAt(p_seed, p_period, i + 1));
    return v0 + (v1 - v0) * t;
}

template <typename T>
T getQuadratic(int32_t p_seed, int32_t p_period, T p_x)
{
    T t;
    int64_t i = splitCoordinate(p_x, t);
    T v0 = static_cast<T>(getLatticeValueAt(p_seed, p_period, i));
    T v1 = static_cast<T>(getLatticeValueAt(p_seed, p_period, i + 1));
    T v2 = static_cast<T>(getLatticeValueAt(p_seed, p_period, i + 2));
    T u = T(1) - t;
    const T half = T(0.5);
    return T(2) * t * u * v1 + u * u * (v0 + v1) * half + t * t * (v1 + v2) * half;
}

}  // namespace

float vek_getLinearValueNoise(int32_t p_seed, int32_t p_period, float p_x)
{
    return getLinear(p_seed, p_period, p_x);
}

double vek_getLinearValueNoise(int32_t p_seed, int32_t p_period, double p_x)
{
    return getLinear(p_seed, p_period, p_x);
}

float vek_getQuadraticValueNoise(int32_t p_seed, int32_t p_period, float p_x)
{
    return getQuadratic(p_seed, p_period, p_x);
}

double vek_getQuadraticValueNoise(int32_t p_seed, int32_t p_period, double p_x)
{
    return getQuadratic(p_seed, p_period, p_x);
}
