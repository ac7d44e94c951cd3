/*
 * Builds, copies and destroys a box region that shares its outline path by reference count: each
 * constructor takes one reference on a non-null path, and the destructor gives it back.
 */
#include "vek_common/geometry/vek_box_region2d.h"

vek::BoxRegion2D::BoxRegion2D(Path2D<float>* p_path, const Rect<float>& p_outerRect,
                              const Vector2<float>* p_outerRadii, const Rect<float>* p_innerRect,
                              const Vector2<float>* p_innerRadii, float p_checkerCellSize)
    : m_path(p_path),
      m_outerRect(p_outerRect),
      m_hasInner(p_innerRect != nullptr && p_innerRadii != nullptr),
      m_checkerCellSize(p_checkerCellSize)
{
    if (m_path != nullptr) {
        m_path->addRef();
    }
    if (m_hasInner) {
        m_innerRect = *p_innerRect;
    }
    // Radii pointers that are given must each lead to four corners. The inner ones are read only
    // when the inner rectangle was given as well.
    for (uint32_t corner = 0; corner < 4; ++corner) {
        if (p_outerRadii != nullptr) {
            m_outerRadii[corner] = p_outerRadii[corner];
        }
        if (m_hasInner) {
            m_innerRadii[corner] = p_innerRadii[corner];
        }
    }
}

vek::BoxRegion2D::BoxRegion2D(const BoxRegion2D& p_src)
    : Shape2D<float>(p_src),
      m_path(p_src.m_path),
      m_outerRect(p_src.m_outerRect),
      m_innerRect(p_src.m_innerRect),
      m_hasInner(p_src.m_hasInner),
      m_checkerCellSize(p_src.m_checkerCellSize)
{
    // The copy shares the path, so it needs a reference of its own; otherwise the two destructors
    // would release a single reference twice.
    if (m_path != nullptr) {
        m_path->addRef();
    }
    for (uint32_t corner = 0; corner < 4; ++corner) {
        m_outerRadii[corner] = p_src.m_outerRadii[corner];
        m_innerRadii[corner] = p_src.m_innerRadii[corner];
    }
}

vek::BoxRegion2D::~BoxRegion2D()
{
    if (m_path != nullptr) {
        m_path->release();
    }
}

vek::RefCountedData* vek::BoxRegion2D::clone() const { return new BoxRegion2D(*this); }

const vek::String& vek::BoxRegion2D::getTypeName() const { return getClassNameStatic(); }

const vek::String& vek::BoxRegion2D::getClassNameStatic()
{
    static const String s_name("BoxRegion2D");
    return s_name;
}
