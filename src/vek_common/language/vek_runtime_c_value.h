// What a C script and the application exchange: the values handed to and
// returned by host functions, the host function type and its binding, and
// the console and cancel callbacks of the C script executor.
#ifndef VEK_COMMON_LANGUAGE_VEK_RUNTIME_C_VALUE_H
#define VEK_COMMON_LANGUAGE_VEK_RUNTIME_C_VALUE_H

#include <cstdint>

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/text/vek_string.h"

namespace vek {

// Which field of a RuntimeCValue holds the value.
enum RuntimeCValueKindEnum : uint32_t {
    // No value: void results; pointers, functions and aggregates.
    RUNTIME_C_VALUE_NONE = 0,
    RUNTIME_C_VALUE_INT = 1,
    RUNTIME_C_VALUE_DOUBLE = 2,
    RUNTIME_C_VALUE_STRING = 3,
    RUNTIME_C_VALUE_INT_REFERENCE = 4,
    RUNTIME_C_VALUE_LONG = 5,
    RUNTIME_C_VALUE_UNSIGNED_LONG = 6,
    RUNTIME_C_VALUE_LONG_DOUBLE = 7,
};

// A value of a host call; the default is kind int holding 0.
struct RuntimeCValue {
    uint32_t m_kind = RUNTIME_C_VALUE_INT;
    int32_t m_intValue = 0;
    double m_doubleValue = 0.0;
    String m_string;
    // The int storage of a script object (kind int reference).
    int32_t* m_intReference = nullptr;
    int64_t m_longValue = 0;
    uint64_t m_unsignedLongValue = 0;
    long double m_longDoubleValue = 0.0L;
    // An AnsiCBuiltinTypeEnum; 0 is the kind's default type.
    uint32_t m_builtinType = 0;
};

// A native function called by name from a script: its user data, the
// arguments in source order, the result (preset to int 0) and an error text
// (empty on entry). False ends the run.
typedef bool_t RuntimeCHostFunction(void* p_userData, Array<RuntimeCValue>* p_arguments, RuntimeCValue* p_result,
                                    String* p_error);

struct RuntimeCHostBinding {
    RuntimeCHostFunction* m_function = nullptr;
    void* m_userData = nullptr;
};

// Console output of a script: false when the text could not be written.
typedef bool_t RuntimeOutputCallback(void* p_userData, const String& p_text);
// Console input: the next character 0..255, any other value ends the input.
typedef int RuntimeInputCallback(void* p_userData);
// True cancels the run.
typedef bool_t RuntimeCancelCallback(void* p_userData);

}  // namespace vek

#endif
