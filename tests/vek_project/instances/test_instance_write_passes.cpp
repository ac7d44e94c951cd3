// The instance's own fields as a recording serializer sees them: their
// order, which pass of a text encoding takes which field, the header
// declarations, the variables that are written, and a failing write ending
// the writer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_project/instances/vek_instance_element_core.h"
#include "vek_project/instances/vek_test_instance_pass.h"
#include "vek_test_null_objects.h"

namespace test_instance_write_passes {

using namespace vek;
using namespace vek_test;

// Notes every entry as "kind name[=value][ attribute]"; the entry with
// index m_failAt fails. Structures and array items note their begin and end.
class InstanceRecordingSerializer : public NullSerializer {
public:
    explicit InstanceRecordingSerializer(bool_t p_binary) : m_binary(p_binary) {}

    bool_t isBinaryFormat() override { return m_binary; }
    bool_t beginWriteHeaderStructure(const String& p_name) override { return note("struct " + text(p_name)); }
    void endWriteHeaderStructure() override { note("end struct"); }
    bool_t writeHeaderSingleVariable(const String& p_name, uint8_t p_type, uint8_t p_element,
                                     const String& p_structure) override
    {
        return note("header " + text(p_name) + " " + std::to_string(p_type) + "/" + std::to_string(p_element) + " " +
                    text(p_structure));
    }
    bool_t writeHeaderSingleStringVariable(const String& p_name, const String&, bool_t&) override
    {
        return note("header string " + text(p_name));
    }
    bool_t writeHeaderSingleBooleanVariable(const String& p_name, const bool_t&, bool_t&) override
    {
        return note("header boolean " + text(p_name));
    }
    bool_t writeHeaderSingleUInt8Variable(const String& p_name, const uint8_t&, bool_t&) override
    {
        return note("header uint8 " + text(p_name));
    }
    bool_t beginWriteSingleVariable(const String& p_name, bool_t) override { return note("begin " + text(p_name)); }
    bool_t beginWriteUnknownSingleVariable(const String& p_name, const String& p_type, bool_t) override
    {
        return note("begin " + text(p_name) + " " + text(p_type));
    }
    void endWriteSingleVariable() override { note("end"); }
    bool_t writeSingleStringVariable(const String& p_name, const String& p_value, bool_t p_attribute,
                                     ValueTextConverter<String>) override
    {
        return note("string " + text(p_name) + "=" + text(p_value) + (p_attribute ? " attribute" : ""));
    }
    bool_t writeSingleBooleanVariable(const String& p_name, const bool_t& p_value, bool_t p_attribute,
                                      ValueTextConverter<bool_t>) override
    {
        return note("boolean " + text(p_name) + "=" + std::to_string(p_value) + (p_attribute ? " attribute" : ""));
    }
    bool_t writeSingleUInt8Variable(const String& p_name, const uint8_t& p_value, bool_t, bool_t p_attribute,
                                    ValueTextConverter<uint8_t>) override
    {
        return note("uint8 " + text(p_name) + "=" + std::to_string(p_value) + (p_attribute ? " attribute" : ""));
    }
    bool_t beginWriteMultipleVariables(const String& p_name, uint32_t p_count, uint8_t p_element) override
    {
        return note("array " + text(p_name) + " " + std::to_string(p_count) + "/" + std::to_string(p_element));
    }
    void endWriteMultipleVariables() override { note("end array"); }
    bool_t beginWriteUnknownSingleVariableItem(uint32_t p_index, const String& p_type) override
    {
        return note("item " + std::to_string(p_index) + " " + text(p_type));
    }
    void endWriteSingleVariableItem() override { note("end item"); }

    bool_t m_binary;
    int m_failAt = -1;
    std::vector<std::string> m_entries;

private:
    static std::string text(const String& p_text) { return p_text.getData(); }
    bool_t note(const std::string& p_entry)
    {
        const bool fail = static_cast<int>(m_entries.size()) == m_failAt;
        m_entries.push_back(p_entry);
        return fail ? 0 : 1;
    }
};

typedef InstanceElementCore<IElement2D<float>, ITemplate2D<float>> Core;

// A core with "caption" and "title" (held) and "scratch" (temporary) and a
// variable without a value.
struct RecordedCore {
    RecordedCore()
    {
        m_core.init();
        m_core.m_selectedAspectFeature = String("Lit");
        m_core.m_aspectVariables = new AspectVariableMap();
        add("caption", 0, "hello");
        add("scratch", 1, "gone");
        add("title", 0, "seven");
        add("empty", 0, nullptr);
    }
    ~RecordedCore() { m_core.release(); }

    void add(const char* p_name, bool_t p_temporary, const char* p_value)
    {
        AspectVariable* variable = new AspectVariable();
        variable->setName(String(p_name));
        VariableDescriptor* descriptor = newInstanceDescriptor(p_name, VEK_VARIABLE_STRING, {}, p_temporary);
        variable->setVariableDescriptor(descriptor);
        descriptor->release();
        if (p_value != nullptr) {
            EXPECT_EQ(1, variable->setValue(vek_createVariableValueString(String(p_name), String(p_value))));
        }
        m_core.m_aspectVariables->insert(String(p_name), variable);
    }

    Core m_core;
};

// The entries that name the instance's fields and the variables' items.
std::vector<std::string> instanceEntries(const std::vector<std::string>& p_entries)
{
    static const char* const s_keys[] = {"reference", "selectedAspect", "aspectVariables", "moldedAspect", "item ",
                                         "guidRef"};
    std::vector<std::string> kept;
    for (const std::string& entry : p_entries) {
        for (const char* key : s_keys) {
            if (entry.find(key) != std::string::npos) {
                kept.push_back(entry);
                break;
            }
        }
    }
    return kept;
}

TEST(InstanceWritePasses, BinaryEncodingsTakeEveryFieldInOneRun)
{
    InstanceSetup setup;
    RecordedCore recorded;
    InstanceRecordingSerializer serializer(1);
    bool_t flag = 0;
    ASSERT_EQ(1, recorded.m_core.write(&serializer, 0, 0, flag));
    const std::vector<std::string> expected = {"begin reference",
                                               "string guidRef= attribute",
                                               "string selectedAspectFeature=Lit",
                                               "string selectedAspectState=Normal",
                                               "string selectedAspectAction=Normal",
                                               "array aspectVariables 2/254",
                                               "item 0 AspectVariable",
                                               "item 1 AspectVariable",
                                               "boolean moldedAspect=1 attribute"};
    EXPECT_EQ(expected, instanceEntries(serializer.m_entries));
}

TEST(InstanceWritePasses, TextEncodingsTakeTheMoldedFlagFirstAsAnAttribute)
{
    InstanceSetup setup;
    RecordedCore recorded;
    InstanceRecordingSerializer attributes(0);
    bool_t flag = 0;
    ASSERT_EQ(1, recorded.m_core.write(&attributes, 1, 0, flag));
    EXPECT_EQ(std::vector<std::string>{"boolean moldedAspect=1 attribute"}, attributes.m_entries);

    InstanceRecordingSerializer values(0);
    ASSERT_EQ(1, recorded.m_core.write(&values, 0, 0, flag));
    const std::vector<std::string> entries = instanceEntries(values.m_entries);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ("begin reference", entries.front());
    EXPECT_EQ("item 1 AspectVariable", entries.back());
}

TEST(InstanceWritePasses, TheHeaderPassDeclaresEachField)
{
    InstanceSetup setup;
    RecordedCore recorded;
    InstanceRecordingSerializer serializer(1);
    bool_t flag = 0;
    ASSERT_EQ(1, recorded.m_core.write(&serializer, 0, 1, flag));
    std::vector<std::string> declarations;
    for (const std::string& entry : serializer.m_entries) {
        if (entry.rfind("struct ", 0) == 0 || entry.rfind("header reference", 0) == 0 ||
            entry.find("selectedAspect") != std::string::npos || entry.find("aspectVariables") != std::string::npos ||
            entry.find("moldedAspect") != std::string::npos) {
            declarations.push_back(entry);
        }
    }
    const std::vector<std::string> expected = {"struct ObjectGUIDReference",
                                               "header reference 254/0 ObjectGUIDReference",
                                               "header string selectedAspectFeature",
                                               "header string selectedAspectState",
                                               "header string selectedAspectAction",
                                               "struct AspectVariable*",
                                               "struct VariableValue",
                                               "struct AspectVariable*",
                                               "struct VariableValue",
                                               "header aspectVariables 253/254 AspectVariable*",
                                               "header boolean moldedAspect"};
    EXPECT_EQ(expected, declarations);
}

TEST(InstanceWritePasses, AFailingWriteEndsTheWriter)
{
    InstanceSetup setup;
    RecordedCore recorded;
    InstanceRecordingSerializer full(1);
    bool_t flag = 0;
    ASSERT_EQ(1, recorded.m_core.write(&full, 0, 0, flag));
    for (size_t index = 0; index < full.m_entries.size(); ++index) {
        const std::string& entry = full.m_entries[index];
        if (entry.rfind("end", 0) == 0) {
            continue;
        }
        SCOPED_TRACE(entry);
        InstanceRecordingSerializer failing(1);
        failing.m_failAt = static_cast<int>(index);
        EXPECT_EQ(0, recorded.m_core.write(&failing, 0, 0, flag));
        // Nothing of the instance's own is written after the failure, but
        // what was begun is ended.
        for (size_t later = index + 1; later < failing.m_entries.size(); ++later) {
            EXPECT_EQ(0u, failing.m_entries[later].rfind("end", 0)) << failing.m_entries[later];
        }
    }
}

}  // namespace test_instance_write_passes
