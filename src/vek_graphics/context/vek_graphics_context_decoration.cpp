// The window decoration layer: border, title bar with title and buttons,
// frame and inner frame of a window that draws its own decoration, recorded
// with the context's own 2D operations into a new layer.
//
// The window calls some of the values read here by other names:
//   isClientDecorated          hasCustomDecoration
//   getInnerFrameWidth/Color   getInnerBorderWidth/Color
//   getDisplayScaling          getDecorationScaling (the scaling rounded up)
//   getSurfaceScale            getBufferScaling
//   getSurfaceScaleCorrection  getDisplayScalingRatio
#include "vek_graphics/context/vek_graphics_context.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/rendering/vek_i_device_drawables.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_common/system/vek_i_window.h"

#include <cstdint>

namespace vek {

namespace {

const ColorRGBA<float> kDecorationBlack(0.0f, 0.0f, 0.0f, 1.0f);
// Channels run from 0 to 1, so values on a 0 to 255 scale are divided by 255: 229 becomes about
// 0.898. Pressing makes an ordinary button darker than hovering does, but makes the close button
// lighter.
const ColorRGBA<float> kDecorationButtonHovered(229.0f / 255.0f, 229.0f / 255.0f, 229.0f / 255.0f, 1.0f);
const ColorRGBA<float> kDecorationButtonPressed(0.8f, 0.8f, 0.8f, 1.0f);
const ColorRGBA<float> kDecorationCloseHovered(232.0f / 255.0f, 17.0f / 255.0f, 35.0f / 255.0f, 1.0f);
const ColorRGBA<float> kDecorationClosePressed(241.0f / 255.0f, 112.0f / 255.0f, 122.0f / 255.0f, 1.0f);

// Sizes before scaling. createWindowDecorationLayer multiplies them by the decoration scaling and
// truncates: at a scaling of 2 the button width becomes 92, the icon 20, the restore square 16 and
// its offset 4.
constexpr double kDecorationButtonWidth = 46.0;
constexpr double kDecorationIconSize = 10.0;
constexpr double kDecorationRestoreSize = 8.0;
constexpr double kDecorationRestoreOffset = 2.0;
constexpr int64_t kDecorationTitleIndent = 16;

ColorRGBA<float> decorationOpaque(const ColorRGB<float>& p_color)
{
    // Window colours arrive without alpha; a full alpha makes later bands replace earlier ones
    // where they overlap.
    return ColorRGBA<float>(p_color.r, p_color.g, p_color.b, 1.0f);
}

// The background of a button in a state other than 0.
const ColorRGBA<float>& decorationButtonColor(bool_t p_close, uint32_t p_state)
{
    // Only state 2 selects the pressed colour, and any other value gives the hovered one. State 0
    // would thus look hovered, so callers have to test for it before asking.
    if (p_close) {
        return p_state == 2 ? kDecorationClosePressed : kDecorationCloseHovered;
    }
    return p_state == 2 ? kDecorationButtonPressed : kDecorationButtonHovered;
}

// Records rectangles and lines of the decoration through the outermost context.
class DecorationRecorder {
public:
    explicit DecorationRecorder(IGraphicsContext* p_context) : m_context(p_context) {}

    void fill(double p_x, double p_y, double p_width, double p_height, const ColorRGBA<float>& p_color) const
    {
        // The draw call takes the colour by address, so a local copy stands in for the const
        // argument.
        ColorRGBA<float> color = p_color;
        m_context->cmdDraw2DRectColor(rect(p_x, p_y, p_width, p_height), nullptr, nullptr, &color, nullptr, 1.0f, 0);
    }

    void square(double p_x, double p_y, double p_size, const ColorRGBA<float>* p_fill) const
    {
        // The outline is black in either case. A null p_fill leaves the inside untouched, while a
        // given fill hides whatever was drawn beneath the square.
        ColorRGBA<float> fillColor = p_fill != nullptr ? *p_fill : kDecorationBlack;
        ColorRGBA<float> stroke = kDecorationBlack;
        m_context->cmdDraw2DRectColor(rect(p_x, p_y, p_size, p_size), nullptr, nullptr,
                                      p_fill != nullptr ? &fillColor : nullptr, &stroke, 1.0f, 0);
    }

    void line(double p_x1, double p_y1, double p_x2, double p_y2) const
    {
        m_context->cmdDraw2DLineColor(Vector2<float>(static_cast<float>(p_x1), static_cast<float>(p_y1)),
                                      Vector2<float>(static_cast<float>(p_x2), static_cast<float>(p_y2)), 100.0, 0,
                                      nullptr, nullptr, kDecorationBlack, 1.0f, 0);
    }

    static Rect<float> rect(double p_x, double p_y, double p_width, double p_height)
    {
        return Rect<float>(static_cast<float>(p_x), static_cast<float>(p_y), static_cast<float>(p_width),
                           static_cast<float>(p_height));
    }

private:
    // Borrowed without a reference; the recorder must not outlive the context it records through.
    IGraphicsContext* m_context;
};

}  // namespace

// Lays the decoration out from the outside in: border, title bar, frame, inner frame. Each part
// starts where the widths of the previous ones end, so a change to one width shifts all that lies
// inside it. A null result means that there is nothing to decorate or that the layer could not be
// begun.
IDraw2DRenderingLayer* GraphicsContext::createWindowDecorationLayer()
{
    // Both colour materials come from initialize, and the drawable from setDrawableForRendering.
    // The class is queried first because an offscreen drawable has no window to read from.
    if (m_drawableForRendering == nullptr || m_colorMaterial == nullptr || m_colorDeviceMaterial == nullptr ||
        !m_drawableForRendering->findClassGUID(IDeviceWindowDrawable::getClassGUIDStatic())) {
        return nullptr;
    }
    IDeviceWindowDrawable* drawable = dynamic_cast<IDeviceWindowDrawable*>(m_drawableForRendering);
    IWindow* window = drawable != nullptr ? drawable->getWindow(0) : nullptr;
    if (window == nullptr || !window->isDecorated() || !window->hasCustomDecoration()) {
        return nullptr;
    }
    IGraphicsContext* outer = getOutermostContext();

    // Converts the window size to drawable pixels. A width of 801 with a buffer scaling of 2 and a
    // ratio of 0.75 gives 1201.5; wi truncates this to 1201, while w keeps the fraction for the
    // right inner band.
    const double scale = window->getBufferScaling() * window->getDisplayScalingRatio();
    const double w = window->getRect().width * scale;
    const double h = window->getRect().height * scale;
    const int64_t wi = static_cast<int64_t>(w);
    const int64_t hi = static_cast<int64_t>(h);
    const Rect<int> area(0, 0, static_cast<int>(wi), static_cast<int>(hi));
    // Set before the layer begins, so that the recording covers the whole window surface and not
    // an area left by earlier drawing.
    outer->setViewport(area);
    outer->setScissor(area);
    const double d = window->getDecorationScaling();

    Draw2DEnvironment environment;
    environment.m_worldViewMatrix.setIdentity();
    IDraw2DRenderingLayer* layer = outer->beginDraw2DRenderingLayer(nullptr, environment);
    if (layer == nullptr) {
        vek_log(VEK_MODULE_NAME, 0, 2, __PRETTY_FUNCTION__,
                "Unable to create draw2D rendering layer for window decoration");
        return nullptr;
    }

    const DecorationRecorder recorder(outer);
    const int64_t b = window->getBorderWidth();
    const int64_t t = window->getTitleBarHeight();
    const int64_t f1 = window->getFrameWidth();
    const int64_t f2 = window->getInnerBorderWidth();
    // Truncating here keeps the button positions below in whole pixels, so neighbouring buttons
    // meet without a gap.
    const int64_t buttonWidth = static_cast<int64_t>(d * kDecorationButtonWidth);
    const int64_t icon = static_cast<int64_t>(d * kDecorationIconSize);
    const int64_t restore = static_cast<int64_t>(d * kDecorationRestoreSize);
    const int64_t offset = static_cast<int64_t>(d * kDecorationRestoreOffset);

    if (b > 0) {
        const ColorRGBA<float> color = decorationOpaque(window->getBorderColor());
        // The four bands overlap in the corners. They share one opaque colour, so the overlap does
        // not show.
        recorder.fill(0, 0, wi, b, color);
        recorder.fill(0, hi - b, wi, b, color);
        recorder.fill(0, 0, b, hi, color);
        recorder.fill(wi - b, 0, b, hi, color);
    }

    if (t > 0) {
        const ColorRGBA<float> barColor = decorationOpaque(window->getTitleBarColor());
        recorder.fill(b, b, wi - 2 * b, t, barColor);

        IDrawingAttribute* fillAttribute = createColorDrawingAttribute(kDecorationBlack, 0, 0.0f, 0);
        VEK_ASSERT(fillAttribute != NULL);
        const FontDescription font(String("Liberation Sans"), 0, 0, 0, 0, 10.0f);
        TextPage page;
        page.pageType = VEK_TEXT_PAGE_TYPE_ELLIPSIS;
        page.vPlacement = VEK_VERTICAL_PLACEMENT_CENTER;
        // The text area ends exactly where the buttons begin. With wi = 800, b = 1 and a button
        // width of 46 it starts at x = 17 and is 800 - 2 - 138 - 16 = 644 wide, so it ends at 661,
        // which is also the value of first below.
        outer->cmdDraw2DText(window->getTitle(), VEK_TEXT_INDENTATION_LEFT, font, page,
                             DecorationRecorder::rect(kDecorationTitleIndent + b, b,
                                                      wi - 2 * b - 3 * buttonWidth - kDecorationTitleIndent, t),
                             static_cast<float>(d), nullptr, nullptr, fillAttribute, nullptr, nullptr, nullptr,
                             nullptr, nullptr, String(), nullptr);
        // Balances the creation above and has to follow the text call, which still uses the
        // attribute.
        fillAttribute->release();

        WindowReserved* reserved = window->getWindowReserved();
        // The order of the array is the order on screen from left to right, and the loop index
        // relies on it: 0 minimizes, 1 maximizes or restores, 2 closes.
        const uint32_t states[3] = {reserved->getMinimizeButtonState(), reserved->getMaximizeButtonState(),
                                    reserved->getCloseButtonState()};
        const int64_t first = wi - b - 3 * buttonWidth;
        const int64_t cy = b + t / 2;
        for (int64_t button = 0; button < 3; ++button) {
            const int64_t x = first + button * buttonWidth;
            const int64_t cx = x + buttonWidth / 2;
            const bool_t close = button == 2;
            // In state 0 nothing is filled and the title bar colour painted earlier stays visible.
            // The fill has to come before the icon, which it would otherwise cover.
            if (states[button] != 0) {
                recorder.fill(x, b, buttonWidth, t, decorationButtonColor(close, states[button]));
            }
            if (button == 0) {
                recorder.line(cx - icon / 2, cy, cx + icon / 2, cy);
            } else if (button == 1) {
                if (window->isMaximized()) {
                    // The squares must be filled with whatever lies behind the icon at this
                    // moment, the button colour when it is hovered or pressed and the bar colour
                    // otherwise, or they would stand out as patches.
                    const ColorRGBA<float> background =
                        states[button] != 0 ? decorationButtonColor(0, states[button]) : barColor;
                    // The rear square goes first so that the front one hides the part they share.
                    // With cx = 100, cy = 16, a size of 8 and an offset of 2, the rear square
                    // starts at (96, 10) and the front one at (94, 12).
                    recorder.square(cx - restore / 2, cy - restore / 2 - offset, restore, &background);
                    recorder.square(cx - restore / 2 - offset, cy - restore / 2, restore, &background);
                } else {
                    recorder.square(cx - icon / 2, cy - icon / 2, icon, nullptr);
                }
            } else {
                recorder.line(cx - icon / 2, cy - icon / 2, cx + icon / 2, cy + icon / 2);
                recorder.line(cx - icon / 2, cy + icon / 2, cx + icon / 2, cy - icon / 2);
            }
        }
    }

    if (f1 > 0) {
        const ColorRGBA<float> color = decorationOpaque(window->getFrameColor());
        // The frame has three bands only, since the title bar closes the top. The side bands run
        // from b + t down to the border, overlapping the bottom band in the same colour.
        recorder.fill(b, hi - b - f1, wi - 2 * b, f1, color);
        recorder.fill(b, b + t, f1, hi - t - 2 * b, color);
        recorder.fill(wi - b - f1, b + t, f1, hi - t - 2 * b, color);
    }

    if (f2 > 0) {
        const ColorRGBA<float> color = decorationOpaque(window->getInnerBorderColor());
        // The frame lies on both the left and the right, so its width is subtracted twice here.
        // The heights below subtract it once, because it has no top band: with hi = 600, b = 1, t
        // = 30 and f1 = 4 the sides start at 31 and are 564 high, ending at 595, where the bottom
        // frame begins.
        const int64_t inner = wi - 2 * b - 2 * f1;
        recorder.fill(b + f1, b + t, inner, f2, color);
        recorder.fill(b + f1, hi - b - f1 - f2, inner, f2, color);
        recorder.fill(b + f1, b + t, f2, hi - t - 2 * b - f1, color);
        // The right band is placed from the untruncated width.
        recorder.fill(w - static_cast<double>(b + f1 + f2), b + t, f2, hi - t - 2 * b - f1, color);
    }

    outer->endDraw2DRenderingLayer();
    return layer;
}

}  // namespace vek
