/* Exact-width integers of an LP64 target, for the generated test programs. */
#ifndef VEK_TEST_STDINT_H
#define VEK_TEST_STDINT_H

typedef signed char int8_t;
typedef short int16_t;
typedef int int32_t;
/* Under LP64 long has 64 bits; a target with a 32-bit long would need long long here. */
typedef long int64_t;
typedef unsigned char uint8_t;
typedef unsigned short uint16_t;
typedef unsigned int uint32_t;
typedef unsigned long uint64_t;

#define INT8_MIN (-127 - 1)
#define INT16_MIN (-32767 - 1)
/* The literal 2147483648 does not fit in int, so the minimum is computed from values that do. */
#define INT32_MIN (-2147483647 - 1)
#define INT64_MIN (-9223372036854775807L - 1)
#define INT8_MAX 127
#define INT16_MAX 32767
#define INT32_MAX 2147483647
#define INT64_MAX 9223372036854775807L
#define UINT8_MAX 255
#define UINT16_MAX 65535
#define UINT32_MAX 4294967295U
#define UINT64_MAX 18446744073709551615UL

#endif
