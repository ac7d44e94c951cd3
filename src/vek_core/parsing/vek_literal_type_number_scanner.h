// Incremental form of the number continuation test, so that reading a
// number costs time in proportion to its length.
#ifndef VEK_CORE_PARSING_VEK_LITERAL_TYPE_NUMBER_SCANNER_H
#define VEK_CORE_PARSING_VEK_LITERAL_TYPE_NUMBER_SCANNER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"

namespace vek {

class LiteralTypeDescriptor;
template <typename T>
class List;

// Answers, for a number text that grows one character at a time, what
// vek_acceptsNumberBeginning answers for the whole text, keeping per
// descriptor the little state the test needs instead of rescanning.
class NumberLiteralScanner {
public:
    NumberLiteralScanner();
    NumberLiteralScanner(const NumberLiteralScanner&) = delete;
    NumberLiteralScanner& operator=(const NumberLiteralScanner&) = delete;

    // Starts an empty number text. The list must stay unchanged until the
    // next begin.
    void begin(const List<LiteralTypeDescriptor>& p_descriptors);

    // p_text holds the number text so far followed by one more character of
    // p_added bytes (p_length in all). Returns whether that candidate passes
    // the continuation test; when it does, the character joins the text.
    // Each call must pass the text of the previous successful one extended.
    bool_t extend(const char* p_text, size_t p_length, size_t p_added);

private:
    // Left-to-right scan of a descriptor's body: it fails for good at the
    // first byte its grammar refuses, so a body prefix passes exactly when
    // it is no longer than m_passLength.
    struct BodyScan {
        uint64_t m_passLength;
        bool_t m_failed;
        bool_t m_seenDigit;
        bool_t m_seenPoint;
        bool_t m_seenExponent;
        char m_previous;
    };
    // One prefix choice of one number descriptor.
    struct PrefixState {
        const LiteralTypeDescriptor* m_descriptor;
        uint32_t m_prefixIndex;
        // The text no longer starts like the prefix.
        bool_t m_dead;
        BodyScan m_scan;
    };

    static void feedBody(const LiteralTypeDescriptor& p_descriptor, BodyScan& p_scan, char p_byte);
    static bool_t acceptsWithState(const PrefixState& p_state, const char* p_text, size_t p_length);
    // State of the built-in classifier's partial test after one more byte.
    static uint8_t nextBuiltInState(uint8_t p_state, char p_byte);
    static bool_t isBuiltInAccepting(uint8_t p_state);

    Array<PrefixState> m_states;
    Array<PrefixState> m_pending;
    uint8_t m_builtInState;
};

}  // namespace vek

#endif
