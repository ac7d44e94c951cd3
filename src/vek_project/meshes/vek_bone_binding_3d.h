// The tie between the points of a polygon hull element and one skeleton
// node: the node's GUID, the offset matrix that takes the mesh into the
// node's space, and a weight per hull point the node moves.
#ifndef VEK_PROJECT_MESHES_VEK_BONE_BINDING_3D_H
#define VEK_PROJECT_MESHES_VEK_BONE_BINDING_3D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/project/vek_mesh_records.h"
#include "vek_common/shapes/vek_i_bone_binding_3d.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"

namespace vek {

// T is float or double; both share the class GUID and answer the class names
// "BoneBinding3D{float}" and "BoneBinding3D{double}". A new binding has the
// identity matrix, no weights, a zero node GUID and an empty label.
//
// Stored after the object base's fields: "offsetMatrix", "weights" (one
// "weight" and "pointIndex" record each) and "nodeRef", each optional on
// reading (absent weight items close up). The label, reached through the
// private part, is neither stored nor copied. A GUID replacement re-keys the
// node reference; GUID collection gives the binding's own GUID only.
template <typename T>
class BoneBinding3D : public WObject, public virtual IBoneBinding3D<T> {
public:
    BoneBinding3D();
    ~BoneBinding3D() override;
    BoneBinding3D(const BoneBinding3D&) = delete;
    BoneBinding3D& operator=(const BoneBinding3D&) = delete;

    static const GUID_t& getClassGUIDOf();

    VEK_I_SHAPES_OBJECT_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_BONE_BINDING_3D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    const String* getLabel() const { return &m_label; }
    void setLabel(const String& p_label) { m_label = p_label; }

    VEK_CLASS_STATE_STEPS
    void copy_Backwards(const BoneBinding3D* p_src);
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

protected:
    Matrix4x4<T> m_offsetMatrix;
    Array<BoneWeight<T>> m_weights;
    GUIDReference<IElement3D<T>> m_nodeRef;
    String m_label;

private:
    BoneBinding3DReserved<T>* m_reservedBoneBinding3D;
};

extern template class BoneBinding3D<float>;
extern template class BoneBinding3D<double>;

}  // namespace vek

#endif
