#include "vek_core/parsing/vek_text_parser.h"

#include "vek_common/base/vek_log.h"

const vek::String& vek_getVariableTypeName(const vek::TextParser*)
{
    static const vek::String s_name("TextParser");
    return s_name;
}

namespace vek {

TextParser::TextParser()
    : Reader(),
      m_lexer(nullptr),
      m_tokens(),
      m_terminators(),
      m_tokenIndex(0),
      m_initialized(0),
      m_logMessages(),
      m_textParserReserved(nullptr)
{
    m_textParserReserved = new TextParserCoreReserved(this);
    init_Backwards();
}

TextParser::~TextParser()
{
    release_Backwards();
    m_textParserReserved->destroy();
    m_textParserReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(TextParser, Reader, ITextParser, VEK_TEXT_PARSER_CLASS_GUID)
VEK_DEFINE_OBJECT_CLEARING(TextParser, Reader)
VEK_DEFINE_OBJECT_COPYING(TextParser)

void TextParser::init_Backwards()
{
    m_lexer = nullptr;
    m_initialized = 0;
    m_tokenIndex = 0;
}

void TextParser::release_Backwards()
{
    if (m_lexer != nullptr) {
        m_lexer->release();
        m_lexer = nullptr;
    }
    deleteTokens();
    m_terminators.clear();
    releaseLogMessages();
}

void TextParser::copy_Backwards(const TextParser* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Reader::copy_Backwards(p_src);
    ILexer* lexer = p_src->m_lexer;
    if (lexer != nullptr) {
        lexer->addRef();
    }
    if (m_lexer != nullptr) {
        m_lexer->release();
    }
    m_lexer = lexer;
    m_terminators.clear();
    for (auto it = p_src->m_terminators.begin(); it != p_src->m_terminators.end(); ++it) {
        m_terminators.insert(it->m_first, it->m_second);
    }
}

void TextParser::deleteTokens()
{
    Token** tokens = m_tokens.getData();
    for (size_t index = 0; index < m_tokens.getSize(); ++index) {
        delete tokens[index];
    }
    m_tokens.clear();
}

void TextParser::releaseLogMessages()
{
    for (auto itm = m_logMessages.begin(); itm != m_logMessages.end(); ++itm) {
        VEK_ASSERT((*itm) != NULL);
        (*itm)->release();
    }
    m_logMessages.clear();
}

bool_t TextParser::parse()
{
    return 0;
}

ILexer* TextParser::getLexer(bool_t p_addReference) const
{
    if (p_addReference && m_lexer != nullptr) {
        m_lexer->addRef();
    }
    return m_lexer;
}

// The top-level interface hears of the change, so that a wrapper or an
// aggregating parser sees it.
void TextParser::setLexer(ILexer* p_lexer)
{
    if (p_lexer == m_lexer) {
        return;
    }
    if (m_lexer != nullptr) {
        m_lexer->release();
    }
    if (p_lexer != nullptr) {
        p_lexer->addRef();
    }
    m_lexer = p_lexer;
    ITextParser* outer = dynamic_cast<ITextParser*>(getTopLevelInterface());
    (outer != nullptr ? outer : this)->onLexerChanged();
}

bool_t TextParser::onLexerChanged()
{
    return 1;
}

const HashMap<String, uint8_t>& TextParser::getTerminators() const
{
    return m_terminators;
}

bool_t TextParser::isTerminator(const String& p_text, const String* p_extra) const
{
    if (p_extra != nullptr && *p_extra == p_text) {
        return 1;
    }
    if (m_terminators.isEmpty()) {
        return 0;
    }
    return m_terminators.contains(p_text);
}

void TextParser::addTerminator(const String& p_text)
{
    m_terminators.insert(p_text, 0);
}

void TextParser::clearTerminators()
{
    m_terminators.clear();
}

const List<ParserLogMessage*>& TextParser::getLogMessages() const
{
    return m_logMessages;
}

void TextParser::addLogMessage(ParserLogMessage* p_message)
{
    if (p_message == nullptr) {
        return;
    }
    p_message->addRef();
    m_logMessages.pushBack(p_message);
}

void TextParser::clearLogMessages()
{
    releaseLogMessages();
}

const uint64_t& TextParser::getTokenIndex() const
{
    return m_tokenIndex;
}

uint64_t& TextParser::getMutableTokenIndex()
{
    return m_tokenIndex;
}

void TextParser::setTokenIndex(uint64_t p_index)
{
    uint64_t count = m_tokens.getSize();
    m_tokenIndex = p_index < count ? p_index : count;
}

// Only punctuators are tested, through the top-level interface.
void TextParser::skipToTerminator(const String* p_extra)
{
    ITextParser* outer = dynamic_cast<ITextParser*>(getTopLevelInterface());
    if (outer == nullptr) {
        outer = this;
    }
    while (m_tokenIndex < m_tokens.getSize()) {
        Token* token = m_tokens.getData()[m_tokenIndex];
        ++m_tokenIndex;
        if (token != nullptr && token->m_type == VEK_TOKEN_PUNCTUATOR &&
            outer->isTerminator(String(token->m_text), p_extra)) {
            break;
        }
    }
}

const Array<Token*>& TextParser::getTokens() const
{
    return m_tokens;
}

Token* TextParser::getToken(uint64_t p_index) const
{
    if (!m_initialized || p_index >= m_tokens.getSize()) {
        return nullptr;
    }
    return const_cast<Array<Token*>&>(m_tokens).getData()[p_index];
}

Token* TextParser::getCurrentToken() const
{
    return getToken(m_tokenIndex);
}

bool_t TextParser::initialize()
{
    if (m_initialized) {
        VEK_LOG_WARN("Already initialized. Cannot initialized");
        return 0;
    }
    if (m_lexer != nullptr) {
        Token token;
        while (m_lexer->readToken(token)) {
            if (token.m_type == VEK_TOKEN_COMMENT) {
                continue;
            }
            Token* kept = new Token(token);
            size_t count = m_tokens.getSize();
            m_tokens.pushBack(kept);
            if (m_tokens.getSize() == count) {
                delete kept;
            }
        }
        m_tokenIndex = 0;
    }
    m_initialized = 1;
    return 1;
}

bool_t TextParser::isInitialized() const
{
    return m_initialized;
}

bool_t TextParser::deinitialize()
{
    if (!m_initialized) {
        VEK_LOG_WARN("Not initialized. Cannot deinitialize");
        return 0;
    }
    deleteTokens();
    releaseLogMessages();
    m_initialized = 0;
    return 1;
}

TextParserReserved* TextParser::getTextParserReserved()
{
    return m_textParserReserved;
}

}  // namespace vek
