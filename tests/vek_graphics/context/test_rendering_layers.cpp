// The 2D and 3D rendering layers: lists made on first request, the counted
// command buffer, the matrices and the reset steps.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "vek_common/rendering/vek_i_device_command_buffer_2d.h"
#include "vek_common/rendering/vek_i_device_command_buffer_3d.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_common/rendering/vek_i_draw_3d_rendering_layer.h"
#include "vek_graphics/device/vek_test_graphics_started.h"
#include "vek_test_owned.h"

namespace test_rendering_layers {

using namespace vek;
using namespace vek_test;

namespace {

// One list of a layer L reached through its three accessors; G is the
// read accessor's result.
template <class L, typename G>
struct LayerList {
    // Printed with every failure below, because one function body serves four different lists and
    // a bare line would not tell which one broke.
    const char* m_name;
    // The result type is a parameter because the 2D layer's read accessor returns a pointer to
    // const and the 3D layer's do not, and a member pointer must match its signature exactly.
    G (L::*m_get)() const;
    // The flag decides who owns the result: 0 lends the layer's list, 1 adds a reference that the
    // caller must release.
    IListOfObjects* (L::*m_getMutable)(bool_t);
    void (L::*m_delete)();
};

// Null until asked for in mutable form, then one list (the layer's own
// reference only), the same on every request; a reference for the caller
// on request; deleting gives up the layer's reference, and a layer without
// the list deletes nothing.
template <class L, typename G>
void checkListMadeOnFirstRequest(L* p_layer, const LayerList<L, G>& p_list)
{
    SCOPED_TRACE(p_list.m_name);
    (p_layer->*p_list.m_delete)();
    // The delete just above ran on a layer without a list, so it must have left the pointer null.
    // Reading twice shows that the read accessor itself makes nothing.
    EXPECT_EQ((p_layer->*p_list.m_get)(), nullptr);
    EXPECT_EQ((p_layer->*p_list.m_get)(), nullptr);
    // Asked with 0, so this pointer is borrowed and stays valid just as long as the layer keeps
    // the list.
    IListOfObjects* list = (p_layer->*p_list.m_getMutable)(0);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isEmpty());
    // Counts start at zero: 0 means one owner, here the layer, and 1 means two.
    EXPECT_EQ(list->getReferenceCount(), 0u);
    EXPECT_EQ((p_layer->*p_list.m_get)(), list);
    // This request passes 1, which takes the count from 0 to 1. The added reference belongs to
    // this function, and it is what keeps the list readable after the second delete.
    EXPECT_EQ((p_layer->*p_list.m_getMutable)(1), list);
    EXPECT_EQ(list->getReferenceCount(), 1u);
    (p_layer->*p_list.m_delete)();
    EXPECT_EQ((p_layer->*p_list.m_get)(), nullptr);
    // The layer has given up its reference and ours is the last, so the count is back from 1 to 0
    // and the object still exists.
    EXPECT_EQ(list->getReferenceCount(), 0u);
    // Gives up the last reference, so list must not be used beyond this line.
    list->release();
    // A list still held when the layer goes is released with it, once.
    Held<IListOfObjects> kept((p_layer->*p_list.m_getMutable)(1));
    // This is a new list, since the first was deleted. The layer holds one reference and kept the
    // other; kept goes at the end of this function, so the caller's release of the layer meets a
    // list with the layer as sole owner.
    EXPECT_EQ(kept.othersReferences(), 1u);
}

// The command buffer B of a layer L: held with one reference, replaced and
// emptied with the counts following.
template <class L, class B>
void checkCommandBufferCounted(L* p_layer, B* p_first, B* p_second)
{
    // The creation references of both buffers pass to these holders, so the function owns what it
    // was given and othersReferences counts what the layer and the calls below add.
    Held<B> first(p_first);
    Held<B> second(p_second);
    // Unlike the lists, a buffer is not made on request: both forms answer null until one is set,
    // and the form with 1 then leaves nothing to release.
    EXPECT_EQ(p_layer->getCommandBuffer(0), nullptr);
    EXPECT_EQ(p_layer->getCommandBuffer(1), nullptr);
    p_layer->setCommandBuffer(p_first);
    // The setter adds a reference of its own and leaves the caller's alone, hence 1 beside the
    // test's.
    EXPECT_EQ(first.othersReferences(), 1u);
    EXPECT_EQ(p_layer->getCommandBuffer(1), p_first);
    // One for the layer and one for the result of getCommandBuffer(1); the release on the next
    // line gives the second one back.
    EXPECT_EQ(first.othersReferences(), 2u);
    p_first->release();
    // The buffer already held, passed again by a caller with its own reference.
    p_layer->setCommandBuffer(p_first);
    // Still 1: setting the held buffer again must neither add a second layer reference (2) nor
    // lose the one there is (0).
    EXPECT_EQ(first.othersReferences(), 1u);
    p_layer->setCommandBuffer(p_second);
    // Replacing moves the layer's single reference: the first buffer drops from 1 to 0 others
    // while the second rises from 0 to 1.
    EXPECT_EQ(first.othersReferences(), 0u);
    EXPECT_EQ(second.othersReferences(), 1u);
    p_layer->setCommandBuffer(nullptr);
    // Null is a valid argument and is the way to empty the layer without destroying it.
    EXPECT_EQ(second.othersReferences(), 0u);
    EXPECT_EQ(p_layer->getCommandBuffer(0), nullptr);
}

// Fills the elements with 1.5, 3.0 up to 13.5, all different, so a swapped or skipped element
// shows. These values are exact in float, so comparing with equality works.
Matrix3x3<float> someMatrix3x3()
{
    Matrix3x3<float> matrix;
    for (int index = 0; index < 9; ++index) {
        matrix.v[index] = 1.5f * static_cast<float>(index + 1);
    }
    return matrix;
}

// Sixteen consecutive values from p_first on. Different starts give different matrices: 1 gives 1
// to 16 and 100 gives 100 to 115, with no value in common, so a mix-up of two matrices cannot
// pass.
Matrix4x4<float> someMatrix4x4(float p_first)
{
    Matrix4x4<float> matrix;
    for (int index = 0; index < 16; ++index) {
        matrix.v[index] = p_first + static_cast<float>(index);
    }
    return matrix;
}

}  // namespace


TEST(RenderingLayers, ListsAreMadeOnFirstMutableRequest)
{
    GraphicsStarted started;
    IDraw2DRenderingLayer* layer2D = vek_createObject<IDraw2DRenderingLayer>();
    // The 2D layer needs its own LayerList instance because its read accessor returns a const
    // pointer.
    checkListMadeOnFirstRequest(layer2D, LayerList<IDraw2DRenderingLayer, const IListOfObjects*>{
                                             "2D composed commands", &IDraw2DRenderingLayer::getComposedDrawCommands,
                                             &IDraw2DRenderingLayer::getMutableComposedDrawCommands,
                                             &IDraw2DRenderingLayer::deleteComposedDrawCommands});
    layer2D->release();

    typedef LayerList<IDraw3DRenderingLayer, IListOfObjects*> List3D;
    const List3D lists3D[] = {
        {"materials", &IDraw3DRenderingLayer::getMaterials, &IDraw3DRenderingLayer::getMutableMaterials,
         &IDraw3DRenderingLayer::deleteMaterials},
        {"lights", &IDraw3DRenderingLayer::getLights, &IDraw3DRenderingLayer::getMutableLights,
         &IDraw3DRenderingLayer::deleteLights},
        {"3D composed commands", &IDraw3DRenderingLayer::getComposedDrawCommands,
         &IDraw3DRenderingLayer::getMutableComposedDrawCommands, &IDraw3DRenderingLayer::deleteComposedDrawCommands},
    };
    // A fresh layer for each row, so that every check starts with no list at all and the final
    // release has just the list under test to give up.
    for (const List3D& list : lists3D) {
        IDraw3DRenderingLayer* layer3D = vek_createObject<IDraw3DRenderingLayer>();
        checkListMadeOnFirstRequest(layer3D, list);
        layer3D->release();
    }
}

// The three lists of a 3D layer are three lists.
TEST(RenderingLayers, The3DListsAreDistinct)
{
    // Declared first and therefore destroyed last, after the layer and the lists it holds.
    GraphicsStarted started;
    Owned<IDraw3DRenderingLayer> layer(vek_createObject<IDraw3DRenderingLayer>());
    // All three are borrowed with 0, so the layer is their sole owner and the pointers are good
    // until the matching delete.
    IListOfObjects* materials = layer->getMutableMaterials(0);
    IListOfObjects* lights = layer->getMutableLights(0);
    IListOfObjects* commands = layer->getMutableComposedDrawCommands(0);
    EXPECT_NE(materials, lights);
    EXPECT_NE(materials, commands);
    EXPECT_NE(lights, commands);
    // From here on lights points to a list its owner has given up; the checks below compare the
    // other two pointers and leave this one alone.
    layer->deleteLights();
    EXPECT_EQ(layer->getMaterials(), materials);
    EXPECT_EQ(layer->getComposedDrawCommands(), commands);
}

TEST(RenderingLayers, CommandBuffersAreCounted)
{
    GraphicsStarted started;
    {
        // The inner block ends this layer's life before the 3D one is made, while graphics is
        // still started.
        Owned<IDraw2DRenderingLayer> layer(vek_createObject<IDraw2DRenderingLayer>());
        // Both new buffers are handed over with their creation references, which the holders
        // inside the function take, so nothing is left to release here.
        checkCommandBufferCounted(layer.get(), vek_createObject<IDeviceCommandBuffer2D>(),
                                  vek_createObject<IDeviceCommandBuffer2D>());
    }
    {
        Owned<IDraw3DRenderingLayer> layer(vek_createObject<IDraw3DRenderingLayer>());
        checkCommandBufferCounted(layer.get(), vek_createObject<IDeviceCommandBuffer3D>(),
                                  vek_createObject<IDeviceCommandBuffer3D>());
    }
}

// Destroying a layer gives up its buffer once (the test's reference stays).
TEST(RenderingLayers, DestructionReleasesTheBufferOnce)
{
    GraphicsStarted started;
    Held<IDeviceCommandBuffer2D> buffer2D(vek_createObject<IDeviceCommandBuffer2D>());
    Held<IDeviceCommandBuffer3D> buffer3D(vek_createObject<IDeviceCommandBuffer3D>());
    IDraw2DRenderingLayer* layer2D = vek_createObject<IDraw2DRenderingLayer>();
    IDraw3DRenderingLayer* layer3D = vek_createObject<IDraw3DRenderingLayer>();
    // Each setter adds the layer's own reference, so one other reference exists on each buffer
    // until the layers go.
    layer2D->setCommandBuffer(buffer2D.m_object);
    layer3D->setCommandBuffer(buffer3D.m_object);
    // The creation reference is the layer's only one, so this release destroys it.
    layer2D->release();
    layer3D->release();
    EXPECT_EQ(buffer2D.othersReferences(), 0u);
    EXPECT_EQ(buffer3D.othersReferences(), 0u);
}

TEST(RenderingLayers, MatricesStartAsIdentityAndAreCopiedIn)
{
    GraphicsStarted started;
    // A default-constructed matrix serves as the expected identity here and in the reset test.
    const Matrix3x3<float> identity3x3;
    const Matrix4x4<float> identity4x4;
    Owned<IDraw2DRenderingLayer> layer2D(vek_createObject<IDraw2DRenderingLayer>());
    EXPECT_EQ(layer2D->getWorldViewMatrix(), identity3x3);
    Matrix3x3<float> given = someMatrix3x3();
    layer2D->setWorldViewMatrix(given);
    // Changing the source afterwards tells a copy from a kept address: the layer must still answer
    // 1.5 for element 0, not -1.
    given.v[0] = -1.0f;
    EXPECT_EQ(layer2D->getWorldViewMatrix(), someMatrix3x3());
    // Both 2D accessors return references, so equal addresses show that reader and writer share
    // one stored matrix.
    EXPECT_EQ(&layer2D->getMutableWorldViewMatrix(), &layer2D->getWorldViewMatrix());

    Owned<IDraw3DRenderingLayer> layer3D(vek_createObject<IDraw3DRenderingLayer>());
    // The 3D layer returns pointers where the 2D layer returns references, hence the dereference.
    EXPECT_EQ(*layer3D->getWorldViewMatrix(), identity4x4);
    EXPECT_EQ(*layer3D->getProjectionMatrix(), identity4x4);
    layer3D->setWorldViewMatrix(someMatrix4x4(1.0f));
    layer3D->setProjectionMatrix(someMatrix4x4(100.0f));
    EXPECT_EQ(*layer3D->getWorldViewMatrix(), someMatrix4x4(1.0f));
    EXPECT_EQ(*layer3D->getProjectionMatrix(), someMatrix4x4(100.0f));
    EXPECT_EQ(layer3D->getMutableWorldViewMatrix(), layer3D->getWorldViewMatrix());
    EXPECT_EQ(layer3D->getMutableProjectionMatrix(), layer3D->getProjectionMatrix());
    // Writes past the setter: element 5 was 105 and the read accessor must see 0.25 at once, as
    // both point to the same storage.
    layer3D->getMutableProjectionMatrix()->v[5] = 0.25f;
    EXPECT_EQ(layer3D->getProjectionMatrix()->v[5], 0.25f);
}

// A reset (release, then init): identity matrices, every held object given
// up once, nothing held.
TEST(RenderingLayers, ResetStepsGiveUpEverything)
{
    GraphicsStarted started;
    Held<IDeviceCommandBuffer2D> buffer2D(vek_createObject<IDeviceCommandBuffer2D>());
    Owned<IDraw2DRenderingLayer> layer2D(vek_createObject<IDraw2DRenderingLayer>());
    layer2D->setWorldViewMatrix(someMatrix3x3());
    layer2D->setCommandBuffer(buffer2D.m_object);
    // Asked with 1, so the holder owns a reference and the list can still be counted after the
    // layer has given up its own.
    Held<IListOfObjects> list2D(layer2D->getMutableComposedDrawCommands(1));
    // These steps reset the layer in place: the object itself lives on and is destroyed later by
    // its owner, by then with nothing held.
    layer2D->getDraw2DRenderingLayerReserved()->release_This();
    layer2D->getDraw2DRenderingLayerReserved()->init_This();
    EXPECT_EQ(layer2D->getWorldViewMatrix(), Matrix3x3<float>());
    // Exactly 0: the layer's one reference is gone and the test's own is untouched.
    EXPECT_EQ(buffer2D.othersReferences(), 0u);
    EXPECT_EQ(list2D.othersReferences(), 0u);
    EXPECT_EQ(layer2D->getCommandBuffer(0), nullptr);
    EXPECT_EQ(layer2D->getComposedDrawCommands(), nullptr);

    Held<IDeviceCommandBuffer3D> buffer3D(vek_createObject<IDeviceCommandBuffer3D>());
    Owned<IDraw3DRenderingLayer> layer3D(vek_createObject<IDraw3DRenderingLayer>());
    // Two different starts, 2 and 3, neither giving the identity, so each matrix has to be reset
    // on its own to pass.
    layer3D->setWorldViewMatrix(someMatrix4x4(2.0f));
    layer3D->setProjectionMatrix(someMatrix4x4(3.0f));
    layer3D->setCommandBuffer(buffer3D.m_object);
    Held<IListOfObjects> materials(layer3D->getMutableMaterials(1));
    Held<IListOfObjects> lights(layer3D->getMutableLights(1));
    Held<IListOfObjects> commands(layer3D->getMutableComposedDrawCommands(1));
    layer3D->getDraw3DRenderingLayerReserved()->release_This();
    layer3D->getDraw3DRenderingLayerReserved()->init_This();
    EXPECT_EQ(*layer3D->getWorldViewMatrix(), Matrix4x4<float>());
    EXPECT_EQ(*layer3D->getProjectionMatrix(), Matrix4x4<float>());
    // The buffer and the three lists are counted one by one, so a member left out of the release
    // step shows up under its own name.
    EXPECT_EQ(buffer3D.othersReferences(), 0u);
    EXPECT_EQ(materials.othersReferences(), 0u);
    EXPECT_EQ(lights.othersReferences(), 0u);
    EXPECT_EQ(commands.othersReferences(), 0u);
    EXPECT_EQ(layer3D->getCommandBuffer(0), nullptr);
    EXPECT_EQ(layer3D->getMaterials(), nullptr);
    EXPECT_EQ(layer3D->getLights(), nullptr);
    EXPECT_EQ(layer3D->getComposedDrawCommands(), nullptr);
}

// A list that cannot be made (no application data any more) ends the
// process with the list's assertion (logged to the console here).
TEST(RenderingLayersDeathTest, AListThatCannotBeMadeIsAnAssertion)
{
    // m_condition is used twice, as the trace label and as the asserted text expected in the
    // output. The lambdas capture nothing, which lets them convert to plain function pointers.
    const struct {
        const char* m_condition;
        void (*m_request)(IDraw3DRenderingLayer*);
    } requests[] = {
        {"m_materials != NULL", [](IDraw3DRenderingLayer* p_layer) { p_layer->getMutableMaterials(0); }},
        {"m_lights != NULL", [](IDraw3DRenderingLayer* p_layer) { p_layer->getMutableLights(0); }},
        {"m_composedDrawCommands != NULL",
         [](IDraw3DRenderingLayer* p_layer) { p_layer->getMutableComposedDrawCommands(0); }},
    };
    for (const auto& request : requests) {
        SCOPED_TRACE(request.m_condition);
        // The block runs in a child process, so clearing the application data does not touch the
        // other rows. GoogleTest matches the pattern against stderr, which is why dup2 sends
        // stdout there. The layer has to be created before the data is cleared, so that the list
        // request is the step that fails.
        EXPECT_EXIT(
            {
                CoreSetup setup(true, false);
                dup2(2, 1);
                setup->m_graphicsInitialize = &graphicsInitialize;
                setup->graphicsInitialize();
                IDraw3DRenderingLayer* layer = vek_createObject<IDraw3DRenderingLayer>();
                vek_setApplicationData(nullptr);
                request.m_request(layer);
            },
            testing::ExitedWithCode(1), std::string("assert\\(") + request.m_condition + "\\)");
    }
    // Kept out of the table because its rows take a 3D layer; the steps are the same.
    EXPECT_EXIT(
        {
            CoreSetup setup(true, false);
            dup2(2, 1);
            setup->m_graphicsInitialize = &graphicsInitialize;
            setup->graphicsInitialize();
            IDraw2DRenderingLayer* layer = vek_createObject<IDraw2DRenderingLayer>();
            vek_setApplicationData(nullptr);
            layer->getMutableComposedDrawCommands(0);
        },
        testing::ExitedWithCode(1), "assert\\(m_composedDrawCommands != NULL\\)");
}

}  // namespace test_rendering_layers
