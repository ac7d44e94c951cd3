// Recording 3D layers through the context: the state checks, the layer's
// command buffer and reference counts, and blended draws held back and
// recorded in depth order at the end of the layer or before a depth clear.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "vek_common/materials/vek_i_material.h"
#include "vek_common/rendering/vek_i_draw_3d_rendering_layer.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_graphics/context/vek_graphics_context.h"
#include "vek_graphics/context/vek_test_graphics_context_setup.h"

namespace test_draw_3d_layers {

using namespace vek;
using namespace vek_test;

namespace {

constexpr float kDraw3DInfinity = std::numeric_limits<float>::infinity();
constexpr float kDraw3DNaN = std::numeric_limits<float>::quiet_NaN();

// These texts are matched against the log through countInLog, so they have to agree word for word
// with what the context writes.
const char* const kDraw3DNotInitialized = "This graphics context has not been initialized yet";
const char* const kDraw3DInFrame =
    "This operation cannot be performed during the rendering but only during the draw 3D rendering layer";
const char* const kDraw3DNoLayer =
    "There is no current draw 3D rendering layer, beginDraw3DRenderingLayer has not been called or failed before";

Matrix4x4<float> draw3DTranslation(float p_x, float p_y, float p_z)
{
    Matrix4x4<float> matrix;
    matrix.setTranslation(Vector3<float>(p_x, p_y, p_z));
    return matrix;
}

Matrix4x4<float> draw3DScale(float p_factor)
{
    Matrix4x4<float> matrix;
    matrix.setScale(Vector3<float>(p_factor, p_factor, p_factor));
    return matrix;
}

// An initialised context on the recording device, with buffers and one
// material attribute per alpha mode.
class Draw3DLayerFixture : public ::testing::Test {
protected:
    // SetUp goes through startContext so that a test can release its context, change the device
    // and start a second one on the same setup.
    void SetUp() override { startContext(); }

    // Objects registered through keep() or begin() give up the creator's reference here. A test
    // that releases the context itself must reset m_context to null, otherwise it would be
    // released twice.
    void TearDown() override
    {
        for (IObject* object : m_objects) {
            object->release();
        }
        if (m_context != nullptr) {
            m_context->release();
        }
    }

    // The device is set before initialize, and the fixture's buffers and attributes are made on
    // that same device. A second call overwrites the members, while the objects of the first call
    // stay in m_objects and are still released in TearDown.
    void startContext()
    {
        m_context = new GraphicsContext();
        m_context->setDevice(&device());
        ASSERT_TRUE(m_context->initialize(nullptr, GraphicsDeviceSettings()));
        m_vertexBuffer = keep(device().createDeviceVertexBuffer(VertexAttributesMap(), 0, nullptr));
        m_indexBuffer = keep(device().createDeviceIndexBuffer(VEK_VARIABLE_UINT32, 0, nullptr));
        m_blended = attribute(VEK_ALPHA_MODE_BLEND);
        m_opaque = attribute(VEK_ALPHA_MODE_OPAQUE);
        // Drops the calls made by the setup, so that a test sees what happens from here on.
        device().clearCalls();
    }

    RecordingGraphicsDevice& device() { return m_setup.device(); }

    // Held until the end of the test.
    template <class T>
    T* keep(T* p_object)
    {
        EXPECT_NE(nullptr, p_object);
        m_objects.push_back(p_object);
        return p_object;
    }

    // An attribute whose device material shows a material of p_mode.
    IMaterialGraphicsAttribute* attribute(AlphaModeEnum p_mode)
    {
        // The local references are released as soon as the next object in the chain has been given
        // its own: the device material holds the material, and the attribute holds the device
        // material. Only the attribute is left for TearDown.
        IMaterial* material = vek_createObject<IMaterial>();
        material->setAlphaMode(p_mode);
        IDeviceMaterial* deviceMaterial = device().createDeviceMaterial(material, nullptr);
        material->release();
        IMaterialGraphicsAttribute* result = keep(vek_createObject<IMaterialGraphicsAttribute>());
        result->setDeviceMaterial(deviceMaterial);
        deviceMaterial->release();
        return result;
    }

    // A device uniform buffer whose buffer holds p_values from index 0.
    IDeviceUniformBuffer* uniformBuffer(const std::vector<VariableValue*>& p_values)
    {
        IUniformBuffer* buffer = vek_createObject<IUniformBuffer>();
        // The position in the vector becomes the uniform index, and null entries are passed on as
        // they are. The depth test uses this to put a matrix at index 1 instead of 0.
        for (uint32_t i = 0; i < p_values.size(); ++i) {
            buffer->insertUniform(i, p_values[i]);
        }
        IDeviceUniformBuffer* result = keep(device().createDeviceUniformBuffer(buffer, nullptr));
        buffer->release();
        return result;
    }

    // Begins a new layer and registers it for release in TearDown. A test that wants to release
    // its layer itself has to call the context directly. A null layer is not registered, because
    // TearDown calls release on what it finds in the list.
    IDraw3DRenderingLayer* begin(const Draw3DEnvironment& p_environment = Draw3DEnvironment())
    {
        IDraw3DRenderingLayer* layer = m_context->beginDraw3DRenderingLayer(nullptr, p_environment);
        EXPECT_NE(nullptr, layer);
        if (layer != nullptr) {
            m_objects.push_back(layer);
        }
        return layer;
    }

    // A draw identified by p_id (its first index).
    void draw(uint32_t p_id, IMaterialGraphicsAttribute* p_attribute, const Matrix4x4<float>* p_transform = nullptr,
              IDeviceUniformBuffer* p_uniformBuffer = nullptr, const Box<float>* p_bounds = nullptr)
    {
        // The id travels as the first index and comes back in RecordedCall::m_first, which is how
        // drawnIDs tells the draws apart after sorting. The count is fixed at 3 and no storage
        // buffer is given.
        m_context->cmdDraw3DVertexBuffer(m_vertexBuffer, m_indexBuffer, p_id, 3, p_transform, p_attribute,
                                         p_uniformBuffer, nullptr, p_bounds);
    }

    // Submits a blended draw whose origin lies at p_z before the world-view matrix is applied. The
    // matrix is a local that is gone when the draw is finally recorded, so this relies on the
    // context copying it.
    void drawAtDepth(uint32_t p_id, float p_z)
    {
        const Matrix4x4<float> transform = draw3DTranslation(0.0f, 0.0f, p_z);
        draw(p_id, m_blended, &transform);
    }

    // Repeated log lines fold into one: a line between two warnings keeps both.
    void separateLog() { vek_log("test", 0, 2, "separator", "next"); }

    // The ids of the draws the device recorded, in order.
    std::vector<uint32_t> drawnIDs() const
    {
        std::vector<uint32_t> ids;
        for (const RecordedCall* call : m_setup.device().callsNamed("cmdDraw3DVertexBuffer")) {
            ids.push_back(call->m_first);
        }
        return ids;
    }

    GraphicsContextSetup m_setup;
    GraphicsContext* m_context = nullptr;
    IDeviceVertexBuffer* m_vertexBuffer = nullptr;
    IDeviceIndexBuffer* m_indexBuffer = nullptr;
    IMaterialGraphicsAttribute* m_blended = nullptr;
    IMaterialGraphicsAttribute* m_opaque = nullptr;
    // Objects the fixture owns one reference to. Reference counts in these tests start at 0 for a
    // fresh object, so a count of 1 means one holder besides the creator.
    std::vector<IObject*> m_objects;
};

}  // namespace

// Tries each link of the chain from attribute to device material to material as missing, then the
// alpha modes. A missing link makes the draw count as not blended, so it reaches the device at
// once.
TEST_F(Draw3DLayerFixture, OnlyAMaterialThatBlendsHoldsTheDrawBack)
{
    IMaterialGraphicsAttribute* noDeviceMaterial = keep(vek_createObject<IMaterialGraphicsAttribute>());
    IMaterialGraphicsAttribute* noMaterial = keep(vek_createObject<IMaterialGraphicsAttribute>());
    IDeviceMaterial* emptyDeviceMaterial = device().createDeviceMaterial(nullptr, nullptr);
    noMaterial->setDeviceMaterial(emptyDeviceMaterial);
    emptyDeviceMaterial->release();
    struct Case {
        const char* m_name;
        IMaterialGraphicsAttribute* m_attribute;
        bool m_heldBack;
    };
    const Case cases[] = {
        {"no attribute", nullptr, false},
        {"no device material", noDeviceMaterial, false},
        {"no material", noMaterial, false},
        {"default", attribute(VEK_ALPHA_MODE_DEFAULT), false},
        {"opaque", attribute(VEK_ALPHA_MODE_OPAQUE), false},
        {"cutout", attribute(VEK_ALPHA_MODE_CUTOUT), false},
        {"blend", attribute(VEK_ALPHA_MODE_BLEND), true},
    };
    for (const Case& item : cases) {
        begin();
        // Removes beginCommandBuffer3D from the records, so that the exact list of names below
        // starts with the draw.
        device().clearCalls();
        draw(7, item.m_attribute);
        // This count before the end is what separates the two behaviours. The list of names after
        // the end is the same for both: a held draw is recorded just before endCommandBuffer3D.
        EXPECT_EQ(item.m_heldBack ? 0u : 1u, device().count("cmdDraw3DVertexBuffer")) << item.m_name;
        m_context->endDraw3DRenderingLayer();
        const std::vector<std::string> expected = {"cmdDraw3DVertexBuffer", "endCommandBuffer3D"};
        EXPECT_EQ(expected, device().names()) << item.m_name;
        const RecordedCall* call = device().find("cmdDraw3DVertexBuffer");
        ASSERT_NE(nullptr, call) << item.m_name;
        EXPECT_EQ(item.m_attribute, call->m_material) << item.m_name;
        EXPECT_FALSE(call->m_refused) << item.m_name;
    }
}

TEST_F(Draw3DLayerFixture, BlendedDrawsAreRecordedFarthestFirstAndEqualDepthsInSubmissionOrder)
{
    IDraw3DRenderingLayer* layer = begin();
    // The view looks along negative z, so a smaller value is farther away. The finite depths sort
    // as -10 (ids 1 and 3), -5 (id 0), -1 (id 2), 0 and 2 (id 8). Ids 4, 5 and 7 are infinite or
    // NaN and join id 6 at 0, which keeps the order well defined even though NaN does not compare.
    const float depths[] = {-5.0f, -10.0f, -1.0f, -10.0f, kDraw3DInfinity, kDraw3DNaN, 0.0f, -kDraw3DInfinity, 2.0f};
    for (uint32_t id = 0; id < sizeof(depths) / sizeof(depths[0]); ++id) {
        drawAtDepth(id, depths[id]);
    }
    // Submitted last but recorded first, since an opaque draw does not wait for the blended ones.
    draw(100, m_opaque);
    EXPECT_EQ(std::vector<uint32_t>({100}), drawnIDs());
    m_context->endDraw3DRenderingLayer();
    // Non-finite depths sort as 0, among the zeros by submission.
    EXPECT_EQ(std::vector<uint32_t>({100, 1, 3, 0, 2, 4, 5, 6, 7, 8}), drawnIDs());
    for (const RecordedCall* call : device().callsNamed("cmdDraw3DVertexBuffer")) {
        EXPECT_EQ(layer->getCommandBuffer(0), call->m_buffer3D);
        EXPECT_EQ(3u, call->m_count);
        EXPECT_EQ(m_vertexBuffer, call->m_vertexBuffer);
        EXPECT_EQ(m_indexBuffer, call->m_indexBuffer);
        EXPECT_FALSE(call->m_refused);
    }
    // The held draws must go in while the command buffer is still recording, so its end has to be
    // the last call.
    EXPECT_EQ("endCommandBuffer3D", device().names().back());
}

// Pins down how the sort depth is formed: the origin goes through the draw's transform, then a
// float matrix at uniform index 0, then the world-view matrix, and the resulting z is taken
// without dividing by w.
TEST_F(Draw3DLayerFixture, DepthIsTheViewSpaceZOfTheOrigin)
{
    // A scale shows the order of the matrices. With a transform of -10 and a world-view of -5,
    // scaling in between gives -10 * 2 - 5 = -25. Scaling first would leave the origin in place
    // and give -15, and scaling last would give -30.
    const Matrix4x4<float> scale2 = draw3DScale(2.0f);
    Matrix4x4<float> withW = draw3DTranslation(0.0f, 0.0f, -10.0f);
    // With w at 4, a division would turn -10 into -2.5 and move the draw past both markers. The
    // 0.5 in v[3] is multiplied by the x of the origin, which is 0, and so has no effect.
    withW.v[3] = 0.5f;
    withW.v[15] = 4.0f;
    Matrix4x4<float> infiniteZ = draw3DTranslation(0.0f, 0.0f, -10.0f);
    // Element 14 holds the z translation. A depth that is not finite is replaced by 0, so the draw
    // is expected between markers at 0.5 and -0.5.
    infiniteZ.v[14] = kDraw3DInfinity;
    struct Case {
        const char* m_name;
        // Tells a draw without a transform, which passes a null pointer, from one with a matrix.
        // When it is false, m_transform is not used.
        bool m_hasTransform;
        Matrix4x4<float> m_transform;
        std::vector<VariableValue*> m_uniforms;
        bool m_hasUniformBuffer;
        float m_worldViewZ;
        // The expected view-space depth, with the world-view translation already included.
        float m_depth;
    };
    const Case cases[] = {
        {"nothing", false, {}, {}, false, 0.0f, 0.0f},
        {"transform", true, draw3DTranslation(3.0f, 4.0f, -10.0f), {}, false, 0.0f, -10.0f},
        {"no division by w", true, withW, {}, false, 0.0f, -10.0f},
        {"world-view last", true, draw3DTranslation(0.0f, 0.0f, -10.0f), {}, false, -5.0f, -15.0f},
        {"uniform matrix after the transform, before the world-view", true, draw3DTranslation(0.0f, 0.0f, -10.0f),
         {vek_createVariableValueMatrix4x4Float("m", scale2)}, true, -5.0f, -25.0f},
        {"uniform matrix alone", false, {}, {vek_createVariableValueMatrix4x4Float("m", draw3DTranslation(0, 0, -7))},
         true, 0.0f, -7.0f},
        {"double matrix ignored", true, draw3DTranslation(0.0f, 0.0f, -10.0f),
         {vek_createVariableValueMatrix4x4Double("m", Matrix4x4<double>())}, true, -5.0f, -15.0f},
        {"float ignored", true, draw3DTranslation(0.0f, 0.0f, -10.0f), {vek_createVariableValueFloat("m", 9.0f)},
         true, -5.0f, -15.0f},
        {"empty buffer", true, draw3DTranslation(0.0f, 0.0f, -10.0f), {}, true, -5.0f, -15.0f},
        {"matrix not first", true, draw3DTranslation(0.0f, 0.0f, -10.0f),
         {nullptr, vek_createVariableValueMatrix4x4Float("m", scale2)}, true, -5.0f, -15.0f},
        {"infinite", true, infiniteZ, {}, false, 0.0f, 0.0f},
    };
    for (const Case& item : cases) {
        Draw3DEnvironment environment;
        environment.m_worldViewMatrix = draw3DTranslation(0.0f, 0.0f, item.m_worldViewZ);
        begin(environment);
        // A null buffer and an empty buffer are different cases: the first passes no uniform
        // buffer at all, the second passes one without a uniform at index 0.
        IDeviceUniformBuffer* buffer = item.m_hasUniformBuffer ? uniformBuffer(item.m_uniforms) : nullptr;
        // Markers half a unit before and after the expected depth, in view space.
        drawAtDepth(1, item.m_depth + 0.5f - item.m_worldViewZ);
        // The tested draw goes in between its markers. For an expected depth of -25 and a
        // world-view z of -5, the markers are placed at -19.5 and -20.5, which the world-view
        // matrix moves to -24.5 and -25.5.
        draw(2, m_blended, item.m_hasTransform ? &item.m_transform : nullptr, buffer);
        drawAtDepth(3, item.m_depth - 0.5f - item.m_worldViewZ);
        device().clearCalls();
        m_context->endDraw3DRenderingLayer();
        // Farthest first gives 3, 2, 1, the reverse of the submission order. A depth that is off
        // by more than half a unit puts draw 2 outside its markers, and unsorted draws would come
        // out as 1, 2, 3.
        EXPECT_EQ(std::vector<uint32_t>({3, 2, 1}), drawnIDs()) << item.m_name;
        // Index 1 is the second recorded draw, which is the tested one. Its uniform buffer must
        // reach the device even where it had no influence on the depth.
        EXPECT_EQ(buffer, device().find("cmdDraw3DVertexBuffer", 1)->m_uniformBuffer) << item.m_name;
    }
}

// A held draw outlives the call that submitted it, so it cannot keep the caller's pointers. The
// transform is copied and the bounds are dropped, while an opaque draw hands both pointers
// straight to the device.
TEST_F(Draw3DLayerFixture, BlendedDrawsKeepACopyOfTheTransformAndLoseTheirBounds)
{
    begin();
    Matrix4x4<float> transform = draw3DTranslation(1.0f, 2.0f, -3.0f);
    const Matrix4x4<float> given = transform;
    const Box<float> bounds(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    draw(0, m_blended, &transform, nullptr, &bounds);
    draw(1, m_blended, nullptr, nullptr, &bounds);
    draw(2, m_opaque, &transform, nullptr, &bounds);
    // Overwrites the caller's matrix while draws 0 and 1 are still pending. Had the context kept
    // the pointer, draw 0 would be recorded with the scale by 5 instead of the translation.
    transform = draw3DScale(5.0f);
    m_context->endDraw3DRenderingLayer();

    // Draw 2 is opaque and comes first, draw 0 lies at z = -3, and draw 1 has no transform and
    // sorts at 0. The lookups by index below depend on this order, hence the ASSERT.
    ASSERT_EQ(std::vector<uint32_t>({2, 0, 1}), drawnIDs());
    const RecordedCall* opaque = device().find("cmdDraw3DVertexBuffer", 0);
    EXPECT_EQ(&transform, opaque->m_transformPointer);
    EXPECT_EQ(&bounds, opaque->m_boundsPointer);
    const RecordedCall* withTransform = device().find("cmdDraw3DVertexBuffer", 1);
    EXPECT_NE(nullptr, withTransform->m_transformPointer);
    EXPECT_NE(&transform, withTransform->m_transformPointer);
    EXPECT_TRUE(0 == std::memcmp(given.v, withTransform->m_transform3D.v, sizeof(given.v)));
    EXPECT_EQ(nullptr, withTransform->m_boundsPointer);
    const RecordedCall* withoutTransform = device().find("cmdDraw3DVertexBuffer", 2);
    // A missing transform stays null and is not replaced by a pointer to an identity matrix.
    EXPECT_EQ(nullptr, withoutTransform->m_transformPointer);
    EXPECT_EQ(nullptr, withoutTransform->m_boundsPointer);
}

// A depth clear splits the layer into separately sorted parts. Draws submitted before it have to
// be recorded before it, or they would be tested against depth values they were not meant for.
TEST_F(Draw3DLayerFixture, DepthClearRecordsThePendingDrawsBeforeIt)
{
    IDraw3DRenderingLayer* layer = begin();
    device().clearCalls();
    drawAtDepth(0, -1.0f);
    drawAtDepth(1, -5.0f);
    const Rect<float> rect(1.0f, 2.0f, 3.0f, 4.0f);
    m_context->cmdDraw3DClearDepthBuffer(rect, 0.75f);
    // At -10 this is the farthest draw of the layer, yet it is recorded last because sorting does
    // not reach across the clear. The expected order is therefore 1 (-5), 0 (-1), the clear, then
    // 2.
    drawAtDepth(2, -10.0f);
    m_context->endDraw3DRenderingLayer();

    const std::vector<std::string> expected = {"cmdDraw3DVertexBuffer", "cmdDraw3DVertexBuffer",
                                               "cmdDraw3DClearDepthBuffer", "cmdDraw3DVertexBuffer",
                                               "endCommandBuffer3D"};
    EXPECT_EQ(expected, device().names());
    EXPECT_EQ(std::vector<uint32_t>({1, 0, 2}), drawnIDs());
    const RecordedCall* clear = device().find("cmdDraw3DClearDepthBuffer");
    EXPECT_EQ(layer->getCommandBuffer(0), clear->m_buffer3D);
    EXPECT_EQ(rect, clear->m_rect);
    EXPECT_FLOAT_EQ(0.75f, static_cast<float>(clear->m_value));
    // Three draws and one clear are stored in the layer's own command buffer.
    EXPECT_EQ(4u, layer->getCommandBuffer(0)->getDrawCommands().getSize());
}

TEST_F(Draw3DLayerFixture, AnEmptyLayerRecordsOnlyTheBeginAndTheEnd)
{
    Draw3DEnvironment environment;
    environment.m_worldViewMatrix = draw3DTranslation(1.0f, 2.0f, 3.0f);
    environment.m_projectionMatrix = draw3DScale(4.0f);
    IDraw3DRenderingLayer* layer = begin(environment);
    EXPECT_EQ(1u, device().count("beginCommandBuffer3D"));
    device().clearCalls();
    // The matrices are compared byte by byte, since the layer should hand back exactly the values
    // of the environment it was begun with.
    EXPECT_TRUE(0 == std::memcmp(environment.m_worldViewMatrix.v, layer->getWorldViewMatrix()->v,
                                 sizeof(environment.m_worldViewMatrix.v)));
    EXPECT_TRUE(0 == std::memcmp(environment.m_projectionMatrix.v, layer->getProjectionMatrix()->v,
                                 sizeof(environment.m_projectionMatrix.v)));
    m_context->endDraw3DRenderingLayer();
    EXPECT_EQ(std::vector<std::string>({"endCommandBuffer3D"}), device().names());
    EXPECT_EQ(layer->getCommandBuffer(0), device().find("endCommandBuffer3D")->m_buffer3D);
    // The cast reaches the recording device's own buffer type, whose m_recording flag shows that
    // the end arrived at the buffer itself and not just in the list of calls.
    RecordingCommandBuffer3D* buffer = dynamic_cast<RecordingCommandBuffer3D*>(layer->getCommandBuffer(0));
    ASSERT_NE(nullptr, buffer);
    EXPECT_FALSE(buffer->m_recording);
}

// Follows the ownership of a layer through two recordings, once with a device that returns a new
// command buffer and once with a device that returns the old one.
TEST_F(Draw3DLayerFixture, ALayerMadeByBeginIsTheCallersAfterTheEnd)
{
    for (RecordingGraphicsDevice::BufferMode mode :
         {RecordingGraphicsDevice::BUFFER_NEW, RecordingGraphicsDevice::BUFFER_REUSE}) {
        device().m_buffer3DMode = mode;
        // Called on the context and not through begin(), because the layer is released at the end
        // of the loop and TearDown must not release it again.
        IDraw3DRenderingLayer* layer = m_context->beginDraw3DRenderingLayer(nullptr, Draw3DEnvironment());
        ASSERT_NE(nullptr, layer);
        // While the layer is current the context holds one reference on top of the caller's. The
        // end gives it back, and the count falls to 0 with the caller as the sole owner.
        EXPECT_EQ(1u, layer->getReferenceCount()) << mode;
        IDeviceCommandBuffer3D* first = layer->getCommandBuffer(0);
        ASSERT_NE(nullptr, first);
        // A count of 0 means that the layer is the only owner of its command buffer.
        EXPECT_EQ(0u, first->getReferenceCount()) << mode;
        m_context->endDraw3DRenderingLayer();
        EXPECT_EQ(0u, layer->getReferenceCount()) << mode;

        // Recording again asks the device with the old buffer and keeps one reference on the result.
        device().clearCalls();
        // Passing an existing layer records into that layer and returns the same pointer. The
        // caller gains no further reference by it, so a single release at the end is enough.
        EXPECT_EQ(layer, m_context->beginDraw3DRenderingLayer(layer, Draw3DEnvironment()));
        EXPECT_EQ(first, device().find("beginCommandBuffer3D")->m_buffer3D) << mode;
        IDeviceCommandBuffer3D* second = layer->getCommandBuffer(0);
        EXPECT_EQ(mode == RecordingGraphicsDevice::BUFFER_REUSE, first == second) << mode;
        EXPECT_EQ(0u, second->getReferenceCount()) << mode;
        EXPECT_EQ(1u, layer->getReferenceCount()) << mode;
        m_context->endDraw3DRenderingLayer();
        EXPECT_EQ(0u, layer->getReferenceCount()) << mode;
        layer->release();
    }
}

// A refused begin must change neither the current layer nor the one passed in, and must not reach
// the device.
TEST_F(Draw3DLayerFixture, BeginIsRefusedWhileALayerIsCurrent)
{
    IDraw3DRenderingLayer* current = begin();
    IDraw3DRenderingLayer* other = keep(vek_createObject<IDraw3DRenderingLayer>());
    device().clearCalls();
    EXPECT_EQ(nullptr, m_context->beginDraw3DRenderingLayer(nullptr, Draw3DEnvironment()));
    // Without this line the two identical warnings would fold into one and the count of 2 below
    // would fail.
    separateLog();
    EXPECT_EQ(nullptr, m_context->beginDraw3DRenderingLayer(other, Draw3DEnvironment()));
    EXPECT_EQ(2u, m_setup.countInLog("End the current 3D rendering layer before beginning another one"));
    EXPECT_EQ(0u, device().count("beginCommandBuffer3D"));
    EXPECT_EQ(nullptr, other->getCommandBuffer(0));
    EXPECT_EQ(0u, other->getReferenceCount());
    EXPECT_EQ(1u, current->getReferenceCount());
    // The current layer still accepts draws after both refusals, and they go to its own command
    // buffer.
    draw(0, m_opaque);
    EXPECT_EQ(current->getCommandBuffer(0), device().find("cmdDraw3DVertexBuffer")->m_buffer3D);
    m_context->endDraw3DRenderingLayer();
}

// When the device gives no command buffer, begin returns null for a new layer as well as for a
// given one, and no layer becomes current.
TEST_F(Draw3DLayerFixture, ARefusingDeviceLeavesNoLayer)
{
    IDraw3DRenderingLayer* given = begin();
    m_context->endDraw3DRenderingLayer();
    // Remembered from a successful recording, to check that the failed one neither replaces nor
    // releases it.
    IDeviceCommandBuffer3D* recorded = given->getCommandBuffer(0);
    device().m_buffer3DMode = RecordingGraphicsDevice::BUFFER_REFUSE;
    device().clearCalls();

    EXPECT_EQ(nullptr, m_context->beginDraw3DRenderingLayer(nullptr, Draw3DEnvironment()));
    EXPECT_EQ(nullptr, m_context->beginDraw3DRenderingLayer(given, Draw3DEnvironment()));
    EXPECT_EQ(2u, device().count("beginCommandBuffer3D"));
    EXPECT_EQ(recorded, device().find("beginCommandBuffer3D", 1)->m_buffer3D);
    // The given layer is as it was.
    EXPECT_EQ(recorded, given->getCommandBuffer(0));
    EXPECT_EQ(0u, recorded->getReferenceCount());
    EXPECT_EQ(0u, given->getReferenceCount());
    // The warning about a missing layer is the proof that the failed begins left none current.
    m_context->endDraw3DRenderingLayer();
    EXPECT_EQ(1u, m_setup.countInLog(kDraw3DNoLayer));
}

// Each object of a held draw gets exactly one extra reference, so the caller could release its own
// before the layer ends.
TEST_F(Draw3DLayerFixture, PendingDrawsHoldTheirObjectsUntilRecorded)
{
    IDeviceUniformBuffer* uniforms = uniformBuffer({});
    IDeviceStorageBuffer* storage = keep(device().createDeviceStorageBuffer(0, nullptr));
    IDraw3DRenderingLayer* layer = begin();
    const std::vector<IObject*> held = {m_vertexBuffer, m_indexBuffer, m_blended, uniforms, storage};
    // The counts are taken after begin and compared as differences, since some objects already
    // have other holders.
    std::vector<uint32_t> before;
    for (IObject* object : held) {
        before.push_back(object->getReferenceCount());
    }
    m_context->cmdDraw3DVertexBuffer(m_vertexBuffer, m_indexBuffer, 0, 3, nullptr, m_blended, uniforms, storage,
                                     nullptr);
    for (size_t i = 0; i < held.size(); ++i) {
        EXPECT_EQ(before[i] + 1, held[i]->getReferenceCount()) << i;
    }
    m_context->endDraw3DRenderingLayer();
    const RecordedCall* call = device().find("cmdDraw3DVertexBuffer");
    ASSERT_NE(nullptr, call);
    EXPECT_EQ(uniforms, call->m_uniformBuffer);
    EXPECT_EQ(storage, call->m_storageBuffer);
    // Once the device's records go, nothing holds them any more.
    layer->getCommandBuffer(0)->clearDrawCommands();
    for (size_t i = 0; i < held.size(); ++i) {
        EXPECT_EQ(before[i], held[i]->getReferenceCount()) << i;
    }
}

// Draws still pending when the context goes away are dropped without being recorded, and their
// references are given back along with the context's reference on the current layer.
TEST_F(Draw3DLayerFixture, ReleasingTheContextGivesUpThePendingDraws)
{
    IDraw3DRenderingLayer* layer = begin();
    const uint32_t vertexCount = m_vertexBuffer->getReferenceCount();
    const uint32_t attributeCount = m_blended->getReferenceCount();
    drawAtDepth(0, -1.0f);
    drawAtDepth(1, -2.0f);
    // Two pending draws use the same vertex buffer, and each holds its own reference.
    EXPECT_EQ(vertexCount + 2, m_vertexBuffer->getReferenceCount());
    m_context->release();
    m_context = nullptr;
    EXPECT_EQ(vertexCount, m_vertexBuffer->getReferenceCount());
    EXPECT_EQ(attributeCount, m_blended->getReferenceCount());
    EXPECT_EQ(0u, layer->getReferenceCount());
    EXPECT_EQ(0u, device().count("cmdDraw3DVertexBuffer"));
}

// Runs draw, clear and end in three wrong states: before initialization, without a current layer,
// and inside a frame. None of them may reach the device.
TEST_F(Draw3DLayerFixture, RecordingOperationsWarnInTheWrongState)
{
    struct Case {
        const char* m_name;
        // The context is a parameter so that the same call can run on an uninitialised context and
        // on the fixture's own.
        std::function<void(GraphicsContext&)> m_call;
    };
    const Rect<float> rect(0.0f, 0.0f, 1.0f, 1.0f);
    const Case cases[] = {
        {"draw", [this](GraphicsContext& p_context) {
             p_context.cmdDraw3DVertexBuffer(m_vertexBuffer, m_indexBuffer, 0, 3, nullptr, m_blended, nullptr,
                                             nullptr, nullptr);
         }},
        {"clear", [&rect](GraphicsContext& p_context) { p_context.cmdDraw3DClearDepthBuffer(rect, 1.0f); }},
        {"end", [](GraphicsContext& p_context) { p_context.endDraw3DRenderingLayer(); }},
    };
    for (const Case& item : cases) {
        // Not initialised.
        GraphicsContext* fresh = new GraphicsContext();
        fresh->setDevice(&device());
        device().clearCalls();
        item.m_call(*fresh);
        EXPECT_EQ(nullptr, fresh->beginDraw3DRenderingLayer(nullptr, Draw3DEnvironment())) << item.m_name;
        EXPECT_TRUE(device().names().empty()) << item.m_name;
        fresh->release();

        // No current layer.
        item.m_call(*m_context);
        EXPECT_TRUE(device().names().empty()) << item.m_name;

        // During a frame, a layer being current.
        IDraw3DRenderingLayer* layer = begin();
        ASSERT_TRUE(m_context->beginFrameRendering(ColorRGBA<float>(), 1.0f));
        device().clearCalls();
        item.m_call(*m_context);
        EXPECT_EQ(nullptr, m_context->beginDraw3DRenderingLayer(nullptr, Draw3DEnvironment())) << item.m_name;
        EXPECT_TRUE(device().names().empty()) << item.m_name;
        m_context->endFrameRendering(0);
        // The layer is still current after the frame, even when the refused call was the end
        // itself. The real end below then closes it for the next round.
        EXPECT_EQ(1u, layer->getReferenceCount()) << item.m_name;
        m_context->endDraw3DRenderingLayer();
    }
    // In each of the 3 rounds both the operation and begin warn before initialization and inside a
    // frame, which makes 6 each. Without a layer only the operation is tried, which makes 3. The
    // draw's own name appears once for each of the three states.
    EXPECT_EQ(6u, m_setup.countInLog(kDraw3DNotInitialized));
    EXPECT_EQ(3u, m_setup.countInLog(kDraw3DNoLayer));
    EXPECT_EQ(6u, m_setup.countInLog(kDraw3DInFrame));
    EXPECT_EQ(3u, m_setup.countInLog("GraphicsContext::cmdDraw3DVertexBuffer("));
}

// Missing buffers are refused for held draws as well as for direct ones. With both buffers
// missing, the warning about the vertex buffer is expected.
TEST_F(Draw3DLayerFixture, DrawArgumentsAreCheckedBeforeTheDevice)
{
    begin();
    device().clearCalls();
    struct Case {
        const char* m_message;
        IDeviceVertexBuffer* m_vertexBuffer;
        IDeviceIndexBuffer* m_indexBuffer;
    };
    const Case cases[] = {
        {"Vertex buffer is NULL", nullptr, m_indexBuffer},
        {"Vertex buffer is NULL", nullptr, nullptr},
        {"Index buffer is NULL", m_vertexBuffer, nullptr},
    };
    for (const Case& item : cases) {
        for (IMaterialGraphicsAttribute* attribute : {m_opaque, m_blended}) {
            // The same message is expected several times over the loops, so the growth of the
            // count is checked and not its total.
            const size_t before = m_setup.countInLog(item.m_message);
            m_context->cmdDraw3DVertexBuffer(item.m_vertexBuffer, item.m_indexBuffer, 0, 3, nullptr, attribute,
                                             nullptr, nullptr, nullptr);
            separateLog();
            EXPECT_EQ(before + 1, m_setup.countInLog(item.m_message)) << item.m_message;
        }
    }
    m_context->endDraw3DRenderingLayer();
    // The end would record any held draw, so a lone endCommandBuffer3D shows that no blended draw
    // with a missing buffer was kept.
    EXPECT_EQ(std::vector<std::string>({"endCommandBuffer3D"}), device().names());
}

TEST_F(Draw3DLayerFixture, DrawNeedsTheDeviceCapability)
{
    // The fixture's context was initialised with the capability present. It is replaced so that
    // the new one finds the capability cleared from its initialization on.
    m_context->release();
    m_context = nullptr;
    device().m_capabilities[10] = 0;
    startContext();
    begin();
    device().clearCalls();
    draw(0, m_opaque);
    separateLog();
    // The blended draw must be refused too. If it were held back in spite of the missing
    // capability, it would show up before the endCommandBuffer3D below.
    draw(1, m_blended);
    m_context->endDraw3DRenderingLayer();
    EXPECT_EQ(2u, m_setup.countInLog("Draw3DVertexBuffer is not supported at device level"));
    EXPECT_EQ(std::vector<std::string>({"endCommandBuffer3D"}), device().names());
}

// A recorded layer is executed inside a frame, and executing it does not use it up.
TEST_F(Draw3DLayerFixture, ARecordedLayerIsDrawnOnlyInsideAFrameAndAsOftenAsWanted)
{
    IDraw3DRenderingLayer* layer = begin();
    draw(0, m_blended);
    m_context->endDraw3DRenderingLayer();
    device().clearCalls();

    m_context->draw3DRenderingLayer(layer);
    EXPECT_EQ(1u, m_setup.countInLog("Unable to draw if the rendering hasn't been started before"));
    EXPECT_EQ(0u, device().count("execCommandBuffer3D"));

    ASSERT_TRUE(m_context->beginFrameRendering(ColorRGBA<float>(), 1.0f));
    m_context->draw3DRenderingLayer(nullptr);
    EXPECT_EQ(1u, m_setup.countInLog("Rendering layer is NULL"));
    m_context->draw3DRenderingLayer(layer);
    m_context->draw3DRenderingLayer(layer);
    m_context->endFrameRendering(0);
    ASSERT_EQ(2u, device().count("execCommandBuffer3D"));
    EXPECT_EQ(layer->getCommandBuffer(0), device().find("execCommandBuffer3D", 1)->m_buffer3D);
    // The single draw is still stored once after two executions, so drawing the layer neither
    // clears nor repeats its commands.
    EXPECT_EQ(1u, layer->getCommandBuffer(0)->getDrawCommands().getSize());

    // This context has neither a device nor an initialization, and the call must stop at the state
    // check with a warning.
    GraphicsContext* fresh = new GraphicsContext();
    fresh->draw3DRenderingLayer(layer);
    fresh->release();
    EXPECT_EQ(1u, m_setup.countInLog(kDraw3DNotInitialized));
}

}  // namespace test_draw_3d_layers
