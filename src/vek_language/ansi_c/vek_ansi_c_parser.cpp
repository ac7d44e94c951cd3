#include "vek_language/ansi_c/vek_ansi_c_parser.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"

namespace vek {

VEK_DEFINE_CLASS_LIFETIME(AnsiCParser, ExecutableProgramTextParser, AnsiCParserPrivatePart, AnsiCParserReserved,
                          getAnsiCParserReserved, VEK_ANSI_C_PARSER_CLASS_GUID, (void)0)
VEK_DEFINE_CLASS_CLEARING_AND_COPYING(AnsiCParser, ExecutableProgramTextParser)

void AnsiCParser::init_Backwards()
{
    m_includeResolver = nullptr;
    m_includeResolverData = nullptr;
    m_reservedAnsiCParser->initParseState();
}

void AnsiCParser::release_Backwards()
{
    m_reservedAnsiCParser->releaseParseState();
    m_includeResolver = nullptr;
    m_includeResolverData = nullptr;
    m_sourceSpans.clear();
}

// The base state; the parse state starts empty and neither the resolver nor
// the spans are copied (the copy clears first).
void AnsiCParser::copy_Backwards(const AnsiCParser* p_src)
{
    VEK_ASSERT(p_src != NULL);
    ExecutableProgramTextParser::copy_Backwards(p_src);
    m_reservedAnsiCParser->releaseParseState();
    m_reservedAnsiCParser->initParseState();
}

IAnsiCParser* AnsiCParser::getOuterAnsiCParser()
{
    IAnsiCParser* outer = dynamic_cast<IAnsiCParser*>(getTopLevelInterface());
    return outer != nullptr ? outer : this;
}

void AnsiCParser::setIncludeResolver(IncludeResolverFunction* p_resolver, void* p_userData)
{
    m_includeResolver = p_resolver;
    m_includeResolverData = p_userData;
}

const Array<AnsiCSourceSpan>* AnsiCParser::getSourceSpans()
{
    return &m_sourceSpans;
}

AnsiCParserReserved* vek_getAnsiCParserReserved(IObject* p_object)
{
    if (p_object == nullptr || !p_object->findClassGUID(VEK_ANSI_C_PARSER_CLASS_GUID)) {
        return nullptr;
    }
    IAnsiCParser* parser = dynamic_cast<IAnsiCParser*>(p_object->queryInterface(VEK_ANSI_C_PARSER_CLASS_GUID));
    return parser != nullptr ? parser->getAnsiCParserReserved() : nullptr;
}

// The only implementation of the part is the parser's own.
AnsiCParserPrivatePart* vek_getAnsiCParserPrivatePart(IObject* p_object)
{
    return static_cast<AnsiCParserPrivatePart*>(vek_getAnsiCParserReserved(p_object));
}

}  // namespace vek
