// Arbitrary bytes loaded as a stored object with the project classes
// registered; the first byte picks the encoding (raw, vbf, xml, json by its
// two low bits). The rest lies in an exactly sized array so that the
// sanitizer sees any read outside it. A project, 2D or 3D scene that loads
// is cloned with its GUIDs replaced, has its members asked for and given
// back (a project its pack set again, a scene records of its space cleared,
// a 3D scene its sequence set again and its space replaced), is cleared,
// and is saved and loaded back; everything is released.
#include <cstdint>

#include "fuzz_project_loading.h"
#include "vek_common/scenes/vek_i_project.h"
#include "vek_common/scenes/vek_i_scene_2d.h"
#include "vek_common/scenes/vek_i_scene_3d.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"

namespace {

const vek::String& scenesFuzzDirectory()
{
    static const vek::String s_directory("/nonexistent-scenes-fuzz/");
    return s_directory;
}

// A clone with its GUIDs turned around, saved and loaded back.
void reloadClone(vek::IObject* p_object, const vek::String& p_format)
{
    vek::IObject* clone = p_object->clone();
    vek_fuzz::check(clone != nullptr);
    vek_fuzz::turnAroundGUIDs(clone);
    vek_fuzz::reloadObject(clone, p_format, scenesFuzzDirectory());
    clone->release();
}

void exerciseProject(vek::IProject* p_project, const vek::String& p_format)
{
    reloadClone(p_project, p_format);
    p_project->setResources(p_project->getResources(0));
    vek_fuzz::check(p_project->getMutableSceneLevels(0) != nullptr);
    vek_fuzz::check(p_project->getMutableGuiSkins(0) != nullptr);
    vek_fuzz::check(p_project->getMutableExecutableTextPrograms(0) != nullptr);
}

template <typename T>
void exerciseScene2D(vek::IScene2D<T>* p_scene, const vek::String& p_format)
{
    reloadClone(p_scene, p_format);
    vek::IElement2D<T>* space = p_scene->getMutableSpace(1);
    vek::UnfoldedScene2DData<T>& data = p_scene->getScene2DReserved()->getMutableUnfoldedData();
    space->addRef();
    data.m_elements.pushBack({0, space, nullptr});
    p_scene->releaseSpace();
    p_scene->getScene2DReserved()->clearUnfoldedData();
    vek_fuzz::check(data.m_elements.getSize() == 0);
    space->release();
    vek_fuzz::check(p_scene->getMutableStages(0) != nullptr);
}

template <typename T>
void exerciseScene3D(vek::IScene3D<T>* p_scene, const vek::String& p_format)
{
    reloadClone(p_scene, p_format);
    vek::IScene3DReserved<T>* part = p_scene->getScene3DReserved();
    part->setSequence(part->getSequence());
    vek::IElement3D<T>* space = p_scene->getMutableSpace(1);
    vek::UnfoldedScene3DData<T>& data = part->getMutableUnfoldedData();
    vek::UnfoldedElement3DMetadata<T> record;
    space->addRef();
    record.m_element = space;
    data.m_elements.pushBack(record);
    data.m_instancePoses.pushBack(vek::InstancePose3D<T>());
    p_scene->setSpace(nullptr);
    vek_fuzz::check(data.m_elements.getSize() == 0 && data.m_instancePoses.isEmpty());
    p_scene->setSpace(space);
    space->release();
    vek_fuzz::check(p_scene->getMutableStages(0) != nullptr);
    vek_fuzz::check(p_scene->getMutableEnvironmentParts(0) != nullptr);
    vek::IObject* copy = p_scene->clone();
    vek_fuzz::check(copy != nullptr);
    copy->clear();
    vek_fuzz::reloadObject(copy, p_format, scenesFuzzDirectory());
    copy->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static vek_fuzz::QuietProject s_project;
    vek_fuzz::loadAndExercise(p_data, p_size, scenesFuzzDirectory(), [](vek::IObject* p_object,
                                                                        const vek::String& p_format) {
        if (vek::IProject* project = dynamic_cast<vek::IProject*>(p_object)) {
            exerciseProject(project, p_format);
        } else if (vek::IScene2D<float>* scene = dynamic_cast<vek::IScene2D<float>*>(p_object)) {
            exerciseScene2D<float>(scene, p_format);
        } else if (vek::IScene2D<double>* sceneDouble = dynamic_cast<vek::IScene2D<double>*>(p_object)) {
            exerciseScene2D<double>(sceneDouble, p_format);
        } else if (vek::IScene3D<float>* scene3D = dynamic_cast<vek::IScene3D<float>*>(p_object)) {
            exerciseScene3D<float>(scene3D, p_format);
        } else if (vek::IScene3D<double>* scene3DDouble = dynamic_cast<vek::IScene3D<double>*>(p_object)) {
            exerciseScene3D<double>(scene3DDouble, p_format);
        }
    });
    return 0;
}
