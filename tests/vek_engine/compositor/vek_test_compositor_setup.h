// What the compositor tests share: an engine with its handler and a canvas
// of number type T, elements with a boundary, and the canvas's records as
// text.
#ifndef VEK_TEST_COMPOSITOR_SETUP_H
#define VEK_TEST_COMPOSITOR_SETUP_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/engine/vek_i_compositor_engine.h"
#include "vek_common/scenes/vek_i_canvas.h"
#include "vek_engine/geometry2d/vek_test_engine_2d_setup.h"

namespace vek_test {

// The compositor, its handler with one pack of one "Templates" category,
// and a canvas of number type T as its current scene.
template <typename T = float>
struct CompositorFixture : TemplatesHandlerFixture {
    CompositorFixture()
        : m_engine(vek_createObject<vek::ICompositorEngine>()), m_canvas(vek_createObject<vek::ICanvas<T>>())
    {
        m_engine->setResourcesHandler(m_handler);
        m_engine->setCurrentScene(m_canvas);
    }
    ~CompositorFixture()
    {
        m_engine->release();
        m_canvas->release();
    }
    CompositorFixture(const CompositorFixture&) = delete;
    CompositorFixture& operator=(const CompositorFixture&) = delete;

    vek::IElement2D<T>* root() { return m_canvas->getMutableRoot(0); }

    // A new child of kind I (a plain 2D element by default) of p_parent
    // laid out at p_rect with the anchors given (x, y, width, height).
    template <class I = vek::IElement2D<T>>
    I* addBox(vek::IElement* p_parent, const char* p_name, const vek::Rect<T>& p_rect, uint8_t p_xAnchor = 0,
              uint8_t p_yAnchor = 0, uint8_t p_widthAnchor = 0, uint8_t p_heightAnchor = 0)
    {
        I* box = addChild2D<I>(p_parent, p_name);
        vek::ExtRect<T> boundary;
        static_cast<vek::Rect<T>&>(boundary) = p_rect;
        boundary.xAnchor = p_xAnchor;
        boundary.yAnchor = p_yAnchor;
        boundary.widthAnchor = p_widthAnchor;
        boundary.heightAnchor = p_heightAnchor;
        box->setBoundary(boundary);
        return box;
    }

    // Begin and update (the records stay readable); false when a step
    // refused.
    bool update()
    {
        return m_engine->beginIteration() == 1 && m_engine->updateTransforms() == 1;
    }

    bool frame()
    {
        const bool updated = update();
        m_engine->endIteration();
        return updated;
    }

    // "kind:element<parent" per record (the parent's name, or nothing).
    std::vector<std::string> records()
    {
        std::vector<std::string> texts;
        auto& elements = const_cast<vek::Array<vek::UnfoldedCanvasElementMetadata<T>>&>(
            m_canvas->getCanvasReserved()->getUnfoldedData().m_elements);
        for (size_t index = 0; index < elements.getSize(); ++index) {
            const vek::UnfoldedCanvasElementMetadata<T>& record = elements.getData()[index];
            texts.push_back(std::to_string(record.m_kind) + ":" + record.m_element->getName().getData() + "<" +
                            (record.m_parent != nullptr ? record.m_parent->getName().getData() : ""));
        }
        return texts;
    }

    static vek::Rect<T> solvedRectOf(vek::IElement2D<T>* p_element)
    {
        return p_element->getElement2DReserved()->getSolvedRect();
    }

    vek::ICompositorEngine* m_engine;
    vek::ICanvas<T>* m_canvas;
};

}  // namespace vek_test

#endif
