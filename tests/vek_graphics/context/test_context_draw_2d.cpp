// The context's 2D drawing: the state checks of every recording operation,
// beginning a layer (references, command buffers, refusals, a layer already
// current), the forwarders, the colour variants and replaying a layer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_common/rendering/vek_i_device_command_buffer_2d.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_graphics/context/vek_test_draw_2d_context.h"

namespace test_context_draw_2d {

using namespace vek;
using namespace vek_test;

namespace {

// Parts of the log lines the context writes when it refuses. Each stands for one state check, so a
// test can tell which check stopped the call.
const char* const kDraw2DNotInitialized = "This graphics context has not been initialized yet";
const char* const kDraw2DInFrame =
    "This operation cannot be performed during the rendering but only during the draw 2D rendering layer";
const char* const kDraw2DNoLayer =
    "There is no current draw 2D rendering layer, beginDraw2DRenderingLayer has not been called or failed before";
const char* const kDraw2DLayerCurrent = "End the current 2D rendering layer before beginning another one";

Matrix3x3<float> draw2DTransform(float p_tx)
{
    Matrix3x3<float> matrix;
    matrix.setIdentity();
    // One element differs from the identity, so a matrix that was dropped, replaced by the
    // identity or swapped for one made with another value is noticed.
    matrix.v[6] = p_tx;
    return matrix;
}

// Objects given to the recording operations, held by the test until it ends.
struct Draw2DArguments {
    // Each object ends up with two references of the test's, the creator's and the one added
    // below. The destructor gives up both.
    explicit Draw2DArguments(RecordingGraphicsDevice& p_device)
        : m_uniforms(vek_createObject<IDeviceUniformBuffer>()),
          m_fill(vek_createObject<IDrawingAttribute>()),
          m_stroke(vek_createObject<IDrawingAttribute>()),
          m_path(p_device.createDevicePathBufferFromShape2D(nullptr, Rect<float>()))
    {
        for (IObject* object : objects()) {
            EXPECT_NE(nullptr, object);
            object->addRef();
        }
        // The path buffer was made by the device, which has noted the call. Without clearing, it
        // would count among the calls of the test.
        p_device.clearCalls();
    }
    ~Draw2DArguments()
    {
        for (IObject* object : objects()) {
            object->release();
            object->release();
        }
    }
    // A copy would hold the same pointers without references of its own, and its destructor would
    // release them a second time.
    Draw2DArguments(const Draw2DArguments&) = delete;
    Draw2DArguments& operator=(const Draw2DArguments&) = delete;

    std::vector<IObject*> objects() const { return {m_uniforms, m_fill, m_stroke, m_path}; }

    IDeviceUniformBuffer* m_uniforms;
    IDrawingAttribute* m_fill;
    IDrawingAttribute* m_stroke;
    IDevicePathBuffer* m_path;
};

// The recording operations with fixed arguments.
struct Draw2DOperation {
    // This has to be the operation's exact name, as the tests look for it in the signature at the
    // start of the log line.
    const char* m_name;
    // The device operation it ends in.
    const char* m_deviceName;
    std::function<void(IGraphicsContext&)> m_call;
};

std::vector<Draw2DOperation> draw2DRecordingOperations()
{
    // The values are static because the operations are called after this function has returned.
    // Static variables need no capture, so the lambdas refer to them directly.
    static const Rect<float> rect(1, 2, 3, 4);
    static const Matrix3x3<float> transform = draw2DTransform(7.0f);
    static ColorRGBA<float> color(0.5f, 0.25f, 0.125f, 1.0f);
    return {
        {"cmdDraw2DSetClipRect", "cmdDraw2DSetClipRect",
         [](IGraphicsContext& c) { c.cmdDraw2DSetClipRect(rect, transform); }},
        {"cmdDraw2DRestoreClipRect", "cmdDraw2DRestoreClipRect",
         [](IGraphicsContext& c) { c.cmdDraw2DRestoreClipRect(rect, transform); }},
        {"cmdDraw2DLine", "cmdDraw2DLine",
         [](IGraphicsContext& c) {
             c.cmdDraw2DLine(rect, Vector2<float>(1, 2), Vector2<float>(3, 4), 2.0, 1, &transform, nullptr, nullptr);
         }},
        {"cmdDraw2DLineColor", "cmdDraw2DLine",
         [](IGraphicsContext& c) {
             // The colour variants are operations in their own right: a refusal is expected under
             // their own name, though a successful call ends in the device's plain line or
             // rectangle.
             c.cmdDraw2DLineColor(Vector2<float>(1, 2), Vector2<float>(3, 4), 2.0, 1, nullptr, nullptr, color, 2.0f,
                                  0);
         }},
        {"cmdDraw2DRect", "cmdDraw2DRect",
         [](IGraphicsContext& c) { c.cmdDraw2DRect(rect, rect, nullptr, nullptr, nullptr, nullptr); }},
        {"cmdDraw2DRectColor", "cmdDraw2DRect",
         [](IGraphicsContext& c) { c.cmdDraw2DRectColor(rect, nullptr, nullptr, &color, &color, 1.0f, 0); }},
        {"cmdDraw2DFramedRect", "cmdDraw2DFramedRect",
         [](IGraphicsContext& c) {
             c.cmdDraw2DFramedRect(rect, 1, rect, rect, rect, rect, rect, transform, nullptr, nullptr);
         }},
        {"cmdDraw2DPathBuffer", "cmdDraw2DPathBuffer",
         [](IGraphicsContext& c) { c.cmdDraw2DPathBuffer(nullptr, nullptr, nullptr, nullptr, nullptr); }},
    };
}

// Device calls that record into or begin a 2D command buffer.
size_t draw2DDeviceRecords(const RecordingGraphicsDevice& p_device)
{
    size_t found = 0;
    for (const RecordedCall& call : p_device.m_calls) {
        const std::string name = call.m_name;
        // Searching backwards from position 0 can match at the start alone, so this is a test for
        // the prefix. Uniform buffers count too, because a colour variant must not make one before
        // its state has been checked.
        found += name.rfind("cmdDraw2D", 0) == 0 || name == "beginCommandBuffer2D" ||
                         name == "createDeviceUniformBuffer"
                     ? 1
                     : 0;
    }
    return found;
}

}  // namespace

TEST(ContextDraw2D, RecordingOperationsRefuseInEveryWrongState)
{
    // The states follow the order of the checks: initialisation, then the frame, then the layer. A
    // state that fails several of them is reported by the first.
    enum State { NOT_INITIALIZED, IN_A_FRAME, NO_LAYER, AFTER_A_REFUSED_BEGIN, AFTER_THE_END };
    struct Case {
        const char* m_what;
        State m_state;
        const char* m_message;
    };
    const Case cases[] = {
        {"not initialised", NOT_INITIALIZED, kDraw2DNotInitialized},
        {"in a frame with a current layer", IN_A_FRAME, kDraw2DInFrame},
        {"no layer begun", NO_LAYER, kDraw2DNoLayer},
        {"after a refused begin", AFTER_A_REFUSED_BEGIN, kDraw2DNoLayer},
        {"after the layer ended", AFTER_THE_END, kDraw2DNoLayer},
    };
    for (const Case& item : cases) {
        Draw2DContextFixture fixture(item.m_state != NOT_INITIALIZED);
        IDraw2DRenderingLayer* layer = nullptr;
        if (item.m_state == IN_A_FRAME) {
            // The layer is begun before the frame and stays current in it. The expected message is
            // still the one about the frame, which shows that a current layer does not let an
            // operation through.
            layer = fixture.beginLayer();
            ASSERT_TRUE(fixture.beginFrame());
        }
        if (item.m_state == AFTER_THE_END) {
            layer = fixture.beginLayer();
            fixture.context().endDraw2DRenderingLayer();
        }
        if (item.m_state == AFTER_A_REFUSED_BEGIN) {
            // The begin fails in the device, and the context has to be left without a current
            // layer, just as if none had been begun.
            fixture.device().m_buffer2DMode = RecordingGraphicsDevice::BUFFER_REFUSE;
            EXPECT_EQ(nullptr, fixture.context().beginDraw2DRenderingLayer(nullptr, Draw2DEnvironment()));
        }
        fixture.device().clearCalls();
        for (const Draw2DOperation& operation : draw2DRecordingOperations()) {
            SCOPED_TRACE(std::string(item.m_what) + ": " + operation.m_name);
            const LogDelta message(fixture.setup(), item.m_message);
            // The bracket after the name matters: without it cmdDraw2DLine would also be found in
            // a line of cmdDraw2DLineColor. With a name of its own in each line, no two lines in a
            // row are equal, so none is folded away.
            const LogDelta signature(fixture.setup(), std::string("GraphicsContext::") + operation.m_name + "(");
            operation.m_call(fixture.context());
            EXPECT_EQ(1u, message.added());
            EXPECT_EQ(1u, signature.added());
            EXPECT_EQ(0u, draw2DDeviceRecords(fixture.device()));
        }
        if (layer != nullptr) {
            // The layer exists in the states in a frame and after its end. Its buffer has to be
            // empty, as the refused operations must not have reached it.
            EXPECT_TRUE(layer->getCommandBuffer(0)->getDrawCommands().isEmpty());
            layer->release();
        }
    }
}

TEST(ContextDraw2D, BeginIsRefusedWhenNotInitialisedOrInAFrame)
{
    for (bool initialized : {false, true}) {
        SCOPED_TRACE(initialized ? "in a frame" : "not initialised");
        Draw2DContextFixture fixture(initialized);
        if (initialized) {
            ASSERT_TRUE(fixture.beginFrame());
        }
        // An uninitialised context cannot have a frame, so each of the two states has one message
        // that fits it.
        const LogDelta message(fixture.setup(), initialized ? kDraw2DInFrame : kDraw2DNotInitialized);
        EXPECT_EQ(nullptr, fixture.context().beginDraw2DRenderingLayer(nullptr, Draw2DEnvironment()));
        EXPECT_EQ(1u, message.added());
        // The refusal comes before the device is asked, so no command buffer is begun that nobody
        // would end.
        EXPECT_EQ(0u, fixture.device().count("beginCommandBuffer2D"));
    }
}

TEST(ContextDraw2D, BeginCreatesALayerOwnedByTheCallerAndHeldByTheContext)
{
    Draw2DContextFixture fixture;
    Draw2DEnvironment environment;
    environment.m_worldViewMatrix = draw2DTransform(3.0f);
    IDraw2DRenderingLayer* layer = fixture.context().beginDraw2DRenderingLayer(nullptr, environment);
    ASSERT_NE(nullptr, layer);
    const RecordedCall* begin = fixture.device().find("beginCommandBuffer2D");
    ASSERT_NE(nullptr, begin);
    EXPECT_EQ(nullptr, begin->m_buffer2D) << "a new layer has no buffer yet";
    EXPECT_TRUE(begin->m_transform2D == environment.m_worldViewMatrix) << "the device sees the environment";
    IDeviceCommandBuffer2D* buffer = layer->getCommandBuffer(0);
    EXPECT_EQ(begin->m_result, static_cast<const void*>(buffer));
    // A count leaves out the first owner, so 1 means two of them. The context's reference keeps
    // the layer alive while it is current, even if the caller releases it early.
    EXPECT_EQ(1u, layer->getReferenceCount()) << "the caller's and the context's";
    // The reference that came with the device's new buffer has passed to the layer. If the context
    // kept one too, the buffer would outlive its layer.
    EXPECT_EQ(0u, buffer->getReferenceCount()) << "the layer's only";

    fixture.context().endDraw2DRenderingLayer();
    // Ending the layer gives up the context's reference and nothing else, so the caller can still
    // draw the layer or begin it again.
    EXPECT_EQ(0u, layer->getReferenceCount()) << "the caller's only";
    layer->release();
}

TEST(ContextDraw2D, BeginAgainUsesWhatTheDeviceReturns)
{
    for (bool reuse : {true, false}) {
        SCOPED_TRACE(reuse ? "device records into the buffer again" : "device makes a new buffer");
        Draw2DContextFixture fixture;
        // The device decides whether a buffer is used again, so the context has to store whatever
        // comes back and must not assume that it is the one it offered.
        fixture.device().m_buffer2DMode =
            reuse ? RecordingGraphicsDevice::BUFFER_REUSE : RecordingGraphicsDevice::BUFFER_NEW;
        IDraw2DRenderingLayer* layer = fixture.beginLayer();
        ASSERT_NE(nullptr, layer);
        fixture.context().endDraw2DRenderingLayer();
        // With the argument 1 the call adds a reference for the caller, unlike the 0 used
        // elsewhere. It keeps the first buffer readable after the layer has replaced it, and it is
        // released at the end of the loop.
        IDeviceCommandBuffer2D* first = layer->getCommandBuffer(1);
        fixture.device().clearCalls();

        // The same layer comes back without a new reference for the caller. The count below is
        // again 1, for caller and context, and one release at the end is enough.
        EXPECT_EQ(layer, fixture.context().beginDraw2DRenderingLayer(layer, Draw2DEnvironment()));
        const RecordedCall* begin = fixture.device().find("beginCommandBuffer2D");
        ASSERT_NE(nullptr, begin);
        EXPECT_EQ(first, begin->m_buffer2D) << "the layer's buffer is offered";
        IDeviceCommandBuffer2D* now = layer->getCommandBuffer(0);
        EXPECT_EQ(begin->m_result, static_cast<const void*>(now));
        EXPECT_EQ(reuse, now == first);
        // When the buffer is used again, the layer and the test both hold it, which counts as 1.
        // When it is replaced, the layer must have released it, which leaves 0.
        EXPECT_EQ(reuse ? 1u : 0u, first->getReferenceCount()) << "only the test's reference is left when replaced";
        EXPECT_EQ(1u, layer->getReferenceCount());
        fixture.context().endDraw2DRenderingLayer();
        first->release();
        layer->release();
    }
}

TEST(ContextDraw2D, RefusedBeginLeavesNoLayerAndKeepsTheCallersLayer)
{
    Draw2DContextFixture fixture;
    IDraw2DRenderingLayer* layer = fixture.beginLayer();
    ASSERT_NE(nullptr, layer);
    fixture.context().endDraw2DRenderingLayer();
    IDeviceCommandBuffer2D* buffer = layer->getCommandBuffer(0);
    // The device refuses from here on, while the layer still has the buffer of its first,
    // successful begin.
    fixture.device().m_buffer2DMode = RecordingGraphicsDevice::BUFFER_REFUSE;

    const LogDelta contextWarnings(fixture.setup(), "GraphicsContext::beginDraw2DRenderingLayer");
    EXPECT_EQ(nullptr, fixture.context().beginDraw2DRenderingLayer(layer, Draw2DEnvironment()));
    // With null the context has no layer of the caller's to fall back on, and this path must also
    // end without a current one.
    EXPECT_EQ(nullptr, fixture.context().beginDraw2DRenderingLayer(nullptr, Draw2DEnvironment()));
    EXPECT_EQ(0u, contextWarnings.added()) << "the device speaks for itself";
    // The old buffer stays in place with the layer as its one owner, so what was recorded before
    // can still be drawn. The layer's own count shows that the context did not keep it either.
    EXPECT_EQ(buffer, layer->getCommandBuffer(0));
    EXPECT_EQ(0u, buffer->getReferenceCount());
    EXPECT_EQ(0u, layer->getReferenceCount());

    const LogDelta noLayer(fixture.setup(), kDraw2DNoLayer);
    // A drawing call serves as the probe: it is refused for want of a layer, so the failed begins
    // left none current.
    fixture.context().cmdDraw2DRect(Rect<float>(), Rect<float>(), nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(1u, noLayer.added());
    layer->release();
}

TEST(ContextDraw2D, SecondBeginWarnsAndRecordsIntoTheFirstLayer)
{
    Draw2DContextFixture fixture;
    IDraw2DRenderingLayer* current = fixture.beginLayer();
    ASSERT_NE(nullptr, current);
    fixture.device().clearCalls();

    // Offered without ever having been begun, so it has no command buffer. One turning up later
    // would show that the refused begin had touched it.
    IDraw2DRenderingLayer* offered = vek_createObject<IDraw2DRenderingLayer>();
    ASSERT_NE(nullptr, offered);
    const LogDelta message(fixture.setup(), kDraw2DLayerCurrent);
    EXPECT_EQ(nullptr, fixture.context().beginDraw2DRenderingLayer(nullptr, Draw2DEnvironment()));
    // Another line in between: the log folds a line repeated at once.
    fixture.context().draw2DRenderingLayer(nullptr);
    EXPECT_EQ(nullptr, fixture.context().beginDraw2DRenderingLayer(offered, Draw2DEnvironment()));
    fixture.context().draw2DRenderingLayer(nullptr);
    EXPECT_EQ(2u, message.added());
    EXPECT_EQ(0u, fixture.device().count("beginCommandBuffer2D"));
    // Still the caller and the context. The refused begins have neither dropped the current layer
    // nor taken a reference to the offered one.
    EXPECT_EQ(1u, current->getReferenceCount());
    EXPECT_EQ(0u, offered->getReferenceCount());
    EXPECT_EQ(nullptr, offered->getCommandBuffer(0));
    offered->release();

    // The refusals leave recording as it was: the rectangle goes into the first layer's buffer,
    // and that layer can then be ended in the usual way.
    fixture.context().cmdDraw2DRect(Rect<float>(1, 1, 1, 1), Rect<float>(1, 1, 1, 1), nullptr, nullptr, nullptr,
                                    nullptr);
    const RecordedCall* rect = fixture.device().find("cmdDraw2DRect");
    ASSERT_NE(nullptr, rect);
    EXPECT_EQ(current->getCommandBuffer(0), rect->m_buffer2D);
    fixture.context().endDraw2DRenderingLayer();
    EXPECT_EQ(0u, current->getReferenceCount());
    current->release();
}

TEST(ContextDraw2D, ForwardersPassTheLayersBufferAndEveryArgument)
{
    Draw2DContextFixture fixture;
    IDraw2DRenderingLayer* layer = fixture.beginLayer();
    ASSERT_NE(nullptr, layer);
    IDeviceCommandBuffer2D* buffer = layer->getCommandBuffer(0);
    IGraphicsContext& c = fixture.context();
    // The operations take this matrix partly by reference and partly by pointer. It outlives all
    // of the calls, so the recorded pointers can be compared with its address.
    const Matrix3x3<float> transform = draw2DTransform(5.0f);
    // Made after the layer was begun, since its constructor clears the device's record and the
    // begin is then gone from it too.
    Draw2DArguments arguments(fixture.device());
    IDeviceUniformBuffer* uniforms = arguments.m_uniforms;
    IDrawingAttribute* fill = arguments.m_fill;
    IDrawingAttribute* stroke = arguments.m_stroke;
    IDevicePathBuffer* path = arguments.m_path;
    const Rect<float> a(1, 2, 3, 4);
    const Rect<float> b(5, 6, 7, 8);

    // Each case pairs a call with a check of what the device was given. The two rectangles and the
    // coordinates have different numbers, so swapped arguments are found.
    struct Case {
        const char* m_name;
        std::function<void()> m_call;
        std::function<void(const RecordedCall&)> m_check;
    };
    const Case cases[] = {
        {"cmdDraw2DSetClipRect", [&] { c.cmdDraw2DSetClipRect(a, transform); },
         [&](const RecordedCall& r) {
             EXPECT_TRUE(r.m_rect == a);
             EXPECT_TRUE(r.m_transform2D == transform);
         }},
        {"cmdDraw2DRestoreClipRect", [&] { c.cmdDraw2DRestoreClipRect(b, transform); },
         [&](const RecordedCall& r) {
             EXPECT_TRUE(r.m_rect == b);
             EXPECT_TRUE(r.m_transform2D == transform);
         }},
        {"cmdDraw2DLine",
         [&] {
             c.cmdDraw2DLine(a, Vector2<float>(9, 10), Vector2<float>(11, 12), 2.5, 1, &transform, uniforms, stroke);
         },
         [&](const RecordedCall& r) {
             EXPECT_TRUE(r.m_rect == a);
             EXPECT_EQ(9.0f, r.m_position.x);
             EXPECT_EQ(10.0f, r.m_position.y);
             EXPECT_EQ(11.0f, r.m_position2.x);
             EXPECT_EQ(12.0f, r.m_position2.y);
             EXPECT_EQ(2.5, r.m_value);
             EXPECT_TRUE(r.m_flag);
             // The address is compared, not the contents: the context hands the caller's pointer
             // on and puts no copy of its own in between.
             EXPECT_EQ(static_cast<const void*>(&transform), r.m_transformPointer);
             EXPECT_EQ(uniforms, r.m_uniformBuffer);
             EXPECT_EQ(stroke, r.m_stroke);
         }},
        {"cmdDraw2DRect", [&] { c.cmdDraw2DRect(a, b, nullptr, uniforms, fill, nullptr); },
         [&](const RecordedCall& r) {
             EXPECT_TRUE(r.m_rect == a);
             EXPECT_TRUE(r.m_rect2 == b);
             // Null has to arrive as null, because the device can then tell a missing transform or
             // stroke from one that was given.
             EXPECT_EQ(nullptr, r.m_transformPointer);
             EXPECT_EQ(uniforms, r.m_uniformBuffer);
             EXPECT_EQ(fill, r.m_fill);
             EXPECT_EQ(nullptr, r.m_stroke);
         }},
        {"cmdDraw2DFramedRect", [&] { c.cmdDraw2DFramedRect(a, 1, b, a, a, a, a, transform, nullptr, stroke); },
         [&](const RecordedCall& r) {
             EXPECT_TRUE(r.m_rect == a);
             EXPECT_TRUE(r.m_flag);
             EXPECT_TRUE(r.m_rect2 == b);
             EXPECT_TRUE(r.m_transform2D == transform);
             EXPECT_EQ(nullptr, r.m_fill);
             EXPECT_EQ(stroke, r.m_stroke);
         }},
        {"cmdDraw2DPathBuffer", [&] { c.cmdDraw2DPathBuffer(path, &transform, nullptr, fill, stroke); },
         [&](const RecordedCall& r) {
             EXPECT_EQ(static_cast<const void*>(path), r.m_object);
             EXPECT_EQ(static_cast<const void*>(&transform), r.m_transformPointer);
             EXPECT_EQ(nullptr, r.m_uniformBuffer);
             EXPECT_EQ(fill, r.m_fill);
             EXPECT_EQ(stroke, r.m_stroke);
         }},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        fixture.device().clearCalls();
        item.m_call();
        // One call to the device for each operation, so a forwarder adds nothing of its own, such
        // as a uniform buffer.
        ASSERT_EQ(1u, fixture.device().m_calls.size());
        const RecordedCall& call = fixture.device().m_calls[0];
        EXPECT_STREQ(item.m_name, call.m_name);
        EXPECT_EQ(buffer, call.m_buffer2D);
        item.m_check(call);
    }
    // Six cases, six entries: clearing the device's record between the cases does not touch what
    // the buffer has collected.
    EXPECT_EQ(6u, buffer->getDrawCommands().getSize());
    fixture.context().endDraw2DRenderingLayer();
    layer->release();
}

// The "color" uniform of a colour attribute, the colour device material and
// a device uniform buffer made from the attribute's uniforms.
void expectColorAttribute(Draw2DContextFixture& p_fixture, IDrawingAttribute* p_attribute,
                          const ColorRGBA<float>& p_color)
{
    ASSERT_NE(nullptr, p_attribute);
    EXPECT_TRUE(p_attribute->isEnabled());
    EXPECT_EQ(p_fixture.m_colorMaterial->getGUID(), p_attribute->getMaterial().getGUID());
    EXPECT_EQ(nullptr, p_attribute->getMaterial().getObject()) << "the material is referred to by GUID only";
    // The attribute refers to its material by GUID, so the device material has to be attached to
    // it directly. It is the one the fixture holds, not one made for each draw.
    EXPECT_EQ(p_fixture.m_colorDeviceMaterial, p_attribute->getMutableDeviceMaterial(0));
    const VariableValue* color = p_attribute->getMaterialUniform(0);
    ASSERT_NE(nullptr, color);
    EXPECT_STREQ("color", color->getName().getData());
    EXPECT_TRUE(color->getValueColorRGBAFloat() == p_color);
    IDeviceUniformBuffer* deviceBuffer = p_attribute->getMutableDeviceUniformBuffer(0);
    ASSERT_NE(nullptr, deviceBuffer);
    // The device buffer has to be built on the attribute's own uniforms and not on a copy, so that
    // both sides speak of the same values.
    EXPECT_EQ(p_attribute->getMutableMaterialUniforms(0), deviceBuffer->getUniformBuffer(0));
    EXPECT_EQ(0u, deviceBuffer->getReferenceCount()) << "the attribute's only";
}

TEST(ContextDraw2D, LineColorRecordsAStrokeOfTheColourWithFixedBounds)
{
    Draw2DContextFixture fixture;
    IDraw2DRenderingLayer* layer = fixture.beginLayer();
    ASSERT_NE(nullptr, layer);
    const Matrix3x3<float> transform = draw2DTransform(2.0f);
    Draw2DArguments arguments(fixture.device());
    IDeviceUniformBuffer* uniforms = arguments.m_uniforms;
    struct Case {
        Vector2<float> m_from;
        Vector2<float> m_to;
        float m_thickness;
        bool_t m_thicknessDS;
    };
    // The second line starts at (-50, 300) and ends at (900, -20), both outside of the 100 by 100
    // bounds. The bounds are expected unchanged, so they are not worked out from the end points.
    const Case cases[] = {
        {Vector2<float>(0, 0), Vector2<float>(10, 0), 1.0f, 0},
        {Vector2<float>(-50, 300), Vector2<float>(900, -20), 3.5f, 1},
    };
    const ColorRGBA<float> color(0.2f, 0.4f, 0.6f, 0.8f);
    for (const Case& item : cases) {
        fixture.device().clearCalls();
        fixture.context().clearNotes();
        fixture.context().cmdDraw2DLineColor(item.m_from, item.m_to, 4.0, 1, &transform, uniforms, color,
                                             item.m_thickness, item.m_thicknessDS);
        const RecordedCall* line = fixture.device().find("cmdDraw2DLine");
        ASSERT_NE(nullptr, line);
        EXPECT_TRUE(line->m_rect == Rect<float>(0, 0, 100, 100));
        EXPECT_TRUE(line->m_position == item.m_from);
        EXPECT_TRUE(line->m_position2 == item.m_to);
        EXPECT_EQ(4.0, line->m_value);
        EXPECT_TRUE(line->m_flag);
        EXPECT_EQ(static_cast<const void*>(&transform), line->m_transformPointer);
        EXPECT_EQ(uniforms, line->m_uniformBuffer);
        EXPECT_EQ(layer->getCommandBuffer(0), line->m_buffer2D);
        // The line variant does not go through the context's own cmdDraw2DLine, so an object
        // wrapped around the context sees no such call. The rectangle variant differs in this.
        EXPECT_EQ(0u, fixture.context().count("cmdDraw2DLine")) << "the device is called directly";
        EXPECT_EQ(1u, fixture.context().count("createDeviceUniformBuffer")) << "through the outermost object";

        // The device double keeps a reference to each attribute it is given, and the latest one is
        // at the back. This makes the attribute readable although the context has already released
        // it, and a count of 0 means that the double is its last owner.
        IDrawingAttribute* stroke = fixture.device().m_kept.back();
        EXPECT_EQ(stroke, line->m_stroke);
        expectColorAttribute(fixture, stroke, color);
        EXPECT_EQ(item.m_thickness, stroke->getThickness());
        EXPECT_EQ(item.m_thicknessDS, stroke->isThicknessDS());
        EXPECT_EQ(0u, stroke->getReferenceCount()) << "the context released its attribute";
    }
    fixture.context().endDraw2DRenderingLayer();
    layer->release();
}

TEST(ContextDraw2D, RectColorRecordsOneRectangleThroughTheOutermostObject)
{
    Draw2DContextFixture fixture;
    IDraw2DRenderingLayer* layer = fixture.beginLayer();
    ASSERT_NE(nullptr, layer);
    IDrawingAttribute* plain = vek_createObject<IDrawingAttribute>();
    ASSERT_NE(nullptr, plain);
    // The defaults are read from a fresh attribute instead of being written down, so the test
    // still holds if they change.
    const float defaultThickness = plain->getThickness();
    const bool_t defaultThicknessDS = plain->isThicknessDS();
    plain->release();

    ColorRGBA<float> fillColor(1.0f, 0.5f, 0.0f, 1.0f);
    ColorRGBA<float> strokeColor(0.0f, 0.5f, 1.0f, 0.5f);
    const Rect<float> rect(10, 20, 30, 40);
    struct Case {
        const char* m_what;
        bool m_fill;
        bool m_stroke;
    };
    const Case cases[] = {
        {"neither", false, false}, {"fill only", true, false}, {"stroke only", false, true}, {"both", true, true}};
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_what);
        fixture.device().clearCalls();
        fixture.context().clearNotes();
        // The kept attributes pile up over the cases, so each case is measured from the number
        // before its call.
        const size_t kept = fixture.device().m_kept.size();
        fixture.context().cmdDraw2DRectColor(rect, nullptr, nullptr, item.m_fill ? &fillColor : nullptr,
                                             item.m_stroke ? &strokeColor : nullptr, 6.0f, 1);
        // This variant does go through the context's own cmdDraw2DRect, once, and from there to
        // the device.
        EXPECT_EQ(1u, fixture.context().count("cmdDraw2DRect"));
        ASSERT_EQ(1u, fixture.device().count("cmdDraw2DRect"));
        const RecordedCall* call = fixture.device().find("cmdDraw2DRect");
        EXPECT_TRUE(call->m_rect == rect);
        // The one rectangle given serves as both rectangles of the general operation.
        EXPECT_TRUE(call->m_rect2 == rect);
        EXPECT_EQ(nullptr, call->m_transformPointer);
        EXPECT_EQ(item.m_fill, call->m_fill != nullptr);
        EXPECT_EQ(item.m_stroke, call->m_stroke != nullptr);
        // One attribute is made for each colour given: with both it is two more, with neither
        // none, and the rectangle is recorded all the same.
        EXPECT_EQ(kept + (item.m_fill ? 1 : 0) + (item.m_stroke ? 1 : 0), fixture.device().m_kept.size());
        if (item.m_fill) {
            expectColorAttribute(fixture, call->m_fill, fillColor);
            // Thickness 6 and its flag are meant for the stroke. The fill has to keep the
            // defaults, even when both are drawn in the same call.
            EXPECT_EQ(defaultThickness, call->m_fill->getThickness());
            EXPECT_EQ(defaultThicknessDS, call->m_fill->isThicknessDS());
            EXPECT_EQ(0u, call->m_fill->getReferenceCount());
        }
        if (item.m_stroke) {
            expectColorAttribute(fixture, call->m_stroke, strokeColor);
            EXPECT_EQ(6.0f, call->m_stroke->getThickness());
            EXPECT_EQ(1, call->m_stroke->isThicknessDS());
            EXPECT_EQ(0u, call->m_stroke->getReferenceCount());
        }
    }
    fixture.context().endDraw2DRenderingLayer();
    layer->release();
}

TEST(ContextDraw2D, ColourDrawsAreRecordedWhenTheirUniformBufferCannotBeMade)
{
    Draw2DContextFixture fixture;
    IDraw2DRenderingLayer* layer = fixture.beginLayer();
    ASSERT_NE(nullptr, layer);
    // The switch is set after the layer was begun, so the refusal strikes the colour attributes
    // alone.
    fixture.device().m_refuseUniformBuffer = true;
    ColorRGBA<float> color(1, 0, 0, 1);
    const LogDelta warnings(fixture.setup(), "GraphicsContext::");
    fixture.context().cmdDraw2DRectColor(Rect<float>(0, 0, 5, 5), nullptr, nullptr, &color, nullptr, 1.0f, 0);
    fixture.context().cmdDraw2DLineColor(Vector2<float>(), Vector2<float>(1, 1), 1.0, 0, nullptr, nullptr, color,
                                         1.0f, 0);
    // The context adds no warning of its own. A missing uniform buffer is not a reason to give up
    // the draw, which goes on with null in its place.
    EXPECT_EQ(0u, warnings.added());
    ASSERT_EQ(2u, fixture.device().m_kept.size());
    for (IDrawingAttribute* attribute : fixture.device().m_kept) {
        EXPECT_EQ(nullptr, attribute->getMutableDeviceUniformBuffer(0));
        EXPECT_EQ(fixture.m_colorDeviceMaterial, attribute->getMutableDeviceMaterial(0));
    }
    // Both draws are in the layer although their attributes have no device buffer. Whoever replays
    // the buffer has to be ready for that null.
    EXPECT_EQ(2u, layer->getCommandBuffer(0)->getDrawCommands().getSize());
    fixture.context().endDraw2DRenderingLayer();
    layer->release();
}

TEST(ContextDraw2D, DrawLayerReplaysAnyLayerOnlyInsideAFrame)
{
    Draw2DContextFixture fixture;
    // The layer is not ended before the frame starts. Replaying depends on the frame alone, not on
    // whether the layer is still current.
    IDraw2DRenderingLayer* layer = fixture.beginLayer();
    ASSERT_NE(nullptr, layer);
    IDraw2DRenderingLayer* neverBegun = vek_createObject<IDraw2DRenderingLayer>();
    ASSERT_NE(nullptr, neverBegun);

    const LogDelta notStarted(fixture.setup(), "Unable to draw if the rendering hasn't been started before");
    fixture.context().draw2DRenderingLayer(layer);
    EXPECT_EQ(1u, notStarted.added());
    EXPECT_EQ(0u, fixture.device().count("execCommandBuffer2D"));

    ASSERT_TRUE(fixture.beginFrame());
    const LogDelta nullLayer(fixture.setup(), "Rendering layer is NULL");
    // Null is tested inside a frame, because outside of one the check for a started rendering
    // would answer first.
    fixture.context().draw2DRenderingLayer(nullptr);
    EXPECT_EQ(1u, nullLayer.added());
    EXPECT_EQ(0u, fixture.device().count("execCommandBuffer2D"));

    fixture.context().draw2DRenderingLayer(layer);
    fixture.context().draw2DRenderingLayer(layer);
    // A layer that was never begun has no buffer. The context passes this null on and leaves it to
    // the device, so there are three replays and not two.
    fixture.context().draw2DRenderingLayer(neverBegun);
    const std::vector<const RecordedCall*> replays = fixture.device().callsNamed("execCommandBuffer2D");
    ASSERT_EQ(3u, replays.size());
    EXPECT_EQ(layer->getCommandBuffer(0), replays[0]->m_buffer2D);
    EXPECT_EQ(layer->getCommandBuffer(0), replays[1]->m_buffer2D);
    EXPECT_EQ(nullptr, replays[2]->m_buffer2D);
    fixture.context().endFrameRendering(0);

    neverBegun->release();
    // The layer is still current after the frame and is ended normally: the frame has neither
    // ended it nor taken the context's reference away.
    fixture.context().endDraw2DRenderingLayer();
    layer->release();
}

TEST(ContextDraw2D, DrawLayerIsRefusedWhenNotInitialised)
{
    Draw2DContextFixture fixture(false);
    const LogDelta refused(fixture.setup(), kDraw2DNotInitialized);
    // Null layer, no frame and no initialisation all apply at once. The one message expected is
    // the last of these, so that check comes first and nothing reaches the device.
    fixture.context().draw2DRenderingLayer(nullptr);
    EXPECT_EQ(1u, refused.added());
    EXPECT_TRUE(fixture.device().m_calls.empty());
}

}  // namespace test_context_draw_2d
