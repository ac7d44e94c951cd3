/*
 * Holds the rules and tables of a language and drives a parse over them. Rules must be added
 * before initialize, which must succeed before parse; the tree is then read through
 * getTranslationUnit, and a further parse replaces it. The parse driver reaches lexer, cursor,
 * block parser and log through getOuterParser, so a wrapper's versions are used, while the tree
 * and the nesting counters stay in this object. The tables hold descriptors by value, whereas the
 * rules are owned pointers that deleteSyntaxRules frees.
 */
#include "vek_language/parsers/vek_program_text_parser.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/parsing/vek_parser_log_message.h"
#include "vek_core/parsing/vek_token.h"
#include "vek_language/syntax/vek_ast_declaration_nodes.h"

namespace vek {

VEK_DEFINE_CLASS_WITH_PART(ProgramTextParser, WTextParser, ProgramTextParserReserved, getProgramTextParserReserved,
                          VEK_PROGRAM_TEXT_PARSER_CLASS_GUID, WTextParser::initObjectInterface())

void ProgramTextParser::init_Backwards()
{
    m_translationUnit = nullptr;
    m_nestingDepth = 0;
    m_nestingExceeded = 0;
}

void ProgramTextParser::release_Backwards()
{
    // The rules need deleting one by one because the list holds plain pointers; clearing it alone
    // would leak them.
    deleteSyntaxRules();
    m_operators.clear();
    m_operatorSymbols.clear();
    m_groupers.clear();
    m_closingGroupers.clear();
    m_builtinTypes.clear();
    if (m_translationUnit != nullptr) {
        m_translationUnit->release();
        m_translationUnit = nullptr;
    }
}

// The wrapped parser's configuration, fresh rules of the source's classes
// and the source's tables in their order; no tree.
void ProgramTextParser::copy_Backwards(const ProgramTextParser* p_src)
{
    VEK_ASSERT(p_src != NULL);
    WTextParser::copy_Backwards(p_src);
    for (auto itr = p_src->m_syntaxRules.begin(); itr != p_src->m_syntaxRules.end(); ++itr) {
        VEK_ASSERT((*itr) != NULL);
        // Each parser deletes its own rules, so sharing the pointers would free them twice.
        m_syntaxRules.pushBack((*itr)->clone());
    }
    m_operators.clear();
    for (auto it = p_src->m_operators.begin(); it != p_src->m_operators.end(); ++it) {
        m_operators.insert(it->m_first, it->m_second);
    }
    m_operatorSymbols.clear();
    for (auto it = p_src->m_operatorSymbols.begin(); it != p_src->m_operatorSymbols.end(); ++it) {
        // One symbol can carry several descriptors, so they are inserted singly under the same
        // key. A symbol with a unary and a binary descriptor takes two inserts, which rebuild its
        // list in the source's order.
        const Array<OperatorDescriptor>& values = it->m_values;
        for (size_t index = 0; index < values.getSize(); ++index) {
            m_operatorSymbols.insert(it->m_key, const_cast<Array<OperatorDescriptor>&>(values).getData()[index]);
        }
    }
    m_groupers.clear();
    for (auto it = p_src->m_groupers.begin(); it != p_src->m_groupers.end(); ++it) {
        m_groupers.insert(it->m_first, it->m_second);
    }
    m_closingGroupers.clear();
    for (auto it = p_src->m_closingGroupers.begin(); it != p_src->m_closingGroupers.end(); ++it) {
        m_closingGroupers.insert(it->m_first, it->m_second);
    }
    m_builtinTypes.clear();
    for (auto it = p_src->m_builtinTypes.begin(); it != p_src->m_builtinTypes.end(); ++it) {
        m_builtinTypes.insert(it->m_first, it->m_second);
    }
}

void ProgramTextParser::deleteSyntaxRules()
{
    for (auto itr = m_syntaxRules.begin(); itr != m_syntaxRules.end(); ++itr) {
        delete *itr;
    }
    m_syntaxRules.clear();
}

IProgramTextParser* ProgramTextParser::getOuterParser()
{
    // The cast goes across from the outermost object's interface and gives null when that object
    // is no program text parser; falling back to this one means callers need no null check.
    IProgramTextParser* outer = dynamic_cast<IProgramTextParser*>(getTopLevelInterface());
    return outer != nullptr ? outer : this;
}

bool_t ProgramTextParser::initialize()
{
    if (getOuterParser()->getLexer(0) == nullptr) {
        VEK_LOG_WARN("No lexer associated to parser");
        return 0;
    }
    // Checked before the base class tokenizes, so a parser without rules does no work on the
    // input.
    if (m_syntaxRules.isEmpty()) {
        VEK_LOG_WARN("No rules associated to parser");
        return 0;
    }
    return WTextParser::initialize();
}

bool_t ProgramTextParser::parse()
{
    IProgramTextParser* outer = getOuterParser();
    if (!outer->isInitialized()) {
        VEK_LOG_WARN("Parser is not initialized");
        return 0;
    }
    // The previous tree goes before anything else changes, so a caller that wants to keep it past
    // this call needs its own reference.
    if (m_translationUnit != nullptr) {
        m_translationUnit->release();
        m_translationUnit = nullptr;
    }
    // The error scan at the end reads the whole log, so older messages must go first or they would
    // mark the new tree as faulty.
    outer->clearLogMessages();
    outer->setTokenIndex(0);
    // A parse that went too deep leaves its flag set; without this reset it would carry over into
    // the next one.
    m_nestingDepth = 0;
    m_nestingExceeded = 0;
    m_translationUnit = new TranslationUnitASTNode();
    m_translationUnit->m_sourceType = "ANSI C";
    // A failure here leaves no partial tree: getTranslationUnit then gives null.
    if (!outer->parseBlock(m_translationUnit, nullptr)) {
        m_translationUnit->release();
        m_translationUnit = nullptr;
        return 0;
    }
    const List<ParserLogMessage*>& messages = outer->getLogMessages();
    for (auto it = messages.begin(); it != messages.end(); ++it) {
        // One error is enough to set the state; messages of other types leave it alone.
        if (*it != nullptr && (*it)->m_type == ParserLogMessage::VEK_PARSER_LOG_ERROR) {
            m_translationUnit->m_errorState = 1;
            break;
        }
    }
    return 1;
}

bool_t ProgramTextParser::deinitialize()
{
    return WTextParser::deinitialize();
}

TranslationUnitASTNode* ProgramTextParser::getTranslationUnit()
{
    return m_translationUnit;
}

IProgramTextParser::SyntaxRuleList& ProgramTextParser::getSyntaxRules()
{
    return m_syntaxRules;
}

// Takes ownership: the rule must come from new and be added to one parser only, once. On null
// nothing is stored and the result is 0.
bool_t ProgramTextParser::addSyntaxRule(SyntaxRule* p_rule)
{
    if (p_rule == nullptr) {
        return 0;
    }
    m_syntaxRules.pushBack(p_rule);
    return 1;
}

// Pointers taken from getSyntaxRules dangle after this, and initialize fails until a rule is added
// again.
void ProgramTextParser::clearSyntaxRules()
{
    deleteSyntaxRules();
}

// A descriptor put straight into this map stays unknown to findOperators, which reads the lists by
// symbol; addOperator fills both.
IProgramTextParser::OperatorNameMap& ProgramTextParser::getOperators()
{
    return m_operators;
}

// The name map keeps the first descriptor of a name; the symbol's list
// always grows.
bool_t ProgramTextParser::addOperator(const OperatorDescriptor& p_operator)
{
    const bool_t added = m_operators.insert(p_operator.m_name, p_operator);
    // Runs even when the name was already present. Two descriptors of one name and the symbol "+"
    // leave one entry by name but two in the list of "+".
    m_operatorSymbols.insert(p_operator.m_symbol, p_operator);
    return added;
}

void ProgramTextParser::clearOperators()
{
    m_operators.clear();
    m_operatorSymbols.clear();
}

// The result points into the symbol table, so it must not be used after clearOperators. Null
// stands for an unknown symbol, a case vek_hasCastOperator accepts.
const Array<OperatorDescriptor>* ProgramTextParser::findOperators(const String& p_symbol) const
{
    if (m_operatorSymbols.isEmpty()) {
        return nullptr;
    }
    auto found = m_operatorSymbols.find(p_symbol);
    return found != m_operatorSymbols.end() ? &found->m_values : nullptr;
}

IProgramTextParser::GrouperMap& ProgramTextParser::getGroupers()
{
    return m_groupers;
}

IProgramTextParser::GrouperMap& ProgramTextParser::getClosingGroupers()
{
    return m_closingGroupers;
}

// The descriptor is stored under both texts, so it can be found from either end of a group. The
// result is that of the insert by closing text alone.
bool_t ProgramTextParser::addGrouper(const GrouperDescriptor& p_grouper)
{
    m_groupers.insert(p_grouper.m_open, p_grouper);
    return m_closingGroupers.insert(p_grouper.m_closed, p_grouper);
}

void ProgramTextParser::clearGroupers()
{
    m_groupers.clear();
    m_closingGroupers.clear();
}

IProgramTextParser::BuiltinTypeMap& ProgramTextParser::getBuiltinTypes()
{
    return m_builtinTypes;
}

bool_t ProgramTextParser::addBuiltinType(const BuiltinTypeSpecifier& p_type)
{
    return m_builtinTypes.insert(p_type.m_name, p_type);
}

void ProgramTextParser::clearBuiltinTypes()
{
    m_builtinTypes.clear();
}

void ProgramTextParser::addDiagnostic(IProgramTextParser* p_outer, const Token& p_token, const String& p_text)
{
    // Start and end are both the token's position, so the message marks a point rather than the
    // token's width.
    ParserLogMessage* message =
        new ParserLogMessage(p_token.m_position, p_token.m_position, ParserLogMessage::VEK_PARSER_LOG_ERROR, 10, 0);
    message->m_text = p_text;
    p_token.m_position.getLineText(message->m_sourceText);
    p_outer->addLogMessage(message);
    // Gives up the reference from new; the message then lives as long as the log holds it.
    message->release();
}

// Passes an empty step where ProgramTextParser passes the initObjectInterface call, and its copy
// step forwards to the base, since this class adds no state to copy.
VEK_DEFINE_CLASS_WITH_PART(ExecutableProgramTextParser, ProgramTextParser, ExecutableProgramTextParserReserved,
                          getExecutableProgramTextParserReserved, VEK_EXECUTABLE_PROGRAM_TEXT_PARSER_CLASS_GUID,
                          (void)0)
VEK_DEFINE_STATELESS_CLASS_STEPS(ExecutableProgramTextParser, ProgramTextParser::copy_Backwards(p_src))

}  // namespace vek
