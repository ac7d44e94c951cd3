// The element matrix the layout composes against Matrix3x3's own
// translate, rotate and scale steps: the same bits for affine and other
// base matrices, signed zeros, infinities, NaN and zero angles of either
// sign.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "vek_engine/compositor/vek_compositor_element_matrix.h"

namespace test_compositor_element_matrix {

using namespace vek;

namespace {

// Builds the expected matrix by changing a copy of p_base in place, one Matrix3x3 call per step.
// The parameters are in the order vek_composeElementMatrix takes them, so both get the same
// arguments.
template <typename T>
Matrix3x3<T> stepByStep(const Matrix3x3<T>& p_base, const Vector2<T>& p_position, const Vector2<T>& p_device,
                        const Vector2<T>& p_parent, T p_degrees, const Vector2<T>& p_scale, const Vector2<T>& p_pivot)
{
    Matrix3x3<T> matrix = p_base;
    matrix.translate(p_position);
    matrix.translate(p_device);
    matrix.translate(p_parent);
    matrix.rotate(p_degrees);
    matrix.scale(p_scale);
    // Negation flips the sign of a zero as well: a pivot of 0 translates by -0, and a pivot of -0
    // by +0.
    matrix.translate(Vector2<T>(-p_pivot.x, -p_pivot.y));
    return matrix;
}

// Runs every combination of the lists below, 6 * 4 * 6 * 3 * 3 = 1296 cases for each number type.
template <typename T>
void expectComposedAsStepByStep()
{
    const T inf = std::numeric_limits<T>::infinity();
    const T nan = std::numeric_limits<T>::quiet_NaN();
    const T negativeZero = -T(0);
    Matrix3x3<T> rotated;
    rotated.rotate(T(33));
    rotated.translate(Vector2<T>(T(4.25), T(-7)));
    // The third base equals the identity except for the signs of some zeros; the fourth and fifth
    // are not affine, the fifth only through its last entry of 2.
    const std::vector<Matrix3x3<T>> bases = {
        Matrix3x3<T>(),
        rotated,
        Matrix3x3<T>(T(1), negativeZero, T(0), negativeZero, T(1), T(0), negativeZero, T(0), T(1)),
        Matrix3x3<T>(T(2), T(0.5), T(0.25), T(-1), T(3), T(0), T(5), T(6), T(1)),
        Matrix3x3<T>(T(1), T(0), T(0), T(0), T(1), T(0), T(0), T(0), T(2)),
        Matrix3x3<T>(inf, T(0), T(0), T(0), nan, T(0), T(1), T(2), T(1)),
    };
    const std::vector<Vector2<T>> offsets = {Vector2<T>(T(0), T(0)), Vector2<T>(negativeZero, negativeZero),
                                             Vector2<T>(T(10.5), T(-3.75)), Vector2<T>(inf, T(1))};
    const std::vector<T> angles = {T(0), negativeZero, T(30), T(-90), T(1e-3), nan};
    const std::vector<Vector2<T>> scales = {Vector2<T>(T(1), T(1)), Vector2<T>(negativeZero, T(2.5)),
                                            Vector2<T>(T(-1), T(0.1))};
    const std::vector<Vector2<T>> pivots = {Vector2<T>(T(0), T(0)), Vector2<T>(negativeZero, T(3)),
                                            Vector2<T>(T(7), T(-2))};
    int cases = 0;
    for (const Matrix3x3<T>& base : bases) {
        for (const Vector2<T>& offset : offsets) {
            // Both are derived from the offset so that the three translations differ: (10.5,
            // -3.75) gives device (-3.75, 10.5) and parent (21, 1).
            const Vector2<T> device(offset.y, offset.x);
            const Vector2<T> parent(offset.x * T(2), T(1));
            for (T angle : angles) {
                for (const Vector2<T>& scale : scales) {
                    for (const Vector2<T>& pivot : pivots) {
                        const Matrix3x3<T> expected = stepByStep<T>(base, offset, device, parent, angle, scale, pivot);
                        const Matrix3x3<T> composed =
                            vek_composeElementMatrix<T>(base, offset, device, parent, angle, scale, pivot);
                        // Bytes are compared because == would take -0 for 0 and reject equal NaNs.
                        // The first mismatch ends the helper, and its number gives the indices,
                        // pivot fastest: case 100 = 0 * 216 + 1 * 54 + 5 * 9 + 0 * 3 + 1 is base
                        // 0, offset 1, angle 5, scale 0, pivot 1.
                        ASSERT_EQ(0, std::memcmp(expected.v, composed.v, sizeof(expected.v))) << "case " << cases;
                        ++cases;
                    }
                }
            }
        }
    }
}

}  // namespace

TEST(CompositorElementMatrixTest, FloatMatricesComposeAsStepByStep)
{
    expectComposedAsStepByStep<float>();
}

TEST(CompositorElementMatrixTest, DoubleMatricesComposeAsStepByStep)
{
    expectComposedAsStepByStep<double>();
}

}  // namespace test_compositor_element_matrix
