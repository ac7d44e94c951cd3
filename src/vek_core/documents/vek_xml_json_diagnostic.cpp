/*
 * Turns a byte position in a text into a logged error: one scan from the start finds the line, a
 * second over that line the column, and an excerpt cut around the byte becomes the context.
 */
#include "vek_core/documents/vek_xml_json_diagnostic.h"

#include "vek_common/parsing/vek_parser_log_message.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/text/vek_text_position.h"

#include <cstring>

namespace {

const size_t kExcerptHalf = 40;

inline bool isContinuationByte(char p_byte)
{
    return (static_cast<unsigned char>(p_byte) & 0xC0) == 0x80;
}

}  // namespace

void vek_addTextParseError(vek::ITextParser& p_parser, const char* p_begin, const char* p_end, const char* p_at,
                           int32_t p_code, const char* p_message)
{
    // Only errors reach here, so counting from the start costs nothing in
    // a parse that succeeds.
    uint64_t line = 0;
    const char* lineStart = p_begin;
    // A line feed at p_at itself is not counted: it belongs to the line it ends.
    for (const char* p = p_begin; p < p_at; ++p) {
        if (*p == '\n') {
            ++line;
            lineStart = p + 1;
        }
    }
    uint64_t column = 0;
    for (const char* p = lineStart; p < p_at; ++p) {
        // A two-byte character before p_at adds 1 to the column, not 2.
        if (!isContinuationByte(*p)) {
            ++column;
        }
    }
    const vek::TextPosition position(line, column, p_begin, p_end, p_at);

    const char* excerptStart = p_at - lineStart > static_cast<ptrdiff_t>(kExcerptHalf) ? p_at - kExcerptHalf : lineStart;
    // With p_at 100 bytes into its line the cut falls at byte 60, perhaps inside a character; its
    // remaining bytes are skipped.
    while (excerptStart < p_at && isContinuationByte(*excerptStart)) {
        ++excerptStart;
    }
    size_t after = static_cast<size_t>(p_end - p_at);
    // When p_at is p_end nothing is left to search and the excerpt stops there.
    const void* lineFeed = after != 0 ? std::memchr(p_at, '\n', after) : nullptr;
    const char* lineEnd = lineFeed != nullptr ? static_cast<const char*>(lineFeed) : p_end;
    const char* excerptEnd = lineEnd - p_at > static_cast<ptrdiff_t>(kExcerptHalf) ? p_at + kExcerptHalf : lineEnd;

    vek::ParserLogMessage* message =
        new vek::ParserLogMessage(position, position, vek::ParserLogMessage::VEK_PARSER_LOG_ERROR, p_code, 0);
    message->m_text = p_message;
    message->m_sourceText.assignFormat("%llu: ", static_cast<unsigned long long>(line + 1));
    message->m_sourceText.pushBackUTF8SubString(excerptStart, static_cast<size_t>(excerptEnd - excerptStart));
    p_parser.addLogMessage(message);
    message->release();
}
