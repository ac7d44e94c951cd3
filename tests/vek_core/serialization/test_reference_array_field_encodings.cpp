// A GUID reference, two ResourceID arrays and an aspect-variable array with
// a null item through the four encodings, and a raw stream cut short.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/project/vek_reference_array_fields.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_core/serialization/vek_test_encodings.h"
#include "vek_core/serialization/vek_test_value_member.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_owned.h"

namespace test_reference_array_field_encodings {

using namespace vek;

// Sets only the first and last bytes, so a GUID that loses or shifts either end no longer compares
// equal. guidOf(7) is 7, fourteen zero bytes, then 7.
GUID_t guidOf(uint8_t p_byte)
{
    GUID_t guid{};
    guid.m_bytes[0] = p_byte;
    guid.m_bytes[15] = p_byte;
    return guid;
}

// The header pass, the value pass and the read take their names from this one table, so they
// cannot drift apart. p_index must be 0 to 3; it is not range checked.
const String& field(int p_index)
{
    static const String s_names[] = {String("aspectTemplate"), String("cellImages"), String("icons"),
                                     String("aspectVariables")};
    return s_names[p_index];
}

// The four fields of a view record; owns the variables.
struct StoredFields {
    ~StoredFields() { releaseVariables(); }

    // Null items are legal in the array and are skipped. Clearing it afterwards makes a second
    // call, such as the one from the destructor, find nothing left to release.
    void releaseVariables()
    {
        for (size_t index = 0; index < m_variables.getSize(); ++index) {
            if (m_variables.m_data[index] != nullptr) {
                m_variables.m_data[index]->release();
            }
        }
        m_variables.clear();
    }

    // p_header picks between declaring the fields and writing their values. Both branches must
    // list the same fields in the same order. The && chain stops at the first failing field and
    // returns 0. p_flag is passed on in the header branch only.
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
    {
        const uint32_t images = static_cast<uint32_t>(m_images.getSize());
        const uint32_t icons = static_cast<uint32_t>(m_icons.getSize());
        const uint32_t variables = static_cast<uint32_t>(m_variables.getSize());
        if (p_header) {
            return vek_writeStructureFieldHeader(p_serializer, field(0), m_reference, p_flag) &&
                   vek_writeResourceIDArrayHeader(p_serializer, field(1), images, m_images.m_data, p_flag) &&
                   vek_writeResourceIDArrayHeader(p_serializer, field(2), icons, m_icons.m_data, p_flag) &&
                   vek_writeAspectVariablesHeader(p_serializer, field(3), variables, m_variables.m_data, p_flag);
        }
        return vek_writeStructureField(p_serializer, field(0), m_reference) &&
               vek_writeResourceIDArray(p_serializer, field(1), images, m_images.m_data) &&
               vek_writeResourceIDArray(p_serializer, field(2), icons, m_icons.m_data) &&
               vek_writeAspectVariables(p_serializer, field(3), variables, m_variables.m_data);
    }

    // Reads in the order writeSerialized writes. Each call overwrites exists and nobody looks at
    // it here, so the tests have to judge presence from the contents. After a failure the later
    // fields stay untouched.
    bool_t readSerialized(IDeserializer* p_deserializer)
    {
        bool_t exists = 0;
        return vek_readStructureField(p_deserializer, field(0), exists, m_reference) &&
               vek_readResourceIDs(p_deserializer, field(1), exists, m_images) &&
               vek_readResourceIDs(p_deserializer, field(2), exists, m_icons) &&
               vek_readAspectVariables(p_deserializer, field(3), exists, m_variables);
    }

    static const String& getClassNameStatic()
    {
        static const String s_name("StoredFields");
        return s_name;
    }

    // Mutable so that the const writeSerialized can pass it on as a non-const object.
    mutable ObjectGUIDReference m_reference;
    Array<ResourceID> m_images;
    Array<ResourceID> m_icons;
    Array<AspectVariable*> m_variables;
};

// "speed" (int32 5), a null item, "bare" (no value).
void fill(StoredFields& p_fields)
{
    // The GUID bytes 7, 1, 2 and 5 all differ, so a value that lands in the wrong field is
    // noticed.
    p_fields.m_reference.setGUID(guidOf(7));
    p_fields.m_images.pushBack(ResourceID(guidOf(1), 3));
    p_fields.m_images.pushBack(ResourceID(guidOf(2), VEK_SUB_DATA_ID_NONE));
    p_fields.m_icons.pushBack(ResourceID(guidOf(5), 0));
    AspectVariable* speed = new AspectVariable();
    speed->setName(String("speed"));
    VariableDescriptor* descriptor = new VariableDescriptor(VEK_VARIABLE_INT32, VEK_VARIABLE_CATEGORY_SCALAR, 0);
    speed->setVariableDescriptor(descriptor);
    // Gives up the local reference once the descriptor has been handed to the variable.
    descriptor->release();
    VariableValue* value = new VariableValue(VEK_VARIABLE_INT32);
    value->setValueInt32(5);
    // The descriptor is set first and names the same type as the value. The answer is checked
    // because the later comparison with 5 depends on the value having been accepted.
    EXPECT_EQ(1, speed->setValue(value));
    AspectVariable* bare = new AspectVariable();
    bare->setName(String("bare"));
    // From here the struct owns both variables and releases them. The null sits in the middle on
    // purpose: a reader that dropped it would return two items and move "bare" to index 1.
    p_fields.m_variables.pushBack(speed);
    p_fields.m_variables.pushBack(nullptr);
    p_fields.m_variables.pushBack(bare);
}

void expectIDs(const Array<ResourceID>& p_ids, const std::vector<std::pair<uint8_t, uint32_t>>& p_expected)
{
    // Guards the indexing below. A failed ASSERT leaves only this helper, so the calling test
    // carries on with its next check.
    ASSERT_EQ(p_expected.size(), p_ids.getSize());
    for (size_t index = 0; index < p_expected.size(); ++index) {
        EXPECT_TRUE(p_ids.m_data[index].m_guid == guidOf(p_expected[index].first)) << index;
        EXPECT_EQ(p_expected[index].second, p_ids.m_data[index].m_subDataID) << index;
    }
}

class ReferenceArrayFieldEncodings : public testing::Test {
protected:
    ReferenceArrayFieldEncodings() : m_setup(true) {}

    // Each test gets a new fixture, and the locals of a test body are destroyed before this
    // member, so records are released while the core is still set up.
    vek_test::CoreSetup m_setup;
};

TEST_F(ReferenceArrayFieldEncodings, FieldsRoundTripWithTheNullItemInPlace)
{
    StoredFields stored;
    fill(stored);
    // One record is written through all the encodings, while each pass reads into a new one, so
    // nothing left from an earlier encoding can satisfy the checks.
    for (const char* encoding : vek_test::kEncodings) {
        SCOPED_TRACE(encoding);
        const std::vector<uint8_t> bytes = vek_test::write(encoding, stored);
        StoredFields readBack;
        ASSERT_EQ(1, vek_test::read(encoding, bytes, readBack)) << std::string(bytes.begin(), bytes.end());
        EXPECT_TRUE(readBack.m_reference.getGUID() == guidOf(7));
        expectIDs(readBack.m_images, {{1, 3}, {2, VEK_SUB_DATA_ID_NONE}});
        expectIDs(readBack.m_icons, {{5, 0}});
        // Has to be an ASSERT, since the lines below index items 0 to 2.
        ASSERT_EQ(3u, readBack.m_variables.getSize());
        ASSERT_NE(nullptr, readBack.m_variables.m_data[0]);
        EXPECT_STREQ("speed", readBack.m_variables.m_data[0]->getName().getData());
        ASSERT_NE(nullptr, readBack.m_variables.m_data[0]->getValue());
        EXPECT_EQ(5, readBack.m_variables.m_data[0]->getValue()->getValueInt32());
        EXPECT_EQ(nullptr, readBack.m_variables.m_data[1]);
        ASSERT_NE(nullptr, readBack.m_variables.m_data[2]);
        EXPECT_STREQ("bare", readBack.m_variables.m_data[2]->getName().getData());
        EXPECT_EQ(nullptr, readBack.m_variables.m_data[2]->getValue());
    }
}

// Every cut of a raw stream fails the read; the variables read before the
// cut are released (the leak check sees the rest).
TEST_F(ReferenceArrayFieldEncodings, ACutRawStreamFailsAndKeepsNoVariables)
{
    StoredFields stored;
    fill(stored);
    const std::vector<uint8_t> bytes = vek_test::write("raw", stored);
    ASSERT_FALSE(bytes.empty());
    // Runs from 0 bytes to one byte short of the whole stream. The full length is left out because
    // that read would succeed.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        vek_test::Owned<IDeserializer> deserializer(vek_test::makeDeserializer("raw"));
        StoredFields readBack;
        bool_t exists = 0;
        // Any of the three steps may be the one that hits the cut; the chain then skips the rest
        // and yields 0.
        const bool_t result = deserializer->begin(bytes.data(), cut) &&
                               deserializer->beginReadSingleVariable(vek_test::valueMemberName(), exists) &&
                               readBack.readSerialized(deserializer.get());
        EXPECT_EQ(0, result);
        // Looked at while readBack is still alive, because its destructor would release and clear
        // whatever was left.
        EXPECT_EQ(0u, readBack.m_variables.getSize());
        deserializer->end();
    }
}

}  // namespace test_reference_array_field_encodings
