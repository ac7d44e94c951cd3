// The pieces of a framed image: corners at their source size, the top and
// bottom edges stretched horizontally, the left and right edges vertically,
// the centre both ways. Each piece is one rectangle record in source space
// with the transform that places it.
#include "vek_common/base/vek_log.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_2d.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_2d_commands.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek {

namespace {

// A stretch factor; a source side of zero gives 1, so that an empty piece
// gets a finite transform instead of an infinite or NaN one.
float framedRectStretch(float p_target, float p_source)
{
    // A side of 10 drawn at 30 gives 3.
    return p_source != 0.0f ? p_target / p_source : 1.0f;
}

// p_base x T(p_t1) x S(p_s) x T(p_t2).
Matrix3x3<float> framedRectPlacement(const Matrix3x3<float>& p_base, const Vector2<float>& p_t1,
                                     const Vector2<float>& p_s, const Vector2<float>& p_t2)
{
    // Read from the right for a source point: p_t2 moves the piece's anchor to zero, p_s scales
    // about it, p_t1 puts it in place, and p_base comes last. With p_t2 = -20, a scale of 4 and
    // p_t1 = 5, x = 20 lands on 5 and x = 30 on 45.
    Matrix3x3<float> m = p_base;
    m.translate(p_t1);
    m.scale(p_s);
    m.translate(p_t2);
    return m;
}

}  // namespace

// Queues one record for a wholly stretched image, or up to nine for a framed one: the centre
// first, then the frame row by row from the top. Only the width and height of p_rect are used; the
// position comes from p_transform.
void VulkanGraphicsDevice::cmdDraw2DFramedRect(IDeviceCommandBuffer2D* p_commandBuffer, const Rect<float>& p_rect,
                                               bool_t p_flag, const Rect<float>& p_rect1, const Rect<float>& p_rect2,
                                               const Rect<float>& p_rect3, const Rect<float>& p_rect4,
                                               const Rect<float>& p_rect5, const Matrix3x3<float>& p_transform,
                                               IDrawingAttribute* p_fill, IDrawingAttribute* p_stroke)
{
    // Both checks come before any piece is computed, so a refused call queues nothing.
    if (!mayQueueDraw2D(p_commandBuffer, __PRETTY_FUNCTION__)) {
        return;
    }
    VulkanCommandBuffer2D* commandBuffer = queuingCommandBuffer2D(p_commandBuffer, __PRETTY_FUNCTION__);
    if (commandBuffer == nullptr) {
        return;
    }
    // p_flag stretches the whole image; p_rect1 is the image, p_rect2 the
    // frame's outer edge, p_rect3 the content, p_rect4 the frame's inner
    // edge, p_rect5 the centre; p_fill draws the centre, p_stroke the frame.
    const Rect<float>& image = p_rect1;
    const Rect<float>& frame = p_rect2;
    const Rect<float>& content = p_rect3;
    const Rect<float>& inner = p_rect4;
    const Rect<float>& centre = p_rect5;
    const Rect<float> none;

    // In this mode p_stroke is not used, and without p_fill nothing is drawn.
    if (p_flag) {
        if (p_fill != nullptr) {
            Matrix3x3<float> m = p_transform;
            // Scales about the image's corner. For an image at x = 10 that is 50 wide and a p_rect
            // 100 wide, the factor is 2: x = 10 goes to 0 and x = 60 to 100.
            m.scale(Vector2<float>(framedRectStretch(p_rect.width, image.width),
                                   framedRectStretch(p_rect.height, image.height)));
            m.translate(Vector2<float>(-image.x, -image.y));
            queueDraw2DRect(commandBuffer, none, frame, &m, nullptr, p_fill, nullptr);
        }
        return;
    }

    // How much the stretched parts grow so that the content, not the image, gets the size of
    // p_rect. With p_rect 200, image 100 and content 80 wide this is 200 + 20 - 100 = 120, and the
    // whole image becomes 220 wide. It is negative when p_rect is smaller than the content.
    const float extraWidth = p_rect.width + (image.width - content.width) - image.width;
    const float extraHeight = p_rect.height + (image.height - content.height) - image.height;
    Matrix3x3<float> base = p_transform;
    // Shifts everything so that the content's corner falls on the local origin. A content starting
    // 10 to the right of the image puts the image's left edge at -10.
    base.translate(Vector2<float>(-(content.x - image.x), -(content.y - image.y)));

    if (p_fill != nullptr) {
        // The centre keeps its offset from the image's corner and grows to the right and
        // downwards: 40 wide with 120 extra gives a factor of 4 and a width of 160.
        const Matrix3x3<float> m = framedRectPlacement(
            base, Vector2<float>(centre.x - image.x, centre.y - image.y),
            Vector2<float>(framedRectStretch(centre.width + extraWidth, centre.width),
                           framedRectStretch(centre.height + extraHeight, centre.height)),
            Vector2<float>(-centre.x, -centre.y));
        queueDraw2DRect(commandBuffer, none, centre, &m, nullptr, p_fill, nullptr);
    }
    // The frame needs p_stroke; without it the centre queued above is all that is drawn.
    if (p_stroke == nullptr) {
        return;
    }

    const float innerRight = inner.x + inner.width;
    const float innerBottom = inner.y + inner.height;
    const float frameRight = frame.x + frame.width;
    const float frameBottom = frame.y + frame.height;
    // The four border thicknesses lie between the frame's outer and inner edges and need not be
    // equal.
    const float leftWidth = inner.x - frame.x;
    const float rightWidth = frameRight - innerRight;
    const float topHeight = inner.y - frame.y;
    const float bottomHeight = frameBottom - innerBottom;
    const Vector2<float> keep(1.0f, 1.0f);
    const Vector2<float> origin(0.0f, 0.0f);
    // An edge must grow by exactly the distance the far corner is moved. With inner.x - image.x =
    // 15, an inner width of 60 and 120 extra, the factor is 3: the top edge covers 15 to 195, and
    // the right corner, moved from 75 by 120, starts at 195.
    const Vector2<float> stretchX(framedRectStretch(inner.width + extraWidth, inner.width), 1.0f);
    const Vector2<float> stretchY(1.0f, framedRectStretch(inner.height + extraHeight, inner.height));

    struct Piece {
        Rect<float> m_rect;
        Matrix3x3<float> m_transform;
    };
    // A frame without a top border queues no top row, corners included.
    if (topHeight > 0.0f) {
        // Left corner, edge, right corner. The corners are not scaled; the right one is only moved
        // by extraWidth.
        const Piece pieces[] = {
            {Rect<float>(frame.x, frame.y, leftWidth, topHeight),
             framedRectPlacement(base, origin, keep, Vector2<float>(-image.x, -image.y))},
            {Rect<float>(inner.x, frame.y, inner.width, topHeight),
             framedRectPlacement(base, Vector2<float>(inner.x - image.x, 0.0f), stretchX,
                                 Vector2<float>(-inner.x, -image.y))},
            {Rect<float>(innerRight, frame.y, rightWidth, topHeight),
             framedRectPlacement(base, origin, keep, Vector2<float>(extraWidth - image.x, -image.y))},
        };
        for (const Piece& piece : pieces) {
            queueDraw2DRect(commandBuffer, none, piece.m_rect, &piece.m_transform, nullptr, p_stroke, nullptr);
        }
    }
    {
        // The side edges are anchored at the inner top and stretched downwards only, so their
        // thickness stays as in the source. This row has no thickness test and is queued whenever
        // there is a stroke.
        const Piece pieces[] = {
            {Rect<float>(frame.x, inner.y, leftWidth, inner.height),
             framedRectPlacement(base, Vector2<float>(0.0f, inner.y - image.y), stretchY,
                                 Vector2<float>(-image.x, -inner.y))},
            {Rect<float>(innerRight, inner.y, rightWidth, inner.height),
             framedRectPlacement(base, Vector2<float>(0.0f, inner.y - image.y), stretchY,
                                 Vector2<float>(extraWidth - image.x, -inner.y))},
        };
        for (const Piece& piece : pieces) {
            queueDraw2DRect(commandBuffer, none, piece.m_rect, &piece.m_transform, nullptr, p_stroke, nullptr);
        }
    }
    if (bottomHeight > 0.0f) {
        // Mirrors the top row, with every piece also moved down by extraHeight. That is where the
        // stretched sides end: an inner height of 50 with 100 extra reaches 150 below the inner
        // top, and the bottom row moves from 50 to 150 below it.
        const Piece pieces[] = {
            {Rect<float>(frame.x, innerBottom, leftWidth, bottomHeight),
             framedRectPlacement(base, origin, keep, Vector2<float>(-image.x, extraHeight - image.y))},
            {Rect<float>(inner.x, innerBottom, inner.width, bottomHeight),
             framedRectPlacement(base, Vector2<float>(inner.x - image.x, 0.0f), stretchX,
                                 Vector2<float>(-inner.x, extraHeight - image.y))},
            {Rect<float>(innerRight, innerBottom, rightWidth, bottomHeight),
             framedRectPlacement(base, origin, keep, Vector2<float>(extraWidth - image.x, extraHeight - image.y))},
        };
        for (const Piece& piece : pieces) {
            queueDraw2DRect(commandBuffer, none, piece.m_rect, &piece.m_transform, nullptr, p_stroke, nullptr);
        }
    }
}

}  // namespace vek
