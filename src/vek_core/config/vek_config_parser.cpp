#include "vek_core/config/vek_config_parser.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/parsing/vek_i_lexer.h"
#include "vek_core/parsing/vek_token.h"

const vek::String& vek_getVariableTypeName(const vek::ConfigParser*)
{
    static const vek::String s_name("ConfigParser");
    return s_name;
}

namespace vek {

ConfigParser::ConfigParser() : TextParser(), m_sections(), m_configParserReserved(nullptr)
{
    m_configParserReserved = new ConfigParserCoreReserved(this);
    init_Backwards();
}

ConfigParser::~ConfigParser()
{
    release_Backwards();
    m_configParserReserved->destroy();
    m_configParserReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(ConfigParser, TextParser, IConfigParser, VEK_CONFIG_PARSER_CLASS_GUID)
VEK_DEFINE_OBJECT_CLEARING(ConfigParser, TextParser)
VEK_DEFINE_OBJECT_COPYING(ConfigParser)

void ConfigParser::releaseSections()
{
    for (auto it = m_sections.begin(); it != m_sections.end(); ++it) {
        VEK_ASSERT(*it != NULL);
        (*it)->release();
    }
    m_sections.clear();
}

void ConfigParser::init_Backwards() {}

void ConfigParser::release_Backwards()
{
    releaseSections();
}

void ConfigParser::copy_Backwards(const ConfigParser* p_src)
{
    VEK_ASSERT(p_src != NULL);
    TextParser::copy_Backwards(p_src);
}

// The input and the lexer are read and replaced through the top-level
// interface, so that a wrapper in front of the parser sees it. A lexer that
// is set already (by the caller, or by an earlier run) is used as it is.
bool_t ConfigParser::initialize()
{
    ITextParser* outer = dynamic_cast<ITextParser*>(getTopLevelInterface());
    if (outer == nullptr) {
        outer = this;
    }
    if (outer->getLexer(0) == nullptr) {
        Array<unsigned char>* input = outer->getData();
        if (input == nullptr) {
            VEK_LOG_WARN("Unable to initialize config parser. Input data is NULL");
            return 0;
        }
        ILexer* lexer = vek_createObject<ILexer>();
        VEK_ASSERT(lexer != NULL);
        lexer->pushBackWhitespace(" ");
        lexer->pushBackWhitespace("\n");
        lexer->pushBackWhitespace("\r");
        lexer->pushBackPunctuators("[ ] = #");
        lexer->pushBackKeywords("");
        lexer->setLineCommentBegin("#");
        lexer->setBlockCommentBegin("");
        lexer->setBlockCommentEnd("");
        lexer->setInputData(input);
        outer->setLexer(lexer);
        lexer->release();
    }
    addTerminator("\n");
    addTerminator("\r");
    return TextParser::initialize();
}

bool_t ConfigParser::parse()
{
    if (!m_initialized) {
        VEK_LOG_WARN("Not initialized. Cannot parse");
        return 0;
    }
    String pendingSection;
    String pendingKey;
    bool inHeader = false;
    bool afterEquals = false;
    ConfigSection* current = nullptr;

    auto addPair = [&](const WrappedString& p_value, bool_t p_number) {
        // A value before the first section has nowhere to go.
        if (current != nullptr) {
            ConfigPair* pair = new ConfigPair(pendingKey, String(p_value), p_number);
            current->addPair(pair);
            pair->release();
        }
        afterEquals = false;
    };

    while (m_tokenIndex < m_tokens.getSize()) {
        const Token* token = m_tokens.getData()[m_tokenIndex];
        ++m_tokenIndex;
        if (token == nullptr) {
            continue;
        }
        const WrappedString& text = token->m_text;
        switch (token->m_type) {
        case VEK_TOKEN_PUNCTUATOR:
            if (text == "[") {
                inHeader = true;
            } else if (text == "]" && inHeader) {
                if (!pendingSection.isEmpty()) {
                    ConfigSection* section = new ConfigSection();
                    section->setName(pendingSection);
                    pendingSection.clear();
                    m_sections.pushBack(section);
                    current = section;
                }
                inHeader = false;
            } else if (text == "=") {
                afterEquals = true;
            }
            break;
        case VEK_TOKEN_IDENTIFIER:
            if (inHeader) {
                pendingSection = String(text);
            } else if (afterEquals) {
                addPair(text, 0);
            } else {
                pendingKey = String(text);
            }
            break;
        case VEK_TOKEN_INTEGER_LITERAL:
        case VEK_TOKEN_FLOAT_LITERAL:
            if (afterEquals) {
                addPair(text, 1);
            }
            break;
        case VEK_TOKEN_CHARACTER_LITERAL:
        case VEK_TOKEN_STRING_LITERAL:
            if (afterEquals) {
                addPair(text, 0);
            }
            break;
        default:
            break;
        }
    }
    return 1;
}

bool_t ConfigParser::deinitialize()
{
    releaseSections();
    return TextParser::deinitialize();
}

const List<ConfigSection*>& ConfigParser::getSections() const
{
    return m_sections;
}

ConfigParserReserved* ConfigParser::getConfigParserReserved()
{
    return m_configParserReserved;
}

}  // namespace vek
