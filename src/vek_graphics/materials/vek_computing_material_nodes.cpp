/*
 * Implements two material nodes that differ in one simple field, an operator or a function name,
 * and share a list of inputs. One macro generates the shared methods for both classes, with the
 * handling of the simple field passed in as three expressions. Reading goes through the base node,
 * then the simple field, then the inputs, and stops at the first failure. Writing keeps that order
 * but is driven by flags: a header call describes the simple field, while a data call writes its
 * value only for a binary format or on the first pass. The input list helper is called in each of
 * these cases and receives the flags itself.
 */
#include "vek_graphics/materials/vek_computing_material_nodes.h"

#include "vek_common/materials/vek_material_enum_names.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"

namespace vek {

namespace {

// The name is built on the first call, so it does not depend on the initialization order of
// globals in other files. Reading, the header and the value all take it from here, which keeps the
// three in agreement.
const String& computingNodeOperatorField()
{
    static const String s_name("operator");
    return s_name;
}

// Used only by the function node's expressions, in the same three places as the operator's name is
// for its node.
const String& computingNodeFunctionNameField()
{
    static const String s_name("functionName");
    return s_name;
}

// The macro body uses this name for both node kinds, so changing it changes the stored form of
// both.
const String& computingNodeInputsField()
{
    static const String s_name("inputs");
    return s_name;
}

}  // namespace

// The parts both kinds share: read, write, the inputs accessors and the GUID
// replacement; p_simpleRead, p_simpleHeader and p_simpleWrite handle the
// simple field.
#define VEK_DEFINE_COMPUTING_MATERIAL_NODE(p_class, p_part, p_accessor, p_guid, p_simpleRead, p_simpleHeader,      \
                                          p_simpleWrite)                                                          \
    VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(p_class, MaterialNode, p_part, p_accessor, p_guid, (void)0)          \
    VEK_DEFINE_CLASS_READ(p_class)                                                                                \
    VEK_DEFINE_CLASS_WRITE(p_class)                                                                               \
    bool_t p_class::readSerialized_Backwards(IDeserializer* p_deserializer)                                      \
    {                                                                                                             \
        if (!MaterialNode::readSerialized_Backwards(p_deserializer)) {                                           \
            return 0;                                                                                             \
        }                                                                                                         \
        if (!(p_simpleRead)) {                                                                                    \
            return 0;                                                                                             \
        }                                                                                                         \
        return vek_readMaterialNodeInputsField(p_deserializer, computingNodeInputsField(), m_inputs);            \
    }                                                                                                             \
    bool_t p_class::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,    \
                                              bool_t& p_hasObjectMembers)                                         \
    {                                                                                                             \
        if (!MaterialNode::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) { \
            return 0;                                                                                             \
        }                                                                                                         \
        if (p_header) {                                                                                           \
            if (!(p_simpleHeader)) {                                                                              \
                return 0;                                                                                         \
            }                                                                                                     \
        } else if (p_serializer->isBinaryFormat() || p_firstPass) {                                               \
            if (!(p_simpleWrite)) {                                                                               \
                return 0;                                                                                         \
            }                                                                                                     \
        }                                                                                                         \
        return vek_writeMaterialNodeInputsField(p_serializer, computingNodeInputsField(), m_inputs, p_firstPass,  \
                                                p_header, p_hasObjectMembers);                                    \
    }                                                                                                             \
    void p_class::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)                \
    {                                                                                                             \
        MaterialNode::replaceGUIDsWhereAvailable(p_recursive, p_guids);                                          \
        vek_replaceMaterialNodeInputGUIDs(m_inputs, p_guids);                                                     \
    }                                                                                                             \
    const MaterialNodeInputs& p_class::getInputs() const                                                         \
    {                                                                                                             \
        return m_inputs;                                                                                          \
    }                                                                                                             \
    MaterialNodeInputs& p_class::getMutableInputs()                                                              \
    {                                                                                                             \
        return m_inputs;                                                                                          \
    }                                                                                                             \
    void p_class::setInputs(const MaterialNodeInputs& p_inputs)                                                  \
    {                                                                                                             \
        vek_assignMaterialNodeInputs(m_inputs, p_inputs);                                                         \
    }

// OperatorMaterialNode

namespace {

// The operator read into a temporary that starts at 0 (an absent field
// leaves 0), sign-extended.
bool_t readComputingNodeOperator(IDeserializer* p_deserializer, MaterialOperatorEnum& p_operator)
{
    // The read call needs somewhere to report presence, but the result is not consulted: a missing
    // field counts as a successful read. The node then holds operator value 0 rather than whatever
    // it held before.
    bool_t exists = 0;
    int16_t value = 0;
    // The converter passed here is the same one the write expression passes, so the two directions
    // must be changed together. On failure the function returns before touching p_operator, and
    // the node keeps its previous operator.
    if (!p_deserializer->readSingleInt16Variable(computingNodeOperatorField(), exists, value,
                                                 &vek_convertMaterialOperatorEnum)) {
        return 0;
    }
    // Going through int32_t keeps the sign of the 16-bit value: stored bits 0xFFFF become -1, not
    // 65535.
    p_operator = static_cast<MaterialOperatorEnum>(static_cast<int32_t>(value));
    return 1;
}

}  // namespace

// The three expressions are pasted into the generated methods, so p_deserializer, p_serializer and
// p_hasObjectMembers here are those methods' parameters and must keep matching the names in the
// macro. Each expression is tested as a condition, and a zero result makes the generated method
// return 0. The header and value expressions both narrow the operator to 16 bits, matching the
// width that readComputingNodeOperator expects.
VEK_DEFINE_COMPUTING_MATERIAL_NODE(
    OperatorMaterialNode, OperatorMaterialNodeReserved, getOperatorMaterialNodeReserved,
    VEK_OPERATOR_MATERIAL_NODE_CLASS_GUID, readComputingNodeOperator(p_deserializer, m_operator),
    p_serializer->writeHeaderSingleInt16Variable(computingNodeOperatorField(), static_cast<int16_t>(m_operator),
                                                 p_hasObjectMembers),
    p_serializer->writeSingleInt16Variable(computingNodeOperatorField(), static_cast<int16_t>(m_operator), 0, 1,
                                           &vek_convertMaterialOperatorEnum))

void OperatorMaterialNode::init_Backwards()
{
    // An enum member has no value of its own until it is set, so a new node needs this line. The
    // input list is a class object and starts from its own constructor.
    m_operator = VEK_MATERIAL_OPERATOR_ADDITION;
}

// The operator stays: init sets it again.
void OperatorMaterialNode::release_Backwards()
{
    // Drops the inputs so that a node that is initialized again does not begin with those of its
    // previous use.
    m_inputs.clear();
}

// The base node's part is copied by an explicit call, before this class's own members; without it
// only the operator and inputs would carry over. The source must not be null.
void OperatorMaterialNode::copy_Backwards(const OperatorMaterialNode* p_src)
{
    VEK_ASSERT(p_src != NULL);
    MaterialNode::copy_Backwards(p_src);
    m_operator = p_src->m_operator;
    // The same helper serves setInputs, so copying a node and assigning a list treat the inputs
    // alike.
    vek_assignMaterialNodeInputs(m_inputs, p_src->m_inputs);
}

MaterialOperatorEnum OperatorMaterialNode::getOperator() const
{
    return m_operator;
}

// Stores the value without checking it. It has to fit in a signed 16-bit integer to survive being
// written and read back, because writing narrows it.
void OperatorMaterialNode::setOperator(MaterialOperatorEnum p_operator)
{
    m_operator = p_operator;
}

// FunctionMaterialNode

VEK_DEFINE_COMPUTING_MATERIAL_NODE(
    FunctionMaterialNode, FunctionMaterialNodeReserved, getFunctionMaterialNodeReserved,
    VEK_FUNCTION_MATERIAL_NODE_CLASS_GUID,
    vek_readRecordStringField(p_deserializer, computingNodeFunctionNameField(), m_functionName),
    p_serializer->writeHeaderSingleStringVariable(computingNodeFunctionNameField(), m_functionName,
                                                  p_hasObjectMembers),
    p_serializer->writeSingleStringVariable(computingNodeFunctionNameField(), m_functionName, 1, nullptr))

void FunctionMaterialNode::init_Backwards()
{
}

// Unlike the operator node, this one has an init step that sets nothing, so the name has to be
// emptied here for a reused node to start without one.
void FunctionMaterialNode::release_Backwards()
{
    m_functionName = String();
    m_inputs.clear();
}

// Follows the operator node's copy: base part first, then the simple field, then the inputs
// through the shared helper. The source must not be null.
void FunctionMaterialNode::copy_Backwards(const FunctionMaterialNode* p_src)
{
    VEK_ASSERT(p_src != NULL);
    MaterialNode::copy_Backwards(p_src);
    m_functionName = p_src->m_functionName;
    vek_assignMaterialNodeInputs(m_inputs, p_src->m_inputs);
}

// Returns a reference to the member, so it is valid only as long as the node is, and a later
// setFunctionName or release changes what it shows.
const String& FunctionMaterialNode::getFunctionName() const
{
    return m_functionName;
}

// Accepts any string, including an empty one, and does not check that a function of that name
// exists.
void FunctionMaterialNode::setFunctionName(const String& p_functionName)
{
    m_functionName = p_functionName;
}

#undef VEK_DEFINE_COMPUTING_MATERIAL_NODE

}  // namespace vek
