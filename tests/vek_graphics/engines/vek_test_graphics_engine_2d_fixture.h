// What the 2D graphics engine tests share: a test double of the engine that
// records the GUI items it is asked to draw and the attribute associations
// it makes (refusing the ones a test names) and can fail drawScene; a float
// 2D scene whose unfolded list the test writes itself; drawing attributes of
// one material of the handler's pack; and elements shown with a solved
// matrix and scale as the geometry engine would leave them.
#ifndef VEK_TEST_GRAPHICS_ENGINE_2D_FIXTURE_H
#define VEK_TEST_GRAPHICS_ENGINE_2D_FIXTURE_H

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/engine/vek_i_resources_handler.h"
#include "vek_common/graphics_engines/vek_i_graphics_engine_2d.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/scenes/vek_i_scene_2d.h"
#include "vek_graphics/context/vek_composed_draw_2d_commands.h"
#include "vek_graphics/engines/vek_graphics_engine_2d.h"
#include "vek_graphics/engines/vek_test_graphics_engine_setup.h"

namespace vek_test {

// A 2D drawing engine (Engine) that records the GUI items it is asked to
// draw instead of drawing them.
template <class Engine>
class ItemRecordingEngine2D : public Engine {
public:
    struct DrawnItem {
        const void* m_element;
        vek::IElement* m_owner;
        bool m_double;
    };

    void drawItemElement2D(vek::IElement2D<float>* p_element, vek::IElement* p_owner) override
    {
        m_items.push_back({p_element, p_owner, false});
    }
    void drawItemElement2D(vek::IElement2D<double>* p_element, vek::IElement* p_owner) override
    {
        m_items.push_back({p_element, p_owner, true});
    }

    std::vector<DrawnItem> m_items;
};

class RecordingGraphicsEngine2D : public ItemRecordingEngine2D<vek::GraphicsEngine2D> {
public:
    bool_t drawScene() override { return m_failDrawScene ? 0 : vek::GraphicsEngine2D::drawScene(); }
    bool_t updateMaterialAssociatedToAttribute(vek::IMaterialGraphicsAttribute* p_attribute,
                                               const char* p_name) override
    {
        m_associations.push_back(p_name);
        if (m_refused.count(p_attribute) != 0) {
            return 0;
        }
        return vek::GraphicsEngine2D::updateMaterialAssociatedToAttribute(p_attribute, p_name);
    }

    std::vector<std::string> m_associations;
    std::set<const vek::IMaterialGraphicsAttribute*> m_refused;
    bool m_failDrawScene = false;
};

// A drawing attribute of p_material given to p_element at p_index, which
// holds it.
inline vek::IDrawingAttribute* giveDrawingAttribute(vek::IMaterial* p_material, vek::IElement2D<float>* p_element,
                                                    uint32_t p_index)
{
    vek::IDrawingAttribute* attribute = vek_createObject<vek::IDrawingAttribute>();
    vek::GUIDReference<vek::IMaterial> reference;
    reference.setGUID(p_material->getGUID());
    attribute->setMaterial(reference);
    p_element->setGraphicsAttribute(p_index, attribute);
    attribute->release();
    return attribute;
}

// One frame of a 2D drawing engine: its iteration around p_render (the
// engine's layer recording at p_time); the layer (or null) belongs to the
// caller.
template <class Engine>
vek::IDraw2DRenderingLayer* engineFrame(Engine* p_engine, vek::IDraw2DRenderingLayer* (Engine::*p_render)(int64_t),
                                        int64_t p_time)
{
    if (!p_engine->beginIteration()) {
        return nullptr;
    }
    vek::IDraw2DRenderingLayer* layer = (p_engine->*p_render)(p_time);
    p_engine->endIteration();
    return layer;
}

// Gives up a frame's layer at once; whether there was one.
inline bool releaseFrame(vek::IDraw2DRenderingLayer* p_layer)
{
    if (p_layer == nullptr) {
        return false;
    }
    p_layer->release();
    return true;
}

struct GraphicsEngine2DFixture : GraphicsEngineResources {
    GraphicsEngine2DFixture()
        : m_engine(new RecordingGraphicsEngine2D()), m_scene(vek_createObject<vek::IScene2D<float>>()),
          m_material(addMaterial())
    {
        m_engine->setGraphicsContext(m_context);
        m_engine->setResourcesHandler(m_handler);
        m_engine->setCurrentScene(m_scene);
    }
    ~GraphicsEngine2DFixture()
    {
        m_engine->release();
        m_scene->release();
    }
    GraphicsEngine2DFixture(const GraphicsEngine2DFixture&) = delete;
    GraphicsEngine2DFixture& operator=(const GraphicsEngine2DFixture&) = delete;

    vek::UnfoldedScene2DData<float>& unfolded() { return m_scene->getScene2DReserved()->getMutableUnfoldedData(); }

    // p_element effectively visible with p_matrix and p_scale as its solved
    // render matrix and display scaling.
    template <typename T>
    static void show(vek::IElement2D<T>* p_element, const vek::Matrix3x3<T>& p_matrix = vek::Matrix3x3<T>(),
                     T p_scale = 1)
    {
        p_element->getElementReserved()->setEffectivelyVisible(1);
        p_element->getElement2DReserved()->setSolvedRenderMatrix(p_matrix);
        p_element->getElement2DReserved()->setSolvedDisplayScaling(p_scale);
    }

    // An entry of p_kind at the end of p_data's list; the entry holds its
    // references, p_element's creation reference is given up.
    template <typename T, class E>
    static E* adopt(vek::UnfoldedScene2DData<T>& p_data, E* p_element, vek::IElement2D<T>* p_parent = nullptr,
                    uint32_t p_kind = 0)
    {
        vek::IElement2D<T>* element = p_element;
        element->addRef();
        if (p_parent != nullptr) {
            p_parent->addRef();
        }
        p_data.m_elements.pushBack(vek::UnfoldedElement2DMetadata<T>{p_kind, element, p_parent});
        element->release();
        return p_element;
    }
    template <class E>
    E* adopt(E* p_element, vek::IElement2D<float>* p_parent = nullptr, uint32_t p_kind = 0)
    {
        return adopt(unfolded(), p_element, p_parent, p_kind);
    }

    // A drawing attribute of the fixture's material given to p_element at
    // p_index, which holds it.
    vek::IDrawingAttribute* giveAttribute(vek::IElement2D<float>* p_element, uint32_t p_index)
    {
        return giveDrawingAttribute(m_material, p_element, p_index);
    }

    // One frame of the engine; the layer (or null) belongs to the caller.
    vek::IDraw2DRenderingLayer* frame(int64_t p_time = 0)
    {
        return engineFrame<vek::IGraphicsEngine2D>(m_engine, &vek::IGraphicsEngine2D::renderSceneIntoLayer, p_time);
    }

    // A frame whose layer is given up at once; whether there was one.
    bool drawFrame(int64_t p_time = 0) { return releaseFrame(frame(p_time)); }

    // The text commands p_layer recorded, in order.
    static std::vector<vek::ComposedDraw2DTextCommand*> textCommands(vek::IDraw2DRenderingLayer* p_layer)
    {
        std::vector<vek::ComposedDraw2DTextCommand*> commands;
        const vek::IListOfObjects* list = p_layer->getComposedDrawCommands();
        if (list != nullptr) {
            for (vek::IListOfObjects::const_iterator it = list->begin(); it != list->end(); ++it) {
                if (auto* command = dynamic_cast<vek::ComposedDraw2DTextCommand*>(*it)) {
                    commands.push_back(command);
                }
            }
        }
        return commands;
    }

    RecordingGraphicsEngine2D* m_engine;
    vek::IScene2D<float>* m_scene;
    // In the "Materials" category.
    vek::IMaterial* m_material;
};

}  // namespace vek_test

#endif
