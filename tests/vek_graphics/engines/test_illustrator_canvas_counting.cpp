// What a canvas's frames hold and give back: the compositor lays out a
// canvas whose instance shows a template packed in a dynamic resource, the
// illustrator draws it on the recording device, and once the frames and the
// canvas are gone every record, the unpacked template and the relocated
// reference have let go of their objects. The counts are checked where the
// objects expose them (a count of 0 is one holder); the sanitizer build's
// leak checker sees the rest.
#include <gtest/gtest.h>

#include "vek_common/graphics_engines/vek_i_illustrator_engine.h"
#include "vek_common/resources/vek_i_dynamic_resource.h"
#include "vek_common/shapes/vek_i_rectangle_element_2d.h"
#include "vek_engine/compositor/vek_test_compositor_setup.h"
#include "vek_graphics/engines/vek_test_graphics_engine_2d_fixture.h"

namespace test_illustrator_canvas_counting {

using namespace vek;
using namespace vek_test;

// Three frames show the packed template through a clipping panel. The
// instance's reference names the dynamic resource by GUID, so each frame's
// end drops the resource's own copy of the unpacked template; the records
// of a frame hold their elements until the next update. Once the canvas and
// the handler are released nothing but the test holds the first frame's
// unpacked template and the dynamic resource.
TEST(IllustratorCanvasCountingTest, FramesGiveBackTheirRecordsAndTemplates)
{
    GraphicsEngineResources resources;
    IDynamicResource* dynamic = vek_createObject<IDynamicResource>();
    // The first frame's unpacked template, with a reference of the test's.
    IResource* unpacked = nullptr;
    {
        CompositorFixture<float> fixture;
        IResourcesCategory* materials = vek_createObject<IResourcesCategory>();
        materials->setName(String("Materials"));
        ASSERT_EQ(1, fixture.m_pack->insertCategory(materials));
        materials->release();
        IMaterial* material = resources.addMaterial(materials);

        IElement2D<float>* content = vek_createObject<IElement2D<float>>();
        content->setName(String("content"));
        fixture.addBox<IRectangleElement2D<float>>(content, "a", Rect<float>(0, 0, 10, 10));
        fixture.addBox<IRectangleElement2D<float>>(content, "b", Rect<float>(5, 5, 10, 10));
        ITemplate2D<float>* packed = vek_createObject<ITemplate2D<float>>();
        packed->setContent(content);
        content->release();
        dynamic->setResource(packed);
        packed->release();
        ASSERT_EQ(1, dynamic->packResourceToPackedData());
        dynamic->setResource(nullptr);
        ASSERT_EQ(1, fixture.m_templates->pushBackResource(dynamic));

        ICompositorEngine* compositor = fixture.m_engine;
        compositor->setGraphicsContext(resources.m_context);
        compositor->setViewport(Rect<double>(0, 0, 200, 100));
        IIllustratorEngine* illustrator = vek_createObject<IIllustratorEngine>();
        illustrator->setGraphicsContext(resources.m_context);
        illustrator->setResourcesHandler(fixture.m_handler);
        illustrator->setCurrentScene(fixture.m_canvas);

        IElement2D<float>* panel = fixture.addBox(fixture.root(), "panel", Rect<float>(0, 0, 100, 50));
        panel->setClipContent(1);
        IRectangleElement2D<float>* shape =
            fixture.addBox<IRectangleElement2D<float>>(panel, "shape", Rect<float>(2, 2, 20, 20));
        giveDrawingAttribute(material, shape, 0);
        IInstanceElement2D<float>* instance =
            fixture.addBox<IInstanceElement2D<float>>(panel, "instance", Rect<float>(30, 0, 40, 40));
        ObjectGUIDReference reference;
        reference.setGUID(dynamic->getGUID());
        instance->setReference(reference);
        ICanvasReserved<float>* canvas = fixture.m_canvas->getCanvasReserved();

        uint32_t panelCount = 0;
        uint32_t shapeCount = 0;
        for (int frame = 0; frame < 3; ++frame) {
            SCOPED_TRACE(frame);
            ASSERT_TRUE(fixture.update());
            // Clip begin, panel, shape, instance, the content and its two
            // children, clip end.
            EXPECT_EQ(8u, canvas->getUnfoldedData().m_elements.getSize());
            if (frame == 0) {
                unpacked = dynamic->getResource();
                ASSERT_NE(nullptr, unpacked);
            } else {
                EXPECT_LT(panelCount, panel->getReferenceCount());
                EXPECT_LT(shapeCount, shape->getReferenceCount());
            }
            EXPECT_TRUE(releaseFrame(
                engineFrame<IIllustratorEngine>(illustrator, &IIllustratorEngine::renderCanvasIntoLayer, 0)));
            compositor->endIteration();
            // Reached by GUID, the content is dropped from the dynamic
            // resource.
            IResource* kept = dynamic->getResource();
            EXPECT_EQ(nullptr, kept);
            if (kept != nullptr) {
                kept->release();
            }
            // The next update clears the records first; what is left then
            // are the elements' owners and the draw orders the first frame
            // built.
            canvas->clearUnfoldedData();
            EXPECT_EQ(0u, canvas->getUnfoldedData().m_elements.getSize());
            if (frame == 0) {
                panelCount = panel->getReferenceCount();
                shapeCount = shape->getReferenceCount();
            }
            EXPECT_EQ(panelCount, panel->getReferenceCount());
            EXPECT_EQ(shapeCount, shape->getReferenceCount());
        }
        illustrator->release();
    }
    ASSERT_NE(nullptr, unpacked);
    EXPECT_EQ(0u, unpacked->getReferenceCount());
    unpacked->release();
    EXPECT_EQ(0u, dynamic->getReferenceCount());
    dynamic->release();
}

}  // namespace test_illustrator_canvas_counting
