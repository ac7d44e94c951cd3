// The code types of the typed programs and their converters between a type
// number and its name (binary encodings store the number, text encodings
// the name).
#ifndef VEK_COMMON_LANGUAGE_VEK_PROGRAM_TYPES_H
#define VEK_COMMON_LANGUAGE_VEK_PROGRAM_TYPES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

enum ExecutableTextProgramTypeEnum : uint32_t {
    EXECUTABLE_TEXT_PROGRAM_TYPE_ANSI_C = 0,
    EXECUTABLE_TEXT_PROGRAM_TYPE_CPP = 1,
    EXECUTABLE_TEXT_PROGRAM_TYPE_CSHARP = 2,
    EXECUTABLE_TEXT_PROGRAM_TYPE_JAVA = 3,
    EXECUTABLE_TEXT_PROGRAM_TYPE_CHAI = 4,
    EXECUTABLE_TEXT_PROGRAM_TYPE_JAVASCRIPT = 5,
    EXECUTABLE_TEXT_PROGRAM_TYPE_PYTHON2 = 6,
    EXECUTABLE_TEXT_PROGRAM_TYPE_PYTHON3 = 7,
    EXECUTABLE_TEXT_PROGRAM_TYPE_LUA = 8,
    EXECUTABLE_TEXT_PROGRAM_TYPE_ANSI_C_HEADER = 9,
};

enum ExecutableBinaryProgramTypeEnum : uint32_t {
    EXECUTABLE_BINARY_PROGRAM_TYPE_ASM = 0,
};

enum ShaderBinaryProgramTypeEnum : uint32_t {
    SHADER_BINARY_PROGRAM_TYPE_SPIRV = 0,
};

enum ShaderTextProgramTypeEnum : uint32_t {
    SHADER_TEXT_PROGRAM_TYPE_GLSL = 0,
    SHADER_TEXT_PROGRAM_TYPE_HLSL = 1,
    SHADER_TEXT_PROGRAM_TYPE_SPIRV_ASM = 2,
};

}  // namespace vek

// The serializers' converter form: with p_toValue 1 the exact name (case
// matters) gives its number in p_value; with 0 the number gives its name in
// p_text. False, with the output unchanged, for a name or number the
// enumeration lacks. Safe from any thread.
bool_t vek_convertExecutableTextProgramTypeEnum(vek::String& p_text, uint8_t& p_value, bool_t p_toValue);
bool_t vek_convertExecutableBinaryProgramTypeEnum(vek::String& p_text, uint8_t& p_value, bool_t p_toValue);
bool_t vek_convertShaderBinaryProgramTypeEnum(vek::String& p_text, uint8_t& p_value, bool_t p_toValue);
bool_t vek_convertShaderTextProgramTypeEnum(vek::String& p_text, uint8_t& p_value, bool_t p_toValue);

#endif
