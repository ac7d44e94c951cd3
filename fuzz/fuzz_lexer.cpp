// Lexer on arbitrary bytes under the configuration set-up, a C-like set-up
// and set-ups taken from the input itself: every token views bytes inside
// the input, positions stay in range, reading ends, and the incremental
// number test agrees with the whole-text one.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_basics.h"
#include "vek_common/app/vek_application_data.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/parsing/vek_lexer.h"
#include "vek_core/parsing/vek_literal_type_descriptor.h"
#include "vek_core/parsing/vek_literal_type_number_scanner.h"
#include "vek_core/parsing/vek_token.h"

namespace {

using vek_fuzz::check;
using vek_fuzz::QuietLog;

// One character both opens and closes the literal; the prefix is what may stand before the opening
// one, as the L in L"text".
vek::LiteralTypeDescriptor delimited(uint8_t p_delimiter, const char* p_prefix, uint32_t p_type)
{
    vek::LiteralTypeDescriptor descriptor;
    descriptor.m_type = p_type;
    descriptor.m_openingDelimiter = p_delimiter;
    descriptor.m_closingDelimiter = p_delimiter;
    descriptor.m_prefix = p_prefix;
    descriptor.m_stringType = 1;
    return descriptor;
}

vek::LiteralTypeDescriptor number(uint32_t p_type, const char* p_prefix, const char* p_alternatePrefix,
                                  const char* p_suffix, bool p_floating)
{
    vek::LiteralTypeDescriptor descriptor;
    descriptor.m_type = p_type;
    descriptor.m_prefix = p_prefix;
    descriptor.m_alternatePrefix = p_alternatePrefix;
    descriptor.m_suffix = p_suffix;
    descriptor.m_isFloating = p_floating ? 1 : 0;
    return descriptor;
}

// These forms are shared by the C-like lexer and the number comparison. Type 3 marks the
// whole-number forms and type 4 the floating ones; compareNumberTests relies on there being no
// other type.
void addCForms(vek::List<vek::LiteralTypeDescriptor>& p_list)
{
    p_list.pushBack(number(3, "0x", "0X", "", false));
    p_list.pushBack(number(3, "0b", "0B", "", false));
    p_list.pushBack(number(3, "0", "", "", false));
    p_list.pushBack(number(3, "", "", "ul", false));
    p_list.pushBack(number(4, "", "", "f", true));
    p_list.pushBack(number(4, "", "", "", true));
}

void setUpC(vek::Lexer& p_lexer)
{
    for (const char* blank : {" ", "\t", "\n", "\r", "\v", "\f"}) {
        p_lexer.pushBackWhitespace(blank);
    }
    p_lexer.pushBackPunctuators("[ ] ( ) { } . -> ++ -- & * + - ~ ! / % << >> < > <= >= == != ^ | && || ? : ; "
                                "... = *= /= %= += -= <<= >>= &= ^= |= , #");
    p_lexer.pushBackKeywords("if else while int return");
    p_lexer.setLineCommentBegin("//");
    p_lexer.setBlockCommentBegin("/*");
    p_lexer.setBlockCommentEnd("*/");
    // Single-quoted literals get type 5 and double-quoted ones type 6, apart from the number types
    // 3 and 4.
    p_lexer.pushBackLiteralTypeDescriptor(delimited('\'', "", 5));
    p_lexer.pushBackLiteralTypeDescriptor(delimited('"', "L", 6));
    vek::List<vek::LiteralTypeDescriptor> forms;
    addCForms(forms);
    for (auto it = forms.begin(); it != forms.end(); ++it) {
        p_lexer.pushBackLiteralTypeDescriptor(*it);
    }
}

// Fields separated by NUL bytes: whitespace characters, punctuators,
// keywords, line-comment marker, block-comment markers; the rest is the text.
size_t setUpFromInput(vek::Lexer& p_lexer, const uint8_t* p_data, size_t p_size)
{
    // Six fields are cut whatever the input holds; when it runs out, the remaining ones are empty.
    // The bytes " ", NUL, "+ -", NUL, "if", NUL, "#", NUL, NUL, NUL, "x" give a blank, two
    // punctuators, one keyword, a line-comment marker and two empty block markers, and leave "x"
    // at offset 13 as the text.
    std::vector<std::string> fields;
    size_t at = 0;
    while (fields.size() < 6) {
        size_t start = at;
        while (at < p_size && p_data[at] != 0) {
            ++at;
        }
        fields.emplace_back(reinterpret_cast<const char*>(p_data + start), at - start);
        // The separator is skipped only if there is one, so the offset never passes the size and
        // the caller can subtract it without wrapping around.
        if (at < p_size) {
            ++at;
        }
    }
    for (char blank : fields[0]) {
        p_lexer.pushBackWhitespace(vek::String(std::string(1, blank)));
    }
    p_lexer.pushBackPunctuators(vek::String(fields[1]));
    p_lexer.pushBackKeywords(vek::String(fields[2]));
    p_lexer.setLineCommentBegin(vek::String(fields[3]));
    p_lexer.setBlockCommentBegin(vek::String(fields[4]));
    p_lexer.setBlockCommentEnd(vek::String(fields[5]));
    // The first punctuator byte doubles as a string delimiter, which makes the two readings of
    // that byte compete in the lexer. An empty field has no first byte to take.
    if (!fields[1].empty()) {
        p_lexer.pushBackLiteralTypeDescriptor(delimited(static_cast<uint8_t>(fields[1][0]), "", 5));
    }
    p_lexer.pushBackLiteralTypeDescriptor(number(3, "0x", "", "", false));
    return at;
}

void lex(vek::Lexer& p_lexer, const uint8_t* p_text, size_t p_size)
{
    vek::Array<unsigned char>* input = new vek::Array<unsigned char>();
    input->pushBack(p_text, p_size);
    p_lexer.setInputData(input);
    // From here on the array lives by the lexer's own reference, which the reads through this
    // pointer below depend on.
    input->release();
    // The bounds come from the array handed to the lexer, not from the caller's buffer, because
    // tokens view the array's bytes.
    const char* begin = reinterpret_cast<const char*>(input->getData());
    const char* end = begin + p_size;
    size_t lineEnds = 0;
    for (size_t index = 0; index < p_size; ++index) {
        lineEnds += p_text[index] == '\n' ? 1 : 0;
    }
    vek::Token token;
    size_t count = 0;
    while (p_lexer.readToken(token)) {
        ++count;
        // Allowing one token per byte and one more, such as four for three bytes, stops a lexer
        // that returns tokens without moving forward.
        check(count <= p_size + 1);
        check(token.m_type <= vek::VEK_TOKEN_UNTERMINATED);
        check(token.m_position.m_begin == begin && token.m_position.m_end == end);
        check(token.m_position.m_current >= begin && token.m_position.m_current <= end);
        check(token.m_position.m_line <= lineEnds);
        // An empty token text need not point into the input, so only texts with a length are
        // checked against the bounds.
        if (token.m_text.getLength() != 0) {
            check(token.m_text.getData() >= begin && token.m_text.getData() + token.m_text.getLength() <= end);
        }
    }
    // Once reading has ended, a further call must also report the end.
    check(!p_lexer.readToken(token));
}

void compareNumberTests(const uint8_t* p_data, size_t p_size)
{
    // The list is built on the first call and kept for the life of the process, so later inputs
    // reuse it.
    static vek::List<vek::LiteralTypeDescriptor>* s_forms = nullptr;
    if (s_forms == nullptr) {
        s_forms = new vek::List<vek::LiteralTypeDescriptor>();
        addCForms(*s_forms);
    }
    vek::List<vek::LiteralTypeDescriptor> none;
    const char* text = reinterpret_cast<const char*>(p_data);
    // The whole-text test starts over for each longer beginning, so the work grows with the square
    // of the length; 64 bytes keep it small.
    size_t length = p_size < 64 ? p_size : 64;
    vek::NumberLiteralScanner scanner;
    const vek::List<vek::LiteralTypeDescriptor>* lists[2] = {&none, s_forms};
    for (const vek::List<vek::LiteralTypeDescriptor>* list : lists) {
        // The scanner is reused for both lists and has to be begun anew for each, before its first
        // extend.
        scanner.begin(*list);
        for (size_t end = 1; end <= length; ++end) {
            bool_t expected = vek_acceptsNumberBeginning(*list, text, end);
            // The scanner gets one more character per step and must answer as the whole-text test
            // does for the same beginning. For "0x1" that compares "0", "0x" and "0x1" in turn,
            // ending at the first refusal.
            check(scanner.extend(text, end, 1) == expected);
            if (!expected) {
                break;
            }
        }
        // Classification runs even on text that was refused above, and must still settle on one of
        // the two number types, with the empty list too.
        vek::LiteralClassification result;
        vek_classifyNumber(*list, text, length, result);
        check(result.m_type == 3 || result.m_type == 4);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static QuietLog s_quiet;
    if (p_size == 0) {
        return 0;
    }
    // The first byte picks the set-up and is not part of the lexed text, though compareNumberTests
    // later receives it with the rest.
    uint8_t choice = p_data[0] % 3;
    const uint8_t* text = p_data + 1;
    size_t size = p_size - 1;
    vek::Lexer lexer;
    if (choice == 0) {
        lexer.pushBackWhitespace(" ");
        lexer.pushBackWhitespace("\n");
        lexer.pushBackWhitespace("\r");
        lexer.pushBackPunctuators("[ ] = #");
        lexer.pushBackKeywords("");
        // "#" is a punctuator and the line-comment marker at once here, so the lexer has to decide
        // between the two.
        lexer.setLineCommentBegin("#");
    } else if (choice == 1) {
        setUpC(lexer);
    } else {
        size_t used = setUpFromInput(lexer, text, size);
        // The set-up fields are skipped, so only the bytes after them are lexed.
        text += used;
        size -= used;
    }
    lex(lexer, text, size);
    // A clone reads the same input again from its start.
    vek::IObject* cloned = lexer.clone();
    vek::Lexer* clone = dynamic_cast<vek::Lexer*>(cloned);
    check(clone != nullptr);
    vek::Token token;
    size_t count = 0;
    // The count bounds this loop as in lex, so a clone that never reaches the end cannot hang the
    // run.
    while (clone->readToken(token) && count <= size + 1) {
        ++count;
    }
    cloned->release();
    compareNumberTests(p_data, p_size);
    return 0;
}
