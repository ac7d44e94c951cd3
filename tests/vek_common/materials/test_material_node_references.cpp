// Node references as fields of their holders, their copies and the objects
// they hold.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "vek_common/materials/vek_material_node_references.h"
#include "vek_common/typeinfo/vek_raw_type.h"
#include "vek_core/vek_test_serialization.h"
#include "vek_test_null_objects.h"

namespace test_material_node_references {

using namespace vek;
using namespace vek_test;

// The text form of sampleGUID(). The two must be changed together, as the tests write one and
// expect the other.
const char* const kGUIDText = "00112233-4455-6677-8899-aabbccddeeff";

GUID_t sampleGUID()
{
    GUID_t guid{};
    for (uint8_t index = 0; index < sizeof(GUID_t); ++index) {
        // Gives 0x00, 0x11, 0x22 and so on up to 0x11 * 15 = 0xff, which still fits a byte.
        // Sixteen different bytes make a swapped or shifted one visible.
        reinterpret_cast<uint8_t*>(&guid)[index] = static_cast<uint8_t>(0x11 * index);
    }
    return guid;
}

// An object that only counts its references.
class CountedObject : public NullObject {
public:
    uint32_t getReferenceCount() const override { return m_count; }
    IObject* addRef() override
    {
        ++m_count;
        return this;
    }
    // Does not delete the object, so it can live on the stack and be inspected after the last
    // release. One release too many wraps the unsigned count to 4294967295, which the checks for 0
    // catch.
    void release() override { --m_count; }

    // Starts at 0 and not at 1, so the count is exactly what the references under test have taken.
    uint32_t m_count = 0;
};

// Notes the reference's fields and the variable around them.
class ReferenceFieldSerializer : public RecordingSerializer {
public:
    using RecordingSerializer::RecordingSerializer;

    bool_t writeSingleUInt32Variable(const String& p_name, const uint32_t& p_value, bool_t, bool_t p_asAttribute,
                                     ValueTextConverter<uint32_t>) override
    {
        // The " @" suffix records that the value was to be written as an attribute, so the
        // expected notes cover that flag too.
        m_notes.push_back("uint32 " + std::string(p_name.getData()) + "=" + std::to_string(p_value) +
                          (p_asAttribute ? " @" : ""));
        // The note is stored before the comparison, so the failing write itself appears in the
        // list. The size is at least 1 here, which is why 0 in m_failAtNote never matches.
        return m_notes.size() != m_failAtNote ? 1 : 0;
    }
    bool_t writeSingleStringVariable(const String& p_name, const String& p_value, bool_t p_asAttribute,
                                     ValueTextConverter<String>) override
    {
        m_notes.push_back("string " + std::string(p_name.getData()) + "=" + p_value.getData() +
                          (p_asAttribute ? " @" : ""));
        return m_notes.size() != m_failAtNote ? 1 : 0;
    }
    bool_t writeHeaderSingleUInt32Variable(const String& p_name, const uint32_t&, bool_t&) override
    {
        m_notes.push_back("header uint32 " + std::string(p_name.getData()));
        return 1;
    }
    bool_t writeHeaderSingleStringVariable(const String& p_name, const String&, bool_t&) override
    {
        m_notes.push_back("header string " + std::string(p_name.getData()));
        return 1;
    }
    bool_t beginWriteHeaderStructure(const String& p_name) override
    {
        // Refuses a second declaration and notes nothing, which tells the caller to leave out the
        // members and the end of the structure. One flag serves for any structure name, which
        // suffices while a test declares a single kind.
        if (m_declared) {
            return 0;
        }
        m_declared = true;
        m_notes.push_back("structure " + std::string(p_name.getData()));
        return 1;
    }
    void endWriteHeaderStructure() override { m_notes.push_back("end structure"); }
    bool_t writeHeaderSingleVariable(const String& p_name, uint8_t p_code, uint8_t p_elementCode,
                                     const String& p_structName) override
    {
        m_notes.push_back("declare " + std::string(p_name.getData()) + " " + std::to_string(p_code) + " " +
                          std::to_string(p_elementCode) + " " + p_structName.getData());
        return 1;
    }
    bool_t beginWriteSingleVariable(const String& p_name, bool_t) override
    {
        // Takes no part in the failure count check, although its note is counted: a limit of 1
        // would not make this call fail.
        m_notes.push_back("begin " + std::string(p_name.getData()));
        return 1;
    }
    void endWriteSingleVariable() override { m_notes.push_back("end"); }

    std::vector<std::string> m_notes;
    size_t m_failAtNote = 0;  // 1-based; 0 never fails
    bool m_declared = false;
};

// One combination of serializer mode and pass flags, with the notes that the write must leave in
// order.
struct WriteCase {
    const char* m_name;
    bool_t m_binary;
    bool_t m_firstPass;
    bool_t m_header;
    std::vector<std::string> m_notes;
};

TEST(MaterialNodeReferences, FieldWritesByPass)
{
    const std::string guid = kGUIDText;
    // The field is a nested variable around two attributes. The binary case and the second text
    // pass expect the same four notes, while the first text pass must succeed without writing.
    const std::vector<std::string> value = {"begin stageInput", "string guidRef=" + guid + " @",
                                            "uint32 inputIndex=3 @", "end"};
    const WriteCase cases[] = {
        {"binary", 1, 0, 0, value},
        {"text, first pass", 0, 1, 0, {}},
        {"text, second pass", 0, 0, 0, value},
        {"header",
         1,
         0,
         1,
         {"structure ObjectInputGUIDReference", "header string guidRef", "header uint32 inputIndex",
          "end structure", "declare stageInput 254 0 ObjectInputGUIDReference"}},
    };
    MaterialNodeReference reference;
    // Bound to no object: the GUID and the index are enough for writing the field.
    reference.setObjectAndOutput(nullptr, sampleGUID(), 3);
    for (const WriteCase& item : cases) {
        SCOPED_TRACE(item.m_name);
        // A new serializer for each case, so neither notes nor the declared flag carry over.
        ReferenceFieldSerializer serializer(item.m_binary);
        bool_t flag = 0;
        EXPECT_EQ(1, vek_writeMaterialNodeReferenceField(&serializer, String("stageInput"), reference,
                                                         item.m_firstPass, item.m_header, flag));
        EXPECT_EQ(item.m_notes, serializer.m_notes);
    }

    // The structure is declared once.
    ReferenceFieldSerializer serializer(1);
    bool_t flag = 0;
    vek_writeMaterialNodeReferenceField(&serializer, String("a"), reference, 0, 1, flag);
    // Clears the notes but leaves m_declared set, so the second field meets a structure that is
    // already declared and adds just its own declaration.
    serializer.m_notes.clear();
    vek_writeMaterialNodeReferenceField(&serializer, String("b"), reference, 0, 1, flag);
    EXPECT_EQ(std::vector<std::string>{"declare b 254 0 ObjectInputGUIDReference"}, serializer.m_notes);
}

// A failing reference write still closes the variable.
TEST(MaterialNodeReferences, FailingWriteClosesTheVariable)
{
    MaterialNodeReference reference;
    ReferenceFieldSerializer serializer(1);
    // Note 1 is the "begin" of the variable and note 2 the "guidRef" string, so the write fails
    // with the variable open.
    serializer.m_failAtNote = 2;
    bool_t flag = 0;
    EXPECT_EQ(0, vek_writeMaterialNodeReferenceField(&serializer, String("stageInput"), reference, 0, 0, flag));
    // back() on an empty vector is undefined, so the test must stop here if nothing was noted.
    ASSERT_FALSE(serializer.m_notes.empty());
    EXPECT_EQ("end", serializer.m_notes.back());
}

// Serves one nested variable "stageInput" when m_present is set.
class ReferenceFieldDeserializer : public ScriptedDeserializer {
public:
    bool_t beginReadSingleVariable(const String& p_name, bool_t& p_exists) override
    {
        // Absence is reported through p_exists while the call itself returns 1, so a missing field
        // is not an error.
        p_exists = m_present && std::string(p_name.getData()) == "stageInput" ? 1 : 0;
        return 1;
    }
    // Counted so that a test can see that an opened variable is closed exactly once.
    void endReadSingleVariable() override { ++m_closed; }
    bool_t readSingleUInt32Variable(const String& p_name, bool_t& p_exists, uint32_t& p_value,
                                    ValueTextConverter<uint32_t>) override
    {
        // Answers to whatever name is asked with m_index and notes that name.
        m_reads.push_back(p_name.getData());
        p_exists = 1;
        p_value = m_index;
        return 1;
    }

    bool m_present = true;
    uint32_t m_index = 0;
    int m_closed = 0;
};

TEST(MaterialNodeReferences, FieldReads)
{
    // Declared outside the blocks so that it outlives the references, and its count can be read
    // after they are destroyed.
    CountedObject node;
    {
        // Absent: the reference stays as it was.
        ReferenceFieldDeserializer deserializer;
        deserializer.m_present = false;
        MaterialNodeReference reference;
        reference.setObjectAndOutput(&node, sampleGUID(), 2);
        EXPECT_EQ(1, vek_readMaterialNodeReferenceField(&deserializer, String("stageInput"), reference));
        EXPECT_EQ(sampleGUID(), reference.getGUID());
        EXPECT_EQ(&node, reference.getObject());
        EXPECT_EQ(2u, reference.getInputIndex());
    }
    // The reference kept its object through the read and released it when the block ended.
    EXPECT_EQ(0u, node.m_count);
    {
        // Present: GUID and index read, the object let go.
        ReferenceFieldDeserializer deserializer;
        deserializer.m_strings["guidRef"] = kGUIDText;
        deserializer.m_index = 4;
        MaterialNodeReference reference;
        // Starts from a different GUID, a different index and a bound object, so each of the three
        // has to change for the checks below to pass.
        reference.setObjectAndOutput(&node, GUID_t{}, 1);
        EXPECT_EQ(1u, node.m_count);
        EXPECT_EQ(1, vek_readMaterialNodeReferenceField(&deserializer, String("stageInput"), reference));
        EXPECT_EQ(sampleGUID(), reference.getGUID());
        EXPECT_EQ(4u, reference.getInputIndex());
        // The old object need not be the node that the GUID just read names, so the reference must
        // drop it and give back its count.
        EXPECT_EQ(nullptr, reference.getObject());
        EXPECT_EQ(0u, node.m_count);
        EXPECT_EQ(1, deserializer.m_closed);
    }
    {
        // An empty "guidRef" gives the zero GUID.
        ReferenceFieldDeserializer deserializer;
        deserializer.m_strings["guidRef"] = "";
        MaterialNodeReference reference;
        // Starts from a non-zero GUID, so the zero found afterwards must come from the read.
        reference.setGUID(sampleGUID());
        EXPECT_EQ(1, vek_readMaterialNodeReferenceField(&deserializer, String("stageInput"), reference));
        EXPECT_EQ(GUID_t{}, reference.getGUID());
    }
    {
        ReferenceFieldDeserializer deserializer;
        // Makes the read of this name fail, and the failure must come back to the caller as 0.
        deserializer.m_failOn = "guidRef";
        MaterialNodeReference reference;
        EXPECT_EQ(0, vek_readMaterialNodeReferenceField(&deserializer, String("stageInput"), reference));
    }
}

// Copies name the node by GUID and index only; only bound references count.
TEST(MaterialNodeReferences, CopiesHoldNoObject)
{
    CountedObject node;
    {
        MaterialNodeReference bound;
        bound.setObjectAndOutput(&node, sampleGUID(), 3);
        EXPECT_EQ(1u, node.m_count);
        MaterialNodeReference assigned;
        // Assignment takes over GUID and index without calling addRef, so the count checked below
        // is still the single one taken by bound.
        assigned = bound;
        MaterialNodeInputs inputs;
        inputs.pushBack(bound);
        MaterialNodeInputs copied;
        // Copies the list into another one. Neither the element in inputs nor the one in copied
        // adds to the count.
        vek_assignMaterialNodeInputs(copied, inputs);
        EXPECT_EQ(1u, node.m_count);
        // Looks at the assigned reference and at the first element of the copied list through
        // their common base. The element pointer holds as long as the list is not changed.
        for (const ObjectInputGUIDReference* copy : {static_cast<const ObjectInputGUIDReference*>(&assigned),
                                                     static_cast<const ObjectInputGUIDReference*>(copied.m_data)}) {
            EXPECT_EQ(sampleGUID(), copy->getGUID());
            EXPECT_EQ(3u, copy->getInputIndex());
            EXPECT_EQ(nullptr, copy->getObject());
        }
        // Copying must leave the source as it was, still bound to its object.
        EXPECT_EQ(&node, bound.getObject());
    }
    // Once the block has ended, the one reference taken is given back, with no extra release from
    // the copies.
    EXPECT_EQ(0u, node.m_count);
}

}  // namespace test_material_node_references
