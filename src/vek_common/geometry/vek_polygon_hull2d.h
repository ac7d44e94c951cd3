// A 2D polygon mesh: points, triangles and quads of point indices, and the
// contours it was made from. The hull only holds, copies, compares,
// transforms and stores its content: indices are never checked, no winding
// is imposed. It owns its contours (one reference each; an entry may be
// null); copies never share them. Equality compares the three arrays as
// bytes, never the origin or the contours.
#ifndef VEK_COMMON_GEOMETRY_VEK_POLYGON_HULL2D_H
#define VEK_COMMON_GEOMETRY_VEK_POLYGON_HULL2D_H

#include "vek_common/geometry/vek_contour2d.h"
#include "vek_common/geometry/vek_shape2d.h"

namespace vek {
template <typename T>
class PolygonHull2D;
}  // namespace vek

// "PolygonHull2D{float}" or "PolygonHull2D{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::PolygonHull2D<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("PolygonHull2D", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

template <typename T>
class PolygonHull2D : public Shape2D<T> {
public:
    Array<Vector2<T>> points;
    Array<PolyTriangle2D<T>> triangles;
    Array<PolyQuad2D<T>> quads;
    Array<Contour2D<T>*> contours;

    PolygonHull2D() { init_This(); }
    // Copies of the three arrays; no contours.
    PolygonHull2D(const ExtVector2<T>& p_origin, const Array<Vector2<T>>& p_points,
                  const Array<PolyTriangle2D<T>>& p_triangles, const Array<PolyQuad2D<T>>& p_quads)
        : Shape2D<T>(p_origin)
    {
        points.copy(p_points);
        triangles.copy(p_triangles);
        quads.copy(p_quads);
    }
    PolygonHull2D(const PolygonHull2D& p_src) : Shape2D<T>() { copy_Backwards(p_src); }
    PolygonHull2D& operator=(const PolygonHull2D& p_src)
    {
        if (this != &p_src) {
            PolygonHull2D::clear();
            copy_Backwards(p_src);
        }
        return *this;
    }
    ~PolygonHull2D() override { release_This(); }

    // A deep copy, count 0.
    RefCountedData* clone() const override { return new PolygonHull2D(*this); }

    void clear() override
    {
        release_This();
        Shape2D<T>::clear();
        init_This();
    }

    const String& getTypeName() const override { return getClassNameStatic(); }
    uint32_t getShapeType() const override { return VEK_SHAPE2D_KIND_POLYGON_HULL; }

    // "points" (the first point, whatever follows), "points[n]" (code 17 or
    // 18) or one of its members; "triangles[n].<path>" and
    // "quads[n].<path>" into the records. Any other head goes to the base;
    // the contours have no path.
    VariableReference* getVariableReferenceByPath(const String& p_path) override
    {
        String rest;
        uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
        const VariableTypeEnum pointType = vek_getVariableType(static_cast<const Vector2<T>*>(nullptr));
        switch (vek_findMemberIndexByPath(p_path, getMemberNameMap(), rest, arrayIndex)) {
        case 0:
            return points.isEmpty() ? nullptr : vek_createMemberReference(pointType, points.getData());
        case 1:
            if (arrayIndex >= points.getSize()) {
                return nullptr;
            }
            return vek_getTransformFieldReference(points.getData()[arrayIndex], rest);
        case 2:
        case 4:
            return nullptr;
        case 3:
            return vek_getRecordElementReference(triangles, arrayIndex, rest);
        case 5:
            return vek_getRecordElementReference(quads, arrayIndex, rest);
        default:
            return Shape2D<T>::getVariableReferenceByPath(p_path);
        }
    }

    // Does not clear first: lists the data lacks stay as they are.
    bool_t readSerialized(IDeserializer* p_deserializer) override { return readSerialized_This(p_deserializer); }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const override
    {
        return vek_writeValuePasses(*this, p_serializer, p_header, p_flag);
    }

    // Each point p becomes the x and y of p_matrix * (p.x, p.y, 1), without
    // division by the third component; faces and contours (their normals
    // included) stay. Other names: transformPoints.
    virtual void transform(const Matrix3x3<T>& p_matrix)
    {
        Vector2<T>* point = points.getData();
        for (size_t i = 0; i < points.getSize(); ++i) {
            point[i] = p_matrix * point[i];
        }
    }

    bool_t operator==(const PolygonHull2D& p_o) const
    {
        return vek_isSameRecordBlock(points, p_o.points) && vek_isSameRecordBlock(triangles, p_o.triangles) &&
               vek_isSameRecordBlock(quads, p_o.quads);
    }
    bool_t operator!=(const PolygonHull2D& p_o) const { return !(*this == p_o); }

    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const PolygonHull2D*>(nullptr));
    }

    void init_This() {}
    // The arrays back to their new state; each contour released once.
    void release_This()
    {
        points.clear();
        triangles.clear();
        quads.clear();
        releaseContours();
    }
    // The origin and the arrays; a new copy of each source contour appended,
    // null entries left out.
    void copy_Backwards(const PolygonHull2D& p_src)
    {
        Shape2D<T>::copy_Backwards(p_src);
        points.copy(p_src.points);
        triangles.copy(p_src.triangles);
        quads.copy(p_src.quads);
        for (size_t i = 0; i < p_src.contours.getSize(); ++i) {
            const Contour2D<T>* contour = p_src.contours.m_data[i];
            if (contour != nullptr) {
                contours.pushBack(new Contour2D<T>(*contour));
            }
        }
    }

    // "origin", then the lists "points", "triangles", "quads" (each kept
    // when absent, else the items read packed in order) and "contours" (kept
    // when absent, else replaced: every item a new Contour2D<T> whatever
    // type name it is stored under, an item without a type name a null
    // entry). A failing item ends the reading with its list cut to the items
    // read before it.
    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        if (!Shape2D<T>::readSerialized_This(p_deserializer)) {
            return 0;
        }
        bool_t exists = 0;
        const String* names = getFieldNames();
        return p_deserializer->readMultipleRecords(names[0], exists, points) &&
               p_deserializer->readMultipleRecords(names[1], exists, triangles) &&
               p_deserializer->readMultipleRecords(names[2], exists, quads) && readContours(p_deserializer);
    }

    // "origin" nested, then the four lists, all in the element pass of a
    // text encoding; each contour item under the contour type name, a null
    // entry with an empty one.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_flag) const
    {
        if (!Shape2D<T>::writeSerialized_This(p_serializer, p_firstPass, p_header, p_flag)) {
            return 0;
        }
        const String* names = getFieldNames();
        if (p_header) {
            return vek_writeRecordListHeader(p_serializer, names[0], points, p_flag) &&
                   vek_writeRecordListHeader(p_serializer, names[1], triangles, p_flag) &&
                   vek_writeRecordListHeader(p_serializer, names[2], quads, p_flag) &&
                   writeContoursHeader(p_serializer, p_flag);
        }
        if (p_firstPass && !p_serializer->isBinaryFormat()) {
            return 1;
        }
        return p_serializer->writeMultipleRecords(names[0], count(points), points.m_data) &&
               p_serializer->writeMultipleRecords(names[1], count(triangles), triangles.m_data) &&
               p_serializer->writeMultipleRecords(names[2], count(quads), quads.m_data) && writeContours(p_serializer);
    }

private:
    template <typename R>
    static uint32_t count(const Array<R>& p_array)
    {
        return static_cast<uint32_t>(p_array.getSize());
    }

    void releaseContours()
    {
        for (size_t i = 0; i < contours.getSize(); ++i) {
            if (contours.m_data[i] != nullptr) {
                contours.m_data[i]->release();
            }
        }
        contours.clear();
    }

    static ISerializer* getTopLevel(ISerializer* p_serializer)
    {
        ISerializer* topLevel = dynamic_cast<ISerializer*>(p_serializer->getTopLevelInterface());
        return topLevel != nullptr ? topLevel : p_serializer;
    }
    static IDeserializer* getTopLevel(IDeserializer* p_deserializer)
    {
        IDeserializer* topLevel = dynamic_cast<IDeserializer*>(p_deserializer->getTopLevelInterface());
        return topLevel != nullptr ? topLevel : p_deserializer;
    }

    // The structure "Contour2D{...}*", described by the first contour (a
    // default one when there is none: the field names the structure either
    // way), then the field as a list of it.
    bool_t writeContoursHeader(ISerializer* p_serializer, bool_t& p_flag) const
    {
        ISerializer* topLevel = getTopLevel(p_serializer);
        const String& itemName = getContourItemName();
        if (topLevel->beginWriteHeaderStructure(itemName)) {
            const Contour2D<T>* described = nullptr;
            for (size_t i = 0; i < contours.getSize() && described == nullptr; ++i) {
                described = contours.m_data[i];
            }
            if (described != nullptr) {
                described->writeSerialized(p_serializer, 1, p_flag);
            } else {
                Contour2D<T>().writeSerialized(p_serializer, 1, p_flag);
            }
            topLevel->endWriteHeaderStructure();
        }
        return topLevel->writeHeaderSingleVariable(getFieldNames()[3], VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_STRUCTURE,
                                                   itemName);
    }

    bool_t writeContours(ISerializer* p_serializer) const
    {
        ISerializer* topLevel = getTopLevel(p_serializer);
        if (!topLevel->beginWriteMultipleVariables(getFieldNames()[3], count(contours), VEK_RAW_TYPE_STRUCTURE)) {
            return 0;
        }
        static const String s_noType;
        for (uint32_t i = 0; i < count(contours); ++i) {
            const Contour2D<T>* contour = contours.m_data[i];
            const String& typeName = contour != nullptr ? Contour2D<T>::getClassNameStatic() : s_noType;
            if (!topLevel->beginWriteUnknownSingleVariableItem(i, typeName)) {
                topLevel->endWriteMultipleVariables();
                return 0;
            }
            bool_t flag = 0;
            if (contour != nullptr && !contour->writeSerialized(p_serializer, 0, flag)) {
                topLevel->endWriteSingleVariableItem();
                topLevel->endWriteMultipleVariables();
                return 0;
            }
            topLevel->endWriteSingleVariableItem();
        }
        topLevel->endWriteMultipleVariables();
        return 1;
    }

    // The items are appended one by one (a damaged count allocates nothing
    // ahead). The stored type name only tells a contour from a null entry:
    // nothing of another type is ever created.
    bool_t readContours(IDeserializer* p_deserializer)
    {
        IDeserializer* topLevel = getTopLevel(p_deserializer);
        bool_t exists = 0;
        if (!topLevel->beginReadMultipleVariables(getFieldNames()[3], exists, nullptr)) {
            return 0;
        }
        if (!exists) {
            return 1;
        }
        const uint32_t itemCount = p_deserializer->getNumberOfItems();
        releaseContours();
        for (uint32_t i = 0; i < itemCount; ++i) {
            String typeName;
            if (!topLevel->beginReadUnknownSingleVariableItem(i, typeName)) {
                topLevel->endReadMultipleVariables(VEK_RAW_TYPE_STRUCTURE);
                return 0;
            }
            if (typeName.isEmpty()) {
                contours.pushBack(nullptr);
                continue;
            }
            Contour2D<T>* contour = new Contour2D<T>();
            if (!contour->readSerialized(p_deserializer)) {
                topLevel->endReadSingleVariableItem();
                contour->release();
                topLevel->endReadMultipleVariables(VEK_RAW_TYPE_STRUCTURE);
                return 0;
            }
            topLevel->endReadSingleVariableItem();
            contours.pushBack(contour);
        }
        topLevel->endReadMultipleVariables(VEK_RAW_TYPE_STRUCTURE);
        return 1;
    }

    static const String& getContourItemName()
    {
        static const String s_name = [] {
            String name(Contour2D<T>::getClassNameStatic());
            name += "*";
            return name;
        }();
        return s_name;
    }
    static const String* getFieldNames()
    {
        static const String s_names[4] = {String("points"), String("triangles"), String("quads"), String("contours")};
        return s_names;
    }
    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[6] = {"points", "points[i]", "triangles", "triangles[i]", "quads", "quads[i]"};
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(6, s_names);
        return *s_map;
    }
};

}  // namespace vek

#endif
