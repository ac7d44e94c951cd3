/*
 * Gives two mutually nested type records deep value semantics. Constructors set the plain fields
 * through init_This and copy through copy_This, while assignment goes through a complete temporary
 * because either record can sit inside the other. Syntax tree nodes are shared by pointer and not
 * deleted here, so they must outlive the uses made of them through a record. A lookup at the end
 * reads the parameter list out of a callee's derivations.
 */
#include "vek_language/ansi_c/vek_ansi_c_resolved_type.h"

namespace vek {

AnsiCDerivedType::AnsiCDerivedType() : m_parameters()
{
    init_This();
}

AnsiCDerivedType::AnsiCDerivedType(const AnsiCDerivedType& p_source) : AnsiCDerivedType()
{
    copy_This(p_source);
}

// The source may be a part of this derivation's own parameters: it is
// copied whole before the old parameters are destroyed.
AnsiCDerivedType& AnsiCDerivedType::operator=(const AnsiCDerivedType& p_source)
{
    if (this != &p_source) {
        AnsiCDerivedType copy(p_source);
        // This may destroy p_source along with the old parameters, so the lines below read only
        // the temporary.
        release_This();
        m_kind = copy.m_kind;
        m_isConst = copy.m_isConst;
        m_isVolatile = copy.m_isVolatile;
        m_length = copy.m_length;
        // The list is empty by now; swapping takes over the temporary's parameters without a
        // second deep copy.
        m_parameters.swap(copy.m_parameters);
        m_hasPrototype = copy.m_hasPrototype;
        m_isVariadic = copy.m_isVariadic;
    }
    return *this;
}

// The parameter list frees itself. Its element type is only forward declared where the header
// defines this class, but is complete here.
AnsiCDerivedType::~AnsiCDerivedType() {}

// Leaves m_parameters alone, so release_This has to clear the list itself.
void AnsiCDerivedType::init_This()
{
    m_kind = VEK_ANSI_C_DERIVED_NONE;
    m_isConst = false;
    m_isVolatile = false;
    m_length = 0;
    m_hasPrototype = false;
    m_isVariadic = false;
}

void AnsiCDerivedType::release_This()
{
    m_parameters.clear();
    init_This();
}

// The list's copy clears the target and copies each parameter, and each
// parameter copies its own derivations.
void AnsiCDerivedType::copy_This(const AnsiCDerivedType& p_source)
{
    m_kind = p_source.m_kind;
    m_isConst = p_source.m_isConst;
    m_isVolatile = p_source.m_isVolatile;
    m_length = p_source.m_length;
    m_parameters.copy(p_source.m_parameters);
    m_hasPrototype = p_source.m_hasPrototype;
    m_isVariadic = p_source.m_isVariadic;
}

AnsiCResolvedType::AnsiCResolvedType() : m_semanticType(), m_derivedTypes()
{
    init_This();
}

AnsiCResolvedType::AnsiCResolvedType(const AnsiCResolvedType& p_source) : AnsiCResolvedType()
{
    copy_This(p_source);
}

// The source may be nested in this type (a parameter of one of its
// function derivations), or this type in the source: the source is copied
// whole before the old derivations are destroyed.
AnsiCResolvedType& AnsiCResolvedType::operator=(const AnsiCResolvedType& p_source)
{
    if (this != &p_source) {
        AnsiCResolvedType copy(p_source);
        release_This();
        m_semanticType = copy.m_semanticType;
        m_derivedTypes.swap(copy.m_derivedTypes);
        m_builtinType = copy.m_builtinType;
        m_tagDefinition = copy.m_tagDefinition;
        m_isBitField = copy.m_isBitField;
        m_isRegister = copy.m_isRegister;
        m_hasStaticStorage = copy.m_hasStaticStorage;
        m_isVolatile = copy.m_isVolatile;
        m_nestingDepth = copy.m_nestingDepth;
        m_typedefTypeName = copy.m_typedefTypeName;
        m_typedefDeclarator = copy.m_typedefDeclarator;
    }
    return *this;
}

AnsiCResolvedType::~AnsiCResolvedType() {}

void AnsiCResolvedType::init_This()
{
    m_builtinType = VEK_ANSI_C_BUILTIN_TYPE_NONE;
    m_tagDefinition = nullptr;
    m_isBitField = false;
    m_isRegister = false;
    m_hasStaticStorage = false;
    m_isVolatile = false;
    m_nestingDepth = 0;
    m_typedefTypeName = nullptr;
    m_typedefDeclarator = nullptr;
}

// Drops the node pointers without deleting the nodes, which this record doesn't own.
void AnsiCResolvedType::release_This()
{
    m_derivedTypes.clear();
    m_semanticType.release_This();
    init_This();
}

void AnsiCResolvedType::copy_This(const AnsiCResolvedType& p_source)
{
    m_semanticType = p_source.m_semanticType;
    m_derivedTypes.copy(p_source.m_derivedTypes);
    m_builtinType = p_source.m_builtinType;
    m_tagDefinition = p_source.m_tagDefinition;
    m_isBitField = p_source.m_isBitField;
    m_isRegister = p_source.m_isRegister;
    m_hasStaticStorage = p_source.m_hasStaticStorage;
    m_isVolatile = p_source.m_isVolatile;
    m_nestingDepth = p_source.m_nestingDepth;
    m_typedefTypeName = p_source.m_typedefTypeName;
    m_typedefDeclarator = p_source.m_typedefDeclarator;
}

// Skips at most one pointer level. For "int (*p)(char)" the derivations are pointer, function: the
// pointer is stepped over and the list holding char is returned. With two pointers in front the
// second is not a function, so the result is null. A function without parameters gives an empty
// list, not null. The result points into p_type and is valid only while its derivations stay
// unchanged.
const List<AnsiCResolvedType>* vek_findCalledFunctionParameterTypes(const AnsiCResolvedType& p_type)
{
    List<AnsiCDerivedType>::const_iterator position = p_type.m_derivedTypes.begin();
    // A plain base type has no derivations, so there is no front element to read.
    if (position == p_type.m_derivedTypes.end()) {
        return nullptr;
    }
    if (position->m_kind == VEK_ANSI_C_DERIVED_POINTER) {
        ++position;
        if (position == p_type.m_derivedTypes.end()) {
            return nullptr;
        }
    }
    if (position->m_kind != VEK_ANSI_C_DERIVED_FUNCTION) {
        return nullptr;
    }
    return &position->m_parameters;
}

// The header declares both instantiations extern, so other units rely on these definitions when
// linking.
template class List<AnsiCDerivedType>;
template class List<AnsiCResolvedType>;

}  // namespace vek
