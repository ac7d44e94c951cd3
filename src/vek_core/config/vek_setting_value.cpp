/*
 * Ties one application variable to a kind code, a default, limits, and optionally a text default
 * with a converter, so that other code can fill the variable knowing only the kind. Each
 * setVariable replaces the owned VariableReference and stores the matching values; getVariable and
 * the typed getters of the header read them back. Numbers sit in 8-byte slots as raw bytes, so a
 * slot must be read as the type it was written with, which the kind code names. Copies take values
 * and texts but no variable, so a copy has nothing to fill until setVariable is called on it.
 */
#include "vek_core/config/vek_setting_value.h"

#include "vek_common/values/vek_variable_reference.h"

const vek::String& vek_getVariableTypeName(const vek::SettingValue*)
{
    static const vek::String s_name("SettingValue");
    return s_name;
}

namespace vek {

namespace {

// The slot is passed as a reference to an array so that sizeof gives 8 and not the size of a
// pointer. Clearing it first keeps bytes of a wider earlier value from staying behind: writing the
// uint8 value 5 over a full uint64 leaves one byte 5 and seven bytes 0. T must be trivially
// copyable and at most 8 bytes wide.
template <typename T>
void writeSlot(uint8_t (&p_slot)[8], T p_value)
{
    std::memset(p_slot, 0, sizeof(p_slot));
    std::memcpy(p_slot, &p_value, sizeof(T));
}

}  // namespace

SettingValue::SettingValue()
    : RefCountedData(),
      m_variable(nullptr),
      m_default{},
      m_minimum{},
      m_maximum{},
      m_defaultText(),
      m_extraText1(),
      m_extraText2(),
      m_environmentVariable(),
      m_confKey(),
      m_confSection(),
      m_argument(),
      m_negativeArgument(),
      m_alternateArgument(),
      m_alternateNegativeArgument(),
      m_help(),
      m_negativeHelp(),
      m_converter(nullptr)
{
    init_This();
}

// Runs the default constructor first, so the copy starts with its own reference count, no variable
// and zeroed slots before copy_This fills in the rest.
SettingValue::SettingValue(const SettingValue& p_source) : SettingValue()
{
    copy_This(p_source);
}

SettingValue& SettingValue::operator=(const SettingValue& p_source)
{
    // Without this test a self-assignment would empty the texts in release_This before copy_This
    // could read them. The base class is not assigned, so the reference count is not copied, and
    // the target loses the variable it had.
    if (this != &p_source) {
        release_This();
        init_This();
        copy_This(p_source);
    }
    return *this;
}

SettingValue::~SettingValue()
{
    release_This();
}

SettingValue* SettingValue::clone() const
{
    return new SettingValue(*this);
}

void SettingValue::clear()
{
    // The release must come first, since init_This overwrites m_variable without deleting it. It
    // must also be followed by init_This, because release_This leaves the slots and the converter
    // as they are.
    release_This();
    init_This();
}

VariableTypeEnum SettingValue::getType() const
{
    return m_variable != nullptr ? m_variable->getType() : VEK_VARIABLE_NONE;
}

void* SettingValue::getVariablePointer() const
{
    return m_variable != nullptr ? m_variable->getValuePointer() : nullptr;
}

const String& SettingValue::getClassNameStatic()
{
    // The null pointer only selects the overload by its type; the function never reads it.
    return vek_getVariableTypeName(static_cast<const SettingValue*>(nullptr));
}

void SettingValue::init_This()
{
    m_variable = nullptr;
    std::memset(m_default, 0, sizeof(m_default));
    std::memset(m_minimum, 0, sizeof(m_minimum));
    std::memset(m_maximum, 0, sizeof(m_maximum));
    m_defaultText = "";
    m_extraText1 = "";
    m_extraText2 = "";
    m_environmentVariable = "";
    m_confKey = "";
    m_confSection = "";
    m_argument = "";
    m_negativeArgument = "";
    m_alternateArgument = "";
    m_alternateNegativeArgument = "";
    m_help = "";
    m_negativeHelp = "";
    m_converter = nullptr;
}

void SettingValue::release_This()
{
    delete m_variable;
    m_variable = nullptr;
    m_defaultText.clear();
    m_extraText1.clear();
    m_extraText2.clear();
    m_environmentVariable.clear();
    m_confKey.clear();
    m_confSection.clear();
    m_argument.clear();
    m_negativeArgument.clear();
    m_alternateArgument.clear();
    m_alternateNegativeArgument.clear();
    m_help.clear();
    m_negativeHelp.clear();
}

// Leaves m_variable alone, because each setting deletes its own VariableReference and a shared
// pointer would be deleted twice. A new member that belongs to the declaration has to be added
// here and in init_This.
void SettingValue::copy_This(const SettingValue& p_source)
{
    std::memcpy(m_default, p_source.m_default, sizeof(m_default));
    std::memcpy(m_minimum, p_source.m_minimum, sizeof(m_minimum));
    std::memcpy(m_maximum, p_source.m_maximum, sizeof(m_maximum));
    m_defaultText = p_source.m_defaultText;
    m_extraText1 = p_source.m_extraText1;
    m_extraText2 = p_source.m_extraText2;
    m_environmentVariable = p_source.m_environmentVariable;
    m_confKey = p_source.m_confKey;
    m_confSection = p_source.m_confSection;
    m_argument = p_source.m_argument;
    m_negativeArgument = p_source.m_negativeArgument;
    m_alternateArgument = p_source.m_alternateArgument;
    m_alternateNegativeArgument = p_source.m_alternateNegativeArgument;
    m_help = p_source.m_help;
    m_negativeHelp = p_source.m_negativeHelp;
    m_converter = p_source.m_converter;
}

// Replaces the reference, so binding twice leaks nothing and the last call wins. The limits are
// stored as given, without a check of their order or of the default lying between them.
template <typename T>
void SettingValue::bind(VariableTypeEnum p_type, T* p_variable, T p_default, T p_minimum, T p_maximum)
{
    delete m_variable;
    m_variable = new VariableReference(p_type, p_variable);
    writeSlot(m_default, p_default);
    writeSlot(m_minimum, p_minimum);
    writeSlot(m_maximum, p_maximum);
}

template <typename T>
T* SettingValue::read(T& p_default, T& p_minimum, T& p_maximum) const
{
    if (m_variable == nullptr) {
        return nullptr;
    }
    p_default = readSlot<T>(m_default);
    p_minimum = readSlot<T>(m_minimum);
    p_maximum = readSlot<T>(m_maximum);
    return static_cast<T*>(m_variable->getValuePointer());
}

bool_t* SettingValue::getVariable(bool_t& p_default) const
{
    if (m_variable == nullptr) {
        return nullptr;
    }
    p_default = readSlot<bool_t>(m_default);
    return static_cast<bool_t*>(m_variable->getValuePointer());
}

void SettingValue::setVariable(bool_t* p_variable, bool_t p_default)
{
    // The two zeros only fill the limit slots; storeText in the handler does not read limits for a
    // bool.
    bind<bool_t>(VEK_VARIABLE_BOOL, p_variable, p_default, 0, 0);
}

#define VEK_SETTING_NUMBER_ACCESSORS(p_type, p_code)                                                           \
    p_type* SettingValue::getVariable(p_type& p_default, p_type& p_minimum, p_type& p_maximum) const           \
    {                                                                                                          \
        return read<p_type>(p_default, p_minimum, p_maximum);                                          \
    }                                                                                                          \
    void SettingValue::setVariable(p_type* p_variable, p_type p_default, p_type p_minimum, p_type p_maximum)   \
    {                                                                                                          \
        bind<p_type>(p_code, p_variable, p_default, p_minimum, p_maximum);                                     \
    }

// Each line pairs a C++ type with its kind code. The handler casts the variable by that code
// alone, so the pairs must agree with the cases of its storeDefault and storeText.
VEK_SETTING_NUMBER_ACCESSORS(int8_t, VEK_VARIABLE_INT8)
VEK_SETTING_NUMBER_ACCESSORS(uint8_t, VEK_VARIABLE_UINT8)
VEK_SETTING_NUMBER_ACCESSORS(int16_t, VEK_VARIABLE_INT16)
VEK_SETTING_NUMBER_ACCESSORS(uint16_t, VEK_VARIABLE_UINT16)
VEK_SETTING_NUMBER_ACCESSORS(int32_t, VEK_VARIABLE_INT32)
VEK_SETTING_NUMBER_ACCESSORS(uint32_t, VEK_VARIABLE_UINT32)
VEK_SETTING_NUMBER_ACCESSORS(int64_t, VEK_VARIABLE_INT64)
VEK_SETTING_NUMBER_ACCESSORS(uint64_t, VEK_VARIABLE_UINT64)
VEK_SETTING_NUMBER_ACCESSORS(float, VEK_VARIABLE_FLOAT)
VEK_SETTING_NUMBER_ACCESSORS(double, VEK_VARIABLE_DOUBLE)

#undef VEK_SETTING_NUMBER_ACCESSORS

String* SettingValue::getVariable(String& p_default) const
{
    if (m_variable == nullptr) {
        return nullptr;
    }
    p_default = m_defaultText;
    return static_cast<String*>(m_variable->getValuePointer());
}

void SettingValue::setVariable(String* p_variable, const String& p_default)
{
    // The text overloads set no number slots; the default lives in m_defaultText instead.
    delete m_variable;
    m_variable = new VariableReference(VEK_VARIABLE_STRING, p_variable);
    m_defaultText = p_default;
}

void* SettingValue::getVariable(String& p_default, SettingConverter& p_converter) const
{
    if (m_variable == nullptr) {
        return nullptr;
    }
    p_default = m_defaultText;
    p_converter = m_converter;
    return m_variable->getValuePointer();
}

void SettingValue::setVariable(void* p_variable, const String& p_default, SettingConverter p_converter)
{
    delete m_variable;
    m_variable = new VariableReference(VEK_SETTING_CONVERTED_TEXT, p_variable);
    m_defaultText = p_default;
    m_converter = p_converter;
}

}  // namespace vek
