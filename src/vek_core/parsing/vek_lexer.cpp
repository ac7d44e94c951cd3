/*
 * Turns a byte buffer into tokens with a state machine that looks at one UTF-8 character at a
 * time. The setters fill the keyword, punctuator, whitespace, comment marker and literal tables,
 * and readToken consults these on each call, so they belong in place before reading starts. Two
 * fields are derived from the punctuator table, its character set and its longest length, and have
 * to change together with it. The reading position lives in the object between calls, while mode,
 * token start and remembered punctuator match last for one call. New input, clearing and copying
 * set the position to null, which makes the next read begin at the first byte.
 */
#include "vek_core/parsing/vek_lexer.h"

#include "vek_common/base/vek_log.h"

const vek::String& vek_getVariableTypeName(const vek::Lexer*)
{
    static const vek::String s_name("Lexer");
    return s_name;
}

namespace vek {

namespace {

// Reading modes of readToken.
enum LexerMode : uint32_t {
    kModeStart = 0,  // start, or inside a word
    kModeWhitespace = 1,
    kModePunctuator = 2,
    kModeString = 3,
    kModeLiteral = 4,  // number, or delimited literal other than a string
    kModeLineComment = 5,
    kModeBlockComment = 6,
};

// Byte length of the UTF-8 character that p_lead starts; 0 when it starts none.
size_t utf8Length(unsigned char p_lead)
{
    if (p_lead < 0x80) {
        return 1;
    }
    // The high bits of the lead byte give the length: 0xC3 & 0xE0 is 0xC0, so two bytes; 0xE2 &
    // 0xF0 is 0xE0, so three. The bytes after it are not looked at, so callers check that enough
    // of them are left.
    if ((p_lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((p_lead & 0xF0) == 0xE0) {
        return 3;
    }
    if ((p_lead & 0xF8) == 0xF0) {
        return 4;
    }
    return 0;
}

bool isAsciiDigit(char p_byte)
{
    return p_byte >= '0' && p_byte <= '9';
}

// An empty marker matches nothing, which is how a comment kind without a marker stays switched
// off. The lengths are compared first, so memcmp stays inside both texts.
bool equalsMarker(const char* p_text, size_t p_length, const String& p_marker)
{
    return p_marker.getLength() != 0 && p_marker.getLength() == p_length &&
           std::memcmp(p_text, p_marker.getData(), p_length) == 0;
}

// The bytes as a String; an empty range gives the empty text.
String makeString(const char* p_text, size_t p_length)
{
    String text;
    text.assign(p_text, p_length);
    return text;
}

bool_t containsKey(const HashMap<String, unsigned char>& p_map, const char* p_text, size_t p_length)
{
    if (p_map.isEmpty()) {
        return 0;
    }
    return p_map.contains(makeString(p_text, p_length));
}

// Calls p_piece for every piece of p_text between blanks, empty pieces
// included.
template <typename F>
void forEachBlankSeparatedPiece(const String& p_text, F p_piece)
{
    const char* data = p_text.getData();
    size_t length = p_text.getLength();
    size_t pieceStart = 0;
    // The loop goes one step past the last byte so that the last piece is handed over too: "if
    // else" gives "if" at index 2 and "else" at index 7, the length. An empty text gives one empty
    // piece.
    for (size_t index = 0; index <= length; ++index) {
        if (index == length || data[index] == ' ') {
            p_piece(makeString(data + pieceStart, index - pieceStart));
            pieceStart = index + 1;
        }
    }
}

}  // namespace

Lexer::Lexer()
    : Object(),
      m_keywords(),
      m_punctuators(),
      m_punctuatorCharacters(),
      m_whitespaces(),
      m_lineCommentBegin(),
      m_blockCommentBegin(),
      m_blockCommentEnd(),
      m_literalTypeDescriptors(),
      m_inputData(nullptr),
      m_current(nullptr),
      m_end(nullptr),
      m_line(0),
      m_column(0),
      m_lexerReserved(nullptr),
      m_longestPunctuator(0),
      m_numberScanner()
{
    m_lexerReserved = new LexerCoreReserved(this);
    init_Backwards();
}

Lexer::~Lexer()
{
    release_Backwards();
    // Clearing leaves this part alone, so it lives from the constructor up to here.
    m_lexerReserved->destroy();
    m_lexerReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(Lexer, Object, ILexer, VEK_LEXER_CLASS_GUID)
VEK_DEFINE_OBJECT_CLEARING(Lexer, Object)
VEK_DEFINE_OBJECT_COPYING(Lexer)

void Lexer::init_Backwards()
{
    m_lineCommentBegin = "";
    m_blockCommentBegin = "";
    m_blockCommentEnd = "";
    // The pointer is overwritten without a release, so a held input must be given up first, as
    // release_Backwards does.
    m_inputData = nullptr;
    m_current = nullptr;
    m_end = nullptr;
    m_line = 0;
    m_column = 0;
}

void Lexer::release_Backwards()
{
    m_keywords.clear();
    m_punctuators.clear();
    m_punctuatorCharacters.clear();
    m_longestPunctuator = 0;
    m_lineCommentBegin.clear();
    m_blockCommentBegin.clear();
    m_blockCommentEnd.clear();
    m_literalTypeDescriptors.clear();
    if (m_inputData != nullptr) {
        m_inputData->release();
        m_inputData = nullptr;
    }
    // Line and column need no reset here: a null m_current makes the next readToken set them to 0
    // together with the position.
    m_current = nullptr;
    m_end = nullptr;
}

void Lexer::copy_Backwards(const Lexer* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Object::copy_This(p_src);
    m_keywords.copy(p_src->m_keywords);
    m_punctuators.copy(p_src->m_punctuators);
    m_punctuatorCharacters.copy(p_src->m_punctuatorCharacters);
    // Has to match the copied punctuator table, since isPunctuator rejects longer texts without a
    // lookup.
    m_longestPunctuator = p_src->m_longestPunctuator;
    m_lineCommentBegin = p_src->m_lineCommentBegin;
    m_blockCommentBegin = p_src->m_blockCommentBegin;
    m_blockCommentEnd = p_src->m_blockCommentEnd;
    m_literalTypeDescriptors.copy(p_src->m_literalTypeDescriptors);
    Array<unsigned char>* input = p_src->m_inputData;
    // The new reference is taken before the old one is dropped, so an array that both lexers
    // already share cannot lose its last reference in between.
    if (input != nullptr) {
        input->addRef();
    }
    if (m_inputData != nullptr) {
        m_inputData->release();
    }
    m_inputData = input;
    m_current = nullptr;
    m_end = nullptr;
    m_line = 0;
    m_column = 0;
}

const HashMap<String, unsigned char>& Lexer::getKeywords() const
{
    return m_keywords;
}

// Adds to the keywords already there. The table serves as a set: lookups here ask only whether a
// key is present, so the stored 0 carries nothing.
void Lexer::pushBackKeywords(const String& p_keywords)
{
    forEachBlankSeparatedPiece(p_keywords, [this](const String& p_piece) { m_keywords.insert(p_piece, 0); });
}

void Lexer::setKeywords(const HashMap<String, unsigned char>& p_keywords)
{
    // getKeywords hands out this very table, so a caller may pass it back.
    if (&p_keywords == &m_keywords) {
        return;
    }
    m_keywords.copy(p_keywords);
}

void Lexer::clearKeywords()
{
    m_keywords.clear();
}

const HashMap<String, unsigned char>& Lexer::getPunctuators() const
{
    return m_punctuators;
}

// Blanks separate the punctuators, so one that contains a blank can only come in through
// setPunctuators. The longest length is worked out once, after the last piece.
void Lexer::pushBackPunctuators(const String& p_punctuators)
{
    forEachBlankSeparatedPiece(p_punctuators, [this](const String& p_piece) {
        m_punctuators.insert(p_piece, 0);
        addPunctuatorCharacters(p_piece);
    });
    updateLongestPunctuator();
}

void Lexer::setPunctuators(const HashMap<String, unsigned char>& p_punctuators)
{
    if (&p_punctuators != &m_punctuators) {
        m_punctuators.copy(p_punctuators);
    }
    // The old characters must go first: one left over from a dropped punctuator would still end
    // words and open punctuator runs. This also runs when the lexer's own table is passed in,
    // which then just rebuilds the derived data.
    m_punctuatorCharacters.clear();
    for (auto it = m_punctuators.begin(); it != m_punctuators.end(); ++it) {
        addPunctuatorCharacters(it->m_first);
    }
    updateLongestPunctuator();
}

void Lexer::clearPunctuators()
{
    m_punctuators.clear();
    m_punctuatorCharacters.clear();
    m_longestPunctuator = 0;
}

const HashMap<String, unsigned char>& Lexer::getWhitespaces() const
{
    return m_whitespaces;
}

// The text is stored whole, not split at blanks, so a blank itself can be added. Lookups use one
// character at a time, so each call should pass a single character.
void Lexer::pushBackWhitespace(const String& p_whitespace)
{
    m_whitespaces.insert(p_whitespace, 0);
}

void Lexer::setWhitespaces(const HashMap<String, unsigned char>& p_whitespaces)
{
    if (&p_whitespaces == &m_whitespaces) {
        return;
    }
    m_whitespaces.copy(p_whitespaces);
}

void Lexer::clearWhitespaces()
{
    m_whitespaces.clear();
}

const String& Lexer::getLineCommentBegin() const
{
    return m_lineCommentBegin;
}

// The marker is looked for only inside a punctuator run, so its first character must also occur in
// some punctuator, or the comment never opens. The same holds for the block comment's opening
// marker.
void Lexer::setLineCommentBegin(const String& p_marker)
{
    m_lineCommentBegin = p_marker;
}

const String& Lexer::getBlockCommentBegin() const
{
    return m_blockCommentBegin;
}

void Lexer::setBlockCommentBegin(const String& p_marker)
{
    m_blockCommentBegin = p_marker;
}

const String& Lexer::getBlockCommentEnd() const
{
    return m_blockCommentEnd;
}

void Lexer::setBlockCommentEnd(const String& p_marker)
{
    m_blockCommentEnd = p_marker;
}

Array<unsigned char>* Lexer::getInputData() const
{
    return m_inputData;
}

void Lexer::setInputData(Array<unsigned char>* p_input)
{
    // Adding the reference before releasing the old input keeps the array alive when the same one
    // is set again.
    if (p_input != nullptr) {
        p_input->addRef();
    }
    if (m_inputData != nullptr) {
        m_inputData->release();
    }
    m_inputData = p_input;
    m_current = nullptr;
    m_end = nullptr;
    m_line = 0;
    m_column = 0;
}

// Order matters for delimited descriptors: readToken takes the first one whose opening matches, so
// the earlier one wins where two fit.
void Lexer::pushBackLiteralTypeDescriptor(const LiteralTypeDescriptor& p_descriptor)
{
    m_literalTypeDescriptors.pushBack(p_descriptor);
}

void Lexer::clearLiteralTypeDescriptors()
{
    m_literalTypeDescriptors.clear();
}

LexerReserved* Lexer::getLexerReserved()
{
    return m_lexerReserved;
}

// "+=" adds "+" and "=". At an invalid character the rest is given up, but the characters before
// it stay in the set.
void Lexer::addPunctuatorCharacters(const String& p_punctuator)
{
    const char* data = p_punctuator.getData();
    size_t length = p_punctuator.getLength();
    size_t index = 0;
    while (index < length) {
        size_t characterLength = utf8Length(static_cast<unsigned char>(data[index]));
        if (characterLength == 0 || characterLength > length - index) {
            VEK_LOG_WARN("Invalid utf-8 character, unable to proceed");
            return;
        }
        m_punctuatorCharacters.insert(makeString(data + index, characterLength), 0);
        index += characterLength;
    }
}

void Lexer::updateLongestPunctuator()
{
    m_longestPunctuator = 0;
    for (auto it = m_punctuators.begin(); it != m_punctuators.end(); ++it) {
        if (it->m_first.getLength() > m_longestPunctuator) {
            m_longestPunctuator = it->m_first.getLength();
        }
    }
}

bool_t Lexer::isWhitespace(const char* p_character, size_t p_length) const
{
    return containsKey(m_whitespaces, p_character, p_length);
}

bool_t Lexer::isPunctuatorCharacter(const char* p_character, size_t p_length) const
{
    return containsKey(m_punctuatorCharacters, p_character, p_length);
}

bool_t Lexer::isPunctuator(const char* p_text, size_t p_length) const
{
    return p_length <= m_longestPunctuator ? containsKey(m_punctuators, p_text, p_length) : 0;
}

// Each turn of the loop looks at the character at m_current and either consumes it, switches mode
// and looks at it again, or finishes a token. A result of 0 means no token: no input, nothing but
// whitespace left, an invalid character, or a final run without a punctuator. Unterminated strings
// and comments do return 1, with a type of their own.
bool_t Lexer::readToken(Token& p_token)
{
    if (m_inputData == nullptr) {
        VEK_LOG_WARN("Unable to read token. Input data is NULL");
        return 0;
    }
    const char* inputBegin = reinterpret_cast<const char*>(m_inputData->getData());
    if (m_current == nullptr) {
        m_current = inputBegin;
        // An array without data gives null for both pointers, which the next test takes as the end
        // of input.
        m_end = inputBegin + (inputBegin != nullptr ? m_inputData->getSize() : 0);
        m_line = 0;
        m_column = 0;
    }
    if (m_current == m_end) {
        return 0;
    }

    // finish sets only type, text and position, so literal fields left from an earlier token would
    // otherwise show up in this one.
    p_token.release_This();
    p_token.m_position.m_begin = inputBegin;
    p_token.m_position.m_end = m_end;

    uint32_t mode = kModeStart;
    bool wordOpen = false;
    bool escape = false;
    // The token's first character.
    const char* start = nullptr;
    uint64_t startLine = 0;
    uint64_t startColumn = 0;
    // Strings and delimited literals: the first byte after the opening delimiter.
    const char* contentStart = nullptr;
    // Null also carries meaning: in kModeLiteral it marks a number, in kModeString a plain string
    // closed by a double quote.
    const LiteralTypeDescriptor* descriptor = nullptr;
    // Punctuator runs: the end of the longest punctuator seen so far.
    const char* matchEnd = nullptr;
    uint64_t matchLine = 0;
    uint64_t matchColumn = 0;
    // Block comments: the character before the current one (null right
    // after the opening marker).
    const char* windowStart = nullptr;
    // A run longer than this can neither be a punctuator nor a comment marker.
    size_t longestRunOfInterest = m_longestPunctuator;
    // Markers count too, as they may be longer than any punctuator. With "/" as the only
    // punctuator and "//" as marker, a limit of 1 would cut the run after the first slash and the
    // comment would never be seen; the limit is 2.
    if (m_lineCommentBegin.getLength() > longestRunOfInterest) {
        longestRunOfInterest = m_lineCommentBegin.getLength();
    }
    if (m_blockCommentBegin.getLength() > longestRunOfInterest) {
        longestRunOfInterest = m_blockCommentBegin.getLength();
    }

    auto markStart = [&]() {
        start = m_current;
        startLine = m_line;
        startColumn = m_column;
    };
    // A line feed ends a line; a backslash read outside an escape makes the
    // next character ordinary.
    auto consume = [&](size_t p_length) {
        // Read before the pointer moves on. Columns count characters, not bytes: a two-byte
        // character moves m_current by 2 and m_column by 1.
        char first = *m_current;
        m_current += p_length;
        if (first == '\n') {
            ++m_line;
            m_column = 0;
        } else {
            ++m_column;
        }
        // A pending escape is used up first, so the second of two backslashes does not escape what
        // follows: in "a\\" the last quote closes the string.
        if (escape) {
            escape = false;
        } else if (first == '\\') {
            escape = true;
        }
    };
    // Reports where the token starts, not where reading stands, and leaves m_current alone.
    // Callers that must skip a closing delimiter or line end consume it afterwards.
    auto finish = [&](uint32_t p_type, const char* p_textBegin, const char* p_textEnd) -> bool_t {
        p_token.m_type = p_type;
        p_token.m_text = WrappedString(p_textBegin, static_cast<size_t>(p_textEnd - p_textBegin));
        p_token.m_position.m_line = startLine;
        p_token.m_position.m_column = startColumn;
        p_token.m_position.m_current = start;
        return 1;
    };
    auto finishWord = [&](const char* p_wordEnd) -> bool_t {
        size_t length = static_cast<size_t>(p_wordEnd - start);
        bool_t keyword = containsKey(m_keywords, start, length);
        return finish(keyword ? VEK_TOKEN_KEYWORD : VEK_TOKEN_IDENTIFIER, start, p_wordEnd);
    };
    auto finishNumber = [&](const char* p_numberEnd) -> bool_t {
        LiteralClassification classification;
        vek_classifyNumber(m_literalTypeDescriptors, start, static_cast<size_t>(p_numberEnd - start), classification);
        p_token.m_integerLiteralType = classification.m_integerType;
        p_token.m_floatLiteralType = classification.m_floatingType;
        p_token.m_characterLiteralType = classification.m_characterType;
        p_token.m_stringLiteralType = classification.m_stringType;
        p_token.m_literalBase = classification.m_base;
        p_token.m_literalUnsigned = classification.m_isUnsigned;
        p_token.m_literalLongCount = classification.m_longCount;
        return finish(classification.m_type, start, p_numberEnd);
    };
    // The text leaves out prefix and delimiters, while the reported position is that of the
    // prefix.
    auto finishDelimited = [&](const char* p_contentEnd) -> bool_t {
        p_token.m_integerLiteralType = descriptor->m_integerType;
        p_token.m_floatLiteralType = descriptor->m_floatingType;
        p_token.m_characterLiteralType = descriptor->m_characterType;
        p_token.m_stringLiteralType = descriptor->m_stringType;
        p_token.m_literalBase = descriptor->m_base;
        p_token.m_literalUnsigned = descriptor->m_isUnsigned;
        p_token.m_literalLongCount = descriptor->m_longCount;
        return finish(descriptor->m_type, contentStart, p_contentEnd);
    };
    // The longest punctuator remembered in a run; reading resumes after it.
    auto finishShorterMatch = [&]() -> bool_t {
        finish(VEK_TOKEN_PUNCTUATOR, start, matchEnd);
        // The run may have gone on past the match, so position, line and column go back together.
        // With punctuators "<" and "<<=", the input "<<a" yields "<" and reading resumes at the
        // second "<".
        m_current = matchEnd;
        m_line = matchLine;
        m_column = matchColumn;
        return 1;
    };
    auto startNumber = [&]() {
        markStart();
        descriptor = nullptr;
        mode = kModeLiteral;
        m_numberScanner.begin(m_literalTypeDescriptors);
    };

    for (;;) {
        if (m_current >= m_end) {
            // The end of input properly ends a word, a number or a line comment; a string,
            // delimited literal or block comment still open becomes VEK_TOKEN_UNTERMINATED.
            switch (mode) {
            case kModeStart:
                return wordOpen ? finishWord(m_end) : 0;
            case kModePunctuator: {
                size_t runLength = static_cast<size_t>(m_end - start);
                // Markers are normally recognised when the character after them is looked at. Here
                // there is none, so the whole run is compared once more.
                if (equalsMarker(start, runLength, m_lineCommentBegin)) {
                    return finish(VEK_TOKEN_COMMENT, start, m_end);
                }
                if (equalsMarker(start, runLength, m_blockCommentBegin)) {
                    return finish(VEK_TOKEN_UNTERMINATED, start, m_end);
                }
                if (isPunctuator(start, runLength)) {
                    return finish(VEK_TOKEN_PUNCTUATOR, start, m_end);
                }
                if (matchEnd != nullptr) {
                    return finishShorterMatch();
                }
                return 0;
            }
            case kModeString:
                return finish(VEK_TOKEN_UNTERMINATED, contentStart, m_end);
            case kModeLiteral:
                if (descriptor != nullptr) {
                    return finish(VEK_TOKEN_UNTERMINATED, contentStart, m_end);
                }
                return finishNumber(m_end);
            case kModeLineComment:
                return finish(VEK_TOKEN_COMMENT, start, m_end);
            case kModeBlockComment:
                return finish(VEK_TOKEN_UNTERMINATED, start, m_end);
            case kModeWhitespace:
            default:
                return 0;
            }
        }

        size_t length = utf8Length(static_cast<unsigned char>(*m_current));
        // m_current stays on the bad byte, so further reads stop here as well until the position
        // is reset.
        if (length == 0 || length > static_cast<size_t>(m_end - m_current)) {
            VEK_LOG_WARN("Invalid utf-8 character, unable to proceed");
            return 0;
        }

        if (escape) {
            if (mode == kModeStart && !wordOpen) {
                wordOpen = true;
                markStart();
            }
            // The window must follow escaped characters too, or the next comparison would start at
            // the wrong byte.
            if (mode == kModeBlockComment) {
                windowStart = m_current;
            }
            consume(length);
            continue;
        }

        char first = *m_current;
        switch (mode) {
        case kModeStart: {
            if (isWhitespace(m_current, length)) {
                if (wordOpen) {
                    return finishWord(m_current);
                }
                mode = kModeWhitespace;
                consume(length);
                continue;
            }
            // Literal openings count only at a token start, so a prefix letter inside a word stays
            // part of the word. They come before the punctuator and quote tests, so a descriptor
            // can take over the plain double quote.
            if (!wordOpen) {
                bool opened = false;
                for (auto it = m_literalTypeDescriptors.begin(); it != m_literalTypeDescriptors.end(); ++it) {
                    size_t opening = it->isDelimited() ? it->matchOpening(m_current, m_end) : 0;
                    if (opening == 0) {
                        continue;
                    }
                    markStart();
                    descriptor = &*it;
                    const char* openingEnd = m_current + opening;
                    // The opening is walked character by character to keep the column right.
                    // Stepping a single byte where a character is invalid or too long keeps
                    // m_current from passing openingEnd.
                    while (m_current < openingEnd) {
                        size_t characterLength = utf8Length(static_cast<unsigned char>(*m_current));
                        size_t left = static_cast<size_t>(openingEnd - m_current);
                        consume(characterLength == 0 || characterLength > left ? 1 : characterLength);
                    }
                    contentStart = m_current;
                    mode = descriptor->m_type == VEK_TOKEN_STRING_LITERAL ? kModeString : kModeLiteral;
                    opened = true;
                    break;
                }
                if (opened) {
                    continue;
                }
                // Tested before the punctuators, because the point may be one itself: ".5" is
                // still a number. The length test guards the look at the next byte.
                if (first == '.' && m_end - m_current > 1 && isAsciiDigit(m_current[1])) {
                    startNumber();
                    continue;
                }
            }
            if (isPunctuatorCharacter(m_current, length)) {
                if (wordOpen) {
                    return finishWord(m_current);
                }
                markStart();
                matchEnd = nullptr;
                mode = kModePunctuator;
                consume(length);
                continue;
            }
            if (first == '"') {
                if (wordOpen) {
                    return finishWord(m_current);
                }
                markStart();
                contentStart = m_current + 1;
                descriptor = nullptr;
                mode = kModeString;
                consume(length);
                continue;
            }
            if (!wordOpen && (isAsciiDigit(first) || first == '.')) {
                startNumber();
                continue;
            }
            if (!wordOpen) {
                wordOpen = true;
                markStart();
            }
            consume(length);
            continue;
        }

        case kModeWhitespace:
            if (isWhitespace(m_current, length)) {
                consume(length);
            } else {
                // Nothing is consumed, so the same character is looked at again as a token start.
                mode = kModeStart;
            }
            continue;

        case kModePunctuator: {
            size_t runLength = static_cast<size_t>(m_current - start);
            // runLength leaves out the current character. That character is not consumed on the
            // switch, so a line feed right after the marker ends the line comment at once.
            if (equalsMarker(start, runLength, m_lineCommentBegin)) {
                mode = kModeLineComment;
                continue;
            }
            if (equalsMarker(start, runLength, m_blockCommentBegin)) {
                mode = kModeBlockComment;
                windowStart = nullptr;
                continue;
            }
            if (isPunctuatorCharacter(m_current, length)) {
                // Remembered before the run grows. With "+" and "++" and input "+++", the second
                // "+" records a match of 1 byte, the third one of 2; 2 is the limit, so "++" is
                // returned and the third "+" is left for the next read.
                if (isPunctuator(start, runLength)) {
                    matchEnd = m_current;
                    matchLine = m_line;
                    matchColumn = m_column;
                }
                if (matchEnd != nullptr && runLength >= longestRunOfInterest) {
                    // Nothing longer can match any more: the longest match
                    // stands already.
                    return finishShorterMatch();
                }
                consume(length);
                continue;
            }
            if (isPunctuator(start, runLength)) {
                return finish(VEK_TOKEN_PUNCTUATOR, start, m_current);
            }
            if (matchEnd != nullptr) {
                return finishShorterMatch();
            }
            // No punctuator in the run: an empty identifier at this character.
            p_token.m_type = VEK_TOKEN_IDENTIFIER;
            p_token.m_position.m_line = m_line;
            p_token.m_position.m_column = m_column;
            p_token.m_position.m_current = m_current;
            return 1;
        }

        case kModeString: {
            unsigned char closing = descriptor != nullptr ? descriptor->m_closingDelimiter : '"';
            if (static_cast<unsigned char>(first) == closing) {
                p_token.m_stringLiteralType = descriptor != nullptr ? descriptor->m_stringType : 1;
                // The text ends before the closing delimiter, which is then skipped. Escapes stay
                // undecoded: "a\"b" gives a\"b, backslash included.
                finish(VEK_TOKEN_STRING_LITERAL, contentStart, m_current);
                consume(length);
                return 1;
            }
            if (first == '\n' || first == '\r') {
                return finish(VEK_TOKEN_UNTERMINATED, contentStart, m_current);
            }
            consume(length);
            continue;
        }

        case kModeLiteral: {
            if (descriptor != nullptr) {
                if (static_cast<unsigned char>(first) == descriptor->m_closingDelimiter) {
                    finishDelimited(m_current);
                    consume(length);
                    return 1;
                }
                if (first == '\n' || first == '\r') {
                    return finish(VEK_TOKEN_UNTERMINATED, contentStart, m_current);
                }
                consume(length);
                continue;
            }
            if (isWhitespace(m_current, length)) {
                return finishNumber(m_current);
            }
            size_t candidateLength = static_cast<size_t>(m_current - start) + length;
            // The scanner is asked whether the text including this character can still be a
            // number. The first character is taken whatever it answers; otherwise the token would
            // be empty and reading would not move on.
            if (m_numberScanner.extend(start, candidateLength, length) || m_current == start) {
                consume(length);
                continue;
            }
            return finishNumber(m_current);
        }

        case kModeLineComment:
            if (first == '\n') {
                finish(VEK_TOKEN_COMMENT, start, m_current);
                consume(length);
                return 1;
            }
            if (first == '\r') {
                finish(VEK_TOKEN_COMMENT, start, m_current);
                consume(length);
                // A carriage return and line feed pair is skipped as one line end; the line number
                // rises on the line feed.
                if (m_current < m_end && *m_current == '\n') {
                    consume(1);
                }
                return 1;
            }
            consume(length);
            continue;

        case kModeBlockComment: {
            const char* windowBegin = windowStart != nullptr ? windowStart : m_current;
            size_t windowLength = static_cast<size_t>(m_current + length - windowBegin);
            if (equalsMarker(windowBegin, windowLength, m_blockCommentEnd)) {
                finish(VEK_TOKEN_COMMENT, start, m_current + length);
                consume(length);
                return 1;
            }
            windowStart = m_current;
            consume(length);
            continue;
        }

        default:
            VEK_LOG_WARN("Unsupported lexer mode:%d", static_cast<int>(mode));
            return 0;
        }
    }
}

}  // namespace vek
