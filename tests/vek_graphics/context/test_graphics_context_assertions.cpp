// Containers of the context's inputs holding null or objects of the wrong
// kind end the process with their assertion lines.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_graphics/context/vek_test_graphics_context_state.h"
#include "vek_graphics/vek_graphics_initialize.h"

namespace vek_test {
namespace {

// The text as a pattern that matches it literally.
std::string assertionPattern(const std::string& p_text)
{
    std::string pattern;
    for (char c : p_text) {
        if (std::string("()[]{}.*+?^$|\\").find(c) != std::string::npos) {
            pattern += '\\';
        }
        pattern += c;
    }
    return pattern;
}

// In the child: the log on the console, the graphics module started, an
// initialised context on a recording device and a drawing attribute whose
// resolved material p_arrange may change; then the image extents.
void measureImageExtents(const std::function<void(vek::IDrawingAttribute*, vek::IMaterial*)>& p_arrange)
{
    dup2(2, 1);
    CoreSetup setup(false, false);
    setup->m_graphicsInitialize = &vek::graphicsInitialize;
    setup->graphicsInitialize();
    RecordingGraphicsDevice* device = new RecordingGraphicsDevice();
    vek::GraphicsContext* context = new vek::GraphicsContext();
    context->setDevice(device);
    context->initialize(nullptr, vek::GraphicsDeviceSettings());
    vek::IDrawingAttribute* attribute = vek_createObject<vek::IDrawingAttribute>();
    vek::IMaterial* material = vek_createObject<vek::IMaterial>();
    attribute->getMutableMaterial().setObject(material, material->getGUID());
    attribute->getMutableMaterial().setGUIDSet(0);
    p_arrange(attribute, material);
    vek::RectSize<float> extents;
    bool_t found = 0;
    context->calculateImageExtents(attribute, extents, found, nullptr);
}

TEST(GraphicsContextAssertionDeathTest, ImageExtentsOfBrokenMaterials)
{
    const struct {
        std::function<void(vek::IDrawingAttribute*, vek::IMaterial*)> m_arrange;
        const char* m_line;
    } cases[] = {
        {[](vek::IDrawingAttribute*, vek::IMaterial* p_material) {
             p_material->getMutableNodes(0)->pushBack(GUID_t{}, nullptr, nullptr);
         },
         "it->m_second != NULL"},
        {[](vek::IDrawingAttribute*, vek::IMaterial* p_material) {
             vek::IDrawingAttribute* notANode = vek_createObject<vek::IDrawingAttribute>();
             p_material->getMutableNodes(0)->pushBack(notANode->getGUID(), notANode, nullptr);
         },
         "it->m_second->findClassGUID(IMaterialNode::getClassGUIDStatic())"},
        {[](vek::IDrawingAttribute* p_attribute, vek::IMaterial*) {
             vek::IDrawingAttribute* notAMaterial = vek_createObject<vek::IDrawingAttribute>();
             p_attribute->getMutableMaterial().setObject(notAMaterial, notAMaterial->getGUID());
             p_attribute->getMutableMaterial().setGUIDSet(0);
         },
         "materialObject->findClassGUID(IMaterial::getClassGUIDStatic())"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_line);
        EXPECT_EXIT(measureImageExtents(c.m_arrange), testing::ExitedWithCode(1), assertionPattern(c.m_line));
    }
}

}  // namespace
}  // namespace vek_test
