// How GoogleTest prints framework values in failure messages.
#ifndef VEK_TEST_PRINTING_H
#define VEK_TEST_PRINTING_H

#include "vek_common/guids/vek_guid.h"
#include "vek_common/text/vek_string.h"

#include <ostream>
#include <string>

namespace vek {

inline void PrintTo(const String& p_string, std::ostream* p_stream)
{
    *p_stream << '"' << std::string(p_string.getData(), p_string.getLength()) << '"';
}

}  // namespace vek

// GUIDs in their text form.
inline void PrintTo(const GUID_t& p_guid, std::ostream* p_stream)
{
    *p_stream << vek_convertGUIDToString(p_guid).getData();
}

#endif
