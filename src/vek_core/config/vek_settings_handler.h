// The core module's settings handler.
#ifndef VEK_CORE_CONFIG_VEK_SETTINGS_HANDLER_H
#define VEK_CORE_CONFIG_VEK_SETTINGS_HANDLER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/config/vek_i_settings_handler.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/config/vek_setting_value.h"
#include "vek_core/object/vek_object_class.h"
#include "vek_core/object/vek_object.h"

namespace vek {
class SettingsHandler;
}  // namespace vek

// "SettingsHandler", the type name of the class: the same object on every call.
const vek::String& vek_getVariableTypeName(const vek::SettingsHandler*);

namespace vek {

class SettingsHandler;

class SettingsHandlerCoreReserved final : public CopyableObjectPartReserved<SettingsHandler, SettingsHandlerReserved> {
public:
    using CopyableObjectPartReserved::CopyableObjectPartReserved;
};

// How a text becomes a setting's value:
// - bool: true when the text reads as the integer 1 (files, environment);
//   on the command line its names set it without a value.
// - integers: a base-10 integer (leading blanks and a sign allowed, read up
//   to the first other character, 0 without digits); a number outside the
//   setting's type is logged and replaced by the type's nearest bound.
// - float, double: vek_parseDouble; out of the type's range likewise.
// - String: the text; converted text: the text upper-cased, through the
//   converter.
// Numbers are then kept within the setting's limits. A configuration file
// fills numbers and bools only from number values and texts only from text
// values; the first pair of a section and key wins. Settings without a
// variable take part in nothing.
class SettingsHandler : public Object, public virtual ISettingsHandler {
public:
    SettingsHandler();
    ~SettingsHandler() override;

    VEK_OBJECT_IDENTITY(SettingsHandler)
    // init_Backwards has nothing to set; release_Backwards releases the
    // settings.
    VEK_OBJECT_CLEARING(SettingsHandler)
    // copy_Backwards: the Object part only; a copy has no settings.
    VEK_OBJECT_COPYING(SettingsHandler)

    // ISettingsHandler.
    void addSetting(bool_t* p_variable, bool_t p_default, const String& p_extraText1, const String& p_extraText2,
                    const String& p_environmentVariable, const String& p_confKey, const String& p_confSection,
                    const String& p_argument, const String& p_negativeArgument, const String& p_alternateArgument,
                    const String& p_alternateNegativeArgument, const String& p_help,
                    const String& p_negativeHelp) override;
    void addSetting(int8_t* p_variable, int8_t p_default, int8_t p_minimum, int8_t p_maximum,
                    const String& p_extraText1, const String& p_extraText2, const String& p_environmentVariable,
                    const String& p_confKey, const String& p_confSection, const String& p_argument,
                    const String& p_alternateArgument, const String& p_help) override;
    void addSetting(uint8_t* p_variable, uint8_t p_default, uint8_t p_minimum, uint8_t p_maximum,
                    const String& p_extraText1, const String& p_extraText2, const String& p_environmentVariable,
                    const String& p_confKey, const String& p_confSection, const String& p_argument,
                    const String& p_alternateArgument, const String& p_help) override;
    void addSetting(int16_t* p_variable, int16_t p_default, int16_t p_minimum, int16_t p_maximum,
                    const String& p_extraText1, const String& p_extraText2, const String& p_environmentVariable,
                    const String& p_confKey, const String& p_confSection, const String& p_argument,
                    const String& p_alternateArgument, const String& p_help) override;
    void addSetting(uint16_t* p_variable, uint16_t p_default, uint16_t p_minimum, uint16_t p_maximum,
                    const String& p_extraText1, const String& p_extraText2, const String& p_environmentVariable,
                    const String& p_confKey, const String& p_confSection, const String& p_argument,
                    const String& p_alternateArgument, const String& p_help) override;
    void addSetting(int32_t* p_variable, int32_t p_default, int32_t p_minimum, int32_t p_maximum,
                    const String& p_extraText1, const String& p_extraText2, const String& p_environmentVariable,
                    const String& p_confKey, const String& p_confSection, const String& p_argument,
                    const String& p_alternateArgument, const String& p_help) override;
    void addSetting(uint32_t* p_variable, uint32_t p_default, uint32_t p_minimum, uint32_t p_maximum,
                    const String& p_extraText1, const String& p_extraText2, const String& p_environmentVariable,
                    const String& p_confKey, const String& p_confSection, const String& p_argument,
                    const String& p_alternateArgument, const String& p_help) override;
    void addSetting(int64_t* p_variable, int64_t p_default, int64_t p_minimum, int64_t p_maximum,
                    const String& p_extraText1, const String& p_extraText2, const String& p_environmentVariable,
                    const String& p_confKey, const String& p_confSection, const String& p_argument,
                    const String& p_alternateArgument, const String& p_help) override;
    void addSetting(uint64_t* p_variable, uint64_t p_default, uint64_t p_minimum, uint64_t p_maximum,
                    const String& p_extraText1, const String& p_extraText2, const String& p_environmentVariable,
                    const String& p_confKey, const String& p_confSection, const String& p_argument,
                    const String& p_alternateArgument, const String& p_help) override;
    void addSetting(float* p_variable, float p_default, float p_minimum, float p_maximum,
                    const String& p_extraText1, const String& p_extraText2, const String& p_environmentVariable,
                    const String& p_confKey, const String& p_confSection, const String& p_argument,
                    const String& p_alternateArgument, const String& p_help) override;
    void addSetting(double* p_variable, double p_default, double p_minimum, double p_maximum,
                    const String& p_extraText1, const String& p_extraText2, const String& p_environmentVariable,
                    const String& p_confKey, const String& p_confSection, const String& p_argument,
                    const String& p_alternateArgument, const String& p_help) override;
    void addSetting(String* p_variable, const String& p_default, const String& p_extraText1,
                    const String& p_extraText2, const String& p_environmentVariable, const String& p_confKey,
                    const String& p_confSection, const String& p_argument, const String& p_alternateArgument,
                    const String& p_help) override;
    void addSetting(void* p_variable, const String& p_default, const String& p_extraText1,
                    const String& p_extraText2, const String& p_environmentVariable, const String& p_confKey,
                    const String& p_confSection, const String& p_argument, const String& p_alternateArgument,
                    const String& p_help, SettingConverter p_converter) override;
    bool_t transfer(bool_t p_unused, const String& p_firstFile, bool_t p_useEnvironment,
                    const String& p_secondFile) const override;
    bool_t printCommandLineArguments(uint32_t p_minimumWidth) const override;
    bool_t selectCommandLineArgument(const String& p_argument, size_t& p_index,
                                     const Array<String>& p_arguments) const override;
    SettingsHandlerReserved* getSettingsHandlerReserved() override;

    // Fills the settings from one configuration file; false (nothing
    // changed) when it cannot be opened, initialized or parsed.
    bool_t transferFromConf(const String& p_fileName) const;

protected:
    List<SettingValue*> m_settings;
    SettingsHandlerReserved* m_settingsHandlerReserved;

private:
    // Creates a setting with the texts that every kind has and appends it.
    SettingValue* appendSetting(const String& p_extraText1, const String& p_extraText2,
                                const String& p_environmentVariable, const String& p_confKey,
                                const String& p_confSection, const String& p_argument,
                                const String& p_alternateArgument, const String& p_help);
};

}  // namespace vek

#endif
