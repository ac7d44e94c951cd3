// The recording doubles of the element interfaces and the helpers that put
// them into project factory entries, for the tests of the element wrappers
// and of the wrappers built on them.
#ifndef VEK_TEST_ELEMENT_DOUBLES_H
#define VEK_TEST_ELEMENT_DOUBLES_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/elements/vek_test_project_wrappers.h"
#include "vek_common/test_application_data_helpers.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_checks.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/elements/vek_w_element.h"
#include "vek_common/elements/vek_w_element_2d.h"
#include "vek_common/elements/vek_w_element_3d.h"
#include "vek_common/values/vek_variable_path.h"

namespace vek_test {

// A parsed path cannot be copied: a held one is parsed again from its text.
template <>
struct HeldArgument<const vek::VariablePath&> {
    typedef vek::VariablePath Value;
    // The int is ignored: each holder parses the same fixed text, whatever number it is given.
    explicit HeldArgument(int) : m_value(vek::String("nodes[door*,1..2].visible")) {}
    // Moving takes nothing from the source: the new holder parses the text afresh into a path of
    // its own. The text here must match the one above, or a moved holder would hold a different
    // path.
    HeldArgument(HeldArgument&&) : m_value(vek::String("nodes[door*,1..2].visible")) {}
    Value m_value;
};

}  // namespace vek_test

namespace vek_test_elements {

using namespace vek;
using namespace vek_test;

// The steps of the element parts: a copy without the deep flag, a write
// with the without-children flag.
template <typename Part>
class RecordingAggregatedNodePart : public RecordingReadStep<RecordingCopyablePart<Part>> {
public:
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                bool_t& p_hasObjectMembers, bool_t p_withoutNodes) override
    {
        // The helper's text is still open, so the fifth flag and the closing bracket are added
        // here. A bool_t goes through to_string as a number, so a flag of 1 ends the entry with
        // ",1)".
        forwardedCalls().push_back(writeStepText(p_serializer, p_firstPass, p_header, p_hasObjectMembers) + "," +
                                   std::to_string(p_withoutNodes) + ")");
        // An answer that is neither 0 nor 1 shows whether a caller hands the byte on as it came:
        // one reduced to a truth value would arrive as 1, not 3.
        return 3;
    }
};

class RecordingElementPart : public RecordingAggregatedNodePart<ElementReserved> {
public:
    // Expands to a recorder for each operation in the list, beside the copy, read and write steps
    // inherited from the base.
    VEK_ELEMENT_RESERVED_OPERATIONS(VEK_TEST_RECORDING_OPERATION)
};

template <typename T>
class RecordingElement2DPart : public RecordingAggregatedNodePart<Element2DReserved<T>> {
public:
    VEK_ELEMENT_2D_RESERVED_OPERATIONS(VEK_TEST_RECORDING_OPERATION)
};

template <typename T>
class RecordingElement3DPart : public RecordingAggregatedNodePart<Element3DReserved<T>> {
public:
    VEK_ELEMENT_3D_RESERVED_OPERATIONS(VEK_TEST_RECORDING_OPERATION)
};

}  // namespace vek_test_elements

// A specialisation must stand in a namespace enclosing the primary template's, so
// vek_test_elements is closed around these three. They must also come before the first use that
// needs the part type, or the primary template would be picked.
template <>
struct vek_test::RecordingPartOf<vek::ElementReserved> {
    typedef vek_test_elements::RecordingElementPart Type;
};

template <typename T>
struct vek_test::RecordingPartOf<vek::Element2DReserved<T>> {
    typedef vek_test_elements::RecordingElement2DPart<T> Type;
};

template <typename T>
struct vek_test::RecordingPartOf<vek::Element3DReserved<T>> {
    typedef vek_test_elements::RecordingElement3DPart<T> Type;
};

namespace vek_test_elements {

// The list takes the macro to apply as X, so one list can produce both the recorders and the
// calling cases.
#define VEK_TEST_ELEMENT_OPERATIONS(X)     \
    VEK_I_ELEMENT_REDECLARED_OPERATIONS(X) \
    VEK_I_ELEMENT_OPERATIONS(X)

#define VEK_TEST_ELEMENT_2D_OPERATIONS(X)        \
    VEK_I_ELEMENT_LEVEL_REDECLARED_OPERATIONS(X) \
    VEK_I_ELEMENT_2D_OPERATIONS(X)

#define VEK_TEST_ELEMENT_3D_OPERATIONS(X)        \
    VEK_I_ELEMENT_LEVEL_REDECLARED_OPERATIONS(X) \
    VEK_I_ELEMENT_3D_OPERATIONS(X)

// Each double builds on the one before it, so the tree node's must come first.
VEK_TEST_RECORDING_DOUBLE(RecordingTreeNode, RecordingObject, ITreeNodeListOfObjects,
                          VEK_I_TREE_NODE_LIST_OF_OBJECTS_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingElement, RecordingTreeNode, IElement, VEK_TEST_ELEMENT_OPERATIONS)

// The doubles of the two templates, over the element's double.
template <typename T>
struct RecordingElement2DCases : IElement2D<T> {
    typedef IElement2D<T> Interface;
    static void collect(std::vector<ForwardingCase>& p_cases)
    {
        // Applies the calling macro to the same list the double below records, so an operation
        // added to the list is both called and recorded.
        VEK_TEST_ELEMENT_2D_OPERATIONS(VEK_TEST_CALLING_OPERATION)
    }
};

template <typename T>
class RecordingElement2D : public RecordingElement, public virtual IElement2D<T> {
public:
    using RecordingElement::copy;
    using RecordingElement::getGUID;
    using RecordingElement::getReserved;
    // Members declared here hide base overloads of the same name; the using lines keep the
    // element's copy, getGUID and getReserved visible beside them.
    VEK_TEST_ELEMENT_2D_OPERATIONS(VEK_TEST_RECORDING_OPERATION)

    static void collectCases(std::vector<ForwardingCase>& p_cases)
    {
        // The element's cases come first, then this level's own. Without this call the inherited
        // operations would go unchecked, here and in doubles that chain to this one.
        RecordingElement::collectCases(p_cases);
        RecordingElement2DCases<T>::collect(p_cases);
    }
};

template <typename T>
struct RecordingElement3DCases : IElement3D<T> {
    typedef IElement3D<T> Interface;
    static void collect(std::vector<ForwardingCase>& p_cases)
    {
        VEK_TEST_ELEMENT_3D_OPERATIONS(VEK_TEST_CALLING_OPERATION)
    }
};

template <typename T>
class RecordingElement3D : public RecordingElement, public virtual IElement3D<T> {
public:
    using RecordingElement::copy;
    using RecordingElement::getGUID;
    using RecordingElement::getReserved;
    VEK_TEST_ELEMENT_3D_OPERATIONS(VEK_TEST_RECORDING_OPERATION)

    static void collectCases(std::vector<ForwardingCase>& p_cases)
    {
        RecordingElement::collectCases(p_cases);
        // Adds only the 3D level's cases; those of the element were collected by the call above.
        RecordingElement3DCases<T>::collect(p_cases);
    }
};

}  // namespace vek_test_elements

#endif
