// Small working animations for the element tests, until the animation model
// has its classes: TestAnimation<T>, TestAnimationAction<T> and
// TestAnimationNode<T> implement the three animation interfaces with a class
// GUID of their own each (they also answer the interface's), store their
// fields in every encoding, copy themselves deeply and count their live
// objects. registerTestAnimationClasses() makes them creatable by name
// ("TestAnimation{float}" ...) and by (class GUID, type name) for reading.
#ifndef VEK_TEST_ANIMATION_DOUBLES_H
#define VEK_TEST_ANIMATION_DOUBLES_H

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/base/vek_memory.h"
#include "vek_common/elements/vek_i_animation.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/object/vek_registries.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/text/vek_string.h"

namespace vek_test_animation {

// Live objects of each double, all instances together.
inline int& liveTestAnimations()
{
    // The counter lives inside an inline function, so the test sources that include this header
    // share one variable instead of each having its own. The caller gets a reference, which lets
    // the constructors and destructors change it and lets a test read it. It is a plain int with
    // no lock, so a count is exact only while the doubles are made and destroyed on one thread at
    // a time.
    static int s_count = 0;
    return s_count;
}

inline int& liveTestAnimationActions()
{
    static int s_count = 0;
    return s_count;
}

inline int& liveTestAnimationNodes()
{
    static int s_count = 0;
    return s_count;
}

// Sums over float and double instances alike. An animation with one action of two nodes adds 1 + 1
// + 2 = 4. The map and the array that hold them are not counted, since they are not doubles.
inline int liveTestAnimationObjects()
{
    return liveTestAnimations() + liveTestAnimationActions() + liveTestAnimationNodes();
}

// Class GUIDs of the doubles (the float and double instances share each).
inline GUID_t testAnimationClassGUID(uint8_t p_kind)
{
    // The bytes are shared by the three kinds and only the last one differs. The value has no
    // meaning outside these tests, but it must not equal a GUID registered elsewhere.
    GUID_t guid = {{0x7e, 0x57, 0xa1, 0x1a, 0x00, 0x0e, 0x4c, 0x2b, 0x8d, 0x11, 0x5a, 0x17, 0x0e, 0xa0, 0x00, 0x00}};
    // Kinds 1, 2 and 3 are used below, and each new double needs a kind of its own. Float and
    // double instances get the same GUID, so a lookup needs the type name beside it to tell them
    // apart.
    guid.m_bytes[15] = p_kind;
    return guid;
}

// Declared without a general body on purpose of the language rule that follows: only the float and
// double specializations can be called, and a double made for another T fails to link instead of
// reporting a wrong type name.
template <typename T>
const char* testAnimationTypeName();
// The text serves twice in the identity macro, alone as the type name and in braces as the end of
// the class name, so changing it changes both keys under which the class is found.
template <>
inline const char* testAnimationTypeName<float>()
{
    return "float";
}
template <>
inline const char* testAnimationTypeName<double>()
{
    return "double";
}

// The IObject operations every double answers itself: identity (class
// p_name{T}, GUID kind p_kind, interface p_interface), clear, copy, clone
// and the object base's member paths. The class defines initMembers,
// releaseMembers, copyMembers, readMembers and writeMembers (which also
// gets the attribute pass of the text encodings).
#define VEK_TEST_ANIMATION_DOUBLE_IDENTITY(p_class, p_name, p_kind, p_interface)                               \
    const vek::String& getClassName() const override                                                          \
    {                                                                                                         \
        static const vek::String s_name((std::string(p_name "{") + testAnimationTypeName<T>() + "}").c_str()); \
        return s_name;                                                                                        \
    }                                                                                                         \
    const vek::String& getTypeName() const override                                                           \
    {                                                                                                         \
        static const vek::String s_type(testAnimationTypeName<T>());                                          \
        return s_type;                                                                                        \
    }                                                                                                         \
    vek::VariableTypeEnum getTypeVariableType() const override { return vek::WObject::getTypeVariableType(); } \
    size_t getTypeSize() const override { return vek::WObject::getTypeSize(); }                               \
    static const GUID_t& getClassGUIDOf()                                                                     \
    {                                                                                                         \
        static const GUID_t s_guid = testAnimationClassGUID(p_kind);                                          \
        return s_guid;                                                                                        \
    }                                                                                                         \
    const GUID_t& getClassGUID() const override { return getClassGUIDOf(); }                                  \
    bool_t findClassGUID(const GUID_t& p_guid) const override                                                 \
    {                                                                                                         \
        return p_guid == getClassGUIDOf() || p_guid == p_interface<T>::getClassGUIDStatic()                   \
                   ? 1                                                                                        \
                   : vek::WObject::findClassGUID(p_guid);                                                     \
    }                                                                                                         \
    vek::IObject* queryInterface(const GUID_t& p_guid) override                                               \
    {                                                                                                         \
        if (p_guid == getClassGUIDOf() || p_guid == p_interface<T>::getClassGUIDStatic()) {                   \
            return static_cast<p_interface<T>*>(this);                                                        \
        }                                                                                                     \
        return vek::WObject::queryInterface(p_guid);                                                          \
    }                                                                                                         \
    void clear() override                                                                                     \
    {                                                                                                         \
        releaseMembers();                                                                                     \
        vek::WObject::clear();                                                                                \
        initMembers();                                                                                        \
    }                                                                                                         \
    void copyFromSameClass(const vek::IObject* p_src) override                                                \
    {                                                                                                         \
        const p_class* source = dynamic_cast<const p_class*>(p_src);                                          \
        VEK_ASSERT(source != NULL);                                                                           \
        if (source == this) {                                                                                 \
            return;                                                                                           \
        }                                                                                                     \
        clear();                                                                                              \
        vek::WObject::copy_This(source);                                                                      \
        copyMembers(*source);                                                                                 \
    }                                                                                                         \
    vek::IObject* clone() override                                                                            \
    {                                                                                                         \
        p_class* object = new p_class();                                                                      \
        object->copyFromSameClass(this);                                                                      \
        return object;                                                                                        \
    }                                                                                                         \
    vek::VariableReference* getVariableReferenceByPath(const vek::String& p_path) override                    \
    {                                                                                                         \
        return vek::WObject::getVariableReferenceByPath(p_path);                                              \
    }                                                                                                         \
    bool_t setVariableValueByPath(const vek::String& p_path, vek::VariableValue* p_value) override            \
    {                                                                                                         \
        return vek::WObject::setVariableValueByPath(p_path, p_value);                                         \
    }                                                                                                         \
    void collectResourceGUIDReferences(bool_t p_recursive, vek::HashMultiSet<vek::String, GUID_t>& p_references) \
        const override                                                                                        \
    {                                                                                                         \
        vek::WObject::collectResourceGUIDReferences(p_recursive, p_references);                               \
    }                                                                                                         \
    bool_t readSerialized(vek::IDeserializer* p_deserializer) override                                        \
    {                                                                                                         \
        clear();                                                                                              \
        return vek::WObject::readSerialized_This(p_deserializer) && readMembers(p_deserializer);              \
    }                                                                                                         \
    bool_t writeSerialized(vek::ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers)       \
        override                                                                                              \
    {                                                                                                         \
        if (p_serializer->isBinaryFormat()) {                                                                 \
            return writePass(p_serializer, 0, p_header, p_hasObjectMembers);                                  \
        }                                                                                                     \
        return writePass(p_serializer, 1, p_header, p_hasObjectMembers) &&                                    \
               writePass(p_serializer, 0, p_header, p_hasObjectMembers);                                      \
    }                                                                                                         \
    bool_t writePass(vek::ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,                     \
                     bool_t& p_hasObjectMembers)                                                              \
    {                                                                                                         \
        if (!vek::WObject::writeSerialized_This(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {   \
            return 0;                                                                                         \
        }                                                                                                     \
        return writeMembers(p_serializer, p_firstPass, p_header, p_hasObjectMembers);                         \
    }

// Turns a literal into a String that lives as long as the program, so the serializer calls can be
// given a reference without a temporary being built for each field. A field added to a double
// needs its key in the table below first.
inline const vek::String& testAnimationKey(const char* p_key)
{
    // The few keys of the doubles, made once each.
    static const vek::String s_keys[] = {vek::String("duration"), vek::String("actions"), vek::String("name"),
                                         vek::String("nodes"), vek::String("nodeName"), vek::String("nodeTarget")};
    // A linear search that compares text, not addresses, so equal literals from different places
    // match. For "nodes" the fourth entry is returned.
    for (const vek::String& key : s_keys) {
        if (key == vek::String(p_key)) {
            return key;
        }
    }
    // A misspelt key makes the running test fail but does not stop it. The function must still
    // return a valid reference, so it falls back to the first entry, "duration".
    ADD_FAILURE() << "unknown key " << p_key;
    return s_keys[0];
}

// The objects of p_objects (null entries kept) as a list field.
template <typename I>
bool_t writeTestObjectList(vek::ISerializer* p_serializer, const char* p_key, std::vector<I*>& p_objects,
                           bool_t p_header, bool_t& p_hasObjectMembers)
{
    // The serializer takes a 32-bit count, so the list has to stay below 2^32 entries.
    const uint32_t count = static_cast<uint32_t>(p_objects.size());
    // For an empty vector the value of data() is unspecified, so a definite null goes with the
    // count of 0.
    I** objects = p_objects.empty() ? nullptr : p_objects.data();
    // The header pass describes the field and the other pass writes its values. The flag is set
    // even for an empty list, because it tells that the class has a field of objects, not that
    // objects are present.
    if (p_header) {
        p_hasObjectMembers = 1;
        return p_serializer->writeHeaderMultipleObjects<I>(testAnimationKey(p_key), count, objects,
                                                           p_hasObjectMembers);
    }
    return p_serializer->writeMultipleObjects<I>(testAnimationKey(p_key), count, objects);
}

// Reads a list field and hands each object read to p_take, which takes its
// count-0 reference over.
template <typename I, typename Take>
bool_t readTestObjectList(vek::IDeserializer* p_deserializer, const char* p_key, Take p_take)
{
    // Static because the read call takes it by reference and the same object can serve each call
    // of this instance of the template.
    static const vek::String s_noDefault;
    bool_t exists = 0;
    uint32_t count = 0;
    // Starts as null so that the loop and the free below can tell whether the deserializer handed
    // back an array at all.
    I** objects = nullptr;
    const bool_t read =
        p_deserializer->readMultipleObjects<I>(testAnimationKey(p_key), exists, &count, &objects, s_noDefault);
    // Runs whatever read says, so objects made before a failure still get an owner and are
    // released with it. Null entries are skipped, which closes gaps: a stored list of A, null, B
    // gives two calls of p_take, and B moves from position 2 to position 1.
    for (uint32_t index = 0; objects != nullptr && index < count; ++index) {
        if (objects[index] != nullptr) {
            p_take(objects[index]);
        }
    }
    // Only the array of pointers is freed here. The objects belong to whoever p_take gave them to,
    // so they must not be released again.
    if (objects != nullptr) {
        vek_freeMemory(objects);
    }
    // Only the result of the read call counts; exists is not looked at, and neither is anything
    // that happened inside p_take.
    return read;
}

// Takes the member by reference so that it can be nulled. That makes a second call harmless, which
// matters because a member may be dropped by its own release method first and by clear() or the
// destructor later.
template <typename I>
void releaseTestObjectMember(I*& p_member)
{
    if (p_member != nullptr) {
        p_member->release();
        p_member = nullptr;
    }
}

// The node: a node name and a target reference (stored as its GUID text).
template <typename T>
class TestAnimationNode : public vek::WObject, public virtual vek::IAnimationNode<T> {
public:
    // The live count goes up last, once the members have their start values, and the destructor
    // mirrors this. clone() and the allocators come through here too, so copies and objects that
    // were read are counted like those a test makes itself.
    TestAnimationNode()
    {
        initObjectInterface();
        initMembers();
        ++liveTestAnimationNodes();
    }
    // Calls the private releaseMembers() and not clear(), which would also reset the base and set
    // start values on an object about to vanish.
    ~TestAnimationNode() override
    {
        releaseMembers();
        --liveTestAnimationNodes();
    }

    // Supplies the public operations, which call back into the five private member functions at
    // the end of the class. Reading runs clear(), then the base's fields, then readMembers().
    // Writing runs base then writeMembers() once for a binary format, and twice for the others,
    // with p_firstPass 1 and then 0. Base before members is the order on both sides, so a change
    // to one side has to be made on the other.
    VEK_TEST_ANIMATION_DOUBLE_IDENTITY(TestAnimationNode, "TestAnimationNode", 1, vek::IAnimationNode)

    void collectGUIDsWhereAvailable(bool_t p_recursive, vek::List<GUID_t>& p_guids) const override
    {
        // The base reports its own GUIDs first and this class appends to the same list. Nothing is
        // checked for duplicates here, so two nodes with the same target add its GUID twice.
        vek::WObject::collectGUIDsWhereAvailable(p_recursive, p_guids);
        const GUID_t zero{};
        // A zero GUID is how a node without a target looks, after clear() as well as after reading
        // an empty target text, so it is not reported as a reference.
        if (m_nodeRef.getGUID() != zero) {
            p_guids.pushBack(m_nodeRef.getGUID());
        }
    }
    void replaceGUIDsWhereAvailable(bool_t p_recursive, vek::HashMap<GUID_t, GUID_t>& p_guids) override
    {
        vek::WObject::replaceGUIDsWhereAvailable(p_recursive, p_guids);
        // One lookup and no chain: if the map sends A to B and B to C, a node that targets A ends
        // up at B. A target that is not in the map stays as it is.
        typename vek::HashMap<GUID_t, GUID_t>::iterator found = p_guids.find(m_nodeRef.getGUID());
        if (found != p_guids.end()) {
            m_nodeRef.setGUID(found->m_second);
        }
    }

    // The const and the mutable getter hand out the same member, so a reference taken from either
    // shows later changes and is valid only as long as the node.
    const vek::ObjectGUIDReference& getNodeRef() override { return m_nodeRef; }
    vek::ObjectGUIDReference& getMutableNodeRef() override { return m_nodeRef; }
    void setNodeRef(const vek::ObjectGUIDReference& p_reference) override { m_nodeRef = p_reference; }
    const vek::String& getNodeName() const override { return m_nodeName; }
    void setNodeName(const vek::String& p_name) override { m_nodeName = p_name; }
    const vek::Array<vek::AnimationPositionKey<T>>& getPositionKeys() override { return m_positionKeys; }
    vek::Array<vek::AnimationPositionKey<T>>& getMutablePositionKeys() override { return m_positionKeys; }
    void setPositionKeys(const vek::Array<vek::AnimationPositionKey<T>>& p_keys) override { m_positionKeys = p_keys; }
    const vek::Array<vek::AnimationRotationKey<T>>& getRotationKeys() override { return m_rotationKeys; }
    vek::Array<vek::AnimationRotationKey<T>>& getMutableRotationKeys() override { return m_rotationKeys; }
    void setRotationKeys(const vek::Array<vek::AnimationRotationKey<T>>& p_keys) override { m_rotationKeys = p_keys; }
    const vek::Array<vek::AnimationScaleKey<T>>& getScaleKeys() override { return m_scaleKeys; }
    vek::Array<vek::AnimationScaleKey<T>>& getMutableScaleKeys() override { return m_scaleKeys; }
    void setScaleKeys(const vek::Array<vek::AnimationScaleKey<T>>& p_keys) override { m_scaleKeys = p_keys; }
    // The doubles have no reserved part, so a caller has to expect null here. The action and the
    // animation answer the same way.
    vek::AnimationNodeReserved<T>* getAnimationNodeReserved() override { return nullptr; }

private:
    // Only the name is reset here, because releaseMembers() empties the other members and clear()
    // runs both. In the constructor those others are freshly made and need nothing.
    void initMembers() { m_nodeName.clear(); }
    // This class holds no counted pointers, so releasing means clearing value members. The order
    // among them does not matter, and running it on an already empty node changes nothing.
    void releaseMembers()
    {
        m_nodeRef.clear();
        m_positionKeys.clear();
        m_rotationKeys.clear();
        m_scaleKeys.clear();
    }
    // Called from copyFromSameClass() after clear() and after the base's part is copied. p_source
    // is never this object, because the self-copy returns before clear() could wipe the source.
    void copyMembers(const TestAnimationNode& p_source)
    {
        m_nodeName = p_source.m_nodeName;
        m_nodeRef = p_source.m_nodeRef;
    }
    // Fills a node that readSerialized() has just cleared. The fields are asked for in the order
    // in which writeMembers() puts them out, name and then target, and the first failure ends the
    // read.
    bool_t readMembers(vek::IDeserializer* p_deserializer)
    {
        bool_t exists = 0;
        // The target goes through a local text because it is stored as a string and must be parsed
        // before it can become a reference.
        vek::String target;
        if (!p_deserializer->readSingleStringVariable(testAnimationKey("nodeName"), exists, m_nodeName, nullptr) ||
            !p_deserializer->readSingleStringVariable(testAnimationKey("nodeTarget"), exists, target, nullptr)) {
            return 0;
        }
        GUID_t guid{};
        // Empty text is accepted and leaves guid at zero, meaning no target. Text that is present
        // but does not parse fails the whole read; by then the name is already set while the
        // reference is still the cleared one.
        if (!target.isEmpty() && !vek_parseGUID(guid, target.getData())) {
            return 0;
        }
        m_nodeRef.setGUID(guid);
        return 1;
    }
    bool_t writeMembers(vek::ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                        bool_t& p_hasObjectMembers)
    {
        // None of the fields is an attribute, so the first pass has no values to write. Without
        // this return a text format would get each field twice, once per pass. It has to report
        // success, since a 0 would keep writeSerialized() from starting the second pass.
        if (p_firstPass && !p_header) {
            return 1;
        }
        // Made before the branch because the header call and the value call both take the text.
        // The local lives until either of them returns.
        const vek::String target = vek_convertGUIDToString(m_nodeRef.getGUID());
        // The header and the values name the same fields in the same order. A new field belongs in
        // both branches and in readMembers().
        if (p_header) {
            return p_serializer->writeHeaderSingleStringVariable(testAnimationKey("nodeName"), m_nodeName,
                                                                 p_hasObjectMembers) &&
                   p_serializer->writeHeaderSingleStringVariable(testAnimationKey("nodeTarget"), target,
                                                                 p_hasObjectMembers);
        }
        return p_serializer->writeSingleStringVariable(testAnimationKey("nodeName"), m_nodeName, 0, nullptr) &&
               p_serializer->writeSingleStringVariable(testAnimationKey("nodeTarget"), target, 0, nullptr);
    }

    vek::String m_nodeName;
    vek::ObjectGUIDReference m_nodeRef;
    vek::Array<vek::AnimationPositionKey<T>> m_positionKeys;
    vek::Array<vek::AnimationRotationKey<T>> m_rotationKeys;
    vek::Array<vek::AnimationScaleKey<T>> m_scaleKeys;
};

// The action: a name, a duration and an array of nodes.
template <typename T>
class TestAnimationAction : public vek::WObject, public virtual vek::IAnimationAction<T> {
public:
    // m_duration and m_nodes have no initializers of their own, so initMembers() has to run before
    // anything reads them. A clear() on an unset m_nodes would release a stray pointer.
    TestAnimationAction()
    {
        initObjectInterface();
        initMembers();
        ++liveTestAnimationActions();
    }
    // The array is released before the action is counted out. If this action held the last
    // reference to the array, its nodes go with it and lower their own count first.
    ~TestAnimationAction() override
    {
        releaseMembers();
        --liveTestAnimationActions();
    }

    // The copy path runs through here: clone() makes an empty object and calls
    // copyFromSameClass(), which clears the target, copies the base's part and then calls
    // copyMembers(). The cast to the exact class is asserted, so an action<float> cannot be copied
    // into an action<double>. The clone is returned at count 0 and belongs to the caller.
    VEK_TEST_ANIMATION_DOUBLE_IDENTITY(TestAnimationAction, "TestAnimationAction", 2, vek::IAnimationAction)

    void collectGUIDsWhereAvailable(bool_t p_recursive, vek::List<GUID_t>& p_guids) const override
    {
        vek::WObject::collectGUIDsWhereAvailable(p_recursive, p_guids);
        // Without an array the loop ends at once, so this does not create one as getMutableNodes()
        // would. Null entries are possible in the array and are skipped. The nodes are visited
        // whatever p_recursive is, and the flag is only passed on.
        for (uint64_t index = 0; m_nodes != nullptr && index < m_nodes->getSize(); ++index) {
            vek::IObject* node = m_nodes->get(static_cast<uint32_t>(index));
            if (node != nullptr) {
                node->collectGUIDsWhereAvailable(p_recursive, p_guids);
            }
        }
    }
    void replaceGUIDsWhereAvailable(bool_t p_recursive, vek::HashMap<GUID_t, GUID_t>& p_guids) override
    {
        vek::WObject::replaceGUIDsWhereAvailable(p_recursive, p_guids);
        // The nodes are changed in place, so anyone else who holds a reference to one of them sees
        // the new target too.
        for (uint64_t index = 0; m_nodes != nullptr && index < m_nodes->getSize(); ++index) {
            vek::IObject* node = m_nodes->get(static_cast<uint32_t>(index));
            if (node != nullptr) {
                node->replaceGUIDsWhereAvailable(p_recursive, p_guids);
            }
        }
    }

    const vek::String& getName() const override { return m_name; }
    void setName(const vek::String& p_name) override { m_name = p_name; }
    double getDuration() override { return m_duration; }
    void setDuration(double p_duration) override { m_duration = p_duration; }
    // Returns null until the array has been needed once, so a reader has to tell "no array" from
    // "empty array". Use getMutableNodes() to be sure of getting one.
    const vek::IArrayOfObjects* getNodes() override { return m_nodes; }
    vek::IArrayOfObjects* getMutableNodes(bool_t p_addRef) override
    {
        // The array is made on first use and then kept. An action without nodes thus costs no
        // array, and the later copy and write code can test for null.
        if (m_nodes == nullptr) {
            m_nodes = vek_createObject<vek::IArrayOfObjects>();
            VEK_ASSERT(m_nodes != NULL);
        }
        // With p_addRef 1 the caller holds a reference of its own and must release it. With 0 the
        // pointer is only borrowed, and it may die with the action, with releaseNodes() or with
        // clear().
        if (p_addRef) {
            m_nodes->addRef();
        }
        return m_nodes;
    }
    void setNodesItems(const vek::IArrayOfObjects* p_source, bool_t p_deep) override
    {
        // Goes through the getter so that there is an array to copy into. An array that already
        // exists is kept, and pointers to it stay valid.
        getMutableNodes(0)->copy(p_source, p_deep);
    }
    // Drops this action's hold on the whole array instead of emptying it. getNodes() then gives
    // null, and the next getMutableNodes() makes a new array.
    void releaseNodes() override { releaseTestObjectMember(m_nodes); }
    vek::AnimationActionReserved<T>* getAnimationActionReserved() override { return nullptr; }

private:
    // Overwrites m_nodes without releasing it, so it may run only on a new object or after
    // releaseMembers(). Called alone on a filled action it would leak the array.
    void initMembers()
    {
        m_name.clear();
        m_duration = 0.0;
        m_nodes = nullptr;
    }
    void releaseMembers() { releaseTestObjectMember(m_nodes); }
    void copyMembers(const TestAnimationAction& p_source)
    {
        m_name = p_source.m_name;
        m_duration = p_source.m_duration;
        // A source without an array leaves this one without an array too, since clear() has
        // already set the pointer to null. With an array, the deep flag 1 asks for copies of the
        // nodes, so that later changes to one action do not reach the other.
        if (p_source.m_nodes != nullptr) {
            setNodesItems(p_source.m_nodes, 1);
        }
    }
    bool_t readMembers(vek::IDeserializer* p_deserializer)
    {
        // One flag serves the scalar reads and is overwritten by each. It is not consulted, so the
        // return values alone decide whether the chain goes on to the next field.
        bool_t exists = 0;
        return p_deserializer->readSingleStringVariable(testAnimationKey("name"), exists, m_name, nullptr) &&
               p_deserializer->readSingleDoubleVariable(testAnimationKey("duration"), exists, m_duration,
                                                        nullptr) &&
               readTestObjectList<vek::IAnimationNode<T>>(p_deserializer, "nodes",
                                                          [this](vek::IAnimationNode<T>* p_node) {
                                                              // The array borrows nothing from the caller:
                                                              // pushBack adds the array's own reference, and the
                                                              // release after it gives back the one that came with
                                                              // the node. The array is first made here, so an
                                                              // action stored with an empty array comes back with
                                                              // m_nodes null.
                                                              getMutableNodes(0)->pushBack(p_node);
                                                              p_node->release();
                                                          });
    }
    bool_t writeMembers(vek::ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                        bool_t& p_hasObjectMembers)
    {
        if (p_firstPass && !p_header) {
            return 1;
        }
        // The serializer wants pointers of the interface type in one block, while the array hands
        // out plain objects one by one. The vector only borrows them, so the array must not change
        // until the write is done.
        std::vector<vek::IAnimationNode<T>*> nodes;
        for (uint64_t index = 0; m_nodes != nullptr && index < m_nodes->getSize(); ++index) {
            // An entry that is null or is no node of width T gives null and keeps its place. Three
            // entries of which one is a node of the other width are still written with count 3,
            // the middle or whichever slot being null.
            nodes.push_back(dynamic_cast<vek::IAnimationNode<T>*>(m_nodes->get(static_cast<uint32_t>(index))));
        }
        // Name, duration, nodes is the order in the header, in the values and in readMembers().
        // The && stops at the first failed call, so what was written before it stays in the
        // output.
        if (p_header) {
            return p_serializer->writeHeaderSingleStringVariable(testAnimationKey("name"), m_name,
                                                                 p_hasObjectMembers) &&
                   p_serializer->writeHeaderSingleDoubleVariable(testAnimationKey("duration"), m_duration,
                                                                 p_hasObjectMembers) &&
                   writeTestObjectList(p_serializer, "nodes", nodes, 1, p_hasObjectMembers);
        }
        return p_serializer->writeSingleStringVariable(testAnimationKey("name"), m_name, 0, nullptr) &&
               p_serializer->writeSingleDoubleVariable(testAnimationKey("duration"), m_duration, 0, nullptr) &&
               writeTestObjectList(p_serializer, "nodes", nodes, 0, p_hasObjectMembers);
    }

    vek::String m_name;
    double m_duration;
    vek::IArrayOfObjects* m_nodes;
};

// The animation: a duration and its actions by name.
template <typename T>
class TestAnimation : public vek::WObject, public virtual vek::IAnimation<T> {
public:
    TestAnimation()
    {
        initObjectInterface();
        initMembers();
        ++liveTestAnimations();
    }
    // Releasing the map comes before the count goes down, as in the action. Actions that a test
    // still holds elsewhere survive this and stay in the live count.
    ~TestAnimation() override
    {
        releaseMembers();
        --liveTestAnimations();
    }

    // The last argument is the bare template name, since the macro adds <T> itself.
    // queryInterface() answers the double's own GUID and the interface's GUID with the same
    // interface pointer, and it must cast to that interface, because with virtual inheritance its
    // address can differ from that of the object. Other GUIDs go on to the base.
    VEK_TEST_ANIMATION_DOUBLE_IDENTITY(TestAnimation, "TestAnimation", 3, vek::IAnimation)

    void collectGUIDsWhereAvailable(bool_t p_recursive, vek::List<GUID_t>& p_guids) const override
    {
        vek::WObject::collectGUIDsWhereAvailable(p_recursive, p_guids);
        if (m_actions != nullptr) {
            // The map can hold null values, which addTestAnimationEntry() allows, hence the check
            // on each entry. Entries are reached as plain objects here, so even one that is no
            // action takes part.
            for (auto it = m_actions->begin(); it != m_actions->end(); ++it) {
                if (it->m_second != nullptr) {
                    it->m_second->collectGUIDsWhereAvailable(p_recursive, p_guids);
                }
            }
        }
    }
    void replaceGUIDsWhereAvailable(bool_t p_recursive, vek::HashMap<GUID_t, GUID_t>& p_guids) override
    {
        vek::WObject::replaceGUIDsWhereAvailable(p_recursive, p_guids);
        if (m_actions != nullptr) {
            // Only the values are handed the map of GUIDs; the names that serve as keys stay
            // untouched, so the iteration is not disturbed.
            for (auto it = m_actions->begin(); it != m_actions->end(); ++it) {
                if (it->m_second != nullptr) {
                    it->m_second->replaceGUIDsWhereAvailable(p_recursive, p_guids);
                }
            }
        }
    }

    double getDuration() override { return m_duration; }
    void setDuration(double p_duration) override { m_duration = p_duration; }
    const vek::IHashMapOfObjects<vek::String>* getActions() override { return m_actions; }
    vek::IHashMapOfObjects<vek::String>* getMutableActions(bool_t p_addRef) override
    {
        // Same rule as for the action's array: made on first use, then owned by the animation.
        // Plain reading through getActions() never makes it.
        if (m_actions == nullptr) {
            m_actions = vek_createObject<vek::IHashMapOfObjects<vek::String>>();
            VEK_ASSERT(m_actions != NULL);
        }
        // The reference added here is the caller's to release. The animation's own hold is
        // separate and ends in releaseActions(), clear() or the destructor.
        if (p_addRef) {
            m_actions->addRef();
        }
        return m_actions;
    }
    void setActionsItems(const vek::IHashMapOfObjects<vek::String>* p_source, bool_t p_deep) override
    {
        // Copies into the map the animation already has, or into a new one. As copyMembers() calls
        // it right after clear(), a copied animation always starts from a new map.
        getMutableActions(0)->copy(p_source, p_deep);
    }
    void releaseActions() override { releaseTestObjectMember(m_actions); }
    vek::AnimationReserved<T>* getAnimationReserved() override { return nullptr; }

private:
    // The pointer is set, not released, so the same order holds as in the action: releaseMembers()
    // first, then this.
    void initMembers()
    {
        m_duration = 0.0;
        m_actions = nullptr;
    }
    void releaseMembers() { releaseTestObjectMember(m_actions); }
    void copyMembers(const TestAnimation& p_source)
    {
        m_duration = p_source.m_duration;
        if (p_source.m_actions != nullptr) {
            setActionsItems(p_source.m_actions, 1);
        }
    }
    // Only the duration and the list of actions are stored. The list carries no keys, so they are
    // rebuilt from the actions themselves.
    bool_t readMembers(vek::IDeserializer* p_deserializer)
    {
        bool_t exists = 0;
        return p_deserializer->readSingleDoubleVariable(testAnimationKey("duration"), exists, m_duration,
                                                        nullptr) &&
               readTestObjectList<vek::IAnimationAction<T>>(p_deserializer, "actions",
                                                            [this](vek::IAnimationAction<T>* p_action) {
                                                                // The name of the action becomes its key. An action
                                                                // that was kept under "walk" but is named "run"
                                                                // comes back under "run", so a test that compares
                                                                // keys after a round trip has to store each action
                                                                // under its own name.
                                                                getMutableActions(0)->pushBack(p_action->getName(),
                                                                                               p_action, nullptr);
                                                                // Gives back the reference that came with the
                                                                // object, after which the map is the owner. It must
                                                                // follow the getName() call and the insert, which
                                                                // still need the object.
                                                                p_action->release();
                                                            });
    }
    bool_t writeMembers(vek::ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                        bool_t& p_hasObjectMembers)
    {
        if (p_firstPass && !p_header) {
            return 1;
        }
        // Entries that are no actions of this width are not stored.
        std::vector<vek::IAnimationAction<T>*> actions;
        // Here an unfit entry is left out, while the action keeps a null slot for one. A map with
        // one fitting action, one null and one action of the other width is written with count 1.
        // The list follows the map's iteration order.
        if (m_actions != nullptr) {
            for (auto it = m_actions->begin(); it != m_actions->end(); ++it) {
                vek::IAnimationAction<T>* action = dynamic_cast<vek::IAnimationAction<T>*>(it->m_second);
                if (action != nullptr) {
                    actions.push_back(action);
                }
            }
        }
        // The duration goes before the actions in both branches, to match readMembers(). The same
        // vector feeds the header and the values, so their counts agree for the same content.
        if (p_header) {
            return p_serializer->writeHeaderSingleDoubleVariable(testAnimationKey("duration"), m_duration,
                                                                 p_hasObjectMembers) &&
                   writeTestObjectList(p_serializer, "actions", actions, 1, p_hasObjectMembers);
        }
        return p_serializer->writeSingleDoubleVariable(testAnimationKey("duration"), m_duration, 0, nullptr) &&
               writeTestObjectList(p_serializer, "actions", actions, 0, p_hasObjectMembers);
    }

    double m_duration;
    vek::IHashMapOfObjects<vek::String>* m_actions;
};

// Registers the six doubles for reading.
inline void registerTestAnimationClasses()
{
    // All three levels are needed even to read a single animation, because its actions and their
    // nodes are objects of their own that the deserializer has to create. Both widths are
    // registered since the type name is part of the lookup.
    vek_addObjectAllocator<TestAnimationNode<float>>();
    vek_addObjectAllocator<TestAnimationNode<double>>();
    vek_addObjectAllocator<TestAnimationAction<float>>();
    vek_addObjectAllocator<TestAnimationAction<double>>();
    vek_addObjectAllocator<TestAnimation<float>>();
    vek_addObjectAllocator<TestAnimation<double>>();
}

// Has the plain function form that a slot of the project table holds. The return converts the new
// object to its interface pointer, and the object is handed over at count 0.
template <typename T>
vek::IAnimation<T>* createTestAnimation()
{
    return new TestAnimation<T>();
}

// Puts TestAnimation<T> into the project table's animation slots, so that
// vek_createObject<IAnimation<T>> makes one (the project module started).
inline void installTestAnimationFactories()
{
    vek::ApplicationData* data = vek_getApplicationData();
    // A failed ASSERT_NE returns from this function only. The calling test goes on unless it
    // checks for a fatal failure itself, and the slots are then unchanged.
    ASSERT_NE(nullptr, data);
    ASSERT_NE(nullptr, data->m_project);
    // Both entries change under one write lock, so a reader that takes the lock sees either both
    // old or both new. Nothing between here and unlock() may return early, which rules out an
    // ASSERT in between, since it would leave the lock held.
    data->m_project->m_lock.writeLock();
    // Only the two animation slots are replaced; the slots for actions and nodes keep what they
    // had. Nothing here puts the former entries back, so the change outlasts the call.
    data->m_project->setEntry(vek::VEK_PROJECT_SLOT_ANIMATION_FLOAT, &createTestAnimation<float>);
    data->m_project->setEntry(vek::VEK_PROJECT_SLOT_ANIMATION_DOUBLE, &createTestAnimation<double>);
    data->m_project->m_lock.unlock();
}

// A new action (count 0) named p_name with p_duration and one node per
// entry of p_nodeNames.
template <typename T>
TestAnimationAction<T>* makeTestAnimationAction(const char* p_name, double p_duration,
                                                std::initializer_list<const char*> p_nodeNames = {})
{
    // Made with new and not through the project table, so the result is a counted double whatever
    // the slots hold. Called with "run", 2.0 and the names "hip" and "knee", it raises the action
    // count by 1 and the node count by 2.
    TestAnimationAction<T>* action = new TestAnimationAction<T>();
    action->setName(vek::String(p_name));
    action->setDuration(p_duration);
    // With no names the loop does not run and getMutableNodes() is never called, so getNodes() on
    // the result gives null and not an empty array.
    for (const char* nodeName : p_nodeNames) {
        TestAnimationNode<T>* node = new TestAnimationNode<T>();
        node->setNodeName(vek::String(nodeName));
        action->getMutableNodes(0)->pushBack(node);
        // Gives up the creator's hold after the array has added its own, so the node dies with the
        // array. Without it the node would outlive the action and stay in the live count.
        node->release();
    }
    // The caller owns the result and must release it, or pass it to addTestAnimationEntry(), which
    // does that.
    return action;
}

// Adds p_object under p_name to p_animation's actions (the map takes its
// reference; the caller's count-0 object then belongs to the map).
template <typename T>
void addTestAnimationEntry(vek::IAnimation<T>* p_animation, const char* p_name, vek::IObject* p_object)
{
    // Creates the map if the animation has none yet. The argument is the interface, so this works
    // for any implementation of it and not just for the double.
    const bool_t added = p_animation->getMutableActions(0)->pushBack(vek::String(p_name), p_object, nullptr);
    // An EXPECT and not an ASSERT, so that the release below still runs when the insert fails and
    // the object is not leaked.
    EXPECT_EQ(1, added);
    // Null is a permitted value, which lets a test build a map with an empty entry. For a real
    // object the caller's pointer stays usable only as long as the map or someone else holds it.
    if (p_object != nullptr) {
        p_object->release();
    }
}

}  // namespace vek_test_animation

#endif
