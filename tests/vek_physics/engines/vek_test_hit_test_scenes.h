// What the hit-test scene tests share: a canvas of T laid out by the
// compositor with the tester engine over it, a 2D scene of T made current
// by the 2D geometry engine with the 2D physics engine over it, boxes
// carrying a hit-test attribute at physics slot 0, and the events as text.
#ifndef VEK_TEST_HIT_TEST_SCENES_H
#define VEK_TEST_HIT_TEST_SCENES_H

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "vek_common/elements/vek_i_element_aspect.h"
#include "vek_common/elements/vek_i_multi_aspect_element_2d.h"
#include "vek_common/physics/vek_hit_test_event.h"
#include "vek_common/physics/vek_i_hit_test_attribute.h"
#include "vek_common/physics/vek_i_physics_engine_2d.h"
#include "vek_common/physics/vek_i_tester_engine.h"
#include "vek_common/shapes/vek_i_framed_rect_element_2d.h"
#include "vek_engine/compositor/vek_test_compositor_setup.h"
#include "vek_engine/geometry2d/vek_test_engine_2d_setup.h"

namespace vek_test {

// A new hit-test attribute at p_element's physics slot 0, held by the
// element.
inline vek::IHitTestAttribute* giveHitTest(vek::IElement* p_element, const char* p_eventString,
                                           uint32_t p_eventParent = 1)
{
    vek::IHitTestAttribute* attribute = vek_createObject<vek::IHitTestAttribute>();
    EXPECT_NE(nullptr, attribute);
    attribute->setEventString(vek::String(p_eventString));
    attribute->setEventParent(p_eventParent);
    p_element->setPhysicsAttribute(0, attribute);
    attribute->release();
    EXPECT_EQ(attribute, p_element->getPhysicsAttribute(0));
    return attribute;
}

inline std::string nameOf(vek::IElement* p_element)
{
    return p_element != nullptr ? p_element->getName().getData() : "";
}

// "element string index <parent" of p_event, " inactive" added when its
// flag is set; "-" for null. The event is destroyed.
inline std::string takeEventText(vek::HitTestEvent* p_event)
{
    if (p_event == nullptr) {
        return "-";
    }
    std::string text = nameOf(p_event->getElement()) + " " + p_event->getEventString().getData() + " " +
                       std::to_string(p_event->getEventIndex()) + " <" + nameOf(p_event->getEventParent());
    if (p_event->isInactive()) {
        text += " inactive";
    }
    p_event->destroy();
    return text;
}

// The hit test of p_engine for the point's number type.
template <class E>
vek::HitTestEvent* performHitTest(E* p_engine, const vek::Vector2<float>& p_point)
{
    return p_engine->performHitTestToSceneFloat(p_point);
}

template <class E>
vek::HitTestEvent* performHitTest(E* p_engine, const vek::Vector2<double>& p_point)
{
    return p_engine->performHitTestToSceneDouble(p_point);
}

// The boxes a fixture has added and its top element, by name (none counted
// here).
struct NamedElements {
    uint32_t countOf(const char* p_name)
    {
        vek::IElement* element = m_named[p_name];
        EXPECT_NE(nullptr, element) << p_name;
        return element != nullptr ? element->getReferenceCount() : 0u;
    }
    std::vector<uint32_t> counts()
    {
        std::vector<uint32_t> result;
        for (const auto& named : m_named) {
            result.push_back(named.second->getReferenceCount());
        }
        return result;
    }

    std::map<std::string, vek::IElement*> m_named;
};

// A canvas of T (root "scene", viewport 400 x 300 at display scaling
// p_scaling) laid out by the compositor, with the tester engine holding
// the same handler and the canvas.
template <typename T>
struct HitTestCanvas : CompositorFixture<T>, NamedElements {
    typedef T Number;

    explicit HitTestCanvas(double p_scaling = 1.0) : m_tester(vek_createObject<vek::ITesterEngine>())
    {
        EXPECT_NE(nullptr, m_tester);
        this->m_engine->setViewport(vek::Rect<double>(0, 0, 400, 300));
        this->m_engine->setDisplayScaling(p_scaling);
        this->root()->setName(vek::String("scene"));
        m_named["scene"] = this->root();
        m_tester->setResourcesHandler(this->m_handler);
        m_tester->setCurrentScene(this->m_canvas);
    }
    ~HitTestCanvas() { m_tester->release(); }
    HitTestCanvas(const HitTestCanvas&) = delete;
    HitTestCanvas& operator=(const HitTestCanvas&) = delete;

    vek::IElement2D<T>* top() { return this->root(); }

    // A child of kind I (a framed rectangle, whose element rectangle is its
    // laid-out box) of p_parent at p_rect, with a hit-test attribute of
    // p_eventString unless it is null.
    template <class I = vek::IFramedRectElement2D<T>>
    I* addHitBox(vek::IElement* p_parent, const char* p_name, const vek::Rect<T>& p_rect, const char* p_eventString,
                 uint32_t p_eventParent = 1)
    {
        I* box = this->template addBox<I>(p_parent, p_name, p_rect);
        m_named[p_name] = box;
        if (p_eventString != nullptr) {
            giveHitTest(box, p_eventString, p_eventParent);
        }
        return box;
    }

    bool layout() { return this->frame(); }

    vek::HitTestEvent* hitEvent(T p_x, T p_y) { return performHitTest(m_tester, vek::Vector2<T>(p_x, p_y)); }
    std::string hitAt(T p_x, T p_y) { return takeEventText(hitEvent(p_x, p_y)); }

    vek::ITesterEngine* m_tester;
};

// A 2D scene of T (space "scene") made current by the 2D geometry engine,
// with the 2D physics engine holding the same handler and the scene. The
// geometry engine places the elements by their transforms; their
// rectangles are set here.
template <typename T>
struct HitTestScene2D : Engine2DFixture<T>, NamedElements {
    typedef T Number;

    HitTestScene2D() : m_physics(vek_createObject<vek::IPhysicsEngine2D>())
    {
        EXPECT_NE(nullptr, m_physics);
        this->space()->setName(vek::String("scene"));
        m_named["scene"] = this->space();
        m_physics->setResourcesHandler(this->m_handler);
        m_physics->setCurrentScene(this->m_scene);
    }
    ~HitTestScene2D() { m_physics->release(); }
    HitTestScene2D(const HitTestScene2D&) = delete;
    HitTestScene2D& operator=(const HitTestScene2D&) = delete;

    vek::IElement2D<T>* top() { return this->space(); }

    // A child of kind I of p_parent placed at (p_box.x, p_box.y) in its
    // parent, its rectangle (0, 0, p_box.width, p_box.height) as the solved
    // rectangle and the size record, with a hit-test attribute of
    // p_eventString unless it is null.
    template <class I = vek::IFramedRectElement2D<T>>
    I* addHitBox(vek::IElement* p_parent, const char* p_name, const vek::Rect<T>& p_box, const char* p_eventString,
                 uint32_t p_eventParent = 1)
    {
        I* box = addChild2D<I>(p_parent, p_name);
        m_named[p_name] = box;
        box->getMutableTransform().position = vek::Vector2<T>(p_box.x, p_box.y);
        const vek::Rect<T> rect(T(0), T(0), p_box.width, p_box.height);
        box->getElement2DReserved()->setSolvedRect(rect);
        box->getElement2DReserved()->setResourceRect(rect);
        if (p_eventString != nullptr) {
            giveHitTest(box, p_eventString, p_eventParent);
        }
        return box;
    }

    // A record of p_kind for p_element with p_parent at the end of the
    // list, holding references as the geometry engine's records do.
    void pushRecord(uint32_t p_kind, vek::IElement2D<T>* p_element, vek::IElement2D<T>* p_parent)
    {
        vek::UnfoldedElement2DMetadata<T> record{p_kind, p_element, p_parent};
        p_element->addRef();
        if (p_parent != nullptr) {
            p_parent->addRef();
        }
        this->m_scene->getScene2DReserved()->getMutableUnfoldedData().m_elements.pushBack(record);
    }

    bool layout() { return this->frame(); }

    vek::HitTestEvent* hitEvent(T p_x, T p_y) { return performHitTest(m_physics, vek::Vector2<T>(p_x, p_y)); }
    std::string hitAt(T p_x, T p_y) { return takeEventText(hitEvent(p_x, p_y)); }

    vek::IPhysicsEngine2D* m_physics;
};

// A multi-aspect child of p_parent at p_rect showing one layer: a hit box
// named p_name filling it, with p_eventString and event parent 1.
template <class F, typename T = typename F::Number>
vek::IFramedRectElement2D<T>* addAspectLayer(F& p_fixture, vek::IElement* p_parent, const char* p_ownerName,
                                            const char* p_name, const vek::Rect<T>& p_rect, const char* p_eventString)
{
    vek::IMultiAspectElement2D<T>* owner =
        p_fixture.template addHitBox<vek::IMultiAspectElement2D<T>>(p_parent, p_ownerName, p_rect, nullptr);
    vek::IFramedRectElement2D<T>* layer =
        p_fixture.addHitBox(owner, p_name, vek::Rect<T>(0, 0, p_rect.width, p_rect.height), p_eventString);
    vek::IElementAspect* aspect = vek_createObject<vek::IElementAspect>();
    aspect->setAction(vek::String("Normal"));
    aspect->setState(vek::String("Normal"));
    aspect->setFeature(vek::String("Normal"));
    aspect->addElementLayer(layer->getGUID());
    EXPECT_EQ(1, owner->pushBackAspect(aspect));
    aspect->release();
    EXPECT_EQ(1, owner->setSelectedAspectAction(vek::String("Normal")));
    return layer;
}

}  // namespace vek_test

#endif
