// Byte output shared by the text writers.
#ifndef VEK_CORE_IO_VEK_TEXT_OUTPUT_H
#define VEK_CORE_IO_VEK_TEXT_OUTPUT_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/text/vek_string.h"

#include <cstddef>

namespace vek {

// One level of indentation of the XML and JSON writers.
inline constexpr char TEXT_INDENT_STEP[] = "    ";
inline constexpr size_t TEXT_INDENT_STEP_LENGTH = sizeof(TEXT_INDENT_STEP) - 1;

inline void appendOutput(Array<unsigned char>& p_output, const char* p_bytes, size_t p_count)
{
    if (p_count != 0) {
        p_output.pushBack(reinterpret_cast<const unsigned char*>(p_bytes), p_count);
    }
}

inline void appendOutput(Array<unsigned char>& p_output, const String& p_text)
{
    appendOutput(p_output, p_text.getData(), p_text.getLength());
}

}  // namespace vek

#endif
