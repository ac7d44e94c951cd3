// Arbitrary bytes loaded as a stored object with the engine module started;
// the first byte picks the encoding (raw, vbf, xml, json by its two low
// bits). A float or double 3D scene that loads becomes the current scene of
// a 3D geometry engine whose resources handler holds one template (GUID
// 5eed3d00-0000-4000-8000-0000000000e1, the one the seeds' instances name,
// in both number types): two frames run (begin, update, end), then the
// scene, the engine and the handler are released.
#include <cstdint>

#include "fuzz_project_loading.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/elements/vek_i_template_3d.h"
#include "vek_common/engine/vek_i_geometry_engine_3d.h"
#include "vek_common/engine/vek_i_resources_handler.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/scenes/vek_i_scene_3d.h"
#include "vek_engine/vek_engine_initialize.h"

namespace {

struct QuietEngine : vek_fuzz::QuietProject {
    QuietEngine()
    {
        vek::ApplicationData* data = vek_getApplicationData();
        data->m_engineInitialize = &vek::engineInitialize;
        vek_fuzz::check(data->engineInitialize() == 1);
    }
};

const vek::String& engineFuzzDirectory()
{
    static const vek::String s_directory("/nonexistent-engine-fuzz/");
    return s_directory;
}

// A template of a root with one child, as the seeds' instances name it.
template <typename T>
vek::ITemplate3D<T>* newFuzzTemplate()
{
    GUID_t guid{};
    vek_fuzz::check(vek_parseGUID(guid, "5eed3d00-0000-4000-8000-0000000000e1") == 1);
    vek::IElement3D<T>* root = vek_createObject<vek::IElement3D<T>>();
    vek::IElement3D<T>* child = vek_createObject<vek::IElement3D<T>>();
    child->setParentTransform(1);
    root->pushBack(child);
    child->release();
    vek::ITemplate3D<T>* made = vek_createObject<vek::ITemplate3D<T>>();
    vek::HashMap<GUID_t, GUID_t> renamed;
    renamed.insert(made->getGUID(), guid);
    made->replaceGUIDsWhereAvailable(0, renamed);
    made->setContent(root);
    root->release();
    return made;
}

template <typename T>
void runFrames(vek::IScene3D<T>* p_scene)
{
    vek::IResourcesHandler* handler = vek_createObject<vek::IResourcesHandler>();
    vek::IResourcesPack* pack = vek_createObject<vek::IResourcesPack>();
    vek::IResourcesCategory* templates = vek_createObject<vek::IResourcesCategory>();
    templates->setName(vek::String("Templates"));
    vek::ITemplate3D<T>* shown = newFuzzTemplate<T>();
    templates->pushBackResource(shown);
    shown->release();
    pack->insertCategory(templates);
    templates->release();
    handler->getMutableResourcesPacks(0)->pushBack(pack);
    pack->release();

    vek::IGeometryEngine3D* engine = vek_createObject<vek::IGeometryEngine3D>();
    vek_fuzz::check(engine != nullptr);
    engine->setResourcesHandler(handler);
    engine->setCurrentScene(p_scene);
    vek::Matrix4x4<double> projection;
    projection.setPerspective(45.0, 4.0 / 3.0, 0.1, 1000.0);
    engine->setProjectionMatrix(projection);
    for (int frame = 0; frame < 2; ++frame) {
        if (engine->beginIteration()) {
            engine->updateTransforms(0.016);
            engine->endIteration();
        }
    }
    engine->release();
    handler->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static QuietEngine s_engine;
    vek_fuzz::loadAndExercise(p_data, p_size, engineFuzzDirectory(), [](vek::IObject* p_object, const vek::String&) {
        if (vek::IScene3D<float>* scene = dynamic_cast<vek::IScene3D<float>*>(p_object)) {
            runFrames<float>(scene);
        } else if (vek::IScene3D<double>* sceneDouble = dynamic_cast<vek::IScene3D<double>*>(p_object)) {
            runFrames<double>(sceneDouble);
        }
    });
    return 0;
}
