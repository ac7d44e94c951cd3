#include "vek_language/ansi_c/vek_ansi_c_parser.h"

#include <atomic>
#include <cstdint>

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
    m_diagnosticLimit = VEK_ANSI_C_DEFAULT_DIAGNOSTIC_LIMIT;
    m_includeLimit = VEK_ANSI_C_DEFAULT_INCLUDE_LIMIT;
    m_reservedAnsiCParser->initParseState();
}

void AnsiCParser::release_Backwards()
{
    m_reservedAnsiCParser->releaseParseState();
    m_includeResolver = nullptr;
    m_includeResolverData = nullptr;
    m_sourceSpans.clear();
    m_invalidBytes.clear();
}

// The base state and the limits; the parse state starts empty and neither
// the resolver nor the spans are copied (the copy clears first). The
// invalid bytes go with the lexer, which the copy shares.
void AnsiCParser::copy_Backwards(const AnsiCParser* p_src)
{
    VEK_ASSERT(p_src != NULL);
    ExecutableProgramTextParser::copy_Backwards(p_src);
    m_diagnosticLimit = p_src->m_diagnosticLimit;
    m_includeLimit = p_src->m_includeLimit;
    m_invalidBytes = p_src->m_invalidBytes;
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

void AnsiCParser::setDiagnosticLimit(uint32_t p_count)
{
    m_diagnosticLimit = p_count;
}

void AnsiCParser::setIncludeLimit(uint32_t p_count)
{
    m_includeLimit = p_count;
}

namespace ansi_c_parser_lookup {

// The rules ask for the private part at every node; the cross-cast behind
// it cost a fifth of a parse. The last answer is kept per thread, for a
// parser asked directly (not through a wrapper, which may go while its
// parser stays), and holds until any private part is destroyed.
std::atomic<uint64_t> s_partGeneration(0);

struct PartCache {
    const IObject* m_object;
    AnsiCParserReserved* m_reserved;
    uint64_t m_generation;
};
thread_local PartCache t_partCache = {nullptr, nullptr, 0};

}  // namespace ansi_c_parser_lookup

void vek_forgetAnsiCParserParts()
{
    ansi_c_parser_lookup::s_partGeneration.fetch_add(1, std::memory_order_acq_rel);
}

AnsiCParserReserved* vek_getAnsiCParserReserved(IObject* p_object)
{
    using ansi_c_parser_lookup::t_partCache;
    if (p_object == nullptr) {
        return nullptr;
    }
    const uint64_t generation = ansi_c_parser_lookup::s_partGeneration.load(std::memory_order_acquire);
    if (t_partCache.m_object == p_object && t_partCache.m_generation == generation) {
        return t_partCache.m_reserved;
    }
    if (!p_object->findClassGUID(VEK_ANSI_C_PARSER_CLASS_GUID)) {
        return nullptr;
    }
    IAnsiCParser* parser = dynamic_cast<IAnsiCParser*>(p_object->queryInterface(VEK_ANSI_C_PARSER_CLASS_GUID));
    AnsiCParserReserved* reserved = parser != nullptr ? parser->getAnsiCParserReserved() : nullptr;
    if (reserved != nullptr && static_cast<IObject*>(static_cast<IAnsiCParser*>(reserved->m_object)) == p_object) {
        t_partCache = {p_object, reserved, generation};
    }
    return reserved;
}

// The only implementation of the part is the parser's own.
AnsiCParserPrivatePart* vek_getAnsiCParserPrivatePart(IObject* p_object)
{
    return static_cast<AnsiCParserPrivatePart*>(vek_getAnsiCParserReserved(p_object));
}

}  // namespace vek
