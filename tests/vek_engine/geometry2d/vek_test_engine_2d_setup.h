// What the 2D geometry engine tests share: new 2D elements, and an engine
// with its handler and a 2D scene of number type T.
#ifndef VEK_TEST_ENGINE_2D_SETUP_H
#define VEK_TEST_ENGINE_2D_SETUP_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/elements/vek_i_element_2d.h"
#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/elements/vek_i_template_2d.h"
#include "vek_common/engine/vek_i_geometry_engine_2d.h"
#include "vek_common/scenes/vek_i_scene_2d.h"
#include "vek_engine/resources/vek_test_engine_setup.h"

namespace vek_test {

template <class I = vek::IElement2D<float>>
I* addChild2D(vek::IElement* p_parent, const char* p_name)
{
    return adopt(p_parent, newElementOf<I>(p_name));
}

// The 2D engine, its handler with one pack of one "Templates" category, and
// a 2D scene of number type T as its current scene.
template <typename T = float>
struct Engine2DFixture : TemplatesHandlerFixture {
    Engine2DFixture()
        : m_engine(vek_createObject<vek::IGeometryEngine2D>()), m_scene(vek_createObject<vek::IScene2D<T>>())
    {
        m_engine->setResourcesHandler(m_handler);
        m_engine->setCurrentScene(m_scene);
    }
    ~Engine2DFixture()
    {
        m_engine->release();
        m_scene->release();
    }
    Engine2DFixture(const Engine2DFixture&) = delete;
    Engine2DFixture& operator=(const Engine2DFixture&) = delete;

    vek::IElement2D<T>* space() { return m_scene->getMutableSpace(0); }

    // A new instance child of p_parent naming p_guid.
    vek::IInstanceElement2D<T>* addInstance(vek::IElement* p_parent, const char* p_name, const GUID_t& p_guid)
    {
        vek::IInstanceElement2D<T>* instance = addChild2D<vek::IInstanceElement2D<T>>(p_parent, p_name);
        vek::ObjectGUIDReference reference;
        reference.setGUID(p_guid);
        instance->setReference(reference);
        return instance;
    }

    // One frame: begin, update, end; false when a step refused.
    bool frame()
    {
        if (!m_engine->beginIteration()) {
            return false;
        }
        const bool updated = m_engine->updateTransforms() == 1;
        m_engine->endIteration();
        return updated;
    }

    const vek::UnfoldedScene2DData<T>& data() { return m_scene->getScene2DReserved()->getUnfoldedData(); }

    // "element<parent" per record (the parent's name, or nothing).
    std::vector<std::string> records()
    {
        std::vector<std::string> names;
        auto& elements = const_cast<vek::Array<vek::UnfoldedElement2DMetadata<T>>&>(data().m_elements);
        for (size_t index = 0; index < elements.getSize(); ++index) {
            const vek::UnfoldedElement2DMetadata<T>& record = elements.getData()[index];
            EXPECT_EQ(0u, record.m_kind);
            names.push_back(std::string(record.m_element->getName().getData()) + "<" +
                            (record.m_parent != nullptr ? record.m_parent->getName().getData() : ""));
        }
        return names;
    }

    vek::IGeometryEngine2D* m_engine;
    vek::IScene2D<T>* m_scene;
};

}  // namespace vek_test

#endif
