#include "vek_project/aspects/vek_multi_aspect_element_3d.h"

#include "vek_project/aspects/vek_multi_aspect_element_level_members.h"

namespace vek {

// The 3D multi-aspect element's private part: the class level's steps.
template <typename T>
class MultiAspectElement3DPrivatePart final
    : public SerializableClassPart<MultiAspectElement3D<T>, MultiAspectElement3DReserved<T>> {
public:
    using SerializableClassPart<MultiAspectElement3D<T>, MultiAspectElement3DReserved<T>>::SerializableClassPart;
};

template <typename T>
MultiAspectElement3D<T>::MultiAspectElement3D()
    : Element3D<T>(), m_reservedMultiAspectElement3D(nullptr), m_multiAspect()
{
    m_reservedMultiAspectElement3D = new MultiAspectElement3DPrivatePart<T>(this);
    init_Backwards();
}

VEK_DEFINE_MULTI_ASPECT_ELEMENT_LEVEL(MultiAspectElement3D, Element3D, 3D)

template class MultiAspectElement3D<float>;
template class MultiAspectElement3D<double>;

}  // namespace vek
