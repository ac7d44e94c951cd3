// Environment variables read and written as typed values.
#ifndef VEK_COMMON_OS_VEK_ENVIRONMENT_H
#define VEK_COMMON_OS_VEK_ENVIRONMENT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

// False, the value untouched, when the variable is unset. Numbers are read
// as base-10 integers (the 32-bit form keeps the low 32 bits) or by
// vek_parseDouble; text that is no number reads as 0.
bool_t vek_getEnvironmentVariable(const vek::String& p_name, vek::String& p_value);
bool_t vek_getEnvironmentVariable(const vek::String& p_name, uint32_t& p_value);
bool_t vek_getEnvironmentVariable(const vek::String& p_name, uint64_t& p_value);
bool_t vek_getEnvironmentVariable(const vek::String& p_name, float& p_value);
bool_t vek_getEnvironmentVariable(const vek::String& p_name, double& p_value);

// An existing variable is replaced only with p_overwrite (otherwise it stays
// and the call still succeeds). False when the system refuses the name (for
// instance one holding '='). Numbers are written as decimal text.
bool_t vek_setEnvironmentVariable(const vek::String& p_name, const vek::String& p_value, bool_t p_overwrite);
bool_t vek_setEnvironmentVariable(const vek::String& p_name, uint32_t p_value, bool_t p_overwrite);
bool_t vek_setEnvironmentVariable(const vek::String& p_name, uint64_t p_value, bool_t p_overwrite);
bool_t vek_setEnvironmentVariable(const vek::String& p_name, float p_value, bool_t p_overwrite);
bool_t vek_setEnvironmentVariable(const vek::String& p_name, double p_value, bool_t p_overwrite);

#endif
