#include "vek_common/project/vek_aspect_variable.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/math/vek_value_type.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/serialization/vek_record_fields.h"
#include "vek_common/typeinfo/vek_raw_type.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_common/values/vek_variable_value.h"

namespace {

const vek::String& nameField()
{
    static const vek::String s_name("name");
    return s_name;
}

const vek::String& valueField()
{
    static const vek::String s_name("value");
    return s_name;
}

const vek::String& emptyTypeName()
{
    static const vek::String s_name;
    return s_name;
}

vek::ISerializer* topLevelSerializer(vek::ISerializer* p_serializer)
{
    vek::ISerializer* topLevel = dynamic_cast<vek::ISerializer*>(p_serializer->getTopLevelInterface());
    return topLevel != nullptr ? topLevel : p_serializer;
}

vek::IDeserializer* topLevelDeserializer(vek::IDeserializer* p_deserializer)
{
    vek::IDeserializer* topLevel = dynamic_cast<vek::IDeserializer*>(p_deserializer->getTopLevelInterface());
    return topLevel != nullptr ? topLevel : p_deserializer;
}

}  // namespace

namespace vek {

AspectVariable::AspectVariable() { init_This(); }

AspectVariable::AspectVariable(const AspectVariable& p_src) : RefCountedData()
{
    init_This();
    copy_This(p_src);
}

AspectVariable& AspectVariable::operator=(const AspectVariable& p_src)
{
    if (this != &p_src) {
        clear();
        copy_This(p_src);
    }
    return *this;
}

AspectVariable::~AspectVariable() { release_This(); }

AspectVariable* AspectVariable::clone() const { return new AspectVariable(*this); }

void AspectVariable::clear()
{
    release_This();
    init_This();
}

void AspectVariable::init_This()
{
    m_name.clear();
    m_variableDescriptor = nullptr;
    m_value = nullptr;
}

void AspectVariable::release_This()
{
    m_name.clear();
    if (m_variableDescriptor != nullptr) {
        m_variableDescriptor->release();
        m_variableDescriptor = nullptr;
    }
    if (m_value != nullptr) {
        m_value->release();
        m_value = nullptr;
    }
}

void AspectVariable::copy_This(const AspectVariable& p_src)
{
    m_name = p_src.m_name;
    if (p_src.m_variableDescriptor != nullptr) {
        p_src.m_variableDescriptor->addRef();
    }
    m_variableDescriptor = p_src.m_variableDescriptor;
    // A new value's count of 0 is this variable's reference.
    if (p_src.m_value != nullptr) {
        m_value = p_src.m_value->clone();
    }
}

VariableReference* AspectVariable::getVariableReferenceByPath(const String& p_path)
{
    if (p_path == nameField()) {
        return vek_createMemberReference(VEK_VARIABLE_STRING, &m_name);
    }
    return nullptr;
}

bool_t AspectVariable::setVariableDescriptor(VariableDescriptor* p_descriptor)
{
    if (p_descriptor != m_variableDescriptor) {
        if (p_descriptor != nullptr) {
            p_descriptor->addRef();
        }
        if (m_variableDescriptor != nullptr) {
            m_variableDescriptor->release();
        }
        m_variableDescriptor = p_descriptor;
    }
    return 1;
}

bool_t AspectVariable::setValue(VariableValue* p_value)
{
    if (p_value == nullptr || m_variableDescriptor == nullptr ||
        p_value->getType() != m_variableDescriptor->getType()) {
        return 0;
    }
    if (p_value != m_value) {
        if (m_value != nullptr) {
            m_value->release();
        }
        m_value = p_value;
    }
    return 1;
}

bool_t AspectVariable::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
{
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

bool_t AspectVariable::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                            bool_t& p_flag) const
{
    const String& valueType = VariableValue::getClassNameStatic();
    if (p_header) {
        if (!p_serializer->writeHeaderSingleStringVariable(nameField(), m_name, p_flag)) {
            return 0;
        }
        ISerializer* topLevel = topLevelSerializer(p_serializer);
        if (m_value != nullptr && topLevel->beginWriteHeaderStructure(valueType)) {
            m_value->writeSerialized(p_serializer, 1, p_flag);
            topLevel->endWriteHeaderStructure();
        }
        return topLevel->writeHeaderSingleVariable(valueField(), VEK_RAW_TYPE_STRUCTURE, 0, valueType);
    }
    const bool_t binary = p_serializer->isBinaryFormat();
    if (binary || p_firstPass) {
        if (!p_serializer->writeSingleStringVariable(nameField(), m_name, 1, nullptr)) {
            return 0;
        }
    }
    if (!binary && p_firstPass) {
        return 1;
    }
    ISerializer* topLevel = topLevelSerializer(p_serializer);
    if (m_value == nullptr) {
        if (!binary) {
            return 1;
        }
        if (!topLevel->beginWriteUnknownSingleVariable(valueField(), emptyTypeName(), 0)) {
            return 0;
        }
        topLevel->endWriteSingleVariable();
        return 1;
    }
    if (!topLevel->beginWriteUnknownSingleVariable(valueField(), valueType, 0)) {
        return 0;
    }
    bool_t valueFlag = 0;
    const bool_t written = m_value->writeSerialized(p_serializer, 0, valueFlag);
    topLevel->endWriteSingleVariable();
    return written;
}

bool_t AspectVariable::readSerialized_This(IDeserializer* p_deserializer)
{
    bool_t exists = 0;
    if (!p_deserializer->readSingleStringVariable(nameField(), exists, m_name, nullptr)) {
        return 0;
    }
    IDeserializer* topLevel = topLevelDeserializer(p_deserializer);
    String typeName;
    if (!topLevel->beginReadUnknownSingleVariable(valueField(), typeName)) {
        return 0;
    }
    if (m_value != nullptr) {
        m_value->release();
        m_value = nullptr;
    }
    if (typeName.isEmpty()) {
        return 1;
    }
    VariableValue* value = nullptr;
    if (typeName == VariableValue::getClassNameStatic()) {
        // The allocator registered under this name makes VariableValues.
        value = static_cast<VariableValue*>(vek_createUnknownVariableFromName(typeName));
    } else if (vek_isUnknownVariableTypeRegistered(typeName)) {
        VEK_LOG_WARN("Aspect variable %s: the value's type %s is not VariableValue, cannot read it", m_name.getData(),
                     typeName.getData());
        return 0;
    }
    if (value == nullptr) {
        value = new VariableValue();
    }
    m_value = value;
    if (!value->readSerialized(p_deserializer)) {
        return 0;
    }
    topLevel->endReadSingleVariable();
    return 1;
}

void vek_collectStoredAspectVariables(const HashMap<String, AspectVariable*>* p_variables,
                                      Array<AspectVariable*>& p_stored)
{
    if (p_variables == nullptr) {
        return;
    }
    for (HashMap<String, AspectVariable*>::const_iterator it = p_variables->begin(); it != p_variables->end(); ++it) {
        AspectVariable* variable = it->m_second;
        VEK_ASSERT(variable != NULL);
        const VariableDescriptor* descriptor = variable->getVariableDescriptor();
        if (variable->getValue() != nullptr && (descriptor == nullptr || !descriptor->isTemporary())) {
            p_stored.pushBack(variable);
        }
    }
}

void vek_fileReadAspectVariables(const Array<AspectVariable*>& p_items, HashMap<String, AspectVariable*>*& p_variables)
{
    if (p_items.getSize() == 0) {
        return;
    }
    if (p_variables == nullptr) {
        p_variables = new HashMap<String, AspectVariable*>();
    }
    for (size_t index = 0; index < p_items.getSize(); ++index) {
        AspectVariable* item = p_items.m_data[index];
        if (item == nullptr) {
            continue;
        }
        if (item->getValue() == nullptr || !p_variables->insert(item->getValue()->getName(), item)) {
            item->release();
        }
    }
}

}  // namespace vek
