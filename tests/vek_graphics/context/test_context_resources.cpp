// The context's device resources: state and argument checks with their
// messages, forwarding in and outside frames, the system object recorded on
// created resources, and GUI colours of uniform buffers resolved into a clone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_common/gui/vek_gui_color.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_graphics/buffers/vek_uniform_buffer.h"
#include "vek_graphics/context/vek_test_draw_2d_context.h"
#include "vek_graphics/context/vek_uniform_buffer_gui_colors.h"

namespace test_context_resources {

using namespace vek;
using namespace vek_test;

namespace {

// The tests match this text in the log. The address of the variable itself also serves
// resourcesUpdateResult as a handy non-null pointer, so it needs to stay an object with static
// storage.
const char* const kNotInitialized = "This graphics context has not been initialized yet";

// A uniform buffer that counts its live instances; its clones are of its kind.
int g_resourcesBuffersAlive = 0;

// The count goes up in the constructor and down in the virtual destructor, so a release that drops
// the last reference through an interface pointer is counted too. Tests compare
// g_resourcesBuffersAlive with exact numbers, so a buffer left alive by one test would upset the
// counts of the next.
class ResourcesCountedBuffer : public UniformBuffer {
public:
    ResourcesCountedBuffer() { ++g_resourcesBuffersAlive; }
    ~ResourcesCountedBuffer() override { --g_resourcesBuffersAlive; }
    // Building the copy with the default constructor raises the live count by one, which is how
    // the tests see that a clone was made. Without this override the clone would not be of the
    // counting kind and its lifetime would go unnoticed.
    IObject* clone() override
    {
        ResourcesCountedBuffer* copy = new ResourcesCountedBuffer();
        copy->copyFromSameClass(this);
        return copy;
    }
};

// The callers hand the new value straight to insertUniform and do not release it, so the uniform
// buffer is its owner from then on.
VariableValue* resourcesGuiValue(const char* p_name, const GuiColor& p_color)
{
    VariableValue* value = new VariableValue(VEK_VARIABLE_GUI_COLOR);
    value->setName(p_name);
    value->setValueGuiColor(p_color);
    return value;
}

VariableValue* resourcesFloatValue(const char* p_name, float p_value)
{
    VariableValue* value = new VariableValue(VEK_VARIABLE_FLOAT);
    value->setName(p_name);
    value->setValueFloat(p_value);
    return value;
}

// Stand-ins for arguments the context and the device only pass on.
template <typename T>
T* resourcesPassedOn(int p_which)
{
    // The array is one per T, and its addresses stay the same between calls. That lets a test pass
    // resourcesPassedOn<void>(3) and later compare the recorded pointer with a second call of the
    // same form. p_which must be 0 to 3, and the result is only good for comparing, as no T lives
    // at that address.
    static char s_bytes[4];
    return reinterpret_cast<T*>(&s_bytes[p_which]);
}

// Real objects for every argument of the eighteen operations.
struct ResourceArguments {
    // Members are initialised in the order of their declaration, and two of them use earlier ones:
    // m_deviceMaterial is made from m_material and m_deviceUniformBuffer from m_uniformBuffer.
    // Moving a declaration below its user would pass an uninitialised pointer to the device.
    explicit ResourceArguments(RecordingGraphicsDevice& p_device)
        : m_deviceTexture(p_device.createDeviceImageTexture2DFromImage(4, 4, VEK_PIXEL_FORMAT_RGBA_32, nullptr)),
          m_sourceTexture(p_device.createDeviceImageTexture2DFromImage(2, 2, VEK_PIXEL_FORMAT_RGBA_32, nullptr)),
          m_imageTexture(vek_createObject<IImageTexture2D>()),
          m_material(vek_createObject<IMaterial>()),
          m_deviceMaterial(p_device.createDeviceMaterial(m_material, nullptr)),
          m_pathBuffer(p_device.createDevicePathBufferFromShape2D(nullptr, Rect<float>())),
          m_vertexBuffer(p_device.createDeviceVertexBuffer(VertexAttributesMap(), 16, nullptr)),
          m_indexBuffer(p_device.createDeviceIndexBuffer(VEK_VARIABLE_UINT16, 16, nullptr)),
          m_uniformBuffer(vek_createObject<IUniformBuffer>()),
          m_descriptor(vek_createObject<IUniformBufferDescriptor>()),
          m_deviceUniformBuffer(p_device.createDeviceUniformBuffer(m_uniformBuffer, nullptr)),
          m_storageBuffer(p_device.createDeviceStorageBuffer(16, nullptr))
    {
        // Each object gets a second reference on top of the one it was created with. The
        // destructor drops both, so the two loops have to be changed together.
        for (IObject* object : objects()) {
            EXPECT_NE(nullptr, object);
            object->addRef();
        }
        // The creations above were recorded by the device as well. Dropping them here lets a test
        // expect an empty call list until the context itself reaches the device.
        p_device.clearCalls();
    }
    ~ResourceArguments()
    {
        // Two releases pair with the reference from creation and the addRef in the constructor.
        for (IObject* object : objects()) {
            object->release();
            object->release();
        }
    }
    // A copy would hold the same raw pointers and release them a second time in its destructor.
    ResourceArguments(const ResourceArguments&) = delete;
    ResourceArguments& operator=(const ResourceArguments&) = delete;

    // Both the constructor and the destructor walk this list, so an object added as a member must
    // be added here too. Otherwise it is neither checked for null nor released.
    std::vector<IObject*> objects() const
    {
        return {m_deviceTexture, m_sourceTexture, m_imageTexture,  m_material,   m_deviceMaterial,
                m_pathBuffer,    m_vertexBuffer,  m_indexBuffer,   m_uniformBuffer, m_descriptor,
                m_deviceUniformBuffer, m_storageBuffer};
    }

    IDeviceImageTexture2D* m_deviceTexture;
    IDeviceImageTexture2D* m_sourceTexture;
    IImageTexture2D* m_imageTexture;
    // Must stay declared before m_deviceMaterial, whose initialiser reads it.
    IMaterial* m_material;
    IDeviceMaterial* m_deviceMaterial;
    IDevicePathBuffer* m_pathBuffer;
    IDeviceVertexBuffer* m_vertexBuffer;
    IDeviceIndexBuffer* m_indexBuffer;
    // Must stay declared before m_deviceUniformBuffer, whose initialiser reads it.
    IUniformBuffer* m_uniformBuffer;
    IUniformBufferDescriptor* m_descriptor;
    IDeviceUniformBuffer* m_deviceUniformBuffer;
    IDeviceStorageBuffer* m_storageBuffer;
    // Four different numbers, so that a swapped or dropped field would show when the recorded
    // rectangle is compared.
    Rect<int> m_rect = Rect<int>(1, 2, 3, 4);
    VertexAttributesMap m_attributes;
};

// An operation called with valid arguments; returns what the device
// answered: the object made (released here) as a pointer, or an update's
// result as null / non-null.
struct ResourceOperation {
    // The name does double duty: it is compared with the name the device recorded, and appended to
    // "GraphicsContext::" to find the warning. It therefore has to be spelled exactly like the
    // method.
    const char* m_name;
    // Tells the tests how far the result can be compared: a creation gives the pointer the device
    // made, an update only says null or non-null.
    bool m_creates;
    // The callable takes the context and the arguments as parameters and captures nothing, so the
    // same table works with any fixture.
    std::function<const void*(IGraphicsContext&, ResourceArguments&)> m_call;
};

// Gives back the caller's reference at once and returns the bare address. The object may be gone
// by then, so the address may be compared with the recorded one or with null, but not
// dereferenced.
template <typename T>
const void* resourcesTakeResult(T* p_object)
{
    if (p_object != nullptr) {
        p_object->release();
    }
    return p_object;
}

// Puts updates on the same footing as creations: a true result becomes some non-null address, a
// false one null. A single comparison with null then covers both kinds of operation.
const void* resourcesUpdateResult(bool_t p_result)
{
    return p_result ? &kNotInitialized : nullptr;
}

// Builds the table the two sweeping tests run through. An operation added to the context needs a
// row here, and the expected count of 18 in the uninitialised test has to follow.
std::vector<ResourceOperation> resourceOperations()
{
    return {
        {"updateDeviceTexture2DSubImage", false,
         [](IGraphicsContext& c, ResourceArguments& a) {
             // The image is only an address from resourcesPassedOn. This works as long as neither
             // the context nor the recording device looks inside it.
             return resourcesUpdateResult(c.updateDeviceTexture2DSubImage(a.m_deviceTexture, a.m_rect, nullptr, 5, 6,
                                                                          resourcesPassedOn<IImage>(0)));
         }},
        {"copyDeviceTexture2D", false,
         [](IGraphicsContext& c, ResourceArguments& a) {
             return resourcesUpdateResult(
                 c.copyDeviceTexture2D(a.m_deviceTexture, a.m_rect, nullptr, 5, 6, a.m_sourceTexture));
         }},
        {"createDeviceImageTexture2DFromImage", true,
         [](IGraphicsContext& c, ResourceArguments&) {
             return resourcesTakeResult(c.createDeviceImageTexture2DFromImage(8, 9, VEK_PIXEL_FORMAT_RGBA_32,
                                                                              resourcesPassedOn<IImage>(0)));
         }},
        {"createDeviceImageTexture2DFromSharedTexture", true,
         [](IGraphicsContext& c, ResourceArguments&) {
             return resourcesTakeResult(
                 c.createDeviceImageTexture2DFromSharedTexture(resourcesPassedOn<ISharedTexture>(1)));
         }},
        {"updateImageTexture2D", false,
         [](IGraphicsContext& c, ResourceArguments& a) {
             return resourcesUpdateResult(c.updateImageTexture2D(a.m_deviceTexture, a.m_imageTexture));
         }},
        {"createDeviceImageTexture2D", true,
         [](IGraphicsContext& c, ResourceArguments& a) {
             return resourcesTakeResult(c.createDeviceImageTexture2D(a.m_imageTexture));
         }},
        {"updateDeviceMaterial", false,
         [](IGraphicsContext& c, ResourceArguments& a) {
             return resourcesUpdateResult(c.updateDeviceMaterial(a.m_deviceMaterial, a.m_material, nullptr));
         }},
        {"createDeviceMaterial", true,
         [](IGraphicsContext& c, ResourceArguments& a) {
             return resourcesTakeResult(c.createDeviceMaterial(a.m_material, nullptr));
         }},
        {"updateDevicePathBufferFromShape2D", false,
         [](IGraphicsContext& c, ResourceArguments& a) {
             return resourcesUpdateResult(c.updateDevicePathBufferFromShape2D(
                 a.m_pathBuffer, resourcesPassedOn<Shape2D<float>>(2), Rect<float>(1, 2, 3, 4)));
         }},
        {"createDevicePathBufferFromShape2D", true,
         [](IGraphicsContext& c, ResourceArguments&) {
             return resourcesTakeResult(
                 c.createDevicePathBufferFromShape2D(resourcesPassedOn<Shape2D<float>>(2), Rect<float>(1, 2, 3, 4)));
         }},
        {"updateDeviceVertexBufferSubData", false,
         [](IGraphicsContext& c, ResourceArguments& a) {
             return resourcesUpdateResult(
                 c.updateDeviceVertexBufferSubData(a.m_vertexBuffer, 4, 8, resourcesPassedOn<void>(3)));
         }},
        {"createDeviceVertexBuffer", true,
         [](IGraphicsContext& c, ResourceArguments& a) {
             return resourcesTakeResult(c.createDeviceVertexBuffer(a.m_attributes, 12, resourcesPassedOn<void>(3)));
         }},
        {"updateDeviceIndexBufferSubData", false,
         [](IGraphicsContext& c, ResourceArguments& a) {
             return resourcesUpdateResult(
                 c.updateDeviceIndexBufferSubData(a.m_indexBuffer, 4, 8, resourcesPassedOn<void>(3)));
         }},
        {"createDeviceIndexBuffer", true,
         [](IGraphicsContext& c, ResourceArguments&) {
             return resourcesTakeResult(c.createDeviceIndexBuffer(VEK_VARIABLE_UINT32, 12, resourcesPassedOn<void>(3)));
         }},
        {"updateDeviceUniformBuffer", false,
         [](IGraphicsContext& c, ResourceArguments& a) {
             return resourcesUpdateResult(
                 c.updateDeviceUniformBuffer(a.m_deviceUniformBuffer, a.m_uniformBuffer, a.m_descriptor));
         }},
        {"createDeviceUniformBuffer", true,
         [](IGraphicsContext& c, ResourceArguments& a) {
             return resourcesTakeResult(c.createDeviceUniformBuffer(a.m_uniformBuffer, a.m_descriptor));
         }},
        {"updateDeviceStorageBufferSubData", false,
         [](IGraphicsContext& c, ResourceArguments& a) {
             return resourcesUpdateResult(
                 c.updateDeviceStorageBufferSubData(a.m_storageBuffer, 4, 8, resourcesPassedOn<void>(3)));
         }},
        {"createDeviceStorageBuffer", true,
         [](IGraphicsContext& c, ResourceArguments&) {
             return resourcesTakeResult(c.createDeviceStorageBuffer(12, resourcesPassedOn<void>(3)));
         }},
    };
}

}  // namespace

// The context is left uninitialised, while the fixture's device is still used directly to make the
// arguments. Since those are valid, a refusal can only come from the state check and not from a
// null argument or a zero size.
TEST(ContextResources, UninitialisedContextRefusesEveryOperationWithoutCallingTheDevice)
{
    Draw2DContextFixture fixture(false);
    ResourceArguments arguments(fixture.device());
    const std::vector<ResourceOperation> operations = resourceOperations();
    // Guards against a row dropped from the table, which would otherwise just shrink the loop
    // without a failure.
    ASSERT_EQ(18u, operations.size());
    for (const ResourceOperation& operation : operations) {
        SCOPED_TRACE(operation.m_name);
        // Both deltas have to exist before the call, since they count what is logged from their
        // construction on. A name that begins another one, such as createDeviceImageTexture2D and
        // createDeviceImageTexture2DFromImage, does no harm, because only one operation runs
        // during the life of a delta.
        const LogDelta warned(fixture.setup(), std::string("GraphicsContext::") + operation.m_name);
        const LogDelta refused(fixture.setup(), kNotInitialized);
        // Null stands for a creation that gave no object as well as for an update that returned
        // false, thanks to the two result helpers.
        EXPECT_EQ(nullptr, operation.m_call(fixture.context(), arguments));
        EXPECT_EQ(1u, refused.added());
        EXPECT_EQ(1u, warned.added()) << "the warning carries the operation's signature";
    }
    // Checked once after the loop: the list was emptied by ResourceArguments and is not cleared
    // since, so a device call by any of the operations would still be in it.
    EXPECT_TRUE(fixture.device().m_calls.empty());
}

// Runs the whole table four times: outside and inside a frame, with a device that agrees and one
// that refuses. With 18 operations that makes 72 calls, each expected to reach the device exactly
// once.
TEST(ContextResources, ForwardsToTheDeviceInsideAndOutsideFramesAndReturnsItsAnswer)
{
    Draw2DContextFixture fixture;
    ResourceArguments arguments(fixture.device());
    RecordingGraphicsDevice& device = fixture.device();
    for (bool inFrame : {false, true}) {
        // The frame is opened once, before the second half, and stays open for both device
        // answers.
        if (inFrame) {
            ASSERT_TRUE(fixture.beginFrame()) << fixture.setup().logText();
        }
        for (bool deviceAgrees : {true, false}) {
            // One switch for the update results and three for creations are flipped together, so
            // that all rows of the table see the same kind of answer. Leaving one out would make
            // its operations succeed in the refusing pass.
            device.m_updateResult = deviceAgrees ? 1 : 0;
            device.m_refuseOtherCreates = !deviceAgrees;
            device.m_refuseDeviceMaterial = !deviceAgrees;
            device.m_refuseUniformBuffer = !deviceAgrees;
            for (const ResourceOperation& operation : resourceOperations()) {
                SCOPED_TRACE(std::string(operation.m_name) + (inFrame ? " in a frame" : " outside frames") +
                             (deviceAgrees ? "" : ", device refuses"));
                // Drops the call of the previous operation and, in the first round of the second
                // half, whatever opening the frame recorded. Without it the call looked at below
                // would not be the one just made.
                device.clearCalls();
                // The bare prefix matches a warning from any method of the context, not just from
                // the operation under test.
                const LogDelta warnings(fixture.setup(), "GraphicsContext::");
                const void* result = operation.m_call(fixture.context(), arguments);
                // An ASSERT and not an EXPECT, because the next line reads element 0 and must not
                // run on an empty list.
                ASSERT_EQ(1u, device.m_calls.size());
                const RecordedCall& call = device.m_calls[0];
                EXPECT_STREQ(operation.m_name, call.m_name);
                if (operation.m_creates) {
                    // On a refusal both sides are null, so this holds in both passes; the line
                    // after it tells the two apart.
                    EXPECT_EQ(call.m_result, result);
                    EXPECT_EQ(deviceAgrees, result != nullptr);
                } else {
                    EXPECT_EQ(deviceAgrees, result != nullptr);
                }
                // A refusal by the device is passed back as the result alone: the context adds no
                // warning of its own, even in the refusing pass.
                EXPECT_EQ(0u, warnings.added());
            }
        }
    }
}

// Each operation is called once, so that find() by name leaves no doubt about which call is meant.
// The numbers differ between the calls, 5 and 6 for the sub-image against 7 and 8 for the copy, so
// that mixed-up arguments would show.
TEST(ContextResources, PassesTheArgumentsOnUnchanged)
{
    Draw2DContextFixture fixture;
    ResourceArguments a(fixture.device());
    RecordingGraphicsDevice& device = fixture.device();
    IGraphicsContext& context = fixture.context();

    context.updateDeviceTexture2DSubImage(a.m_deviceTexture, a.m_rect, nullptr, 5, 6, resourcesPassedOn<IImage>(0));
    context.copyDeviceTexture2D(a.m_deviceTexture, a.m_rect, nullptr, 7, 8, a.m_sourceTexture);
    context.updateDeviceVertexBufferSubData(a.m_vertexBuffer, 4, 8, resourcesPassedOn<void>(3));
    context.updateDeviceUniformBuffer(a.m_deviceUniformBuffer, a.m_uniformBuffer, a.m_descriptor);
    // Uses byte 1 where the vertex update uses byte 3, so the two data pointers cannot be mistaken
    // for each other. The helper releases the created buffer.
    resourcesTakeResult(context.createDeviceStorageBuffer(12, resourcesPassedOn<void>(1)));

    // For the updates the record holds the target in m_object and the source in m_object2. The
    // integer position given to the context is recorded as floats, hence the comparison with 5.0f.
    const RecordedCall* sub = device.find("updateDeviceTexture2DSubImage");
    ASSERT_NE(nullptr, sub);
    EXPECT_EQ(static_cast<const void*>(a.m_deviceTexture), sub->m_object);
    EXPECT_EQ(static_cast<const void*>(resourcesPassedOn<IImage>(0)), sub->m_object2);
    EXPECT_TRUE(sub->m_intRect == a.m_rect);
    EXPECT_EQ(5.0f, sub->m_position.x);
    EXPECT_EQ(6.0f, sub->m_position.y);
    const RecordedCall* copy = device.find("copyDeviceTexture2D");
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(static_cast<const void*>(a.m_deviceTexture), copy->m_object);
    EXPECT_EQ(static_cast<const void*>(a.m_sourceTexture), copy->m_object2);
    EXPECT_EQ(7.0f, copy->m_position.x);
    const RecordedCall* vertices = device.find("updateDeviceVertexBufferSubData");
    ASSERT_NE(nullptr, vertices);
    EXPECT_EQ(static_cast<const void*>(a.m_vertexBuffer), vertices->m_object);
    // The offset 4 and the size 8 differ on purpose of the check: swapped, they would fail here.
    EXPECT_EQ(4u, vertices->m_first);
    EXPECT_EQ(8u, vertices->m_count);
    EXPECT_EQ(resourcesPassedOn<void>(3), vertices->m_object2);
    const RecordedCall* uniforms = device.find("updateDeviceUniformBuffer");
    ASSERT_NE(nullptr, uniforms);
    EXPECT_EQ(static_cast<const void*>(a.m_deviceUniformBuffer), uniforms->m_object);
    EXPECT_EQ(static_cast<const void*>(a.m_uniformBuffer), uniforms->m_object2);
    const RecordedCall* storage = device.find("createDeviceStorageBuffer");
    ASSERT_NE(nullptr, storage);
    EXPECT_EQ(12u, storage->m_count);
    // For a creation there is no target, so the data pointer is recorded in m_object and not in
    // m_object2.
    EXPECT_EQ(resourcesPassedOn<void>(1), storage->m_object);
}

// The context is initialised, so the argument checks are reached. Each case breaks one or two
// arguments and expects one message, no success and no device call.
TEST(ContextResources, ArgumentChecksWarnInOrderAndKeepTheDeviceOut)
{
    Draw2DContextFixture fixture;
    ResourceArguments a(fixture.device());
    IGraphicsContext& c = fixture.context();
    IImage* image = resourcesPassedOn<IImage>(0);
    void* data = resourcesPassedOn<void>(3);
    struct Case {
        const char* m_what;
        // Gives true if the operation claims success, whether by a non-zero update result or by a
        // non-null object. The lambdas capture by reference, so the cases must not outlive the
        // locals of the test.
        std::function<bool()> m_call;
        const char* m_message;
        // A later check's message that must not show.
        const char* m_notMessage;
    };
    // The cases "without either" pass two nulls and fix the order of the checks: the first message
    // must show, the second must not. The order is not that of the parameters throughout:
    // updateImageTexture2D reports the missing system texture before the missing device texture,
    // and the material and uniform updates do likewise. The cases of size 0 pass valid data, so
    // the size alone is the reason for the refusal.
    const Case cases[] = {
        {"sub-image without texture",
         [&] { return c.updateDeviceTexture2DSubImage(nullptr, a.m_rect, nullptr, 0, 0, image) != 0; },
         "Device texture is NULL.Unable to update texture data", nullptr},
        {"sub-image without image",
         [&] { return c.updateDeviceTexture2DSubImage(a.m_deviceTexture, a.m_rect, nullptr, 0, 0, nullptr) != 0; },
         "Src image is NULL. Unable to update texture data", nullptr},
        {"sub-image without either",
         [&] { return c.updateDeviceTexture2DSubImage(nullptr, a.m_rect, nullptr, 0, 0, nullptr) != 0; },
         "Device texture is NULL.Unable to update texture data", "Src image is NULL. Unable to update texture data"},
        {"copy without either", [&] { return c.copyDeviceTexture2D(nullptr, a.m_rect, nullptr, 0, 0, nullptr) != 0; },
         "Device dst texture is NULL. Unable to update texture data",
         "Device src texture is NULL. Unable to update texture data"},
        {"copy without source",
         [&] { return c.copyDeviceTexture2D(a.m_deviceTexture, a.m_rect, nullptr, 0, 0, nullptr) != 0; },
         "Device src texture is NULL. Unable to update texture data", nullptr},
        {"texture update without either", [&] { return c.updateImageTexture2D(nullptr, nullptr) != 0; },
         "System resource is NULL. Unable to create device texture", "Graphics texture is NULL. Unable to update"},
        {"texture update without device texture",
         [&] { return c.updateImageTexture2D(nullptr, a.m_imageTexture) != 0; },
         "Graphics texture is NULL. Unable to update", nullptr},
        {"texture creation without texture", [&] { return c.createDeviceImageTexture2D(nullptr) != nullptr; },
         "System resource is NULL. Unable to create device texture", nullptr},
        {"material update without either", [&] { return c.updateDeviceMaterial(nullptr, nullptr, nullptr) != 0; },
         "System resource is NULL. Unable to create device material", "Graphics material is NULL. Unable to update"},
        {"material update without device material",
         [&] { return c.updateDeviceMaterial(nullptr, a.m_material, nullptr) != 0; },
         "Graphics material is NULL. Unable to update", nullptr},
        {"material creation without material", [&] { return c.createDeviceMaterial(nullptr, nullptr) != nullptr; },
         "System resource is NULL. Unable to create device material", nullptr},
        {"path update without buffer",
         [&] { return c.updateDevicePathBufferFromShape2D(nullptr, nullptr, Rect<float>()) != 0; },
         "graphics path buffer is NULL. Unable to update path buffer data", nullptr},
        {"vertex update without buffer", [&] { return c.updateDeviceVertexBufferSubData(nullptr, 0, 4, data) != 0; },
         "graphics vertex buffer is NULL. Unable to update vertex buffer data", nullptr},
        {"vertex creation of size 0 with data",
         [&] { return c.createDeviceVertexBuffer(a.m_attributes, 0, data) != nullptr; },
         "Vertex buffer size is 0. Unable to create vertex buffer", nullptr},
        {"index update without buffer", [&] { return c.updateDeviceIndexBufferSubData(nullptr, 0, 4, data) != 0; },
         "graphics index buffer is NULL. Unable to update index buffer data", nullptr},
        {"index creation of size 0 with data",
         [&] { return c.createDeviceIndexBuffer(VEK_VARIABLE_UINT16, 0, data) != nullptr; },
         "Index buffer size is 0. Unable to create index buffer", nullptr},
        {"uniform update without either",
         [&] { return c.updateDeviceUniformBuffer(nullptr, nullptr, a.m_descriptor) != 0; },
         "Uniform buffer is NULL. Unable to update graphics uniform buffer data",
         "graphics uniform buffer is NULL. Unable to update uniform buffer data"},
        {"uniform update without device buffer",
         [&] { return c.updateDeviceUniformBuffer(nullptr, a.m_uniformBuffer, a.m_descriptor) != 0; },
         "graphics uniform buffer is NULL. Unable to update uniform buffer data", nullptr},
        {"uniform creation without buffer",
         [&] { return c.createDeviceUniformBuffer(nullptr, a.m_descriptor) != nullptr; },
         "Uniform buffer is NULL. Unable to create uniform buffer data", nullptr},
        {"storage update without buffer", [&] { return c.updateDeviceStorageBufferSubData(nullptr, 0, 4, data) != 0; },
         "graphics storage buffer is NULL. Unable to update storage buffer data", nullptr},
        {"storage creation of size 0", [&] { return c.createDeviceStorageBuffer(0, data) != nullptr; },
         "Storage buffer size is 0. Unable to create index buffer", nullptr},
    };
    // Neighbouring cases give different lines: the log folds a line repeated at once.
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_what);
        const LogDelta message(fixture.setup(), item.m_message);
        // Cases without a second message search for a control character, which is not expected in
        // the log, so the check for 0 below holds without a branch.
        const LogDelta notMessage(fixture.setup(), item.m_notMessage != nullptr ? item.m_notMessage : "\x01");
        EXPECT_FALSE(item.m_call());
        EXPECT_EQ(1u, message.added());
        EXPECT_EQ(0u, notMessage.added());
        // The list is not cleared between cases. After a stray device call this fails for its own
        // case and for the ones that follow, so the first failure is the one to look at.
        EXPECT_TRUE(fixture.device().m_calls.empty());
    }
}

// Covers the link from a created device object back to its system object, and the reference that
// goes with it.
TEST(ContextResources, CreatedTexturesAndMaterialsHoldTheirSystemObject)
{
    Draw2DContextFixture fixture;
    ResourceArguments a(fixture.device());
    IGraphicsContext& context = fixture.context();

    IDeviceImageTexture2D* texture = context.createDeviceImageTexture2D(a.m_imageTexture);
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(static_cast<ITexture*>(a.m_imageTexture), texture->getTexture(0));
    // Taken while the device texture is alive, so it includes that texture's reference. The
    // release below is expected to destroy the device texture and lower the count by exactly one.
    const uint32_t held = a.m_imageTexture->getReferenceCount();
    texture->release();
    EXPECT_EQ(held - 1, a.m_imageTexture->getReferenceCount()) << "the device texture held one reference";

    IDeviceMaterial* material = context.createDeviceMaterial(a.m_material, nullptr);
    ASSERT_NE(nullptr, material);
    EXPECT_EQ(a.m_material, material->getMaterial(0));
    material->release();

    // On the failing path there is no device texture to hold the system texture. An unchanged
    // count shows that no reference was taken and left behind.
    fixture.device().m_refuseOtherCreates = true;
    const uint32_t before = a.m_imageTexture->getReferenceCount();
    EXPECT_EQ(nullptr, context.createDeviceImageTexture2D(a.m_imageTexture));
    EXPECT_EQ(before, a.m_imageTexture->getReferenceCount());
}

// Mixes a plain float, a gap and four GUI colours in one buffer, to show which entries change in
// the clone, what they become, and that the source keeps its own values.
TEST(ResolveUniformBufferGuiColors, ReplacesEveryGuiColorInACloneAndLeavesTheBufferAlone)
{
    GraphicsContextSetup setup;
    ColorRGBA<float> palette[kGuiColorTypeCount];
    for (uint32_t i = 0; i < kGuiColorTypeCount; ++i) {
        // Red differs per entry, so a wrong index shows. Dividing by 128 is exact in a float:
        // entry 21 has red 0.1640625 and entry 67 has 0.5234375, which makes the comparisons with
        // == below dependable.
        palette[i] = ColorRGBA<float>(float(i) / 128.0f, 0.5f, 0.25f, 1.0f);
    }
    const ColorRGBA<float> own(0.1f, 0.2f, 0.3f, 0.4f);
    // The four colours share the same own value and differ only in type. The literal keeps the
    // type its constructor gave it, 21 and 67 take the palette entry of that number, and 68 falls
    // back to the own colour.
    GuiColor literal(own);
    GuiColor themed(own);
    themed.type = 21;
    GuiColor last(own);
    last.type = 67;
    GuiColor outside(own);
    outside.type = 68;

    ResourcesCountedBuffer* buffer = new ResourcesCountedBuffer();
    buffer->insertUniform(0, resourcesFloatValue("width", 3.0f));
    buffer->insertUniform(1, resourcesGuiValue("literal", literal));
    // Index 2 is skipped, which leaves a null entry there. The highest index is 5, so the buffer
    // has 6 entries, and the clone has to keep both the gap and the size.
    buffer->insertUniform(3, resourcesGuiValue("themed", themed));
    buffer->insertUniform(4, resourcesGuiValue("last", last));
    buffer->insertUniform(5, resourcesGuiValue("outside", outside));

    // The caller owns the returned clone and releases it below.
    IUniformBuffer* clone = vek_resolveUniformBufferGuiColors(buffer, palette);
    ASSERT_NE(nullptr, clone);
    EXPECT_NE(static_cast<IUniformBuffer*>(buffer), clone);
    // Two alive means the source and exactly one clone, with no temporary copy left over.
    EXPECT_EQ(2, g_resourcesBuffersAlive);
    ASSERT_EQ(6u, clone->getUniforms().getSize());
    EXPECT_EQ(nullptr, clone->getUniform(2));
    EXPECT_EQ(VEK_VARIABLE_FLOAT, clone->getUniform(0)->getType());
    EXPECT_EQ(3.0f, clone->getUniform(0)->getValueFloat());
    struct Expected {
        uint32_t m_index;
        const char* m_name;
        ColorRGBA<float> m_color;
    };
    const Expected expected[] = {
        {1, "literal", own}, {3, "themed", palette[21]}, {4, "last", palette[67]}, {5, "outside", own}};
    for (const Expected& item : expected) {
        SCOPED_TRACE(item.m_name);
        const VariableValue* value = clone->getUniform(item.m_index);
        ASSERT_NE(nullptr, value);
        // Resolving changes the type of the entry as well as its value, while the name stays. Code
        // that reads uniforms by name therefore finds the colour in the clone as a plain one.
        EXPECT_EQ(VEK_VARIABLE_COLOR_RGBA_FLOAT, value->getType());
        EXPECT_STREQ(item.m_name, value->getName().getData());
        EXPECT_TRUE(value->getValueColorRGBAFloat() == item.m_color);
        EXPECT_EQ(VEK_VARIABLE_GUI_COLOR, buffer->getUniform(item.m_index)->getType()) << "the buffer is unchanged";
    }
    EXPECT_TRUE(buffer->getUniform(3)->getValueGuiColor() == themed);

    // One release each is enough to destroy the clone and the source, so the resolver kept no
    // reference to either.
    clone->release();
    EXPECT_EQ(1, g_resourcesBuffersAlive);
    buffer->release();
    EXPECT_EQ(0, g_resourcesBuffersAlive);
}

// Null here means that there is nothing to resolve or that an argument is missing; only the second
// logs a message. The live count staying at 1 shows that no clone was made along the way.
TEST(ResolveUniformBufferGuiColors, GivesNullWithoutGuiColorsOrArguments)
{
    GraphicsContextSetup setup;
    // The colours do not matter, as the calls here are expected to return null.
    const ColorRGBA<float> palette[kGuiColorTypeCount];
    ResourcesCountedBuffer* buffer = new ResourcesCountedBuffer();
    EXPECT_EQ(nullptr, vek_resolveUniformBufferGuiColors(buffer, palette)) << "empty";
    // Inserting at index 2 leaves 0 and 1 null, so the search for GUI colours has to step over
    // null entries.
    buffer->insertUniform(2, resourcesFloatValue("width", 1.0f));
    VariableValue* color = new VariableValue(VEK_VARIABLE_COLOR_RGBA_FLOAT);
    color->setName("color");
    buffer->insertUniform(3, color);
    EXPECT_EQ(nullptr, vek_resolveUniformBufferGuiColors(buffer, palette)) << "null entries and plain colours";
    EXPECT_EQ(1, g_resourcesBuffersAlive);

    GuiColor themed;
    themed.type = 3;
    // With a GUI colour in place the buffer does need a palette, so the null palette below is
    // tested on a buffer that has something to resolve.
    buffer->insertUniform(0, resourcesGuiValue("fill", themed));
    const LogDelta noPalette(setup, "The argument palette is NULL. Unable to resolve GUI colors");
    EXPECT_EQ(nullptr, vek_resolveUniformBufferGuiColors(buffer, nullptr));
    EXPECT_EQ(1u, noPalette.added());
    const LogDelta noBuffer(setup, "The argument buffer is NULL. Unable to resolve GUI colors");
    EXPECT_EQ(nullptr, vek_resolveUniformBufferGuiColors(nullptr, palette));
    EXPECT_EQ(1u, noBuffer.added());
    EXPECT_EQ(VEK_VARIABLE_GUI_COLOR, buffer->getUniform(0)->getType());
    EXPECT_EQ(1, g_resourcesBuffersAlive);
    buffer->release();
    EXPECT_EQ(0, g_resourcesBuffersAlive);
}

// A device uniform buffer made from a buffer with a theme colour at 1.
struct ThemedUniforms {
    // Only the source buffer is held; the tests make the device buffer from it themselves. The
    // theme colour has type 5, which is why they look at palette entry 5 and uniform 1.
    ThemedUniforms() : m_buffer(new ResourcesCountedBuffer())
    {
        GuiColor themed;
        themed.type = 5;
        m_buffer->insertUniform(0, resourcesFloatValue("width", 2.0f));
        m_buffer->insertUniform(1, resourcesGuiValue("fill", themed));
    }
    // Drops the reference from construction. The tests that use this struct therefore end with a
    // live count of 1, and the count reaches 0 only after their last check.
    ~ThemedUniforms() { m_buffer->release(); }
    // A copy would release the same buffer twice.
    ThemedUniforms(const ThemedUniforms&) = delete;
    ThemedUniforms& operator=(const ThemedUniforms&) = delete;

    ResourcesCountedBuffer* m_buffer;
};

// Without GUI colours the context passes the caller's own buffer to the device, and the device
// buffer then refers to that very object, after a creation as well as after an update.
TEST(ContextResources, UniformBufferWithoutGuiColorsReachesTheDeviceAndBecomesTheSystemResource)
{
    Draw2DContextFixture fixture;
    ResourcesCountedBuffer* buffer = new ResourcesCountedBuffer();
    buffer->insertUniform(0, resourcesFloatValue("width", 2.0f));

    IDeviceUniformBuffer* deviceBuffer = fixture.context().createDeviceUniformBuffer(buffer, nullptr);
    ASSERT_NE(nullptr, deviceBuffer);
    // The cast goes through IUniformBuffer before void, because a pointer to a derived class and
    // one to its base may differ in address, and void pointers compare the bare address.
    EXPECT_EQ(static_cast<const void*>(static_cast<IUniformBuffer*>(buffer)),
              fixture.device().find("createDeviceUniformBuffer")->m_object);
    EXPECT_EQ(static_cast<IUniformBuffer*>(buffer), deviceBuffer->getUniformBuffer(0));

    ResourcesCountedBuffer* other = new ResourcesCountedBuffer();
    EXPECT_EQ(1, fixture.context().updateDeviceUniformBuffer(deviceBuffer, other, nullptr));
    EXPECT_EQ(static_cast<const void*>(static_cast<IUniformBuffer*>(other)),
              fixture.device().find("updateDeviceUniformBuffer")->m_object2);
    EXPECT_EQ(static_cast<IUniformBuffer*>(other), deviceBuffer->getUniformBuffer(0));
    // The two are buffer and other, both still held by the test. A clone made for either would
    // raise the count to 3 if it were kept.
    EXPECT_EQ(2, g_resourcesBuffersAlive) << "no clone made";

    deviceBuffer->release();
    buffer->release();
    other->release();
    EXPECT_EQ(0, g_resourcesBuffersAlive);
}

// Follows a theme colour from the source buffer through creation, a change of palette and an
// update. The device buffer refers to a resolved clone, and the source keeps its GUI colour so
// that it can be resolved again.
TEST(ContextResources, UniformBufferWithGuiColorsGivesTheDeviceAResolvedClone)
{
    Draw2DContextFixture fixture;
    ThemedUniforms uniforms;
    // Copied by value, so it still holds the old colour after setThemePalette below.
    const ColorRGBA<float> themeColor = fixture.context().getThemePalette()[5];

    IDeviceUniformBuffer* deviceBuffer = fixture.context().createDeviceUniformBuffer(uniforms.m_buffer, nullptr);
    ASSERT_NE(nullptr, deviceBuffer);
    // Borrowed from the device buffer and not released here. The pointer is valid only until the
    // next successful update, which replaces this clone.
    IUniformBuffer* kept = deviceBuffer->getUniformBuffer(0);
    ASSERT_NE(nullptr, kept);
    EXPECT_NE(static_cast<IUniformBuffer*>(uniforms.m_buffer), kept);
    EXPECT_EQ(static_cast<const void*>(kept), fixture.device().find("createDeviceUniformBuffer")->m_object);
    EXPECT_EQ(VEK_VARIABLE_COLOR_RGBA_FLOAT, kept->getUniform(1)->getType());
    EXPECT_TRUE(kept->getUniform(1)->getValueColorRGBAFloat() == themeColor);
    EXPECT_EQ(VEK_VARIABLE_GUI_COLOR, uniforms.m_buffer->getUniform(1)->getType());
    EXPECT_EQ(2, g_resourcesBuffersAlive) << "the device buffer keeps the clone, the context none";

    // A new palette shows at the next update.
    ColorRGBA<float> palette[kGuiColorTypeCount];
    // Starting from the current palette leaves entry 5 as the only difference.
    for (uint32_t i = 0; i < kGuiColorTypeCount; ++i) {
        palette[i] = fixture.context().getThemePalette()[i];
    }
    palette[5] = ColorRGBA<float>(0.75f, 0.5f, 0.25f, 1.0f);
    fixture.context().setThemePalette(palette);
    // The clone holds plain colours, so changing the palette does not touch it. The source buffer
    // has to go through an update before the new colour shows.
    EXPECT_TRUE(kept->getUniform(1)->getValueColorRGBAFloat() == themeColor) << "not before";
    EXPECT_EQ(1, fixture.context().updateDeviceUniformBuffer(deviceBuffer, uniforms.m_buffer, nullptr));
    IUniformBuffer* updated = deviceBuffer->getUniformBuffer(0);
    EXPECT_EQ(static_cast<const void*>(updated), fixture.device().find("updateDeviceUniformBuffer")->m_object2);
    EXPECT_TRUE(updated->getUniform(1)->getValueColorRGBAFloat() == palette[5]);
    // The source and the second clone make 2. From here on the pointer kept refers to a destroyed
    // buffer and must not be used.
    EXPECT_EQ(2, g_resourcesBuffersAlive) << "the first clone went with the update";

    deviceBuffer->release();
    // Releasing the device buffer takes the second clone with it; what remains is the source,
    // released when uniforms goes out of scope.
    EXPECT_EQ(1, g_resourcesBuffersAlive);
}

// When the device refuses, the clone made for the call has no owner left but the context, which
// has to release it. The live count shows this for an update and for a creation.
TEST(ContextResources, RefusedUniformBufferWithGuiColorsReleasesTheClone)
{
    Draw2DContextFixture fixture;
    ThemedUniforms uniforms;
    IDeviceUniformBuffer* deviceBuffer = fixture.context().createDeviceUniformBuffer(uniforms.m_buffer, nullptr);
    ASSERT_NE(nullptr, deviceBuffer);
    IUniformBuffer* kept = deviceBuffer->getUniformBuffer(0);

    fixture.device().m_updateResult = 0;
    EXPECT_EQ(0, fixture.context().updateDeviceUniformBuffer(deviceBuffer, uniforms.m_buffer, nullptr));
    // Shows that the refusal came from the device after the context had passed the call on, and
    // not from an earlier check.
    EXPECT_NE(nullptr, fixture.device().find("updateDeviceUniformBuffer"));
    EXPECT_EQ(kept, deviceBuffer->getUniformBuffer(0)) << "the system resource stays";
    // The source and the clone from the first creation. A clone left over from the refused update
    // would make it 3.
    EXPECT_EQ(2, g_resourcesBuffersAlive);

    fixture.device().m_refuseUniformBuffer = true;
    EXPECT_EQ(nullptr, fixture.context().createDeviceUniformBuffer(uniforms.m_buffer, nullptr));
    // Still 2: the refused creation left no clone behind either.
    EXPECT_EQ(2, g_resourcesBuffersAlive);

    deviceBuffer->release();
    EXPECT_EQ(1, g_resourcesBuffersAlive);
}

}  // namespace test_context_resources
