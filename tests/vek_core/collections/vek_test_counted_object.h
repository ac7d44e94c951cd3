// TestCounted: an Object that counts its instances, clones and copies, for
// the tests that check exactly how many objects a container keeps alive and
// how many references it holds. It stores two values ("value", "label") so
// that it can take part in round trips through every encoding.
#ifndef VEK_TEST_COUNTED_OBJECT_H
#define VEK_TEST_COUNTED_OBJECT_H

#include <cstdint>

#include "vek_common/guids/vek_guid.h"
#include "vek_common/object/vek_registries.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object.h"

VEK_DEFINE_GUID_CONSTANT(TEST_COUNTED_CLASS_GUID, "7a2c9e41-3b5d-4f80-a6c1-d94e0b2f8c53");

namespace vek_test {

using namespace vek;

// The process-wide tallies; compare two snapshots to see what happened in
// between. m_live is m_created less m_destroyed.
struct CountedTally {
    int64_t m_live = 0;
    int64_t m_created = 0;
    int64_t m_destroyed = 0;
    int64_t m_clones = 0;
    int64_t m_copies = 0;
};

class ITestCounted : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return TEST_COUNTED_CLASS_GUID; }
};

class TestCounted : public Object, public ITestCounted {
public:
    explicit TestCounted(int32_t p_value = 0, const char* p_label = "") : m_value(p_value), m_label(p_label)
    {
        ++tally().m_live;
        ++tally().m_created;
    }
    ~TestCounted() override
    {
        --tally().m_live;
        ++tally().m_destroyed;
    }

    static CountedTally& tally()
    {
        static CountedTally s_tally;
        return s_tally;
    }

    // The count as the object model keeps it: 0 for one owner, so the number
    // of owners is one more. A new object counts as owned by its creator.
    uint32_t references() const { return getReferenceCount() + 1; }

    void setGUID(const GUID_t& p_guid) { m_guid = p_guid; }
    // The GUID as it is (getGUID makes one up for a zero GUID).
    const GUID_t& peekGUID() const { return m_guid; }

    const String& getClassName() const override
    {
        static const String s_name("TestCounted");
        return s_name;
    }
    const GUID_t& getClassGUID() const override { return TEST_COUNTED_CLASS_GUID; }
    bool_t findClassGUID(const GUID_t& p_classGUID) const override
    {
        return p_classGUID == TEST_COUNTED_CLASS_GUID ? 1 : Object::findClassGUID(p_classGUID);
    }
    IObject* queryInterface(const GUID_t& p_classGUID) override
    {
        return p_classGUID == TEST_COUNTED_CLASS_GUID ? static_cast<ITestCounted*>(this)
                                                      : Object::queryInterface(p_classGUID);
    }

    void copyFromSameClass(const IObject* p_src) override
    {
        const TestCounted* source = dynamic_cast<const TestCounted*>(Object::getObjectOf(p_src));
        if (source == nullptr || source == this) {
            return;
        }
        ++tally().m_copies;
        clear();
        Object::copy_This(source);
        m_value = source->m_value;
        m_label = source->m_label;
    }
    IObject* clone() override
    {
        ++tally().m_clones;
        TestCounted* object = new TestCounted();
        object->copyFromSameClass(this);
        return object;
    }
    void clear() override
    {
        Object::clear();
        m_value = 0;
        m_label.clear();
    }

    bool_t readSerialized(IDeserializer* p_deserializer) override
    {
        clear();
        bool_t exists = 0;
        return Object::readSerialized_Backwards(p_deserializer) &&
               p_deserializer->readSingleInt32Variable(valueName(), exists, m_value) &&
               p_deserializer->readSingleStringVariable(labelName(), exists, m_label);
    }
    // Plain values only: everything goes in the first pass of a text encoding.
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override
    {
        if (!writeSerialized_Backwards(p_serializer, 1, p_header, p_hasObjectMembers)) {
            return 0;
        }
        if (p_header) {
            return p_serializer->writeHeaderSingleInt32Variable(valueName(), m_value, p_hasObjectMembers) &&
                   p_serializer->writeHeaderSingleStringVariable(labelName(), m_label, p_hasObjectMembers);
        }
        return p_serializer->writeSingleInt32Variable(valueName(), m_value, 0, 1, nullptr) &&
               p_serializer->writeSingleStringVariable(labelName(), m_label, 1, nullptr);
    }

    int32_t m_value;
    String m_label;

private:
    static const String& valueName()
    {
        static const String s_name("value");
        return s_name;
    }
    static const String& labelName()
    {
        static const String s_name("label");
        return s_name;
    }
};

// Registers TestCounted by class name and by (class GUID, empty type name),
// so that reading can create it again.
inline void registerTestCountedClass()
{
    vek_addObjectAllocator<TestCounted>();
}

}  // namespace vek_test

#endif
