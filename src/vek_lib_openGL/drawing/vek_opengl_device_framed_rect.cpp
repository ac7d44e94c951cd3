// A framed rectangle as rectangle commands: corners at their image size,
// the edges stretched along one axis, the filled middle both ways, the whole
// shifted so that the outer rectangle lines up with the destination grown by
// the margins between the image and the outer rectangle.
#include "vek_common/math/vek_vector2.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"

#include <cmath>

namespace vek {

namespace {

// A stretch factor: a source side of zero gives 1 (a finite transform for an
// empty piece), anything else at least 1e-5 (not a number too).
float framedRectFactor(float p_target, float p_source)
{
    if (p_source == 0.0f) {
        return 1.0f;
    }
    // A destination smaller than the fixed margins gives a negative target. For example, -4 over
    // 10 is -0.4, which becomes 1e-5, so the piece collapses instead of being mirrored. NaN needs
    // its own test because it compares false with everything.
    const float factor = p_target / p_source;
    return std::isnan(factor) || factor < 1e-5f ? 1e-5f : factor;
}

// Works on a copy, so one base serves all the pieces. Each operation added to a matrix acts on a
// point before those already in it: the last translate is applied first.
Matrix3x3<float> framedRectTranslation(const Matrix3x3<float>& p_base, float p_x, float p_y)
{
    Matrix3x3<float> m = p_base;
    m.translate(Vector2<float>(p_x, p_y));
    return m;
}

}  // namespace

// The crop, over, outer, inner and filled rectangles share the image's coordinates. The position
// of p_rect cancels out of the result, so p_transform itself must place the rectangle; only the
// width and height of p_rect count.
void OpenGLDevice::cmdDraw2DFramedRect(IDeviceCommandBuffer2D* p_commandBuffer, const Rect<float>& p_rect,
                                       bool_t p_stretch, const Rect<float>& p_cropRect, const Rect<float>& p_overRect,
                                       const Rect<float>& p_outerRect, const Rect<float>& p_innerRect,
                                       const Rect<float>& p_filledRect, const Matrix3x3<float>& p_transform,
                                       IDrawingAttribute* p_fillAttribute, IDrawingAttribute* p_strokeAttribute)
{
    if (!m_initialized || p_commandBuffer == nullptr || (p_fillAttribute == nullptr && p_strokeAttribute == nullptr) ||
        p_rect.width <= 0 || p_rect.height <= 0) {
        return;
    }
    const Rect<float>& R0 = p_rect;
    const Rect<float>& C = p_cropRect;
    const Rect<float>& V = p_overRect;
    const Rect<float>& O = p_outerRect;
    const Rect<float>& I = p_innerRect;
    const Rect<float>& F = p_filledRect;
    const Rect<float> none(0, 0, 0, 0);
    // Stretched, one command draws the whole over rectangle, scaled so that the crop rectangle
    // covers the destination. A crop 50 wide on a destination 200 wide scales by 4, and parts of V
    // outside the crop land outside the destination.
    if (p_stretch) {
        Matrix3x3<float> m = p_transform;
        m.scale(Vector2<float>(framedRectFactor(R0.width, C.width), framedRectFactor(R0.height, C.height)));
        m.translate(Vector2<float>(-C.x, -C.y));
        cmdDraw2DRect(p_commandBuffer, none, V, &m, nullptr, p_fillAttribute, p_strokeAttribute);
        return;
    }
    // With C = (0, 0, 100, 100), O = (10, 10, 80, 80) and a destination 300 wide, the base shifts
    // by -10 and dw is 320.
    const float dx = R0.x - (O.x - C.x);
    const float dy = R0.y - (O.y - C.y);
    const float dw = R0.width + (C.width - O.width);
    const float dh = R0.height + (C.height - O.height);
    const Matrix3x3<float> base = framedRectTranslation(p_transform, dx - R0.x, dy - R0.y);
    // How far the right and bottom pieces move away from their place in the image. In the example
    // gx is 220, so the outer right edge goes from 90 to 310, and the base shift brings it to 300.
    const float gx = dw - C.width;
    const float gy = dh - C.height;
    // Only the inner part takes up the change in size. With I.x = 20 and I.width = 60 in the
    // example, the margins keep 40 and the factor is (320 - 40) / 60, about 4.67.
    const float sxI = framedRectFactor(dw - (C.width - I.width), I.width);
    const float syI = framedRectFactor(dh - (C.height - I.height), I.height);
    // The fill is recorded before the frame pieces and stretches by its own rectangle F, which
    // need not match the inner one.
    if (p_fillAttribute != nullptr) {
        Matrix3x3<float> m = framedRectTranslation(base, F.x - C.x, F.y - C.y);
        m.scale(Vector2<float>(framedRectFactor(dw - (C.width - F.width), F.width),
                               framedRectFactor(dh - (C.height - F.height), F.height)));
        m.translate(Vector2<float>(-F.x, -F.y));
        cmdDraw2DRect(p_commandBuffer, none, F, &m, nullptr, p_fillAttribute, nullptr);
    }
    if (p_strokeAttribute == nullptr) {
        return;
    }
    const float innerRight = I.x + I.width;
    const float innerBottom = I.y + I.height;
    const float overRight = V.x + V.width;
    const float overBottom = V.y + V.height;
    // T(p_t1) S(p_s) T(p_t2) after the base.
    auto piece = [&](const Rect<float>& p_piece, float p_t1x, float p_t1y, float p_sx, float p_sy, float p_t2x,
                     float p_t2y) {
        Matrix3x3<float> m = framedRectTranslation(base, p_t1x, p_t1y);
        m.scale(Vector2<float>(p_sx, p_sy));
        m.translate(Vector2<float>(p_t2x, p_t2y));
        // The stroke attribute goes in as the fill, because each piece of the frame is itself a
        // filled rectangle.
        cmdDraw2DRect(p_commandBuffer, none, p_piece, &m, nullptr, p_strokeAttribute, nullptr);
    };
    // A row without height is skipped here; single pieces without width or height are dropped by
    // cmdDraw2DRect.
    if (I.y - V.y > 0) {
        const float top = I.y - V.y;
        piece(Rect<float>(V.x, V.y, I.x - V.x, top), 0, 0, 1, 1, -C.x, -C.y);
        // The edge is moved to zero, stretched, then moved back to its start, so it meets both
        // corners: in the example x = 20 stays at 20 and x = 80 goes to 300, where the right
        // corner begins (80 + 220).
        piece(Rect<float>(I.x, V.y, I.width, top), I.x - C.x, 0, sxI, 1, -I.x, -C.y);
        piece(Rect<float>(innerRight, V.y, overRight - innerRight, top), 0, 0, 1, 1, gx - C.x, -C.y);
    }
    // The middle row has only its two sides, stretched in height alone; the centre is left to the
    // fill.
    piece(Rect<float>(V.x, I.y, I.x - V.x, I.height), 0, I.y - C.y, 1, syI, -C.x, -I.y);
    piece(Rect<float>(innerRight, I.y, overRight - innerRight, I.height), 0, I.y - C.y, 1, syI, gx - C.x, -I.y);
    if (overBottom - innerBottom > 0) {
        const float bottom = overBottom - innerBottom;
        // The bottom row repeats the top one, with gy added so that it follows the destination's
        // lower edge.
        piece(Rect<float>(V.x, innerBottom, I.x - V.x, bottom), 0, 0, 1, 1, -C.x, gy - C.y);
        piece(Rect<float>(I.x, innerBottom, I.width, bottom), I.x - C.x, 0, sxI, 1, -I.x, gy - C.y);
        piece(Rect<float>(innerRight, innerBottom, overRight - innerRight, bottom), 0, 0, 1, 1, gx - C.x,
              gy - C.y);
    }
}

}  // namespace vek
