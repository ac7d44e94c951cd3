// Arbitrary bytes loaded as a stored object with the project classes
// registered; the first byte picks the encoding (raw, vbf, xml, json by its
// two low bits). The rest lies in an exactly sized array so that the
// sanitizer sees any read outside it. An animation, action or node that
// loads is cloned with its GUIDs replaced and copied; a node's interpolation
// tables are asked and changed; every copy is saved and loaded back, and
// everything released.
#include <cfloat>
#include <cstdint>

#include "fuzz_project_loading.h"
#include "vek_common/elements/vek_i_animation.h"
#include "vek_common/elements/vek_i_animation_node_interpolation.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"

namespace {

const vek::String& animationsFuzzDirectory()
{
    static const vek::String s_directory("/nonexistent-animations-fuzz/");
    return s_directory;
}

// Every key time of the tracks asked, the first one set twice and cleared.
template <typename T>
void exerciseNode(vek::IAnimationNode<T>* p_node)
{
    vek::IObject* found = p_node->queryInterface(vek::IAnimationNodeInterpolation::getClassGUIDStatic());
    vek::IAnimationNodeInterpolation* interpolation =
        found != nullptr ? dynamic_cast<vek::IAnimationNodeInterpolation*>(found) : nullptr;
    vek_fuzz::check(interpolation != nullptr);
    const vek::Array<vek::AnimationPositionKey<T>>& positions = p_node->getPositionKeys();
    for (size_t index = 0; index < positions.getSize(); ++index) {
        vek_fuzz::check(interpolation->getInterpolation(1, positions.m_data[index].time) <= 2);
    }
    const vek::Array<vek::AnimationRotationKey<T>>& rotations = p_node->getRotationKeys();
    if (rotations.getSize() > 0) {
        const double time = rotations.m_data[0].time;
        const bool_t valid = time >= 0 && time <= DBL_MAX ? 1 : 0;
        vek_fuzz::check(interpolation->setInterpolation(0, 2, time) == valid);
        vek_fuzz::check(interpolation->setInterpolation(0, 2, time) == valid);
        if (valid) {
            vek_fuzz::check(interpolation->getInterpolation(0, time) == vek::VEK_ANIMATION_INTERPOLATION_SMOOTH);
            vek_fuzz::check(interpolation->setInterpolation(0, 0, time) == 1);
        }
    }
}

template <typename T>
void exerciseAnimationObject(vek::IObject* p_object, const vek::String& p_format)
{
    if (vek::IAnimationNode<T>* node = dynamic_cast<vek::IAnimationNode<T>*>(p_object)) {
        exerciseNode<T>(node);
    }
    vek::IObject* clone = p_object->clone();
    vek_fuzz::check(clone != nullptr);
    vek_fuzz::turnAroundGUIDs(clone);
    clone->copyFromSameClass(p_object);
    vek_fuzz::reloadObject(clone, p_format, animationsFuzzDirectory());
    clone->release();
}

template <typename T>
bool isAnimationObject(vek::IObject* p_object)
{
    return dynamic_cast<vek::IAnimation<T>*>(p_object) != nullptr ||
           dynamic_cast<vek::IAnimationAction<T>*>(p_object) != nullptr ||
           dynamic_cast<vek::IAnimationNode<T>*>(p_object) != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static vek_fuzz::QuietProject s_project;
    vek_fuzz::loadAndExercise(p_data, p_size, animationsFuzzDirectory(), [](vek::IObject* p_object,
                                                                            const vek::String& p_format) {
        if (isAnimationObject<float>(p_object)) {
            exerciseAnimationObject<float>(p_object, p_format);
        } else if (isAnimationObject<double>(p_object)) {
            exerciseAnimationObject<double>(p_object, p_format);
        }
    });
    return 0;
}
