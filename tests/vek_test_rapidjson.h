#ifndef VEK_TEST_RAPIDJSON_H
#define VEK_TEST_RAPIDJSON_H

// RapidJSON, the independent reader of the JSON forms. Its stack adds offsets
// to its null pointer before its first allocation (internal/stack.h,
// Reserve), which clang's UndefinedBehaviorSanitizer reports: its functions
// go without that one check, so that the files using it still compile in
// their area's unity batches.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((no_sanitize("pointer-overflow"))), apply_to = function)
#endif
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#if defined(__clang__)
#pragma clang attribute pop
#endif

#endif
