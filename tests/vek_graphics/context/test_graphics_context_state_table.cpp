// Every operation of the graphics context in each of its states: the exact
// warning (under the operation's own signature), whether the device is
// called, and that a refused or read-only call leaves the context as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_graphics/context/vek_test_graphics_context_setup.h"
#include "vek_graphics/context/vek_test_graphics_context_state.h"

namespace vek_test {
namespace {

using vek::ColorRGBA;
using vek::Rect;

// Messages are compared whole, so a changed word in the context's warning has to be changed here
// too. This one fills the first cell of every operation that needs an initialised context.
constexpr const char* kStateNotInitialized = "This graphics context has not been initialized yet";
// Logged when a 2D recording operation is called inside a frame, where recording is not allowed
// whether or not a layer exists.
constexpr const char* kStateRecording2D =
    "This operation cannot be performed during the rendering but only during the draw 2D rendering layer";
// Logged outside a frame when no 2D layer is open. The 3D pair below follows the same split
// between "in a frame" and "no layer".
constexpr const char* kStateNo2DLayer =
    "There is no current draw 2D rendering layer, beginDraw2DRenderingLayer has not been called or failed before";
constexpr const char* kStateRecording3D =
    "This operation cannot be performed during the rendering but only during the draw 3D rendering layer";
constexpr const char* kStateNo3DLayer =
    "There is no current draw 3D rendering layer, beginDraw3DRenderingLayer has not been called or failed before";
// Used by the clear and filter operations. The next text, used when a recorded layer is drawn,
// says nearly the same in other words; the two cannot be swapped.
constexpr const char* kStateNoFrame = "Unable to draw if the rendering is not started before";
constexpr const char* kStateNoFrameForLayer = "Unable to draw if the rendering hasn't been started before";

// What one operation does in one state: the warning it logs (none when
// null), the device operation it reaches (none when null), and whether it
// may change the context (a refused or read-only call must not).
struct StateCell {
    // Null does not mean "not checked": the call must then log nothing at all.
    const char* m_warning;
    // Null means that the device must get no call whatever. A name means that this call must be
    // among those it gets; others may come with it.
    const char* m_deviceCall;
    // True permits a change but does not demand one, since the context is compared only when this
    // is false.
    bool m_changes;
};

// A refusal is strict on all three counts: exactly this warning, no device call, and an unchanged
// context.
StateCell refused(const char* p_warning)
{
    return {p_warning, nullptr, false};
}

// For calls that pass through to the device silently and leave the context's own state as it was,
// such as createOffscreenDrawable.
StateCell reaches(const char* p_deviceCall)
{
    return {nullptr, p_deviceCall, false};
}

// A null p_deviceCall is allowed here and stands for a change inside the context that the device
// does not hear of, as in setThemePalette or addRenderingBarrierQuery.
StateCell changes(const char* p_deviceCall)
{
    return {nullptr, p_deviceCall, true};
}

// For calls that succeed without a trace: no warning, no device call, no change. Getters belong
// here, and so does setFramebuffer once the context is initialised.
StateCell quiet()
{
    return {nullptr, nullptr, false};
}

// The same cell in every state.
std::array<StateCell, 4> everywhere(StateCell p_cell)
{
    // The four cells stand in the order not initialised, idle, in a frame, no current layer.
    // checkStateCell picks one by the numeric value of the state, so every array in this file must
    // keep that order.
    return {p_cell, p_cell, p_cell, p_cell};
}

// Checks A and B only: refused when not initialised, the device reached otherwise.
std::array<StateCell, 4> initializedOnly(const char* p_deviceCall)
{
    // The device is reached in the last three states alike: being inside a frame or without a
    // layer makes no difference to these operations.
    return {refused(kStateNotInitialized), reaches(p_deviceCall), reaches(p_deviceCall), reaches(p_deviceCall)};
}

// A 2D recording operation that reaches p_deviceCall when a layer is being recorded.
std::array<StateCell, 4> recording2D(const char* p_deviceCall)
{
    // The idle scene has a layer open, so the second cell is the only one that reaches the device.
    // In a frame the warning is about the rendering, not about the layer.
    return {refused(kStateNotInitialized), reaches(p_deviceCall), refused(kStateRecording2D),
            refused(kStateNo2DLayer)};
}

std::array<StateCell, 4> recording3D(const char* p_deviceCall)
{
    // Same pattern as for 2D. The idle scene has a 2D and a 3D layer open at once, which is why
    // both kinds of operation reach the device in its cell.
    return {refused(kStateNotInitialized), reaches(p_deviceCall), refused(kStateRecording3D),
            refused(kStateNo3DLayer)};
}

// Outside a frame only, with the operation's own message in a frame.
std::array<StateCell, 4> outsideFrame(const char* p_deviceCall, const char* p_frameWarning)
{
    // Idle and no current layer give the same result, because neither state is inside a frame and
    // the layers do not matter here.
    return {refused(kStateNotInitialized), reaches(p_deviceCall), refused(p_frameWarning), reaches(p_deviceCall)};
}

// Inside a frame only.
std::array<StateCell, 4> insideFrame(const char* p_deviceCall, const char* p_outsideWarning)
{
    // The mirror image of outsideFrame: only the third cell reaches the device, and the idle and
    // no-layer cells share one warning.
    return {refused(kStateNotInitialized), refused(p_outsideWarning), reaches(p_deviceCall),
            refused(p_outsideWarning)};
}

// One operation with its call and its four expected results. m_operation is more than a label:
// checkStateCell looks for it in the signature of the warning, so it must be the exact method
// name. The two overloads of setFramebuffer therefore have two rows with the same name.
struct StateRow {
    const char* m_operation;
    std::function<void(GraphicsContextScene&)> m_call;
    std::array<StateCell, 4> m_cells;
};

void releaseResult(vek::IObject* p_object)
{
    // The create and begin operations give their caller a reference, and null when they refuse.
    // Each such row runs in refusing states as well, so the null check is needed.
    if (p_object != nullptr) {
        p_object->release();
    }
}

// Does nothing, because the row checks only that the query is accepted in each state and not what
// happens when it runs.
void stateTableBarrierCallback(vek::RefCountedData*) {}

std::vector<StateRow> stateTableRows()
{
    using S = GraphicsContextScene;
    // These locals end with this function while the rows live on, so the lambdas must capture them
    // by value. A capture by reference would dangle by the time checkStateCell makes the call.
    const Rect<float> rect(1, 2, 30, 40);
    const vek::Matrix3x3<float> matrix;
    const vek::FontDescription font;
    const vek::TextPage page;
    return {
        {"getThemePalette", [](S& s) { s.context().getThemePalette(); }, everywhere(quiet())},
        {"getThemePaletteRevision", [](S& s) { s.context().getThemePaletteRevision(); }, everywhere(quiet())},
        {"setThemePalette",
         [](S& s) {
             // The current palette is copied and set again, which gives the call a full array of
             // kGuiColorTypeCount colours. The cell allows a change even though the colours are
             // the same.
             std::vector<ColorRGBA<float>> palette(s.context().getThemePalette(),
                                                   s.context().getThemePalette() + vek::kGuiColorTypeCount);
             s.context().setThemePalette(palette.data());
         },
         everywhere(changes(nullptr))},
        {"getDevice", [](S& s) { s.context().getDevice(0); }, everywhere(quiet())},
        {"setDevice", [](S& s) { s.context().setDevice(s.m_device); },
         {reaches("getCapabilities"), refused("The context has been initialized, unable to change device"),
          refused("The context has been initialized, unable to change device"),
          refused("The context has been initialized, unable to change device")}},
        {"initialize", [](S& s) { s.context().initialize(nullptr, vek::GraphicsDeviceSettings()); },
         {changes("initialize"), refused("This graphics context has been already initialized"),
          refused("This graphics context has been already initialized"),
          refused("This graphics context has been already initialized")}},
        {"deinitialize", [](S& s) { s.context().deinitialize(); },
         {refused("This graphics context has not been initialized before, cannot deinitialize"), changes(nullptr),
          changes(nullptr), changes(nullptr)}},
        {"createWindowDrawable", [](S& s) { releaseResult(s.context().createWindowDrawable(nullptr)); },
         everywhere(refused("Unable to create window drawable from NULL window"))},
        {"createOffscreenDrawable",
         [](S& s) { releaseResult(s.context().createOffscreenDrawable(8, 8, vek::VEK_PIXEL_FORMAT_RGBA_32)); },
         everywhere(reaches("createOffscreenDrawable"))},
        {"setDrawableForRendering", [](S& s) { s.context().setDrawableForRendering(s.m_drawable); },
         everywhere(reaches("setDrawableForRendering"))},
        {"prepareForRendering", [](S& s) { s.context().prepareForRendering(); },
         everywhere(reaches("prepareForRendering"))},
        {"captureFramebufferToImage", [](S& s) { s.context().captureFramebufferToImage(s.m_image); },
         everywhere(reaches("captureFramebufferToImage"))},
        {"setFramebuffer", [](S& s) { s.context().setFramebuffer(s.m_deviceTexture, nullptr, nullptr); },
         {refused(kStateNotInitialized), quiet(), quiet(), quiet()}},
        {"setFramebuffer",
         [](S& s) {
             // The overload that takes a list of colour targets must behave like the one above
             // that takes a single texture: refused before initialisation, silent afterwards.
             vek::List<vek::IDeviceImageTexture2D*> colors;
             colors.pushBack(s.m_deviceTexture);
             s.context().setFramebuffer(colors, nullptr, nullptr);
         },
         {refused(kStateNotInitialized), quiet(), quiet(), quiet()}},
        {"calculateImageExtents",
         [](S& s) {
             // A null attribute is enough here because only the state matters. The query then
             // finds nothing and stays quiet when idle; the sizes themselves have their own tests.
             vek::RectSize<float> extents;
             bool_t found = 1;
             s.context().calculateImageExtents(nullptr, extents, found, nullptr);
         },
         {refused(kStateNotInitialized), quiet(), refused("Unable to calculate image extents during frame rendering"),
          quiet()}},
        {"calculateTextExtents",
         [font](S& s) {
             // Unlike the image query, measuring text goes to the device and may change the
             // context, so the cells outside a frame are marked as changing.
             Rect<float> extents;
             vek::Vector2<float> advance;
             s.context().calculateTextExtents(vek::String("ab"), font, extents, advance);
         },
         {refused(kStateNotInitialized), changes("calculateTextExtentsBitmapRendering"),
          refused("Unable to calculate text extents during frame rendering"),
          changes("calculateTextExtentsBitmapRendering")}},
        {"updateDeviceTexture2DSubImage",
         [](S& s) {
             s.context().updateDeviceTexture2DSubImage(s.m_deviceTexture, Rect<int>(0, 0, 2, 2), nullptr, 0, 0,
                                                       s.m_image);
         },
         initializedOnly("updateDeviceTexture2DSubImage")},
        {"copyDeviceTexture2D",
         [](S& s) {
             // The texture is both source and target. The 2 x 2 rectangle at the origin is copied
             // to position 1, 1.
             s.context().copyDeviceTexture2D(s.m_deviceTexture, Rect<int>(0, 0, 2, 2), nullptr, 1, 1,
                                             s.m_deviceTexture);
         },
         initializedOnly("copyDeviceTexture2D")},
        {"createDeviceImageTexture2DFromImage",
         [](S& s) {
             // The result is released in the initialised states; before initialisation there is
             // nothing to release and releaseResult gets null.
             releaseResult(
                 s.context().createDeviceImageTexture2DFromImage(4, 4, vek::VEK_PIXEL_FORMAT_RGBA_32, s.m_image));
         },
         initializedOnly("createDeviceImageTexture2DFromImage")},
        {"createDeviceImageTexture2DFromSharedTexture",
         [](S& s) { releaseResult(s.context().createDeviceImageTexture2DFromSharedTexture(nullptr)); },
         initializedOnly("createDeviceImageTexture2DFromSharedTexture")},
        {"updateImageTexture2D", [](S& s) { s.context().updateImageTexture2D(s.m_deviceTexture, s.m_imageTexture); },
         initializedOnly("updateImageTexture2D")},
        {"createDeviceImageTexture2D",
         [](S& s) { releaseResult(s.context().createDeviceImageTexture2D(s.m_imageTexture)); },
         initializedOnly("createDeviceImageTexture2D")},
        {"updateDeviceMaterial",
         [](S& s) { s.context().updateDeviceMaterial(s.m_deviceMaterial, s.m_material, nullptr); },
         initializedOnly("updateDeviceMaterial")},
        {"createDeviceMaterial", [](S& s) { releaseResult(s.context().createDeviceMaterial(s.m_material, nullptr)); },
         initializedOnly("createDeviceMaterial")},
        {"updateDevicePathBufferFromShape2D",
         [rect](S& s) { s.context().updateDevicePathBufferFromShape2D(s.m_pathBuffer, &s.m_shape, rect); },
         initializedOnly("updateDevicePathBufferFromShape2D")},
        {"createDevicePathBufferFromShape2D",
         [rect](S& s) { releaseResult(s.context().createDevicePathBufferFromShape2D(&s.m_shape, rect)); },
         initializedOnly("createDevicePathBufferFromShape2D")},
        {"updateDeviceVertexBufferSubData",
         [](S& s) { s.context().updateDeviceVertexBufferSubData(s.m_vertexBuffer, 0, 8, s.m_data); },
         initializedOnly("updateDeviceVertexBufferSubData")},
        {"createDeviceVertexBuffer",
         [](S& s) { releaseResult(s.context().createDeviceVertexBuffer(s.m_attributes, 8, s.m_data)); },
         initializedOnly("createDeviceVertexBuffer")},
        {"updateDeviceIndexBufferSubData",
         [](S& s) { s.context().updateDeviceIndexBufferSubData(s.m_indexBuffer, 0, 8, s.m_data); },
         initializedOnly("updateDeviceIndexBufferSubData")},
        {"createDeviceIndexBuffer",
         [](S& s) { releaseResult(s.context().createDeviceIndexBuffer(vek::VEK_VARIABLE_UINT16, 8, s.m_data)); },
         initializedOnly("createDeviceIndexBuffer")},
        {"updateDeviceUniformBuffer",
         [](S& s) { s.context().updateDeviceUniformBuffer(s.m_deviceUniformBuffer, s.m_uniformBuffer, s.m_descriptor); },
         initializedOnly("updateDeviceUniformBuffer")},
        {"createDeviceUniformBuffer",
         [](S& s) { releaseResult(s.context().createDeviceUniformBuffer(s.m_uniformBuffer, s.m_descriptor)); },
         initializedOnly("createDeviceUniformBuffer")},
        {"updateDeviceStorageBufferSubData",
         [](S& s) { s.context().updateDeviceStorageBufferSubData(s.m_storageBuffer, 0, 8, s.m_data); },
         initializedOnly("updateDeviceStorageBufferSubData")},
        {"createDeviceStorageBuffer",
         [](S& s) { releaseResult(s.context().createDeviceStorageBuffer(8, s.m_data)); },
         initializedOnly("createDeviceStorageBuffer")},
        // The selected drawable is offscreen: no decoration to draw.
        {"createWindowDecorationLayer", [](S& s) { releaseResult(s.context().createWindowDecorationLayer()); },
         everywhere(quiet())},
        {"beginDraw2DRenderingLayer",
         [](S& s) { releaseResult(s.context().beginDraw2DRenderingLayer(nullptr, vek::Draw2DEnvironment())); },
         {refused(kStateNotInitialized), refused("End the current 2D rendering layer before beginning another one"),
          refused(kStateRecording2D), changes("beginCommandBuffer2D")}},
        {"endDraw2DRenderingLayer", [](S& s) { s.context().endDraw2DRenderingLayer(); },
         {refused(kStateNotInitialized), changes("endCommandBuffer2D"), refused(kStateRecording2D),
          refused(kStateNo2DLayer)}},
        {"cmdDraw2DSetClipRect", [rect, matrix](S& s) { s.context().cmdDraw2DSetClipRect(rect, matrix); },
         recording2D("cmdDraw2DSetClipRect")},
        {"cmdDraw2DRestoreClipRect", [rect, matrix](S& s) { s.context().cmdDraw2DRestoreClipRect(rect, matrix); },
         recording2D("cmdDraw2DRestoreClipRect")},
        {"cmdDraw2DLine",
         [rect](S& s) {
             s.context().cmdDraw2DLine(rect, vek::Vector2<float>(0, 0), vek::Vector2<float>(5, 5), 1.0, 0, nullptr,
                                       nullptr, nullptr);
         },
         recording2D("cmdDraw2DLine")},
        {"cmdDraw2DLineColor",
         [](S& s) {
             // The colour variant has no device call of its own and must arrive as cmdDraw2DLine.
             // A refusal, however, must be logged under cmdDraw2DLineColor, so the row's name and
             // its device call differ on purpose.
             s.context().cmdDraw2DLineColor(vek::Vector2<float>(0, 0), vek::Vector2<float>(5, 5), 100.0, 0, nullptr,
                                            nullptr, ColorRGBA<float>(1, 0, 0, 1), 1.0f, 0);
         },
         recording2D("cmdDraw2DLine")},
        {"cmdDraw2DRect", [rect](S& s) { s.context().cmdDraw2DRect(rect, rect, nullptr, nullptr, nullptr, nullptr); },
         recording2D("cmdDraw2DRect")},
        {"cmdDraw2DRectColor",
         [rect](S& s) {
             // The colour is passed by address and has to stay alive during the call. As with the
             // coloured line, the device sees the plain operation, cmdDraw2DRect.
             ColorRGBA<float> fill(0, 1, 0, 1);
             s.context().cmdDraw2DRectColor(rect, nullptr, nullptr, &fill, nullptr, 1.0f, 0);
         },
         recording2D("cmdDraw2DRect")},
        {"cmdDraw2DFramedRect",
         [rect, matrix](S& s) {
             s.context().cmdDraw2DFramedRect(rect, 0, rect, rect, rect, rect, rect, matrix, nullptr, nullptr);
         },
         recording2D("cmdDraw2DFramedRect")},
        {"cmdDraw2DPathBuffer",
         [](S& s) { s.context().cmdDraw2DPathBuffer(s.m_pathBuffer, nullptr, nullptr, nullptr, nullptr); },
         recording2D("cmdDraw2DPathBuffer")},
        {"cmdDraw2DText",
         [rect, font, page](S& s) {
             s.context().cmdDraw2DText(vek::String("text"), vek::VEK_TEXT_INDENTATION_LEFT, font, page, rect, 1.0f,
                                       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                       vek::String(), nullptr);
         },
         recording2D("cmdDraw2DText")},
        {"cmdDraw2DTextByRef",
         [rect, font, page](S& s) {
             // The string is created on the heap because it is passed as a counted reference. The
             // variant reaches the same device call as cmdDraw2DText.
             vek::String* text = new vek::String("text");
             s.context().cmdDraw2DTextByRef(text, vek::VEK_TEXT_INDENTATION_LEFT, font, page, rect, 1.0f, nullptr,
                                            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                            vek::String(), nullptr);
             // The call does not take over the caller's reference, so the row gives it back
             // itself, in the refused states too.
             text->release();
         },
         recording2D("cmdDraw2DText")},
        {"beginDraw3DRenderingLayer",
         [](S& s) { releaseResult(s.context().beginDraw3DRenderingLayer(nullptr, vek::Draw3DEnvironment())); },
         {refused(kStateNotInitialized), refused("End the current 3D rendering layer before beginning another one"),
          refused(kStateRecording3D), changes("beginCommandBuffer3D")}},
        {"endDraw3DRenderingLayer", [](S& s) { s.context().endDraw3DRenderingLayer(); },
         {refused(kStateNotInitialized), changes("endCommandBuffer3D"), refused(kStateRecording3D),
          refused(kStateNo3DLayer)}},
        {"cmdDraw3DVertexBuffer",
         [](S& s) {
             s.context().cmdDraw3DVertexBuffer(s.m_vertexBuffer, s.m_indexBuffer, 0, 3, nullptr, nullptr, nullptr,
                                               nullptr, nullptr);
         },
         recording3D("cmdDraw3DVertexBuffer")},
        {"cmdDraw3DClearDepthBuffer", [rect](S& s) { s.context().cmdDraw3DClearDepthBuffer(rect, 1.0f); },
         recording3D("cmdDraw3DClearDepthBuffer")},
        {"beginFrameRendering", [](S& s) { s.context().beginFrameRendering(ColorRGBA<float>(), 1.0f); },
         {refused(kStateNotInitialized), changes("beginFrameRendering"),
          refused("This function cannot be called if the rendering already started"),
          changes("beginFrameRendering")}},
        {"endFrameRendering", [](S& s) { s.context().endFrameRendering(1); },
         {refused(kStateNotInitialized), refused("The rendering didn't started at all, unable to end"),
          changes("endFrameRendering"), refused("The rendering didn't started at all, unable to end")}},
        {"setViewport", [](S& s) { s.context().setViewport(Rect<int>(0, 0, 64, 32)); },
         outsideFrame("setViewport", "Unable to change the viewport during frame rendering")},
        {"setScissor", [](S& s) { s.context().setScissor(Rect<int>(0, 0, 64, 32)); },
         outsideFrame("setScissor", "Unable to change the scissor during frame rendering")},
        {"setDisplayScaling", [](S& s) { s.context().setDisplayScaling(2.0); },
         outsideFrame("setDisplayScaling", "Unable to change display scaling during frame rendering")},
        {"clearColor", [](S& s) { s.context().clearColor(ColorRGBA<float>(0, 0, 1, 1)); },
         insideFrame("clearColor", kStateNoFrame)},
        {"clearDepth", [](S& s) { s.context().clearDepth(0.5f); }, insideFrame("clearDepth", kStateNoFrame)},
        {"drawFilterColorMask", [](S& s) { s.context().drawFilterColorMask(ColorRGBA<float>(1, 1, 1, 0.5f)); },
         insideFrame("drawFilterColorMask", kStateNoFrame)},
        {"drawFilterImageMask", [](S& s) { s.context().drawFilterImageMask(s.m_deviceTexture, 0.5f); },
         insideFrame("drawFilterImageMask", kStateNoFrame)},
        {"drawFilterGaussianBlur", [](S& s) { s.context().drawFilterGaussianBlur(2.0f); },
         insideFrame("drawFilterGaussianBlur", kStateNoFrame)},
        {"draw2DRenderingLayer", [](S& s) { s.context().draw2DRenderingLayer(s.m_recorded2D); },
         insideFrame("execCommandBuffer2D", kStateNoFrameForLayer)},
        {"draw3DRenderingLayer", [](S& s) { s.context().draw3DRenderingLayer(s.m_recorded3D); },
         insideFrame("execCommandBuffer3D", kStateNoFrameForLayer)},
        {"addRenderingBarrierQuery",
         [](S& s) { s.context().addRenderingBarrierQuery(stateTableBarrierCallback, nullptr); },
         everywhere(changes(nullptr))},
    };
}

// What differs from the cell, one text per difference.
std::vector<std::string> checkStateCell(const StateRow& p_row, ContextState p_state)
{
    // The state's numeric value is the index, so the enumerators must be numbered from 0 in the
    // order of the cells.
    const StateCell& cell = p_row.m_cells[static_cast<size_t>(p_state)];
    const std::string where = std::string(p_row.m_operation) + ", " + contextStateName(p_state) + ": ";
    std::vector<std::string> differences;
    // Every cell gets a scene of its own. Calls such as deinitialize or beginFrameRendering would
    // otherwise carry their effect into the next row.
    GraphicsContextScene scene(p_state);
    // The view is taken after the scene has reached its state and before the call, so the
    // comparison below sees only what the call changed.
    const vek::GraphicsContextStateView before = scene.view();
    std::vector<LoggedLine> lines;
    {
        // The capture covers the call alone: the scene is built before it starts and destroyed
        // after it ends. The lines are copied out while it is still active.
        LogCapture capture;
        p_row.m_call(scene);
        lines = loggedLines();
    }
    const std::string expected = cell.m_warning != nullptr ? cell.m_warning : "";
    std::string logged;
    // All messages are joined, so one warning too many is a difference as well: a warning "X"
    // logged twice becomes "X | X", which does not equal "X".
    for (const LoggedLine& line : lines) {
        logged += (logged.empty() ? "" : " | ") + line.m_message;
    }
    if (logged != expected) {
        differences.push_back(where + "logged \"" + logged + "\" instead of \"" + expected + "\"");
    } else if (!lines.empty()) {
        // The joined text equals one expected message, so the first line is the warning to
        // examine.
        const LoggedLine& line = lines[0];
        // The opening parenthesis after the name keeps one operation from passing as another:
        // "GraphicsContext::cmdDraw2DLine(" is not found in the signature of cmdDraw2DLineColor,
        // which has "Color" in that place.
        if (line.m_module != "graphics" || line.m_level != 2 || line.m_echo ||
            line.m_function.find(std::string("GraphicsContext::") + p_row.m_operation + "(") == std::string::npos) {
            differences.push_back(where + "warning under " + line.m_module + ", level " +
                                  std::to_string(line.m_level) + (line.m_echo ? ", echoed, " : ", ") +
                                  line.m_function);
        }
    }
    const std::vector<std::string> calls = scene.device().names();
    // It is enough that the named call is among the recorded ones; neither their number nor their
    // order is checked.
    if (cell.m_deviceCall != nullptr && scene.device().count(cell.m_deviceCall) == 0) {
        differences.push_back(where + "the device did not get " + cell.m_deviceCall);
    }
    // Without an expected call a single one is already a difference. Only the first is named in
    // the text.
    if (cell.m_deviceCall == nullptr && !calls.empty()) {
        differences.push_back(where + "the device got " + calls[0]);
    }
    // Compares the earlier view with a new one taken now. Cells marked as changing skip this, so
    // the table does not say what the change should be.
    if (!cell.m_changes && !(before == scene.view())) {
        differences.push_back(where + "the context changed");
    }
    return differences;
}

class GraphicsContextStateTable : public ::testing::TestWithParam<ContextState> {
protected:
    // As a member it is built before the test body and destroyed after it, and so encloses every
    // scene that the rows create.
    GraphicsContextSetup m_setup;
};

TEST_P(GraphicsContextStateTable, EveryOperationWarnsOrReachesTheDeviceAsItsStateAllows)
{
    const std::vector<StateRow> rows = stateTableRows();
    // Guards against a row getting lost. The number has to be changed together with the table;
    // with four states the 64 rows make 256 checked cells.
    EXPECT_EQ(64u, rows.size());
    std::vector<std::string> differences;
    for (const StateRow& row : rows) {
        std::vector<std::string> found = checkStateCell(row, GetParam());
        // Differences are gathered instead of stopping at the first, so one run shows every
        // operation that deviates in this state.
        differences.insert(differences.end(), found.begin(), found.end());
    }
    // Comparing with an empty list makes a failure print the collected texts, each with its
    // operation and state.
    EXPECT_EQ(std::vector<std::string>(), differences);
}

INSTANTIATE_TEST_SUITE_P(States, GraphicsContextStateTable,
                         ::testing::Values(ContextState::NOT_INITIALIZED, ContextState::IDLE, ContextState::IN_FRAME,
                                           ContextState::NO_LAYER),
                         [](const ::testing::TestParamInfo<ContextState>& p_info) {
                             // gtest needs a distinct name of letters, digits or underscores for
                             // each parameter, so the states are spelled out here.
                             switch (p_info.param) {
                             case ContextState::NOT_INITIALIZED:
                                 return std::string("NotInitialized");
                             case ContextState::IDLE:
                                 return std::string("Idle");
                             case ContextState::IN_FRAME:
                                 return std::string("InFrame");
                             case ContextState::NO_LAYER:
                                 return std::string("NoCurrentLayer");
                             }
                             // Reached only for a value that is none of the four states; it gives
                             // the function a result on every path.
                             return std::string();
                         });

}  // namespace
}  // namespace vek_test
