#include "vek_common/system/vek_system_functions.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"

namespace {

// The entry of p_slot, or null after the warning of the missing application
// data or of the empty entry (p_failure is "FALSE" or "NULL", its last word).
template <typename F>
F systemEntry(uint32_t p_slot, const char* p_name, const char* p_signature, const char* p_failure)
{
    vek::ApplicationData* appData = vek_getApplicationData();
    if (appData == nullptr) {
        vek_log("common", 0, 2, p_signature, "Application data is NULL, cannot execute call %s. Return FALSE",
                p_name);
        return nullptr;
    }
    if (appData->m_system == nullptr) {
        vek_assertionFailed("common", p_signature, "appData->m_system != NULL");
    }
    const F function = appData->m_system->getEntry<F>(p_slot);
    if (function == nullptr) {
        vek_log("common", 0, 2, p_signature, "Function pointer %s is NULL, unable to execute. Return %s", p_name,
                p_failure);
    }
    return function;
}

}  // namespace

vek::ISystemDisplay* vek_system_startSystemDisplay(const vek::String& p_name, bool_t p_shared)
{
    const auto function = systemEntry<vek::StartSystemDisplayFunction>(
        vek::VEK_SYSTEM_SLOT_START_SYSTEM_DISPLAY, "startSystemDisplay", __PRETTY_FUNCTION__, "NULL");
    return function != nullptr ? function(p_name, p_shared) : nullptr;
}

bool_t vek_system_openFileDialogBox(const vek::String& p_title, const vek::String& p_filter, uint32_t p_filterIndex,
                                    vek::String& p_path, vek::String& p_directory, bool_t p_first, bool_t p_second)
{
    const auto function = systemEntry<vek::OpenFileDialogBoxFunction>(
        vek::VEK_SYSTEM_SLOT_OPEN_FILE_DIALOG_BOX, "openFileDialogBox", __PRETTY_FUNCTION__, "FALSE");
    return function != nullptr ? function(p_title, p_filter, p_filterIndex, p_path, p_directory, p_first, p_second)
                               : 0;
}

bool_t vek_system_openMultiFileDialogBox(const vek::String& p_title, const vek::String& p_filter,
                                         uint32_t p_filterIndex, vek::List<vek::String>& p_paths,
                                         vek::String& p_directory, bool_t p_first, bool_t p_second)
{
    const auto function = systemEntry<vek::OpenMultiFileDialogBoxFunction>(
        vek::VEK_SYSTEM_SLOT_OPEN_MULTI_FILE_DIALOG_BOX, "openMultiFileDialogBox", __PRETTY_FUNCTION__, "FALSE");
    return function != nullptr ? function(p_title, p_filter, p_filterIndex, p_paths, p_directory, p_first, p_second)
                               : 0;
}

bool_t vek_system_saveFileDialogBox(const vek::String& p_title, const vek::String& p_filter, uint32_t p_filterIndex,
                                    vek::String& p_path, vek::String& p_directory, bool_t p_first, bool_t p_second,
                                    bool_t p_third)
{
    const auto function = systemEntry<vek::SaveFileDialogBoxFunction>(
        vek::VEK_SYSTEM_SLOT_SAVE_FILE_DIALOG_BOX, "saveFileDialogBox", __PRETTY_FUNCTION__, "FALSE");
    return function != nullptr
               ? function(p_title, p_filter, p_filterIndex, p_path, p_directory, p_first, p_second, p_third)
               : 0;
}

bool_t vek_system_chooseColor(const vek::ColorRGBA<float>& p_initial, vek::ColorRGBA<float>& p_chosen)
{
    const auto function = systemEntry<vek::ChooseColorFunction>(vek::VEK_SYSTEM_SLOT_CHOOSE_COLOR, "chooseColor",
                                                                __PRETTY_FUNCTION__, "FALSE");
    return function != nullptr ? function(p_initial, p_chosen) : 0;
}

bool_t vek_system_chooseFont(const vek::FontDescription& p_initial, vek::FontDescription& p_chosen)
{
    const auto function = systemEntry<vek::ChooseFontFunction>(vek::VEK_SYSTEM_SLOT_CHOOSE_FONT, "chooseFont",
                                                               __PRETTY_FUNCTION__, "FALSE");
    return function != nullptr ? function(p_initial, p_chosen) : 0;
}

bool_t vek_system_getFontDataFromDescription(const vek::FontDescription& p_description,
                                             vek::Array<unsigned char>& p_data)
{
    const auto function = systemEntry<vek::GetFontDataFromDescriptionFunction>(
        vek::VEK_SYSTEM_SLOT_GET_FONT_DATA_FROM_DESCRIPTION, "getFontDataFromDescription", __PRETTY_FUNCTION__,
        "FALSE");
    return function != nullptr ? function(p_description, p_data) : 0;
}

bool_t vek_system_sendSAS(bool_t p_flag)
{
    const auto function =
        systemEntry<vek::SendSASFunction>(vek::VEK_SYSTEM_SLOT_SEND_SAS, "sendSAS", __PRETTY_FUNCTION__, "FALSE");
    return function != nullptr ? function(p_flag) : 0;
}

void* vek_system_createFontFaceFromDescription(const vek::FontDescription& p_description)
{
    const auto function = systemEntry<vek::CreateFontFaceFromDescriptionFunction>(
        vek::VEK_SYSTEM_SLOT_CREATE_FONT_FACE_FROM_DESCRIPTION, "createFontFaceFromDescription",
        __PRETTY_FUNCTION__, "FALSE");
    return function != nullptr ? function(p_description) : nullptr;
}

bool_t vek_system_deleteFontFace(vek::FontFace p_face)
{
    const auto function = systemEntry<vek::DeleteFontFaceFunction>(vek::VEK_SYSTEM_SLOT_DELETE_FONT_FACE,
                                                                   "deleteFontFace", __PRETTY_FUNCTION__, "FALSE");
    return function != nullptr ? function(p_face) : 0;
}

bool_t vek_system_setFontSize(vek::FontFace p_face, float p_size)
{
    const auto function = systemEntry<vek::SetFontSizeFunction>(vek::VEK_SYSTEM_SLOT_SET_FONT_SIZE, "setFontSize",
                                                                __PRETTY_FUNCTION__, "FALSE");
    return function != nullptr ? function(p_face, p_size) : 0;
}

bool_t vek_system_setCharSize(vek::FontFace p_face, float p_size)
{
    const auto function = systemEntry<vek::SetCharSizeFunction>(vek::VEK_SYSTEM_SLOT_SET_CHAR_SIZE, "setCharSize",
                                                                __PRETTY_FUNCTION__, "FALSE");
    return function != nullptr ? function(p_face, p_size) : 0;
}

bool_t vek_system_getFontSizeMetrics(vek::FontFace p_face, vek::FontSizeMetrics& p_metrics)
{
    const auto function = systemEntry<vek::GetFontSizeMetricsFunction>(
        vek::VEK_SYSTEM_SLOT_GET_FONT_SIZE_METRICS, "getFontSizeMetrics", __PRETTY_FUNCTION__, "FALSE");
    return function != nullptr ? function(p_face, p_metrics) : 0;
}

vek::GlyphBitmapInfo* vek_system_convertGlyphToBitmap(vek::FontFace p_face, uint32_t p_key, uint32_t p_margin)
{
    const auto function = systemEntry<vek::ConvertGlyphToBitmapFunction>(
        vek::VEK_SYSTEM_SLOT_CONVERT_GLYPH_TO_BITMAP, "convertGlyphToBitmap", __PRETTY_FUNCTION__, "FALSE");
    return function != nullptr ? function(p_face, p_key, p_margin) : nullptr;
}

void vek_system_getAvailableFonts(bool_t p_builtIn, vek::List<vek::FontFamilyInfo>& p_families)
{
    p_families.clear();
    vek::ApplicationData* appData = vek_getApplicationData();
    if (appData == nullptr || appData->m_system == nullptr) {
        return;
    }
    const auto function =
        appData->m_system->getEntry<vek::EnumerateFontFamiliesFunction>(vek::VEK_SYSTEM_SLOT_ENUMERATE_FONT_FAMILIES);
    if (function != nullptr) {
        function(p_builtIn, p_families);
    }
}
