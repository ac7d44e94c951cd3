/*
 * Fills application variables from defaults, configuration files, environment variables and
 * command line arguments. Each addSetting call makes one SettingValue, and the handler keeps them
 * in a list in the order of the calls; the other methods walk that list. transfer applies its
 * sources one after the other, so a later one overwrites an earlier one, while
 * selectCommandLineArgument takes one argument at a time from its caller. Value texts from files,
 * the environment and the command line meet in storeText, which converts them by the kind code of
 * the setting. The variables must therefore still exist whenever values are transferred.
 */
#include "vek_core/config/vek_settings_handler.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/config/vek_i_config_parser.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/io/vek_i_input_stream_file.h"
#include "vek_common/text/vek_double_text.h"
#include "vek_core/config/vek_config_pair.h"
#include "vek_core/config/vek_config_section.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>

const vek::String& vek_getVariableTypeName(const vek::SettingsHandler*)
{
    static const vek::String s_name("SettingsHandler");
    return s_name;
}

namespace vek {

namespace {

// A base-10 integer as strtol reads it: leading white space, an optional
// sign, then digits up to the first other character; no digits reads as 0.
// The magnitude saturates; m_overflow tells that it did.
struct DecimalInteger {
    // Set by the sign alone, so the text -0 has it together with a magnitude of 0; readNumber
    // takes that as plain zero.
    bool m_negative;
    bool m_overflow;
    // Wide enough for the highest uint64 and for 2^63, the magnitude of the lowest int64, so one
    // reader serves all integer kinds.
    uint64_t m_magnitude;
};

DecimalInteger readDecimalInteger(const char* p_text)
{
    DecimalInteger result{false, false, 0};
    const char* at = p_text;
    // The cast matters: isspace is undefined for negative values, which a plain char can hold for
    // bytes above 127.
    while (*at != 0 && std::isspace(static_cast<unsigned char>(*at))) {
        ++at;
    }
    if (*at == '+' || *at == '-') {
        result.m_negative = *at == '-';
        ++at;
    }
    for (; *at >= '0' && *at <= '9'; ++at) {
        uint64_t digit = static_cast<uint64_t>(*at - '0');
        // Tests before multiplying, so the arithmetic itself cannot wrap. With 1844674407370955161
        // read so far, a further 5 passes and gives exactly UINT64_MAX, while a 6 lowers the
        // quotient to 1844674407370955160 and counts as overflow. After that the magnitude stays
        // at UINT64_MAX, which makes this test true for each following digit too.
        if (result.m_magnitude > (UINT64_MAX - digit) / 10) {
            result.m_overflow = true;
            result.m_magnitude = UINT64_MAX;
        } else if (!result.m_overflow) {
            result.m_magnitude = result.m_magnitude * 10 + digit;
        }
    }
    return result;
}

// True for a text that reads as exactly 1.
bool_t readsAsOne(const char* p_text)
{
    // Because the reader skips white space and stops at the first other character, " +1", "01" and
    // "1x" are true as well, while "true", "2", "-1" and an empty text are false.
    DecimalInteger value = readDecimalInteger(p_text);
    return !value.m_negative && !value.m_overflow && value.m_magnitude == 1 ? 1 : 0;
}

// Supplies the type name for the warning in readNumber. A type without a branch of its own would
// be reported as double.
template <typename T>
const char* typeName()
{
    if constexpr (std::is_same_v<T, int8_t>) {
        return "int8";
    } else if constexpr (std::is_same_v<T, uint8_t>) {
        return "uint8";
    } else if constexpr (std::is_same_v<T, int16_t>) {
        return "int16";
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        return "uint16";
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return "int32";
    } else if constexpr (std::is_same_v<T, uint32_t>) {
        return "uint32";
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return "int64";
    } else if constexpr (std::is_same_v<T, uint64_t>) {
        return "uint64";
    } else if constexpr (std::is_same_v<T, float>) {
        return "float";
    } else {
        return "double";
    }
}

// The text as a value of T; a number outside T is logged and replaced by
// T's nearest bound.
template <typename T>
T readNumber(const String& p_text)
{
    T value{};
    bool outOfRange = false;
    if constexpr (std::is_floating_point_v<T>) {
        double number = vek_parseDouble(p_text.getData());
        // The bound is held as a double so that the comparison happens before the number is
        // narrowed; converting a double beyond the range of float would be undefined. For float,
        // 1e39 is replaced by the highest float, and -1e39 by its negative.
        const double highest = static_cast<double>(std::numeric_limits<T>::max());
        if (!std::isfinite(number) || number > highest || number < -highest) {
            outOfRange = true;
            // The sign picks the bound. A NaN is not below 0, so it ends up as the highest value.
            value = number < 0 ? -std::numeric_limits<T>::max() : std::numeric_limits<T>::max();
        } else {
            value = static_cast<T>(number);
        }
    } else {
        DecimalInteger number = readDecimalInteger(p_text.getData());
        // A negative zero takes the other branch, so that it is accepted for unsigned types
        // without a warning.
        if (number.m_negative && number.m_magnitude != 0) {
            uint64_t lowest = 0;
            if constexpr (std::is_signed_v<T>) {
                // The magnitude of T's minimum, found without negating the minimum itself, which
                // would overflow for int64. For int8 it is -(-128 + 1) + 1 = 128. For unsigned
                // types lowest stays 0, so -5 is out of range and becomes 0.
                lowest = static_cast<uint64_t>(-(std::numeric_limits<T>::min() + 1)) + 1;
            }
            if (number.m_overflow || number.m_magnitude > lowest) {
                outOfRange = true;
                value = std::numeric_limits<T>::min();
            } else if constexpr (std::is_signed_v<T>) {
                // Subtracts 1 before the cast and again after the negation, so that the lowest
                // value never has to exist as a positive one. For int8 and a magnitude of 128 this
                // is -127 - 1 = -128.
                value = static_cast<T>(-static_cast<int64_t>(number.m_magnitude - 1) - 1);
            }
        } else {
            if (number.m_overflow || number.m_magnitude > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
                outOfRange = true;
                value = std::numeric_limits<T>::max();
            } else {
                value = static_cast<T>(number.m_magnitude);
            }
        }
    }
    // Only the range of the type is reported here. The limits of the setting are applied later by
    // storeNumber, so the value in the warning can differ from the one that is finally stored.
    if (outOfRange) {
        String used;
        if constexpr (std::is_floating_point_v<T>) {
            used.assignFormat("%g", static_cast<double>(value));
        } else if constexpr (std::is_signed_v<T>) {
            used.assignFormat("%lld", static_cast<long long>(value));
        } else {
            used.assignFormat("%llu", static_cast<unsigned long long>(value));
        }
        VEK_LOG_WARN("Value %s is out of the range of %s, %s used instead", p_text.getData(), typeName<T>(),
                     used.getData());
    }
    return value;
}

// max(min(value, maximum), minimum): a minimum above the maximum wins.
template <typename T>
T limit(T p_value, T p_minimum, T p_maximum)
{
    // The order of the two steps decides the case of crossed limits: value 5 with minimum 10 and
    // maximum 3 becomes 3 first and then 10.
    T value = p_value > p_maximum ? p_maximum : p_value;
    return value < p_minimum ? p_minimum : value;
}

// Reads the text, then cuts it silently to the limits of the setting. For a uint8 limited to 1 to
// 100, "300" is logged and read as 255, then stored as 100; "abc" reads as 0 and is stored as 1.
// Limits of 0 and 0 do not mean unlimited: they turn each value into 0. The caller must have made
// sure that the variable exists and has type T.
template <typename T>
void storeNumber(const SettingValue& p_setting, const String& p_text)
{
    T value = limit(readNumber<T>(p_text), p_setting.getMinimumValue<T>(), p_setting.getMaximumValue<T>());
    *static_cast<T*>(p_setting.getVariablePointer()) = value;
}

// The converter gets an upper-case copy, so it needs to match only upper-case names, and the text
// of the caller stays as it was. Both callers test isUsable first, which is what keeps the
// converter from being null here.
void convertText(const SettingValue& p_setting, const String& p_text)
{
    SettingConverter converter = p_setting.getConverter();
    String text(p_text);
    text.makeUpperCase();
    converter(text, p_setting.getVariablePointer(), 1);
}

// Relies on the order of the enumeration: the number kinds must lie between bool and double, with
// the text kinds outside that range. A bool counts as a number.
bool_t isNumberKind(VariableTypeEnum p_type)
{
    return p_type >= VEK_VARIABLE_BOOL && p_type <= VEK_VARIABLE_DOUBLE;
}

// A setting takes part when it has a variable (and, for converted text, a
// converter).
bool_t isUsable(const SettingValue& p_setting)
{
    // The address is tested and not the kind, because the store functions write through it
    // directly.
    if (p_setting.getVariablePointer() == nullptr) {
        return 0;
    }
    return p_setting.getType() != VEK_SETTING_CONVERTED_TEXT || p_setting.getConverter() != nullptr;
}

// Writes the default exactly as declared, without applying the limits: a default of 0 with a
// minimum of 1 stays 0 until another source supplies a value.
void storeDefault(const SettingValue& p_setting)
{
    if (!isUsable(p_setting)) {
        return;
    }
    void* variable = p_setting.getVariablePointer();
    switch (p_setting.getType()) {
    // In each case the type read from the slot and the type of the cast must be the one that
    // setVariable used for this kind, or the wrong number of bytes would be written to the
    // variable.
    case VEK_VARIABLE_BOOL:
        *static_cast<bool_t*>(variable) = p_setting.getDefaultValue<bool_t>();
        break;
    case VEK_VARIABLE_INT8:
        *static_cast<int8_t*>(variable) = p_setting.getDefaultValue<int8_t>();
        break;
    case VEK_VARIABLE_UINT8:
        *static_cast<uint8_t*>(variable) = p_setting.getDefaultValue<uint8_t>();
        break;
    case VEK_VARIABLE_INT16:
        *static_cast<int16_t*>(variable) = p_setting.getDefaultValue<int16_t>();
        break;
    case VEK_VARIABLE_UINT16:
        *static_cast<uint16_t*>(variable) = p_setting.getDefaultValue<uint16_t>();
        break;
    case VEK_VARIABLE_INT32:
        *static_cast<int32_t*>(variable) = p_setting.getDefaultValue<int32_t>();
        break;
    case VEK_VARIABLE_UINT32:
        *static_cast<uint32_t*>(variable) = p_setting.getDefaultValue<uint32_t>();
        break;
    case VEK_VARIABLE_INT64:
        *static_cast<int64_t*>(variable) = p_setting.getDefaultValue<int64_t>();
        break;
    case VEK_VARIABLE_UINT64:
        *static_cast<uint64_t*>(variable) = p_setting.getDefaultValue<uint64_t>();
        break;
    case VEK_VARIABLE_FLOAT:
        *static_cast<float*>(variable) = p_setting.getDefaultValue<float>();
        break;
    case VEK_VARIABLE_DOUBLE:
        *static_cast<double*>(variable) = p_setting.getDefaultValue<double>();
        break;
    case VEK_VARIABLE_STRING:
        *static_cast<String*>(variable) = p_setting.getDefaultText();
        break;
    case VEK_SETTING_CONVERTED_TEXT:
        // The default is a text here too, so it takes the same path through the converter as a
        // text from a file.
        convertText(p_setting, p_setting.getDefaultText());
        break;
    default:
        break;
    }
}

// Stores a value text of any source; a bool reads true from the text 1.
void storeText(const SettingValue& p_setting, const String& p_text)
{
    if (!isUsable(p_setting)) {
        return;
    }
    // The kind alone selects the conversion. Number kinds are limited by storeNumber, bools ignore
    // the limit slots, and a kind without a case leaves the variable as it was.
    switch (p_setting.getType()) {
    case VEK_VARIABLE_BOOL:
        *static_cast<bool_t*>(p_setting.getVariablePointer()) = readsAsOne(p_text.getData());
        break;
    case VEK_VARIABLE_INT8:
        storeNumber<int8_t>(p_setting, p_text);
        break;
    case VEK_VARIABLE_UINT8:
        storeNumber<uint8_t>(p_setting, p_text);
        break;
    case VEK_VARIABLE_INT16:
        storeNumber<int16_t>(p_setting, p_text);
        break;
    case VEK_VARIABLE_UINT16:
        storeNumber<uint16_t>(p_setting, p_text);
        break;
    case VEK_VARIABLE_INT32:
        storeNumber<int32_t>(p_setting, p_text);
        break;
    case VEK_VARIABLE_UINT32:
        storeNumber<uint32_t>(p_setting, p_text);
        break;
    case VEK_VARIABLE_INT64:
        storeNumber<int64_t>(p_setting, p_text);
        break;
    case VEK_VARIABLE_UINT64:
        storeNumber<uint64_t>(p_setting, p_text);
        break;
    case VEK_VARIABLE_FLOAT:
        storeNumber<float>(p_setting, p_text);
        break;
    case VEK_VARIABLE_DOUBLE:
        storeNumber<double>(p_setting, p_text);
        break;
    // Plain strings are stored unchanged; the upper-casing applies only to converted text.
    case VEK_VARIABLE_STRING:
        *static_cast<String*>(p_setting.getVariablePointer()) = p_text;
        break;
    case VEK_SETTING_CONVERTED_TEXT:
        convertText(p_setting, p_text);
        break;
    default:
        break;
    }
}

// A pair fills numbers and bools only when it was a number, texts only when
// it was not.
void storePair(const SettingValue& p_setting, const ConfigPair& p_pair)
{
    bool_t wantsNumber = isNumberKind(p_setting.getType());
    // A file that gives a string setting a number, or a number setting a text, thus leaves the
    // value of the earlier source in place, without a message. Environment and command line values
    // skip this test, since they have no such mark and go straight to storeText.
    if (wantsNumber != p_pair.isNumber()) {
        return;
    }
    storeText(p_setting, p_pair.getValue());
}

// The first name and, when set, the alternate one after a blank.
String joinNames(const String& p_first, const String& p_alternate)
{
    // "-w" and "--width" give "-w --width". The blank is added only between two names, so a lone
    // alternate name does not start with one.
    String names(p_first);
    if (!p_alternate.isEmpty()) {
        if (!names.isEmpty()) {
            names += " ";
        }
        names += p_alternate;
    }
    return names;
}

void printHelpLine(const String& p_names, size_t p_width, const char* p_label, const String& p_help)
{
    String line(p_names);
    // Pads up to the common width; names that already reach it get no blanks and are not cut. With
    // a width of 15, "-w" is followed by 13 blanks.
    for (size_t column = p_names.getLength(); column < p_width; ++column) {
        line.pushBackAsciiCharacter(' ');
    }
    line += p_label;
    line += p_help;
    std::fwrite(line.getData(), 1, line.getLength(), stdout);
    std::fputc('\n', stdout);
}

}  // namespace

SettingsHandler::SettingsHandler() : Object(), m_settings(), m_settingsHandlerReserved(nullptr)
{
    // The handler owns this object until the destructor destroys it, and hands it its own address.
    m_settingsHandlerReserved = new SettingsHandlerCoreReserved(this);
    init_Backwards();
}

SettingsHandler::~SettingsHandler()
{
    // The settings are released before the reserved object is destroyed, while the handler is
    // still complete.
    release_Backwards();
    m_settingsHandlerReserved->destroy();
    m_settingsHandlerReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(SettingsHandler, Object, ISettingsHandler, VEK_SETTINGS_HANDLER_CLASS_GUID)
VEK_DEFINE_OBJECT_CLEARING(SettingsHandler, Object)
VEK_DEFINE_OBJECT_COPYING(SettingsHandler)

void SettingsHandler::init_Backwards() {}

// Gives up the reference that the handler got from appendSetting. Pointers to settings must not be
// used after this unless their holder has a reference of its own.
void SettingsHandler::release_Backwards()
{
    for (auto it = m_settings.begin(); it != m_settings.end(); ++it) {
        VEK_ASSERT(*it != NULL);
        (*it)->release();
    }
    // The list holds bare pointers and does not release them by itself. Emptying it here keeps a
    // second call, such as the one from the destructor, from releasing the same settings again.
    m_settings.clear();
}

void SettingsHandler::copy_Backwards(const SettingsHandler* p_src)
{
    VEK_ASSERT(p_src != NULL);
    // Only the Object part is copied; the settings of the source are not carried over.
    Object::copy_This(p_src);
}

// Common part of the addSetting overloads. It sets what every kind has and leaves the setting
// without a variable, which the caller must bind next. Until then isUsable turns the setting down
// and no source can write through it.
SettingValue* SettingsHandler::appendSetting(const String& p_extraText1, const String& p_extraText2,
                                             const String& p_environmentVariable, const String& p_confKey,
                                             const String& p_confSection, const String& p_argument,
                                             const String& p_alternateArgument, const String& p_help)
{
    SettingValue* setting = new SettingValue();
    setting->setExtraText1(p_extraText1);
    setting->setExtraText2(p_extraText2);
    setting->setEnvironmentVariable(p_environmentVariable);
    setting->setConfKey(p_confKey);
    setting->setConfSection(p_confSection);
    setting->setArgument(p_argument);
    setting->setAlternateArgument(p_alternateArgument);
    setting->setHelp(p_help);
    // Passes the creator's reference to the list, so the returned pointer is only borrowed and the
    // overloads do not release it. The position matters: when two settings share an argument name,
    // the one added first receives the value.
    m_settings.pushBack(setting);
    return setting;
}

void SettingsHandler::addSetting(bool_t* p_variable, bool_t p_default, const String& p_extraText1,
                                 const String& p_extraText2, const String& p_environmentVariable,
                                 const String& p_confKey, const String& p_confSection, const String& p_argument,
                                 const String& p_negativeArgument, const String& p_alternateArgument,
                                 const String& p_alternateNegativeArgument, const String& p_help,
                                 const String& p_negativeHelp)
{
    SettingValue* setting = appendSetting(p_extraText1, p_extraText2, p_environmentVariable, p_confKey,
                                          p_confSection, p_argument, p_alternateArgument, p_help);
    setting->setVariable(p_variable, p_default);
    // Only bools get negative names, which matches selectCommandLineArgument: it looks at them for
    // this kind alone.
    setting->setNegativeArgument(p_negativeArgument);
    setting->setAlternateNegativeArgument(p_alternateNegativeArgument);
    setting->setNegativeHelp(p_negativeHelp);
}

// The type of the variable picks the setVariable overload, and through it the kind code, so the
// declaration of a number setting cannot name a kind that differs from its variable.
#define VEK_SETTINGS_HANDLER_ADD_NUMBER(p_type)                                                                     \
    void SettingsHandler::addSetting(p_type* p_variable, p_type p_default, p_type p_minimum, p_type p_maximum,      \
                                     const String& p_extraText1, const String& p_extraText2,                        \
                                     const String& p_environmentVariable, const String& p_confKey,                  \
                                     const String& p_confSection, const String& p_argument,                         \
                                     const String& p_alternateArgument, const String& p_help)                       \
    {                                                                                                               \
        SettingValue* setting = appendSetting(p_extraText1, p_extraText2, p_environmentVariable, p_confKey,         \
                                              p_confSection, p_argument, p_alternateArgument, p_help);              \
        setting->setVariable(p_variable, p_default, p_minimum, p_maximum);                                          \
    }

VEK_SETTINGS_HANDLER_ADD_NUMBER(int8_t)
VEK_SETTINGS_HANDLER_ADD_NUMBER(uint8_t)
VEK_SETTINGS_HANDLER_ADD_NUMBER(int16_t)
VEK_SETTINGS_HANDLER_ADD_NUMBER(uint16_t)
VEK_SETTINGS_HANDLER_ADD_NUMBER(int32_t)
VEK_SETTINGS_HANDLER_ADD_NUMBER(uint32_t)
VEK_SETTINGS_HANDLER_ADD_NUMBER(int64_t)
VEK_SETTINGS_HANDLER_ADD_NUMBER(uint64_t)
VEK_SETTINGS_HANDLER_ADD_NUMBER(float)
VEK_SETTINGS_HANDLER_ADD_NUMBER(double)

#undef VEK_SETTINGS_HANDLER_ADD_NUMBER

void SettingsHandler::addSetting(String* p_variable, const String& p_default, const String& p_extraText1,
                                 const String& p_extraText2, const String& p_environmentVariable,
                                 const String& p_confKey, const String& p_confSection, const String& p_argument,
                                 const String& p_alternateArgument, const String& p_help)
{
    // A string has no limits, so the two limit parameters of the number overloads are absent here.
    SettingValue* setting = appendSetting(p_extraText1, p_extraText2, p_environmentVariable, p_confKey,
                                          p_confSection, p_argument, p_alternateArgument, p_help);
    setting->setVariable(p_variable, p_default);
}

void SettingsHandler::addSetting(void* p_variable, const String& p_default, const String& p_extraText1,
                                 const String& p_extraText2, const String& p_environmentVariable,
                                 const String& p_confKey, const String& p_confSection, const String& p_argument,
                                 const String& p_alternateArgument, const String& p_help,
                                 SettingConverter p_converter)
{
    SettingValue* setting = appendSetting(p_extraText1, p_extraText2, p_environmentVariable, p_confKey,
                                          p_confSection, p_argument, p_alternateArgument, p_help);
    // The variable is untyped, so the converter must know what it points to; nothing here checks
    // that they fit together.
    setting->setVariable(p_variable, p_default, p_converter);
}

// Runs the sources from weakest to strongest. With a default of 5, a 7 in the first file and a 9
// in the environment, the variable ends as 9, unless the second file names it too. The first
// parameter is not used. A file that cannot be read is passed over and the result is still 1. The
// method is const because it changes the variables of the application and not the handler.
bool_t SettingsHandler::transfer(bool_t, const String& p_firstFile, bool_t p_useEnvironment,
                                 const String& p_secondFile) const
{
    // Done for all settings before any other source, so a variable that no source names still gets
    // a defined value, and values of an earlier transfer do not linger.
    for (auto it = m_settings.begin(); it != m_settings.end(); ++it) {
        VEK_ASSERT(*it != NULL);
        storeDefault(**it);
    }
    if (!p_firstFile.isEmpty()) {
        transferFromConf(p_firstFile);
    }
    if (p_useEnvironment) {
        for (auto it = m_settings.begin(); it != m_settings.end(); ++it) {
            VEK_ASSERT(*it != NULL);
            const String& name = (*it)->getEnvironmentVariable();
            if (name.isEmpty()) {
                continue;
            }
            const char* value = std::getenv(name.getData());
            // Null means that the variable is not set. One that is set but empty does count: it
            // stores an empty string, makes a bool false, and makes a number 0 before its limits
            // are applied.
            if (value != nullptr) {
                storeText(**it, String(value));
            }
        }
    }
    if (!p_secondFile.isEmpty()) {
        transferFromConf(p_secondFile);
    }
    return 1;
}

// Reads the whole file into memory, lets the parser split it into sections and pairs, and then
// looks up each setting. Returns 0 when the file cannot be opened or parsed; no variable has been
// touched by then, since values are stored only after parsing has succeeded.
bool_t SettingsHandler::transferFromConf(const String& p_fileName) const
{
    IInputStreamFile* inputStreamFile = vek_createObject<IInputStreamFile>();
    VEK_ASSERT(inputStreamFile != NULL);
    String path(p_fileName);
    path.convertBackslashesToSlashes();
    if (!inputStreamFile->open(path)) {
        VEK_LOG_DEBUG("Unable to open conf file %s for reading", path.getData());
        inputStreamFile->release();
        return 0;
    }
    Array<unsigned char>* bytes = new Array<unsigned char>();
    uint64_t size = inputStreamFile->getSize();
    size_t read = 0;
    // For an empty file, or when the memory cannot be had, nothing is read and the parser gets an
    // empty array.
    if (size != 0 && bytes->resize(static_cast<size_t>(size))) {
        read = inputStreamFile->read(bytes->getData(), static_cast<size_t>(size));
    }
    // Cuts the array to what was really read, so that the parser does not see leftover bytes after
    // a short read.
    bytes->resize(read);
    inputStreamFile->release();

    IConfigParser* configParser = vek_createObject<IConfigParser>();
    VEK_ASSERT(configParser != NULL);
    configParser->setData(bytes);
    // Ends this function's own hold on the array; from here on it is reached only through the
    // parser.
    bytes->release();
    if (!configParser->initialize()) {
        VEK_LOG_WARN("Unable to initialize config parser");
        configParser->release();
        return 0;
    }
    if (!configParser->parse()) {
        VEK_LOG_WARN("Unable to parse config");
        configParser->release();
        return 0;
    }

    // "section.key" to the first pair of that section and key.
    HashMap<String, ConfigPair*> pairs;
    // The sections and their pairs belong to the parser, and the map takes no references on them,
    // so the parser has to stay alive until the last lookup is done.
    const List<ConfigSection*>& sections = configParser->getSections();
    for (auto it2 = sections.begin(); it2 != sections.end(); ++it2) {
        VEK_ASSERT(*it2 != NULL);
        const List<ConfigPair*>& sectionPairs = (*it2)->getPairs();
        for (auto it3 = sectionPairs.begin(); it3 != sectionPairs.end(); ++it3) {
            VEK_ASSERT(*it3 != NULL);
            // Section "video" with key "width" becomes "video.width". The settings below build
            // their key in the same way, and the two must stay alike for the lookup to work.
            String key((*it2)->getName());
            key += ".";
            key += (*it3)->getKey();
            pairs.insert(key, *it3);
        }
    }
    for (auto it = m_settings.begin(); it != m_settings.end(); ++it) {
        VEK_ASSERT(*it != NULL);
        const SettingValue& setting = **it;
        // A setting needs both names to take part in files; leaving either one empty keeps it out
        // of them.
        if (setting.getConfKey().isEmpty() || setting.getConfSection().isEmpty()) {
            continue;
        }
        String key(setting.getConfSection());
        key += ".";
        key += setting.getConfKey();
        auto it4 = pairs.find(key);
        if (it4 == pairs.end()) {
            continue;
        }
        VEK_ASSERT(it4->m_second != NULL);
        storePair(setting, *it4->m_second);
    }
    // Drops the pointers to the pairs before the release of the parser can end the life of the
    // pairs.
    pairs.clear();
    configParser->release();
    return 1;
}

// Offers one argument to the settings in the order they were added; the first match takes it. For
// a setting with a value, p_index moves on to that value: for "-w", "640" with p_index at 0, it
// becomes 1 and "640" is stored. The caller can then go on after p_index. Returns 0 when no usable
// setting has that name or when its value is missing.
bool_t SettingsHandler::selectCommandLineArgument(const String& p_argument, size_t& p_index,
                                                  const Array<String>& p_arguments) const
{
    for (auto it = m_settings.begin(); it != m_settings.end(); ++it) {
        VEK_ASSERT(*it != NULL);
        const SettingValue& setting = **it;
        if (!isUsable(setting)) {
            continue;
        }
        bool_t isBool = setting.getType() == VEK_VARIABLE_BOOL;
        // The order carries meaning: the names at 0 and 1 switch a bool on, those at 2 and 3
        // switch it off.
        const String* names[4] = {&setting.getArgument(), &setting.getAlternateArgument(),
                                  &setting.getNegativeArgument(), &setting.getAlternateNegativeArgument()};
        // Other kinds stop after the two positive names, as a negative form makes sense for a bool
        // only.
        size_t nameCount = isBool ? 4 : 2;
        for (size_t index = 0; index < nameCount; ++index) {
            if (!(*names[index] == p_argument)) {
                continue;
            }
            // A bool takes its value from the name itself, so p_index stays and the next argument
            // is not consumed.
            if (isBool) {
                *static_cast<bool_t*>(setting.getVariablePointer()) = index < 2 ? 1 : 0;
                return 1;
            }
            // The next argument is taken as the value whatever it looks like, even if it is the
            // name of another setting. When the name comes last, p_index is left at the size of
            // the array and nothing is stored.
            ++p_index;
            if (p_index >= p_arguments.getSize()) {
                return 0;
            }
            storeText(setting, const_cast<Array<String>&>(p_arguments).getData()[p_index]);
            return 1;
        }
    }
    return 0;
}

// Walks the list twice, because the column width must be known before the first line is printed.
// With a minimum of 10 and "-f --fullscreen" as the longest names, the width becomes 15.
bool_t SettingsHandler::printCommandLineArguments(uint32_t p_minimumWidth) const
{
    size_t width = p_minimumWidth;
    for (auto it = m_settings.begin(); it != m_settings.end(); ++it) {
        VEK_ASSERT(*it != NULL);
        const SettingValue& setting = **it;
        size_t length = joinNames(setting.getArgument(), setting.getAlternateArgument()).getLength();
        // The width takes in the names of all settings, including those that print no line for
        // want of a help text.
        width = length > width ? length : width;
        if (setting.getType() == VEK_VARIABLE_BOOL) {
            length = joinNames(setting.getNegativeArgument(), setting.getAlternateNegativeArgument()).getLength();
            width = length > width ? length : width;
        }
    }
    for (auto it = m_settings.begin(); it != m_settings.end(); ++it) {
        const SettingValue& setting = **it;
        VariableTypeEnum type = setting.getType();
        String names = joinNames(setting.getArgument(), setting.getAlternateArgument());
        if (!setting.getHelp().isEmpty() && !names.isEmpty()) {
            // The labels all have the same length, so the help texts start in one column. A kind
            // other than string and bool gets the number label.
            const char* label = type == VEK_VARIABLE_STRING ? " string : "
                                : (type == VEK_VARIABLE_BOOL ? "        : " : " number : ");
            printHelpLine(names, width, label, setting.getHelp());
        }
        // The negative form has a help text of its own, so a bool can print two lines, one line,
        // or none.
        if (type == VEK_VARIABLE_BOOL && !setting.getNegativeHelp().isEmpty()) {
            String negativeNames = joinNames(setting.getNegativeArgument(), setting.getAlternateNegativeArgument());
            printHelpLine(negativeNames, width, "        : ", setting.getNegativeHelp());
        }
    }
    std::fflush(stdout);
    return 1;
}

SettingsHandlerReserved* SettingsHandler::getSettingsHandlerReserved()
{
    // The handler keeps ownership; the pointer is valid only as long as the handler exists.
    return m_settingsHandlerReserved;
}

}  // namespace vek
