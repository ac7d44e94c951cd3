// A box with rounded corners and an optional inner box (the inside edge of a
// border: the region is the outer box minus the inner one), joined to an
// outline path and a checker cell size (0: no pattern). Built in memory for
// the GPU path builder and never stored: reading and writing fail at once.
// Nothing is validated; the fields never change after construction.
//
// Corner i of a box: 0 at (x, y), 1 at (x + width, y), 2 at (x + width,
// y + height), 3 at (x, y + height); a radius is an x and a y radius.
#ifndef VEK_COMMON_GEOMETRY_VEK_BOX_REGION2D_H
#define VEK_COMMON_GEOMETRY_VEK_BOX_REGION2D_H

#include "vek_common/geometry/vek_path2d.h"

namespace vek {

class BoxRegion2D : public Shape2D<float> {
public:
    // p_path, when not null, gets one reference for the region's life. The
    // inner box is kept only when both p_innerRect and p_innerRadii are
    // given; radii not given are zero.
    BoxRegion2D(Path2D<float>* p_path, const Rect<float>& p_outerRect, const Vector2<float>* p_outerRadii,
                const Rect<float>* p_innerRect, const Vector2<float>* p_innerRadii, float p_checkerCellSize);
    // The same fields, and one more reference on the path.
    BoxRegion2D(const BoxRegion2D& p_src);
    BoxRegion2D& operator=(const BoxRegion2D&) = delete;
    ~BoxRegion2D() override;

    // A copy with count 0.
    RefCountedData* clone() const override;

    // Other names: getClassName.
    const String& getTypeName() const override;
    // Other names: getKind.
    uint32_t getShapeType() const override { return VEK_SHAPE2D_KIND_BOX_REGION; }

    // A region is never stored: false, the stream untouched.
    bool_t readSerialized(IDeserializer*) override { return 0; }
    bool_t writeSerialized(ISerializer*, bool_t, bool_t&) const override { return 0; }

    Path2D<float>* getPath() const { return m_path; }
    const Rect<float>* getOuterRect() const { return &m_outerRect; }
    const Rect<float>* getInnerRect() const { return &m_innerRect; }
    // The first of four.
    const Vector2<float>* getOuterRadii() const { return m_outerRadii; }
    const Vector2<float>* getInnerRadii() const { return m_innerRadii; }
    bool_t hasInnerRegion() const { return m_hasInner; }
    float getCheckerCellSize() const { return m_checkerCellSize; }

    // "BoxRegion2D", without braces: the class is no template.
    static const String& getClassNameStatic();

private:
    Path2D<float>* m_path;
    Rect<float> m_outerRect;
    Rect<float> m_innerRect;
    Vector2<float> m_outerRadii[4];
    Vector2<float> m_innerRadii[4];
    bool_t m_hasInner;
    float m_checkerCellSize;
};

}  // namespace vek

#endif
