// What the engine tests share: the engine module started, new elements,
// templates in a "Templates" category of a pack, and an engine with its
// handler and scene.
#ifndef VEK_TEST_ENGINE_SETUP_H
#define VEK_TEST_ENGINE_SETUP_H

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/elements/vek_i_instance_element_3d.h"
#include "vek_common/elements/vek_i_template_3d.h"
#include "vek_common/engine/vek_i_geometry_engine_3d.h"
#include "vek_common/engine/vek_i_resources_handler.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/scenes/vek_i_scene_3d.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_engine/vek_engine_initialize.h"

namespace vek_test {

class EngineSetup {
public:
    EngineSetup() : m_core(false)
    {
        m_core->m_engineInitialize = &vek::engineInitialize;
        EXPECT_EQ(1, m_core->engineInitialize()) << m_core.logText();
    }
    std::string logText() const { return m_core.logText(); }

private:
    CoreSetup m_core;
};

// A new element of kind I (count 0, owned by the caller) named p_name.
template <class I>
I* newElementOf(const char* p_name)
{
    I* element = vek_createObject<I>();
    EXPECT_NE(nullptr, element);
    element->setName(vek::String(p_name));
    return element;
}

template <class I = vek::IElement3D<float>>
I* newElement3D(const char* p_name)
{
    return newElementOf<I>(p_name);
}

// p_child (count 0) becomes p_parent's last child; the parent holds it.
template <class C>
C* adopt(vek::IElement* p_parent, C* p_child)
{
    EXPECT_EQ(1, p_parent->pushBack(p_child));
    p_child->release();
    return p_child;
}

template <class I = vek::IElement3D<float>>
I* addChild3D(vek::IElement* p_parent, const char* p_name)
{
    return adopt(p_parent, newElement3D<I>(p_name));
}

// A resources handler with one pack of one "Templates" category.
struct TemplatesHandlerFixture {
    TemplatesHandlerFixture()
        : m_handler(vek_createObject<vek::IResourcesHandler>()),
          m_pack(vek_createObject<vek::IResourcesPack>()),
          m_templates(vek_createObject<vek::IResourcesCategory>())
    {
        m_templates->setName(vek::String("Templates"));
        EXPECT_EQ(1, m_pack->insertCategory(m_templates));
        m_templates->release();
        m_handler->getMutableResourcesPacks(0)->pushBack(m_pack);
        m_pack->release();
    }
    ~TemplatesHandlerFixture() { m_handler->release(); }
    TemplatesHandlerFixture(const TemplatesHandlerFixture&) = delete;
    TemplatesHandlerFixture& operator=(const TemplatesHandlerFixture&) = delete;

    // A new template of class I in the category (or p_category) whose
    // content is p_content (count 0, the template holds it).
    template <class I>
    I* addTemplateOf(vek::IElement* p_content, vek::IResourcesCategory* p_category = nullptr)
    {
        I* result = vek_createObject<I>();
        result->setContent(p_content);
        EXPECT_EQ(1, (p_category != nullptr ? p_category : m_templates)->pushBackResource(result));
        result->release();
        return result;
    }

    vek::IResourcesHandler* m_handler;
    vek::IResourcesPack* m_pack;
    vek::IResourcesCategory* m_templates;
};

// The engine, its handler with one pack of one "Templates" category, and a
// float 3D scene as its current scene.
struct EngineFixture : TemplatesHandlerFixture {
    EngineFixture()
        : m_engine(vek_createObject<vek::IGeometryEngine3D>()), m_scene(vek_createObject<vek::IScene3D<float>>())
    {
        m_engine->setResourcesHandler(m_handler);
        m_engine->setCurrentScene(m_scene);
    }
    ~EngineFixture()
    {
        m_engine->release();
        m_scene->release();
    }
    EngineFixture(const EngineFixture&) = delete;
    EngineFixture& operator=(const EngineFixture&) = delete;

    vek::IElement3D<float>* space() { return m_scene->getMutableSpace(0); }

    // A new template in the category whose content is p_content (count 0,
    // the template holds it).
    vek::ITemplate3D<float>* addTemplate(vek::IElement3D<float>* p_content, vek::IResourcesCategory* p_category = nullptr)
    {
        return addTemplateOf<vek::ITemplate3D<float>>(p_content, p_category);
    }

    // A new instance child of p_parent naming p_template.
    vek::IInstanceElement3D<float>* addInstance(vek::IElement* p_parent, const char* p_name, const GUID_t& p_guid)
    {
        vek::IInstanceElement3D<float>* instance = addChild3D<vek::IInstanceElement3D<float>>(p_parent, p_name);
        vek::ObjectGUIDReference reference;
        reference.setGUID(p_guid);
        instance->setReference(reference);
        return instance;
    }

    // One frame: begin, update, end; false when a step refused.
    bool frame(double p_time = 0.0)
    {
        if (!m_engine->beginIteration()) {
            return false;
        }
        const bool updated = m_engine->updateTransforms(p_time) == 1;
        m_engine->endIteration();
        return updated;
    }

    const vek::UnfoldedScene3DData<float>& data() { return m_scene->getScene3DReserved()->getUnfoldedData(); }

    vek::IGeometryEngine3D* m_engine;
    vek::IScene3D<float>* m_scene;
};

// The messages of the lines logged under "engine".
inline std::vector<std::string> engineMessages()
{
    std::vector<std::string> messages;
    for (const LoggedLine& line : loggedLines()) {
        if (line.m_module == "engine") {
            messages.push_back(line.m_message);
        }
    }
    return messages;
}

// An object that claims to be a scene of class S (by S's class GUID) of
// variable type 12, which no engine takes.
template <class S>
class OddTypeSceneOf : public vek::WObject {
public:
    OddTypeSceneOf() { initObjectInterface(); }
    bool_t findClassGUID(const GUID_t& p_guid) const override
    {
        return p_guid == S::getClassGUIDStatic() || vek::WObject::findClassGUID(p_guid);
    }
    vek::VariableTypeEnum getTypeVariableType() const override { return static_cast<vek::VariableTypeEnum>(12); }
};

// A refusal of beginIteration: with the fixture's handler or none, the
// scene set, and the one warning it logs.
struct RefusedIterationCase {
    const char* m_name;
    bool m_handler;
    vek::IObject* m_scene;
    std::string m_message;
};

// Per case, a new engine of interface E given p_handler (or none) and the
// case's scene: beginIteration logs the case's message as one WARN line
// under "engine" from p_beginSignature and answers 0; then p_update(engine)
// and endIteration refuse outside an iteration from p_updateSignature and
// p_endSignature.
template <class E, class Update>
void expectRefusedIterations(const std::vector<RefusedIterationCase>& p_cases, vek::IResourcesHandler* p_handler,
                             const Update& p_update, const std::string& p_beginSignature,
                             const std::string& p_updateSignature, const std::string& p_endSignature)
{
    for (const RefusedIterationCase& item : p_cases) {
        SCOPED_TRACE(item.m_name);
        E* engine = vek_createObject<E>();
        engine->setResourcesHandler(item.m_handler ? p_handler : nullptr);
        engine->setCurrentScene(item.m_scene);
        LogCapture capture;
        EXPECT_EQ(0, engine->beginIteration());
        ASSERT_EQ(1u, loggedLines().size());
        EXPECT_EQ("engine", loggedLines()[0].m_module);
        EXPECT_EQ(vek::LOG_LEVEL_WARN, loggedLines()[0].m_level);
        EXPECT_EQ(p_beginSignature, loggedLines()[0].m_function);
        EXPECT_EQ(item.m_message, loggedLines()[0].m_message);
        loggedLines().clear();
        EXPECT_EQ(0, p_update(engine));
        engine->endIteration();
        EXPECT_EQ((std::vector<std::string>{"Iteration has not begun. Cannot do anything.", "Iteration has not begun"}),
                  engineMessages());
        if (loggedLines().size() == 2) {
            EXPECT_EQ(p_updateSignature, loggedLines()[0].m_function);
            EXPECT_EQ(p_endSignature, loggedLines()[1].m_function);
        }
        engine->release();
    }
}

// An address as the engines' messages print it ("0x%p").
inline std::string engineMessageAddress(const void* p_address)
{
    char text[64];
    snprintf(text, sizeof text, "0x%p", p_address);
    return text;
}

}  // namespace vek_test

#endif
