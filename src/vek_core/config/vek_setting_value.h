// One declared setting: the application variable it fills, its default and
// limits, and where its value may come from.
#ifndef VEK_CORE_CONFIG_VEK_SETTING_VALUE_H
#define VEK_CORE_CONFIG_VEK_SETTING_VALUE_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/config/vek_i_settings_handler.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"

#include <cstring>

namespace vek {
class SettingValue;
}  // namespace vek

// "SettingValue", the type name of the class: the same object on every call.
const vek::String& vek_getVariableTypeName(const vek::SettingValue*);

namespace vek {

class VariableReference;

// Kind code of a setting whose text goes through a converter.
constexpr VariableTypeEnum VEK_SETTING_CONVERTED_TEXT = VEK_VARIABLE_ENUM;

// Reference-counted record. The variable is the application's and must
// outlive every use of the setting; the setting owns only the reference to
// it, replaced by each setVariable. A value narrower than 8 bytes sits at
// the start of its slot.
//
// getVariable fills the references with the stored values and returns the
// variable, or returns null (references untouched) without a variable; it
// does not check the kind: callers use the one getType names.
class SettingValue : public RefCountedData {
public:
    SettingValue();
    // The value slots, texts and converter; never the variable.
    SettingValue(const SettingValue& p_source);
    SettingValue& operator=(const SettingValue& p_source);
    ~SettingValue() override;

    // A new setting (count 0) as the copy constructor makes it.
    SettingValue* clone() const override;
    virtual void clear();
    // The variable's kind, 0 without a variable.
    virtual VariableTypeEnum getType() const;

    virtual bool_t* getVariable(bool_t& p_default) const;
    virtual void setVariable(bool_t* p_variable, bool_t p_default);
    virtual int8_t* getVariable(int8_t& p_default, int8_t& p_minimum, int8_t& p_maximum) const;
    virtual void setVariable(int8_t* p_variable, int8_t p_default, int8_t p_minimum, int8_t p_maximum);
    virtual uint8_t* getVariable(uint8_t& p_default, uint8_t& p_minimum, uint8_t& p_maximum) const;
    virtual void setVariable(uint8_t* p_variable, uint8_t p_default, uint8_t p_minimum, uint8_t p_maximum);
    virtual int16_t* getVariable(int16_t& p_default, int16_t& p_minimum, int16_t& p_maximum) const;
    virtual void setVariable(int16_t* p_variable, int16_t p_default, int16_t p_minimum, int16_t p_maximum);
    virtual uint16_t* getVariable(uint16_t& p_default, uint16_t& p_minimum, uint16_t& p_maximum) const;
    virtual void setVariable(uint16_t* p_variable, uint16_t p_default, uint16_t p_minimum, uint16_t p_maximum);
    virtual int32_t* getVariable(int32_t& p_default, int32_t& p_minimum, int32_t& p_maximum) const;
    virtual void setVariable(int32_t* p_variable, int32_t p_default, int32_t p_minimum, int32_t p_maximum);
    virtual uint32_t* getVariable(uint32_t& p_default, uint32_t& p_minimum, uint32_t& p_maximum) const;
    virtual void setVariable(uint32_t* p_variable, uint32_t p_default, uint32_t p_minimum, uint32_t p_maximum);
    virtual int64_t* getVariable(int64_t& p_default, int64_t& p_minimum, int64_t& p_maximum) const;
    virtual void setVariable(int64_t* p_variable, int64_t p_default, int64_t p_minimum, int64_t p_maximum);
    virtual uint64_t* getVariable(uint64_t& p_default, uint64_t& p_minimum, uint64_t& p_maximum) const;
    virtual void setVariable(uint64_t* p_variable, uint64_t p_default, uint64_t p_minimum, uint64_t p_maximum);
    virtual float* getVariable(float& p_default, float& p_minimum, float& p_maximum) const;
    virtual void setVariable(float* p_variable, float p_default, float p_minimum, float p_maximum);
    virtual double* getVariable(double& p_default, double& p_minimum, double& p_maximum) const;
    virtual void setVariable(double* p_variable, double p_default, double p_minimum, double p_maximum);
    virtual String* getVariable(String& p_default) const;
    virtual void setVariable(String* p_variable, const String& p_default);
    virtual void* getVariable(String& p_default, SettingConverter& p_converter) const;
    virtual void setVariable(void* p_variable, const String& p_default, SettingConverter p_converter);

    // Stored for the caller; never read by the handler.
    virtual const String& getExtraText1() const { return m_extraText1; }
    virtual void setExtraText1(const String& p_text) { m_extraText1 = p_text; }
    virtual const String& getExtraText2() const { return m_extraText2; }
    virtual void setExtraText2(const String& p_text) { m_extraText2 = p_text; }
    virtual const String& getEnvironmentVariable() const { return m_environmentVariable; }
    virtual void setEnvironmentVariable(const String& p_text) { m_environmentVariable = p_text; }
    virtual const String& getConfKey() const { return m_confKey; }
    virtual void setConfKey(const String& p_text) { m_confKey = p_text; }
    virtual const String& getConfSection() const { return m_confSection; }
    virtual void setConfSection(const String& p_text) { m_confSection = p_text; }
    virtual const String& getArgument() const { return m_argument; }
    virtual void setArgument(const String& p_text) { m_argument = p_text; }
    virtual const String& getNegativeArgument() const { return m_negativeArgument; }
    virtual void setNegativeArgument(const String& p_text) { m_negativeArgument = p_text; }
    virtual const String& getAlternateArgument() const { return m_alternateArgument; }
    virtual void setAlternateArgument(const String& p_text) { m_alternateArgument = p_text; }
    virtual const String& getAlternateNegativeArgument() const { return m_alternateNegativeArgument; }
    virtual void setAlternateNegativeArgument(const String& p_text) { m_alternateNegativeArgument = p_text; }
    virtual const String& getHelp() const { return m_help; }
    virtual void setHelp(const String& p_text) { m_help = p_text; }
    virtual const String& getNegativeHelp() const { return m_negativeHelp; }
    virtual void setNegativeHelp(const String& p_text) { m_negativeHelp = p_text; }

    static const String& getClassNameStatic();

    // No variable, value slots zero, texts empty, no converter.
    void init_This();
    // Deletes the variable reference and empties the texts.
    void release_This();
    void copy_This(const SettingValue& p_source);

    // The bound variable's address, null without one.
    void* getVariablePointer() const;
    // The stored values read as T (the setting's own type).
    template <typename T>
    T getDefaultValue() const
    {
        return readSlot<T>(m_default);
    }
    template <typename T>
    T getMinimumValue() const
    {
        return readSlot<T>(m_minimum);
    }
    template <typename T>
    T getMaximumValue() const
    {
        return readSlot<T>(m_maximum);
    }
    const String& getDefaultText() const { return m_defaultText; }
    SettingConverter getConverter() const { return m_converter; }

protected:
    VariableReference* m_variable;
    uint8_t m_default[8];
    uint8_t m_minimum[8];
    uint8_t m_maximum[8];
    String m_defaultText;
    String m_extraText1;
    String m_extraText2;
    String m_environmentVariable;
    String m_confKey;
    String m_confSection;
    String m_argument;
    String m_negativeArgument;
    String m_alternateArgument;
    String m_alternateNegativeArgument;
    String m_help;
    String m_negativeHelp;
    SettingConverter m_converter;

private:
    template <typename T>
    void bind(VariableTypeEnum p_type, T* p_variable, T p_default, T p_minimum, T p_maximum);
    template <typename T>
    T* read(T& p_default, T& p_minimum, T& p_maximum) const;
    template <typename T>
    static T readSlot(const uint8_t (&p_slot)[8])
    {
        T value;
        std::memcpy(&value, p_slot, sizeof(T));
        return value;
    }
};

}  // namespace vek

#endif
