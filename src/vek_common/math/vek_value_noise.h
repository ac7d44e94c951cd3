// One-dimensional periodic value noise over a hashed integer lattice.
#ifndef VEK_COMMON_MATH_VEK_VALUE_NOISE_H
#define VEK_COMMON_MATH_VEK_VALUE_NOISE_H

#include <cstdint>

// Noise in [0, 1) at x for a seed and a period: with a positive period the
// noise repeats every period units; a period of 0 gives every x >= 0 the
// lattice value of the seed. Linear interpolates between the lattice values
// at floor(x) and the next position, quadratic is the uniform quadratic
// B-spline over three of them.
float vek_getLinearValueNoise(int32_t p_seed, int32_t p_period, float p_x);
double vek_getLinearValueNoise(int32_t p_seed, int32_t p_period, double p_x);
float vek_getQuadraticValueNoise(int32_t p_seed, int32_t p_period, float p_x);
double vek_getQuadraticValueNoise(int32_t p_seed, int32_t p_period, double p_x);

#endif
