// The recording double of the container view interface, over the 2D
// element's double, for the tests of its wrapper and of code that calls it.
#ifndef VEK_TEST_CONTAINER_VIEW_DOUBLES_H
#define VEK_TEST_CONTAINER_VIEW_DOUBLES_H

#include <vector>

#include "vek_common/elements/vek_test_element_doubles.h"
#include "vek_core/object/vek_test_forwarding.h"

#include "vek_common/elements/vek_w_container_view_element_2d.h"

namespace vek_test_elements {

// The view's part: its steps and its own operations log themselves.
template <typename T>
class RecordingContainerViewPart : public vek_test::RecordingPart<ContainerViewElement2DReserved<T>> {
public:
    VEK_CONTAINER_VIEW_ELEMENT_2D_RESERVED_OPERATIONS(VEK_TEST_RECORDING_OPERATION)
};

}  // namespace vek_test_elements

template <typename T>
struct vek_test::RecordingPartOf<vek::ContainerViewElement2DReserved<T>> {
    typedef vek_test_elements::RecordingContainerViewPart<T> Type;
};

namespace vek_test_elements {

#define VEK_TEST_CONTAINER_VIEW_ELEMENT_2D_OPERATIONS(X)    \
    VEK_I_CONTAINER_VIEW_ELEMENT_2D_REDECLARED_OPERATIONS(X) \
    VEK_I_CONTAINER_VIEW_ELEMENT_2D_OPERATIONS(X)

template <typename T>
struct RecordingContainerViewElement2DCases : IContainerViewElement2D<T> {
    typedef IContainerViewElement2D<T> Interface;
    static void collect(std::vector<ForwardingCase>& p_cases)
    {
        VEK_TEST_CONTAINER_VIEW_ELEMENT_2D_OPERATIONS(VEK_TEST_CALLING_OPERATION)
    }
};

// Its private part's steps and operations log themselves.
template <typename T>
class RecordingContainerViewElement2D : public RecordingElement2D<T>, public virtual IContainerViewElement2D<T> {
public:
    using RecordingElement::copy;
    using RecordingElement::getGUID;
    using RecordingElement::getReserved;
    VEK_TEST_CONTAINER_VIEW_ELEMENT_2D_OPERATIONS(VEK_TEST_RECORDING_OPERATION)

    static void collectCases(std::vector<ForwardingCase>& p_cases)
    {
        RecordingElement2D<T>::collectCases(p_cases);
        RecordingContainerViewElement2DCases<T>::collect(p_cases);
    }
};

}  // namespace vek_test_elements

#endif
