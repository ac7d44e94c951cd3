// The pipeline stages a shader is compiled for.
#ifndef VEK_COMMON_LANGUAGE_VEK_SHADER_STAGE_H
#define VEK_COMMON_LANGUAGE_VEK_SHADER_STAGE_H

#include <cstdint>

namespace vek {

enum ShaderStageEnum : uint32_t {
    // No stage: the second stage value of a single-stage compilation.
    SHADER_STAGE_NONE = 0,
    SHADER_STAGE_VERTEX = 1,
    SHADER_STAGE_FRAGMENT = 2,
    SHADER_STAGE_COMPUTE = 3,
    SHADER_STAGE_GEOMETRY = 4,
    SHADER_STAGE_TESSELLATION_CONTROL = 5,
    SHADER_STAGE_TESSELLATION_EVALUATION = 6,
};

}  // namespace vek

#endif
