// "settings.xml": the game's display mode and size and its three volumes,
// read once at start-up and written by the settings menus.
#ifndef GAME_PERSISTENCE_QUORVANTIS_SETTINGS_H
#define GAME_PERSISTENCE_QUORVANTIS_SETTINGS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

#include <cstddef>
#include <cstdint>

namespace vek {
class XmlElement;
}  // namespace vek

namespace quorvantis {

inline constexpr uint32_t kMaximumDisplaySize = 16384;
inline constexpr uint32_t kMaximumVolume = 100;
// A settings file is at most this long.
inline constexpr size_t kSettingsMaximumSize = 4094;
inline constexpr const char* kSettingsNotSavedNotice = "Settings could not be saved.";

// m_width and m_height are both 0 (the desktop's resolution) or both set.
struct GameSettings {
    bool_t m_fullscreen = 1;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    int32_t m_masterVolume = 100;  // percent
    int32_t m_soundsVolume = 100;
    int32_t m_musicVolume = 100;

    bool operator==(const GameSettings& p_other) const = default;
};

// Sets the defaults, then takes each value of the file that is well-formed
// and in range. Never fails and never logs: no path, no file, an unreadable,
// empty or oversized file, malformed XML, another top element or version
// keep the defaults.
void readGameSettings(GameSettings& p_settings, const vek::String& p_path);

// The attribute's text (exact, case-sensitive name), or an empty text when
// the element is null or has no such attribute.
vek::String getXmlAttributeText(const vek::XmlElement* p_element, const char* p_name);

// The attribute as a number of decimal digits only (leading zeros allowed)
// not above the maximum, else the default.
uint32_t getXmlAttributeNumber(const vek::XmlElement* p_element, const char* p_name, uint32_t p_default,
                               uint32_t p_maximum);

// The file's five lines (LF ends) for the settings.
vek::String formatSettingsText(const GameSettings& p_settings);

// Replaces the file at the path with the settings' text (writeFileAtomically);
// the notice becomes empty on success and kSettingsNotSavedNotice on
// failure (an empty path included). Logs nothing.
void saveSettings(const vek::String& p_settingsPath, const GameSettings& p_settings, vek::String& p_displayNotice);

}  // namespace quorvantis

#endif
