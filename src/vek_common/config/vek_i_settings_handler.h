// Declared settings, each bound to an application variable, filled from
// defaults, configuration files, the environment and the command line.
#ifndef VEK_COMMON_CONFIG_VEK_I_SETTINGS_HANDLER_H
#define VEK_COMMON_CONFIG_VEK_I_SETTINGS_HANDLER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

// The operations of ISettingsHandler, in order (vek_operation_lists.h).
#define VEK_I_SETTINGS_HANDLER_OPERATIONS(X)                                                                    \
    /* Bool settings also have names (and help) that set them false. */                                         \
    X(void, addSetting, (bool_t* p_variable, bool_t p_default, const String& p_extraText1,                      \
      const String& p_extraText2, const String& p_environmentVariable, const String& p_confKey,                 \
      const String& p_confSection, const String& p_argument, const String& p_negativeArgument,                  \
      const String& p_alternateArgument, const String& p_alternateNegativeArgument, const String& p_help,       \
      const String& p_negativeHelp), (p_variable, p_default, p_extraText1, p_extraText2, p_environmentVariable, \
      p_confKey, p_confSection, p_argument, p_negativeArgument, p_alternateArgument,                            \
      p_alternateNegativeArgument, p_help, p_negativeHelp), )                                                   \
    X(void, addSetting, (int8_t* p_variable, int8_t p_default, int8_t p_minimum, int8_t p_maximum,              \
      const String& p_extraText1, const String& p_extraText2, const String& p_environmentVariable,              \
      const String& p_confKey, const String& p_confSection, const String& p_argument,                           \
      const String& p_alternateArgument, const String& p_help), (p_variable, p_default, p_minimum, p_maximum,   \
      p_extraText1, p_extraText2, p_environmentVariable, p_confKey, p_confSection, p_argument,                  \
      p_alternateArgument, p_help), )                                                                           \
    X(void, addSetting, (uint8_t* p_variable, uint8_t p_default, uint8_t p_minimum, uint8_t p_maximum,          \
      const String& p_extraText1, const String& p_extraText2, const String& p_environmentVariable,              \
      const String& p_confKey, const String& p_confSection, const String& p_argument,                           \
      const String& p_alternateArgument, const String& p_help), (p_variable, p_default, p_minimum, p_maximum,   \
      p_extraText1, p_extraText2, p_environmentVariable, p_confKey, p_confSection, p_argument,                  \
      p_alternateArgument, p_help), )                                                                           \
    X(void, addSetting, (int16_t* p_variable, int16_t p_default, int16_t p_minimum, int16_t p_maximum,          \
      const String& p_extraText1, const String& p_extraText2, const String& p_environmentVariable,              \
      const String& p_confKey, const String& p_confSection, const String& p_argument,                           \
      const String& p_alternateArgument, const String& p_help), (p_variable, p_default, p_minimum, p_maximum,   \
      p_extraText1, p_extraText2, p_environmentVariable, p_confKey, p_confSection, p_argument,                  \
      p_alternateArgument, p_help), )                                                                           \
    X(void, addSetting, (uint16_t* p_variable, uint16_t p_default, uint16_t p_minimum, uint16_t p_maximum,      \
      const String& p_extraText1, const String& p_extraText2, const String& p_environmentVariable,              \
      const String& p_confKey, const String& p_confSection, const String& p_argument,                           \
      const String& p_alternateArgument, const String& p_help), (p_variable, p_default, p_minimum, p_maximum,   \
      p_extraText1, p_extraText2, p_environmentVariable, p_confKey, p_confSection, p_argument,                  \
      p_alternateArgument, p_help), )                                                                           \
    X(void, addSetting, (int32_t* p_variable, int32_t p_default, int32_t p_minimum, int32_t p_maximum,          \
      const String& p_extraText1, const String& p_extraText2, const String& p_environmentVariable,              \
      const String& p_confKey, const String& p_confSection, const String& p_argument,                           \
      const String& p_alternateArgument, const String& p_help), (p_variable, p_default, p_minimum, p_maximum,   \
      p_extraText1, p_extraText2, p_environmentVariable, p_confKey, p_confSection, p_argument,                  \
      p_alternateArgument, p_help), )                                                                           \
    X(void, addSetting, (uint32_t* p_variable, uint32_t p_default, uint32_t p_minimum, uint32_t p_maximum,      \
      const String& p_extraText1, const String& p_extraText2, const String& p_environmentVariable,              \
      const String& p_confKey, const String& p_confSection, const String& p_argument,                           \
      const String& p_alternateArgument, const String& p_help), (p_variable, p_default, p_minimum, p_maximum,   \
      p_extraText1, p_extraText2, p_environmentVariable, p_confKey, p_confSection, p_argument,                  \
      p_alternateArgument, p_help), )                                                                           \
    X(void, addSetting, (int64_t* p_variable, int64_t p_default, int64_t p_minimum, int64_t p_maximum,          \
      const String& p_extraText1, const String& p_extraText2, const String& p_environmentVariable,              \
      const String& p_confKey, const String& p_confSection, const String& p_argument,                           \
      const String& p_alternateArgument, const String& p_help), (p_variable, p_default, p_minimum, p_maximum,   \
      p_extraText1, p_extraText2, p_environmentVariable, p_confKey, p_confSection, p_argument,                  \
      p_alternateArgument, p_help), )                                                                           \
    X(void, addSetting, (uint64_t* p_variable, uint64_t p_default, uint64_t p_minimum, uint64_t p_maximum,      \
      const String& p_extraText1, const String& p_extraText2, const String& p_environmentVariable,              \
      const String& p_confKey, const String& p_confSection, const String& p_argument,                           \
      const String& p_alternateArgument, const String& p_help), (p_variable, p_default, p_minimum, p_maximum,   \
      p_extraText1, p_extraText2, p_environmentVariable, p_confKey, p_confSection, p_argument,                  \
      p_alternateArgument, p_help), )                                                                           \
    X(void, addSetting, (float* p_variable, float p_default, float p_minimum, float p_maximum,                  \
      const String& p_extraText1, const String& p_extraText2, const String& p_environmentVariable,              \
      const String& p_confKey, const String& p_confSection, const String& p_argument,                           \
      const String& p_alternateArgument, const String& p_help), (p_variable, p_default, p_minimum, p_maximum,   \
      p_extraText1, p_extraText2, p_environmentVariable, p_confKey, p_confSection, p_argument,                  \
      p_alternateArgument, p_help), )                                                                           \
    X(void, addSetting, (double* p_variable, double p_default, double p_minimum, double p_maximum,              \
      const String& p_extraText1, const String& p_extraText2, const String& p_environmentVariable,              \
      const String& p_confKey, const String& p_confSection, const String& p_argument,                           \
      const String& p_alternateArgument, const String& p_help), (p_variable, p_default, p_minimum, p_maximum,   \
      p_extraText1, p_extraText2, p_environmentVariable, p_confKey, p_confSection, p_argument,                  \
      p_alternateArgument, p_help), )                                                                           \
    X(void, addSetting, (String* p_variable, const String& p_default, const String& p_extraText1,               \
      const String& p_extraText2, const String& p_environmentVariable, const String& p_confKey,                 \
      const String& p_confSection, const String& p_argument, const String& p_alternateArgument,                 \
      const String& p_help), (p_variable, p_default, p_extraText1, p_extraText2, p_environmentVariable,         \
      p_confKey, p_confSection, p_argument, p_alternateArgument, p_help), )                                     \
    /* The text goes, upper-cased, through p_converter into the variable. */                                    \
    X(void, addSetting, (void* p_variable, const String& p_default, const String& p_extraText1,                 \
      const String& p_extraText2, const String& p_environmentVariable, const String& p_confKey,                 \
      const String& p_confSection, const String& p_argument, const String& p_alternateArgument,                 \
      const String& p_help, SettingConverter p_converter), (p_variable, p_default, p_extraText1, p_extraText2,  \
      p_environmentVariable, p_confKey, p_confSection, p_argument, p_alternateArgument, p_help, p_converter), ) \
    /* Every variable back to its default, then the first file (when named),                                    \
       the environment (when p_useEnvironment), the second file (when named).                                   \
       p_unused has no effect. Always 1. */                                                                     \
    X(bool_t, transfer, (bool_t p_unused, const String& p_firstFile, bool_t p_useEnvironment,                   \
      const String& p_secondFile), (p_unused, p_firstFile, p_useEnvironment, p_secondFile), const)              \
    /* Prints one line per setting with names and help on the standard                                          \
       output, the names padded to a common width (at least p_minimumWidth). */                                 \
    X(bool_t, printCommandLineArguments, (uint32_t p_minimumWidth), (p_minimumWidth), const)                    \
    /* Applies p_arguments[p_index] when it is a setting's name (the first                                      \
       declared setting with that name): a bool name sets its setting; any                                      \
       other name takes the next argument as its value, advancing p_index to                                    \
       it (also past the end, and then 0 is returned). */                                                       \
    X(bool_t, selectCommandLineArgument, (const String& p_argument, size_t& p_index,                            \
      const Array<String>& p_arguments), (p_argument, p_index, p_arguments), const)                             \
    X(SettingsHandlerReserved*, getSettingsHandlerReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(SettingsHandlerReserved, SettingsHandler, CopyablePartSteps)

template <typename T>
class Array;

// Called with the setting's text (upper-cased), the bound variable and a
// flag that is always 1 (text to value); its result is not used.
typedef bool_t (*SettingConverter)(String& p_text, void* p_variable, bool_t p_toValue);

// Texts of a setting: two extra texts kept for the caller, the environment
// variable's name, the key and section in configuration files ("width" in
// "[video]"), the command-line names and the help texts. An empty name or
// key takes no part in its source. Numbers are kept within [minimum,
// maximum] (a minimum above the maximum wins), also when both are 0.
//
// The variables belong to the application and must outlive the handler's
// use of them. transfer, selectCommandLineArgument and
// printCommandLineArguments see the settings declared before the call.
class ISettingsHandler : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_SETTINGS_HANDLER_CLASS_GUID; }

    VEK_I_SETTINGS_HANDLER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::ISettingsHandler* vek_createObject<vek::ISettingsHandler>()
{
    return vek_createCoreObjectFromSlot<vek::ISettingsHandler>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_SETTINGS_HANDLER,
                                                               "SettingsHandler");
}

#endif
