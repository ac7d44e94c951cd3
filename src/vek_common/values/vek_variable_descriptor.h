// The declaration of a variable: name, type, category, temporary flag and
// the propagation paths its value is copied along.
#ifndef VEK_COMMON_VALUES_VEK_VARIABLE_DESCRIPTOR_H
#define VEK_COMMON_VALUES_VEK_VARIABLE_DESCRIPTOR_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_variable_type.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"
#include "vek_common/values/vek_variable_path.h"

#include <cstdint>

namespace vek {
class IDeserializer;
class ISerializer;
class VariableDescriptor;
}  // namespace vek

// "VariableDescriptor", the same object on every call.
const vek::String& vek_getVariableTypeName(const vek::VariableDescriptor*);

namespace vek {

// Each propagation path is kept as its text (what is serialized) and parsed
// (what the element code walks), at the same position of two lists. The
// descriptor holds one reference on each parsed path; a clone shares them.
// The category is what the creator says; nothing checks it against the
// type. No locks: the holder serializes changes; only reference counts are
// atomic.
class VariableDescriptor final : public RefCountedData {
public:
    // Empty name, type NONE, category UNKNOWN, not temporary, no paths.
    VariableDescriptor();
    // p_type must not be NONE (a violated precondition).
    VariableDescriptor(VariableTypeEnum p_type, VariableCategoryEnum p_category, bool_t p_temporary);
    VariableDescriptor(const VariableDescriptor&) = delete;
    VariableDescriptor& operator=(const VariableDescriptor&) = delete;
    ~VariableDescriptor() override;

    // A copy with the same texts, sharing the parsed paths.
    VariableDescriptor* clone() const override;

    // Back to the default state; the parsed paths lose this descriptor's reference.
    virtual void clear();
    // Reads "name", "type", "category", "temporary" and "propagationPaths";
    // the paths read are appended to those held. False at the first failing
    // read, with what was read before kept.
    virtual bool_t readSerialized(IDeserializer* p_deserializer);
    virtual bool_t writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const;
    virtual const String& getName() const { return m_name; }
    virtual void setName(const String& p_name) { m_name = p_name; }
    virtual VariableTypeEnum getType() const { return m_type; }
    virtual uint64_t getTypeSize() const { return vek_getVariableTypeSize(m_type); }
    virtual VariableCategoryEnum getCategory() const { return m_category; }
    virtual bool_t isTemporary() const { return m_temporary; }
    virtual void setTemporary(bool_t p_temporary) { m_temporary = p_temporary; }
    virtual const List<String>& getPropagationPaths() const { return m_propagationPaths; }
    // Appends the text and its parsed path; nothing is checked.
    virtual void addPropagationPath(const String& p_path);
    virtual void clearPropagationPaths();

    // One parsed path per text, in the same order.
    const List<VariablePath*>& getVariablePaths() const { return m_variablePaths; }

    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const VariableDescriptor*>(nullptr));
    }

    void init_This();
    void release_This();
    // Copies p_src into this freshly constructed descriptor.
    void copy_This(const VariableDescriptor* p_src);
    // One header pass or one value pass (the attribute pass of a text
    // encoding when p_attributesPass is 1).
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_attributesPass, bool_t p_headerPass,
                                bool_t& p_flag) const;

private:
    String m_name;
    VariableTypeEnum m_type;
    VariableCategoryEnum m_category;
    bool_t m_temporary;
    List<String> m_propagationPaths;
    List<VariablePath*> m_variablePaths;
};

}  // namespace vek

#endif
