// What a serializer double sees of a template: the fields in order, once in
// the binary encodings, in the value pass only in the text ones, and the
// header pass's declarations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_core/vek_test_serialization.h"
#include "vek_project/templates/vek_test_template_fixture.h"

namespace test_template_passes {

using namespace vek;
using namespace vek_test;

// Notes, besides the string fields, the array begun, the header
// declarations and null objects; every call succeeds unless m_failAt says.
class TemplateRecordingSerializer : public RecordingSerializer {
public:
    explicit TemplateRecordingSerializer(bool_t p_binary) : RecordingSerializer(p_binary) {}

    bool_t beginWriteMultipleVariables(const String& p_name, uint32_t p_count, uint8_t p_code) override
    {
        return noteOther({"array", p_name.getData(), std::to_string(p_count) + "/" + std::to_string(p_code), false});
    }
    bool_t writeHeaderSingleVariable(const String& p_name, uint8_t p_code, uint8_t p_elementCode,
                                     const String& p_structName) override
    {
        return noteOther({"header field", p_name.getData(),
                          std::to_string(p_code) + "/" + std::to_string(p_elementCode) + "/" + p_structName.getData(),
                          false});
    }
    bool_t beginWriteHeaderStructure(const String& p_structName) override
    {
        noteOther({"header structure", p_structName.getData(), "", false});
        return 1;
    }
    bool_t writeNullSingleObject() override { return noteOther({"null object", "", "", false}); }
    bool_t beginWriteSingleVariable(const String& p_name, bool_t) override
    {
        return noteOther({"structure", p_name.getData(), "", false});
    }
    bool_t beginWriteUnknownSingleVariableItem(uint32_t p_index, const String& p_typeName) override
    {
        return noteOther({"item", std::to_string(p_index), p_typeName.getData(), false});
    }

    // The fields from "compatibleClassGUID" on.
    std::vector<WrittenField> templateFields() const
    {
        for (size_t index = 0; index < m_fields.size(); ++index) {
            if (m_fields[index].m_name == "compatibleClassGUID") {
                return std::vector<WrittenField>(m_fields.begin() + index, m_fields.end());
            }
        }
        return {};
    }

private:
    bool_t noteOther(const WrittenField& p_field)
    {
        const bool fail = static_cast<int>(m_fields.size()) == m_failAt;
        m_fields.push_back(p_field);
        return fail ? 0 : 1;
    }
};

class TemplatePassesTest : public testing::Test {
protected:
    AttributeSetup m_setup;
};

// One descriptor-free template without content: the two GUID texts (never
// attributes), the empty array and the null content, once per write in
// both kinds of encoding.
TEST_F(TemplatePassesTest, FieldsInOrderOncePerWrite)
{
    Owned<Template> plain(new Template());
    plain->setCompatibleItemClassGUID(VEK_ELEMENT_3D_CLASS_GUID);
    const std::vector<WrittenField> expected = {
        {"string", "compatibleClassGUID", "", false},
        {"string", "compatibleItemClassGUID", "cd5f30d4-d2fd-423f-b275-84904502ac43", false},
        {"array", "variableDescriptors", "0/254", false},
        {"null object", "", "", false}};
    for (bool_t binary : {bool_t(1), bool_t(0)}) {
        SCOPED_TRACE(binary);
        TemplateRecordingSerializer serializer(binary);
        bool_t flag = 0;
        EXPECT_EQ(1, plain->writeSerialized(&serializer, 0, flag));
        EXPECT_EQ(expected, serializer.templateFields());

        // A failed write ends the run there.
        const size_t before = serializer.m_fields.size() - expected.size();
        TemplateRecordingSerializer failing(binary);
        failing.m_failAt = static_cast<int>(before) + 1;
        EXPECT_EQ(0, plain->writeSerialized(&failing, 0, flag));
        EXPECT_EQ(before + 2, failing.m_fields.size());
    }
}

// The header pass declares the descriptors' structure once per descriptor,
// then the fields with their type codes.
TEST_F(TemplatePassesTest, HeaderPassDeclaresTheFields)
{
    Owned<Template2D<float>> object(new Template2D<float>());
    fillTemplate(object.get());
    object->setContent(nullptr);
    TemplateRecordingSerializer serializer(1);
    bool_t flag = 0;
    EXPECT_EQ(1, object->writeSerialized(&serializer, 1, flag));
    std::vector<WrittenField> declared;
    // The template's own declarations, without those of the records inside.
    const std::vector<std::string> own = {"compatibleClassGUID", "compatibleItemClassGUID", "VariableDescriptor*",
                                          "variableDescriptors", "content", "ItemBoundary{float}",
                                          "suggestedItemBoundary"};
    for (const WrittenField& field : serializer.templateFields()) {
        for (const std::string& name : own) {
            if (field.m_name == name) {
                declared.push_back(field);
            }
        }
    }
    const std::vector<WrittenField> expected = {
        {"header string", "compatibleClassGUID", "4c6f09e9-49c1-4876-b18f-a4925847008a", false},
        {"header string", "compatibleItemClassGUID", "", false},
        {"header structure", "VariableDescriptor*", "", false},
        {"header structure", "VariableDescriptor*", "", false},
        {"header field", "variableDescriptors", "253/254/VariableDescriptor*", false},
        {"header field", "content", "255/0/", false},
        {"header structure", "ItemBoundary{float}", "", false},
        {"header field", "suggestedItemBoundary", "254/0/ItemBoundary{float}", false}};
    EXPECT_EQ(expected, declared);
}

}  // namespace test_template_passes
