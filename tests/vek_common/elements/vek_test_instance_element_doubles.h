// The recording double of the 2D instance element interface and of its
// private part, for the tests of the wrappers built on the 2D instance
// element wrapper.
#ifndef VEK_TEST_INSTANCE_ELEMENT_DOUBLES_H
#define VEK_TEST_INSTANCE_ELEMENT_DOUBLES_H

#include <vector>

#include "vek_common/elements/vek_test_element_doubles.h"
#include "vek_core/object/vek_test_forwarding.h"

#include "vek_common/elements/vek_i_instance_element_2d.h"

namespace vek_test_elements {

template <typename T>
class RecordingInstanceElement2DPart : public RecordingPart<InstanceElement2DReserved<T>> {
public:
    VEK_INSTANCE_ELEMENT_2D_RESERVED_OPERATIONS(VEK_TEST_RECORDING_OPERATION)
};

}  // namespace vek_test_elements

template <typename T>
struct vek_test::RecordingPartOf<vek::InstanceElement2DReserved<T>> {
    typedef vek_test_elements::RecordingInstanceElement2DPart<T> Type;
};

namespace vek_test_elements {

#define VEK_TEST_INSTANCE_ELEMENT_2D_OPERATIONS(X) \
    VEK_I_INSTANCE_ELEMENT_2D_REDECLARED_OPERATIONS(X)    \
    VEK_I_INSTANCE_ELEMENT_2D_OPERATIONS(X)

template <typename T>
struct RecordingInstanceElement2DCases : IInstanceElement2D<T> {
    typedef IInstanceElement2D<T> Interface;
    static void collect(std::vector<ForwardingCase>& p_cases)
    {
        VEK_TEST_INSTANCE_ELEMENT_2D_OPERATIONS(VEK_TEST_CALLING_OPERATION)
    }
};

// Logs every operation of the 2D instance and of the 2D element under it.
template <typename T>
class RecordingInstanceElement2D : public RecordingElement2D<T>, public virtual IInstanceElement2D<T> {
public:
    using RecordingElement::copy;
    using RecordingElement::getGUID;
    using RecordingElement::getReserved;
    VEK_TEST_INSTANCE_ELEMENT_2D_OPERATIONS(VEK_TEST_RECORDING_OPERATION)

    static void collectCases(std::vector<ForwardingCase>& p_cases)
    {
        RecordingElement2D<T>::collectCases(p_cases);
        RecordingInstanceElement2DCases<T>::collect(p_cases);
    }
};

}  // namespace vek_test_elements

#endif
