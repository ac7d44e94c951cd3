/*
 * Derives a polygon hull and its bounds from a 3D shape element and caches both. setShapeChanged
 * raises the change counter and flags the bounds; getPolygonHull3D generates again when that
 * counter differs from the one of the last attempt, and updateBoundingBox takes the box and
 * corners from the resulting hull. The two box getters return only what the last updateBoundingBox
 * left, so after a change that call has to come first.
 */
#include "vek_project/shapes/vek_shape_element_3d.h"

#include "vek_project/shapes/vek_shape_hull_generation.h"

namespace vek {

template <typename T>
class ShapeElement3DPrivatePart final : public SerializableClassPart<ShapeElement3D<T>, ShapeElement3DReserved<T>> {
public:
    using SerializableClassPart<ShapeElement3D<T>, ShapeElement3DReserved<T>>::SerializableClassPart;

    PolygonHull3D<T>* getPolygonHull3D() override { return this->m_object->getPolygonHull3D(); }
    uint64_t getChangeCounter() override { return this->m_object->getChangeCounter(); }
};

VEK_DEFINE_ELEMENT_2D_KIND(ShapeElement3D, Element3D, SHAPE_ELEMENT_3D, ShapeElement3DPrivatePart)
VEK_DEFINE_ELEMENT_2D_KIND_BASE_PATHS(ShapeElement3D, Element3D)
VEK_DEFINE_ELEMENT_2D_KIND_ATTRIBUTE_FAMILY(ShapeElement3D, Physics, m_physicsAttributes, 1u, 2u)

template <typename T>
void ShapeElement3D<T>::init_Backwards()
{
    // Overwrites the pointer without a release, so a hull still held must have gone through
    // release_Backwards before this runs.
    m_polygonHull = nullptr;
    // Moves the change counter past m_generatedCounter; otherwise the null hull would pass for a
    // failed attempt and never be generated.
    setShapeChanged();
}

// The counters stay: they only grow over the element's life.
template <typename T>
void ShapeElement3D<T>::release_Backwards()
{
    if (m_polygonHull != nullptr) {
        m_polygonHull->release();
        m_polygonHull = nullptr;
    }
    m_boundingBox = Box<T>();
    m_boundingBoxCorners.clear();
}

// The hull, box, corners and counters are derived: the copy, cleared
// first, regenerates on demand.
template <typename T>
void ShapeElement3D<T>::copy_Backwards(const ShapeElement3D* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Element3D<T>::copy_Backwards(p_src);
}

template <typename T>
bool_t ShapeElement3D<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    return Element3D<T>::readSerialized_Backwards(p_deserializer);
}

template <typename T>
bool_t ShapeElement3D<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                    bool_t& p_hasObjectMembers)
{
    return Element3D<T>::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers, 0);
}

template <typename T>
IGraphicsAttribute* ShapeElement3D<T>::getGraphicsAttribute(uint32_t p_index)
{
    if (this->m_graphicsAttributes == nullptr) {
        return nullptr;
    }
    // An object in the slot that is no graphics attribute reads as null, like an empty collection.
    return dynamic_cast<IGraphicsAttribute*>(this->m_graphicsAttributes->get(p_index));
}

template <typename T>
void ShapeElement3D<T>::setGraphicsAttribute(uint32_t p_index, IGraphicsAttribute* p_attribute)
{
    if (this->m_graphicsAttributes == nullptr) {
        this->m_graphicsAttributes = vek_createObject<IArrayOfObjects>();
        if (this->m_graphicsAttributes == nullptr) {
            return;
        }
    }
    this->m_graphicsAttributes->replace(p_index, p_attribute);
}

template <typename T>
const Box<T>& ShapeElement3D<T>::getBoundingBox()
{
    return m_boundingBox;
}

template <typename T>
const Array<Vector4<T>>& ShapeElement3D<T>::getBoundingBoxCorners()
{
    return m_boundingBoxCorners;
}

template <typename T>
void ShapeElement3D<T>::updateBoundingBox()
{
    if (!m_shapeChanged) {
        return;
    }
    const PolygonHull3D<T>* hull = getPolygonHull3D();
    m_boundingBox = Box<T>();
    m_boundingBoxCorners.clear();
    // Without a hull, or when the hull yields no box, the default box and the empty corner list
    // set above remain.
    if (hull != nullptr && hull->getBoundingBox(m_boundingBox)) {
        vek_getBoxCorners(m_boundingBox, m_boundingBoxCorners);
    }
    // Cleared after a failure too, so the bounds are not tried again until the next
    // setShapeChanged.
    m_shapeChanged = 0;
}

template <typename T>
void ShapeElement3D<T>::setShapeChanged()
{
    ++m_changeCounter;
    m_shapeChanged = 1;
}

template <typename T>
uint64_t ShapeElement3D<T>::getChangeCounter() const
{
    return m_changeCounter;
}

// A failed attempt leaves no hull and is not repeated before the next
// change; nothing is logged.
template <typename T>
PolygonHull3D<T>* ShapeElement3D<T>::getPolygonHull3D()
{
    if (m_generatedCounter == m_changeCounter) {
        return m_polygonHull;
    }
    if (m_polygonHull != nullptr) {
        // The same hull object is refilled, so a pointer handed out earlier sees its content
        // replaced.
        m_polygonHull->clear();
    } else {
        m_polygonHull = new PolygonHull3D<T>();
    }
    if (!vek_generateShapeElementHull<T>(this->getTopLevelInterface(), *m_polygonHull)) {
        m_polygonHull->release();
        m_polygonHull = nullptr;
    }
    // Recorded for success and failure alike. With counters 1 and 0 the first call generates and
    // stores 1; later calls return the kept result until a setter makes the change counter 2.
    m_generatedCounter = m_changeCounter;
    return m_polygonHull;
}

template class ShapeElement3D<float>;
template class ShapeElement3D<double>;

}  // namespace vek
