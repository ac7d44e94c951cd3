// What the compositor tests share: an engine with its handler and a canvas
// of number type T, elements with a boundary, and the canvas's records as
// text.
#ifndef VEK_TEST_COMPOSITOR_SETUP_H
#define VEK_TEST_COMPOSITOR_SETUP_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/elements/vek_i_template_2d.h"
#include "vek_common/engine/vek_i_compositor_engine.h"
#include "vek_common/scenes/vek_i_canvas.h"
#include "vek_common/shapes/vek_i_text_element_2d.h"
#include "vek_common/values/vek_object_references.h"
#include "vek_engine/geometry2d/vek_test_engine_2d_setup.h"

namespace vek_test {

constexpr uint8_t kPrevLeft = vek::VEK_POSITION_X_ANCHOR_PREV_LEFT;
constexpr uint8_t kPrevRight = vek::VEK_POSITION_X_ANCHOR_PREV_RIGHT;
constexpr uint8_t kNextLeft = vek::VEK_POSITION_X_ANCHOR_NEXT_LEFT;

// A reference to p_element by its GUID.
inline vek::ObjectGUIDReference linkTo(vek::IElement* p_element)
{
    vek::ObjectGUIDReference link;
    link.setGUID(p_element->getGUID());
    return link;
}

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

// The elements of a shortcut to a hidden target (addShortcutToHiddenTarget).
template <typename T>
struct ShortcutToHiddenTarget {
    vek::IElement2D<T>* m_target;
    vek::IElement2D<T>* m_shortcut;
};

// Under the root, its arrival keyword "top": a hidden "target" at (0, 0,
// 5, 5) with a child "shown", and a "shortcut" at (30, 20, 40, 10) departing
// to it with a child "own".
template <typename T>
ShortcutToHiddenTarget<T> addShortcutToHiddenTarget(CompositorFixture<T>& p_fixture)
{
    vek::IElement2D<T>* root = p_fixture.root();
    root->setShortcutArrivalKeyword(vek::String("top"));
    vek::IElement2D<T>* target = p_fixture.addBox(root, "target", vek::Rect<T>(0, 0, 5, 5));
    target->setHidden(1);
    p_fixture.addBox(target, "shown", vek::Rect<T>(1, 1, 2, 2));
    vek::IElement2D<T>* shortcut = p_fixture.addBox(root, "shortcut", vek::Rect<T>(30, 20, 40, 10));
    shortcut->setShortcutDeparture(vek::String("top"), vek::String("target"), 0);
    p_fixture.addBox(shortcut, "own", vek::Rect<T>(0, 0, 1, 1));
    return {target, shortcut};
}

// A new instance of p_template under p_parent.
template <typename T>
vek::IInstanceElement2D<T>* addInstanceOf(vek::IElement* p_parent, const char* p_name,
                                          vek::ITemplate2D<T>* p_template)
{
    vek::IInstanceElement2D<T>* instance = addChild2D<vek::IInstanceElement2D<T>>(p_parent, p_name);
    vek::ObjectGUIDReference reference;
    reference.setGUID(p_template->getGUID());
    instance->setReference(reference);
    return instance;
}

// A text "abcd" in Sans 12 under p_parent, sized by its content.
template <typename T>
vek::ITextElement2D<T>* addMeasuredText(CompositorFixture<T>& p_fixture, vek::IElement* p_parent,
                                        const char* p_name)
{
    vek::ITextElement2D<T>* text = p_fixture.template addBox<vek::ITextElement2D<T>>(
        p_parent, p_name, vek::Rect<T>(0, 0, 0, 0), 0, 0, vek::VEK_SIZE_WIDTH_ANCHOR_CONTENT_WIDTH,
        vek::VEK_SIZE_HEIGHT_ANCHOR_CONTENT_HEIGHT);
    text->setText(vek::String("abcd"));
    vek::FontDescription font;
    font.family = "Sans";
    font.size = 12.0f;
    text->setFont(font);
    return text;
}

}  // namespace vek_test

#endif
