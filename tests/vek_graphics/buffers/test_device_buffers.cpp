// Device uniform, vertex and index buffers, command buffers and draw
// records: the references they hold, the commands they release in recording
// order, and what their copies and clears leave alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_graphics/buffers/vek_device_command_buffer_2d.h"
#include "vek_graphics/buffers/vek_device_command_buffer_3d.h"
#include "vek_graphics/buffers/vek_device_index_buffer.h"
#include "vek_graphics/buffers/vek_device_uniform_buffer.h"
#include "vek_graphics/buffers/vek_device_vertex_buffer.h"
#include "vek_graphics/buffers/vek_test_buffers_setup.h"

namespace test_device_buffers {

using namespace vek;
using namespace vek_test;

// The object a counted slot refers to: any object will do; this one notes
// its destruction.
int g_destroyed = 0;

// The counter is shared by all instances and is not reset by itself, so a test sets it to zero
// just before the release it wants to observe.
class CountingUniformBuffer : public DeviceUniformBuffer {
public:
    ~CountingUniformBuffer() override { ++g_destroyed; }
};

// Appends its number to the log on each release.
std::vector<int> g_releases;

// Sits on top of a real record class, so one log serves plain 2D, text and 3D records while
// reference counting stays that of the base.
template <class Base>
class CountingCommand : public Base {
public:
    explicit CountingCommand(int p_number) : m_number(p_number) {}
    uint32_t release() override
    {
        // The number is logged before the base call because that call may destroy the object,
        // after which m_number could no longer be read.
        g_releases.push_back(m_number);
        return Base::release();
    }

private:
    int m_number;
};

// Hides the holder's class behind void pointers so that one test body can run over unrelated
// classes. Each function must cast back to exactly the type that m_make created, as nothing checks
// the cast at run time.
struct SlotCase {
    const char* m_name;
    std::function<void*()> m_make;
    std::function<void(void*, IDeviceUniformBuffer*)> m_set;
    // A second argument of 0 borrows the object; 1 adds a reference that the caller has to
    // release.
    std::function<IObject*(void*, bool_t)> m_get;
    std::function<void(void*)> m_clear;  // what must leave the slot alone
    std::function<void(void*)> m_destroy;
};

// Builds the case for a class that stores its device through setGraphicsDevice. The captureless
// lambdas carry the class only through the template argument.
template <class X>
SlotCase deviceSlot(const char* p_name)
{
    return {p_name,
            [] { return static_cast<void*>(new X()); },
            [](void* p_holder, IDeviceUniformBuffer* p_target) { static_cast<X*>(p_holder)->setGraphicsDevice(p_target); },
            [](void* p_holder, bool_t p_addRef) { return static_cast<X*>(p_holder)->getGraphicsDevice(p_addRef); },
            [](void* p_holder) {
                // The holder is cleared and then cloned, and neither may disturb its own slot. The
                // clone is dropped at once, so a reference it took and failed to return would show
                // up in the later counts.
                X* holder = static_cast<X*>(p_holder);
                holder->clear();
                IObject* copy = holder->clone();
                if (copy != nullptr) {
                    copy->release();
                }
            },
            [](void* p_holder) { static_cast<X*>(p_holder)->release(); }};
}

// The same for draw records, whose slot is a uniform buffer and not a device. Their clear step
// does nothing, so for them the check after it only reads the slot once more.
template <class R>
SlotCase recordSlot(const char* p_name)
{
    return {p_name,
            [] { return static_cast<void*>(new R()); },
            [](void* p_holder, IDeviceUniformBuffer* p_target) { static_cast<R*>(p_holder)->setUniformBuffer(p_target); },
            [](void* p_holder, bool_t p_addRef) -> IObject* {
                return static_cast<R*>(p_holder)->getUniformBuffer(p_addRef);
            },
            [](void*) {},
            [](void* p_holder) { static_cast<R*>(p_holder)->release(); }};
}

TEST(DeviceBuffers, EveryCountedSlotHoldsOneReference)
{
    BuffersSetup setup;
    // The second case is written out by hand because its setter stores the uniform buffer inside
    // the target, not the target itself.
    const SlotCase cases[] = {
        deviceSlot<DeviceUniformBuffer>("uniform buffer device"),
        {"uniform buffer's uniform buffer",
         [] { return static_cast<void*>(new DeviceUniformBuffer()); },
         [](void* p_holder, IDeviceUniformBuffer* p_target) {
             // Any uniform buffer: the counted one is wrapped in a stand-in.
             static_cast<DeviceUniformBuffer*>(p_holder)->setUniformBuffer(
                 p_target == nullptr ? nullptr : dynamic_cast<IUniformBuffer*>(p_target->getUniformBuffer(0)));
         },
         [](void* p_holder, bool_t p_addRef) -> IObject* {
             // This returns the inner buffer, which is why the loop below has to choose which
             // object it counts.
             return static_cast<DeviceUniformBuffer*>(p_holder)->getUniformBuffer(p_addRef);
         },
         [](void* p_holder) { static_cast<DeviceUniformBuffer*>(p_holder)->clear(); },
         [](void* p_holder) { static_cast<DeviceUniformBuffer*>(p_holder)->release(); }},
        deviceSlot<DeviceVertexBuffer>("vertex buffer device"),
        deviceSlot<DeviceIndexBuffer>("index buffer device"),
        deviceSlot<DeviceCommandBuffer2D>("command buffer 2D device"),
        deviceSlot<DeviceCommandBuffer3D>("command buffer 3D device"),
        recordSlot<DeviceDraw2DCommand>("2D record uniform buffer"),
        recordSlot<DeviceDraw2DTextCommand>("text record uniform buffer"),
        recordSlot<DeviceDraw3DCommand>("3D record uniform buffer"),
    };
    for (const SlotCase& item : cases) {
        SCOPED_TRACE(item.m_name);
        CountingUniformBuffer* target = new CountingUniformBuffer();
        // The inner buffer starts at 0, goes to 1 when the target takes it and back to 0 with the
        // test's release. From then on it lives exactly as long as the target.
        UniformBuffer* inner = new UniformBuffer();
        target->setUniformBuffer(inner);
        inner->release();  // the target's reference is the one left
        // The object counted: the target itself, or for the uniform buffer
        // slot the uniform buffer the target holds.
        const bool innerSlot = std::string(item.m_name) == "uniform buffer's uniform buffer";
        IObject* counted = innerSlot ? static_cast<IObject*>(inner) : static_cast<IObject*>(target);
        // Later counts are compared with this starting value. With a start of 0, the expected
        // sequence is 1 after the set, 1 after the repeated set, 2 after an adding get, and 1 once
        // that is returned.
        const uint32_t before = counted->getReferenceCount();

        void* holder = item.m_make();
        // An empty slot gives null with either argument, so asking for a reference on nothing must
        // be harmless.
        EXPECT_EQ(nullptr, item.m_get(holder, 0));
        EXPECT_EQ(nullptr, item.m_get(holder, 1));
        item.m_set(holder, target);
        EXPECT_EQ(before + 1, counted->getReferenceCount());
        // Setting the object already held must neither add a second reference nor drop the only
        // one.
        item.m_set(holder, target);
        EXPECT_EQ(before + 1, counted->getReferenceCount());
        EXPECT_EQ(counted, item.m_get(holder, 0));
        EXPECT_EQ(before + 1, counted->getReferenceCount());
        EXPECT_EQ(counted, item.m_get(holder, 1));
        EXPECT_EQ(before + 2, counted->getReferenceCount());
        // Returns the reference added by the get above, leaving just the one in the slot.
        counted->release();
        item.m_clear(holder);
        EXPECT_EQ(counted, item.m_get(holder, 0));
        // Setting null is how a slot gives up its reference without the holder being destroyed.
        item.m_set(holder, nullptr);
        EXPECT_EQ(before, counted->getReferenceCount());
        EXPECT_EQ(nullptr, item.m_get(holder, 1));

        // The slot is filled again so that the holder's destruction, and not a setter, has to
        // release the reference.
        item.m_set(holder, target);
        item.m_destroy(holder);
        EXPECT_EQ(before, counted->getReferenceCount());
        // Only the next release is to be measured. Exactly one destruction proves that no holder,
        // getter or clone kept a reference to the target.
        g_destroyed = 0;
        target->release();
        EXPECT_EQ(1, g_destroyed);
    }
}

// The attributes are added at offsets 0, 12 and 20: a position of 12 bytes, then two texture
// coordinates of 8 bytes each.
TEST(DeviceBuffers, VertexAndIndexBuffers)
{
    BuffersSetup setup;
    DeviceVertexBuffer* vertices = new DeviceVertexBuffer();
    EXPECT_EQ(0u, vertices->getVertexAttributes().getSize());
    VertexAttributesLayout* layout = new VertexAttributesLayout();
    layout->insertVertexAttribute(VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, VEK_VARIABLE_VECTOR3_FLOAT, 0, 1);
    layout->insertVertexAttribute(VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1, VEK_VARIABLE_VECTOR2_FLOAT, 6, 1);
    layout->insertVertexAttribute(VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD2, VEK_VARIABLE_VECTOR2_FLOAT, 7, 1);
    vertices->setVertexAttributes(layout->getVertexAttributes());
    // Removing an entry from the source and then releasing the source shows that the buffer's map
    // is independent. Key 7 must still be there with offset 12 + 8 = 20.
    layout->getMutableVertexAttributes().remove(6);
    layout->release();
    ASSERT_EQ(3u, vertices->getVertexAttributes().getSize());
    EXPECT_EQ(20u, vertices->getVertexAttributes().get(7).offset);
    // The buffer is handed its own map. A setter that emptied its map before copying would lose
    // all three entries here.
    vertices->setVertexAttributes(vertices->getMutableVertexAttributes());
    EXPECT_EQ(3u, vertices->getVertexAttributes().getSize());
    vertices->release();

    DeviceIndexBuffer* indices = new DeviceIndexBuffer();
    EXPECT_EQ(0u, indices->getIndexCount());
    indices->setIndexType(VEK_VARIABLE_UINT16);
    EXPECT_EQ(VEK_VARIABLE_UINT16, indices->getIndexType());
    indices->release();
}

// A command the test still holds survives the clear with one reference
// less; the others are destroyed. Every release runs head to tail.
template <class Buffer, class Command>
void checkReleaseOrder(const char* p_name)
{
    SCOPED_TRACE(p_name);
    Buffer* buffer = new Buffer();
    // Clearing a buffer that never recorded anything is allowed and leaves it empty.
    buffer->clearDrawCommands();
    EXPECT_TRUE(buffer->getDrawCommands().isEmpty());
    // Held through the plain record type. The logging still runs because release is virtual.
    Command* held = new CountingCommand<Command>(2);
    // The count becomes 1: one reference for the test and one for the buffer. Adding to the list
    // does not count by itself; the buffer takes over a reference that already exists.
    held->addRef();
    buffer->getMutableDrawCommands().pushBack(new CountingCommand<Command>(1));
    buffer->getMutableDrawCommands().pushBack(held);
    buffer->getMutableDrawCommands().pushBack(new CountingCommand<Command>(3));
    // The log is global and may hold entries from an earlier run, so it is emptied just before the
    // clear that is measured.
    g_releases.clear();
    buffer->clearDrawCommands();
    EXPECT_EQ((std::vector<int>{1, 2, 3}), g_releases);
    EXPECT_TRUE(buffer->getDrawCommands().isEmpty());
    // The clear took one reference from 1 to 0, which leaves the command alive on the test's
    // reference alone.
    EXPECT_EQ(0u, held->getReferenceCount());

    // Destruction releases what is still recorded, in the same order.
    held->addRef();
    buffer->getMutableDrawCommands().pushBack(new CountingCommand<Command>(4));
    buffer->getMutableDrawCommands().pushBack(held);
    // The buffer now holds command 4 and then the shared command 2, so its destruction has to log
    // 4 before 2.
    g_releases.clear();
    buffer->release();
    EXPECT_EQ((std::vector<int>{4, 2}), g_releases);
    EXPECT_EQ(0u, held->getReferenceCount());
    // The last reference goes here and the command is destroyed. This logs another 2, which the
    // next run discards when it empties the log.
    held->release();
}

TEST(DeviceCommandBuffers, CommandsReleasedInRecordingOrder)
{
    BuffersSetup setup;
    // Both record types go into the same 2D buffer, as a text record is also a plain 2D record.
    checkReleaseOrder<DeviceCommandBuffer2D, DeviceDraw2DCommand>("2D");
    checkReleaseOrder<DeviceCommandBuffer2D, DeviceDraw2DTextCommand>("2D text");
    checkReleaseOrder<DeviceCommandBuffer3D, DeviceDraw3DCommand>("3D");
}

TEST(DeviceCommandBuffers, MatricesAndLists)
{
    BuffersSetup setup;
    DeviceCommandBuffer3D* buffer = new DeviceCommandBuffer3D();
    // A default constructed matrix is the value a fresh buffer must report for both of its
    // matrices.
    const Matrix4x4<float> identity;
    EXPECT_TRUE(buffer->getWorldViewMatrix() == identity);
    EXPECT_TRUE(buffer->getProjectionMatrix() == identity);
    // The object lists do not exist until a mutable getter asks for them; before that the read
    // getters return null.
    EXPECT_EQ(nullptr, buffer->getMaterials());
    EXPECT_EQ(nullptr, buffer->getLights());

    Matrix4x4<float> matrix;
    matrix.v[3] = 5.0f;
    buffer->setProjectionMatrix(matrix);
    // Changing the local matrix after the call must not reach the buffer, so 5 stays stored while
    // the local holds 6.
    matrix.v[3] = 6.0f;
    EXPECT_EQ(5.0f, buffer->getProjectionMatrix().v[3]);

    IListOfObjects* lights = buffer->getMutableLights(0);
    ASSERT_NE(nullptr, lights);
    // The first mutable access creates the list and later ones return the same list, which the
    // read getter then sees too.
    EXPECT_EQ(lights, buffer->getMutableLights(0));
    EXPECT_EQ(lights, buffer->getLights());
    // The test borrowed the list without a reference, so the lights pointer must not be used after
    // this call. The next mutable access provides a list again.
    buffer->deleteLights();
    EXPECT_EQ(nullptr, buffer->getLights());
    ASSERT_NE(nullptr, buffer->getMutableLights(0));

    // A materials list also held elsewhere outlives the buffer.
    IListOfObjects* materials = buffer->getMutableMaterials(1);
    ASSERT_NE(nullptr, materials);
    // The argument 1 gave the test its own reference on top of the buffer's. The buffer's release
    // takes the count to 0, and the test's release then destroys the list.
    EXPECT_EQ(1u, materials->getReferenceCount());
    buffer->release();
    EXPECT_EQ(0u, materials->getReferenceCount());
    materials->release();

    // The 2D buffer works with 3x3 matrices but must copy them in the same way.
    DeviceCommandBuffer2D* flat = new DeviceCommandBuffer2D();
    Matrix3x3<float> flatMatrix;
    flatMatrix.v[6] = 3.0f;
    flat->setWorldViewMatrix(flatMatrix);
    flatMatrix.v[6] = 4.0f;
    EXPECT_EQ(3.0f, flat->getWorldViewMatrix().v[6]);
    flat->release();
}

TEST(DeviceDrawCommands, IdentityOfTheRecords)
{
    // No BuffersSetup is made in this test: the records are created, queried and released without
    // it.
    DeviceDraw2DCommand* plain = new DeviceDraw2DCommand();
    DeviceDraw2DTextCommand* text = new DeviceDraw2DTextCommand();
    DeviceDraw3DCommand* solid = new DeviceDraw3DCommand();
    // The plain 2D and the 3D record share ID 0, so an ID alone does not tell the two families
    // apart. The class GUIDs checked below do.
    EXPECT_EQ(0u, plain->getID());
    EXPECT_EQ(6u, text->getID());
    EXPECT_EQ(0u, solid->getID());
    EXPECT_EQ("DeviceDraw2DCommand", std::string(plain->getClassName().getData()));
    EXPECT_EQ("DeviceDraw2DTextCommand", std::string(text->getClassName().getData()));
    EXPECT_EQ("DeviceDraw3DCommand", std::string(solid->getClassName().getData()));
    const GUID_t guids[] = {VEK_DEVICE_DRAW_2D_COMMAND_CLASS_GUID, VEK_DEVICE_DRAW_2D_TEXT_COMMAND_CLASS_GUID,
                            VEK_DEVICE_DRAW_3D_COMMAND_CLASS_GUID};
    // Rows are the plain, text and 3D records, columns the GUIDs in the order above. The text row
    // is {1, 1, 0} because a text record also answers to the GUID of the plain 2D record it
    // extends, while the plain record does not answer to the text GUID.
    const bool_t expected[3][3] = {{1, 0, 0}, {1, 1, 0}, {0, 0, 1}};
    for (int guid = 0; guid < 3; ++guid) {
        EXPECT_EQ(expected[0][guid], plain->findClassGUID(guids[guid])) << guid;
        EXPECT_EQ(expected[1][guid], text->findClassGUID(guids[guid])) << guid;
        EXPECT_EQ(expected[2][guid], solid->findClassGUID(guids[guid])) << guid;
    }
    // A fresh text record has no text at all, so code reading it has to expect null together with
    // length 0.
    EXPECT_EQ(nullptr, text->getText());
    EXPECT_EQ(0u, text->getTextLength());
    EXPECT_EQ(0, static_cast<int>(text->getIndentation()));
    EXPECT_TRUE(solid->getTransform() == Matrix4x4<float>());

    Matrix3x3<float> transform;
    transform.v[5] = 7.0f;
    plain->setTransform(transform);
    EXPECT_EQ(7.0f, plain->getTransform().v[5]);
    // Both getters refer to the same stored matrix, so a write through the mutable one is seen by
    // the other without a set call.
    EXPECT_EQ(&plain->getTransform(), &plain->getMutableTransform());
    plain->release();
    text->release();
    solid->release();
}

}  // namespace test_device_buffers
