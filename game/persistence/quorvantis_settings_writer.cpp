/*
 * Writes the settings as the small XML document that readGameSettings understands, and reports the
 * outcome through a notice text. Element names, attribute names, the version and the word
 * "windowed" must match the reader, which ignores what it does not recognize without an error.
 */
#include "game/persistence/quorvantis_settings.h"

#include "game/persistence/quorvantis_atomic_file.h"

namespace quorvantis {

vek::String formatSettingsText(const GameSettings& p_settings)
{
    // Values are not range-checked here. A master volume of 120 is written as it is, and the next
    // start reads it back as the default 100.
    return vek::String::format("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<quorvantisSettings version=\"1\">\n"
                               "  <display mode=\"%s\" width=\"%u\" height=\"%u\"/>\n"
                               "  <audio master=\"%d\" sounds=\"%d\" music=\"%d\"/>\n"
                               "</quorvantisSettings>\n",
                               p_settings.m_fullscreen ? "fullscreen" : "windowed", p_settings.m_width,
                               p_settings.m_height, p_settings.m_masterVolume, p_settings.m_soundsVolume,
                               p_settings.m_musicVolume);
}

void saveSettings(const vek::String& p_settingsPath, const GameSettings& p_settings, vek::String& p_displayNotice)
{
    const vek::String text = formatSettingsText(p_settings);
    if (writeFileAtomically(p_settingsPath, text.getData(), text.getLength())) {
        p_displayNotice.clear();
    } else {
        p_displayNotice = kSettingsNotSavedNotice;
    }
}

}  // namespace quorvantis
