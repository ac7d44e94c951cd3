/* Only the output function the generated test programs call. */
#ifndef VEK_TEST_STDIO_H
#define VEK_TEST_STDIO_H

int printf(const char *, ...);

#endif
