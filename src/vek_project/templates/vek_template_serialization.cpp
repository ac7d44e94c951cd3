// The template's stored fields: the resource's, "compatibleClassGUID",
// "compatibleItemClassGUID", "variableDescriptors" and "content". None of the
// template's own fields is an attribute in the text encodings.
#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/elements/vek_i_element.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/serialization/vek_record_pointer_array_serialization.h"
#include "vek_common/typeinfo/vek_raw_type.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_project/templates/vek_template.h"

namespace vek {

namespace {

// Reading and writing both take the names from these functions, so the two sides cannot drift
// apart. Each string is built on first use.
const String& templateCompatibleClassGUIDField()
{
    static const String s_name("compatibleClassGUID");
    return s_name;
}

const String& templateCompatibleItemClassGUIDField()
{
    static const String s_name("compatibleItemClassGUID");
    return s_name;
}

const String& templateVariableDescriptorsField()
{
    static const String s_name("variableDescriptors");
    return s_name;
}

const String& templateContentField()
{
    static const String s_name("content");
    return s_name;
}

// The GUID of the 36-character text, as far as the text has the right
// shape: the bytes not reached stay zero. False unless the whole text is
// one GUID.
bool_t templateParseGUIDPrefix(GUID_t& p_guid, const String& p_text)
{
    const char* text = p_text.getData();
    // The length bounds each access below, so a short text ends in a failure instead of a read
    // past its end.
    const size_t length = p_text.getLength();
    size_t position = 0;
    p_guid = GUID_t{};
    for (size_t index = 0; index < 16; ++index) {
        // A hyphen stands before bytes 4, 6, 8 and 10, at text positions 8, 13, 18 and 23. With 32
        // digits and 4 hyphens a full text ends at position 36.
        if (index == 4 || index == 6 || index == 8 || index == 10) {
            if (position >= length || text[position] != '-') {
                return 0;
            }
            ++position;
        }
        // Both digits must lie inside the text before either is looked at.
        if (position + 2 > length) {
            return 0;
        }
        const int high = vek_getHexDigitValue(text[position]);
        const int low = vek_getHexDigitValue(text[position + 1]);
        if (high < 0 || low < 0) {
            return 0;
        }
        // The first digit is the high half: "3F" gives (3 << 4) | 15 = 63. Bytes are filled in
        // text order, with no swapping inside the groups.
        p_guid.m_bytes[index] = static_cast<uint8_t>((high << 4) | low);
        position += 2;
    }
    // Trailing characters make the result false even though all 16 bytes have been filled by then.
    return position == length ? 1 : 0;
}

// Reads the GUID field p_name into p_guid; an absent or empty text leaves it
// zero. A malformed text fails with a warning, keeping the bytes it gave.
bool_t templateReadGUIDField(IDeserializer* p_deserializer, const String& p_name, GUID_t& p_guid)
{
    bool_t exists = 0;
    String text;
    if (!p_deserializer->readSingleStringVariable(p_name, exists, text, nullptr)) {
        return 0;
    }
    // p_guid is not touched here, so it is zero afterwards only if it was zero before the call.
    if (text.isEmpty()) {
        return 1;
    }
    if (!templateParseGUIDPrefix(p_guid, text)) {
        VEK_LOG_WARN("Unable to read template: %s \"%s\" is not a GUID", p_name.getData(), text.getData());
        return 0;
    }
    return 1;
}

}  // namespace

VEK_DEFINE_CLASS_READ(Template)
VEK_DEFINE_CLASS_WRITE(Template)

bool_t Template::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    static const String s_noDefaultClass;
    // The order matches the writing order, and the chain stops at the first failure. Fields read
    // before that keep their new values; nothing is rolled back.
    if (!WResource::readSerialized_Backwards(p_deserializer) ||
        !templateReadGUIDField(p_deserializer, templateCompatibleClassGUIDField(), m_compatibleClassGUID) ||
        !templateReadGUIDField(p_deserializer, templateCompatibleItemClassGUIDField(), m_compatibleItemClassGUID)) {
        return 0;
    }
    Array<VariableDescriptor*> descriptors;
    bool_t descriptorsExist = 0;
    if (!vek_readRecordPointers(p_deserializer, templateVariableDescriptorsField(), descriptorsExist, descriptors)) {
        return 0;
    }
    // Stored in order; the template holds each one's first reference.
    for (size_t index = 0; index < descriptors.getSize(); ++index) {
        VariableDescriptor* descriptor = descriptors.m_data[index];
        if (descriptor == nullptr) {
            continue;
        }
        // On success the map takes over the reference that came from reading. A descriptor the map
        // does not accept has no other holder here, so its reference is given back.
        if (!m_variableDescriptors.insert(descriptor->getName(), descriptor)) {
            descriptor->release();
        }
    }
    bool_t exists = 0;
    IElement* content = nullptr;
    // The result and the element are judged separately, because a failed read can still hand back
    // an element that needs an owner.
    const bool_t read = p_deserializer->readSingleObject<IElement>(templateContentField(), exists, &content,
                                                                    s_noDefaultClass);
    // An element read in part stays, without the flag, until the next clear.
    if (content != nullptr) {
        // The old element's reference is dropped before the pointer is overwritten, or it would
        // leak. The new one moves into m_content with the reference it came with, so none is
        // added. If no element came back, m_content stays as it was.
        if (m_content != nullptr) {
            m_content->release();
        }
        m_content = content;
        if (read) {
            content->setAsTemplateSource(1);
        }
    }
    return read;
}

// Serves three kinds of call: the header, which describes the fields, and the first and second
// pass, which write values. The fields must be described and written in the same order, which is
// also the order readSerialized_Backwards expects.
bool_t Template::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                           bool_t& p_hasObjectMembers)
{
    if (!WResource::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    // An unset GUID is written as an empty text, which templateReadGUIDField accepts without
    // parsing; the digits of a zero GUID are never written.
    const String classGUIDText =
        m_compatibleClassGUID == GUID_t{} ? String() : vek_convertGUIDToString(m_compatibleClassGUID);
    const String itemClassGUIDText =
        m_compatibleItemClassGUID == GUID_t{} ? String() : vek_convertGUIDToString(m_compatibleItemClassGUID);
    if (p_header) {
        if (!p_serializer->writeHeaderSingleStringVariable(templateCompatibleClassGUIDField(), classGUIDText,
                                                           p_hasObjectMembers) ||
            !p_serializer->writeHeaderSingleStringVariable(templateCompatibleItemClassGUIDField(), itemClassGUIDText,
                                                           p_hasObjectMembers)) {
            return 0;
        }
    } else {
        // The attribute pass of the text encodings writes none of these.
        if (p_firstPass && !p_serializer->isBinaryFormat()) {
            // This is success, not failure: the text encodings write these fields in the second
            // pass.
            return 1;
        }
        if (!p_serializer->writeSingleStringVariable(templateCompatibleClassGUIDField(), classGUIDText, 0, nullptr) ||
            !p_serializer->writeSingleStringVariable(templateCompatibleItemClassGUIDField(), itemClassGUIDText, 0,
                                                     nullptr)) {
            return 0;
        }
    }

    // The record helpers take a count and a plain pointer array, so the map's values are gathered
    // first. They go out in the map's iteration order. The array only borrows the pointers; the
    // map keeps its references.
    Array<VariableDescriptor*> descriptors;
    // Sized up front because the loop assigns by index; gathered ends equal to this size.
    descriptors.resize(m_variableDescriptors.getSize());
    size_t gathered = 0;
    for (VariableDescriptorMap::iterator it = m_variableDescriptors.begin(); it != m_variableDescriptors.end(); ++it) {
        VEK_ASSERT(it->m_second != NULL);
        descriptors.m_data[gathered++] = it->m_second;
    }
    const uint32_t count = static_cast<uint32_t>(descriptors.getSize());
    if (p_header) {
        if (!vek_writeHeaderRecordPointers(p_serializer, templateVariableDescriptorsField(), count,
                                           descriptors.getData(), p_hasObjectMembers)) {
            return 0;
        }
        // Set even when m_content is null, since the field itself is of an object type whatever it
        // holds at the moment.
        p_hasObjectMembers = 1;
        return p_serializer->writeHeaderSingleObject<IElement>(templateContentField(), m_content, p_hasObjectMembers);
    }
    if (!vek_writeRecordPointers(p_serializer, templateVariableDescriptorsField(), count, descriptors.getData())) {
        return 0;
    }
    return p_serializer->writeSingleObject<IElement>(templateContentField(), m_content);
}

}  // namespace vek
