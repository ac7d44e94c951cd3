// The system module's functions that other modules call through the
// application data's system table: display start, the dialog boxes and
// choosers, the secure-attention request and the font functions.
#ifndef VEK_COMMON_SYSTEM_VEK_SYSTEM_FUNCTIONS_H
#define VEK_COMMON_SYSTEM_VEK_SYSTEM_FUNCTIONS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/graphics/vek_color.h"
#include "vek_common/graphics/vek_font_description.h"
#include "vek_common/system/vek_font_face.h"
#include "vek_common/system/vek_font_family_info.h"
#include "vek_common/system/vek_font_size_metrics.h"
#include "vek_common/system/vek_glyph_bitmap_info.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

class ISystemDisplay;

// Slots of the system table: fourteen before its lock, one after.
enum SystemFunctionSlotEnum : uint32_t {
    VEK_SYSTEM_SLOT_START_SYSTEM_DISPLAY = 0,
    VEK_SYSTEM_SLOT_OPEN_FILE_DIALOG_BOX = 1,
    VEK_SYSTEM_SLOT_OPEN_MULTI_FILE_DIALOG_BOX = 2,
    VEK_SYSTEM_SLOT_SAVE_FILE_DIALOG_BOX = 3,
    VEK_SYSTEM_SLOT_CHOOSE_COLOR = 4,
    VEK_SYSTEM_SLOT_CHOOSE_FONT = 5,
    VEK_SYSTEM_SLOT_GET_FONT_DATA_FROM_DESCRIPTION = 6,
    VEK_SYSTEM_SLOT_SEND_SAS = 7,
    VEK_SYSTEM_SLOT_CREATE_FONT_FACE_FROM_DESCRIPTION = 8,
    VEK_SYSTEM_SLOT_DELETE_FONT_FACE = 9,
    VEK_SYSTEM_SLOT_SET_FONT_SIZE = 10,
    VEK_SYSTEM_SLOT_SET_CHAR_SIZE = 11,
    VEK_SYSTEM_SLOT_GET_FONT_SIZE_METRICS = 12,
    VEK_SYSTEM_SLOT_CONVERT_GLYPH_TO_BITMAP = 13,
    VEK_SYSTEM_SLOT_ENUMERATE_FONT_FAMILIES = 14,
};

// Display name (empty: the default display), shared. The caller owns the
// display.
typedef ISystemDisplay* (*StartSystemDisplayFunction)(const String&, bool_t);
// Title, filter, filter index, path, directory, two flags.
typedef bool_t (*OpenFileDialogBoxFunction)(const String&, const String&, uint32_t, String&, String&, bool_t, bool_t);
typedef bool_t (*OpenMultiFileDialogBoxFunction)(const String&, const String&, uint32_t, List<String>&, String&,
                                                 bool_t, bool_t);
typedef bool_t (*SaveFileDialogBoxFunction)(const String&, const String&, uint32_t, String&, String&, bool_t, bool_t,
                                            bool_t);
typedef bool_t (*ChooseColorFunction)(const ColorRGBA<float>&, ColorRGBA<float>&);
typedef bool_t (*ChooseFontFunction)(const FontDescription&, FontDescription&);
typedef bool_t (*GetFontDataFromDescriptionFunction)(const FontDescription&, Array<unsigned char>&);
typedef bool_t (*SendSASFunction)(bool_t);
typedef void* (*CreateFontFaceFromDescriptionFunction)(const FontDescription&);
typedef bool_t (*DeleteFontFaceFunction)(FontFace);
typedef bool_t (*SetFontSizeFunction)(FontFace, float);
typedef bool_t (*SetCharSizeFunction)(FontFace, float);
typedef bool_t (*GetFontSizeMetricsFunction)(FontFace, FontSizeMetrics&);
typedef GlyphBitmapInfo* (*ConvertGlyphToBitmapFunction)(FontFace, uint32_t, uint32_t);
typedef void (*EnumerateFontFamiliesFunction)(bool_t, List<FontFamilyInfo>&);

}  // namespace vek

// Each calls its table entry with its arguments unchanged (outside the
// table's lock) and returns the entry's result. Without application data, or
// with an empty entry, it logs one warning under "common" and returns false
// or null; a missing system table ends the process (assertion).
vek::ISystemDisplay* vek_system_startSystemDisplay(const vek::String& p_name, bool_t p_shared);
bool_t vek_system_openFileDialogBox(const vek::String& p_title, const vek::String& p_filter, uint32_t p_filterIndex,
                                    vek::String& p_path, vek::String& p_directory, bool_t p_first, bool_t p_second);
bool_t vek_system_openMultiFileDialogBox(const vek::String& p_title, const vek::String& p_filter,
                                         uint32_t p_filterIndex, vek::List<vek::String>& p_paths,
                                         vek::String& p_directory, bool_t p_first, bool_t p_second);
bool_t vek_system_saveFileDialogBox(const vek::String& p_title, const vek::String& p_filter, uint32_t p_filterIndex,
                                    vek::String& p_path, vek::String& p_directory, bool_t p_first, bool_t p_second,
                                    bool_t p_third);
bool_t vek_system_chooseColor(const vek::ColorRGBA<float>& p_initial, vek::ColorRGBA<float>& p_chosen);
bool_t vek_system_chooseFont(const vek::FontDescription& p_initial, vek::FontDescription& p_chosen);
bool_t vek_system_getFontDataFromDescription(const vek::FontDescription& p_description,
                                             vek::Array<unsigned char>& p_data);
bool_t vek_system_sendSAS(bool_t p_flag);
void* vek_system_createFontFaceFromDescription(const vek::FontDescription& p_description);
bool_t vek_system_deleteFontFace(vek::FontFace p_face);
bool_t vek_system_setFontSize(vek::FontFace p_face, float p_size);
bool_t vek_system_setCharSize(vek::FontFace p_face, float p_size);
bool_t vek_system_getFontSizeMetrics(vek::FontFace p_face, vek::FontSizeMetrics& p_metrics);
vek::GlyphBitmapInfo* vek_system_convertGlyphToBitmap(vek::FontFace p_face, uint32_t p_key, uint32_t p_margin);

// Empties the list, then calls the entry after the table's lock when there is
// application data with a system table and the entry is set; never logs.
void vek_system_getAvailableFonts(bool_t p_builtIn, vek::List<vek::FontFamilyInfo>& p_families);

#endif
