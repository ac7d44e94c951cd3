#include "vek_core/editor/vek_editor.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_record_array_serialization.h"
#include "vek_common/typeinfo/vek_raw_type.h"

namespace vek {

namespace {

const String& fieldName()
{
    static const String s_name("name");
    return s_name;
}
const String& fieldEnabled()
{
    static const String s_name("enabled");
    return s_name;
}
const String& fieldReadOnly()
{
    static const String s_name("readOnly");
    return s_name;
}
const String& fieldRequirements()
{
    static const String s_name("requirements");
    return s_name;
}

// Whether the list keeps the limits: at most MAX_REQUIREMENTS entries,
// non-empty names, no name and index twice.
bool_t isValidRequirementList(const EditorRequirement* p_requirements, size_t p_count)
{
    if (p_count > IEditor::MAX_REQUIREMENTS) {
        return 0;
    }
    for (size_t index = 0; index < p_count; ++index) {
        const EditorRequirement& requirement = p_requirements[index];
        if (requirement.m_name.isEmpty()) {
            return 0;
        }
        for (size_t earlier = 0; earlier < index; ++earlier) {
            if (p_requirements[earlier].m_index == requirement.m_index &&
                p_requirements[earlier].m_name == requirement.m_name) {
                return 0;
            }
        }
    }
    return 1;
}

}  // namespace

Editor::Editor()
    : Object(),
      m_name(),
      m_enabled(1),
      m_readOnly(0),
      m_requirements(),
      m_targetObject(nullptr),
      m_requirementObjects(),
      m_editorReserved(nullptr)
{
    m_editorReserved = new EditorCoreReserved(this);
    init_Backwards();
}

Editor::~Editor()
{
    release_Backwards();
    m_editorReserved->destroy();
    m_editorReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(Editor, Object, IEditor, VEK_EDITOR_CLASS_GUID)
VEK_DEFINE_OBJECT_CLEARING(Editor, Object)
VEK_DEFINE_OBJECT_COPYING(Editor)
VEK_DEFINE_OBJECT_SERIALIZING(Editor)

const String& Editor::getName() const
{
    return m_name;
}

void Editor::setName(const String& p_name)
{
    m_name = p_name;
}

bool_t Editor::isEnabled() const
{
    return m_enabled;
}

void Editor::setEnabled(bool_t p_enabled)
{
    m_enabled = p_enabled;
}

bool_t Editor::isEditorReadOnly() const
{
    return m_readOnly;
}

void Editor::setEditorReadOnly(bool_t p_readOnly)
{
    m_readOnly = p_readOnly;
}

IObject* Editor::getTargetObject(bool_t p_addRef)
{
    if (m_targetObject == nullptr || m_targetObject->isFlagged()) {
        return nullptr;
    }
    if (p_addRef) {
        m_targetObject->addRef();
    }
    return m_targetObject;
}

bool_t Editor::setTargetObject(IObject* p_object)
{
    IObject* top = nullptr;
    if (p_object != nullptr) {
        top = p_object->getTopLevelInterface();
        if (top == nullptr || top->isFlagged() || top == m_tli) {
            return 0;
        }
        top->addRef();
    }
    IObject* previous = m_targetObject;
    m_targetObject = top;
    if (previous != nullptr) {
        previous->release();
    }
    return 1;
}

const Array<EditorRequirement>& Editor::getRequirements() const
{
    return m_requirements;
}

// The kept objects get their new reference before the old ones are
// released, so that none of them loses its last reference in between. The
// list may be this editor's own.
bool_t Editor::setRequirements(const Array<EditorRequirement>& p_requirements)
{
    const size_t count = p_requirements.getSize();
    if (!isValidRequirementList(p_requirements.m_data, count)) {
        return 0;
    }
    Array<EditorRequirement> requirements(p_requirements);
    Array<IObject*> objects;
    objects.resize(count);
    for (size_t index = 0; index < count; ++index) {
        const EditorRequirement& requirement = requirements.getData()[index];
        const size_t position = findRequirement(requirement.m_name, requirement.m_index);
        IObject* object = position < m_requirementObjects.getSize() ? m_requirementObjects.getData()[position] : nullptr;
        if (object != nullptr && isRequirementObjectValid(requirement, object)) {
            object->addRef();
        } else {
            object = nullptr;
        }
        objects.getData()[index] = object;
    }
    releaseRequirementObjects();
    m_requirements.clear();
    m_requirements.swap(requirements);
    m_requirementObjects.clear();
    m_requirementObjects.swap(objects);
    return 1;
}

IObject* Editor::getRequirementObject(const String& p_name, uint32_t p_index, bool_t p_addRef)
{
    const size_t position = findRequirement(p_name, p_index);
    if (position >= m_requirementObjects.getSize()) {
        return nullptr;
    }
    IObject* object = m_requirementObjects.getData()[position];
    if (!isRequirementObjectValid(m_requirements.getData()[position], object)) {
        return nullptr;
    }
    if (p_addRef) {
        object->addRef();
    }
    return object;
}

bool_t Editor::setRequirementObject(const String& p_name, uint32_t p_index, IObject* p_object)
{
    const size_t position = findRequirement(p_name, p_index);
    if (position >= m_requirementObjects.getSize()) {
        return 0;
    }
    IObject*& entry = m_requirementObjects.getData()[position];
    IObject* top = nullptr;
    if (p_object != nullptr) {
        top = p_object->getTopLevelInterface();
        if (!isRequirementObjectValid(m_requirements.getData()[position], top)) {
            return 0;
        }
        top->addRef();
    }
    IObject* previous = entry;
    entry = top;
    if (previous != nullptr) {
        previous->release();
    }
    return 1;
}

void Editor::releaseRequirementObjects()
{
    const size_t count = m_requirementObjects.getSize();
    for (size_t index = 0; index < count; ++index) {
        IObject* object = m_requirementObjects.getData()[index];
        m_requirementObjects.getData()[index] = nullptr;
        if (object != nullptr) {
            object->release();
        }
    }
}

bool_t Editor::checkRequirements(String& p_message)
{
    p_message.clear();
    const size_t count = m_requirements.getSize();
    for (size_t index = 0; index < count; ++index) {
        const EditorRequirement& requirement = m_requirements.getData()[index];
        if (!requirement.m_required) {
            continue;
        }
        if (getRequirementObject(requirement.m_name, requirement.m_index, 0) == nullptr) {
            p_message.assignFormat("Missing or unavailable editor requirement: %s[%u]", requirement.m_name.getData(),
                                   requirement.m_index);
            return 0;
        }
    }
    return 1;
}

EditorReserved* Editor::getEditorReserved()
{
    return m_editorReserved;
}

size_t Editor::findRequirement(const String& p_name, uint32_t p_index) const
{
    const size_t count = m_requirements.getSize();
    for (size_t index = 0; index < count; ++index) {
        const EditorRequirement& requirement = m_requirements.m_data[index];
        if (requirement.m_index == p_index && requirement.m_name == p_name) {
            return index;
        }
    }
    return count;
}

bool_t Editor::isRequirementObjectValid(const EditorRequirement& p_requirement, IObject* p_object) const
{
    if (p_object == nullptr || p_object->isFlagged() || p_object->getTopLevelInterface() == m_tli) {
        return 0;
    }
    if (p_requirement.m_classGUID == GUID_t{}) {
        return 1;
    }
    return p_object->findClassGUID(p_requirement.m_classGUID);
}

// The target is given up without a release: this follows construction or
// release_Backwards, which released it.
void Editor::init_Backwards()
{
    m_targetObject = nullptr;
    m_enabled = 1;
    m_readOnly = 0;
}

void Editor::release_Backwards()
{
    releaseRequirementObjects();
    m_requirementObjects.clear();
    m_requirements.clear();
    m_name.clear();
    setTargetObject(nullptr);
}

void Editor::copy_Backwards(const Editor* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Object::copy_This(p_src);
    m_name = p_src->m_name;
    m_enabled = p_src->m_enabled;
    m_readOnly = p_src->m_readOnly;
    setRequirements(p_src->m_requirements);
}

// Items the stream reports absent leave no slot. A stored list beyond the
// limits fails the read before anything is allocated for it.
bool_t Editor::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!Object::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    bool_t exists = 0;
    if (!p_deserializer->readSingleStringVariable(fieldName(), exists, m_name, nullptr) ||
        !p_deserializer->readSingleBooleanVariable(fieldEnabled(), exists, m_enabled, nullptr) ||
        !p_deserializer->readSingleBooleanVariable(fieldReadOnly(), exists, m_readOnly, nullptr)) {
        return 0;
    }
    Array<EditorRequirement> requirements;
    if (!p_deserializer->beginReadMultipleVariables(fieldRequirements(), exists, nullptr)) {
        return 0;
    }
    if (!exists) {
        return setRequirements(requirements);
    }
    const uint32_t count = p_deserializer->getNumberOfItems();
    if (count > MAX_REQUIREMENTS) {
        p_deserializer->endReadMultipleVariables(VEK_RAW_TYPE_STRUCTURE);
        VEK_LOG_WARN("Unable to read editor requirements: %u stored, at most %u allowed", count,
                     static_cast<uint32_t>(MAX_REQUIREMENTS));
        return 0;
    }
    requirements.resize(count);
    uint32_t read = 0;
    for (uint32_t index = 0; index < count; ++index) {
        bool_t itemExists = 0;
        if (!p_deserializer->beginReadSingleVariableItem(index, itemExists)) {
            p_deserializer->endReadMultipleVariables(VEK_RAW_TYPE_STRUCTURE);
            return 0;
        }
        if (!itemExists) {
            continue;
        }
        if (!requirements.getData()[read].readSerialized(p_deserializer)) {
            p_deserializer->endReadSingleVariableItem();
            p_deserializer->endReadMultipleVariables(VEK_RAW_TYPE_STRUCTURE);
            return 0;
        }
        p_deserializer->endReadSingleVariableItem();
        ++read;
    }
    requirements.resize(read);
    p_deserializer->endReadMultipleVariables(VEK_RAW_TYPE_STRUCTURE);
    if (!setRequirements(requirements)) {
        VEK_LOG_WARN("Unable to read editor requirements: an empty name, or a name and index stored twice");
        return 0;
    }
    return 1;
}

// "name", "enabled" and "readOnly" are attributes of the first pass of a
// text encoding; "requirements" belongs to the second.
bool_t Editor::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                         bool_t& p_hasObjectMembers)
{
    if (!Object::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    const uint32_t count = static_cast<uint32_t>(m_requirements.getSize());
    if (p_header) {
        return p_serializer->writeHeaderSingleStringVariable(fieldName(), m_name, p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleBooleanVariable(fieldEnabled(), m_enabled, p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleBooleanVariable(fieldReadOnly(), m_readOnly, p_hasObjectMembers) &&
               p_serializer->writeHeaderMultipleRecords(fieldRequirements(), count, m_requirements.getData(),
                                                        p_hasObjectMembers);
    }
    if (p_firstPass || p_serializer->isBinaryFormat()) {
        if (!p_serializer->writeSingleStringVariable(fieldName(), m_name, 1, nullptr) ||
            !p_serializer->writeSingleBooleanVariable(fieldEnabled(), m_enabled, 1, nullptr) ||
            !p_serializer->writeSingleBooleanVariable(fieldReadOnly(), m_readOnly, 1, nullptr)) {
            return 0;
        }
    }
    if (p_firstPass) {
        return 1;
    }
    return p_serializer->writeMultipleRecords(fieldRequirements(), count, m_requirements.getData());
}

}  // namespace vek
