// The template's stored fields: the resource's, "compatibleClassGUID",
// "compatibleItemClassGUID", "variableDescriptors" and "content". None of the
// template's own fields is an attribute in the text encodings.
#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/elements/vek_i_element.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/typeinfo/vek_raw_type.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_project/templates/vek_template.h"

namespace vek {

namespace {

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

// The structure of one stored descriptor: "VariableDescriptor*".
const String& templateDescriptorStructName()
{
    static const String s_name = [] {
        String name(VariableDescriptor::getClassNameStatic());
        name += "*";
        return name;
    }();
    return s_name;
}

// The GUID of the 36-character text, as far as the text has the right
// shape: the bytes not reached stay zero. False unless the whole text is
// one GUID.
bool_t templateParseGUIDPrefix(GUID_t& p_guid, const String& p_text)
{
    const char* text = p_text.getData();
    const size_t length = p_text.getLength();
    size_t position = 0;
    p_guid = GUID_t{};
    for (size_t index = 0; index < 16; ++index) {
        if (index == 4 || index == 6 || index == 8 || index == 10) {
            if (position >= length || text[position] != '-') {
                return 0;
            }
            ++position;
        }
        if (position + 2 > length) {
            return 0;
        }
        const int high = vek_getHexDigitValue(text[position]);
        const int low = vek_getHexDigitValue(text[position + 1]);
        if (high < 0 || low < 0) {
            return 0;
        }
        p_guid.m_bytes[index] = static_cast<uint8_t>((high << 4) | low);
        position += 2;
    }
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
    if (text.isEmpty()) {
        return 1;
    }
    if (!templateParseGUIDPrefix(p_guid, text)) {
        VEK_LOG_WARN("Unable to read template: %s \"%s\" is not a GUID", p_name.getData(), text.getData());
        return 0;
    }
    return 1;
}

// Whether some type is registered under p_typeName for creation from its
// name.
bool_t templateIsRegisteredVariableType(const String& p_typeName)
{
    ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        return 0;
    }
    data->m_unknownVariableAllocatorsLock.readLock();
    const bool_t registered =
        data->m_unknownVariableAllocators.find(p_typeName) != data->m_unknownVariableAllocators.end();
    data->m_unknownVariableAllocatorsLock.unlock();
    return registered;
}

// The descriptor for a stored item of type p_typeName: from the registry
// under the descriptor's own name, a plain one for a name nobody registered,
// null (with a warning) for a name registered for another type.
VariableDescriptor* templateCreateDescriptor(const String& p_typeName)
{
    if (p_typeName == VariableDescriptor::getClassNameStatic()) {
        VariableDescriptor* created = static_cast<VariableDescriptor*>(vek_createUnknownVariableFromName(p_typeName));
        return created != nullptr ? created : new VariableDescriptor();
    }
    if (templateIsRegisteredVariableType(p_typeName)) {
        VEK_LOG_WARN("Unable to read template: variable descriptor stored as %s, a type that is no variable descriptor",
                     p_typeName.getData());
        return nullptr;
    }
    return new VariableDescriptor();
}

void templateReleaseDescriptors(Array<VariableDescriptor*>& p_descriptors)
{
    for (size_t index = 0; index < p_descriptors.getSize(); ++index) {
        if (p_descriptors.m_data[index] != nullptr) {
            p_descriptors.m_data[index]->release();
        }
    }
    p_descriptors.clear();
}

// Reads the stored items into p_descriptors (null for empty slots). On
// failure every item created is released.
bool_t templateReadDescriptors(IDeserializer* p_deserializer, Array<VariableDescriptor*>& p_descriptors)
{
    IDeserializer* top = vek_getTopLevelDeserializer(p_deserializer);
    bool_t exists = 0;
    if (!top->beginReadMultipleVariables(templateVariableDescriptorsField(), exists, nullptr)) {
        return 0;
    }
    if (!exists) {
        return 1;
    }
    // The array grows with the items actually read: a stored count that no
    // data backs allocates nothing ahead.
    const uint32_t count = top->getNumberOfItems();
    for (uint32_t index = 0; index < count; ++index) {
        String typeName;
        if (!top->beginReadUnknownSingleVariableItem(index, typeName)) {
            top->endReadMultipleVariables(VEK_RAW_TYPE_STRUCTURE);
            templateReleaseDescriptors(p_descriptors);
            return 0;
        }
        if (typeName.isEmpty()) {
            p_descriptors.pushBack(nullptr);
            continue;
        }
        VariableDescriptor* descriptor = templateCreateDescriptor(typeName);
        if (descriptor == nullptr || !descriptor->readSerialized(top)) {
            if (descriptor != nullptr) {
                descriptor->release();
            }
            top->endReadSingleVariableItem();
            top->endReadMultipleVariables(VEK_RAW_TYPE_STRUCTURE);
            templateReleaseDescriptors(p_descriptors);
            return 0;
        }
        p_descriptors.pushBack(descriptor);
        top->endReadSingleVariableItem();
    }
    top->endReadMultipleVariables(VEK_RAW_TYPE_STRUCTURE);
    return 1;
}

}  // namespace

VEK_DEFINE_CLASS_READ(Template)
VEK_DEFINE_CLASS_WRITE(Template)

bool_t Template::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    static const String s_noDefaultClass;
    if (!WResource::readSerialized_Backwards(p_deserializer) ||
        !templateReadGUIDField(p_deserializer, templateCompatibleClassGUIDField(), m_compatibleClassGUID) ||
        !templateReadGUIDField(p_deserializer, templateCompatibleItemClassGUIDField(), m_compatibleItemClassGUID)) {
        return 0;
    }
    Array<VariableDescriptor*> descriptors;
    if (!templateReadDescriptors(p_deserializer, descriptors)) {
        return 0;
    }
    // Stored in order; the template holds each one's first reference.
    for (size_t index = 0; index < descriptors.getSize(); ++index) {
        VariableDescriptor* descriptor = descriptors.m_data[index];
        if (descriptor == nullptr) {
            continue;
        }
        if (!m_variableDescriptors.insert(descriptor->getName(), descriptor)) {
            descriptor->release();
        }
    }
    bool_t exists = 0;
    IElement* content = nullptr;
    const bool_t read = p_deserializer->readSingleObject<IElement>(templateContentField(), exists, &content,
                                                                    s_noDefaultClass);
    // An element read in part stays, without the flag, until the next clear.
    if (content != nullptr) {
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

bool_t Template::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                           bool_t& p_hasObjectMembers)
{
    if (!WResource::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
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
            return 1;
        }
        if (!p_serializer->writeSingleStringVariable(templateCompatibleClassGUIDField(), classGUIDText, 0, nullptr) ||
            !p_serializer->writeSingleStringVariable(templateCompatibleItemClassGUIDField(), itemClassGUIDText, 0,
                                                     nullptr)) {
            return 0;
        }
    }

    Array<VariableDescriptor*> descriptors;
    descriptors.resize(m_variableDescriptors.getSize());
    size_t gathered = 0;
    for (VariableDescriptorMap::iterator it = m_variableDescriptors.begin(); it != m_variableDescriptors.end(); ++it) {
        VEK_ASSERT(it->m_second != NULL);
        descriptors.m_data[gathered++] = it->m_second;
    }
    ISerializer* top = vek_getTopLevelSerializer(p_serializer);
    const String& structName = templateDescriptorStructName();
    const uint32_t count = static_cast<uint32_t>(descriptors.getSize());

    if (p_header) {
        for (uint32_t index = 0; index < count; ++index) {
            if (top->beginWriteHeaderStructure(structName)) {
                descriptors.m_data[index]->writeSerialized(p_serializer, 1, p_hasObjectMembers);
                top->endWriteHeaderStructure();
            }
        }
        if (!p_serializer->writeHeaderSingleVariable(templateVariableDescriptorsField(), VEK_RAW_TYPE_ARRAY,
                                                     VEK_RAW_TYPE_STRUCTURE, structName)) {
            return 0;
        }
        p_hasObjectMembers = 1;
        return p_serializer->writeHeaderSingleObject<IElement>(templateContentField(), m_content, p_hasObjectMembers);
    }

    if (!top->beginWriteMultipleVariables(templateVariableDescriptorsField(), count, VEK_RAW_TYPE_STRUCTURE)) {
        return 0;
    }
    for (uint32_t index = 0; index < count; ++index) {
        if (!top->beginWriteUnknownSingleVariableItem(index, VariableDescriptor::getClassNameStatic())) {
            top->endWriteMultipleVariables();
            return 0;
        }
        bool_t flag = 0;
        const bool_t written = descriptors.m_data[index]->writeSerialized(p_serializer, 0, flag);
        top->endWriteSingleVariableItem();
        if (!written) {
            top->endWriteMultipleVariables();
            return 0;
        }
    }
    top->endWriteMultipleVariables();
    return p_serializer->writeSingleObject<IElement>(templateContentField(), m_content);
}

}  // namespace vek
