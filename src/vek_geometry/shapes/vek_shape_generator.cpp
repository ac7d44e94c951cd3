/*
 * Builds, identifies, clones and destroys the generator object; the shape operations are defined
 * elsewhere. The constructor creates the private part and then runs the init step, and the
 * destructor goes through the same two in reverse.
 */
#include "vek_geometry/shapes/vek_shape_generator.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/math/vek_number_class_identity.h"

namespace vek {

namespace {

// The private part: the two state steps on the owner, which do nothing.
template <typename T>
class ShapeGeneratorPrivatePart final : public StepsClassPart<ShapeGenerator<T>, ShapeGeneratorReserved<T>> {
public:
    using StepsClassPart<ShapeGenerator<T>, ShapeGeneratorReserved<T>>::StepsClassPart;
};

}  // namespace

template <typename T>
ShapeGenerator<T>::ShapeGenerator() : WObject(), m_reservedShapeGenerator(nullptr)
{
    WObject::initObjectInterface();
    m_reservedShapeGenerator = new ShapeGeneratorPrivatePart<T>(this);
    init_Backwards();
}

template <typename T>
ShapeGenerator<T>::~ShapeGenerator()
{
    // Runs while the private part still exists.
    release_Backwards();
    m_reservedShapeGenerator->destroy();
}

template <typename T>
ShapeGeneratorReserved<T>* ShapeGenerator<T>::getShapeGeneratorReserved()
{
    return m_reservedShapeGenerator;
}

template <typename T>
const String& ShapeGenerator<T>::getClassName() const
{
    // The null pointer is never read; its type alone selects the name.
    return vek_getVariableTypeName(static_cast<const IShapeGenerator<T>*>(nullptr));
}

VEK_DEFINE_NUMBER_CLASS_GUID_IDENTITY(ShapeGenerator, WObject, IShapeGenerator, VEK_SHAPE_GENERATOR_CLASS_GUID)
VEK_DEFINE_NUMBER_CLASS_TYPE(ShapeGenerator)

// The object base's clone would be a plain object.
template <typename T>
IObject* ShapeGenerator<T>::clone()
{
    // Inside the template the bare name means the same T, so a float generator clones to a float
    // one.
    ShapeGenerator* object = new ShapeGenerator();
    object->copyFromSameClass(this);
    return object;
}

template <typename T>
void ShapeGenerator<T>::init_Backwards()
{
}

template <typename T>
void ShapeGenerator<T>::release_Backwards()
{
}

// Has to follow the definitions above: an explicit instantiation covers just the members defined
// by this point.
template class ShapeGenerator<float>;
template class ShapeGenerator<double>;

}  // namespace vek
