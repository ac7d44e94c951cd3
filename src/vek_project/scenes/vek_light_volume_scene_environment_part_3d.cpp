/*
 * Holds a texture attribute by one counted reference and a matrix by value, on top of the state of
 * a 3D environment part. Copying, storing and the GUID walks run the base step first. The copy
 * reads its source through the public interface instead of its fields, so the source may be
 * another implementation of it. The attribute is shared when set but cloned when copied.
 */
#include "vek_project/scenes/vek_light_volume_scene_environment_part_3d.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/serialization/vek_record_fields.h"
#include "vek_project/elements/vek_object_members.h"
#include "vek_project/scenes/vek_scene_object_member_instances.h"

namespace vek {

namespace {

// Both field names are kept in functions so that reader and writer use the same key, built at the
// first call.
const String& textureAttributeField()
{
    static const String s_name("textureAttribute");
    return s_name;
}

const String& transformMatrixField()
{
    static const String s_name("transformMatrix");
    return s_name;
}

}  // namespace

// The private part: the part's steps on the owner.
template <typename T>
class LightVolumeSceneEnvironmentPart3DPrivatePart final
    : public SerializableClassPart<LightVolumeSceneEnvironmentPart3D<T>, LightVolumeSceneEnvironmentPart3DReserved<T>> {
public:
    using SerializableClassPart<LightVolumeSceneEnvironmentPart3D<T>,
                                LightVolumeSceneEnvironmentPart3DReserved<T>>::SerializableClassPart;
};

VEK_DEFINE_SCENE_KIND(LightVolumeSceneEnvironmentPart3D, SceneEnvironmentPart3D<T>,
                      ILightVolumeSceneEnvironmentPart3D, LightVolumeSceneEnvironmentPart3DPrivatePart,
                      LightVolumeSceneEnvironmentPart3DReserved, getLightVolumeSceneEnvironmentPart3DReserved,
                      VEK_LIGHT_VOLUME_SCENE_ENVIRONMENT_PART_3D_CLASS_GUID)

template <typename T>
void LightVolumeSceneEnvironmentPart3D<T>::init_Backwards()
{
    // The setter and release_Backwards both act on the old pointer, so it must be null before
    // either runs.
    m_textureAttribute = nullptr;
    // With the identity a world position is sampled at its own coordinates: (2, 7, 5) gives x 2
    // and z 5.
    m_transformMatrix.setIdentity();
}

template <typename T>
void LightVolumeSceneEnvironmentPart3D<T>::release_Backwards()
{
    vek_releaseMember(m_textureAttribute);
    // A matrix left from earlier use would survive a later read in which the field is absent, so
    // the part goes back to the state of a new one.
    m_transformMatrix.setIdentity();
}

template <typename T>
void LightVolumeSceneEnvironmentPart3D<T>::copy_Backwards(const ILightVolumeSceneEnvironmentPart3D<T>* p_src)
{
    VEK_ASSERT(p_src != NULL);
    SceneEnvironmentPart3D<T>::copy_Backwards(p_src);
    // The interface is a virtual base and may lie at another address than the object, so both
    // sides are compared as interface pointers. The base copy above has run even when they are
    // equal.
    if (p_src == static_cast<const ILightVolumeSceneEnvironmentPart3D<T>*>(this)) {
        return;
    }
    // The getters change nothing.
    ILightVolumeSceneEnvironmentPart3D<T>* source = const_cast<ILightVolumeSceneEnvironmentPart3D<T>*>(p_src);
    // A clone keeps the two parts apart: changing the texture attribute of one leaves the other as
    // it was. setTextureAttribute, by contrast, shares the object it is given.
    vek_cloneObjectMember<IGraphicsAttribute>(m_textureAttribute, source->getTextureAttribute());
    m_transformMatrix = source->getTransformMatrix();
}

template <typename T>
void LightVolumeSceneEnvironmentPart3D<T>::collectResourceGUIDReferences(
    bool_t p_recursive, HashMultiSet<String, GUID_t>& p_references) const
{
    SceneEnvironmentPart3D<T>::collectResourceGUIDReferences(p_recursive, p_references);
    // The attribute can refer to resources of its own, which the base walk does not know of.
    if (m_textureAttribute != nullptr) {
        m_textureAttribute->collectResourceGUIDReferences(p_recursive, p_references);
    }
}

template <typename T>
void LightVolumeSceneEnvironmentPart3D<T>::collectGUIDsWhereAvailable(bool_t p_recursive,
                                                                      List<GUID_t>& p_guids) const
{
    // The attribute is not visited, unlike in the other two walks; a caller that wants its GUID as
    // well has to ask the attribute.
    SceneEnvironmentPart3D<T>::collectGUIDsWhereAvailable(p_recursive, p_guids);
}

template <typename T>
void LightVolumeSceneEnvironmentPart3D<T>::replaceGUIDsWhereAvailable(bool_t p_recursive,
                                                                      HashMap<GUID_t, GUID_t>& p_guids)
{
    SceneEnvironmentPart3D<T>::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    // The same map serves the base and the attribute, so entries present after the first walk also
    // apply to the second.
    if (m_textureAttribute != nullptr) {
        m_textureAttribute->replaceGUIDsWhereAvailable(p_recursive, p_guids);
    }
}

// The first failing read ends it; what was read before keeps its new value.
template <typename T>
bool_t LightVolumeSceneEnvironmentPart3D<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    static const String s_noDefaultClass;
    // The matrix comes last, so a failed attribute read leaves the matrix as it was. The order
    // must match that of the writer.
    return SceneEnvironmentPart3D<T>::readSerialized_Backwards(p_deserializer) &&
           vek_readObjectMember<IGraphicsAttribute>(p_deserializer, textureAttributeField(), m_textureAttribute,
                                                    s_noDefaultClass) &&
           vek_readNestedValueField(p_deserializer, transformMatrixField(), m_transformMatrix);
}

template <typename T>
bool_t LightVolumeSceneEnvironmentPart3D<T>::writeSerialized_Backwards(ISerializer* p_serializer,
                                                                      bool_t p_simpleValues, bool_t p_header,
                                                                      bool_t& p_hasObjectMembers)
{
    // The base writes in each pass, before any test of the flags, and its failure ends the write.
    if (!SceneEnvironmentPart3D<T>::writeSerialized_Backwards(p_serializer, p_simpleValues, p_header,
                                                              p_hasObjectMembers)) {
        return 0;
    }
    // Both members are objects in the stored form, so a pass for simple values alone has nothing
    // more to write. With p_header also set the code goes on and announces them.
    if (p_simpleValues && !p_header) {
        return 1;
    }
    // Here p_simpleValues can be set only together with p_header, because the test above has
    // returned for the other case.
    return vek_writeObjectMember<IGraphicsAttribute>(p_serializer, textureAttributeField(), m_textureAttribute,
                                                     p_header, p_hasObjectMembers) &&
           vek_writeNestedValueField(p_serializer, transformMatrixField(), Matrix4x4<T>::getClassNameStatic(),
                                     m_transformMatrix, p_simpleValues, p_header, p_hasObjectMembers);
}

template <typename T>
IGraphicsAttribute* LightVolumeSceneEnvironmentPart3D<T>::getTextureAttribute()
{
    // No reference is added for the caller, who must call addRef to keep the attribute beyond the
    // next set or release.
    return m_textureAttribute;
}

// The new attribute gains its reference first, so setting the one held is
// safe.
template <typename T>
void LightVolumeSceneEnvironmentPart3D<T>::setTextureAttribute(IGraphicsAttribute* p_attribute)
{
    // Take an attribute with one reference, held by this part, that is set again: the count goes
    // to 2, then back to 1. In the other order it would reach 0 before being stored. Null skips
    // the addRef and leaves the part without an attribute.
    if (p_attribute != nullptr) {
        p_attribute->addRef();
    }
    vek_releaseMember(m_textureAttribute);
    m_textureAttribute = p_attribute;
}

template <typename T>
const Matrix4x4<T>& LightVolumeSceneEnvironmentPart3D<T>::getTransformMatrix()
{
    return m_transformMatrix;
}

template <typename T>
Matrix4x4<T>& LightVolumeSceneEnvironmentPart3D<T>::getMutableTransformMatrix()
{
    // Changes through this reference act on the part's matrix at once, with no further call.
    return m_transformMatrix;
}

template <typename T>
void LightVolumeSceneEnvironmentPart3D<T>::setTransformMatrix(const Matrix4x4<T>& p_matrix)
{
    m_transformMatrix = p_matrix;
}

// These two lines give the header's extern declarations their code; a third type would not link
// without one of its own.
template class LightVolumeSceneEnvironmentPart3D<float>;
template class LightVolumeSceneEnvironmentPart3D<double>;

}  // namespace vek
