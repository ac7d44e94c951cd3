// What the model writers share (the demo data generator and the small test
// models): clips of key tracks on an element tree, turns as quaternions, and
// GUIDs made from a name so that a model saved twice has the same bytes.
// Header only, so that the fuzz targets and benchmarks use it without the
// generator's library.
#ifndef TOOLS_DEMO_DATA_QUORVANTIS_DEMO_MODEL_KIT_H
#define TOOLS_DEMO_DATA_QUORVANTIS_DEMO_MODEL_KIT_H

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/elements/vek_i_animation.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/math/vek_matrix4x4.h"

namespace quorvantis::model_kit {

// A new clip of the duration (ms) in the element's clip map, made on first
// use; the map holds it.
inline vek::IAnimationAction<float>* addClip(vek::IElement3D<float>* p_holder, const std::string& p_name,
                                             double p_duration)
{
    vek::IAnimation<float>* animation = p_holder->getAnimation();
    if (animation == nullptr) {
        animation = vek_createObject<vek::IAnimation<float>>();
        p_holder->setAnimation(animation);
        animation->release();
    }
    vek::IAnimationAction<float>* clip = vek_createObject<vek::IAnimationAction<float>>();
    clip->setName(vek::String(p_name.c_str()));
    clip->setDuration(p_duration);
    animation->getMutableActions(0)->pushBack(clip->getName(), clip, nullptr);
    clip->release();
    return clip;
}

// A new animation node of the clip driving the element of the GUID; the
// clip holds it.
inline vek::IAnimationNode<float>* addClipNode(vek::IAnimationAction<float>* p_clip, const GUID_t& p_target)
{
    vek::IAnimationNode<float>* node = vek_createObject<vek::IAnimationNode<float>>();
    node->getMutableNodeRef().setGUID(p_target);
    p_clip->getMutableNodes(0)->pushBack(node);
    node->release();
    return node;
}

// Keys (time in ms, value) written into a track.
template <typename K, typename V>
void setKeys(vek::Array<K>& p_track, std::initializer_list<std::pair<double, V>> p_keys)
{
    p_track.resize(p_keys.size());
    size_t index = 0;
    for (const std::pair<double, V>& key : p_keys) {
        p_track.getData()[index].time = key.first;
        p_track.getData()[index].value = key.second;
        ++index;
    }
}

// The quaternion (x, y, z, w) of a turn by p_degrees about the unit axis.
inline vek::Vector4<float> turn(double p_degrees, double p_x, double p_y, double p_z)
{
    const double half = p_degrees * 3.14159265358979323846 / 360.0;
    const double s = std::sin(half);
    return vek::Vector4<float>(float(p_x * s), float(p_y * s), float(p_z * s), float(std::cos(half)));
}

// The rotation key of a turn by p_degrees about the unit axis, in the
// sense of an element's own angles: the engine's matrix of a key's
// quaternion is the transpose of the usual one, so a key holds the
// opposite turn.
inline vek::Vector4<float> keyTurn(double p_degrees, double p_x, double p_y, double p_z)
{
    return turn(-p_degrees, p_x, p_y, p_z);
}

// The element angles (degrees) that turn as the rotation key does.
inline vek::Vector3<float> keyAngles(const vek::Vector4<float>& p_key)
{
    vek::Matrix4x4<float> matrix;
    matrix.setRotation(p_key);
    vek::Vector3<float> angles(0.0f, 0.0f, 0.0f);
    matrix.getRotationAngles(angles);
    return angles;
}

// p_a after p_b (the turn p_b first, then p_a).
inline vek::Vector4<float> compose(const vek::Vector4<float>& p_a, const vek::Vector4<float>& p_b)
{
    return vek::Vector4<float>(p_a.w * p_b.x + p_a.x * p_b.w + p_a.y * p_b.z - p_a.z * p_b.y,
                               p_a.w * p_b.y - p_a.x * p_b.z + p_a.y * p_b.w + p_a.z * p_b.x,
                               p_a.w * p_b.z + p_a.x * p_b.y - p_a.y * p_b.x + p_a.z * p_b.w,
                               p_a.w * p_b.w - p_a.x * p_b.x - p_a.y * p_b.y - p_a.z * p_b.z);
}

// Gives every GUID of the tree (its embedded pack and the references
// inside included) the digest of p_name and its place in the tree: the same
// tree built twice gets the same GUIDs, two models of other names never
// share one.
inline void nameGUIDs(vek::IObject* p_root, const std::string& p_name)
{
    vek::List<GUID_t> guids;
    p_root->collectGUIDsWhereAvailable(1, guids);
    vek::HashMap<GUID_t, GUID_t> replacements;
    uint32_t counter = 0;
    for (vek::List<GUID_t>::iterator it = guids.begin(); it != guids.end(); ++it) {
        if (*it == GUID_t{} || replacements.find(*it) != replacements.end()) {
            continue;
        }
        const std::string key = p_name + "#" + std::to_string(counter++);
        GUID_t named{};
        vek_computeDigestGUID(named, key.data(), key.size());
        replacements.insert(*it, named);
    }
    p_root->replaceGUIDsWhereAvailable(1, replacements);
}

}  // namespace quorvantis::model_kit

#endif
