#include "vek_common/values/vek_variable_descriptor.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"

const vek::String& vek_getVariableTypeName(const vek::VariableDescriptor*)
{
    static const vek::String s_name("VariableDescriptor");
    return s_name;
}

namespace {

// The serialized field names, built once.
struct VariableDescriptorFieldNames {
    vek::String m_name{"name"};
    vek::String m_type{"type"};
    vek::String m_category{"category"};
    vek::String m_temporary{"temporary"};
    vek::String m_propagationPaths{"propagationPaths"};
};

const VariableDescriptorFieldNames& getVariableDescriptorFieldNames()
{
    static const VariableDescriptorFieldNames s_names;
    return s_names;
}

}  // namespace

namespace vek {

VariableDescriptor::VariableDescriptor() { init_This(); }

VariableDescriptor::VariableDescriptor(VariableTypeEnum p_type, VariableCategoryEnum p_category, bool_t p_temporary)
{
    VEK_ASSERT(p_type != VEK_VARIABLE_NONE);
    init_This();
    m_type = p_type;
    m_category = p_category;
    m_temporary = p_temporary;
}

VariableDescriptor::~VariableDescriptor() { release_This(); }

VariableDescriptor* VariableDescriptor::clone() const
{
    VariableDescriptor* copy = new VariableDescriptor();
    copy->copy_This(this);
    return copy;
}

void VariableDescriptor::clear()
{
    release_This();
    init_This();
}

void VariableDescriptor::init_This()
{
    m_name.clear();
    m_type = VEK_VARIABLE_NONE;
    m_category = VEK_VARIABLE_CATEGORY_UNKNOWN;
    m_temporary = 0;
}

void VariableDescriptor::release_This()
{
    m_name.clear();
    clearPropagationPaths();
}

void VariableDescriptor::copy_This(const VariableDescriptor* p_src)
{
    m_name = p_src->m_name;
    m_type = p_src->m_type;
    m_category = p_src->m_category;
    m_temporary = p_src->m_temporary;
    clearPropagationPaths();
    for (const String& text : p_src->m_propagationPaths) {
        m_propagationPaths.pushBack(text);
    }
    for (VariablePath* path : p_src->m_variablePaths) {
        path->addRef();
        m_variablePaths.pushBack(path);
    }
}

void VariableDescriptor::addPropagationPath(const String& p_path)
{
    m_propagationPaths.pushBack(p_path);
    m_variablePaths.pushBack(new VariablePath(p_path));
}

void VariableDescriptor::clearPropagationPaths()
{
    m_propagationPaths.clear();
    for (VariablePath* path : m_variablePaths) {
        path->release();
    }
    m_variablePaths.clear();
}

bool_t VariableDescriptor::readSerialized(IDeserializer* p_deserializer)
{
    const VariableDescriptorFieldNames& names = getVariableDescriptorFieldNames();
    bool_t exists = 0;
    if (!p_deserializer->readSingleStringVariable(names.m_name, exists, m_name, nullptr)) {
        return 0;
    }
    uint8_t code = 0;
    if (!p_deserializer->readSingleUInt8Variable(names.m_type, exists, code, vek_convertVariableTypeEnum)) {
        return 0;
    }
    m_type = static_cast<VariableTypeEnum>(code);
    code = 0;
    if (!p_deserializer->readSingleUInt8Variable(names.m_category, exists, code, vek_convertVariableCategoryEnum)) {
        return 0;
    }
    m_category = static_cast<VariableCategoryEnum>(code);
    if (!p_deserializer->readSingleBooleanVariable(names.m_temporary, exists, m_temporary, nullptr)) {
        return 0;
    }
    Array<String> paths;
    if (!p_deserializer->readMultipleStringVariables(names.m_propagationPaths, exists, paths, nullptr)) {
        return 0;
    }
    for (size_t i = 0; i < paths.getSize(); ++i) {
        addPropagationPath(paths.getData()[i]);
    }
    return 1;
}

bool_t VariableDescriptor::writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const
{
    if (p_serializer->isBinaryFormat()) {
        return writeSerialized_This(p_serializer, 0, p_headerPass, p_flag);
    }
    if (!writeSerialized_This(p_serializer, 1, p_headerPass, p_flag)) {
        return 0;
    }
    return writeSerialized_This(p_serializer, 0, p_headerPass, p_flag);
}

bool_t VariableDescriptor::writeSerialized_This(ISerializer* p_serializer, bool_t p_attributesPass,
                                                bool_t p_headerPass, bool_t& p_flag) const
{
    const VariableDescriptorFieldNames& names = getVariableDescriptorFieldNames();
    Array<String> texts;
    for (const String& text : m_propagationPaths) {
        texts.pushBack(text);
    }
    const uint32_t count = static_cast<uint32_t>(texts.getSize());
    const uint8_t type = static_cast<uint8_t>(m_type);
    const uint8_t category = static_cast<uint8_t>(m_category);

    if (p_headerPass) {
        return p_serializer->writeHeaderSingleStringVariable(names.m_name, m_name, p_flag) &&
               p_serializer->writeHeaderSingleUInt8Variable(names.m_type, type, p_flag) &&
               p_serializer->writeHeaderSingleUInt8Variable(names.m_category, category, p_flag) &&
               p_serializer->writeHeaderSingleBooleanVariable(names.m_temporary, m_temporary, p_flag) &&
               p_serializer->writeHeaderMultipleStringVariables(names.m_propagationPaths, count, texts.getData(),
                                                                p_flag);
    }
    const bool_t binary = p_serializer->isBinaryFormat();
    const bool_t attributes = binary || p_attributesPass;
    const bool_t elements = binary || !p_attributesPass;
    if (attributes && !p_serializer->writeSingleStringVariable(names.m_name, m_name, 1, nullptr)) {
        return 0;
    }
    if (attributes &&
        !p_serializer->writeSingleUInt8Variable(names.m_type, type, 0, 1, vek_convertVariableTypeEnum)) {
        return 0;
    }
    if (elements &&
        !p_serializer->writeSingleUInt8Variable(names.m_category, category, 0, 0, vek_convertVariableCategoryEnum)) {
        return 0;
    }
    if (attributes && !p_serializer->writeSingleBooleanVariable(names.m_temporary, m_temporary, 1, nullptr)) {
        return 0;
    }
    if (!p_attributesPass &&
        !p_serializer->writeMultipleStringVariables(names.m_propagationPaths, count, texts.getData(), 1)) {
        return 0;
    }
    return 1;
}

}  // namespace vek
