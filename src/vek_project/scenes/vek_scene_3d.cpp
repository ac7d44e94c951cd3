/*
 * Implements the 3D scene for float and double on top of Scene: a list of environment parts, a
 * space, a list of stages, a gravity force, a sequence, and fog and light volume settings. Reading
 * and writing take their field names by index from one shared table, and the GUID walks loop over
 * the three object members in one fixed order. The fog and light volume values are copied between
 * scenes but not stored here. The private part opens the unfolded data and the sequence to the
 * engines. Setting another space clears the unfolded data, while merely releasing the space does
 * not.
 */
#include "vek_project/scenes/vek_scene_3d.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/project/vek_project_record_fields.h"
#include "vek_common/serialization/vek_record_array_serialization.h"
#include "vek_project/scenes/vek_scene_members.h"
#include "vek_project/scenes/vek_scene_object_member_instances.h"

namespace vek {

namespace {

// In serialization order.
const char* const kScene3DFieldNames[5] = {"environmentParts", "space", "stages", "gravityForce", "sequence"};

// Builds the names once, on first use. The read and write methods rely on the positions: 0
// environmentParts, 1 space, 2 stages, 3 gravityForce, 4 sequence. Reordering the table alone
// would store each moved member under another one's name.
const String* scene3DFields()
{
    // The 5 has to match the length of kScene3DFieldNames; a new field needs both changed.
    static const ProjectRecordNames s_names = vek_createProjectRecordNames(5, kScene3DFieldNames);
    return s_names.m_names;
}

}  // namespace

// The owner the private part's steps run on.
template <typename T>
class Scene3DPartOwner : public IScene3DReserved<T> {
public:
    Scene3D<T>* m_object = nullptr;
};

// The scene's private part: its steps on the owner, the owner's unfolded
// data for the 3D engines, and its sequence.
template <typename T>
class Scene3DReserved final : public SerializableClassPart<Scene3D<T>, Scene3DPartOwner<T>> {
public:
    // Keeps a plain pointer and adds no reference, so the part can be used only as long as its
    // scene lives.
    explicit Scene3DReserved(Scene3D<T>* p_object)
    {
        this->m_object = p_object;
        VEK_ASSERT(this->m_object != NULL);
    }

    const UnfoldedScene3DData<T>& getUnfoldedData() const override { return this->m_object->m_unfoldedData; }
    // The engines work on the scene's own data through this reference, so what they write is what
    // clearUnfoldedData later releases.
    UnfoldedScene3DData<T>& getMutableUnfoldedData() override { return this->m_object->m_unfoldedData; }
    void clearUnfoldedData() override { this->m_object->clearUnfoldedData(); }
    // Refers to the scene's own array, so a caller that keeps the reference sees later changes by
    // setSequence or a GUID replacement.
    const Array<SceneSequenceEntry>& getSequence() const override { return this->m_object->m_sequence; }
    // The copy empties the sequence first, except when it is given the
    // sequence itself.
    void setSequence(const Array<SceneSequenceEntry>& p_sequence) override
    {
        this->m_object->m_sequence.copy(p_sequence);
    }
};

VEK_DEFINE_SCENE_KIND(Scene3D, Scene, IScene3D, Scene3DReserved, IScene3DReserved, getScene3DReserved,
                      VEK_SCENE_3D_CLASS_GUID)

template <typename T>
void Scene3D<T>::init_Backwards()
{
    // The three pointers are set without releasing anything, so this is for a scene that owns
    // nothing yet; run on a live scene it would leak what they held.
    m_environmentParts = nullptr;
    m_space = nullptr;
    m_stages = nullptr;
    m_gravityForce = 0.0;
    m_fogStartDistance = 0.0f;
    m_fogEndDistance = 0.0f;
    m_fogMaxDecay = ColorRGB<float>(0.0f, 0.0f, 0.0f);
    m_lightVolumeColor = ColorRGBA<float>(0.0f, 0.0f, 0.0f, 0.0f);
    m_sequence.clear();
}

template <typename T>
void Scene3D<T>::release_Backwards()
{
    releaseEnvironmentParts();
    releaseSpace();
    releaseStages();
    // Releasing the space does not free elements that unfolded records still refer to; this drops
    // those references as well.
    clearUnfoldedData();
}

template <typename T>
void Scene3D<T>::clearUnfoldedData()
{
    vek_clearUnfoldedScene3DData(m_unfoldedData);
}

template <typename T>
void Scene3D<T>::copy_Backwards(const Scene3D* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Scene::copy_Backwards(p_src);
    // Without this return a self-copy would clone each member onto itself. The base step comes
    // before the test, so it is also called with the scene as its own source.
    if (p_src == this) {
        return;
    }
    vek_cloneObjectMember<IListOfObjects>(m_environmentParts, p_src->m_environmentParts);
    vek_cloneObjectMember<IElement3D<T>>(m_space, p_src->m_space);
    vek_cloneObjectMember<IListOfObjects>(m_stages, p_src->m_stages);
    m_gravityForce = p_src->m_gravityForce;
    m_sequence.copy(p_src->m_sequence);
    // This colour and the three fog values below are missing from writeSerialized_Backwards, so a
    // copy carries them over where storing and reading does not.
    m_lightVolumeColor = p_src->m_lightVolumeColor;
    m_fogStartDistance = p_src->m_fogStartDistance;
    m_fogEndDistance = p_src->m_fogEndDistance;
    m_fogMaxDecay = p_src->m_fogMaxDecay;
}

// The first failing read ends it; what was read before keeps its new value.
template <typename T>
bool_t Scene3D<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    static const String s_noDefaultClass;
    const String* n = scene3DFields();
    // Shared by the last two reads, the second overwriting the first's answer. Neither answer is
    // looked at; the return values alone decide.
    bool_t exists = 0;
    return Scene::readSerialized_Backwards(p_deserializer) &&
           vek_readObjectMember<IListOfObjects>(p_deserializer, n[0], m_environmentParts, s_noDefaultClass) &&
           vek_readObjectMember<IElement3D<T>>(p_deserializer, n[1], m_space, s_noDefaultClass) &&
           vek_readObjectMember<IListOfObjects>(p_deserializer, n[2], m_stages, s_noDefaultClass) &&
           p_deserializer->readSingleDoubleVariable(n[3], exists, m_gravityForce, nullptr) &&
           vek_readSceneSequence(p_deserializer, n[4], exists, m_sequence);
}

// None of the scene's own fields is an attribute: a text encoding's first
// run writes only the scene base's.
template <typename T>
bool_t Scene3D<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_simpleValues, bool_t p_header,
                                             bool_t& p_hasObjectMembers)
{
    if (!Scene::writeSerialized_Backwards(p_serializer, p_simpleValues, p_header, p_hasObjectMembers)) {
        return 0;
    }
    const String* n = scene3DFields();
    // Used in the header run and in the value run, so the sequence must not change between the two
    // or the declared count would differ from the one written.
    const uint32_t entries = static_cast<uint32_t>(m_sequence.getSize());
    // A header run declares all five fields at once, even when p_simpleValues is on.
    if (p_header) {
        return vek_writeObjectMember<IListOfObjects>(p_serializer, n[0], m_environmentParts, 1,
                                                     p_hasObjectMembers) &&
               vek_writeObjectMember<IElement3D<T>>(p_serializer, n[1], m_space, 1, p_hasObjectMembers) &&
               vek_writeObjectMember<IListOfObjects>(p_serializer, n[2], m_stages, 1, p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleDoubleVariable(n[3], m_gravityForce, p_hasObjectMembers) &&
               p_serializer->writeHeaderMultipleRecords(n[4], entries, m_sequence.getData(), p_hasObjectMembers);
    }
    if (p_simpleValues) {
        return 1;
    }
    // Same fields in the same order as in the header branch. The first failed write ends the
    // chain, and what was written before it stays in the output.
    return vek_writeObjectMember<IListOfObjects>(p_serializer, n[0], m_environmentParts, 0, p_hasObjectMembers) &&
           vek_writeObjectMember<IElement3D<T>>(p_serializer, n[1], m_space, 0, p_hasObjectMembers) &&
           vek_writeObjectMember<IListOfObjects>(p_serializer, n[2], m_stages, 0, p_hasObjectMembers) &&
           p_serializer->writeSingleDoubleVariable(n[3], m_gravityForce, 0, nullptr) &&
           p_serializer->writeMultipleRecords(n[4], entries, m_sequence.getData());
}

template <typename T>
void Scene3D<T>::collectResourceGUIDReferences(bool_t p_recursive, HashMultiSet<String, GUID_t>& p_references) const
{
    Scene::collectResourceGUIDReferences(p_recursive, p_references);
    // Converting the members to their common base IObject lets one loop serve all three; a null
    // pointer stays null in the conversion and is skipped.
    IObject* const members[] = {m_environmentParts, m_space, m_stages};
    for (IObject* member : members) {
        if (member != nullptr) {
            member->collectResourceGUIDReferences(p_recursive, p_references);
        }
    }
}

template <typename T>
void Scene3D<T>::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    Scene::collectGUIDsWhereAvailable(p_recursive, p_guids);
    // The array order fixes the order of the result: the base's GUIDs, then those of the
    // environment parts, the space and the stages. A new object member has to be added to all
    // three walks.
    IObject* const members[] = {m_environmentParts, m_space, m_stages};
    for (IObject* member : members) {
        if (member != nullptr) {
            member->collectGUIDsWhereAvailable(p_recursive, p_guids);
        }
    }
}

template <typename T>
void Scene3D<T>::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    Scene::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    IObject* const members[] = {m_environmentParts, m_space, m_stages};
    for (IObject* member : members) {
        if (member != nullptr) {
            member->replaceGUIDsWhereAvailable(p_recursive, p_guids);
        }
    }
    // The sequence holds GUIDs outside the walked objects, which would keep their old values
    // without this step. It runs last, so entries the members add to the map count here too, and
    // it runs even with p_recursive off.
    vek_replaceSceneSequenceGUIDs(m_sequence, p_guids);
}

template <typename T>
const IListOfObjects* Scene3D<T>::getEnvironmentParts()
{
    // Null as long as no list was created, read or copied; the caller gets no reference of its
    // own.
    return m_environmentParts;
}

template <typename T>
IListOfObjects* Scene3D<T>::getMutableEnvironmentParts(bool_t p_addRef)
{
    // Asking for the mutable list is enough to create it, so a caller that only wants to look
    // should use getEnvironmentParts.
    if (m_environmentParts == nullptr) {
        m_environmentParts = vek_createObject<IListOfObjects>();
        VEK_ASSERT(m_environmentParts != NULL);
    }
    return vek_handOutMember(m_environmentParts, p_addRef);
}

template <typename T>
void Scene3D<T>::releaseEnvironmentParts()
{
    vek_releaseMember(m_environmentParts);
}

template <typename T>
const IElement3D<T>* Scene3D<T>::getSpace()
{
    return m_space;
}

template <typename T>
IElement3D<T>* Scene3D<T>::getMutableSpace(bool_t p_addRef)
{
    if (m_space == nullptr) {
        // Separate from the field name table: renaming the stored field would not rename new
        // spaces. A space that was read, copied or set keeps the name it has.
        static const String s_spaceName("space");
        m_space = vek_createObject<IElement3D<T>>();
        VEK_ASSERT(m_space != NULL);
        m_space->setName(s_spaceName);
    }
    return vek_handOutMember(m_space, p_addRef);
}

// The unfolded data stays: its records hold references of their own.
template <typename T>
void Scene3D<T>::releaseSpace()
{
    vek_releaseMember(m_space);
}

template <typename T>
const IListOfObjects* Scene3D<T>::getStages()
{
    return m_stages;
}

template <typename T>
IListOfObjects* Scene3D<T>::getMutableStages(bool_t p_addRef)
{
    // The new list belongs to the scene through the reference it was created with, and later calls
    // hand out the same list.
    if (m_stages == nullptr) {
        m_stages = vek_createObject<IListOfObjects>();
        VEK_ASSERT(m_stages != NULL);
    }
    return vek_handOutMember(m_stages, p_addRef);
}

template <typename T>
void Scene3D<T>::releaseStages()
{
    vek_releaseMember(m_stages);
}

template <typename T>
const ColorRGB<float>& Scene3D<T>::getFogMaxDecay()
{
    return m_fogMaxDecay;
}

template <typename T>
ColorRGB<float>& Scene3D<T>::getMutableFogMaxDecay()
{
    // Writing through this reference changes the scene directly, without passing through
    // setFogMaxDecay.
    return m_fogMaxDecay;
}

template <typename T>
void Scene3D<T>::setFogMaxDecay(const ColorRGB<float>& p_decay)
{
    m_fogMaxDecay = p_decay;
}

template <typename T>
float Scene3D<T>::getFogStartDistance()
{
    return m_fogStartDistance;
}

template <typename T>
void Scene3D<T>::setFogStartDistance(float p_distance)
{
    // Not compared with the end distance, so a start beyond the end is accepted, and the two
    // setters may be called in either order.
    m_fogStartDistance = p_distance;
}

template <typename T>
float Scene3D<T>::getFogEndDistance()
{
    return m_fogEndDistance;
}

template <typename T>
void Scene3D<T>::setFogEndDistance(float p_distance)
{
    m_fogEndDistance = p_distance;
}

template <typename T>
double Scene3D<T>::getGravityForce()
{
    return m_gravityForce;
}

template <typename T>
void Scene3D<T>::setGravityForce(double p_force)
{
    // Stored unchanged as a double even in Scene3D<float>.
    m_gravityForce = p_force;
}

template <typename T>
void Scene3D<T>::setSpace(IElement3D<T>* p_space)
{
    // Setting the current space again changes nothing: no reference is added and the unfolded data
    // survives.
    if (p_space == m_space) {
        return;
    }
    // The records were unfolded from the old space, so they are dropped before the change and have
    // to be rebuilt from the new one.
    clearUnfoldedData();
    if (p_space != nullptr) {
        // Taken before the old space is released: if p_space is a child kept alive only by the old
        // tree, releasing first would destroy it. The caller keeps its own reference, so a count
        // of 1 becomes 2.
        p_space->addRef();
    }
    vek_releaseMember(m_space);
    // Null is accepted and leaves the scene without a space; the next getMutableSpace then creates
    // a new one.
    m_space = p_space;
}

template <typename T>
const ColorRGBA<float>& Scene3D<T>::getLightVolumeFogMaxDecay()
{
    // Answers m_lightVolumeColor, a four-component value independent of the three-component
    // m_fogMaxDecay.
    return m_lightVolumeColor;
}

template <typename T>
void Scene3D<T>::setLightVolumeFogMaxDecay(const ColorRGBA<float>& p_color)
{
    m_lightVolumeColor = p_color;
}

// As the bodies stand in this source file, another element type would need its own line here
// before other code could link with it.
template class Scene3D<float>;
template class Scene3D<double>;

}  // namespace vek
