// The hull element's stored fields after the 3D element's: "polygonHull3D",
// "boneBindings" and "skeletonRootNode", all of them in a text encoding's
// second pass.
#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/typeinfo/vek_raw_type.h"
#include "vek_project/elements/vek_element_level_members.h"
#include "vek_project/elements/vek_guid_reference_fields.h"
#include "vek_project/meshes/vek_polygon_hull_element_3d.h"

namespace vek {

namespace {

struct PolygonHullElementFieldKeys {
    String m_hull{"polygonHull3D"};
    String m_boneBindings{"boneBindings"};
    String m_skeletonRootNode{"skeletonRootNode"};
    String m_listClass{"ListOfObjects"};
    String m_noType;
};

const PolygonHullElementFieldKeys& polygonHullElementFieldKeys()
{
    static const PolygonHullElementFieldKeys s_keys;
    return s_keys;
}

// The owned hull as a typed entry; a shared or missing one is an entry
// with an empty type name in the binary encodings and nothing in the text
// ones. The declaration names the hull type either way.
template <typename T>
bool_t writePolygonHullField(ISerializer* p_serializer, const PolygonHull3D<T>* p_ownedHull, bool_t p_firstPass,
                             bool_t p_header, bool_t& p_hasObjectMembers)
{
    const PolygonHullElementFieldKeys& keys = polygonHullElementFieldKeys();
    const String& typeName = PolygonHull3D<T>::getClassNameStatic();
    ISerializer* top = vek_getTopLevelSerializer(p_serializer);
    if (p_header) {
        if (p_ownedHull != nullptr && top->beginWriteHeaderStructure(typeName)) {
            p_ownedHull->writeSerialized(p_serializer, 1, p_hasObjectMembers);
            top->endWriteHeaderStructure();
        }
        return top->writeHeaderSingleVariable(keys.m_hull, VEK_RAW_TYPE_STRUCTURE, 0, typeName);
    }
    const bool_t binary = p_serializer->isBinaryFormat();
    if (p_firstPass && !binary) {
        return 1;
    }
    if (p_ownedHull == nullptr) {
        if (!binary) {
            return 1;
        }
        if (!top->beginWriteUnknownSingleVariable(keys.m_hull, keys.m_noType, 0)) {
            return 0;
        }
        top->endWriteSingleVariable();
        return 1;
    }
    if (!top->beginWriteUnknownSingleVariable(keys.m_hull, typeName, 0)) {
        return 0;
    }
    bool_t hullFlag = 0;
    const bool_t written = p_ownedHull->writeSerialized(p_serializer, 0, hullFlag);
    top->endWriteSingleVariable();
    return written;
}

// An empty type name leaves no hull. The hull's own name is created through
// the registry (a plain hull when nothing is registered under it); a name
// registered for another type is refused, so that no value of another type
// is taken for a hull.
template <typename T>
bool_t readPolygonHullField(IDeserializer* p_deserializer, PolygonHull3D<T>*& p_hull)
{
    const PolygonHullElementFieldKeys& keys = polygonHullElementFieldKeys();
    IDeserializer* top = vek_getTopLevelDeserializer(p_deserializer);
    String typeName;
    if (!top->beginReadUnknownSingleVariable(keys.m_hull, typeName)) {
        return 0;
    }
    if (typeName.isEmpty()) {
        return 1;
    }
    const String& ownType = PolygonHull3D<T>::getClassNameStatic();
    PolygonHull3D<T>* hull = nullptr;
    if (typeName == ownType) {
        hull = static_cast<PolygonHull3D<T>*>(vek_createUnknownVariableFromName(typeName));
    } else if (vek_isUnknownVariableTypeRegistered(typeName)) {
        VEK_LOG_WARN("The stored %s is a %s, not a %s: cannot read it", keys.m_hull.getData(), typeName.getData(),
                     ownType.getData());
        return 0;
    }
    if (hull == nullptr) {
        hull = new PolygonHull3D<T>();
    }
    p_hull = hull;
    if (!hull->readSerialized(p_deserializer)) {
        return 0;
    }
    top->endReadSingleVariable();
    return 1;
}

}  // namespace

VEK_DEFINE_ELEMENT_LEVEL_SERIALIZED(PolygonHullElement3D)

// Expects a cleared element: the hull and the list read are its own; a
// missing field leaves the member as the clear left it.
template <typename T>
bool_t PolygonHullElement3D<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!Element3D<T>::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    const PolygonHullElementFieldKeys& keys = polygonHullElementFieldKeys();
    if (!readPolygonHullField(p_deserializer, m_hull)) {
        return 0;
    }
    bool_t exists = 0;
    return p_deserializer->readSingleObject<IListOfObjects>(keys.m_boneBindings, exists, &m_boneBindings,
                                                            keys.m_listClass) &&
           vek_readNestedValueField(p_deserializer, keys.m_skeletonRootNode, m_skeletonRootNode);
}

template <typename T>
bool_t PolygonHullElement3D<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass,
                                                          bool_t p_header, bool_t& p_hasObjectMembers)
{
    if (!Element3D<T>::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers, 0)) {
        return 0;
    }
    const PolygonHullElementFieldKeys& keys = polygonHullElementFieldKeys();
    const PolygonHull3D<T>* ownedHull = m_hullShared ? nullptr : m_hull;
    IListOfObjects* ownedBindings = m_boneBindingsShared ? nullptr : m_boneBindings;
    if (!writePolygonHullField<T>(p_serializer, ownedHull, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    if (p_header) {
        p_hasObjectMembers = 1;
        if (!p_serializer->writeHeaderSingleObject<IListOfObjects>(keys.m_boneBindings, ownedBindings,
                                                                   p_hasObjectMembers)) {
            return 0;
        }
    } else if ((!p_firstPass || p_serializer->isBinaryFormat()) &&
               !p_serializer->writeSingleObject<IListOfObjects>(keys.m_boneBindings, ownedBindings)) {
        return 0;
    }
    return vek_writeGUIDReferenceField(p_serializer, keys.m_skeletonRootNode, m_skeletonRootNode, p_firstPass,
                                       p_header, p_hasObjectMembers);
}

#define VEK_POLYGON_HULL_ELEMENT_SERIALIZATION_MEMBERS(p_type)                                                   \
    template bool_t PolygonHullElement3D<p_type>::readSerialized(IDeserializer*);                                \
    template bool_t PolygonHullElement3D<p_type>::writeSerialized(ISerializer*, bool_t, bool_t&);                \
    template bool_t PolygonHullElement3D<p_type>::readSerialized_Backwards(IDeserializer*);                      \
    template bool_t PolygonHullElement3D<p_type>::writeSerialized_Backwards(ISerializer*, bool_t, bool_t, bool_t&);

VEK_POLYGON_HULL_ELEMENT_SERIALIZATION_MEMBERS(float)
VEK_POLYGON_HULL_ELEMENT_SERIALIZATION_MEMBERS(double)

#undef VEK_POLYGON_HULL_ELEMENT_SERIALIZATION_MEMBERS

}  // namespace vek
