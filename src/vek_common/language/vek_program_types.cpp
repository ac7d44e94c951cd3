/*
 * Converts program type numbers to their names and back, with one function per type enumeration.
 * Each function draws on a name array and a range entry that refers to it; the macro wraps the
 * range in a table and builds the conversion maps from that table.
 */
#include "vek_common/language/vek_program_types.h"

#include "vek_common/geometry/vek_enum_converter_maps.h"
#include "vek_common/geometry/vek_geometry_enum_tables.h"

namespace vek {

namespace {

// A name's position is its number in ExecutableTextProgramTypeEnum: CPP is 1 and ANSI_C_HEADER is
// 9. Reordering or renaming entries would change how already encoded programs are read.
const char* const kExecutableTextProgramTypeNames[] = {"ANSI_C",     "CPP",     "CSHARP",  "JAVA", "CHAI",
                                                       "JAVASCRIPT", "PYTHON2", "PYTHON3", "LUA",  "ANSI_C_HEADER"};
const char* const kExecutableBinaryProgramTypeNames[] = {"ASM"};
const char* const kShaderBinaryProgramTypeNames[] = {"SPIRV"};
const char* const kShaderTextProgramTypeNames[] = {"GLSL", "HLSL", "SPIRV_ASM"};

// The 10 equals the number of names in the array, as do the 1, 1 and 3 below for theirs, so it has
// to change together with the array.
const EnumNameRange kExecutableTextProgramTypeRanges[] = {{0, 10, kExecutableTextProgramTypeNames}};
const EnumNameRange kExecutableBinaryProgramTypeRanges[] = {{0, 1, kExecutableBinaryProgramTypeNames}};
const EnumNameRange kShaderBinaryProgramTypeRanges[] = {{0, 1, kShaderBinaryProgramTypeNames}};
const EnumNameRange kShaderTextProgramTypeRanges[] = {{0, 3, kShaderTextProgramTypeNames}};

}  // namespace

}  // namespace vek

// The maps are built on the first call (other first callers wait) and kept
// for the whole process.
#define VEK_DEFINE_PROGRAM_TYPE_CONVERTER(p_function, p_ranges)                                   \
    bool_t p_function(vek::String& p_text, uint8_t& p_value, bool_t p_toValue)                    \
    {                                                                                             \
        static const vek::EnumNameTable s_table = {vek::p_ranges, 1};                             \
        static vek::EnumConverterMaps& s_maps = *new vek::EnumConverterMaps(s_table);             \
        return s_maps.convert(p_text, p_value, p_toValue);                                        \
    }

// The range is named without vek:: because the macro adds that prefix, which reaches the unnamed
// namespace from out here.
VEK_DEFINE_PROGRAM_TYPE_CONVERTER(vek_convertExecutableTextProgramTypeEnum, kExecutableTextProgramTypeRanges)
VEK_DEFINE_PROGRAM_TYPE_CONVERTER(vek_convertExecutableBinaryProgramTypeEnum, kExecutableBinaryProgramTypeRanges)
VEK_DEFINE_PROGRAM_TYPE_CONVERTER(vek_convertShaderBinaryProgramTypeEnum, kShaderBinaryProgramTypeRanges)
VEK_DEFINE_PROGRAM_TYPE_CONVERTER(vek_convertShaderTextProgramTypeEnum, kShaderTextProgramTypeRanges)
