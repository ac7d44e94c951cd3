// The recording doubles of the element interfaces and the helpers that put
// them into project factory entries, for the tests of the element wrappers
// and of the wrappers built on them.
#ifndef VEK_TEST_ELEMENT_DOUBLES_H
#define VEK_TEST_ELEMENT_DOUBLES_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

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
    explicit HeldArgument(int) : m_value(vek::String("nodes[door*,1..2].visible")) {}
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
        forwardedCalls().push_back(writeStepText(p_serializer, p_firstPass, p_header, p_hasObjectMembers) + "," +
                                   std::to_string(p_withoutNodes) + ")");
        return 3;
    }
};

class RecordingElementPart : public RecordingAggregatedNodePart<ElementReserved> {
public:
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

// The signature of wrapper member p_member as the assertion line gives it,
// as a pattern; p_type is the instance's element type, empty for a plain
// wrapper, and p_parameters the parameter list as a pattern.
inline std::string wrapperMemberSignature(const std::string& p_stem, const std::string& p_type,
                                          const std::string& p_member, [[maybe_unused]] const std::string& p_parameters)
{
#if defined(__clang__)
    const std::string instance = p_type.empty() ? "" : "<.*>";
    return "void vek::W" + p_stem + instance + "::" + p_member + "\\(.*\\).*";
#else
    const std::string instance = p_type.empty() ? "" : "<T>";
    std::string text = "void vek::W" + p_stem + instance + "::" + p_member + "\\(" + p_parameters + "\\)";
    if (!p_type.empty()) {
        text += " \\[with T = " + p_type + "\\]";
    }
    return text;
#endif
}

// The line of initObjectInterface without an implementation to link.
inline std::string attachAssertionLine(const std::string& p_stem, const std::string& p_type)
{
    return "ERROR common " + wrapperMemberSignature(p_stem, p_type, "initObjectInterface", "") +
           " - assert\\(interface" + p_stem + " != NULL\\)";
}

// The line of copy_Backwards with a null source.
inline std::string copyAssertionLine(const std::string& p_stem, const std::string& p_type)
{
    const std::string source = "const vek::W" + p_stem + (p_type.empty() ? "" : "<T>") + "\\*";
    return "ERROR common " + wrapperMemberSignature(p_stem, p_type, "copy_Backwards", source) +
           " - assert\\(p_src != NULL\\)";
}

}  // namespace vek_test_elements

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

#define VEK_TEST_ELEMENT_OPERATIONS(X)     \
    VEK_I_ELEMENT_REDECLARED_OPERATIONS(X) \
    VEK_I_ELEMENT_OPERATIONS(X)

#define VEK_TEST_ELEMENT_2D_OPERATIONS(X)        \
    VEK_I_ELEMENT_LEVEL_REDECLARED_OPERATIONS(X) \
    VEK_I_ELEMENT_2D_OPERATIONS(X)

#define VEK_TEST_ELEMENT_3D_OPERATIONS(X)        \
    VEK_I_ELEMENT_LEVEL_REDECLARED_OPERATIONS(X) \
    VEK_I_ELEMENT_3D_OPERATIONS(X)

VEK_TEST_RECORDING_DOUBLE(RecordingTreeNode, RecordingObject, ITreeNodeListOfObjects,
                          VEK_I_TREE_NODE_LIST_OF_OBJECTS_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingElement, RecordingTreeNode, IElement, VEK_TEST_ELEMENT_OPERATIONS)

// The doubles of the two templates, over the element's double.
template <typename T>
struct RecordingElement2DCases : IElement2D<T> {
    typedef IElement2D<T> Interface;
    static void collect(std::vector<ForwardingCase>& p_cases)
    {
        VEK_TEST_ELEMENT_2D_OPERATIONS(VEK_TEST_CALLING_OPERATION)
    }
};

template <typename T>
class RecordingElement2D : public RecordingElement, public virtual IElement2D<T> {
public:
    using RecordingElement::copy;
    using RecordingElement::getGUID;
    using RecordingElement::getReserved;
    VEK_TEST_ELEMENT_2D_OPERATIONS(VEK_TEST_RECORDING_OPERATION)

    static void collectCases(std::vector<ForwardingCase>& p_cases)
    {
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
        RecordingElement3DCases<T>::collect(p_cases);
    }
};

template <class D, class I>
I* createDouble()
{
    return new D();
}

inline void putInProjectTable(uint32_t p_slot, FactoryFunction p_create)
{
    ProjectFactoryTable* table = vek_getApplicationData()->m_project;
    table->m_lock.writeLock();
    table->setEntry(p_slot, p_create);
    table->m_lock.unlock();
}

// checkAttachedWrapper with the double D in W's entry.
template <class W, class I, class D>
void checkWrapper(const char* p_name, uint32_t p_slot, const std::string& p_accessor)
{
    SCOPED_TRACE(p_name);
    putInProjectTable(p_slot, reinterpret_cast<FactoryFunction>(&createDouble<D, I>));
    checkAttachedWrapper<W, D>("", p_accessor);
    putInProjectTable(p_slot, nullptr);
}

// A W linked to a double D in its entry, released at the end.
template <class W, class I, class D>
struct LinkedWrapper {
    explicit LinkedWrapper(uint32_t p_slot)
    {
        putInProjectTable(p_slot, reinterpret_cast<FactoryFunction>(&createDouble<D, I>));
        m_wrapper = new W();
        m_wrapper->initObjectInterface();
    }
    ~LinkedWrapper() { m_wrapper->release(); }
    LinkedWrapper(const LinkedWrapper&) = delete;
    LinkedWrapper& operator=(const LinkedWrapper&) = delete;

    W* m_wrapper;
};

// An application data whose log goes to the console, for death tests.
inline void useConsoleApplicationData()
{
    ApplicationData* data = new ApplicationData(1, 0);
    data->setLogDirectory(String("/dev/null/"));
    vek_setApplicationData(data);
}

}  // namespace vek_test_elements

#endif
