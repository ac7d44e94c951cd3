// A serializer double that notes every entry it is given as one line of
// text, in order, and can fail the entry with a given index.
#ifndef VEK_TEST_RECORDING_SERIALIZER_H
#define VEK_TEST_RECORDING_SERIALIZER_H

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"
#include "vek_test_null_objects.h"

namespace vek_test {

// Notes every entry as "kind name[=value][ attribute]"; the entry with
// index m_failAt fails. Structures and array items note their begin and end.
// Every structure declaration is asked for, or with m_declareOnce only the
// first of each name (as an encoding that keeps track of them).
class EntryRecordingSerializer : public NullSerializer {
public:
    // p_binary only sets what isBinaryFormat() answers; the notes themselves take the same form
    // for both formats.
    explicit EntryRecordingSerializer(bool_t p_binary) : m_binary(p_binary) {}

    bool_t isBinaryFormat() override { return m_binary; }
    // The declaration is noted before the name is looked up, so a repeated one still takes an
    // index in m_entries. With m_declareOnce, two declarations of "A" give two "struct A" entries
    // and the answers 1, then 0. An entry that fails by m_failAt answers 0 without its name going
    // into m_declared.
    bool_t beginWriteHeaderStructure(const vek::String& p_name) override
    {
        const bool_t asked = note("struct " + text(p_name));
        return asked && (!m_declareOnce || m_declared.insert(text(p_name)).second);
    }
    // Ends return nothing, so the result of note() is dropped: an m_failAt that falls on an end
    // has no effect the writer can see. The end still counts as an entry.
    void endWriteHeaderStructure() override { note("end struct"); }
    // The type and element numbers go through std::to_string, which writes a uint8_t as a decimal
    // number and not as a character: 3 and 0 become "3/0".
    bool_t writeHeaderSingleVariable(const vek::String& p_name, uint8_t p_type, uint8_t p_element,
                                     const vek::String& p_structure) override
    {
        return note("header " + text(p_name) + " " + std::to_string(p_type) + "/" + std::to_string(p_element) + " " +
                    text(p_structure));
    }
    // The header variables note neither their value nor the last argument, which stays as the
    // caller set it.
    bool_t writeHeaderSingleStringVariable(const vek::String& p_name, const vek::String&, bool_t&) override
    {
        return note("header string " + text(p_name));
    }
    bool_t writeHeaderSingleBooleanVariable(const vek::String& p_name, const bool_t&, bool_t&) override
    {
        return note("header boolean " + text(p_name));
    }
    bool_t writeHeaderSingleUInt8Variable(const vek::String& p_name, const uint8_t&, bool_t&) override
    {
        return note("header uint8 " + text(p_name));
    }
    bool_t writeHeaderSingleUInt32Variable(const vek::String& p_name, const uint32_t&, bool_t&) override
    {
        return note("header uint32 " + text(p_name));
    }
    bool_t beginWriteSingleVariable(const vek::String& p_name, bool_t) override
    {
        return note("begin " + text(p_name));
    }
    // Shares the "begin" kind with beginWriteSingleVariable; the type name at the end tells the
    // two apart.
    bool_t beginWriteUnknownSingleVariable(const vek::String& p_name, const vek::String& p_type, bool_t) override
    {
        return note("begin " + text(p_name) + " " + text(p_type));
    }
    void endWriteSingleVariable() override { note("end"); }
    // The value is noted as given, without quotes, and the converter is not called: name "a" with
    // value "b" as an attribute gives "string a=b attribute".
    bool_t writeSingleStringVariable(const vek::String& p_name, const vek::String& p_value, bool_t p_attribute,
                                     vek::ValueTextConverter<vek::String>) override
    {
        return note("string " + text(p_name) + "=" + text(p_value) + (p_attribute ? " attribute" : ""));
    }
    bool_t writeSingleBooleanVariable(const vek::String& p_name, const bool_t& p_value, bool_t p_attribute,
                                      vek::ValueTextConverter<bool_t>) override
    {
        return note("boolean " + text(p_name) + "=" + std::to_string(p_value) + (p_attribute ? " attribute" : ""));
    }
    bool_t writeSingleUInt8Variable(const vek::String& p_name, const uint8_t& p_value, bool_t, bool_t p_attribute,
                                    vek::ValueTextConverter<uint8_t>) override
    {
        return note("uint8 " + text(p_name) + "=" + std::to_string(p_value) + (p_attribute ? " attribute" : ""));
    }
    bool_t writeSingleUInt32Variable(const vek::String& p_name, const uint32_t& p_value, bool_t, bool_t p_attribute,
                                     vek::ValueTextConverter<uint32_t>) override
    {
        return note("uint32 " + text(p_name) + "=" + std::to_string(p_value) + (p_attribute ? " attribute" : ""));
    }
    bool_t beginWriteMultipleVariables(const vek::String& p_name, uint32_t p_count, uint8_t p_element) override
    {
        return note("array " + text(p_name) + " " + std::to_string(p_count) + "/" + std::to_string(p_element));
    }
    void endWriteMultipleVariables() override { note("end array"); }
    bool_t beginWriteSingleVariableItem(uint32_t p_index) override { return note("item " + std::to_string(p_index)); }
    bool_t beginWriteUnknownSingleVariableItem(uint32_t p_index, const vek::String& p_type) override
    {
        return note("item " + std::to_string(p_index) + " " + text(p_type));
    }
    void endWriteSingleVariableItem() override { note("end item"); }

    bool_t m_binary;
    bool_t m_declareOnce = 0;
    // Compared with the entry's index from 0; -1 matches none, so by default no entry fails.
    int m_failAt = -1;
    std::vector<std::string> m_entries;

private:
    static std::string text(const vek::String& p_text) { return p_text.getData(); }
    // The index is the size before the push, so a failing entry is recorded too, at m_failAt
    // itself. With m_failAt 2 the third entry answers 0 and a fourth answers 1 again, which lets a
    // test see whatever is written after the failure.
    bool_t note(const std::string& p_entry)
    {
        const bool fail = static_cast<int>(m_entries.size()) == m_failAt;
        m_entries.push_back(p_entry);
        return fail ? 0 : 1;
    }

    // Filled only while m_declareOnce is set.
    std::set<std::string> m_declared;
};

// p_object written in full with a fresh S(p_binary), then once more for
// each entry p_tested accepts (an end never), failing at that entry: the
// write answers 0 and only ends of what was begun follow the failure.
template <class S, class Tested>
void expectFailingEntriesEndTheWrite(vek::IObject* p_object, bool_t p_binary, Tested p_tested)
{
    bool_t flag = 0;
    S full(p_binary);
    // Without a complete first write there is no list of entries to fail, so the assertion leaves
    // the function here.
    ASSERT_EQ(1, p_object->writeSerialized(&full, 0, flag));
    // An index from the full write is used as m_failAt of a later one, which relies on p_object
    // writing the same entries in the same order each time.
    for (size_t index = 0; index < full.m_entries.size(); ++index) {
        const std::string& entry = full.m_entries[index];
        // rfind with position 0 tests for a prefix, so "end", "end struct", "end array" and "end
        // item" are all skipped.
        if (entry.rfind("end", 0) == 0 || !p_tested(entry)) {
            continue;
        }
        SCOPED_TRACE(entry + (p_binary ? " binary" : " text"));
        // A fresh serializer for each failure, so that indices count from 0 and no declared names
        // carry over.
        S failing(p_binary);
        failing.m_failAt = static_cast<int>(index);
        EXPECT_EQ(0, p_object->writeSerialized(&failing, 0, flag));
        // The failed entry itself sits at index, so the check starts one after it; a write that
        // stops there at once passes with nothing to compare.
        for (size_t later = index + 1; later < failing.m_entries.size(); ++later) {
            EXPECT_EQ(0u, failing.m_entries[later].rfind("end", 0)) << failing.m_entries[later];
        }
    }
}

// Tests every entry except the ends. S cannot be deduced from the arguments and has to be named in
// the call.
template <class S>
void expectFailingEntriesEndTheWrite(vek::IObject* p_object, bool_t p_binary)
{
    expectFailingEntriesEndTheWrite<S>(p_object, p_binary, [](const std::string&) { return true; });
}

}  // namespace vek_test

#endif
