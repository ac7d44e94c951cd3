// The rect element whose children are laid out shifted by an offset.
#ifndef VEK_PROJECT_ELEMENTS2D_VEK_CLIENT_AREA_ELEMENT_2D_H
#define VEK_PROJECT_ELEMENTS2D_VEK_CLIENT_AREA_ELEMENT_2D_H

#include "vek_common/shapes/vek_i_client_area_element_2d.h"
#include "vek_project/elements2d/vek_rect_element_2d.h"

namespace vek {

template <typename T>
class ClientAreaElement2DPrivatePart;

// T is float or double. The offset and the three sizes start at zero, are
// copied and cleared, and are never stored: a client area stores its 2D
// element fields alone (not the rect element's crop rectangle).
template <typename T>
class ClientAreaElement2D : public RectElement2D<T>, public virtual IClientAreaElement2D<T> {
public:
    VEK_ELEMENT_2D_KIND_MEMBERS(ClientAreaElement2D)
    VEK_I_CLIENT_AREA_ELEMENT_2D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

protected:
    friend class ClientAreaElement2DPrivatePart<T>;

    Vector2<T> m_offsetPosition;
    RectSize<T> m_containerSizeOnScreen;
    RectSize<T> m_maxUnderContainerSize;
    RectSize<T> m_maxOverContainerSize;

private:
    ClientAreaElement2DReserved<T>* m_reservedClientAreaElement2D;
};

// Compiled once (vek_client_area_element_2d.cpp).
extern template class ClientAreaElement2D<float>;
extern template class ClientAreaElement2D<double>;

}  // namespace vek

#endif
