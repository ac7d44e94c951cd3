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
#include "vek_test_recording_serializer.h"

namespace test_instance_write_passes {

using namespace vek;
using namespace vek_test;

typedef InstanceElementCore<IElement2D<float>, ITemplate2D<float>> Core;

// A core with "caption" and "title" (held) and "scratch" (temporary) and a
// variable without a value.
struct RecordedCore {
    RecordedCore()
    {
        // The core is a plain member with its own init() and release(), so the constructor and
        // destructor of this struct bracket its use. The fields below are set after init().
        m_core.init();
        m_core.m_selectedAspectFeature = String("Lit");
        m_core.m_aspectVariables = new AspectVariableMap();
        // Of these four variables, two reach a serializer: "scratch" is temporary and "empty" has
        // no value, so the array written below counts 2, not 4.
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
        // The empty list gives the descriptor no propagation paths; the variable is only there to
        // be written.
        VariableDescriptor* descriptor = newInstanceDescriptor(p_name, VEK_VARIABLE_STRING, {}, p_temporary);
        variable->setVariableDescriptor(descriptor);
        // This gives up the reference that came with creating the descriptor, so the local pointer
        // must not be used after this line.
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
    // Keys match anywhere in an entry and by case: "selectedAspect" catches the feature, state and
    // action entries, while "item 0 AspectVariable" is kept through "item ", since
    // "aspectVariables" does not occur in it.
    static const char* const s_keys[] = {"reference", "selectedAspect", "aspectVariables", "moldedAspect", "item ",
                                         "guidRef"};
    std::vector<std::string> kept;
    for (const std::string& entry : p_entries) {
        for (const char* key : s_keys) {
            if (entry.find(key) != std::string::npos) {
                kept.push_back(entry);
                // Stopping at the first matching key keeps an entry that contains two of them from
                // being listed twice.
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
    EntryRecordingSerializer serializer(1);
    bool_t flag = 0;
    // The second argument asks for the attribute pass and the third for the header pass. Both are
    // 0 here, yet moldedAspect is still expected, because a serializer made with 1 takes
    // attributes and values together.
    ASSERT_EQ(1, recorded.m_core.write(&serializer, 0, 0, flag));
    // Items are numbered by what is written, not by place in the map: "title" is added third but
    // is item 1, because "scratch" is left out. The GUID is empty since the fixture sets no
    // reference.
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
    EntryRecordingSerializer attributes(0);
    bool_t flag = 0;
    ASSERT_EQ(1, recorded.m_core.write(&attributes, 1, 0, flag));
    // The unfiltered entries are compared, so a single additional entry from any level of the
    // writer fails this pass.
    EXPECT_EQ(std::vector<std::string>{"boolean moldedAspect=1 attribute"}, attributes.m_entries);

    EntryRecordingSerializer values(0);
    ASSERT_EQ(1, recorded.m_core.write(&values, 0, 0, flag));
    const std::vector<std::string> entries = instanceEntries(values.m_entries);
    // front() and back() on an empty vector are undefined, so the test stops here when nothing was
    // kept.
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ("begin reference", entries.front());
    // In the binary run moldedAspect follows the items. An item being last here therefore shows
    // that the value pass does not write the flag a second time.
    EXPECT_EQ("item 1 AspectVariable", entries.back());
}

TEST(InstanceWritePasses, TheHeaderPassDeclaresEachField)
{
    InstanceSetup setup;
    RecordedCore recorded;
    EntryRecordingSerializer serializer(1);
    bool_t flag = 0;
    ASSERT_EQ(1, recorded.m_core.write(&serializer, 0, 1, flag));
    std::vector<std::string> declarations;
    for (const std::string& entry : serializer.m_entries) {
        // rfind with position 0 can only match at the start, so this tests for a prefix; the find
        // calls accept the name anywhere.
        if (entry.rfind("struct ", 0) == 0 || entry.rfind("header reference", 0) == 0 ||
            entry.find("selectedAspect") != std::string::npos || entry.find("aspectVariables") != std::string::npos ||
            entry.find("moldedAspect") != std::string::npos) {
            declarations.push_back(entry);
        }
    }
    // Repeated declarations are not folded together, so a struct declared twice must stand here
    // twice, in the order it was recorded.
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
    EntryRecordingSerializer full(1);
    bool_t flag = 0;
    ASSERT_EQ(1, recorded.m_core.write(&full, 0, 0, flag));
    // The complete run supplies the positions at which a write can fail. Reusing them needs the
    // same core to write the same entries each time, so write() must leave its state unchanged.
    for (size_t index = 0; index < full.m_entries.size(); ++index) {
        const std::string& entry = full.m_entries[index];
        if (entry.rfind("end", 0) == 0) {
            continue;
        }
        SCOPED_TRACE(entry);
        EntryRecordingSerializer failing(1);
        // Recording entry number index is made to fail; with index 0 that is the very first entry.
        failing.m_failAt = static_cast<int>(index);
        EXPECT_EQ(0, recorded.m_core.write(&failing, 0, 0, flag));
        // Nothing of the instance's own is written after the failure, but
        // what was begun is ended.
        for (size_t later = index + 1; later < failing.m_entries.size(); ++later) {
            // A result of 0 means that the entry starts with "end". The check begins after the
            // failing position, so the failing entry itself may be recorded.
            EXPECT_EQ(0u, failing.m_entries[later].rfind("end", 0)) << failing.m_entries[later];
        }
    }
}

}  // namespace test_instance_write_passes
