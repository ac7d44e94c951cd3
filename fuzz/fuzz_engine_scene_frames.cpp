// Arbitrary bytes loaded as a stored object with the engine module started;
// the first byte picks the encoding (raw, vbf, xml, json by its two low
// bits). A float or double 3D scene that loads becomes the current scene of
// a 3D geometry engine whose resources handler holds one template (GUID
// 5eed3d00-0000-4000-8000-0000000000e1, the one the seeds' instances name,
// in both number types; its root loops a clip on its child): three frames
// run (begin, update, end) with elapsed times of a frame, a second and
// 1e12 s, at a sequence time taken from the input (none, or one that
// advances with the frames), then the scene, the engine and the handler
// are released. Elements that the scene stores with animations play them.
// The scene's embedded resources pack follows the handler's own, so that a
// scene brings its own templates (a stored chain of templates showing
// instances of one another); a pass walks at most 4,096 template elements
// through instances, so that inputs of a few kilobytes reach that end.
// A float or double 2D scene runs three frames of a 2D geometry engine the
// same way (the same pack, the same walk limit), its handler holding one 2D
// template (GUID 5eed2d00-0000-4000-8000-0000000000e1, a root with one
// child).
#include <cstdint>

#include "fuzz_project_loading.h"
#include "vek_common/elements/vek_i_animation.h"
#include "vek_common/elements/vek_i_element_2d.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/elements/vek_i_template_2d.h"
#include "vek_common/elements/vek_i_template_3d.h"
#include "vek_common/engine/vek_i_geometry_engine_2d.h"
#include "vek_common/engine/vek_i_geometry_engine_3d.h"
#include "vek_common/engine/vek_i_resources_handler.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/scenes/vek_i_scene_2d.h"
#include "vek_common/scenes/vek_i_scene_3d.h"
#include "vek_engine/resources/vek_instance_walk_budget.h"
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
    vek::IAnimation<T>* animation = vek_createObject<vek::IAnimation<T>>();
    vek::IAnimationAction<T>* action = vek_createObject<vek::IAnimationAction<T>>();
    action->setName(vek::String("loop"));
    action->setDuration(500.0);
    vek::IAnimationNode<T>* node = vek_createObject<vek::IAnimationNode<T>>();
    node->getMutableNodeRef().setGUID(child->getGUID());
    node->getMutablePositionKeys().resize(2);
    node->getMutablePositionKeys().getData()[1].time = 500.0;
    node->getMutablePositionKeys().getData()[1].value = vek::Vector3<T>(1, 2, 3);
    node->getMutableRotationKeys().resize(2);
    node->getMutableRotationKeys().getData()[0].value = vek::Vector4<T>(0, 0, 0, 1);
    node->getMutableRotationKeys().getData()[1].time = 250.0;
    node->getMutableRotationKeys().getData()[1].value = vek::Vector4<T>(0, 1, 0, 0);
    action->getMutableNodes(0)->pushBack(node);
    node->release();
    animation->getMutableActions(0)->pushBack(action->getName(), action, nullptr);
    action->release();
    root->setAnimation(animation);
    animation->release();
    root->setAnimationStatus(vek::VEK_ANIMATION_STATUS_PLAY);
    root->setAnimationCycle(vek::VEK_ANIMATION_CYCLE_LOOP);
    vek::ITemplate3D<T>* made = vek_createObject<vek::ITemplate3D<T>>();
    vek::HashMap<GUID_t, GUID_t> renamed;
    renamed.insert(made->getGUID(), guid);
    made->replaceGUIDsWhereAvailable(0, renamed);
    made->setContent(root);
    root->release();
    return made;
}

// A 2D template of a root with one child, as the 2D seeds' instances name it.
template <typename T>
vek::ITemplate2D<T>* newFuzzTemplate2D()
{
    GUID_t guid{};
    vek_fuzz::check(vek_parseGUID(guid, "5eed2d00-0000-4000-8000-0000000000e1") == 1);
    vek::IElement2D<T>* root = vek_createObject<vek::IElement2D<T>>();
    vek::IElement2D<T>* child = vek_createObject<vek::IElement2D<T>>();
    child->setParentTransform(1);
    root->pushBack(child);
    child->release();
    vek::ITemplate2D<T>* made = vek_createObject<vek::ITemplate2D<T>>();
    vek::HashMap<GUID_t, GUID_t> renamed;
    renamed.insert(made->getGUID(), guid);
    made->replaceGUIDsWhereAvailable(0, renamed);
    made->setContent(root);
    root->release();
    return made;
}

// A handler whose "Templates" category holds p_template (given up here),
// followed by the scene's embedded pack.
vek::IResourcesHandler* newFuzzHandler(vek::IResource* p_template, vek::IScene* p_scene)
{
    vek::IResourcesHandler* handler = vek_createObject<vek::IResourcesHandler>();
    vek::IResourcesPack* pack = vek_createObject<vek::IResourcesPack>();
    vek::IResourcesCategory* templates = vek_createObject<vek::IResourcesCategory>();
    templates->setName(vek::String("Templates"));
    templates->pushBackResource(p_template);
    p_template->release();
    pack->insertCategory(templates);
    templates->release();
    handler->getMutableResourcesPacks(0)->pushBack(pack);
    pack->release();
    if (vek::IResourcesPack* own = p_scene->getEmbeddedResourcesPack()) {
        handler->getMutableResourcesPacks(0)->pushBack(own);
    }
    return handler;
}

template <typename T>
void runFrames2D(vek::IScene2D<T>* p_scene)
{
    vek::IResourcesHandler* handler = newFuzzHandler(newFuzzTemplate2D<T>(), p_scene);
    vek::IGeometryEngine2D* engine = vek_createObject<vek::IGeometryEngine2D>();
    vek_fuzz::check(engine != nullptr);
    engine->setResourcesHandler(handler);
    engine->setCurrentScene(p_scene);
    vek::InstanceWalkLimit walkLimit(4096);
    for (int frame = 0; frame < 3; ++frame) {
        if (engine->beginIteration()) {
            engine->updateTransforms();
            engine->endIteration();
        }
    }
    engine->release();
    handler->release();
}

template <typename T>
void runFrames(vek::IScene3D<T>* p_scene, double p_sequenceTime)
{
    vek::IResourcesHandler* handler = newFuzzHandler(newFuzzTemplate<T>(), p_scene);

    vek::IGeometryEngine3D* engine = vek_createObject<vek::IGeometryEngine3D>();
    vek_fuzz::check(engine != nullptr);
    engine->setResourcesHandler(handler);
    engine->setCurrentScene(p_scene);
    vek::Matrix4x4<double> projection;
    projection.setPerspective(45.0, 4.0 / 3.0, 0.1, 1000.0);
    engine->setProjectionMatrix(projection);
    vek::InstanceWalkLimit walkLimit(4096);
    const double elapsed[] = {0.016, 1.0, 1e12};
    double sequenceTime = p_sequenceTime;
    for (double step : elapsed) {
        engine->getGeometryEngine3DReserved()->setSequenceTime(sequenceTime);
        if (engine->beginIteration()) {
            engine->updateTransforms(step);
            engine->endIteration();
        }
        if (sequenceTime >= 0.0) {
            sequenceTime += step * 1000.0;
        }
    }
    engine->release();
    handler->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static QuietEngine s_engine;
    // The last byte: below 64 no sequence, else a sequence time in steps
    // of 10 ms.
    const double sequenceTime = p_size == 0 || p_data[p_size - 1] < 64 ? -1.0 : (p_data[p_size - 1] - 64) * 10.0;
    vek_fuzz::loadAndExercise(p_data, p_size, engineFuzzDirectory(),
                              [sequenceTime](vek::IObject* p_object, const vek::String&) {
                                  if (vek::IScene3D<float>* scene = dynamic_cast<vek::IScene3D<float>*>(p_object)) {
                                      runFrames<float>(scene, sequenceTime);
                                  } else if (vek::IScene3D<double>* sceneDouble =
                                                 dynamic_cast<vek::IScene3D<double>*>(p_object)) {
                                      runFrames<double>(sceneDouble, sequenceTime);
                                  } else if (vek::IScene2D<float>* scene2D =
                                                 dynamic_cast<vek::IScene2D<float>*>(p_object)) {
                                      runFrames2D<float>(scene2D);
                                  } else if (vek::IScene2D<double>* scene2DDouble =
                                                 dynamic_cast<vek::IScene2D<double>*>(p_object)) {
                                      runFrames2D<double>(scene2DDouble);
                                  }
                              });
    return 0;
}
