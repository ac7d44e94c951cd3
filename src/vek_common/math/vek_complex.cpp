/*
 * Iterates a point under the Mandelbrot map and reports how soon it escapes.
 */
#include "vek_common/math/vek_complex.h"

int32_t vek_getMandelbrotEscapeCount(int32_t p_maximum, double p_real, double p_imaginary)
{
    if (p_maximum < 1) {
        return 0;
    }
    double zr = 0.0;
    double zi = 0.0;
    for (int32_t k = 0; k < p_maximum; ++k) {
        // Both new parts need the old zr and zi, so neither is stored until both are computed.
        double newR = zr * zr - zi * zi + p_real;
        double newI = 2.0 * zr * zi + p_imaginary;
        zr = newR;
        zi = newI;
        // Compares the squared modulus, which saves a square root. With c = 1, z is 1 at k = 0 and
        // 2 at k = 1, where 4 >= 4 returns 1.
        if (zr * zr + zi * zi >= 4.0) {
            return k;
        }
    }
    return p_maximum;
}
