/*
 * Supplies the stored field names of scenes and stages and writes a scene's name during
 * serialization. Each name accessor hands out one shared string that lives as long as the program.
 * The read and write steps of the scene bases and of the stage templates both ask these accessors,
 * so a field is looked up under the same key it was stored with. vek_writeSceneName is called once
 * per write run and decides from the run's flags whether to declare the name, write it or leave it
 * out.
 */
#include "vek_project/scenes/vek_scene_members.h"
#include "vek_project/scenes/vek_scene_stage_attribute_arrays.h"

const vek::String& vek_getSceneNameField()
{
    // Built on the first call, not at program start, so code running during static initialization
    // in another source file can already use it. The language makes that first construction
    // thread-safe, and later calls return the same object. The text is part of the stored format:
    // if it changed, names saved earlier would no longer be found under it.
    static const vek::String s_name("name");
    return s_name;
}

const vek::String& vek_getSceneScenesField()
{
    static const vek::String s_name("scenes");
    return s_name;
}

// The scene bases' read step and write step both pass this key to the object-member helpers, so
// the two directions cannot drift apart.
const vek::String& vek_getSceneEmbeddedResourcesPackField()
{
    static const vek::String s_name("embeddedResourcesPack");
    return s_name;
}

// Returns 0 only when the serializer call fails; callers then give up the whole write. A text
// encoding calls it three times: the header run declares the name, the simple-values run writes it
// and the object run skips it. A binary encoding has one run after the header, with p_simpleValues
// 0, and the format test makes the name go out there.
bool_t vek_writeSceneName(vek::ISerializer* p_serializer, const vek::String& p_name, bool_t p_simpleValues,
                          bool_t p_header, bool_t& p_hasObjectMembers)
{
    // Tested first because a header run must declare the field whatever p_simpleValues says.
    // p_hasObjectMembers is passed on to the serializer here and is left untouched on the other
    // paths.
    if (p_header) {
        return p_serializer->writeHeaderSingleStringVariable(vek_getSceneNameField(), p_name, p_hasObjectMembers);
    }
    // Without the binary test, the single binary run, which comes with p_simpleValues 0, would
    // drop the name.
    if (p_simpleValues || p_serializer->isBinaryFormat()) {
        return p_serializer->writeSingleStringVariable(vek_getSceneNameField(), p_name, 1, nullptr);
    }
    // Reached in the object run of a text encoding, when the name is already out as an attribute.
    // Skipping counts as success: a 0 here would make the caller stop before it wrote the embedded
    // pack.
    return 1;
}

// Kept outside the stage templates, so the float and double forms of the 2D and 3D stages share
// one string and one stored key.
const vek::String& vek_getStageCollisionAttributesField()
{
    static const vek::String s_name("collisionAttributes");
    return s_name;
}

// Stored after the collision attributes: the stage templates read and write the two arrays in that
// order.
const vek::String& vek_getStageRigidBodyAttributesField()
{
    static const vek::String s_name("rigidBodyAttributes");
    return s_name;
}
