// VEK_TEST_ADDRESS_SANITIZER is defined (1) in a build with AddressSanitizer.
#ifndef VEK_TEST_ADDRESS_SANITIZER_H
#define VEK_TEST_ADDRESS_SANITIZER_H

#if defined(__SANITIZE_ADDRESS__)
#define VEK_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEK_TEST_ADDRESS_SANITIZER 1
#endif
#endif

#endif
