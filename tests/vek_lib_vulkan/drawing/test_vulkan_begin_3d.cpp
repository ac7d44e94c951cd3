// Beginning a 3D layer on a started device: the refusals, a new command
// buffer for every begin, the environment values set by member index and
// name, the depth remap of the projection, the probe yaw in turns, the
// shadow resolution clamp, the choice of light volume and of environment
// probe, and when the layer renders into a linear target.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/rendering/vek_draw_environments.h"
#include "vek_common/rendering/vek_i_device_command_buffer_2d.h"
#include "vek_common/rendering/vek_i_device_command_buffer_3d.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_3d.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_3d_commands.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

namespace test_vulkan_begin_3d {

using namespace vek;

// The tests steer a begin by writing the environment and a few device fields (viewport, scissor,
// image size limit, depth format), then compare the fields of the new layer and the numbered slots
// of its environment uniform buffer. Layers and textures made through the fixture go onto one list
// that is released in TearDown, so a test that ends a layer early must take it off that list
// first. Textures here are bare objects without an image: the choices under test depend on their
// class, device, size and pixel format. A second device is made only for tests that need a texture
// from elsewhere.
const char* const kBegin3D = "VulkanGraphicsDevice::beginCommandBuffer3D(";

class VulkanBegin3DTest : public vek_test::VulkanDeviceTest {
protected:
    // Releases the listed objects first, then the second device that some of the textures name as
    // theirs, and leaves the fixture's own device to the base class at the end. A texture can come
    // up before the layer that took it; the layer's own reference covers it until the layer is
    // released in turn.
    void TearDown() override
    {
        for (IObject* object : m_objects) {
            object->release();
        }
        m_objects.clear();
        if (m_otherDevice != nullptr) {
            m_otherDevice->release();
        }
        VulkanDeviceTest::TearDown();
    }

    // The new command buffer, released by the fixture.
    VulkanCommandBuffer3D* begin(const Draw3DEnvironment& p_environment, IDeviceCommandBuffer3D* p_update = nullptr)
    {
        IDeviceCommandBuffer3D* made = m_device->beginCommandBuffer3D(p_update, p_environment);
        if (made == nullptr) {
            return nullptr;
        }
        // The layer starts without references, so the single release in TearDown is all it needs.
        EXPECT_EQ(0u, made->getReferenceCount());
        EXPECT_TRUE(made->getClassGUID() == VEK_VULKAN_COMMAND_BUFFER_3D_CLASS_GUID);
        // Reached only for a layer that was made, so a refused begin puts no null on the list.
        m_objects.push_back(made);
        return const_cast<VulkanCommandBuffer3D*>(vek_classObjectOf<VulkanCommandBuffer3D>(made));
    }

    // A Vulkan image texture (no image) of p_device, or of this device.
    VulkanImageTexture2D* texture(uint32_t p_width, uint32_t p_height, PixelFormatEnum p_format,
                                  IObject* p_device = nullptr)
    {
        VulkanImageTexture2D* made = new VulkanImageTexture2D();
        // The outermost device is also what a layer reports as its graphics device, so a texture
        // made with the default belongs to the same device as the layers.
        made->setGraphicsDevice(p_device != nullptr ? p_device : m_device->outermostDevice());
        made->setWidth(p_width);
        made->setHeight(p_height);
        made->setPixelFormat(p_format);
        m_objects.push_back(made);
        return made;
    }

    // Makes the second device on the first call and returns the same one afterwards; TearDown
    // releases it.
    IObject* otherDevice()
    {
        if (m_otherDevice == nullptr) {
            m_otherDevice = createDevice();
        }
        return m_otherDevice->outermostDevice();
    }

    size_t countIn(const std::string& p_text) const { return m_x11->countInLog(p_text); }

    // Each entry is owed exactly one release, made in TearDown. Take an entry off before releasing
    // it by hand.
    std::vector<IObject*> m_objects;
    // Stays null unless otherDevice() is called.
    VulkanGraphicsDevice* m_otherDevice = nullptr;
};

TEST_F(VulkanBegin3DTest, NewBufferHoldsACopyOfTheEnvironment)
{
    // Viewport and scissor share no number, so mixing them up would show in the copies.
    m_device->m_viewport = Rect<int>(3, 4, 150, 100);
    m_device->m_scissor = Rect<int>(5, 6, 70, 80);
    Draw3DEnvironment environment;
    environment.m_worldViewMatrix.v[12] = 7.0f;
    environment.m_worldViewMatrix.v[1] = 0.5f;
    environment.m_fogMaxDecay = ColorRGB<float>(0.1f, 0.2f, 0.3f);
    environment.m_fogStartDistance = 11.0f;
    environment.m_fogEndDistance = 42.0f;
    environment.m_time = 2.5f;
    environment.m_backgroundColor = ColorRGB<float>(0.4f, 0.5f, 0.6f);
    environment.m_exposureStops = -1.5f;
    environment.m_toneMapping = 1;
    // 45 degrees are 45 / 360 = 0.125 turns, the value expected in slot 8.
    environment.m_environmentProbeYaw = 45.0f;
    environment.m_environmentProbeIntensity = 0.75f;
    Draw3DLight light;
    light.m_type = 3;
    light.m_color = ColorRGB<float>(1.0f, 0.5f, 0.25f);
    light.m_intensity = 9.0f;
    light.m_range = 12.0f;
    light.m_innerAngle = 10.0f;
    light.m_outerAngle = 30.0f;
    light.m_castShadows = 1;
    light.m_shadowDistance = 33.0f;
    light.m_shadowBias = 0.01f;
    light.m_direction = Vector3<float>(0, -1, 0);
    light.m_position = Vector3<float>(1, 2, 3);
    // A default light goes first, so that the filled one sits at index 1 and the checks cover the
    // order as well as the count. The shadow's light index refers to it.
    environment.m_lights.pushBack(Draw3DLight());
    environment.m_lights.pushBack(light);
    Draw3DShadow shadow;
    shadow.m_viewProjection.v[0] = 0.5f;
    shadow.m_lightIndex = 1;
    shadow.m_bias = 0.02f;
    shadow.m_nearDistance = 0.1f;
    shadow.m_farDistance = 50.0f;
    shadow.m_cascadeEnd = 30.0f;
    shadow.m_cascadeBlendStart = 25.0f;
    environment.m_shadows.pushBack(shadow);
    // With a single view the whole image limit is available, so 512 passes the clamp unchanged.
    environment.m_shadowResolution = 512;
    environment.m_shadowFilterRadius = 5;
    environment.m_shadowDistance = 80.0f;
    environment.m_shadowsEnabled = 1;
    environment.m_sceneLightsEnabled = 1;

    VulkanCommandBuffer3D* commandBuffer = begin(environment);
    ASSERT_NE(nullptr, commandBuffer);
    EXPECT_EQ(m_device->outermostDevice(), commandBuffer->getGraphicsDevice(0));
    EXPECT_EQ(m_device, commandBuffer->vulkanDevice());
    EXPECT_EQ(m_device->m_vkGraphicsCommandPool, commandBuffer->m_vkCommandPool);
    EXPECT_TRUE(commandBuffer->getWorldViewMatrix() == environment.m_worldViewMatrix);
    EXPECT_EQ(0u, commandBuffer->getDrawCommands().getSize());
    // Unlike a 2D layer, which has its device buffer right after the begin, a 3D layer has none
    // yet: many of its members are still unset.
    EXPECT_EQ(nullptr, commandBuffer->m_environmentDeviceUniformBuffer);
    EXPECT_EQ(nullptr, commandBuffer->m_environmentProbeTexture);
    EXPECT_EQ(nullptr, commandBuffer->m_lightVolumeTexture);
    EXPECT_EQ(VK_NULL_HANDLE, commandBuffer->m_vkCommandBuffer);

    // Stops the test before index 1 is read from a shorter array.
    ASSERT_EQ(2u, commandBuffer->m_lights.getSize());
    const Draw3DLight& copied = commandBuffer->m_lights.m_data[1];
    EXPECT_EQ(3u, copied.m_type);
    EXPECT_TRUE(copied.m_color == light.m_color);
    EXPECT_EQ(9.0f, copied.m_intensity);
    EXPECT_EQ(12.0f, copied.m_range);
    EXPECT_EQ(10.0f, copied.m_innerAngle);
    EXPECT_EQ(30.0f, copied.m_outerAngle);
    EXPECT_EQ(1, copied.m_castShadows);
    EXPECT_EQ(33.0f, copied.m_shadowDistance);
    EXPECT_EQ(0.01f, copied.m_shadowBias);
    EXPECT_TRUE(copied.m_direction == light.m_direction);
    EXPECT_TRUE(copied.m_position == light.m_position);
    ASSERT_EQ(1u, commandBuffer->m_shadows.getSize());
    const Draw3DShadow& view = commandBuffer->m_shadows.m_data[0];
    EXPECT_TRUE(view.m_viewProjection == shadow.m_viewProjection);
    EXPECT_EQ(1, view.m_lightIndex);
    EXPECT_EQ(0.02f, view.m_bias);
    EXPECT_EQ(0.1f, view.m_nearDistance);
    EXPECT_EQ(50.0f, view.m_farDistance);
    EXPECT_EQ(30.0f, view.m_cascadeEnd);
    EXPECT_EQ(25.0f, view.m_cascadeBlendStart);
    EXPECT_EQ(512u, commandBuffer->m_shadowResolution);
    EXPECT_EQ(5u, commandBuffer->m_shadowFilterRadius);
    EXPECT_EQ(80.0f, commandBuffer->m_shadowDistance);
    EXPECT_EQ(1, commandBuffer->m_shadowsEnabled);
    EXPECT_TRUE(commandBuffer->m_viewport == Rect<int>(3, 4, 150, 100));
    EXPECT_TRUE(commandBuffer->m_scissor == Rect<int>(5, 6, 70, 80));
    EXPECT_TRUE(commandBuffer->m_backgroundColor == environment.m_backgroundColor);
    EXPECT_EQ(-1.5f, commandBuffer->m_exposureStops);
    EXPECT_EQ(1, commandBuffer->m_toneMapping);
    EXPECT_EQ(0, commandBuffer->m_linearTargetRendering);

    // The values by member index and name; 10 to 39 wait for the end.
    IUniformBuffer* values = commandBuffer->m_environmentUniformBuffer;
    ASSERT_NE(nullptr, values);
    EXPECT_EQ(String("environment"), values->getName());
    // Unset members still have their slot, so the count is that of the whole layout, with indices
    // 0 to 40.
    ASSERT_EQ(41u, values->getUniforms().getSize());
    const char* const names[] = {"projectionMatrix", "worldViewMatrix", "time", "fogStartDistance", "fogEndDistance",
                                 "fogMaxDecay", "lightVolumeTransformMatrix", "lightVolumeEnabled",
                                 "environmentProbeYawTurns", "environmentProbeIntensity"};
    for (uint32_t i = 0; i < 10; ++i) {
        ASSERT_NE(nullptr, values->getUniform(i)) << names[i];
        EXPECT_EQ(String(names[i]), values->getUniform(i)->getName());
    }
    for (uint32_t i = 10; i < 40; ++i) {
        EXPECT_EQ(nullptr, values->getUniform(i)) << "member " << i;
    }
    // The last member is set at the begin although it lies behind the gap of unset ones.
    ASSERT_NE(nullptr, values->getUniform(40));
    EXPECT_EQ(String("sceneLightsEnabled"), values->getUniform(40)->getName());
    EXPECT_EQ(1u, values->getUniform(40)->getValueUInt32());
    EXPECT_TRUE(values->getUniform(1)->getValueMatrix4x4Float() == environment.m_worldViewMatrix);
    EXPECT_EQ(2.5f, values->getUniform(2)->getValueFloat());
    EXPECT_EQ(11.0f, values->getUniform(3)->getValueFloat());
    EXPECT_EQ(42.0f, values->getUniform(4)->getValueFloat());
    EXPECT_TRUE(values->getUniform(5)->getValueColorRGBFloat() == environment.m_fogMaxDecay);
    // No light volume was given, so the transform stays at its default and the mode in slot 7 is
    // 0.
    EXPECT_TRUE(values->getUniform(6)->getValueMatrix4x4Float() == Matrix4x4<float>());
    EXPECT_EQ(0u, values->getUniform(7)->getValueUInt32());
    EXPECT_EQ(0.125f, values->getUniform(8)->getValueFloat());
    EXPECT_EQ(0.75f, values->getUniform(9)->getValueFloat());

    // Switching the lights off must write a 0 into the slot, not leave the slot empty.
    environment.m_sceneLightsEnabled = 0;
    VulkanCommandBuffer3D* unlit = begin(environment);
    ASSERT_NE(nullptr, unlit);
    EXPECT_EQ(0u, unlit->m_environmentUniformBuffer->getUniform(40)->getValueUInt32());
}

TEST_F(VulkanBegin3DTest, ProjectionDepthRowIsRemappedToVulkanDepth)
{
    // A usual perspective: row 2 (0, 0, a, b), row 3 (0, 0, -1, 0).
    Draw3DEnvironment environment;
    environment.m_projectionMatrix.setPerspective(60.0f, 1.5f, 0.5f, 100.0f);
    // A copy, because the environment's matrix is overwritten in the second half of the test.
    const Matrix4x4<float> p = environment.m_projectionMatrix;
    // The formulas below rest on this -1 in row 3: it makes w the distance in front of the camera.
    ASSERT_EQ(-1.0f, p.v[11]);
    const float a = p.v[10];
    const float b = p.v[14];
    VulkanCommandBuffer3D* commandBuffer = begin(environment);
    ASSERT_NE(nullptr, commandBuffer);
    const Matrix4x4<float>& remapped = commandBuffer->m_environmentUniformBuffer->getUniform(0)->getValueMatrix4x4Float();
    EXPECT_EQ(0.0f, remapped.v[2]);
    EXPECT_EQ(0.0f, remapped.v[6]);
    // Row 2 becomes half the sum of rows 2 and 3, so a turns into (a + -1) / 2 and b into (b + 0)
    // / 2. With near 0.5 and far 100, a is about -1.01005 and b about -1.00503, which gives about
    // -1.00503 and -0.50251.
    EXPECT_FLOAT_EQ((a - 1.0f) / 2.0f, remapped.v[10]);
    EXPECT_FLOAT_EQ(b / 2.0f, remapped.v[14]);
    // These are all the elements outside row 2. They must pass through unchanged, hence the exact
    // comparison.
    for (int k : {0, 1, 3, 4, 5, 7, 8, 9, 11, 12, 13, 15}) {
        EXPECT_EQ(p.v[k], remapped.v[k]) << "element " << k;
    }
    // The near plane lands on depth 0 and the far plane on depth 1.
    for (const float distance : {0.5f, 100.0f}) {
        // The camera looks along negative z, so a point at a given distance has z = -distance. At
        // 0.5 the two terms, 0.50251 and -0.50251, cancel out; at 100 they give 100.503 - 0.503 =
        // 100, which divided by w = 100 is 1.
        const float z = remapped.v[10] * -distance + remapped.v[14];
        const float w = remapped.v[11] * -distance + remapped.v[15];
        EXPECT_NEAR(distance == 0.5f ? 0.0f : 1.0f, z / w, 1e-5f);
    }

    // Every column: row 2 becomes the mean of rows 2 and 3.
    for (int k = 0; k < 16; ++k) {
        // The numbers 1 to 16 make every element different, so a mix-up of rows and columns cannot
        // go unnoticed.
        environment.m_projectionMatrix.v[k] = float(k + 1);
    }
    commandBuffer = begin(environment);
    ASSERT_NE(nullptr, commandBuffer);
    const Matrix4x4<float>& mixed = commandBuffer->m_environmentUniformBuffer->getUniform(0)->getValueMatrix4x4Float();
    for (int c = 0; c < 4; ++c) {
        // Column 0 holds 1, 2, 3, 4, so its row 2 becomes (3 + 4) * 0.5 = 3.5; in column 3 it is
        // (15 + 16) * 0.5 = 15.5. Halves like these are exact in a float.
        EXPECT_EQ((float(4 * c + 3) + float(4 * c + 4)) * 0.5f, mixed.v[4 * c + 2]) << "column " << c;
        EXPECT_EQ(float(4 * c + 4), mixed.v[4 * c + 3]) << "column " << c;
    }
}

TEST_F(VulkanBegin3DTest, ProbeYawInTurnsKeepsItsSign)
{
    // Degrees in, turns out, with whole turns dropped. 450 leaves 90, which is 0.25; -450 leaves
    // -90, which is -0.25 and is not wrapped round to 0.75. Multiples of 360 leave zero, and -0.0
    // compares equal to 0.0.
    const float cases[][2] = {{-90.0f, -0.25f}, {450.0f, 0.25f}, {0.0f, 0.0f},    {720.0f, 0.0f},
                              {-450.0f, -0.25f}, {180.0f, 0.5f}, {-360.0f, -0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        Draw3DEnvironment environment;
        environment.m_environmentProbeYaw = c[0];
        VulkanCommandBuffer3D* commandBuffer = begin(environment);
        ASSERT_NE(nullptr, commandBuffer);
        // Quarter and half turns are exact in binary, so no tolerance is needed.
        EXPECT_EQ(c[1], commandBuffer->m_environmentUniformBuffer->getUniform(8)->getValueFloat());
    }
}

TEST_F(VulkanBegin3DTest, ShadowResolutionFitsTheAtlasIntoTheLargestImage)
{
    // A reference into the device's own properties: assigning to it changes the limit that the
    // next begin sees. The real value is kept and put back at the end.
    uint32_t& limit = m_device->m_vkPhysicalDeviceProperties.limits.maxImageDimension2D;
    const uint32_t realLimit = limit;
    // A fixed limit makes the expected numbers independent of the driver that runs the test.
    limit = 16384;
    const uint32_t cases[][3] = {
        // views, asked, kept
        {10, 8192, 4096},  // 4 columns, 3 rows
        {12, 8192, 4096},  // only the first ten views count
        {5, 8192, 5461},   // 3 columns, 2 rows
        {4, 8192, 8192},   // 2 x 2
        {1, 20000, 16384}, // the limit itself
        {0, 20000, 16384}, // no views: divided by 1
        {10, 1024, 1024},  // already small enough
        {10, 0, 0},        // shadows off
    };
    // The kept value is the smaller of the one asked for and the limit divided by the number of
    // columns, rounded down. Five views need 3 columns, and 16384 / 3 = 5461.33 becomes 5461, so
    // the atlas is 16383 wide and fits. Ten views need 4 columns, which gives 4096.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c[0]) + " views, " + std::to_string(c[1]));
        Draw3DEnvironment environment;
        for (uint32_t i = 0; i < c[0]; ++i) {
            // Default views are enough, as only their number affects the resolution.
            environment.m_shadows.pushBack(Draw3DShadow());
        }
        environment.m_shadowResolution = c[1];
        VulkanCommandBuffer3D* commandBuffer = begin(environment);
        ASSERT_NE(nullptr, commandBuffer);
        EXPECT_EQ(c[2], commandBuffer->m_shadowResolution);
        // Only the resolution is reduced; the layer still holds every view it was given, all
        // twelve in the second case.
        EXPECT_EQ(c[0], commandBuffer->m_shadows.getSize());
    }
    limit = realLimit;
}

TEST_F(VulkanBegin3DTest, FirstUsableLightVolumeIsTaken)
{
    IDeviceImageTexture2D* plain = vek_createObject<IDeviceImageTexture2D>();
    ASSERT_NE(nullptr, plain);
    m_objects.push_back(plain);
    // A Vulkan texture like the usable ones, except that it names the second device as its own.
    VulkanImageTexture2D* foreign = texture(4, 4, VEK_PIXEL_FORMAT_RGBA_32, otherDevice());
    VulkanImageTexture2D* own = texture(4, 4, VEK_PIXEL_FORMAT_RGBA_32);
    VulkanImageTexture2D* later = texture(4, 4, VEK_PIXEL_FORMAT_RGBA_32);
    char plainText[160];
    snprintf(plainText, sizeof(plainText),
             "Light volume texture:0x%p is not a Vulkan image texture 2D. Skipping light volume",
             static_cast<void*>(plain));
    char foreignText[160];
    // The address is taken from the interface pointer, which can differ from the address of the
    // Vulkan object when a class has several bases.
    snprintf(foreignText, sizeof(foreignText),
             "Light volume texture:0x%p has been created by a different graphics device. Skipping light volume",
             static_cast<void*>(static_cast<IDeviceImageTexture2D*>(foreign)));

    LightVolume none;
    LightVolume notVulkan;
    notVulkan.m_texture = plain;
    // A factor above 0 on a volume that gets skipped: it must not switch the fog on, as the "none
    // usable" case with its mode of 0 shows.
    notVulkan.m_fogFactor = 1.0f;
    LightVolume ofAnotherDevice;
    ofAnotherDevice.m_texture = foreign;
    LightVolume usable;
    usable.m_texture = own;
    usable.m_transform.v[13] = 6.0f;
    usable.m_fogMaxDecay = ColorRGB<float>(0.7f, 0.8f, 0.9f);
    // Differs from the usable one only in its texture, so the texture pointer tells which of the
    // two was taken.
    LightVolume second = usable;
    second.m_texture = later;
    const ColorRGB<float> fog(0.1f, 0.1f, 0.2f);

    // The mode is the value expected in slot 7: 0 without a volume, 1 with one, and 2 when its fog
    // factor is above 0 as well. The factor of a case is given to the usable volume alone.
    struct Case {
        const char* m_name;
        std::vector<LightVolume> m_volumes;
        float m_fogFactor;
        uint32_t m_mode;
        VulkanImageTexture2D* m_texture;
    };
    const Case cases[] = {
        {"falls through to the first usable", {none, notVulkan, ofAnotherDevice, usable, second}, 0.0f, 1, own},
        {"a fog factor above 0 also drives the fog", {none, usable, second}, 0.5f, 2, own},
        {"none usable", {none, notVulkan, ofAnotherDevice}, 0.5f, 0, nullptr},
        {"no volumes", {}, 0.5f, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        Draw3DEnvironment environment;
        environment.m_fogMaxDecay = fog;
        // Taken by value, so that setting the fog factor leaves the table of cases as it is.
        for (LightVolume volume : c.m_volumes) {
            if (volume.m_texture == own) {
                volume.m_fogFactor = c.m_fogFactor;
            }
            environment.m_lightVolumes.pushBack(volume);
        }
        // The references and log counts are read anew for each case, because the log keeps growing
        // over the loop.
        const uint32_t ownReferences = own->getReferenceCount();
        const size_t plainWarnings = countIn(plainText);
        const size_t foreignWarnings = countIn(foreignText);
        VulkanCommandBuffer3D* commandBuffer = begin(environment);
        ASSERT_NE(nullptr, commandBuffer);
        IUniformBuffer* values = commandBuffer->m_environmentUniformBuffer;
        EXPECT_EQ(c.m_texture, commandBuffer->m_lightVolumeTexture);
        EXPECT_EQ(c.m_mode, values->getUniform(7)->getValueUInt32());
        // In mode 2 the fog decay comes from the chosen volume (0.7, 0.8, 0.9); in the other modes
        // the environment's own (0.1, 0.1, 0.2) stays.
        EXPECT_TRUE(values->getUniform(5)->getValueColorRGBFloat() == (c.m_mode == 2 ? usable.m_fogMaxDecay : fog));
        EXPECT_TRUE(values->getUniform(6)->getValueMatrix4x4Float() ==
                    (c.m_mode != 0 ? usable.m_transform : Matrix4x4<float>()));
        // The volumes before the chosen one are each reported once.
        const bool reportsPlain = c.m_volumes.size() > 1 && c.m_volumes[1].m_texture == plain;
        EXPECT_EQ(plainWarnings + (reportsPlain ? 1 : 0), countIn(plainText)) << logText();
        EXPECT_EQ(foreignWarnings + (reportsPlain ? 1 : 0), countIn(foreignText)) << logText();
        // The layer holds the texture with a reference of its own.
        EXPECT_EQ(ownReferences + (c.m_texture == own ? 1 : 0), own->getReferenceCount());
        // The layer is the newest entry, put there by begin(). It has to leave the list before the
        // release below, or TearDown would release it a second time.
        m_objects.pop_back();
        commandBuffer->release();
        // The reference the layer took on the texture goes away with the layer.
        EXPECT_EQ(ownReferences, own->getReferenceCount());
    }
    EXPECT_EQ(0u, later->getReferenceCount());
}

TEST_F(VulkanBegin3DTest, OnlyASuitableProbeOfThisDeviceIsTaken)
{
    IDeviceImageTexture2D* plain = vek_createObject<IDeviceImageTexture2D>();
    ASSERT_NE(nullptr, plain);
    // Device, size and format are all given suitable values, so only the class of this texture can
    // get it refused.
    plain->setGraphicsDevice(m_device->outermostDevice());
    plain->setWidth(8);
    plain->setHeight(8);
    plain->setPixelFormat(VEK_PIXEL_FORMAT_RGBA_32);
    m_objects.push_back(plain);
    struct Case {
        const char* m_name;
        IDeviceImageTexture2D* m_texture;
        bool m_taken;
    };
    // A width of 3 passes and 2 does not; a height of 8 passes while 7 and 12 do not. Each refused
    // texture is otherwise suitable, so a wrong result points at one condition.
    const Case cases[] = {
        {"smallest RGBA_32", texture(3, 8, VEK_PIXEL_FORMAT_RGBA_32), true},
        {"half float", texture(64, 32, VEK_PIXEL_FORMAT_RGBA_64_LE_HALF_FLOAT), true},
        {"two texels wide", texture(2, 8, VEK_PIXEL_FORMAT_RGBA_32), false},
        {"seven texels high", texture(8, 7, VEK_PIXEL_FORMAT_RGBA_32), false},
        {"height not a multiple of 8", texture(8, 12, VEK_PIXEL_FORMAT_RGBA_32), false},
        {"other pixel format", texture(8, 8, VEK_PIXEL_FORMAT_RGBX_32), false},
        {"another device's", texture(8, 8, VEK_PIXEL_FORMAT_RGBA_32, otherDevice()), false},
        {"not a Vulkan texture", plain, false},
        {"none", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        Draw3DEnvironment environment;
        environment.m_environmentProbe = c.m_texture;
        const uint32_t references = c.m_texture != nullptr ? c.m_texture->getReferenceCount() : 0;
        // Taken just before the begin, so that anything the begin writes to the log changes the
        // size.
        const size_t lines = m_x11->logText().size();
        VulkanCommandBuffer3D* commandBuffer = begin(environment);
        ASSERT_NE(nullptr, commandBuffer);
        EXPECT_EQ(c.m_taken ? c.m_texture : nullptr,
                  static_cast<IDeviceImageTexture2D*>(commandBuffer->m_environmentProbeTexture));
        // The null case has no count to compare.
        if (c.m_texture != nullptr) {
            EXPECT_EQ(references + (c.m_taken ? 1 : 0), c.m_texture->getReferenceCount());
        }
        // Ignored silently.
        EXPECT_EQ(lines, m_x11->logText().size()) << logText();
    }
}

TEST_F(VulkanBegin3DTest, UpdateIsOnlyChecked)
{
    Draw3DEnvironment environment;
    environment.m_time = 1.0f;
    VulkanCommandBuffer3D* first = begin(environment);
    ASSERT_NE(nullptr, first);
    m_device->m_viewport = Rect<int>(0, 0, 160, 120);
    m_device->m_scissor = m_device->m_viewport;
    // Leaves one command in the first layer, by which its list can be told from the empty one of
    // the second.
    m_device->cmdDraw3DClearDepthBuffer(first, Rect<float>(-1, -1, 2, 2), 1.0f);
    IUniformBuffer* values = first->m_environmentUniformBuffer;

    // A valid update still yields a new buffer; the old one is left as it was.
    environment.m_time = 2.0f;
    VulkanCommandBuffer3D* second = begin(environment, first);
    ASSERT_NE(nullptr, second);
    // A 2D begin hands the given buffer back; a 3D begin makes another one even when the update is
    // valid.
    EXPECT_NE(first, second);
    EXPECT_EQ(0u, first->getReferenceCount());
    EXPECT_EQ(values, first->m_environmentUniformBuffer);
    EXPECT_EQ(1.0f, values->getUniform(2)->getValueFloat());
    EXPECT_EQ(1u, first->getDrawCommands().getSize());
    EXPECT_EQ(0u, second->getDrawCommands().getSize());
    EXPECT_EQ(2.0f, second->m_environmentUniformBuffer->getUniform(2)->getValueFloat());

    // Anything but a Vulkan 3D command buffer is refused.
    IDeviceCommandBuffer3D* foreign = vek_createObject<IDeviceCommandBuffer3D>();
    ASSERT_NE(nullptr, foreign);
    // The fixture releases this object, so the refused begin must not release it as well.
    m_objects.push_back(foreign);
    char expected[128];
    snprintf(expected, sizeof(expected), "update:0x%p is not a Vulkan draw 3D rendering layer",
             static_cast<void*>(foreign));
    EXPECT_EQ(nullptr, m_device->beginCommandBuffer3D(foreign, environment));
    EXPECT_EQ(1u, countIn(expected)) << logText();
    // The earlier begins of this test succeeded, so the only line with this prefix is the one from
    // the refusal.
    EXPECT_EQ(1u, countIn(kBegin3D)) << logText();
    EXPECT_EQ(0u, foreign->getReferenceCount());
}

TEST_F(VulkanBegin3DTest, LinearTargetOnlyWithAViewportAndItsRenderPass)
{
    Draw3DEnvironment environment;
    environment.m_linearTargetRendering = 1;
    // Both sides zero, only the width zero, only the height zero, and a negative width: each of
    // these counts as empty.
    const Rect<int> emptyViewports[] = {{0, 0, 0, 0}, {10, 10, 0, 50}, {10, 10, 50, 0}, {0, 0, -5, 5}};
    for (const Rect<int>& viewport : emptyViewports) {
        // Packs both sides into one number, so each viewport gets its own label: 0, 50, 50000 and
        // -4995.
        SCOPED_TRACE(viewport.width * 1000 + viewport.height);
        m_device->m_viewport = viewport;
        VulkanCommandBuffer3D* commandBuffer = begin(environment);
        // An empty viewport does not refuse the layer; it only makes it render without the linear
        // target.
        ASSERT_NE(nullptr, commandBuffer);
        EXPECT_EQ(0, commandBuffer->m_linearTargetRendering);
    }
    // Nothing was made for a refused layer.
    EXPECT_EQ(VK_NULL_HANDLE, m_device->m_vkOffscreenRenderPass);

    // No surface yet: without its depth format the render pass cannot be made.
    m_device->m_viewport = Rect<int>(0, 0, 1, 1);
    // The next check depends on this: 0 is VK_FORMAT_UNDEFINED, so there is no format for a depth
    // attachment.
    ASSERT_EQ(0u, m_device->m_depthFormat);
    // A viewport of 1 x 1 is the smallest that is not empty, so this time it is the missing render
    // pass that turns the linear target off.
    VulkanCommandBuffer3D* noSurface = begin(environment);
    ASSERT_NE(nullptr, noSurface);
    EXPECT_EQ(0, noSurface->m_linearTargetRendering);
    EXPECT_EQ(VK_NULL_HANDLE, m_device->m_vkOffscreenRenderPass);

    // The depth format a rendering surface chooses on this driver.
    m_device->m_depthFormat = VK_FORMAT_D32_SFLOAT;
    // Same environment and viewport as before; only the depth format has changed, so it alone
    // accounts for the different result.
    VulkanCommandBuffer3D* linear = begin(environment);
    ASSERT_NE(nullptr, linear);
    EXPECT_EQ(1, linear->m_linearTargetRendering);
    // The begin made the render pass and left it on the device, not on the layer.
    EXPECT_NE(VK_NULL_HANDLE, m_device->m_vkOffscreenRenderPass);
    // With the render pass in place, a layer that does not ask for the linear target still goes
    // without it.
    environment.m_linearTargetRendering = 0;
    VulkanCommandBuffer3D* direct = begin(environment);
    ASSERT_NE(nullptr, direct);
    EXPECT_EQ(0, direct->m_linearTargetRendering);
}

class VulkanBegin3DUnstartedTest : public VulkanBegin3DTest {
protected:
    // Cleared in the constructor, which runs before SetUp.
    VulkanBegin3DUnstartedTest() { m_initializeInSetUp = false; }
};

TEST_F(VulkanBegin3DUnstartedTest, NothingBeforeInitialize)
{
    // Called on the device directly with a default environment: the refusal must come before
    // anything in it is looked at.
    EXPECT_EQ(nullptr, m_device->beginCommandBuffer3D(nullptr, Draw3DEnvironment()));
    EXPECT_EQ(1u, countIn("This graphics device has not been initialized yet")) << logText();
    EXPECT_EQ(1u, countIn(kBegin3D)) << logText();
}

}  // namespace test_vulkan_begin_3d
