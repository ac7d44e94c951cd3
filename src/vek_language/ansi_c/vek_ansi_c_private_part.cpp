#include "vek_language/ansi_c/vek_ansi_c_private_part.h"

#include <cstdlib>

#include "vek_common/base/vek_log.h"
#include "vek_language/syntax/vek_ast_declaration_nodes.h"
#include "vek_language/syntax/vek_ast_expression_nodes.h"
#include "vek_language/syntax/vek_ast_type_nodes.h"

namespace vek {

namespace {

// Deletes the innermost element of one scope stack; an empty stack gives
// the list's own warning.
template <class Table>
void popInnermost(List<Table*>& p_stack)
{
    if (p_stack.isEmpty()) {
        VEK_LOG_WARN("Cannot pop further, the list is empty");
        return;
    }
    delete p_stack.back();
    p_stack.popBack();
}

const String* declaratorName(ASTNode* p_name)
{
    if (p_name == nullptr || p_name->getKind() != VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION) {
        return nullptr;
    }
    const String& name = static_cast<IdentifierExpressionASTNode*>(p_name)->m_name;
    return name.isEmpty() ? nullptr : &name;
}

}  // namespace

AnsiCParserPrivatePart::AnsiCParserPrivatePart(AnsiCParser* p_object)
    : CopyableClassPart<AnsiCParser, AnsiCParserReserved>(p_object),
      m_pendingDeclarations(nullptr),
      m_currentFunctionContext(nullptr),
      m_lastTagId(0),
      m_pendingFunctionDeclarator(nullptr),
      m_pendingFunctionToken(),
      m_pendingParameterNames(nullptr),
      m_pendingParameterObjects(nullptr)
{
}

// The owner's release has popped every scope.
AnsiCParserPrivatePart::~AnsiCParserPrivatePart() {}

void AnsiCParserPrivatePart::initParseState()
{
    m_pendingParameterNames = nullptr;
    m_pendingParameterObjects = nullptr;
}

void AnsiCParserPrivatePart::releaseParseState()
{
    while (!m_identifierScopes.isEmpty()) {
        popScope();
    }
    clearTagDefinitions();
    m_linkageTable.clear();
    m_tentativeObjects.clear();
    m_pendingFunctionDeclarator = nullptr;
    delete m_pendingParameterNames;
    m_pendingParameterNames = nullptr;
    delete m_pendingParameterObjects;
    m_pendingParameterObjects = nullptr;
}

HashMap<String, AnsiCDeclaredObject>* AnsiCParserPrivatePart::setPendingDeclarations(
    HashMap<String, AnsiCDeclaredObject>* p_pending)
{
    HashMap<String, AnsiCDeclaredObject>* previous = m_pendingDeclarations;
    m_pendingDeclarations = p_pending;
    return previous;
}

void AnsiCParserPrivatePart::setPendingFunctionDeclarator(const Token& p_token, FunctionDeclaratorASTNode* p_declarator)
{
    m_pendingFunctionToken = p_token;
    m_pendingFunctionDeclarator = p_declarator;
}

void AnsiCParserPrivatePart::clearTagDefinitions()
{
    for (auto it = m_tagDefinitionNodes.begin(); it != m_tagDefinitionNodes.end(); ++it) {
        if (*it != nullptr) {
            (*it)->release();
        }
    }
    m_tagDefinitionNodes.clear();
    m_tagDefinitions.clear();
    m_lastTagId = 0;
}

AnsiCDeclaredObject* AnsiCParserPrivatePart::findPendingDeclaration(const String& p_name)
{
    if (m_pendingDeclarations == nullptr) {
        return nullptr;
    }
    auto found = m_pendingDeclarations->find(p_name);
    return found != m_pendingDeclarations->end() ? &found->m_second : nullptr;
}

uint64_t AnsiCParserPrivatePart::lookupTagId(const String& p_name)
{
    // Innermost first: end() remembers the last node.
    for (auto it = m_tagScopes.end(); it != m_tagScopes.begin();) {
        --it;
        auto found = (*it)->find(p_name);
        if (found != (*it)->end()) {
            return found->m_second;
        }
    }
    return 0;
}

bool_t AnsiCParserPrivatePart::declareParameterName(const Token& p_token, ASTNode* p_node, const String& p_name)
{
    if (p_node == nullptr || m_identifierScopes.isEmpty()) {
        return 1;
    }
    if (m_identifierScopes.back()->pushBack(p_name)) {
        return 1;
    }
    m_object->reportRedeclaration(p_token, p_name, p_node, "redeclaration of parameter");
    return 0;
}

// a[2][3] gives the dimensions 2, 3 and the text "[2][3]".
void AnsiCParserPrivatePart::fromMemberAccess(StaticArrayASTNode* p_staticArray,
                                              MemberExpressionASTNode* p_memberAccess)
{
    VEK_ASSERT(p_staticArray != NULL);
    VEK_ASSERT(p_memberAccess != NULL);
    if (!p_memberAccess->m_computed || p_memberAccess->m_property == nullptr ||
        p_memberAccess->m_property->getKind() != VEK_AST_NODE_KIND_LITERAL_EXPRESSION) {
        return;
    }
    ASTNode* object = p_memberAccess->m_object;
    if (object != nullptr && object->getKind() == VEK_AST_NODE_KIND_MEMBER_EXPRESSION &&
        static_cast<MemberExpressionASTNode*>(object)->m_computed) {
        fromMemberAccess(p_staticArray, static_cast<MemberExpressionASTNode*>(object));
    }
    const String& text = static_cast<LiteralExpressionASTNode*>(p_memberAccess->m_property)->m_value;
    const long long value = std::strtoll(text.getData(), nullptr, 10);
    p_staticArray->m_dimensions.pushBack(static_cast<unsigned long>(value));
    String subscript;
    subscript.assignFormat("[%d]", static_cast<int>(value));
    p_staticArray->m_raw += subscript;
}

// The names of the parameters wait for the body's scope; their declared
// objects join them with the declaration checks.
void AnsiCParserPrivatePart::declareFunctionParameters(FunctionDeclaratorASTNode* p_declarator)
{
    if (p_declarator == nullptr) {
        return;
    }
    if (m_pendingParameterNames == nullptr) {
        m_pendingParameterNames = new HashSet<String>();
    }
    if (m_pendingParameterObjects == nullptr) {
        m_pendingParameterObjects = new HashMap<String, AnsiCDeclaredObject>();
    }
    for (auto it = p_declarator->m_parameters.begin(); it != p_declarator->m_parameters.end(); ++it) {
        ASTNode* parameter = *it;
        const String* name = nullptr;
        if (parameter->getKind() == VEK_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION) {
            VariableAndOrFunctionDeclarationASTNode* declaration =
                static_cast<VariableAndOrFunctionDeclarationASTNode*>(parameter);
            for (auto at = declaration->m_declarators.begin(); at != declaration->m_declarators.end(); ++at) {
                if ((*at)->getKind() == VEK_AST_NODE_KIND_VARIABLE_DECLARATOR) {
                    name = declaratorName(static_cast<VariableDeclaratorASTNode*>(*at)->m_name);
                    if (name != nullptr) {
                        m_pendingParameterNames->pushBack(*name);
                    }
                }
            }
            continue;
        }
        if (parameter->getKind() == VEK_AST_NODE_KIND_PARAMETER_DECLARATION) {
            name = declaratorName(static_cast<ParameterDeclarationASTNode*>(parameter)->m_name);
        } else if (parameter->getKind() == VEK_AST_NODE_KIND_VARIABLE_DECLARATOR) {
            name = declaratorName(static_cast<VariableDeclaratorASTNode*>(parameter)->m_name);
        }
        if (name != nullptr) {
            m_pendingParameterNames->pushBack(*name);
        }
    }
}

// The declaration checks accept everything until they are built.
bool_t AnsiCParserPrivatePart::checkDeclaration(const Token&, VariableAndOrFunctionDeclarationASTNode*)
{
    return 1;
}

bool_t AnsiCParserPrivatePart::checkFunctionDefinition(const Token&, FunctionDefinitionASTNode*)
{
    return 1;
}

// Name lookups find nothing until the declarations are recorded.
bool_t AnsiCParserPrivatePart::isTypedefName(const String&)
{
    return 0;
}

bool_t AnsiCParserPrivatePart::lookupIdentifierType(const String&, AnsiCSemanticType&)
{
    return 0;
}

bool_t AnsiCParserPrivatePart::lookupEnumeratorType(const String&, AnsiCSemanticType&)
{
    return 0;
}

bool_t AnsiCParserPrivatePart::lookupTypedefType(const String&, AnsiCSemanticType&)
{
    return 0;
}

bool_t AnsiCParserPrivatePart::lookupFunctionReturnType(const String&, AnsiCSemanticType&)
{
    return 0;
}

bool_t AnsiCParserPrivatePart::resolveTagDefinition(TypeNameASTNode* p_specifier, TypeNameASTNode*& p_definition)
{
    p_definition = p_specifier;
    return 0;
}

bool_t AnsiCParserPrivatePart::declareTag(const Token&, TypeNameASTNode*, bool_t)
{
    return 1;
}

bool_t AnsiCParserPrivatePart::checkInitializer(const Token&, VariableAndOrFunctionDeclarationASTNode*,
                                                VariableDeclaratorASTNode*)
{
    return 1;
}

void AnsiCParserPrivatePart::pushScope()
{
    HashSet<String>* identifiers = new HashSet<String>();
    HashSet<String>* typedefNames = new HashSet<String>();
    HashMap<String, AnsiCDeclaredObject>* objects = new HashMap<String, AnsiCDeclaredObject>();
    HashMap<String, AnsiCEnumerator>* enumerators = new HashMap<String, AnsiCEnumerator>();
    HashMap<String, AnsiCSemanticType>* typedefs = new HashMap<String, AnsiCSemanticType>();
    HashMap<String, AnsiCLinkageDeclaration>* linkage = new HashMap<String, AnsiCLinkageDeclaration>();
    if (m_identifierScopes.isEmpty()) {
        // The file scope of a new translation unit.
        clearTagDefinitions();
        m_linkageTable.clear();
        m_tentativeObjects.clear();
    }
    m_tagScopes.pushBack(new HashMap<String, unsigned long>());
    if (m_pendingParameterNames != nullptr) {
        for (auto it = m_pendingParameterNames->begin(); it != m_pendingParameterNames->end(); ++it) {
            identifiers->pushBack(*it);
        }
        delete m_pendingParameterNames;
        m_pendingParameterNames = nullptr;
    }
    if (m_pendingParameterObjects != nullptr) {
        for (auto it = m_pendingParameterObjects->begin(); it != m_pendingParameterObjects->end(); ++it) {
            objects->insert(it->m_first, it->m_second);
        }
        delete m_pendingParameterObjects;
        m_pendingParameterObjects = nullptr;
    }
    m_identifierScopes.pushBack(identifiers);
    m_typedefNameScopes.pushBack(typedefNames);
    m_declaredObjectScopes.pushBack(objects);
    m_enumeratorScopes.pushBack(enumerators);
    m_typedefScopes.pushBack(typedefs);
    m_linkageScopes.pushBack(linkage);
    // The parameters' tags and enumeration constants come back into the
    // body with the declaration checks.
    m_pendingFunctionDeclarator = nullptr;
}

void AnsiCParserPrivatePart::popScope()
{
    if (m_identifierScopes.isEmpty()) {
        return;
    }
    popInnermost(m_identifierScopes);
    popInnermost(m_typedefNameScopes);
    popInnermost(m_declaredObjectScopes);
    popInnermost(m_enumeratorScopes);
    popInnermost(m_typedefScopes);
    popInnermost(m_linkageScopes);
    popInnermost(m_tagScopes);
}

}  // namespace vek
