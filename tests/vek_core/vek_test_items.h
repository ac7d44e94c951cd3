// Implementation classes for the object tests: TestItem derives from Object
// with a private part and members of its own, TestSpecialItem derives from
// TestItem, TestOther is an unrelated class. The steps note what they saw.
#ifndef VEK_TEST_ITEMS_H
#define VEK_TEST_ITEMS_H

#include <string>
#include <vector>

#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object.h"

// Object classes that record their own life cycle, so that tests can check the order in which an
// Object and its derived part are initialised, copied and released. TestItem does its work in the
// methods ending in _Backwards. Its overrides call them directly and TestItemReserved's virtual
// methods ending in _This forward to the same ones, so both routes have the same effect. The steps
// write to the log shared through stepLog(). In clear() the release step must come before
// Object::clear() and the init step after it, so that the log shows Object's state on both sides.
VEK_DEFINE_GUID_CONSTANT(TEST_ITEM_CLASS_GUID, "8ad5aec0-0a17-4da1-8902-ef7255ef12e9");
VEK_DEFINE_GUID_CONSTANT(TEST_SPECIAL_ITEM_CLASS_GUID, "f443ecf5-76d9-4ef8-8bc6-0b5cfb97dfdc");
VEK_DEFINE_GUID_CONSTANT(TEST_OTHER_CLASS_GUID, "5e292fcc-833b-4e0f-8104-3c689b42b495");

namespace vek_test {

using namespace vek;

// What the steps of the test classes saw, in order.
inline std::vector<std::string>& stepLog()
{
    // A local static of an inline function is one object for the whole program, so entries pile up
    // across tests until one of them clears the log through the returned reference.
    static std::vector<std::string> s_log;
    return s_log;
}

// TestItem objects destroyed so far.
inline int& destroyedItems()
{
    // Also counts TestSpecialItem objects, since their destruction runs ~TestItem() too. The count
    // is not reset here, so compare it with an earlier reading or set it through the reference.
    static int s_count = 0;
    return s_count;
}

// The fixed last byte keeps the result different from the zero GUID even for p_first 0, which
// matters because TestItem skips zero GUIDs. Two results are equal exactly when their p_first
// values are.
inline GUID_t makeTestGUID(uint8_t p_first)
{
    GUID_t guid{};
    guid.m_bytes[0] = p_first;
    guid.m_bytes[15] = 0xEE;
    return guid;
}

// A plain Object whose GUID a test can set.
class SettableObject : public Object {
public:
    void setGUID(const GUID_t& p_guid) { m_guid = p_guid; }
};

class TestItem;

// The virtual steps of one TestItem, reached through getTestItemReserved(). The bodies stand below
// TestItem because they need its complete type.
class TestItemReserved {
public:
    explicit TestItemReserved(TestItem* p_object) : m_object(p_object) {}
    virtual ~TestItemReserved() {}
    virtual void init_This();
    virtual void release_This();
    virtual void copy_This(const IObject* p_src);
    virtual bool_t readSerialized_This(IDeserializer* p_deserializer);
    virtual bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                        bool_t& p_hasObjectMembers);
    // Deletes the object itself, so an instance must come from new and must not be used after this
    // call.
    virtual void destroy() { delete this; }

    // Points back to the owner and is not owned: TestItem creates this object and destroys it in
    // its destructor.
    TestItem* m_object;
};

// Members: "value" (int32, element form) and GUIDs it refers to.
class TestItem : public Object {
public:
    // Passing this so early works because TestItemReserved's constructor only stores the pointer.
    // The Object part is already built here, so init_Backwards() can read m_changed.
    TestItem() : m_value(0), m_itemReserved(new TestItemReserved(this)) { init_Backwards(); }
    ~TestItem() override
    {
        // Has to run in this destructor body, while the Object part still exists, because the step
        // reads m_filePath.
        release_Backwards();
        m_itemReserved->destroy();
        ++destroyedItems();
    }

    void copyFromSameClass(const IObject* p_src) override
    {
        // The cast is unchecked: p_src must really be a TestItem or a class derived from it.
        const TestItem* source = static_cast<const TestItem*>(Object::getObjectOf(p_src));
        clear();
        copy_Backwards(source);
    }
    IObject* clone() override
    {
        TestItem* item = new TestItem();
        item->copyFromSameClass(this);
        return item;
    }
    // The calls from copyFromSameClass() and readSerialized() are virtual, so reading into a
    // TestSpecialItem runs its override and resets m_extra as well.
    void clear() override
    {
        release_Backwards();
        Object::clear();
        init_Backwards();
    }

    const String& getClassName() const override
    {
        static const String s_name("TestItem");
        return s_name;
    }
    const GUID_t& getClassGUID() const override { return TEST_ITEM_CLASS_GUID; }
    bool_t findClassGUID(const GUID_t& p_classGUID) const override
    {
        // Each class tests its own GUID and passes the rest to its base, so a TestSpecialItem also
        // answers to TestItem's GUID.
        return p_classGUID == TEST_ITEM_CLASS_GUID ? 1 : Object::findClassGUID(p_classGUID);
    }
    IObject* queryInterface(const GUID_t& p_classGUID) override
    {
        return p_classGUID == TEST_ITEM_CLASS_GUID ? this : Object::queryInterface(p_classGUID);
    }

    void collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const override
    {
        Object::collectGUIDsWhereAvailable(p_recursive, p_guids);
        for (const GUID_t& guid : m_references) {
            // Zero GUIDs refer to nothing and are left out, while duplicates are kept. References
            // 1, zero, 1 add two entries after those of Object.
            if (guid != GUID_t{}) {
                p_guids.pushBack(guid);
            }
        }
    }
    void replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids) override
    {
        Object::replaceGUIDsWhereAvailable(p_recursive, p_guids);
        for (GUID_t& guid : m_references) {
            HashMap<GUID_t, GUID_t>::iterator it = p_guids.find(guid);
            // A zero GUID stays zero even if the map has an entry for it, and a GUID without an
            // entry keeps its value. Each reference is looked up once: with A to B and B to C in
            // the map, A becomes B, not C.
            if (guid != GUID_t{} && it != p_guids.end()) {
                guid = it->m_second;
            }
        }
    }

    VariableReference* getVariableReferenceByPath(const String& p_path) override
    {
        stepLog().push_back(std::string("getVariableReferenceByPath ") + p_path.getData());
        return nullptr;
    }
    bool_t setVariableValueByPath(const String& p_path, VariableValue*) override
    {
        stepLog().push_back(std::string("setVariableValueByPath ") + p_path.getData());
        // Only reports success for "value"; m_value is not changed and the passed value is
        // ignored.
        return p_path == "value" ? 1 : 0;
    }

    bool_t readSerialized(IDeserializer* p_deserializer) override
    {
        clear();
        return readSerialized_Backwards(p_deserializer);
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override
    {
        // A text encoding needs two passes, with p_firstPass 1 and then 0. A binary one gets a
        // single pass with p_firstPass 0, so "value" is written once in either case.
        const bool_t twoPasses = p_serializer->isBinaryFormat() ? 0 : 1;
        if (!writeSerialized_Backwards(p_serializer, twoPasses, p_header, p_hasObjectMembers)) {
            return 0;
        }
        return twoPasses ? writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers) : 1;
    }

    virtual TestItemReserved* getTestItemReserved() const { return m_itemReserved; }

    void setGUID(const GUID_t& p_guid) { m_guid = p_guid; }

    void init_Backwards()
    {
        stepLog().push_back(std::string("item init, object changed=") + (m_changed ? "1" : "0"));
        m_value = 0;
        m_references.clear();
    }
    void release_Backwards()
    {
        stepLog().push_back(std::string("item release, object path=") + (m_filePath != nullptr ? "set" : "none"));
    }
    void copy_Backwards(const TestItem* p_src)
    {
        VEK_ASSERT(p_src != NULL);
        // Object's part is copied before the log entry, so the entry shows the path as it is after
        // that copy.
        Object::copy_This(p_src);
        stepLog().push_back(std::string("item copy, object path=") + (m_filePath != nullptr ? "set" : "none"));
        m_value = p_src->m_value;
        m_references = p_src->m_references;
    }
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer)
    {
        if (!Object::readSerialized_Backwards(p_deserializer)) {
            return 0;
        }
        bool_t exists = 0;
        // Read after Object's part, in the order of writing. The exists flag is not looked at;
        // only the return value decides about failure.
        return p_deserializer->readSingleInt32Variable(String("value"), exists, m_value, nullptr);
    }
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers)
    {
        if (!Object::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
            return 0;
        }
        if (p_header) {
            return p_serializer->writeHeaderSingleInt32Variable(String("value"), m_value, p_hasObjectMembers);
        }
        // In a text encoding the first pass skips "value", as it is in element form. The binary
        // test covers callers that come through writeSerialized_This() with p_firstPass set.
        if (!p_firstPass || p_serializer->isBinaryFormat()) {
            return p_serializer->writeSingleInt32Variable(String("value"), m_value, 0, 0, nullptr);
        }
        return 1;
    }

    int32_t m_value;
    std::vector<GUID_t> m_references;
    TestItemReserved* m_itemReserved;
};

inline void TestItemReserved::init_This()
{
    m_object->init_Backwards();
}
inline void TestItemReserved::release_This()
{
    m_object->release_Backwards();
}
inline void TestItemReserved::copy_This(const IObject* p_src)
{
    // Unlike copyFromSameClass(), this step does not clear the target first.
    m_object->copy_Backwards(static_cast<const TestItem*>(Object::getObjectOf(p_src)));
}
inline bool_t TestItemReserved::readSerialized_This(IDeserializer* p_deserializer)
{
    return m_object->readSerialized_Backwards(p_deserializer);
}
inline bool_t TestItemReserved::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                     bool_t& p_hasObjectMembers)
{
    return m_object->writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers);
}

// A class derived from TestItem, with one more member.
class TestSpecialItem : public TestItem {
public:
    TestSpecialItem() : m_extra(0) {}

    void copyFromSameClass(const IObject* p_src) override
    {
        const TestSpecialItem* source = static_cast<const TestSpecialItem*>(Object::getObjectOf(p_src));
        clear();
        // Takes over the Object and TestItem parts without another clear(); the member of this
        // class has to be copied separately.
        TestItem::copy_Backwards(source);
        m_extra = source->m_extra;
    }
    void clear() override
    {
        TestItem::clear();
        m_extra = 0;
    }
    const String& getClassName() const override
    {
        static const String s_name("TestSpecialItem");
        return s_name;
    }
    const GUID_t& getClassGUID() const override { return TEST_SPECIAL_ITEM_CLASS_GUID; }
    bool_t findClassGUID(const GUID_t& p_classGUID) const override
    {
        return p_classGUID == TEST_SPECIAL_ITEM_CLASS_GUID ? 1 : TestItem::findClassGUID(p_classGUID);
    }
    IObject* queryInterface(const GUID_t& p_classGUID) override
    {
        return p_classGUID == TEST_SPECIAL_ITEM_CLASS_GUID ? this : TestItem::queryInterface(p_classGUID);
    }

    // Takes part in copying and clearing only. The serialization methods are inherited from
    // TestItem, so reading leaves it at the 0 set by clear().
    int32_t m_extra;
};

// A class unrelated to TestItem.
class TestOther : public Object {
public:
    const String& getClassName() const override
    {
        static const String s_name("TestOther");
        return s_name;
    }
    const GUID_t& getClassGUID() const override { return TEST_OTHER_CLASS_GUID; }
    bool_t findClassGUID(const GUID_t& p_classGUID) const override
    {
        return p_classGUID == TEST_OTHER_CLASS_GUID ? 1 : Object::findClassGUID(p_classGUID);
    }
    IObject* queryInterface(const GUID_t& p_classGUID) override
    {
        return p_classGUID == TEST_OTHER_CLASS_GUID ? this : Object::queryInterface(p_classGUID);
    }
};

}  // namespace vek_test

#endif
