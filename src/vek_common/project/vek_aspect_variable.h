// A named, typed variable of an element aspect, view item, view column or
// instance element: its name, the descriptor its value must match, and the
// value.
#ifndef VEK_COMMON_PROJECT_VEK_ASPECT_VARIABLE_H
#define VEK_COMMON_PROJECT_VEK_ASPECT_VARIABLE_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/project/vek_project_type_names.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"

namespace vek {

class VariableDescriptor;
class VariableReference;
class VariableValue;

// Holds one reference on its descriptor (shared) and one on its value
// (owned); copies share the descriptor and clone the value.
class AspectVariable : public RefCountedData {
public:
    AspectVariable();
    AspectVariable(const AspectVariable& p_src);
    AspectVariable& operator=(const AspectVariable& p_src);
    ~AspectVariable() override;

    // A new variable equal to this one (its own clone of the value), count 0.
    AspectVariable* clone() const override;

    virtual void clear();
    virtual const String& getTypeName() const { return getClassNameStatic(); }
    // "name" alone: a STRING reference to the name (the caller deletes it);
    // null for every other path, "value" included.
    virtual VariableReference* getVariableReferenceByPath(const String& p_path);
    // "name", then "value" under its stored type name: an empty type name
    // leaves no value; "VariableValue", or a name nobody registered, gives a
    // new VariableValue that reads itself. A name registered for another
    // type fails the read with a warning. The previous value is released
    // once the type name is known.
    virtual bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    virtual bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const;
    virtual const String& getName() const { return m_name; }
    virtual void setName(const String& p_name) { m_name = p_name; }
    virtual VariableDescriptor* getVariableDescriptor() const { return m_variableDescriptor; }
    // Shares p_descriptor (null accepted); always true.
    virtual bool_t setVariableDescriptor(VariableDescriptor* p_descriptor);
    virtual VariableValue* getValue() const { return m_value; }
    // Takes over the caller's reference on p_value and releases the previous
    // value. False, with nothing changed, for a null value, without a
    // descriptor, or when the value's type is not the descriptor's.
    virtual bool_t setValue(VariableValue* p_value);

    void init_This();
    void release_This();
    void copy_This(const AspectVariable& p_src);
    bool_t readSerialized_This(IDeserializer* p_deserializer);
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                bool_t& p_flag) const;

    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const AspectVariable*>(nullptr));
    }

private:
    String m_name;
    VariableDescriptor* m_variableDescriptor;
    VariableValue* m_value;
};

// The variables of p_variables (null allowed) to store, in map order: those
// with a value whose descriptor, when they have one, is not temporary (a
// variable read or copied has none until it is bound: it is stored again
// rather than lost).
void vek_collectStoredAspectVariables(const HashMap<String, AspectVariable*>* p_variables,
                                      Array<AspectVariable*>& p_stored);
// Files the variables read (null entries skipped) into *p_variables, made
// when p_items is not empty: each one with a value under its value's name,
// the first of a name winning; the others are released.
void vek_fileReadAspectVariables(const Array<AspectVariable*>& p_items, HashMap<String, AspectVariable*>*& p_variables);

}  // namespace vek

#endif
