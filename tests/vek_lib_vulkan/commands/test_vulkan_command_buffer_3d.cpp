// The Vulkan 3D command buffer: the shadow mask of a bounding box against
// the shadow views, the shadow-caster states (rebuild and equality), its
// identity, and what it gives back when it goes, with and without a device.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/rendering/vek_w_uniform_buffer.h"
#include "vek_graphics/buffers/vek_shadow_caster_state.h"
#include "vek_graphics/device/vek_test_graphics_started.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_index_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_uniform_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_vertex_buffer.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_3d.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_3d_commands.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

namespace test_vulkan_command_buffer_3d {

using namespace vek;

// An object of class B that notes its name whenever it loses a reference;
// p_init for wrappers whose constructor leaves the implementation to make.
template <class B, bool p_init = false>
class Noted3DObject : public B {
public:
    Noted3DObject(std::vector<std::string>* p_notes, const char* p_name) : m_notes(p_notes), m_name(p_name)
    {
        // A plain if, so B must have initObjectInterface even where p_init is false.
        if (p_init) {
            B::initObjectInterface();
        }
    }
    void release() override
    {
        // Noted before the base call, because that call may destroy this object and m_notes and
        // m_name with it.
        m_notes->push_back(m_name);
        B::release();
    }

    // Not owned: the list has to outlive every object that notes into it.
    std::vector<std::string>* m_notes;
    std::string m_name;
};

Matrix4x4<float> commandBuffer3DTranslation(float p_x, float p_y, float p_z)
{
    // Relies on a new matrix being the identity. The translation sits in elements 12 to 14, the
    // last column of a column-major matrix.
    Matrix4x4<float> m;
    m.v[12] = p_x;
    m.v[13] = p_y;
    m.v[14] = p_z;
    return m;
}

// The shared mask of a box against the layer's shadow views, as the
// layer's draws record it.
int32_t commandBuffer3DMask(const VulkanCommandBuffer3D* p_commandBuffer, const Box<float>& p_box,
                            const Matrix4x4<float>* p_transform)
{
    return int32_t(computeShadowViewMask(p_commandBuffer->m_shadows, p_commandBuffer->m_shadowResolution, p_box,
                                         p_transform));
}

// Tests of the layer without a device. What the helpers put into m_objects is released once in
// TearDown, so a test must not release those objects itself.
class VulkanCommandBuffer3DTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Runs before the members are destroyed, so the objects go while the graphics module is
        // still started.
        for (IObject* object : m_objects) {
            object->release();
        }
    }

    // A command buffer without device whose shadow views are p_views.
    VulkanCommandBuffer3D* layer(const std::vector<Matrix4x4<float>>& p_views, uint32_t p_resolution)
    {
        VulkanCommandBuffer3D* commandBuffer = new VulkanCommandBuffer3D();
        for (const Matrix4x4<float>& view : p_views) {
            Draw3DShadow shadow;
            shadow.m_viewProjection = view;
            commandBuffer->m_shadows.pushBack(shadow);
        }
        // Set apart from the views, so a test can combine existing views with resolution 0.
        commandBuffer->m_shadowResolution = p_resolution;
        m_objects.push_back(commandBuffer);
        return commandBuffer;
    }

    // A material attribute whose device material's material has p_alphaMode;
    // p_depth 0 to 2 leaves out the material, the device material or both.
    IMaterialGraphicsAttribute* attribute(AlphaModeEnum p_alphaMode, int p_depth = 3)
    {
        IMaterialGraphicsAttribute* made = vek_createObject<IMaterialGraphicsAttribute>();
        m_objects.push_back(made);
        // Depth 3 builds the whole chain, 2 stops at a device material without material, and
        // anything less gives a bare attribute. For depth 0 the caller passes no attribute at all
        // instead of this one.
        if (p_depth >= 2) {
            IDeviceMaterial* deviceMaterial = vek_createObject<IDeviceMaterial>();
            m_objects.push_back(deviceMaterial);
            made->setDeviceMaterial(deviceMaterial);
            if (p_depth >= 3) {
                IMaterial* material = vek_createObject<IMaterial>();
                m_objects.push_back(material);
                material->setAlphaMode(p_alphaMode);
                deviceMaterial->setMaterial(material);
            }
        }
        return made;
    }

    // A queued vertex-buffer draw as the draw operation leaves it.
    VulkanDraw3DVertexBufferCommand* draw(VulkanCommandBuffer3D* p_layer, IMaterialGraphicsAttribute* p_attribute,
                                          bool_t p_bounds, int32_t p_mask, uint64_t p_vertexStamp = 7,
                                          uint64_t p_indexStamp = 8)
    {
        VulkanVertexBuffer* vertex = new VulkanVertexBuffer();
        VulkanIndexBuffer* index = new VulkanIndexBuffer();
        // The default stamps are not 0, because a stamp of 0 makes a draw impossible to describe
        // and would stop the rebuild.
        vertex->m_updateStamp = p_vertexStamp;
        index->m_updateStamp = p_indexStamp;
        VulkanDraw3DVertexBufferCommand* record = new VulkanDraw3DVertexBufferCommand();
        record->m_vertexBuffer = vertex;
        record->m_indexBuffer = index;
        record->setMaterialGraphicsAttribute(p_attribute);
        // Bounds and mask are stored as given and not checked against each other; a draw without
        // bounds is given mask -2 by the callers.
        record->m_hasBounds = p_bounds;
        record->m_shadowMask = p_mask;
        // Distinct values that the rebuild test looks for again in the caster state.
        record->m_firstIndex = 3;
        record->m_indexCount = 36;
        // The record and its two buffers are not put into m_objects; the record is reached through
        // the layer's list from here on.
        p_layer->getMutableDrawCommands().pushBack(record);
        return record;
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    vek_test::GraphicsStarted m_graphics;
    std::vector<IObject*> m_objects;
    std::vector<std::string> m_notes;
};

TEST_F(VulkanCommandBuffer3DTest, Identity)
{
    VulkanCommandBuffer3D* commandBuffer = layer({}, 0);
    EXPECT_EQ(String("VulkanCommandBuffer3D"), commandBuffer->getClassName());
    EXPECT_TRUE(commandBuffer->getClassGUID() == VEK_VULKAN_COMMAND_BUFFER_3D_CLASS_GUID);
    // The class answers to its own GUID and to that of the device command buffer it derives from,
    // but not to its 2D sibling's.
    EXPECT_EQ(1, commandBuffer->findClassGUID(VEK_VULKAN_COMMAND_BUFFER_3D_CLASS_GUID));
    EXPECT_EQ(1, commandBuffer->findClassGUID(VEK_DEVICE_COMMAND_BUFFER_3D_CLASS_GUID));
    EXPECT_EQ(0, commandBuffer->findClassGUID(VEK_VULKAN_COMMAND_BUFFER_2D_CLASS_GUID));
    EXPECT_EQ(static_cast<IObject*>(commandBuffer),
              commandBuffer->queryInterface(VEK_VULKAN_COMMAND_BUFFER_3D_CLASS_GUID));
    EXPECT_EQ(nullptr, commandBuffer->getGraphicsDevice(0));
    EXPECT_EQ(nullptr, commandBuffer->vulkanDevice());
    // The caster states start out invalid, the same state that a stopped rebuild leaves, so a
    // layer that was never rebuilt does not count as reusable.
    EXPECT_EQ(0, commandBuffer->m_shadowCasterStates.m_valid);
    EXPECT_TRUE(commandBuffer->m_backgroundColor == ColorRGB<float>(0, 0, 0));
    EXPECT_TRUE(commandBuffer->m_viewport == Rect<int>(0, 0, 0, 0));
    EXPECT_EQ(nullptr, commandBuffer->m_vkDescriptorSets);
    EXPECT_EQ(0u, commandBuffer->m_vertexBufferDrawCount);
    EXPECT_EQ(VK_NULL_HANDLE, commandBuffer->m_vkShadowFramebuffer);
}

TEST_F(VulkanCommandBuffer3DTest, ShadowMaskOfABoxAgainstTheViews)
{
    // The identity view keeps x and y in [-1, 1] and z in [0, 1].
    const Matrix4x4<float> identity;
    // This view subtracts 5 from x, so it sees what lies between x = 4 and x = 6; the other one
    // sees x from -6 to -4.
    const Matrix4x4<float> shiftedLeft = commandBuffer3DTranslation(-5.0f, 0.0f, 0.0f);
    const Matrix4x4<float> shiftedRight = commandBuffer3DTranslation(5.0f, 0.0f, 0.0f);
    // Two views more than the mask takes: bits 0 to 9 are set, which is 0x3FF, and views 10 and 11
    // are left out.
    const std::vector<Matrix4x4<float>> twelve(12, identity);
    // In m_mask bit i stands for view i. The value -2 is no set of views but the answer for a box
    // with a negative extent.
    struct Case {
        const char* m_name;
        std::vector<Matrix4x4<float>> m_views;
        uint32_t m_resolution;
        Box<float> m_box;
        const Matrix4x4<float>* m_transform;
        int32_t m_mask;
    };
    // A box is given as its corner and then its extents. The box from x = 4.5 to 5.5 lands at -0.5
    // to 0.5 in the first view, but at 4.5 and 9.5 onwards in the others, so only bit 0 is set.
    // The negative depth with resolution 0 gives -2 and not 0, so the box is checked before the
    // resolution. The two tolerance cases enclose the limit: 0.000005 outside the plane still
    // counts, 0.00002 does not.
    const Case cases[] = {
        {"inside the one view", {identity}, 1024, Box<float>(-0.5f, -0.5f, 0.2f, 1, 1, 0.5f), nullptr, 1},
        {"negative width", {identity}, 1024, Box<float>(0, 0, 0.5f, -0.1f, 1, 0), nullptr, -2},
        {"negative depth, even without resolution", {identity}, 0, Box<float>(0, 0, 0.5f, 0, 0, -1), nullptr, -2},
        {"flat box is a box", {identity}, 1024, Box<float>(0, 0, 0.5f, 0, 0, 0), nullptr, 1},
        {"resolution 0", {identity}, 0, Box<float>(-0.5f, -0.5f, 0.2f, 1, 1, 0.5f), nullptr, 0},
        {"touching the right plane", {identity}, 1024, Box<float>(1.0f, 0, 0.5f, 1, 0, 0), nullptr, 1},
        {"just within the tolerance", {identity}, 1024, Box<float>(1.000005f, 0, 0.5f, 1, 0, 0), nullptr, 1},
        {"beyond the tolerance", {identity}, 1024, Box<float>(1.00002f, 0, 0.5f, 1, 0, 0), nullptr, 0},
        {"behind the near plane", {identity}, 1024, Box<float>(0, 0, -0.5f, 0.1f, 0.1f, 0.4f), nullptr, 0},
        {"touching the far plane", {identity}, 1024, Box<float>(0, 0, 1.0f, 0.1f, 0.1f, 3.0f), nullptr, 1},
        {"only views it reaches", {shiftedLeft, identity, shiftedRight}, 1024, Box<float>(4.5f, 0, 0.5f, 1, 0, 0),
         nullptr, 1},
        {"ten views at most", twelve, 1024, Box<float>(0, 0, 0.5f, 0, 0, 0), nullptr, 0x3FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        VulkanCommandBuffer3D* commandBuffer = layer(c.m_views, c.m_resolution);
        EXPECT_EQ(c.m_mask, commandBuffer3DMask(commandBuffer, c.m_box, c.m_transform));
    }

    // The transform moves the box before the view sees it: view x transform.
    VulkanCommandBuffer3D* commandBuffer = layer({identity, shiftedLeft}, 512);
    // The box spans -0.25 to 0.25 in x, which only the identity view sees: mask 1. Moved by 5 it
    // spans 4.75 to 5.25, which only the shifted view brings back to the middle: bit 1, mask 2.
    const Box<float> box(-0.25f, -0.25f, 0.25f, 0.5f, 0.5f, 0.5f);
    const Matrix4x4<float> moved = commandBuffer3DTranslation(5.0f, 0.0f, 0.0f);
    EXPECT_EQ(1, commandBuffer3DMask(commandBuffer, box, nullptr));
    EXPECT_EQ(2, commandBuffer3DMask(commandBuffer, box, &moved));
    // A mirrored, grown box: the extent takes the plane's coefficients
    // without their sign; it still reaches the first view only.
    Matrix4x4<float> grown;
    // Scaling x by -8 makes the box span -2 to 2. With the sign kept, the half extent at one plane
    // would be -2 instead of 2, the distance 1 - 2 = -1, and the box would be lost. The shifted
    // view sees it from -7 to -3, so bit 1 stays clear.
    grown.v[0] = -8.0f;
    EXPECT_EQ(1, commandBuffer3DMask(commandBuffer, box, &grown));
}

TEST_F(VulkanCommandBuffer3DTest, RebuildSkipsOrStops)
{
    // Every case sits between two good casters: a skipped draw leaves three
    // or two states and a valid set, a draw that cannot be described stops
    // after the first caster and leaves the set invalid.
    enum Outcome { kDescribed, kSkipped, kStops };
    // The fields describe the middle draw only; m_depth is the p_depth of attribute().
    struct Case {
        const char* m_name;
        AlphaModeEnum m_alphaMode;
        int m_depth;
        bool_t m_bounds;
        int32_t m_mask;
        uint64_t m_vertexStamp;
        uint64_t m_indexStamp;
        Outcome m_outcome;
    };
    // The cases also fix the order of the checks: what skips a draw comes before what stops the
    // rebuild. A blend draw without bounds is skipped although missing bounds alone would stop,
    // and mask 0 is skipped even with a cutout material, zero stamps or no device material.
    const Case cases[] = {
        {"opaque bounded caster", VEK_ALPHA_MODE_OPAQUE, 3, 1, 5, 7, 8, kDescribed},
        {"blend casts no shadow", VEK_ALPHA_MODE_BLEND, 3, 1, 5, 7, 8, kSkipped},
        {"blend without bounds", VEK_ALPHA_MODE_BLEND, 3, 0, -2, 7, 8, kSkipped},
        {"mask 0 is in no view", VEK_ALPHA_MODE_CUTOUT, 3, 1, 0, 0, 0, kSkipped},
        {"mask 0 without material", VEK_ALPHA_MODE_OPAQUE, 1, 1, 0, 7, 8, kSkipped},
        {"cutout", VEK_ALPHA_MODE_CUTOUT, 3, 1, 5, 7, 8, kStops},
        {"default alpha mode", VEK_ALPHA_MODE_DEFAULT, 3, 1, 5, 7, 8, kStops},
        {"no bounds (-2)", VEK_ALPHA_MODE_OPAQUE, 3, 0, -2, 7, 8, kStops},
        {"vertex stamp 0", VEK_ALPHA_MODE_OPAQUE, 3, 1, 5, 0, 8, kStops},
        {"index stamp 0", VEK_ALPHA_MODE_OPAQUE, 3, 1, 5, 7, 0, kStops},
        {"no material", VEK_ALPHA_MODE_OPAQUE, 2, 1, 5, 7, 8, kStops},
        {"no device material", VEK_ALPHA_MODE_OPAQUE, 1, 1, 5, 7, 8, kStops},
        {"no attribute", VEK_ALPHA_MODE_OPAQUE, 0, 1, 5, 7, 8, kStops},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        VulkanCommandBuffer3D* commandBuffer = layer({}, 0);
        IMaterialGraphicsAttribute* opaque = attribute(VEK_ALPHA_MODE_OPAQUE);
        // Stamps, mask and transform differ from those of the other draws, so the first state can
        // be told apart from theirs.
        VulkanDraw3DVertexBufferCommand* first = draw(commandBuffer, opaque, 1, 1, 11, 12);
        first->m_hasTransform = 1;
        first->m_transform = commandBuffer3DTranslation(1, 2, 3);
        // A command that draws nothing: the rebuild has to pass over it without adding a state or
        // stopping.
        commandBuffer->getMutableDrawCommands().pushBack(new VulkanDraw3DClearDepthBufferCommand());
        draw(commandBuffer, c.m_depth == 0 ? nullptr : attribute(c.m_alphaMode, c.m_depth), c.m_bounds, c.m_mask,
             c.m_vertexStamp, c.m_indexStamp);
        // Mask 2 marks this caster; when it is found at the end of the states, the rebuild went on
        // past the middle draw.
        draw(commandBuffer, opaque, 1, 2);

        ShadowCasterStates& states = commandBuffer->m_shadowCasterStates;
        // Set beforehand, so a rebuild that stops has to clear the flag itself and cannot pass on
        // the initial 0.
        states.m_valid = 1;
        states.rebuild(commandBuffer->getDrawCommands(), 1);
        // Both outer casters and the middle one give 3, a skipped middle one 2, and a stop leaves
        // only the first caster.
        const size_t expected = c.m_outcome == kDescribed ? 3 : c.m_outcome == kSkipped ? 2 : 1;
        EXPECT_EQ(c.m_outcome != kStops, states.m_valid);
        ASSERT_EQ(expected, states.m_states.getSize());
        // The first state is complete even after a stop. The states gathered so far are kept, so
        // only m_valid tells that the set is partial.
        const ShadowCasterState& state = states.m_states.m_data[0];
        EXPECT_TRUE(state.m_transform == commandBuffer3DTranslation(1, 2, 3));
        EXPECT_EQ(11u, state.m_vertexBufferStamp);
        EXPECT_EQ(12u, state.m_indexBufferStamp);
        EXPECT_EQ(3u, state.m_firstIndex);
        EXPECT_EQ(36u, state.m_indexCount);
        EXPECT_EQ(1, state.m_shadowMask);
        const ShadowCasterState& last = states.m_states.m_data[expected - 1];
        if (c.m_outcome != kStops) {
            // No transform: the identity.
            EXPECT_TRUE(last.m_transform == Matrix4x4<float>());
            EXPECT_EQ(2, last.m_shadowMask);
        }
        if (c.m_outcome == kDescribed) {
            // The mask is taken over from the draw as it is, here 5 for views 0 and 2.
            EXPECT_EQ(c.m_mask, states.m_states.m_data[1].m_shadowMask);
        }

        // Switched off: emptied and invalid, whatever the draws.
        states.rebuild(commandBuffer->getDrawCommands(), 0);
        EXPECT_EQ(0, states.m_valid);
        EXPECT_EQ(0u, states.m_states.getSize());
    }
}

TEST_F(VulkanCommandBuffer3DTest, RebuildOfNoCastersIsValidAndStartsOver)
{
    VulkanCommandBuffer3D* commandBuffer = layer({}, 0);
    ShadowCasterStates& states = commandBuffer->m_shadowCasterStates;
    // A left-over state, which the rebuild has to drop before it gathers anything.
    states.m_states.pushBack(ShadowCasterState());
    states.rebuild(commandBuffer->getDrawCommands(), 1);
    // No casters is a complete description, unlike a rebuild that stopped, so the empty set is
    // valid.
    EXPECT_EQ(1, states.m_valid);
    EXPECT_EQ(0u, states.m_states.getSize());
}

TEST_F(VulkanCommandBuffer3DTest, EqualityComparesEveryFieldOfEveryState)
{
    // Every field gets a value of its own, so the first states of both sets match only if all
    // fields were copied.
    ShadowCasterState base;
    base.m_transform = commandBuffer3DTranslation(1, 0, 0);
    base.m_vertexBufferStamp = 4;
    base.m_indexBufferStamp = 5;
    base.m_firstIndex = 6;
    base.m_indexCount = 7;
    base.m_shadowMask = 3;
    ShadowCasterStates a;
    a.m_states.pushBack(base);
    a.m_states.pushBack(ShadowCasterState());
    ShadowCasterStates b;
    b.m_states.pushBack(base);
    b.m_states.pushBack(ShadowCasterState());
    // Only one side becomes valid. Whoever compares two sets has to check the flags separately.
    a.m_valid = 1;
    // The valid flags are not compared.
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);

    // A plain function pointer is enough, since the lambdas below capture nothing.
    struct Change {
        const char* m_name;
        void (*m_apply)(ShadowCasterState&);
    };
    // Each new value has to differ from the default state, which is what the change is applied to.
    // In the sign case -0.0f == 0.0f holds for floats, so only a comparison of the bytes can tell
    // the two apart.
    const Change changes[] = {
        {"transform", [](ShadowCasterState& s) { s.m_transform.v[5] = 1.0001f; }},
        // Bit for bit: -0 differs from 0.
        {"transform sign of zero", [](ShadowCasterState& s) { s.m_transform.v[1] = -0.0f; }},
        {"vertex stamp", [](ShadowCasterState& s) { s.m_vertexBufferStamp = 40; }},
        {"index stamp", [](ShadowCasterState& s) { s.m_indexBufferStamp = 50; }},
        {"first index", [](ShadowCasterState& s) { s.m_firstIndex = 9; }},
        {"index count", [](ShadowCasterState& s) { s.m_indexCount = 8; }},
        {"shadow mask", [](ShadowCasterState& s) { s.m_shadowMask = -2; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.m_name);
        // A new copy each time, so exactly one field differs. The change goes into the second
        // state, so a comparison that ended after the first would be noticed.
        ShadowCasterStates c = b;
        change.m_apply(c.m_states.m_data[1]);
        EXPECT_FALSE(a == c);
        EXPECT_TRUE(a != c);
    }
    ShadowCasterStates shorter;
    // These states are a prefix of those in a, so only the number of states differs.
    shorter.m_states.pushBack(base);
    EXPECT_FALSE(a == shorter);
    EXPECT_TRUE(ShadowCasterStates() == ShadowCasterStates());
}

TEST_F(VulkanCommandBuffer3DTest, WithoutDeviceNoVulkanCallIsMadeAndNothingLeaks)
{
    auto* probe = new Noted3DObject<VulkanImageTexture2D>(&m_notes, "probe");
    auto* volume = new Noted3DObject<VulkanImageTexture2D>(&m_notes, "volume");
    auto* atlas = new Noted3DObject<VulkanImageTexture2D>(&m_notes, "atlas");
    auto* environment = new Noted3DObject<WUniformBuffer, true>(&m_notes, "environment");
    auto* deviceEnvironment = new Noted3DObject<VulkanUniformBuffer>(&m_notes, "deviceEnvironment");
    VulkanCommandBuffer3D* commandBuffer = new VulkanCommandBuffer3D();
    for (IObject* object : std::vector<IObject*>{probe, volume, atlas, environment, deviceEnvironment}) {
        // This is the reference the layer gives back. A new object counts 0, so it stands at 1
        // here and at 0 once the layer is gone, still alive for the checks below.
        object->addRef();
    }
    // Assigned directly without another addRef: the layer's fields take over the reference made
    // above.
    commandBuffer->m_environmentProbeTexture = probe;
    commandBuffer->m_lightVolumeTexture = volume;
    commandBuffer->m_shadowAtlas = atlas;
    commandBuffer->m_environmentUniformBuffer = environment;
    commandBuffer->m_environmentDeviceUniformBuffer = deviceEnvironment;
    // Handles that would crash any Vulkan call: none is made without a device.
    commandBuffer->m_vkCommandPool = reinterpret_cast<VkCommandPool>(uintptr_t(0x10));
    commandBuffer->m_vkCommandBuffer = reinterpret_cast<VkCommandBuffer>(uintptr_t(0x20));
    commandBuffer->m_vkDescriptorPool = reinterpret_cast<VkDescriptorPool>(uintptr_t(0x30));
    commandBuffer->m_vkShadowFramebuffer = reinterpret_cast<VkFramebuffer>(uintptr_t(0x40));
    // The layer has no further references, so this destroys it at once.
    commandBuffer->release();
    // Each object is noted exactly once and in this order. Without a device there is no pool for
    // the atlas, so it is simply released as the last one.
    EXPECT_EQ((std::vector<std::string>{"probe", "environment", "deviceEnvironment", "volume", "atlas"}), m_notes);
    for (IObject* object : std::vector<IObject*>{probe, volume, atlas, environment, deviceEnvironment}) {
        // A count of 0 means the layer gave back its one reference and no more; the release that
        // follows destroys the object.
        EXPECT_EQ(0u, object->getReferenceCount());
        object->release();
    }
}

// Stand-ins for the Vulkan calls of the destruction: they note the handle
// and never reach the driver, so the fields can hold made-up handles.
struct CommandBuffer3DCalls {
    static std::vector<std::string>*& notes()
    {
        static std::vector<std::string>* s_notes = nullptr;
        return s_notes;
    }
    // The text of %p depends on the platform, so expected entries must be built with this function
    // too and not written out.
    static std::string handle(const char* p_what, const void* p_handle)
    {
        char text[64];
        snprintf(text, sizeof(text), "%s %p", p_what, p_handle);
        return text;
    }
    static void VKAPI_CALL freeCommandBuffers(VkDevice, VkCommandPool p_pool, uint32_t p_count,
                                              const VkCommandBuffer* p_buffers)
    {
        // Only the first buffer is named; any count other than 1 adds " many", so freeing both
        // command buffers in one call would not match the expected notes.
        notes()->push_back(handle("free", p_buffers[0]) + handle(" of", p_pool) + (p_count == 1 ? "" : " many"));
    }
    static void VKAPI_CALL destroyDescriptorPool(VkDevice, VkDescriptorPool p_pool, const VkAllocationCallbacks*)
    {
        notes()->push_back(handle("pool", p_pool));
    }
    static void VKAPI_CALL destroyFramebuffer(VkDevice, VkFramebuffer p_framebuffer, const VkAllocationCallbacks*)
    {
        notes()->push_back(handle("framebuffer", p_framebuffer));
    }
};

// A real device whose calls for freeing command buffers and destroying descriptor pools and
// framebuffers only leave notes. The other entry points still reach the driver.
class VulkanCommandBuffer3DDeviceTest : public vek_test::VulkanDeviceTest {
protected:
    void SetUp() override
    {
        VulkanDeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        m_real = m_device->m_vk;
        CommandBuffer3DCalls::notes() = &m_notes;
        m_device->m_vk.vkFreeCommandBuffers = &CommandBuffer3DCalls::freeCommandBuffers;
        m_device->m_vk.vkDestroyDescriptorPool = &CommandBuffer3DCalls::destroyDescriptorPool;
        m_device->m_vk.vkDestroyFramebuffer = &CommandBuffer3DCalls::destroyFramebuffer;
    }

    void TearDown() override
    {
        if (m_device != nullptr) {
            m_device->m_vk = m_real;
        }
        CommandBuffer3DCalls::notes() = nullptr;
        VulkanDeviceTest::TearDown();
    }

    template <typename T>
    static T fake(uintptr_t p_value)
    {
        // Works where all Vulkan handles are pointers, as on 64-bit platforms. The values are
        // never dereferenced, only noted and compared.
        return reinterpret_cast<T>(p_value);
    }

    VulkanDeviceEntryPoints m_real;
    std::vector<std::string> m_notes;
};

TEST_F(VulkanCommandBuffer3DDeviceTest, DestructionOrderAndWhereTheAtlasGoes)
{
    ASSERT_EQ(1, m_device->prepareShadowRenderPass());
    // m_framebuffer and m_valid set up the layer; m_pooled is whether the atlas must end up in the
    // device's m_textureFramebuffers.
    struct Case {
        const char* m_name;
        bool m_framebuffer;
        bool_t m_valid;
        bool m_pooled;
    };
    const Case cases[] = {
        // Rendered for this layer and not reusable: back to the pool.
        {"rendered, casters invalid", true, 0, true},
        // Rendered and reusable: the device may hold the atlas as the next
        // frame's; only the framebuffer goes.
        {"rendered, casters valid", true, 1, false},
        // Reused from the last frame: no framebuffer of its own.
        {"reused", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        auto* probe = new Noted3DObject<VulkanImageTexture2D>(&m_notes, "probe");
        auto* volume = new Noted3DObject<VulkanImageTexture2D>(&m_notes, "volume");
        auto* atlas = new Noted3DObject<VulkanImageTexture2D>(&m_notes, "atlas");
        auto* environment = new Noted3DObject<WUniformBuffer, true>(&m_notes, "environment");
        auto* deviceEnvironment = new Noted3DObject<VulkanUniformBuffer>(&m_notes, "deviceEnvironment");
        for (IObject* object : std::vector<IObject*>{probe, volume, atlas, environment, deviceEnvironment}) {
            object->addRef();
        }
        VulkanCommandBuffer3D* commandBuffer = new VulkanCommandBuffer3D();
        // With a device set, the layer makes its Vulkan calls, unlike in the test without one.
        commandBuffer->setGraphicsDevice(m_device->outermostDevice());
        commandBuffer->m_environmentProbeTexture = probe;
        commandBuffer->m_lightVolumeTexture = volume;
        commandBuffer->m_shadowAtlas = atlas;
        commandBuffer->m_environmentUniformBuffer = environment;
        commandBuffer->m_environmentDeviceUniformBuffer = deviceEnvironment;
        commandBuffer->m_vkCommandPool = fake<VkCommandPool>(0x10);
        commandBuffer->m_vkCommandBuffer = fake<VkCommandBuffer>(0x20);
        // Comes from the same command pool as the main command buffer, so both are expected to be
        // freed to 0x10.
        commandBuffer->m_vkShadowCommandBuffer = fake<VkCommandBuffer>(0x28);
        commandBuffer->m_vkDescriptorPool = fake<VkDescriptorPool>(0x30);
        // The layer has to delete this array. The sets themselves go with their descriptor pool,
        // so no call for them is expected.
        commandBuffer->m_vkDescriptorSets = new VkDescriptorSet[2]();
        commandBuffer->m_vkShadowFramebuffer = c.m_framebuffer ? fake<VkFramebuffer>(0x40) : VK_NULL_HANDLE;
        commandBuffer->m_shadowCasterStates.m_valid = c.m_valid;
        // Drops what the previous case noted in its last loop, where the objects are released for
        // good.
        m_notes.clear();
        commandBuffer->release();

        // The part that is the same in every case: first the framework objects except the atlas,
        // then the command buffers one by one, then the descriptor pool.
        std::vector<std::string> expected = {
            "probe",
            "environment",
            "deviceEnvironment",
            "volume",
            CommandBuffer3DCalls::handle("free", fake<void*>(0x20)) + CommandBuffer3DCalls::handle(" of", fake<void*>(0x10)),
            CommandBuffer3DCalls::handle("free", fake<void*>(0x28)) + CommandBuffer3DCalls::handle(" of", fake<void*>(0x10)),
            CommandBuffer3DCalls::handle("pool", fake<void*>(0x30)),
        };
        // With invalid casters the framebuffer moves into the pool along with the atlas, and a
        // reused atlas comes without one, so only this combination destroys it. It goes before the
        // atlas it was made for.
        if (c.m_framebuffer && c.m_valid) {
            expected.push_back(CommandBuffer3DCalls::handle("framebuffer", fake<void*>(0x40)));
        }
        if (!c.m_pooled) {
            expected.push_back("atlas");
        }
        EXPECT_EQ(expected, m_notes);
        // All cases share one device, so the expected 0 also depends on an earlier case having
        // emptied the pool.
        ASSERT_EQ(c.m_pooled ? 1u : 0u, m_device->m_textureFramebuffers.getSize());
        if (c.m_pooled) {
            // The pool took over the layer's reference.
            const auto& pair = *m_device->m_textureFramebuffers.begin();
            EXPECT_EQ(static_cast<VulkanImageTexture2D*>(atlas), pair.m_first);
            EXPECT_EQ(fake<VkFramebuffer>(0x40), pair.m_second);
            // The layer did not release the atlas. The test does it in the pool's place, which
            // brings the count to 0 like that of the other objects.
            EXPECT_EQ(1u, atlas->getReferenceCount());
            atlas->release();
            // The entry must not stay: its framebuffer is made up and must not reach the driver,
            // and the atlas is destroyed just below.
            m_device->m_textureFramebuffers.clear();
        }
        for (IObject* object : std::vector<IObject*>{probe, volume, atlas, environment, deviceEnvironment}) {
            EXPECT_EQ(0u, object->getReferenceCount());
            object->release();
        }
    }
}

TEST_F(VulkanCommandBuffer3DDeviceTest, AfterTheDeviceReleasedItsVulkanObjectsNoVulkanCallIsMade)
{
    ASSERT_EQ(1, m_device->prepareShadowRenderPass());
    auto* atlas = new Noted3DObject<VulkanImageTexture2D>(&m_notes, "atlas");
    auto* environment = new Noted3DObject<WUniformBuffer, true>(&m_notes, "environment");
    VulkanCommandBuffer3D* commandBuffer = new VulkanCommandBuffer3D();
    commandBuffer->setGraphicsDevice(m_device->outermostDevice());
    // No addRef for these two: they count 0, so the layer's release destroys them and the test
    // must not touch them afterwards.
    commandBuffer->m_shadowAtlas = atlas;
    commandBuffer->m_environmentUniformBuffer = environment;
    commandBuffer->m_vkCommandPool = fake<VkCommandPool>(0x10);
    commandBuffer->m_vkCommandBuffer = fake<VkCommandBuffer>(0x20);
    commandBuffer->m_vkDescriptorPool = fake<VkDescriptorPool>(0x30);
    // A framebuffer of its own and caster states still invalid: with a live VkDevice this is the
    // combination that puts the atlas into the pool.
    commandBuffer->m_vkShadowFramebuffer = fake<VkFramebuffer>(0x40);
    // As the device's release leaves it: its VkDevice is gone.
    const VkDevice vkDevice = m_device->m_vkDevice;
    m_device->m_vkDevice = VK_NULL_HANDLE;
    m_notes.clear();
    commandBuffer->release();
    // Put back before the checks, because TearDown needs the handle to take down the real device.
    m_device->m_vkDevice = vkDevice;
    // The framework objects still go; the atlas is not pooled with a
    // framebuffer nobody can destroy.
    EXPECT_EQ((std::vector<std::string>{"environment", "atlas"}), m_notes);
    EXPECT_EQ(0u, m_device->m_textureFramebuffers.getSize());
}

}  // namespace test_vulkan_command_buffer_3d
