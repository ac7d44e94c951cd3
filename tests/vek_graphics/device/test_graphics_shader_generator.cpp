// The GraphicsShaderGenerator base: six layout numbers and empty answers.
#include <gtest/gtest.h>

#include <string>

#include "vek_core/vek_test_core_setup.h"
#include "vek_graphics/device/vek_graphics_shader_generator.h"

namespace test_graphics_shader_generator {

using namespace vek;
using namespace vek_test;

// Checks the shader generator base through its interface pointer. A table ties each layout number
// to its getter, its setter and the default it is expected to report, and the tests walk that
// table through pointers to members instead of naming the accessors one by one. The fixture brings
// up the core, creates a fresh generator for each test and releases it afterwards, so a value left
// behind by one test cannot reach the next.
struct PropertyCase {
    const char* m_name;
    uint32_t (IGraphicsShaderGenerator::*m_get)();
    void (IGraphicsShaderGenerator::*m_set)(uint32_t);
    uint32_t m_default;
};

const PropertyCase kProperties[] = {
    {"uniformBindingsCount", &IGraphicsShaderGenerator::getUniformBindingsCount,
     &IGraphicsShaderGenerator::setUniformBindingsCount, 3},
    {"storageBindingsCount", &IGraphicsShaderGenerator::getStorageBindingsCount,
     &IGraphicsShaderGenerator::setStorageBindingsCount, 1},
    {"shaderTarget", &IGraphicsShaderGenerator::getShaderTarget, &IGraphicsShaderGenerator::setShaderTarget, 0},
    {"imageTextureMasksCount", &IGraphicsShaderGenerator::getImageTextureMasksCount,
     &IGraphicsShaderGenerator::setImageTextureMasksCount, 1},
    {"lightVolumeTexturesCount", &IGraphicsShaderGenerator::getLightVolumeTexturesCount,
     &IGraphicsShaderGenerator::setLightVolumeTexturesCount, 1},
    {"imageTexturesCount", &IGraphicsShaderGenerator::getImageTexturesCount,
     &IGraphicsShaderGenerator::setImageTexturesCount, 8},
};

class GraphicsShaderGeneratorBase : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so m_setup must stay declared above
    // m_generator for the core to be up when the generator is constructed.
    GraphicsShaderGeneratorBase() : m_setup(true), m_generator(new GraphicsShaderGenerator()) {}
    // The body runs before the members are destroyed, so the generator is let go while m_setup
    // still exists.
    ~GraphicsShaderGeneratorBase() override { m_generator->release(); }

    CoreSetup m_setup;
    IGraphicsShaderGenerator* m_generator;
};

TEST_F(GraphicsShaderGeneratorBase, DefaultsAndSettersChangeOnlyTheirOwn)
{
    for (const PropertyCase& p : kProperties) {
        EXPECT_EQ((m_generator->*p.m_get)(), p.m_default) << p.m_name;
    }
    // Both ends of the uint32_t range are tried, so a setter that clamps or narrows its argument
    // would show.
    for (const uint32_t value : {0u, 77u, 0xffffffffu}) {
        for (const PropertyCase& changed : kProperties) {
            (m_generator->*changed.m_set)(value);
            for (const PropertyCase& p : kProperties) {
                // The entry just set is recognised by its address in the table. With
                // uniformBindingsCount set to 77, that getter must give 77 while the others still
                // give 1, 0, 1, 1 and 8.
                EXPECT_EQ((m_generator->*p.m_get)(), &p == &changed ? value : p.m_default)
                    << changed.m_name << " set to " << value << ", read " << p.m_name;
            }
            (m_generator->*changed.m_set)(changed.m_default);
        }
    }
}

TEST_F(GraphicsShaderGeneratorBase, ClearAndInitStepRestoreDefaults)
{
    // Both values differ from the defaults of 8 and 0, so the loop after clear() fails if either
    // one survives.
    m_generator->setImageTexturesCount(2);
    m_generator->setShaderTarget(3);
    m_generator->clear();
    for (const PropertyCase& p : kProperties) {
        EXPECT_EQ((m_generator->*p.m_get)(), p.m_default) << p.m_name;
    }
    m_generator->setUniformBindingsCount(9);
    m_generator->getGraphicsShaderGeneratorReserved()->init_This();
    EXPECT_EQ(m_generator->getUniformBindingsCount(), 3u);
}

TEST_F(GraphicsShaderGeneratorBase, GeneratesNothing)
{
    String vertex("vertex");
    String fragment("fragment");
    // The strings go in with text in them, so that a call which cleared or overwrote its outputs
    // would be noticed. The material is null and the expected result is 0.
    EXPECT_EQ(m_generator->convertDeviceMaterialToShaders(nullptr, vertex, fragment), 0);
    EXPECT_EQ(std::string(vertex.getData()), "vertex");
    EXPECT_EQ(std::string(fragment.getData()), "fragment");
    for (int32_t semantic : {0, 5, 12, 99}) {
        EXPECT_TRUE(m_generator->getVertexAttributeName(static_cast<VertexAttributeFormatEnum>(semantic)).isEmpty());
    }
    EXPECT_TRUE(m_generator->getVariableTypeName(static_cast<VariableTypeEnum>(10)).isEmpty());
}

}  // namespace test_graphics_shader_generator
