/*
 * Stores and loads the entries of a scene sequence and remaps the GUIDs they hold. Both GUIDs
 * travel as text and are parsed leniently on reading, while the other four members are stored as
 * plain values. Writing and reading index the same name table, so its order and the indices 0 to 5
 * must stay in step.
 */
#include "vek_common/project/vek_scene_sequence_entry.h"

#include "vek_common/guids/vek_guid.h"
#include "vek_common/project/vek_project_record_fields.h"
#include "vek_common/serialization/vek_record_array_serialization.h"
#include "vek_common/serialization/vek_record_fields.h"

namespace {

// In serialization order.
const char* const kSceneSequenceEntryNames[6] = {"target", "owner", "clip", "start", "in", "out"};

const vek::String* entryNames()
{
    // Initialised once, even under concurrent first calls. The count must equal the size of the
    // name table.
    static const vek::ProjectRecordNames s_names = vek_createProjectRecordNames(6, kSceneSequenceEntryNames);
    return s_names.m_names;
}

// The stored text of one GUID member.
bool_t readGUIDText(vek::IDeserializer* p_deserializer, const vek::String& p_name, vek::String& p_text)
{
    bool_t exists = 0;
    // The exists flag is dropped: only a failing read counts as an error, not an absent member.
    return p_deserializer->readSingleStringVariable(p_name, exists, p_text, nullptr);
}

// Looks up once and leaves an unmapped GUID as it is. Replacements are not chained: with A to B
// and B to C in the map, A becomes B.
void replaceMapped(GUID_t& p_guid, const vek::HashMap<GUID_t, GUID_t>& p_guids)
{
    vek::HashMap<GUID_t, GUID_t>::const_iterator found = p_guids.find(p_guid);
    if (found != p_guids.end()) {
        p_guid = found->m_second;
    }
}

}  // namespace

namespace vek {

bool_t SceneSequenceEntry::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
{
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

bool_t SceneSequenceEntry::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                bool_t& p_flag) const
{
    const String* n = entryNames();
    // Converted in the header pass too, because the members are declared as Strings, not as GUIDs.
    const String targetText = vek_convertGUIDToString(target);
    const String ownerText = vek_convertGUIDToString(owner);
    // The && chain fixes the member order and stops at the first failure.
    return vek_writeProjectAttribute(p_serializer, n[0], targetText, p_firstPass, p_header, p_flag) &&
           vek_writeProjectAttribute(p_serializer, n[1], ownerText, p_firstPass, p_header, p_flag) &&
           vek_writeProjectAttribute(p_serializer, n[2], clip, p_firstPass, p_header, p_flag) &&
           vek_writeProjectAttribute(p_serializer, n[3], start, p_firstPass, p_header, p_flag) &&
           vek_writeProjectAttribute(p_serializer, n[4], in, p_firstPass, p_header, p_flag) &&
           vek_writeProjectAttribute(p_serializer, n[5], out, p_firstPass, p_header, p_flag);
}

bool_t SceneSequenceEntry::readSerialized(IDeserializer* p_deserializer)
{
    const String* n = entryNames();
    String targetText;
    String ownerText;
    // Both texts are read before either GUID is changed, so a failure here leaves the entry
    // untouched. A failure further down leaves the members before it already replaced.
    if (!readGUIDText(p_deserializer, n[0], targetText) || !readGUIDText(p_deserializer, n[1], ownerText)) {
        return 0;
    }
    vek_scanGUIDPrefix(targetText.getData(), targetText.getLength(), target);
    vek_scanGUIDPrefix(ownerText.getData(), ownerText.getLength(), owner);
    return vek_readValueMember(p_deserializer, n[2], clip) && vek_readValueMember(p_deserializer, n[3], start) &&
           vek_readValueMember(p_deserializer, n[4], in) && vek_readValueMember(p_deserializer, n[5], out);
}

bool_t vek_readSceneSequence(IDeserializer* p_deserializer, const String& p_name, bool_t& p_exists,
                             Array<SceneSequenceEntry>& p_sequence)
{
    return p_deserializer->readMultipleRecords(p_name, p_exists, p_sequence);
}

void vek_replaceSceneSequenceGUIDs(Array<SceneSequenceEntry>& p_sequence, const HashMap<GUID_t, GUID_t>& p_guids)
{
    for (size_t index = 0; index < p_sequence.getSize(); ++index) {
        SceneSequenceEntry& entry = p_sequence.getData()[index];
        replaceMapped(entry.target, p_guids);
        replaceMapped(entry.owner, p_guids);
    }
}

// Fills the GUID from as much of the text as parses and leaves the remaining bytes 0. For example
// "a1b2c" gives the bytes a1, b2, 0c and then zeros. Reading is bounded by p_length, so no
// terminator is needed, and text after the 16th byte is ignored.
void vek_scanGUIDPrefix(const char* p_text, size_t p_length, GUID_t& p_guid)
{
    p_guid = GUID_t{};
    size_t position = 0;
    for (size_t index = 0; index < 16; ++index) {
        // Dashes are required before bytes 4, 6, 8 and 10, the 8-4-4-4-12 layout, which puts them
        // at text positions 8, 13, 18 and 23. A missing dash ends the scan with the bytes read so
        // far.
        if (index == 4 || index == 6 || index == 8 || index == 10) {
            if (position >= p_length || p_text[position] != '-') {
                return;
            }
            ++position;
        }
        const int high = position < p_length ? vek_getHexDigitValue(p_text[position]) : -1;
        if (high < 0) {
            return;
        }
        const int low = position + 1 < p_length ? vek_getHexDigitValue(p_text[position + 1]) : -1;
        if (low < 0) {
            // A lone last digit counts as the low half of the byte: "c" gives 0c, not c0.
            p_guid.m_bytes[index] = static_cast<uint8_t>(high);
            return;
        }
        p_guid.m_bytes[index] = static_cast<uint8_t>((high << 4) | low);
        position += 2;
    }
}

// Explicit instantiation: the member functions of this Array type are generated in this source
// file.
template class Array<SceneSequenceEntry>;

}  // namespace vek
