/*
 * Expands the includes of a C source into one output text and records spans that lead from output
 * lines back to the source name and line. expandIncludes starts expandSource on the outer text;
 * for a quoted include that calls includeQuotedSource, which gets the text from the resolver and
 * calls expandSource again one level deeper. The known angle-bracket headers are inserted from a
 * table instead. All steps share one AnsiCIncludeExpansion, which holds the output, its line
 * counter, the open sources and the limits. A failure returns 0 through every level, and
 * expandIncludes then gives null.
 */
#include "vek_language/ansi_c/vek_ansi_c_includes.h"

#include "vek_common/parsing/vek_i_text_parser.h"
#include "vek_common/parsing/vek_parser_log_message.h"
#include "vek_common/text/vek_text_position.h"
#include "vek_language/ansi_c/vek_ansi_c_line_splices.h"

#include <cstring>

namespace vek {

namespace {

// One line without a line feed, so inserting it does not move the lines that follow. It declares
// the size_t that the flagged headers below use.
const char kAnsiCHeaderPreamble[] = "typedef unsigned long size_t;enum { NULL = 0 };";

// Also free of line feeds. Besides declarations it defines two static functions over the __vek_
// calls; vek_gui_wait_event fills the event only when the status is positive.
const char kAnsiCFormsHeader[] =
    "typedef unsigned int vek_form; typedef enum { VEK_BUTTON_CLICKED = 1, VEK_TEXT_CHANGED, "
    "VEK_FORM_CLOSED } vek_event_type; typedef struct { vek_event_type type; vek_form form; const "
    "char *widget; } vek_event; int vek_gui_init(void); vek_form vek_form_open(const char *skin, "
    "const char *page); int vek_form_close(vek_form form); int vek_widget_set_text(vek_form form, "
    "const char *widget, const char *text); const char *__vek_widget_text(vek_form form, const char "
    "*widget, unsigned int capacity); int __vek_wait_event(int *form, int *type); const char "
    "*__vek_event_widget(void); static int vek_widget_get_text(vek_form form, const char *widget, "
    "char *text, unsigned int capacity) { const char *source; unsigned int i; if (!text || !capacity) "
    "return -1; source = __vek_widget_text(form, widget, capacity); if (!source) return -1; for (i = "
    "0; source[i]; ++i) text[i] = source[i]; text[i] = 0; return 0; } static int "
    "vek_gui_wait_event(vek_event *event) { int form, type, status; if (!event) return -1; status = "
    "__vek_wait_event(&form, &type); if (status > 0) { event->form = form; event->type = type; "
    "event->widget = __vek_event_widget(); } return status; }";

// An entry's index is also its bit in m_builtinMask, so indexes must stay below 32. The texts must
// not contain line feeds: expandSource records no span after inserting one. The last field asks
// for the preamble.
const AnsiCBuiltinHeader kAnsiCBuiltinHeaders[VEK_ANSI_C_BUILTIN_HEADER_COUNT] = {
    {"<stdio.h>",
     "int printf(const char *, ...); int scanf(const char *, ...); int puts(const char *); int putchar(int);", 0},
    {"<math.h>",
     "double sqrt(double); double pow(double, double); double fabs(double); double sin(double); double cos(double); "
     "double tan(double); double floor(double); double ceil(double);",
     0},
    {"<stdlib.h>",
     "int abs(int); void *malloc(size_t); void *calloc(size_t, size_t); void *realloc(void *, size_t); "
     "void free(void *);",
     1},
    {"<string.h>",
     "size_t strlen(const char *); int strcmp(const char *, const char *); void *memcpy(void *, const void *, "
     "size_t); void *memset(void *, int, size_t);",
     1},
    {"<veksketch.h>", kAnsiCFormsHeader, 0},
};

const char kAnsiCIncludeWord[] = "include";
const size_t kAnsiCIncludeWordLength = sizeof(kAnsiCIncludeWord) - 1;

// The line feed is left out on purpose: skipping blanks must not run on into the next line.
inline bool_t isIncludeBlank(char p_character)
{
    return p_character == ' ' || p_character == '\t' || p_character == '\v' || p_character == '\f';
}

// Code points from p_begin up to p_end.
uint64_t countIncludeColumn(const char* p_begin, const char* p_end)
{
    uint64_t count = 0;
    for (const char* at = p_begin; at < p_end; ++at) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a tab followed
        // by a two-byte character gives 2, not 3.
        if ((static_cast<unsigned char>(*at) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

// What may follow an include's name on its line: blanks, then the line's
// end, the text's end or a comment.
bool_t onlyCommentFollowsInclude(const char* p_at, const char* p_end)
{
    while (p_at < p_end && isIncludeBlank(*p_at)) {
        ++p_at;
    }
    if (p_at == p_end || *p_at == '\n') {
        return 1;
    }
    // The comment is only recognised here. expandSource resumes right after the name and scans it,
    // which matters for a block comment that runs over several lines.
    return *p_at == '/' && p_at + 1 < p_end && (p_at[1] == '/' || p_at[1] == '*');
}

// Output has to go through here or appendExpansionLineEnd: they keep m_outputLine equal to the
// line on which the next character will land, and both spans and messages rely on that.
void appendExpansionOutput(AnsiCIncludeExpansion& p_expansion, const char* p_text, size_t p_length)
{
    if (p_length == 0) {
        return;
    }
    p_expansion.m_output.pushBackUTF8SubString(p_text, p_length);
    const char* end = p_text + p_length;
    for (const char* at = p_text; at < end;) {
        const void* lineFeed = std::memchr(at, '\n', static_cast<size_t>(end - at));
        if (lineFeed == nullptr) {
            break;
        }
        ++p_expansion.m_outputLine;
        at = static_cast<const char*>(lineFeed) + 1;
    }
}

void appendExpansionLineEnd(AnsiCIncludeExpansion& p_expansion)
{
    p_expansion.m_output.pushBackAsciiCharacter('\n');
    ++p_expansion.m_outputLine;
}

// Counts bytes that an include brings in; false, reported, past the bound.
bool_t chargeIncludedBytes(AnsiCIncludeExpansion& p_expansion, uint64_t p_bytes, uint64_t p_column)
{
    // Compared by subtraction so that a huge p_bytes cannot overflow a sum. With 10 bytes left, 10
    // are accepted and 11 refused; a refused amount is not added, so m_includedBytes stays within
    // the bound. The outer source's own text is not charged.
    if (p_bytes > VEK_ANSI_C_MAX_INCLUDE_GROWTH - p_expansion.m_includedBytes) {
        return reportIncludeError(
            p_expansion, p_column,
            String::format("C include expansion exceeds %llu bytes",
                           static_cast<unsigned long long>(VEK_ANSI_C_MAX_INCLUDE_GROWTH)));
    }
    p_expansion.m_includedBytes += p_bytes;
    return 1;
}

// The header whose name stands at p_at, or -1.
int32_t findAnsiCBuiltinHeader(const char* p_at, const char* p_end, size_t& p_nameLength)
{
    for (size_t index = 0; index < VEK_ANSI_C_BUILTIN_HEADER_COUNT; ++index) {
        const size_t length = std::strlen(kAnsiCBuiltinHeaders[index].m_name);
        // The length test comes first so that memcmp does not read past the text. Each table name
        // includes its closing bracket, so <math.hpp> does not match <math.h>.
        if (static_cast<size_t>(p_end - p_at) >= length &&
            std::memcmp(p_at, kAnsiCBuiltinHeaders[index].m_name, length) == 0) {
            p_nameLength = length;
            return static_cast<int32_t>(index);
        }
    }
    return -1;
}

// A header goes in once per expansion; including it again succeeds and writes nothing, which keeps
// its definitions from being repeated.
bool_t insertAnsiCBuiltinHeader(AnsiCIncludeExpansion& p_expansion, size_t p_index, uint64_t p_column)
{
    const uint32_t bit = 1u << p_index;
    if ((p_expansion.m_builtinMask & bit) != 0) {
        return 1;
    }
    const AnsiCBuiltinHeader& header = kAnsiCBuiltinHeaders[p_index];
    // <stdlib.h> and <string.h> both ask for the preamble, but only the first of them brings it
    // in, since its enum must not be defined twice.
    const bool_t withPreamble = header.m_needsPreamble && !p_expansion.m_preambleInserted;
    const size_t textLength = std::strlen(header.m_text);
    const size_t preambleLength = withPreamble ? sizeof(kAnsiCHeaderPreamble) - 1 : 0;
    // Charged before anything is written, so a refused header leaves the output and the mask as
    // they were.
    if (!chargeIncludedBytes(p_expansion, textLength + preambleLength, p_column)) {
        return 0;
    }
    if (withPreamble) {
        appendExpansionOutput(p_expansion, kAnsiCHeaderPreamble, sizeof(kAnsiCHeaderPreamble) - 1);
        p_expansion.m_preambleInserted = 1;
    }
    appendExpansionOutput(p_expansion, header.m_text, textLength);
    p_expansion.m_builtinMask |= bit;
    return 1;
}

}  // namespace

// p_index must be below VEK_ANSI_C_BUILTIN_HEADER_COUNT.
const AnsiCBuiltinHeader& getAnsiCBuiltinHeader(size_t p_index)
{
    VEK_ASSERT(p_index < VEK_ANSI_C_BUILTIN_HEADER_COUNT);
    return kAnsiCBuiltinHeaders[p_index];
}

const char* getAnsiCHeaderPreamble()
{
    return kAnsiCHeaderPreamble;
}

// p_resolver may be null; quoted includes then fail as not found, while the built-in headers still
// work. The output and the counters start fresh only here, so an object serves one expansion.
AnsiCIncludeExpansion::AnsiCIncludeExpansion(ITextParser* p_outer, IncludeResolverFunction* p_resolver,
                                             void* p_resolverData, Array<AnsiCSourceSpan>* p_spans)
    : m_outer(p_outer),
      m_resolver(p_resolver),
      m_resolverData(p_resolverData),
      m_spans(p_spans),
      m_openIncludes(),
      m_output(),
      m_outputLine(1),
      m_builtinMask(0),
      m_preambleInserted(0),
      m_includedBytes(0),
      m_includeCount(0),
      m_includeLimit(VEK_ANSI_C_DEFAULT_INCLUDE_LIMIT)
{
    VEK_ASSERT(m_outer != NULL);
    VEK_ASSERT(m_spans != NULL);
}

// Gives null for null input or on failure. Otherwise the caller gets a reference of its own,
// either to a new array or, for empty input, to p_input itself; in that case no span is recorded.
Array<unsigned char>* expandIncludes(AnsiCIncludeExpansion& p_expansion, Array<unsigned char>* p_input)
{
    if (p_input == nullptr) {
        return nullptr;
    }
    if (p_input->getSize() == 0) {
        p_input->addRef();
        return p_input;
    }
    const String text = unfoldLineSplices(reinterpret_cast<const char*>(p_input->getData()), p_input->getSize());
    // The outer source has an empty name and depth 0, and is not entered in m_openIncludes.
    if (!expandSource(p_expansion, text, String(), 0)) {
        return nullptr;
    }
    Array<unsigned char>* output = new Array<unsigned char>();
    const size_t length = p_expansion.m_output.getLength();
    if (!output->resize(length)) {
        output->release();
        return nullptr;
    }
    if (length != 0) {
        std::memcpy(output->getData(), p_expansion.m_output.getData(), length);
    }
    return output;
}

// A span says that from the current output line on, the text comes from p_name starting at
// p_sourceLine.
bool_t recordSourceSpan(AnsiCIncludeExpansion& p_expansion, const String& p_name, uint64_t p_sourceLine)
{
    Array<AnsiCSourceSpan>& spans = *p_expansion.m_spans;
    const size_t size = spans.getSize();
    // There is one span per output line, and the later one wins. This happens when a source ends
    // right after its own include: its span and that of the source including it fall on the same
    // line.
    if (size != 0 && spans.getData()[size - 1].m_outputLine == p_expansion.m_outputLine) {
        spans.getData()[size - 1] = AnsiCSourceSpan(p_expansion.m_outputLine, p_sourceLine, p_name);
        return 1;
    }
    if (!spans.resize(size + 1)) {
        return 0;
    }
    spans.getData()[size] = AnsiCSourceSpan(p_expansion.m_outputLine, p_sourceLine, p_name);
    return 1;
}

// Returns 0 in every case, so that callers can return the result directly. The position is a line
// of the output, not of the source; the spans lead back to that.
bool_t reportIncludeError(AnsiCIncludeExpansion& p_expansion, uint64_t p_column, const String& p_message)
{
    // m_outputLine counts from 1, the position from 0. The test keeps 0 from wrapping round to a
    // huge line.
    const uint64_t line = p_expansion.m_outputLine != 0 ? p_expansion.m_outputLine - 1 : 0;
    const TextPosition position(line, p_column, nullptr, nullptr, nullptr);
    ParserLogMessage* message =
        new ParserLogMessage(position, position, ParserLogMessage::VEK_PARSER_LOG_ERROR, 0x000A, 0);
    message->m_text = p_message;
    p_expansion.m_outer->addLogMessage(message);
    message->release();
    return 0;
}

bool_t includeQuotedSource(AnsiCIncludeExpansion& p_expansion, const String& p_includingName,
                           const String& p_quotedName, uint32_t p_depth, uint64_t p_column)
{
    // Each include may bring in little, but a few sources that include
    // each other twice expand exponentially often before the text grows
    // past its bound.
    if (p_expansion.m_includeCount >= p_expansion.m_includeLimit) {
        return reportIncludeError(p_expansion, p_column,
                                  String::format("C include of '%s' exceeds the limit of %llu includes",
                                                 p_quotedName.getData(),
                                                 static_cast<unsigned long long>(p_expansion.m_includeLimit)));
    }
    // Counted before the lookup and not taken back afterwards: this limits the total of includes,
    // not the nesting.
    ++p_expansion.m_includeCount;
    String resolvedName;
    String resolvedText;
    // An empty resolved name counts as not found, because the check for circular includes needs a
    // name to tell sources apart.
    if (p_expansion.m_resolver == nullptr ||
        !p_expansion.m_resolver(p_expansion.m_resolverData, p_includingName, p_quotedName, resolvedName,
                                resolvedText) ||
        resolvedName.isEmpty()) {
        return reportIncludeError(p_expansion, p_column, String("C header '") + p_quotedName + "' was not found");
    }
    // Compared by resolved name, so two spellings of one source are recognised. Only sources still
    // open are in the set: including the same one twice in a row is allowed.
    if (p_expansion.m_openIncludes.contains(resolvedName)) {
        return reportIncludeError(p_expansion, p_column, String("Circular C include of '") + resolvedName + "'");
    }
    // Bounds the recursion between this function and expandSource.
    if (p_depth >= VEK_ANSI_C_MAX_INCLUDE_DEPTH) {
        return reportIncludeError(p_expansion, p_column, String("C include nesting limit exceeded"));
    }
    const String text = unfoldLineSplices(resolvedText.getData(), resolvedText.getLength());
    // The line end before the source, then the source.
    if (!chargeIncludedBytes(p_expansion, 1 + static_cast<uint64_t>(text.getLength()), p_column)) {
        return 0;
    }
    if (!p_expansion.m_openIncludes.pushBack(resolvedName)) {
        return 0;
    }
    // The included text starts on an output line of its own, since a span covers whole lines.
    appendExpansionLineEnd(p_expansion);
    bool_t result = expandSource(p_expansion, text, resolvedName, p_depth + 1);
    // Removed before the result is looked at, so the set matches the chain of open sources on
    // failure too.
    p_expansion.m_openIncludes.remove(resolvedName);
    if (!result) {
        return 0;
    }
    const String& output = p_expansion.m_output;
    // What follows the include needs a fresh line as well. Otherwise an included source ending in
    // a // comment without a line feed would swallow the rest of the including line.
    if (output.isEmpty() || output.getData()[output.getLength() - 1] != '\n') {
        if (!chargeIncludedBytes(p_expansion, 1, p_column)) {
            return 0;
        }
        appendExpansionLineEnd(p_expansion);
    }
    return 1;
}

// Scans the text once, tracking literals and comments so that an include inside them is left
// alone. Ordinary text is not copied character by character: copyFrom marks the start of the run
// not yet written, which is flushed at an include and at the end.
bool_t expandSource(AnsiCIncludeExpansion& p_expansion, const String& p_text, const String& p_name, uint32_t p_depth)
{
    if (!recordSourceSpan(p_expansion, p_name, 1)) {
        return 0;
    }
    const char* const begin = p_text.getData();
    const char* const end = begin + p_text.getLength();
    const char* copyFrom = begin;
    const char* lineStart = begin;
    uint64_t sourceLine = 1;
    bool_t atLineStart = 1;
    char quote = 0;
    bool_t inBlockComment = 0;
    const char* at = begin;
    while (at < end) {
        const char c = *at;
        // A literal ends with its line, so a stray apostrophe cannot hide the includes below it.
        // inBlockComment is kept, as comments may span lines.
        if (c == '\n') {
            atLineStart = 1;
            quote = 0;
            ++sourceLine;
            lineStart = ++at;
            continue;
        }
        if (inBlockComment) {
            if (c == '*' && at + 1 < end && at[1] == '/') {
                inBlockComment = 0;
                at += 2;
            } else {
                ++at;
            }
            continue;
        }
        if (quote != 0) {
            // Both characters are skipped, so \" does not close the literal. An escaped line feed
            // bypasses the branch above and has to be counted here.
            if (c == '\\' && at + 1 < end) {
                if (at[1] == '\n') {
                    ++sourceLine;
                    lineStart = at + 2;
                }
                at += 2;
                continue;
            }
            if (c == quote) {
                quote = 0;
            }
            ++at;
            continue;
        }
        if (c == '/' && at + 1 < end && at[1] == '*') {
            inBlockComment = 1;
            atLineStart = 0;
            at += 2;
            continue;
        }
        if (c == '/' && at + 1 < end && at[1] == '/') {
            const void* lineFeed = std::memchr(at, '\n', static_cast<size_t>(end - at));
            // Stops at the line feed, not after it, so that the branch above counts the line.
            // Quotes inside the comment open nothing.
            at = lineFeed != nullptr ? static_cast<const char*>(lineFeed) : end;
            continue;
        }
        if (c == '#' && atLineStart) {
            const char* word = at + 1;
            while (word < end && isIncludeBlank(*word)) {
                ++word;
            }
            if (static_cast<size_t>(end - word) >= kAnsiCIncludeWordLength &&
                std::memcmp(word, kAnsiCIncludeWord, kAnsiCIncludeWordLength) == 0) {
                const char* name = word + kAnsiCIncludeWordLength;
                while (name < end && isIncludeBlank(*name)) {
                    ++name;
                }
                const uint64_t column = countIncludeColumn(lineStart, at);
                if (name < end && *name == '"') {
                    const char* nameEnd = name + 1;
                    while (nameEnd < end && *nameEnd != '"' && *nameEnd != '\n') {
                        ++nameEnd;
                    }
                    // The text before the # is written first, even when the include turns out to
                    // be invalid: m_outputLine must be right for the message and the spans.
                    appendExpansionOutput(p_expansion, copyFrom, static_cast<size_t>(at - copyFrom));
                    // Refuses a name without a closing quote, an empty name, and anything but a
                    // comment after it. The test against end comes before nameEnd is read.
                    if (nameEnd == end || *nameEnd != '"' || nameEnd == name + 1 ||
                        !onlyCommentFollowsInclude(nameEnd + 1, end)) {
                        return reportIncludeError(p_expansion, column, String("Invalid quoted C include"));
                    }
                    const String quotedName(name + 1, static_cast<size_t>(nameEnd - name - 1));
                    if (!includeQuotedSource(p_expansion, p_name, quotedName, p_depth, column) ||
                        !recordSourceSpan(p_expansion, p_name, sourceLine)) {
                        return 0;
                    }
                    at = nameEnd + 1;
                    copyFrom = at;
                    atLineStart = 0;
                    continue;
                }
                size_t nameLength = 0;
                const int32_t header = findAnsiCBuiltinHeader(name, end, nameLength);
                // An unknown header, or a known one followed by other text, is not reported here.
                // It falls through and stays in the output as written.
                if (header >= 0 && onlyCommentFollowsInclude(name + nameLength, end)) {
                    appendExpansionOutput(p_expansion, copyFrom, static_cast<size_t>(at - copyFrom));
                    if (!insertAnsiCBuiltinHeader(p_expansion, static_cast<size_t>(header), column)) {
                        return 0;
                    }
                    // Moving copyFrom past the name drops the directive from the output; the rest
                    // of its line is still copied.
                    at = name + nameLength;
                    copyFrom = at;
                    atLineStart = 0;
                    continue;
                }
            }
            // Not an include: an ordinary character.
            atLineStart = 0;
            ++at;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
            atLineStart = 0;
        } else if (!isIncludeBlank(c)) {
            // Blanks leave atLineStart set, so an indented # can still begin an include.
            atLineStart = 0;
        }
        ++at;
    }
    // Writes the last run, which is the whole text when it has no includes.
    appendExpansionOutput(p_expansion, copyFrom, static_cast<size_t>(end - copyFrom));
    return 1;
}

}  // namespace vek
