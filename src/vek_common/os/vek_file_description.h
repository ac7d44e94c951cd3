// One entry of a directory listing.
#ifndef VEK_COMMON_OS_VEK_FILE_DESCRIPTION_H
#define VEK_COMMON_OS_VEK_FILE_DESCRIPTION_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

namespace vek {

struct FileDescription {
    // The listed directory (with a final '/') followed by the entry's name.
    String m_path;
    // After following symbolic links.
    bool_t m_isDirectory = 0;
    int64_t m_size = 0;
    // Seconds since the epoch.
    int64_t m_statusChangeTime = 0;
    int64_t m_accessTime = 0;
    int64_t m_modificationTime = 0;
};

}  // namespace vek

#endif
