// Device and shader generator classes of other modules, built on the
// wrappers over the graphics module's bases.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/object/vek_registries.h"
#include "vek_common/rendering/vek_w_graphics_device.h"
#include "vek_common/rendering/vek_w_graphics_shader_generator.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_graphics/device/vek_graphics_device_selection.h"
#include "vek_graphics/device/vek_test_selectable_devices.h"
#include "vek_graphics/registry/vek_test_slot_wrappers.h"
#include "vek_graphics/vek_graphics_initialize.h"

namespace test_graphics_device_wrappers {

using namespace vek;
using namespace vek_test;

// Shared by the tests and not reset between them, so each test has to release what it creates or
// the absolute counts in the next one fail.
int g_wrappedDevicesAlive = 0;

// An OpenGL-kind device that overrides its identity, kind and capabilities
// only.
class WrappedDevice : public WGraphicsDevice {
public:
    WrappedDevice()
    {
        // Binds the wrapper to its base object. A wrapper destroyed without this step ends the
        // process on the m_interfaceObject assertion, as the death test below shows.
        initObjectInterface();
        ++g_wrappedDevicesAlive;
    }
    ~WrappedDevice() override { --g_wrappedDevicesAlive; }

    const String& getClassName() const override
    {
        // Static because a reference is returned and must outlive the call.
        static const String s_name("WrappedDevice");
        return s_name;
    }
    const GUID_t& getClassGUID() const override
    {
        static const GUID_t s_guid = testClassGUID(0x77);
        return s_guid;
    }
    bool_t findClassGUID(const GUID_t& p_guid) const override
    {
        // The own GUID is tried first and the rest is left to the wrapper, so the object still
        // answers to the IGraphicsDevice GUID.
        return p_guid == getClassGUID() ? 1 : WGraphicsDevice::findClassGUID(p_guid);
    }
    IObject* queryInterface(const GUID_t& p_guid) override
    {
        return p_guid == getClassGUID() ? static_cast<IGraphicsDevice*>(this) : WGraphicsDevice::queryInterface(p_guid);
    }

    GraphicsDeviceTypeEnum getGraphicsDeviceType() override { return VEK_GRAPHICS_DEVICE_OPENGL; }
    // Reports the capability that the selection tests; without the entry a checked search would
    // skip this class.
    void getCapabilities(GraphicsDeviceCapabilityMap& p_capabilities) override { p_capabilities.insert(9, 1); }
};

class GraphicsDeviceWrappers : public ::testing::Test {
protected:
    GraphicsDeviceWrappers() : m_setup(true)
    {
        // The initialiser must be stored before the chain call that runs it. The start registers
        // the base classes to which the wrappers bind.
        m_setup->m_graphicsInitialize = &graphicsInitialize;
        EXPECT_EQ(m_setup->graphicsInitialize(), 1);
    }

    CoreSetup m_setup;
};

TEST_F(GraphicsDeviceWrappers, UnderriddenOperationsReachTheBase)
{
    IGraphicsDevice* device = new WrappedDevice();
    EXPECT_EQ(device->getGraphicsDeviceType(), VEK_GRAPHICS_DEVICE_OPENGL);
    EXPECT_EQ(std::string(device->getLongName().getData()), "None");
    EXPECT_EQ(device->getTileHeight(), 1u);
    EXPECT_EQ(device->createDeviceStorageBuffer(16, nullptr), nullptr);
    EXPECT_EQ(device->initialize(nullptr, GraphicsDeviceSettings()), 0);
    const char* text = "abc";
    TextExtents extents;
    // The base measures nothing and hands back the start of the text, not text + 3, which is the
    // end passed in.
    EXPECT_EQ(device->calculateTextExtentsPathRendering(nullptr, text, 3, text + 3, 10.0f, extents), text);
    EXPECT_NE(device->getGraphicsDeviceReserved(), nullptr);
    EXPECT_TRUE(device->findClassGUID(IGraphicsDevice::getClassGUIDStatic()));
    device->release();
    EXPECT_EQ(g_wrappedDevicesAlive, 0);
}

// The registered GraphicsDevice base is no candidate; the wrapped device is.
TEST_F(GraphicsDeviceWrappers, SelectionFindsWrappedDevices)
{
    vek_addObjectAllocator<WrappedDevice>();
    const GraphicsDeviceTypeEnum openGL[] = {VEK_GRAPHICS_DEVICE_OPENGL};
    IGraphicsDevice* device = extern_createGPUGraphicsDevice(1, openGL, 1, 0, 1, nullptr, 0, nullptr);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(std::string(device->getClassName().getData()), "WrappedDevice");
    // A count of 1 also shows that the search left no extra instance behind.
    EXPECT_EQ(g_wrappedDevicesAlive, 1);
    device->release();
    EXPECT_EQ(g_wrappedDevicesAlive, 0);
    // Capability checks and fallback are both off, so the null result cannot come from a failed
    // capability test or a software search.
    const GraphicsDeviceTypeEnum none[] = {VEK_GRAPHICS_DEVICE_NONE};
    EXPECT_EQ(extern_createGPUGraphicsDevice(0, none, 1, 0, 0, nullptr, 0, nullptr), nullptr);
}

TEST_F(GraphicsDeviceWrappers, ShaderGeneratorWrapperForwards)
{
    WGraphicsShaderGenerator* generator = new WGraphicsShaderGenerator();
    // Here the caller binds the wrapper, because it is used directly and has no derived
    // constructor to do it.
    generator->initObjectInterface();
    EXPECT_EQ(generator->getUniformBindingsCount(), 3u);
    EXPECT_EQ(generator->getImageTexturesCount(), 8u);
    generator->setShaderTarget(3);
    // Reading back 3 shows that the setter and the getter reach the same bound object.
    EXPECT_EQ(generator->getShaderTarget(), 3u);
    // The name is that of the bound base class, not of the wrapper.
    EXPECT_EQ(std::string(generator->getClassName().getData()), "GraphicsShaderGenerator");
    generator->release();
}

// Binding without application data, and destroying a wrapper that was never
// bound, end the process with their assertion lines.
TEST(GraphicsDeviceWrapperDeathTest, MisusesEndTheProcessWithTheirAssertionLines)
{
    expectWrapperMisusesEndTheProcess({
        VEK_TEST_WRAPPER_MISUSES(WGraphicsDevice),
        VEK_TEST_WRAPPER_MISUSES(WGraphicsShaderGenerator),
    });
    // The statement runs in a child process. GoogleTest matches the pattern against stderr, so
    // dup2 sends stdout there as well. The device is released without having been bound, which
    // must fail the assertion in the destructor and exit with code 1.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            ConsoleGraphicsSetup setup;
            WGraphicsDevice* device = new WGraphicsDevice();
            device->release();
        },
        testing::ExitedWithCode(1), "virtual vek::WObject::~WObject\\(\\).*assert\\(m_interfaceObject != NULL\\)");
}

}  // namespace test_graphics_device_wrappers
