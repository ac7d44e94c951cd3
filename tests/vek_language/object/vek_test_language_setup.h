// The core test set-up with the language module started through its step,
// as a dependent module starts it.
#ifndef VEK_TEST_LANGUAGE_SETUP_H
#define VEK_TEST_LANGUAGE_SETUP_H

#include "vek_common/app/vek_application_data.h"
#include "vek_common/object/vek_registries.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_language/compilers/vek_program_compilers.h"
#include "vek_language/executors/vek_executors.h"
#include "vek_language/parsers/vek_program_binary_parser.h"
#include "vek_language/parsers/vek_program_text_parser.h"
#include "vek_language/programs/vek_binary_programs.h"
#include "vek_language/programs/vek_program.h"
#include "vek_language/programs/vek_text_programs.h"
#include "vek_language/vek_language_initialize.h"
#include "vek_language/writers/vek_program_writers.h"

namespace vek_test {

// A test that holds one of these can create language objects for as long as it lives. The base is
// told to start the core module first, on which the language module depends.
class LanguageSetup : public CoreSetup {
public:
    explicit LanguageSetup(bool p_logToFile = true) : CoreSetup(true, p_logToFile)
    {
        // An initialiser that is already entered is kept.
        if (get()->m_languageInitialize == nullptr) {
            get()->m_languageInitialize = &vek::languageInitialize;
        }
        // A failed start is recorded as a test failure but does not stop the constructor, because
        // the ASSERT macros return from the function and cannot be used in one.
        EXPECT_EQ(get()->languageInitialize(), 1);
    }
};

}  // namespace vek_test

#endif
