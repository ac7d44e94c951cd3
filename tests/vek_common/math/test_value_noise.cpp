/*
 * Checks one-dimensional linear and quadratic value noise against a separate computation of its
 * lattice hash. A position is mapped to a lattice point by adding its whole part, wrapped to the
 * period, to the seed; the point is hashed to a number in [0, 1), and neighbouring values are
 * blended by hand for comparison. The tests build on each other in meaning, from the bare hash
 * over whole and fractional positions to repetition, period 0 and huge coordinates, so an early
 * failure tends to explain later ones. They share no state and can run in any order.
 */
#include "vek_common/math/vek_value_noise.h"

#include <gtest/gtest.h>

#include <cmath>

namespace test_value_noise {

namespace {

// Lattice value of point n, computed independently in 64 bits and masked.
double lattice(int64_t p_point)
{
    // The cast wraps a negative point modulo 2^64 and the mask keeps its 32-bit pattern, so -1
    // becomes 0xFFFFFFFF.
    uint64_t n = static_cast<uint64_t>(p_point) & 0xFFFFFFFFu;
    uint64_t m = (n ^ (n << 13)) & 0xFFFFFFFFu;
    // The square is reduced to 32 bits before the multiplication by 15731, which keeps the
    // intermediate value well inside 64 bits.
    uint64_t inner = (m * m % 0x100000000u * 15731u + 789221u) & 0xFFFFFFFFu;
    uint64_t r = (m * inner + 1376312589u) & 0x7FFFFFFFu;
    // Scaling a 31-bit integer by 2^-31 is exact in double and stays below 1.
    return std::ldexp(static_cast<double>(r), -31);
}

// Lattice point of integer position k for the seed and a positive period.
double latticeAt(int32_t p_seed, int32_t p_period, int64_t p_k)
{
    // The remainder takes the sign of p_k, so a period is added and the remainder taken again: for
    // period 4, -1 gives -1 + 4 = 3.
    int64_t wrapped = ((p_k % p_period) + p_period) % p_period;
    // Adding in 64 bits avoids signed overflow for seeds near INT32_MAX; lattice() then does the
    // wrapping.
    return lattice(int64_t(p_seed) + wrapped);
}

TEST(ValueNoise, LatticeValuesAreTheHash)
{
    // Pinned values of the hash at points 0 and 1.
    EXPECT_DOUBLE_EQ(lattice(0), 1376312589.0 / 2147483648.0);
    EXPECT_DOUBLE_EQ(lattice(1), 1316808037.0 / 2147483648.0);
    for (int32_t seed : {0, 1, -1, 7, 123456, INT32_MAX, INT32_MIN}) {
        SCOPED_TRACE(seed);
        EXPECT_EQ(vek_getLinearValueNoise(seed, 4, 0.0), lattice(seed));
        EXPECT_EQ(vek_getLinearValueNoise(seed, 4, 0.0f), static_cast<float>(lattice(seed)));
    }
}

TEST(ValueNoise, WholeNumbersHitTheLattice)
{
    const int32_t seed = 99;
    for (int64_t k = -9; k <= 9; ++k) {
        SCOPED_TRACE(k);
        // A negative whole number lies at t = 1 of the cell below it.
        double x = static_cast<double>(k);
        EXPECT_DOUBLE_EQ(vek_getLinearValueNoise(seed, 4, x), latticeAt(seed, 4, k));
        // The quadratic curve passes through the midpoints between lattice values, so at a whole
        // number it gives the mean of two neighbours.
        EXPECT_DOUBLE_EQ(vek_getQuadraticValueNoise(seed, 4, x),
                         (latticeAt(seed, 4, k) + latticeAt(seed, 4, k + 1)) * 0.5);
    }
}

TEST(ValueNoise, InterpolatesWithinACell)
{
    const int32_t seed = -5;
    double v0 = latticeAt(seed, 8, 2);
    double v1 = latticeAt(seed, 8, 3);
    double v2 = latticeAt(seed, 8, 4);
    EXPECT_DOUBLE_EQ(vek_getLinearValueNoise(seed, 8, 2.25), v0 + (v1 - v0) * 0.25);
    double t = 0.25;
    // At t = 0.25 the weights are 0.375 for v1, 0.5625 for the first midpoint and 0.0625 for the
    // second, which add up to 1.
    EXPECT_DOUBLE_EQ(vek_getQuadraticValueNoise(seed, 8, 2.25),
                     2 * t * (1 - t) * v1 + (1 - t) * (1 - t) * (v0 + v1) * 0.5 + t * t * (v1 + v2) * 0.5);
    // x in (-1, 0) belongs to the cell starting at -1.
    double w0 = latticeAt(seed, 8, -1);
    double w1 = latticeAt(seed, 8, 0);
    // The cell is found by rounding down, not towards zero: -0.5 starts at -1, which wraps to
    // point 7 of 8, and t is 0.5.
    EXPECT_DOUBLE_EQ(vek_getLinearValueNoise(seed, 8, -0.5), w0 + (w1 - w0) * 0.5);
    EXPECT_FLOAT_EQ(vek_getLinearValueNoise(seed, 8, -0.5f), static_cast<float>(w0 + (w1 - w0) * 0.5));
}

TEST(ValueNoise, RepeatsEveryPeriodAndStaysInRange)
{
    for (int32_t seed : {0, 3, -77, 1 << 30}) {
        for (double x = -20.0; x < 20.0; x += 0.37) {
            SCOPED_TRACE(x);
            double linear = vek_getLinearValueNoise(seed, 4, x);
            double quadratic = vek_getQuadraticValueNoise(seed, 4, x);
            EXPECT_NEAR(vek_getLinearValueNoise(seed, 4, x + 4.0), linear, 1e-12);
            EXPECT_NEAR(vek_getQuadraticValueNoise(seed, 4, x + 4.0), quadratic, 1e-12);
            EXPECT_GE(linear, 0.0);
            EXPECT_LT(linear, 1.0);
            EXPECT_GE(quadratic, 0.0);
            EXPECT_LT(quadratic, 1.0);
            float xf = static_cast<float>(x);
            float linearF = vek_getLinearValueNoise(seed, 4, xf);
            // The double reference uses xf and not x, since the conversion to float already moves
            // the position.
            EXPECT_NEAR(linearF, vek_getLinearValueNoise(seed, 4, static_cast<double>(xf)), 1e-5);
            EXPECT_NEAR(vek_getQuadraticValueNoise(seed, 4, xf),
                        vek_getQuadraticValueNoise(seed, 4, static_cast<double>(xf)), 1e-5);
        }
    }
}

TEST(ValueNoise, PeriodZeroGivesTheSeedsValue)
{
    const int32_t seed = 42;
    for (double x : {0.0, 0.3, 1.0, 17.5, 1e6}) {
        EXPECT_EQ(vek_getLinearValueNoise(seed, 0, x), lattice(seed));
        // All blended points are the same here, but the weights are rounded, so a few units in the
        // last place are allowed.
        EXPECT_DOUBLE_EQ(vek_getQuadraticValueNoise(seed, 0, x), lattice(seed));
    }
    // Negative positions take the point in front of the seed.
    EXPECT_EQ(vek_getLinearValueNoise(seed, 0, -3.0), lattice(seed - 1));
}

TEST(ValueNoise, ExtremeCoordinatesStayDefined)
{
    // Some of these lie beyond the int64_t range, where a plain conversion to an integer is
    // undefined.
    for (double x : {1e30, -1e30, 9.3e18, std::ldexp(1.0, 62), -std::ldexp(1.0, 62)}) {
        double value = vek_getLinearValueNoise(1, 16, x);
        EXPECT_GE(value, 0.0);
        EXPECT_LT(value, 1.0);
        float valueF = vek_getQuadraticValueNoise(1, 16, static_cast<float>(x));
        EXPECT_GE(valueF, 0.0f);
        // One is allowed for float, because a value just below 1 can round up to it.
        EXPECT_LE(valueF, 1.0f);
    }
}

}  // namespace

}  // namespace test_value_noise
