// The operations the four typed program interfaces add before their
// accessor.
#ifndef VEK_COMMON_LANGUAGE_VEK_TYPED_PROGRAM_OPERATIONS_H
#define VEK_COMMON_LANGUAGE_VEK_TYPED_PROGRAM_OPERATIONS_H

#include <cstdint>

// The code type, a value of the class's type enumeration; setType stores any
// value unchecked, and the encodings keep its low 8 bits (field "type").
#define VEK_I_TYPED_PROGRAM_OPERATIONS(X) \
    X(uint32_t, getType, (), (), const)   \
    X(void, setType, (uint32_t p_type), (p_type), )

#endif
