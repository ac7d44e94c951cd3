// Object fields whose stored object is not handed out: one of another kind
// than the field takes, or of a class nobody registered. The fields after
// them must still read right in every encoding; raw, which cannot leave an
// object's content unread, reads an object of another kind through and
// fails on an unknown class.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/containers/vek_array.h"
#include "vek_common/object/vek_registries.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/vek_test_nodes.h"
#include "vek_test_owned.h"

namespace test_objects_not_made {

using namespace vek;
using namespace vek_test;

VEK_DEFINE_GUID_CONSTANT(TEST_OUTSIDER_CLASS_GUID, "5a0c7e21-94d3-4b6f-8e12-c3b7f9a04d65");
VEK_DEFINE_GUID_CONSTANT(TEST_UNLISTED_CLASS_GUID, "e83f1b6a-2d47-4c90-a5b8-71e6d0c92f3a");
VEK_DEFINE_GUID_CONSTANT(TEST_PICKY_HOLDER_CLASS_GUID, "27d9a4c5-b160-4e38-9f7a-0e5c8b3d6a19");

namespace objects_not_made_test {

// An Object of no ITestNode kind with a member of its own, registered under
// its name (TestOutsider) or not at all (TestUnlisted).
template <const GUID_t& ClassGUID>
class TestForeign : public Object {
public:
    const String& getClassName() const override
    {
        static const String s_name(&ClassGUID == &TEST_OUTSIDER_CLASS_GUID ? "TestOutsider" : "TestUnlisted");
        return s_name;
    }
    const GUID_t& getClassGUID() const override { return ClassGUID; }
    bool_t findClassGUID(const GUID_t& p_classGUID) const override
    {
        return p_classGUID == ClassGUID ? 1 : Object::findClassGUID(p_classGUID);
    }
    bool_t readSerialized(IDeserializer* p_deserializer) override
    {
        bool_t exists = 0;
        return Object::readSerialized_Backwards(p_deserializer) &&
               p_deserializer->readSingleInt32Variable(String("depth"), exists, m_depth);
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) override
    {
        if (!writeSerialized_Backwards(p_serializer, 1, p_header, p_flag)) {
            return 0;
        }
        if (p_header) {
            return p_serializer->writeHeaderSingleInt32Variable(String("depth"), m_depth, p_flag);
        }
        return p_serializer->writeSingleInt32Variable(String("depth"), m_depth, 0, 1, nullptr);
    }

    int32_t m_depth = 1443627008;
};

typedef TestForeign<TEST_OUTSIDER_CLASS_GUID> TestOutsider;
typedef TestForeign<TEST_UNLISTED_CLASS_GUID> TestUnlisted;

// Writes any objects in "member" and "items" and reads them back as
// ITestNodes; "count" follows them.
class TestPickyHolder : public Object {
public:
    ~TestPickyHolder() override { releaseMembers(); }
    const String& getClassName() const override
    {
        static const String s_name("TestPickyHolder");
        return s_name;
    }
    const GUID_t& getClassGUID() const override { return TEST_PICKY_HOLDER_CLASS_GUID; }
    bool_t findClassGUID(const GUID_t& p_classGUID) const override
    {
        return p_classGUID == TEST_PICKY_HOLDER_CLASS_GUID ? 1 : Object::findClassGUID(p_classGUID);
    }
    bool_t readSerialized(IDeserializer* p_deserializer) override
    {
        releaseMembers();
        bool_t exists = 0;
        ITestNode* member = nullptr;
        uint32_t count = 0;
        ITestNode** items = nullptr;
        const bool_t read =
            Object::readSerialized_Backwards(p_deserializer) &&
            p_deserializer->readSingleObject<ITestNode>(String("member"), exists, &member, String()) &&
            p_deserializer->readMultipleObjects<ITestNode>(String("items"), exists, &count, &items, String()) &&
            p_deserializer->readSingleInt32Variable(String("count"), exists, m_count);
        m_member = member;
        for (uint32_t index = 0; index < count; ++index) {
            m_items.pushBack(items[index]);
        }
        vek_freeMemory(items);
        return read;
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) override
    {
        if (!writeSerialized_Backwards(p_serializer, 1, p_header, p_flag)) {
            return 0;
        }
        const uint32_t size = static_cast<uint32_t>(m_items.getSize());
        if (p_header) {
            p_flag = 1;
            return p_serializer->writeHeaderSingleObject(String("member"), m_member, p_flag) &&
                   p_serializer->writeHeaderMultipleObjects(String("items"), size, m_items.getData(), p_flag) &&
                   p_serializer->writeHeaderSingleInt32Variable(String("count"), m_count, p_flag);
        }
        return p_serializer->writeSingleObject(String("member"), m_member) &&
               p_serializer->writeMultipleObjects(String("items"), size, m_items.getData()) &&
               p_serializer->writeSingleInt32Variable(String("count"), m_count, 0, 0, nullptr);
    }

    // The holder keeps a reference to each of them.
    IObject* m_member = nullptr;
    Array<IObject*> m_items;
    int32_t m_count = 42;

private:
    void releaseMembers()
    {
        if (m_member != nullptr) {
            m_member->release();
            m_member = nullptr;
        }
        for (size_t index = 0; index < m_items.getSize(); ++index) {
            if (m_items.m_data[index] != nullptr) {
                m_items.m_data[index]->release();
            }
        }
        m_items.clear();
    }
};

IObject* leafOf(int32_t p_value)
{
    TestLeaf* leaf = new TestLeaf();
    leaf->m_value = p_value;
    return leaf;
}

// The leaf values of the items, 0 for a null item.
std::vector<int32_t> leafValues(const Array<IObject*>& p_items)
{
    std::vector<int32_t> values;
    for (size_t index = 0; index < p_items.getSize(); ++index) {
        TestLeaf* leaf = dynamic_cast<TestLeaf*>(p_items.m_data[index]);
        values.push_back(leaf != nullptr ? leaf->m_value : 0);
    }
    return values;
}

}  // namespace objects_not_made_test

using namespace objects_not_made_test;

// Each case stores a holder and loads it in the four encodings: the fields
// after the object come back right, the object itself as absent. Raw alone
// warns: it reads an object of another kind through, and fails the load on
// an unknown class, naming it.
TEST(ObjectsNotMadeTest, FieldsAfterThemReadRightInEveryEncoding)
{
    CoreSetup setup(true);
    registerTestNodeClasses();
    vek_addObjectAllocator<TestOutsider>();
    vek_addObjectAllocator<TestPickyHolder>();
    struct Case {
        const char* m_what;
        IObject* m_member;
        std::vector<IObject*> m_items;
        const char* m_rawWarning;  // null: none
        bool m_rawFails;
    } cases[] = {
        {"member of another kind", new TestOutsider(), {},
         "Object of class TestOutsider read for member is not of the requested kind", false},
        {"member of an unknown class", new TestUnlisted(), {},
         "The object member is of the unknown class TestUnlisted: unable to read the raw stream past it", true},
        {"member of the kind", leafOf(5), {}, nullptr, false},
        {"item of another kind", nullptr, {leafOf(7), new TestOutsider(), leafOf(8)},
         "Object of class TestOutsider read for item 1 of items is not of the requested kind", false},
        {"item of an unknown class", nullptr, {leafOf(7), new TestUnlisted(), leafOf(8)},
         "Item 1 of items is of the unknown class TestUnlisted: unable to read the raw stream past it", true},
    };
    for (Case& c : cases) {
        Owned<TestPickyHolder> holder(new TestPickyHolder());
        holder->m_member = c.m_member;
        for (IObject* item : c.m_items) {
            holder->m_items.pushBack(item);
        }
        const bool memberOfTheKind = dynamic_cast<ITestNode*>(c.m_member) != nullptr;
        for (const char* encoding : {"raw", "vbf", "xml", "json"}) {
            SCOPED_TRACE(std::string(c.m_what) + " in " + encoding);
            const bool raw = std::string(encoding) == "raw";
            Array<unsigned char> bytes;
            ASSERT_EQ(1, vek_saveToData(holder.get(), bytes, String(encoding), 0, String("/tmp/")));
            const size_t warnedBefore = c.m_rawWarning != nullptr ? setup.countInLog(c.m_rawWarning) : 0;
            Owned<IObject> loaded(vek_loadFromData(bytes, String(encoding), String("/tmp/")));
            EXPECT_EQ(0u, ObjectNesting::getDepth());
            if (c.m_rawWarning != nullptr) {
                EXPECT_EQ(warnedBefore + (raw ? 1 : 0), setup.countInLog(c.m_rawWarning)) << setup.logText();
            }
            if (raw && c.m_rawFails) {
                EXPECT_EQ(nullptr, loaded.get());
                continue;
            }
            TestPickyHolder* read = dynamic_cast<TestPickyHolder*>(loaded.get());
            ASSERT_NE(nullptr, read) << setup.logText();
            EXPECT_EQ(42, read->m_count);
            EXPECT_EQ(memberOfTheKind, read->m_member != nullptr);
            if (!c.m_items.empty()) {
                EXPECT_EQ((std::vector<int32_t>{7, 0, 8}), leafValues(read->m_items));
            }
        }
    }
}

}  // namespace test_objects_not_made
