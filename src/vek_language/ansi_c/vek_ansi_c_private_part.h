// The state an ANSI C parser keeps between its syntax rules during one
// parse: the pending declaration, the function being defined, the seven
// scope stacks (entered and left together) and the translation-unit tables.
#ifndef VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_PRIVATE_PART_H
#define VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_PRIVATE_PART_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/language/vek_i_ansi_c_parser.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/parsing/vek_token.h"
#include "vek_language/ansi_c/vek_ansi_c_declared_object.h"
#include "vek_language/ansi_c/vek_ansi_c_expression_types.h"
#include "vek_language/ansi_c/vek_ansi_c_integer_constants.h"
#include "vek_language/ansi_c/vek_ansi_c_parser.h"
#include "vek_language/ansi_c/vek_ansi_c_semantic_type.h"
#include "vek_language/ansi_c/vek_ansi_c_type_sizes.h"

namespace vek {

class AnsiCFunctionContext;
class FunctionDeclaratorASTNode;
class PropertyASTNode;
class TypeNameASTNode;

// Its steps run the parser's own (CopyableClassPart); the parse state is
// reset by releaseParseState, which every clear, copy and destruction of
// the parser reaches.
class AnsiCParserPrivatePart final : public CopyableClassPart<AnsiCParser, AnsiCParserReserved> {
public:
    explicit AnsiCParserPrivatePart(AnsiCParser* p_object);
    ~AnsiCParserPrivatePart() override;

    VEK_ANSI_C_PARSER_RESERVED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // Forgets the pending parameter tables without deleting them.
    void initParseState();
    // Pops every open scope, resets the tag tables, empties the linkage and
    // tentative-object tables, forgets the pending declarator and deletes
    // the pending parameter tables.
    void releaseParseState();
    // Forgets the pending function declarator and deletes the pending
    // parameter tables.
    void discardPendingParameters();

    AnsiCFunctionContext* getCurrentFunctionContext() { return m_currentFunctionContext; }
    void setCurrentFunctionContext(AnsiCFunctionContext* p_context) { m_currentFunctionContext = p_context; }
    // Installs the declaration's pending map; returns the one it replaces.
    HashMap<String, AnsiCDeclaredObject>* setPendingDeclarations(HashMap<String, AnsiCDeclaredObject>* p_pending);
    // Holds a reference on the declarator until the next scope takes it.
    void setPendingFunctionDeclarator(const Token& p_token, FunctionDeclaratorASTNode* p_declarator);
    void clearTagDefinitions();

    // The object the declaration being parsed has declared under the name.
    AnsiCDeclaredObject* findPendingDeclaration(const String& p_name);
    // The innermost tag id of the name, 0 without one.
    uint64_t lookupTagId(const String& p_name);
    // Enters a parameter's name in the innermost scope; false, with the
    // redeclaration diagnostic on the node, when it is there already.
    bool_t declareParameterName(const Token& p_token, ASTNode* p_node, const String& p_name);
    // The walks below go from the innermost scope outward, the declaration
    // being parsed first where it takes part; the pointers stay valid until
    // the table holding them changes or its scope is left.
    //
    // In typedef mode the type a typedef name stands for, else the type of
    // an object or function named in an expression; null when the name is
    // neither here (an enumeration constant included).
    AnsiCResolvedType* lookupResolvedType(const String& p_name, bool_t p_typedefMode);
    AnsiCEnumerator* lookupEnumerator(const String& p_name);
    // The declaration of a function (never of a typedef) visible here.
    AnsiCLinkageDeclaration* lookupFunctionDeclaration(const String& p_name);
    // Enters the enumeration constants of an enum specifier in the innermost
    // scope; false when any was refused with a diagnostic.
    bool_t declareEnumerators(const Token& p_token, TypeNameASTNode* p_specifier);
    // Enters one constant with its candidate value, and moves p_next on to
    // the value of a following constant without one; false after the
    // diagnostic of a value not representable as int.
    bool_t enterEnumerator(const Token& p_token, PropertyASTNode* p_enumerator, const String& p_name,
                           const AnsiCIntegerConstant& p_candidate, AnsiCIntegerConstant& p_next);
    // Brings the tags and enumeration constants a parameter's specifier
    // declared in the prototype scope back into the innermost scope.
    void redeclareTagsAndEnumerators(const Token& p_token, TypeNameASTNode* p_specifier);
    // Open scopes (0 between parses, 1 at file scope).
    size_t getScopeDepth() const { return m_identifierScopes.getSize(); }
    // The redeclaration and linkage checks (vek_ansi_c_declaration_checks.cpp).
    // Merges the declaration into the innermost scope's and the unit's
    // linkage tables; true when it agrees with what is known, the record
    // then replaced by the composite the scope holds.
    bool_t mergeLinkageDeclaration(const String& p_name, AnsiCLinkageDeclaration& p_declaration);
    // The linkage record the name denotes where it is visible; null for a
    // typedef name, an identifier without linkage or an unknown name.
    AnsiCLinkageDeclaration* findVisibleLinkageDeclaration(const String& p_name);
    // Whether an old-style definition's promoted parameter types agree with
    // another declaration's prototype parameters; true when either side is
    // not of that form.
    bool_t checkOldStyleParameterTypes(const AnsiCLinkageDeclaration& p_declaration,
                                       const List<AnsiCResolvedType>& p_parameters, bool_t p_hasPrototype);
    // Gives up the references held on nodes the unit's tables point at.
    void releaseHeldTableNodes();
    // What is kept of an expression's types while a translation unit is
    // parsed; null otherwise, or when nothing is kept yet. The pointer
    // stays valid until the next keep or forget.
    AnsiCExpressionTypes* findExpressionTypes(const ASTNode* p_expression);
    // The record of the node, created empty (the node held) when there is
    // none; null when no translation unit is being parsed.
    AnsiCExpressionTypes* keepExpressionTypes(const ASTNode* p_expression);
    // Forgets every kept record and gives up the nodes: called between the
    // lines of a block, where no expression is being built.
    void forgetExpressionTypes();

    HashMap<String, AnsiCDeclaredObject>* m_pendingDeclarations;
    AnsiCFunctionContext* m_currentFunctionContext;
    List<HashSet<String>*> m_identifierScopes;
    List<HashSet<String>*> m_typedefNameScopes;
    uint64_t m_lastTagId;
    List<HashMap<String, unsigned long>*> m_tagScopes;
    HashMap<unsigned long, TypeNameASTNode*> m_tagDefinitions;
    List<TypeNameASTNode*> m_tagDefinitionNodes;
    FunctionDeclaratorASTNode* m_pendingFunctionDeclarator;
    Token m_pendingFunctionToken;
    HashSet<String>* m_pendingParameterNames;
    HashMap<String, AnsiCDeclaredObject>* m_pendingParameterObjects;
    List<HashMap<String, AnsiCDeclaredObject>*> m_declaredObjectScopes;
    List<HashMap<String, AnsiCEnumerator>*> m_enumeratorScopes;
    List<HashMap<String, AnsiCSemanticType>*> m_typedefScopes;
    List<HashMap<String, AnsiCLinkageDeclaration>*> m_linkageScopes;
    HashMap<String, AnsiCLinkageDeclaration> m_linkageTable;
    HashMap<String, AnsiCTentativeObject> m_tentativeObjects;
    // The layouts found so far of the definitions in m_tagDefinitions,
    // emptied with it: each is laid out once per unit.
    HashMap<const TypeNameASTNode*, AnsiCTypeSize> m_structLayouts;
    // One reference per node the unit's tables point at (typedef origins,
    // tentative declarators), so that a statement dropped after its
    // declaration was checked leaves none dangling.
    List<ASTNode*> m_heldTableNodes;
    // The types found of the expressions of the line being parsed, each
    // node held (newest first in m_expressionTypeNodes) so that none is
    // freed, its address reused, while its record is kept.
    HashMap<const ASTNode*, AnsiCExpressionTypes> m_expressionTypes;
    List<ASTNode*> m_expressionTypeNodes;
    // Counts each time an operator node's type, summary or constant value
    // is worked out from its operands (not kept yet), over the parser's
    // life: a parse does it at most three times per node.
    uint64_t m_operatorNodeEvaluations = 0;
};

}  // namespace vek

#endif
