// One key and value of a configuration section.
#ifndef VEK_CORE_CONFIG_VEK_CONFIG_PAIR_H
#define VEK_CORE_CONFIG_VEK_CONFIG_PAIR_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

namespace vek {
class ConfigPair;
}  // namespace vek

// "ConfigPair", the type name of the class: the same object on every call.
const vek::String& vek_getVariableTypeName(const vek::ConfigPair*);

namespace vek {

// Reference-counted record. The value is the text as it stood in the file
// (a quoted value without its quotes); m_number tells whether it was written
// as a number literal.
class ConfigPair : public RefCountedData {
public:
    ConfigPair() : RefCountedData(), m_key(), m_value(), m_number(0) {}
    ConfigPair(const String& p_key, const String& p_value, bool_t p_number)
        : RefCountedData(), m_key(p_key), m_value(p_value), m_number(p_number)
    {
    }
    ConfigPair(const ConfigPair& p_source)
        : RefCountedData(), m_key(p_source.m_key), m_value(p_source.m_value), m_number(p_source.m_number)
    {
    }
    ConfigPair& operator=(const ConfigPair& p_source)
    {
        if (this != &p_source) {
            m_key = p_source.m_key;
            m_value = p_source.m_value;
            m_number = p_source.m_number;
        }
        return *this;
    }
    ~ConfigPair() override {}

    // A new pair (count 0) with copies of key, value and flag.
    ConfigPair* clone() const override { return new ConfigPair(*this); }
    // Empty key and value, not a number.
    virtual void clear()
    {
        m_key.clear();
        m_value.clear();
        m_number = 0;
    }
    virtual const String& getKey() const { return m_key; }
    virtual void setKey(const String& p_key) { m_key = p_key; }
    virtual const String& getValue() const { return m_value; }
    virtual void setValue(const String& p_value) { m_value = p_value; }
    virtual bool_t isNumber() const { return m_number; }
    virtual void setNumber(bool_t p_number) { m_number = p_number; }

    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const ConfigPair*>(nullptr));
    }

protected:
    String m_key;
    String m_value;
    bool_t m_number;
};

}  // namespace vek

#endif
