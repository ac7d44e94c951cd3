// What the illustrator engine tests share: a test double of the engine that
// records the GUI items it is asked to draw and can fail drawCanvas; a float
// canvas whose draw list the test writes itself; and elements shown with a
// draw rectangle, as the compositor would leave them.
#ifndef VEK_TEST_ILLUSTRATOR_ENGINE_FIXTURE_H
#define VEK_TEST_ILLUSTRATOR_ENGINE_FIXTURE_H

#include <gtest/gtest.h>

#include <vector>

#include "vek_common/scenes/vek_i_canvas.h"
#include "vek_graphics/engines/vek_illustrator_engine.h"
#include "vek_graphics/engines/vek_test_graphics_engine_2d_fixture.h"

namespace vek_test {

class RecordingIllustratorEngine : public ItemRecordingEngine2D<vek::IllustratorEngine> {
public:
    bool_t drawCanvas() override { return m_failDrawCanvas ? 0 : vek::IllustratorEngine::drawCanvas(); }

    bool m_failDrawCanvas = false;
};

struct IllustratorEngineFixture : GraphicsEngineResources {
    IllustratorEngineFixture()
        : m_engine(new RecordingIllustratorEngine()), m_canvas(vek_createObject<vek::ICanvas<float>>()),
          m_material(addMaterial())
    {
        m_engine->setGraphicsContext(m_context);
        m_engine->setResourcesHandler(m_handler);
        m_engine->setCurrentScene(m_canvas);
    }
    ~IllustratorEngineFixture()
    {
        m_engine->release();
        m_canvas->release();
    }
    IllustratorEngineFixture(const IllustratorEngineFixture&) = delete;
    IllustratorEngineFixture& operator=(const IllustratorEngineFixture&) = delete;

    vek::UnfoldedCanvasData<float>& unfolded() { return m_canvas->getCanvasReserved()->getMutableUnfoldedData(); }

    // A record of p_kind for p_element at the end of p_data's list; the
    // record holds its references.
    template <typename T>
    static void record(vek::UnfoldedCanvasData<T>& p_data, vek::IElement2D<T>* p_element, uint32_t p_kind,
                       vek::IElement2D<T>* p_parent = nullptr)
    {
        p_element->addRef();
        if (p_parent != nullptr) {
            p_parent->addRef();
        }
        p_data.m_elements.pushBack(vek::UnfoldedCanvasElementMetadata<T>{p_kind, p_element, p_parent});
    }

    // A new element of I, shown with p_drawRect, at the end of the list
    // (kind p_kind); the list holds it.
    template <class I>
    I* add(const vek::Rect<float>& p_drawRect = vek::Rect<float>(), uint32_t p_kind = 0)
    {
        I* element = vek_createObject<I>();
        GraphicsEngine2DFixture::show<float>(element);
        element->getElement2DReserved()->setResourceRect(p_drawRect);
        record<float>(unfolded(), element, p_kind);
        element->release();
        return element;
    }

    vek::IDrawingAttribute* giveAttribute(vek::IElement2D<float>* p_element, uint32_t p_index)
    {
        return giveDrawingAttribute(m_material, p_element, p_index);
    }

    // One frame of the engine; the layer (or null) belongs to the caller.
    vek::IDraw2DRenderingLayer* frame(int64_t p_time = 0)
    {
        return engineFrame<vek::IIllustratorEngine>(m_engine, &vek::IIllustratorEngine::renderCanvasIntoLayer, p_time);
    }

    // A frame whose layer is given up at once; whether there was one.
    bool drawFrame(int64_t p_time = 0) { return releaseFrame(frame(p_time)); }

    RecordingIllustratorEngine* m_engine;
    vek::ICanvas<float>* m_canvas;
    // In the "Materials" category.
    vek::IMaterial* m_material;
};

}  // namespace vek_test

#endif
