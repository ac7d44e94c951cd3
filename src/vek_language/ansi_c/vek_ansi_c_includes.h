// Include expansion of C script text: before tokenizing, each include
// directive is replaced by the text it names (one of five built-in headers,
// or a quoted source that the host's resolver supplies), and spans record
// which source and line every stretch of the result came from.
#ifndef VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_INCLUDES_H
#define VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_INCLUDES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/language/vek_i_ansi_c_parser.h"
#include "vek_common/text/vek_string.h"

namespace vek {

class ITextParser;

// Quoted includes nest at most this deep below the main text.
constexpr uint32_t VEK_ANSI_C_MAX_INCLUDE_DEPTH = 64;
// The bytes that includes may bring into one expansion: included sources
// (each time they are included), built-in headers and the line ends added
// around them. The output thus grows at most this much over the main text.
constexpr uint64_t VEK_ANSI_C_MAX_INCLUDE_GROWTH = 16777216;
constexpr size_t VEK_ANSI_C_BUILTIN_HEADER_COUNT = 5;

// A header recognised between angle brackets.
struct AnsiCBuiltinHeader {
    // With its angle brackets, as written in the directive.
    const char* m_name;
    const char* m_text;
    // The size_t and NULL preamble goes in before it, once per expansion.
    bool_t m_needsPreamble;
};

// p_index below VEK_ANSI_C_BUILTIN_HEADER_COUNT; bit p_index of the mask.
const AnsiCBuiltinHeader& getAnsiCBuiltinHeader(size_t p_index);
const char* getAnsiCHeaderPreamble();

// The state of one expansion.
class AnsiCIncludeExpansion {
public:
    // The spans are emptied by the caller; the diagnostics go to p_outer.
    AnsiCIncludeExpansion(ITextParser* p_outer, IncludeResolverFunction* p_resolver, void* p_resolverData,
                          Array<AnsiCSourceSpan>* p_spans);

    ITextParser* m_outer;
    IncludeResolverFunction* m_resolver;
    void* m_resolverData;
    Array<AnsiCSourceSpan>* m_spans;
    // Resolved names whose expansion is running.
    HashSet<String> m_openIncludes;
    String m_output;
    // The output line (from 1) the next character goes on.
    uint64_t m_outputLine;
    // Bit n: built-in header n is in the output.
    uint32_t m_builtinMask;
    bool_t m_preambleInserted;
    // Counted against VEK_ANSI_C_MAX_INCLUDE_GROWTH.
    uint64_t m_includedBytes;
    // The quoted includes met so far, and how many may be expanded
    // (VEK_ANSI_C_DEFAULT_INCLUDE_LIMIT unless the parser sets another).
    uint64_t m_includeCount;
    uint64_t m_includeLimit;
};

// A new array with the expanded text (no terminator); the input itself with
// one more reference when it is empty; null when the expansion failed (its
// diagnostics are in the log-message list).
Array<unsigned char>* expandIncludes(AnsiCIncludeExpansion& p_expansion, Array<unsigned char>* p_input);
// Appends the source (line splices already removed) to the output with its
// directives expanded; p_depth 0 for the main text.
bool_t expandSource(AnsiCIncludeExpansion& p_expansion, const String& p_text, const String& p_name, uint32_t p_depth);
// Resolves and expands one quoted include of the source p_includingName,
// which stands at p_depth; p_column locates the diagnostics.
bool_t includeQuotedSource(AnsiCIncludeExpansion& p_expansion, const String& p_includingName,
                           const String& p_quotedName, uint32_t p_depth, uint64_t p_column);
// The span from the current output line on comes from that line of the
// source; false when the span array cannot grow.
bool_t recordSourceSpan(AnsiCIncludeExpansion& p_expansion, const String& p_name, uint64_t p_sourceLine);
// An error (code 0x000A) at the line before the current output line and
// the column, without source text or excerpt; always false.
bool_t reportIncludeError(AnsiCIncludeExpansion& p_expansion, uint64_t p_column, const String& p_message);

}  // namespace vek

#endif
