// One font family offered by the system module's family listing.
#ifndef VEK_COMMON_SYSTEM_VEK_FONT_FAMILY_INFO_H
#define VEK_COMMON_SYSTEM_VEK_FONT_FAMILY_INFO_H

#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

struct FontFamilyInfo {
    // The name to show.
    String m_name;
    // The FontDescription family that selects this family.
    String m_family;
    // Bit i set when style i is present (0 regular, 1 bold, 2 italic, 3 both).
    uint32_t m_styleMask = 0;
};

}  // namespace vek

#endif
