// Object classes for the serialization tests: TestNode has a member of every
// kind the protocol knows (values, optional values, arrays, a structure, a
// structure with its type name, a nested object and an array of objects);
// TestLeaf is a small second class of the same interface, TestStranger an
// Object of another interface.
#ifndef VEK_TEST_NODES_H
#define VEK_TEST_NODES_H

#include "vek_common/base/vek_memory.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/object/vek_registries.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object.h"

#include <cstring>

// Builds objects that take the serializer and deserializer interfaces through nested structures,
// optional values, arrays and owned object references. A TestNode is written by Object's part
// followed by writeMembers(), twice for text encodings and once for binary ones, and is read back
// by readSerialized(), which clears the node first and then calls readMembers(). The header
// declarations, the writing and the reading name the members in the same order, so a change to one
// has to be made in all three. The node owns its optional values, its child array and a reference
// to each object it holds, and releaseMembers() gives them up on clearing and destruction.
VEK_DEFINE_GUID_CONSTANT(TEST_NODE_CLASS_GUID, "3c1e9a52-6f0b-4d8e-9a27-5b8c4e1f7d20");
VEK_DEFINE_GUID_CONSTANT(TEST_LEAF_CLASS_GUID, "9d4f2b17-0c6a-4e35-8b91-2a7e6c3d5f48");
VEK_DEFINE_GUID_CONSTANT(TEST_STRANGER_CLASS_GUID, "61b8e0d3-47a2-4c9f-b5e6-0f3d2a8c7b14");

namespace vek_test {

using namespace vek;

// The interface the nested members hold. TestNode and TestLeaf implement it.
class ITestNode : public virtual IObject {
public:
    // The interface has no GUID of its own but uses that of TestNode, which is why
    // TestLeaf::findClassGUID() accepts TestNode's GUID as well.
    static const GUID_t& getClassGUIDStatic() { return TEST_NODE_CLASS_GUID; }
};

// A value record written as a nested structure.
struct TestPoint {
    int32_t m_x = 0;
    float m_y = 0.0f;

    // With p_header set the members are only declared, otherwise their values are written. Only
    // the declaring calls use p_flag. The chain stops at the first failure, so "y" is not
    // attempted once "x" has failed.
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag)
    {
        if (p_header) {
            return p_serializer->writeHeaderSingleInt32Variable(String("x"), m_x, p_flag) &&
                   p_serializer->writeHeaderSingleFloatVariable(String("y"), m_y, p_flag);
        }
        return p_serializer->writeSingleInt32Variable(String("x"), m_x, 0, 1, nullptr) &&
               p_serializer->writeSingleFloatVariable(String("y"), m_y, 1, nullptr);
    }
    bool_t readSerialized(IDeserializer* p_deserializer)
    {
        bool_t exists = 0;
        return p_deserializer->readSingleInt32Variable(String("x"), exists, m_x, nullptr) &&
               p_deserializer->readSingleFloatVariable(String("y"), exists, m_y, nullptr);
    }
    // Compares the float exactly, so a test value should survive the encoding without rounding, as
    // 1.5 does in binary floating point. A NaN in m_y makes a point unequal even to itself.
    bool operator==(const TestPoint& p_other) const { return m_x == p_other.m_x && m_y == p_other.m_y; }
};

// Every member kind, written in one fixed order. Objects are held with a
// reference of their own.
class TestNode : public Object, public ITestNode {
public:
    // The pointer members have no initialisers, so init() must run before anything that could free
    // or release them.
    TestNode() { init(); }
    ~TestNode() override { releaseMembers(); }

    const String& getClassName() const override
    {
        static const String s_name("TestNode");
        return s_name;
    }
    const GUID_t& getClassGUID() const override { return TEST_NODE_CLASS_GUID; }
    bool_t findClassGUID(const GUID_t& p_classGUID) const override
    {
        return p_classGUID == TEST_NODE_CLASS_GUID ? 1 : Object::findClassGUID(p_classGUID);
    }
    IObject* queryInterface(const GUID_t& p_classGUID) override
    {
        return p_classGUID == TEST_NODE_CLASS_GUID ? static_cast<ITestNode*>(this) : Object::queryInterface(p_classGUID);
    }
    void clear() override
    {
        // Must come before init(), which sets the pointers to null without freeing them; the other
        // way round the optional values, the array and the object references would leak.
        releaseMembers();
        Object::clear();
        init();
    }

    bool_t readSerialized(IDeserializer* p_deserializer) override
    {
        clear();
        // A failure returns at once and keeps what was read up to then. Those members stay owned
        // by the node until the next clear() or its destruction.
        return Object::readSerialized_Backwards(p_deserializer) && readMembers(p_deserializer);
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override
    {
        // Text example: the first pass has p_firstPass 1 and writes the attribute values, the
        // second has 0 and writes arrays, structures and objects. In a binary encoding the single
        // pass has p_firstPass 0 and writes all of them.
        const bool_t twoPasses = p_serializer->isBinaryFormat() ? 0 : 1;
        if (!writeSerialized_Backwards(p_serializer, twoPasses, p_header, p_hasObjectMembers) ||
            !writeMembers(p_serializer, twoPasses, p_header, p_hasObjectMembers)) {
            return 0;
        }
        if (!twoPasses) {
            return 1;
        }
        return writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers) &&
               writeMembers(p_serializer, 0, p_header, p_hasObjectMembers);
    }

    void setGUID(const GUID_t& p_guid) { m_guid = p_guid; }
    // The GUID as it is (getGUID makes one up for a zero GUID).
    const GUID_t& peekGUID() const { return m_guid; }
    // Takes a reference of its own.
    void setChild(ITestNode* p_child)
    {
        // The new child gains its reference before the old one loses its own. If both are the same
        // object with a count of 1, the count goes to 2 and back to 1; in the other order it would
        // reach 0 in between.
        if (p_child != nullptr) {
            p_child->addRef();
        }
        if (m_child != nullptr) {
            m_child->release();
        }
        m_child = p_child;
    }
    void setChildren(uint32_t p_count, ITestNode** p_children)
    {
        // The old children are released before the new ones gain a reference. An object in both
        // lists must therefore be held by the caller as well, and p_children must not be the
        // node's own m_children array.
        releaseChildren();
        m_childCount = p_count;
        // One zeroed slot more than needed, so a count of 0 still asks for room for one pointer: 2
        // children take three slots, none take one. The extra slot is not part of m_childCount.
        m_children = static_cast<ITestNode**>(vek_allocateZeroedMemoryOrAbort(sizeof(ITestNode*) * (p_count + 1)));
        for (uint32_t index = 0; index < p_count; ++index) {
            m_children[index] = p_children[index];
            // Null entries are allowed and keep their place in the array.
            if (m_children[index] != nullptr) {
                m_children[index]->addRef();
            }
        }
    }
    // A null argument leaves that value absent. The values are copied, but the old ones are freed
    // first, so the arguments must not point to the node's own optional values.
    void setOptionals(const int32_t* p_number, const String* p_text)
    {
        freeOptionals();
        if (p_number != nullptr) {
            // Has to match freeOptionals(): the number comes from the vek allocator and goes back
            // through vek_freeMemory(), while the text is made with new and goes through delete.
            m_optionalNumber = static_cast<int32_t*>(vek_allocateMemoryOrAbort(sizeof(int32_t)));
            *m_optionalNumber = *p_number;
        }
        if (p_text != nullptr) {
            m_optionalText = new String(*p_text);
        }
    }

    bool_t m_flag;
    int8_t m_int8;
    uint8_t m_uint8;
    int16_t m_int16;
    uint16_t m_uint16;
    int32_t m_int32;
    uint32_t m_uint32;
    int64_t m_int64;
    uint64_t m_uint64;
    float m_float;
    double m_double;
    String m_text;
    // Null stands for an absent value, which differs from a present 0. The node owns the memory,
    // and the same holds for the text below.
    int32_t* m_optionalNumber;
    String* m_optionalText;
    // The length 3 is repeated as a literal in the header, write and read calls, as is the 2 of
    // m_fixedTexts. Change them together.
    int16_t m_fixed[3];
    Array<bool_t> m_flags;
    Array<uint16_t> m_shorts;
    Array<double> m_doubles;
    Array<String> m_texts;
    String m_fixedTexts[2];
    TestPoint m_point;
    // Stored with m_typedPoint and replaced by the name found on reading. When it is empty,
    // m_typedPoint is not written.
    String m_pointTypeName;
    TestPoint m_typedPoint;
    ITestNode* m_child;
    // Null after init(), so that a null object reference passes through the protocol. It is
    // released like the child if a read or a test puts an object here.
    IObject* m_nothing;
    // Must match the array in m_children, because releaseChildren() walks exactly this many
    // entries.
    uint32_t m_childCount;
    ITestNode** m_children;

private:
    // Sets the pointers without looking at their old values, so it may only run on a new object or
    // after releaseMembers().
    void init()
    {
        m_flag = 0;
        m_int8 = 0;
        m_uint8 = 0;
        m_int16 = 0;
        m_uint16 = 0;
        m_int32 = 0;
        m_uint32 = 0;
        m_int64 = 0;
        m_uint64 = 0;
        m_float = 0.0f;
        m_double = 0.0;
        m_text.clear();
        m_optionalNumber = nullptr;
        m_optionalText = nullptr;
        std::memset(m_fixed, 0, sizeof(m_fixed));
        m_flags.clear();
        m_shorts.clear();
        m_doubles.clear();
        m_texts.clear();
        m_fixedTexts[0].clear();
        m_fixedTexts[1].clear();
        m_point = TestPoint();
        // The default name is not empty, so a node that was not changed writes its typed point
        // with both members.
        m_pointTypeName = "TestPoint";
        m_typedPoint = TestPoint();
        m_child = nullptr;
        m_nothing = nullptr;
        m_childCount = 0;
        m_children = nullptr;
    }
    void freeOptionals()
    {
        // Frees values set by setOptionals() and by a read alike. The pointers are set to null so
        // that a second call does not free them again.
        vek_freeMemory(m_optionalNumber);
        m_optionalNumber = nullptr;
        delete m_optionalText;
        m_optionalText = nullptr;
    }
    void releaseChildren()
    {
        // Gives back the reference held for each entry before the array itself is freed. On a
        // cleared node the count is 0, so the null array is not touched.
        for (uint32_t index = 0; index < m_childCount; ++index) {
            if (m_children[index] != nullptr) {
                m_children[index]->release();
            }
        }
        vek_freeMemory(m_children);
        m_children = nullptr;
        m_childCount = 0;
    }
    void releaseMembers()
    {
        freeOptionals();
        releaseChildren();
        // Releases the current child, if there is one, and leaves the pointer null.
        setChild(nullptr);
        if (m_nothing != nullptr) {
            m_nothing->release();
            m_nothing = nullptr;
        }
    }

    // Plain values in attribute form go in the first pass of a text
    // encoding, everything else in the second; binary encodings take all.
    bool_t writeMembers(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_has)
    {
        ISerializer* s = p_serializer;
        // The declarations do not depend on p_firstPass, and no values are written in this branch.
        if (p_header) {
            // The node has members in any case, so the flag is set before the first declaration.
            p_has = 1;
            return s->writeHeaderSingleBooleanVariable(String("flag"), m_flag, p_has) &&
                   s->writeHeaderSingleInt8Variable(String("int8"), m_int8, p_has) &&
                   s->writeHeaderSingleUInt8Variable(String("uint8"), m_uint8, p_has) &&
                   s->writeHeaderSingleInt16Variable(String("int16"), m_int16, p_has) &&
                   s->writeHeaderSingleUInt16Variable(String("uint16"), m_uint16, p_has) &&
                   s->writeHeaderSingleInt32Variable(String("int32"), m_int32, p_has) &&
                   s->writeHeaderSingleUInt32Variable(String("uint32"), m_uint32, p_has) &&
                   s->writeHeaderSingleInt64Variable(String("int64"), m_int64, p_has) &&
                   s->writeHeaderSingleUInt64Variable(String("uint64"), m_uint64, p_has) &&
                   s->writeHeaderSingleFloatVariable(String("float"), m_float, p_has) &&
                   s->writeHeaderSingleDoubleVariable(String("double"), m_double, p_has) &&
                   s->writeHeaderSingleStringVariable(String("text"), m_text, p_has) &&
                   s->writeHeaderSingleOptionalInt32Variable(String("optionalNumber"), m_optionalNumber, p_has) &&
                   s->writeHeaderSingleOptionalStringVariable(String("optionalText"), m_optionalText, p_has) &&
                   s->writeHeaderMultipleInt16Variables(String("fixed"), 3, m_fixed, p_has) &&
                   s->writeHeaderMultipleBooleanVariables(String("flags"), 0, nullptr, p_has) &&
                   s->writeHeaderMultipleUInt16Variables(String("shorts"), 0, nullptr, p_has) &&
                   s->writeHeaderMultipleDoubleVariables(String("doubles"), 0, nullptr, p_has) &&
                   s->writeHeaderMultipleStringVariables(String("texts"), 0, nullptr, p_has) &&
                   s->writeHeaderMultipleStringVariables(String("fixedTexts"), 2, m_fixedTexts, p_has) &&
                   declarePoint(s, String("point"), p_has) && declarePoint(s, String("typedPoint"), p_has) &&
                   s->writeHeaderSingleObject(String("child"), m_child, p_has) &&
                   s->writeHeaderSingleObject(String("nothing"), m_nothing, p_has) &&
                   s->writeHeaderMultipleObjects(String("children"), m_childCount, m_children, p_has);
        }
        // For text exactly one of the two flags is set in each pass. For binary both are set, so
        // one pass writes both groups, one after the other.
        const bool_t attributes = p_firstPass || s->isBinaryFormat();
        const bool_t elements = !p_firstPass || s->isBinaryFormat();
        if (attributes) {
            if (!s->writeSingleBooleanVariable(String("flag"), m_flag, 1, nullptr) ||
                !s->writeSingleInt8Variable(String("int8"), m_int8, 0, 1, nullptr) ||
                !s->writeSingleUInt8Variable(String("uint8"), m_uint8, 1, 1, nullptr) ||
                !s->writeSingleInt16Variable(String("int16"), m_int16, 0, 1, nullptr) ||
                !s->writeSingleUInt16Variable(String("uint16"), m_uint16, 0, 1, nullptr) ||
                !s->writeSingleInt32Variable(String("int32"), m_int32, 0, 1, nullptr) ||
                !s->writeSingleUInt32Variable(String("uint32"), m_uint32, 0, 1, nullptr) ||
                !s->writeSingleInt64Variable(String("int64"), m_int64, 0, 1, nullptr) ||
                !s->writeSingleUInt64Variable(String("uint64"), m_uint64, 0, 1, nullptr) ||
                !s->writeSingleFloatVariable(String("float"), m_float, 1, nullptr) ||
                !s->writeSingleDoubleVariable(String("double"), m_double, 1, nullptr) ||
                !s->writeSingleStringVariable(String("text"), m_text, 1, nullptr) ||
                !s->writeSingleOptionalInt32Variable(String("optionalNumber"), m_optionalNumber, 0, 1, nullptr) ||
                !s->writeSingleOptionalStringVariable(String("optionalText"), m_optionalText, 1, nullptr)) {
                return 0;
            }
        }
        if (elements) {
            // The arrays pass their current size, so an empty one is still written, with count 0,
            // and keeps its place in the order.
            if (!s->writeMultipleInt16Variables(String("fixed"), 3, m_fixed, 0, 0) ||
                !s->writeMultipleBooleanVariables(String("flags"), static_cast<uint32_t>(m_flags.getSize()),
                                                  m_flags.getData(), 0) ||
                !s->writeMultipleUInt16Variables(String("shorts"), static_cast<uint32_t>(m_shorts.getSize()),
                                                 m_shorts.getData(), 0, 0) ||
                !s->writeMultipleDoubleVariables(String("doubles"), static_cast<uint32_t>(m_doubles.getSize()),
                                                 m_doubles.getData(), 0) ||
                !s->writeMultipleStringVariables(String("texts"), static_cast<uint32_t>(m_texts.getSize()),
                                                 m_texts.getData(), 0) ||
                !s->writeMultipleStringVariables(String("fixedTexts"), 2, m_fixedTexts, 0) ||
                !writePoint(s, String("point"), m_point, nullptr) ||
                !writePoint(s, String("typedPoint"), m_typedPoint, &m_pointTypeName)) {
                return 0;
            }
        }
        // Objects come last and are tied to p_firstPass alone. The single pass of a binary
        // encoding has it at 0, so they are written there too, and once only.
        if (!p_firstPass) {
            return s->writeSingleObject(String("child"), m_child) && s->writeSingleObject(String("nothing"), m_nothing) &&
                   s->writeMultipleObjects(String("children"), m_childCount, m_children);
        }
        return 1;
    }

    bool_t declarePoint(ISerializer* p_serializer, const String& p_name, bool_t& p_has)
    {
        static const String s_structName("TestPoint");
        // A result of 0 is not an error: the structure's members are then not declared, but the
        // variable below still is. Both "point" and "typedPoint" come through here with the same
        // structure name.
        if (p_serializer->beginWriteHeaderStructure(s_structName)) {
            const bool_t declared = m_point.writeSerialized(p_serializer, 1, p_has);
            // Ends the structure before the result is tested, so that a failed member declaration
            // does not leave it open.
            p_serializer->endWriteHeaderStructure();
            if (!declared) {
                return 0;
            }
        }
        return p_serializer->writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_STRUCTURE, 0, s_structName);
    }

    // With a type name the structure is stored with it; an empty type name is
    // stored alone.
    static bool_t writePoint(ISerializer* p_serializer, const String& p_name, TestPoint& p_point,
                             const String* p_typeName)
    {
        // "point" passes no type name and takes the plain form, "typedPoint" passes
        // m_pointTypeName. The reader has to use the matching begin call for each.
        const bool_t begun = p_typeName != nullptr
                                 ? p_serializer->beginWriteUnknownSingleVariable(p_name, *p_typeName, 0)
                                 : p_serializer->beginWriteSingleVariable(p_name, 0);
        if (!begun) {
            return 0;
        }
        // As the reader has it, an empty type name stands for an absent value:
        // nothing follows it.
        bool_t has = 0;
        // With the name "TestPoint" the values x and y follow. With an empty name the variable is
        // begun and ended with nothing between, and that counts as success.
        const bool_t absent = p_typeName != nullptr && p_typeName->isEmpty();
        const bool_t written = absent ? 1 : p_point.writeSerialized(p_serializer, 0, has);
        // Runs after a failed write too, so that each successful begin has its end; the failure is
        // reported by the return value.
        p_serializer->endWriteSingleVariable();
        return written;
    }

    // Expects a cleared node, as readSerialized() leaves it, because the calls below fill pointers
    // that own memory or references.
    bool_t readMembers(IDeserializer* p_deserializer)
    {
        IDeserializer* d = p_deserializer;
        // One flag serves all the calls and is not looked at. A member reported as absent is
        // therefore no failure in itself; only a return value of 0 stops the reading.
        bool_t e = 0;
        if (!d->readSingleBooleanVariable(String("flag"), e, m_flag) ||
            !d->readSingleInt8Variable(String("int8"), e, m_int8) ||
            !d->readSingleUInt8Variable(String("uint8"), e, m_uint8) ||
            !d->readSingleInt16Variable(String("int16"), e, m_int16) ||
            !d->readSingleUInt16Variable(String("uint16"), e, m_uint16) ||
            !d->readSingleInt32Variable(String("int32"), e, m_int32) ||
            !d->readSingleUInt32Variable(String("uint32"), e, m_uint32) ||
            !d->readSingleInt64Variable(String("int64"), e, m_int64) ||
            !d->readSingleUInt64Variable(String("uint64"), e, m_uint64) ||
            !d->readSingleFloatVariable(String("float"), e, m_float) ||
            !d->readSingleDoubleVariable(String("double"), e, m_double) ||
            !d->readSingleStringVariable(String("text"), e, m_text) ||
            !d->readSingleOptionalInt32Variable(String("optionalNumber"), e, m_optionalNumber) ||
            !d->readSingleOptionalStringVariable(String("optionalText"), e, m_optionalText) ||
            !d->readMultipleInt16Variables(String("fixed"), e, 3, m_fixed) ||
            !d->readMultipleBooleanVariables(String("flags"), e, m_flags) ||
            !d->readMultipleUInt16Variables(String("shorts"), e, m_shorts) ||
            !d->readMultipleDoubleVariables(String("doubles"), e, m_doubles) ||
            !d->readMultipleStringVariables(String("texts"), e, m_texts) ||
            !d->readMultipleStringVariables(String("fixedTexts"), e, 2, m_fixedTexts)) {
            return 0;
        }
        bool_t found = 0;
        // The return value tells of failure, found tells whether the structure is there. If it is
        // not, m_point keeps its cleared value and there is nothing to end.
        if (!d->beginReadSingleVariable(String("point"), found)) {
            return 0;
        }
        if (found) {
            if (!m_point.readSerialized(d)) {
                return 0;
            }
            d->endReadSingleVariable();
        }
        // Fills m_pointTypeName from the input. The name is not compared with "TestPoint", so a
        // structure with another name that is not empty is read as x and y too.
        if (!d->beginReadUnknownSingleVariable(String("typedPoint"), m_pointTypeName)) {
            return 0;
        }
        // An empty type name means the value is absent: nothing was entered.
        if (!m_pointTypeName.isEmpty()) {
            if (!m_typedPoint.readSerialized(d)) {
                return 0;
            }
            d->endReadSingleVariable();
        }
        static const String s_noDefault;
        // The pointers stored here belong to the node afterwards: releaseMembers() releases the
        // objects and frees the children array with vek_freeMemory().
        return d->readSingleObject(String("child"), e, &m_child, s_noDefault) &&
               d->readSingleObject(String("nothing"), e, &m_nothing, s_noDefault) &&
               d->readMultipleObjects(String("children"), e, &m_childCount, &m_children, s_noDefault);
    }
};

// A second class of the interface with one member after Object's "guid".
class TestLeaf : public Object, public ITestNode {
public:
    const String& getClassName() const override
    {
        static const String s_name("TestLeaf");
        return s_name;
    }
    const GUID_t& getClassGUID() const override { return TEST_LEAF_CLASS_GUID; }
    bool_t findClassGUID(const GUID_t& p_classGUID) const override
    {
        // Answers to TestNode's GUID because that is also the GUID of ITestNode. A match therefore
        // means that the interface is there, not that the object is a TestNode.
        return p_classGUID == TEST_LEAF_CLASS_GUID || p_classGUID == TEST_NODE_CLASS_GUID
                   ? 1
                   : Object::findClassGUID(p_classGUID);
    }
    void clear() override
    {
        Object::clear();
        m_value = 0;
    }
    bool_t readSerialized(IDeserializer* p_deserializer) override
    {
        clear();
        bool_t exists = 0;
        // Object's part comes first, as in writeSerialized(); if it fails, "value" is not read and
        // stays at the 0 set by clear().
        return Object::readSerialized_Backwards(p_deserializer) &&
               p_deserializer->readSingleInt32Variable(String("value"), exists, m_value);
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override
    {
        // One pass is enough for text and binary alike, since "value" is a plain value in
        // attribute form and there are no arrays, structures or objects that need a second one.
        if (!writeSerialized_Backwards(p_serializer, 1, p_header, p_hasObjectMembers)) {
            return 0;
        }
        if (p_header) {
            return p_serializer->writeHeaderSingleInt32Variable(String("value"), m_value, p_hasObjectMembers);
        }
        return p_serializer->writeSingleInt32Variable(String("value"), m_value, 0, 1, nullptr);
    }
    void setGUID(const GUID_t& p_guid) { m_guid = p_guid; }

    int32_t m_value = 0;
};

// An Object that is not an ITestNode.
class TestStranger : public Object {
public:
    const String& getClassName() const override
    {
        static const String s_name("TestStranger");
        return s_name;
    }
    const GUID_t& getClassGUID() const override { return TEST_STRANGER_CLASS_GUID; }
    bool_t findClassGUID(const GUID_t& p_classGUID) const override
    {
        return p_classGUID == TEST_STRANGER_CLASS_GUID ? 1 : Object::findClassGUID(p_classGUID);
    }
};

// Adds an allocator for each of the three object classes, so it has to run before anything relies
// on those registrations. TestPoint needs none, as it is a plain structure held by value.
inline void registerTestNodeClasses()
{
    vek_addObjectAllocator<TestNode>();
    vek_addObjectAllocator<TestLeaf>();
    vek_addObjectAllocator<TestStranger>();
}

}  // namespace vek_test

#endif
