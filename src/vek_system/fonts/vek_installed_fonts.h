// The index of the font files installed under the user's and the system's
// data directories, by family name and style.
#ifndef VEK_SYSTEM_FONTS_VEK_INSTALLED_FONTS_H
#define VEK_SYSTEM_FONTS_VEK_INSTALLED_FONTS_H

#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

// The best face found for one style of a family.
struct InstalledStyle {
    // Canonical directory path with its '/' followed by the file name.
    String m_path;
    int64_t m_faceIndex = 0;
    // Weight distance; INT32_MAX while empty.
    int32_t m_score = INT32_MAX;
};

struct InstalledFamily {
    // By style index: 0 regular, 1 bold, 2 italic, 3 bold italic.
    InstalledStyle m_styles[4];
    // Bit i set when slot i holds a face.
    uint32_t m_styleMask = 0;
};

typedef HashMap<String, InstalledFamily> InstalledFamilyMap;

// The index, built by the first caller (others wait); read only afterwards.
// Empty without a FreeType library object.
const InstalledFamilyMap& vek_getInstalledFamilies();

// The font directories from HOME, XDG_DATA_HOME and XDG_DATA_DIRS, in search
// order.
void vek_getFontDirectories(List<String>& p_directories);

// Indexes the fonts of one directory tree into p_families; a directory
// already in p_visited (by canonical path) is not scanned again.
void vek_scanFontDirectory(const String& p_path, HashSet<String>& p_visited, InstalledFamilyMap& p_families);

}  // namespace vek

#endif
