// What the tests of the 3D shape elements share: one row per class and
// instance (identity, defaults, stored keys, the value and count
// accessors through type-erased calls), elements that show their counters,
// the project module started by ElementSetup, a serializer noting the
// kinds' own calls and the generator put in another's place.
#ifndef VEK_TEST_SHAPE_ELEMENTS_3D_H
#define VEK_TEST_SHAPE_ELEMENTS_3D_H

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/containers/vek_pair.h"
#include "vek_common/guids/vek_class_guids_geometry.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/math/vek_value_type.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/serialization/vek_file_format_header.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/shapes/vek_i_shape_generator.h"
#include "vek_common/vek_test_value_serializer.h"
#include "vek_project/elements/vek_test_element_setup.h"
#include "vek_project/scenes/vek_test_scene_setup.h"
#include "vek_project/shapes/vek_shape_element_3d.h"
#include "vek_project/shapes/vek_shape_kind_elements_3d.h"
#include "vek_test_owned.h"

namespace vek_test {

// The counters of an element made as Observed<E>.
class CounterView {
public:
    virtual ~CounterView() {}
    virtual uint64_t changeCounter() const = 0;
    virtual uint64_t generatedCounter() const = 0;
    virtual bool shapeChanged() const = 0;
};

template <class E>
class Observed : public E, public CounterView {
public:
    uint64_t changeCounter() const override { return this->m_changeCounter; }
    uint64_t generatedCounter() const override { return this->m_generatedCounter; }
    bool shapeChanged() const override { return this->m_shapeChanged != 0; }
};

// One class and instance, its accessors reached through IElement.
struct ShapeKindRow {
    std::string m_className;
    std::string m_typeName;
    const GUID_t* m_classGUID;
    // Empty for the plain shape element.
    std::string m_valueKey;
    std::string m_valueTypeName;
    std::vector<std::string> m_countKeys;
    std::vector<uint32_t> m_defaults;
    std::function<vek::IElement*()> m_create;
    std::function<vek::IElement*()> m_createObserved;
    // Through the class's interface factory (its slot).
    std::function<vek::IObject*()> m_createBySlot;
    std::function<uint64_t(vek::IElement*)> m_changeCounter;
    std::function<bool(vek::IElement*)> m_hasValue;
    // The mutable getter; the value as reference-counted data.
    std::function<vek::RefCountedData*(vek::IElement*, bool_t p_addRef, bool_t p_changed)> m_mutableValue;
    std::function<const vek::RefCountedData*(vek::IElement*)> m_value;
    std::function<void(vek::IElement*)> m_releaseValue;
    // Every field of the value made unlike its default (the value made
    // when absent, flagged as changed).
    std::function<void(vek::IElement*)> m_changeValue;
    std::function<std::vector<uint32_t>(vek::IElement*)> m_counts;
    std::function<void(vek::IElement*, size_t, uint32_t)> m_setCount;
    // Both without a value, or values with equal fields.
    std::function<bool(vek::IElement*, vek::IElement*)> m_sameValue;
};

template <typename T>
void changeShape(vek::RoundedCuboid<T>& p_value)
{
    p_value.width = 12;
    p_value.height = 7;
    p_value.depth = 3;
    p_value.fillet = 1;
    p_value.filletRadius = 2;
}
template <typename T>
void changeShape(vek::Sphere<T>& p_value)
{
    p_value.radius = 5;
    p_value.slice = 1;
    p_value.sliceFrom = 20;
}
template <typename T>
void changeShape(vek::Torus<T>& p_value)
{
    p_value.ringRadius = 40;
    p_value.tubeRadius = 6;
    p_value.sliceEndFillet = 1;
}
template <typename T>
void changeShape(vek::Capsule<T>& p_value)
{
    p_value.radius = 9;
    p_value.height = 30;
    p_value.lowerCap = 0;
}
template <typename T>
void changeShape(vek::Cylinder<T>& p_value)
{
    p_value.radius = 8;
    p_value.height = 21;
    p_value.upperFilletRadius = 2;
}
template <typename T>
void changeShape(vek::Cone<T>& p_value)
{
    p_value.upperRadius = 4;
    p_value.lowerRadius = 11;
    p_value.height = 17;
}
template <typename T>
void changeShape(vek::Tube<T>& p_value)
{
    p_value.innerRadius = 5;
    p_value.outerRadius = 9;
    p_value.height = 13;
}
template <typename T>
void changeShape(vek::Rectangle<T>& p_value)
{
    p_value.width = 6;
    p_value.height = 10;
}
template <typename T>
void changeShape(vek::Extrusion<T>& p_value)
{
    p_value.endCap = 0;
    p_value.startFilletRadius = 2;
    p_value.endTransform.position = vek::Vector3<T>(0, 0, 5);
}
template <typename T>
void changeShape(vek::Lathe<T>& p_value)
{
    p_value.slice = 1;
    p_value.sliceFrom = 30;
    p_value.sliceTo = 200;
    p_value.sliceEndFilletRadius = 1;
}

template <class E>
E* asKind(vek::IElement* p_element)
{
    E* element = dynamic_cast<E*>(p_element);
    EXPECT_NE(nullptr, element);
    return element;
}

template <class E>
struct CountAccess {
    uint32_t (E::*m_get)() const;
    void (E::*m_set)(uint32_t);
};

template <class E, class I>
ShapeKindRow baseRow(const GUID_t& p_classGUID)
{
    ShapeKindRow row;
    row.m_createBySlot = [] { return static_cast<vek::IObject*>(vek_createObject<I>()); };
    row.m_create = [] { return static_cast<vek::IElement*>(new E()); };
    row.m_createObserved = [] { return static_cast<vek::IElement*>(new Observed<E>()); };
    Owned<vek::IElement> element(row.m_create());
    row.m_className = element->getClassName().getData();
    row.m_typeName = element->getTypeName().getData();
    row.m_classGUID = &p_classGUID;
    row.m_changeCounter = [](vek::IElement* p_element) {
        return asKind<E>(p_element)->getShapeElement3DReserved()->getChangeCounter();
    };
    row.m_hasValue = [](vek::IElement*) { return false; };
    row.m_value = [](vek::IElement*) -> const vek::RefCountedData* { return nullptr; };
    row.m_counts = [](vek::IElement*) { return std::vector<uint32_t>(); };
    row.m_sameValue = [](vek::IElement*, vek::IElement*) { return true; };
    return row;
}

template <class E, class I, class V>
ShapeKindRow kindRow(const GUID_t& p_classGUID, const char* p_key, const V* (E::*p_get)() const,
                     V* (E::*p_mutable)(bool_t, bool_t), void (E::*p_release)(),
                     const std::vector<CountAccess<E>>& p_counts, const std::vector<std::string>& p_countKeys,
                     const std::vector<uint32_t>& p_defaults)
{
    ShapeKindRow row = baseRow<E, I>(p_classGUID);
    row.m_valueKey = p_key;
    row.m_valueTypeName = V::getClassNameStatic().getData();
    row.m_countKeys = p_countKeys;
    row.m_defaults = p_defaults;
    row.m_hasValue = [=](vek::IElement* p_element) { return (asKind<E>(p_element)->*p_get)() != nullptr; };
    row.m_value = [=](vek::IElement* p_element) -> const vek::RefCountedData* {
        return (asKind<E>(p_element)->*p_get)();
    };
    row.m_mutableValue = [=](vek::IElement* p_element, bool_t p_addRef, bool_t p_changed) -> vek::RefCountedData* {
        return (asKind<E>(p_element)->*p_mutable)(p_addRef, p_changed);
    };
    row.m_releaseValue = [=](vek::IElement* p_element) { (asKind<E>(p_element)->*p_release)(); };
    row.m_changeValue = [=](vek::IElement* p_element) { changeShape(*(asKind<E>(p_element)->*p_mutable)(0, 1)); };
    row.m_counts = [=](vek::IElement* p_element) {
        std::vector<uint32_t> counts;
        for (const CountAccess<E>& count : p_counts) {
            counts.push_back((asKind<E>(p_element)->*count.m_get)());
        }
        return counts;
    };
    row.m_setCount = [=](vek::IElement* p_element, size_t p_index, uint32_t p_value) {
        (asKind<E>(p_element)->*p_counts[p_index].m_set)(p_value);
    };
    row.m_sameValue = [=](vek::IElement* p_expected, vek::IElement* p_actual) {
        const V* expected = (asKind<E>(p_expected)->*p_get)();
        const V* actual = (asKind<E>(p_actual)->*p_get)();
        if (expected == nullptr || actual == nullptr) {
            return expected == actual;
        }
        return expected != actual && *expected == *actual;
    };
    return row;
}

#define VEK_TEST_SHAPE_COUNT(p_class, p_stem) \
    CountAccess<p_class>{&p_class::get##p_stem##Segments, &p_class::set##p_stem##Segments}
#define VEK_TEST_SHAPE_KIND_ROW(p_stem, p_upper, p_shape, p_type, p_key, p_counts, p_keys, p_defaults)        \
    kindRow<vek::p_stem##Element3D<p_type>, vek::I##p_stem##Element3D<p_type>, vek::p_shape<p_type>>(                                           \
        VEK_##p_upper##_ELEMENT_3D_CLASS_GUID, p_key,                                                        \
        &vek::p_stem##Element3D<p_type>::get##p_shape, &vek::p_stem##Element3D<p_type>::getMutable##p_shape, \
        &vek::p_stem##Element3D<p_type>::release##p_shape, p_counts, p_keys, p_defaults)

// The eleven classes of one instance, the plain shape element first.
template <typename T>
std::vector<ShapeKindRow> shapeKindRowsOf()
{
    using namespace vek;
    typedef CuboidElement3D<T> Cuboid;
    typedef SphereElement3D<T> SphereE;
    typedef TorusElement3D<T> TorusE;
    typedef CapsuleElement3D<T> CapsuleE;
    typedef CylinderElement3D<T> CylinderE;
    typedef ConeElement3D<T> ConeE;
    typedef TubeElement3D<T> TubeE;
    typedef PlaneElement3D<T> PlaneE;
    typedef ExtrusionElement3D<T> ExtrusionE;
    typedef LatheElement3D<T> LatheE;
    const std::vector<std::string> solidKeys = {"rotationSegments", "verticalSegments", "filletSegments"};
    const std::vector<uint32_t> solidDefaults = {32, 16, 8};
    return {
        baseRow<ShapeElement3D<T>, IShapeElement3D<T>>(VEK_SHAPE_ELEMENT_3D_CLASS_GUID),
        VEK_TEST_SHAPE_KIND_ROW(Cuboid, CUBOID, RoundedCuboid, T, "roundedCuboid",
                                (std::vector<CountAccess<Cuboid>>{
                                    VEK_TEST_SHAPE_COUNT(Cuboid, Width), VEK_TEST_SHAPE_COUNT(Cuboid, Height),
                                    VEK_TEST_SHAPE_COUNT(Cuboid, Depth), VEK_TEST_SHAPE_COUNT(Cuboid, Fillet)}),
                                (std::vector<std::string>{"widthSegments", "heightSegments", "depthSegments",
                                                          "filletSegments"}),
                                (std::vector<uint32_t>{1, 1, 1, 8})),
        VEK_TEST_SHAPE_KIND_ROW(Sphere, SPHERE, Sphere, T, "sphere",
                                (std::vector<CountAccess<SphereE>>{VEK_TEST_SHAPE_COUNT(SphereE, Rotation),
                                                                   VEK_TEST_SHAPE_COUNT(SphereE, Vertical)}),
                                (std::vector<std::string>{"rotationSegments", "verticalSegments"}),
                                (std::vector<uint32_t>{32, 16})),
        VEK_TEST_SHAPE_KIND_ROW(Torus, TORUS, Torus, T, "torus",
                                (std::vector<CountAccess<TorusE>>{VEK_TEST_SHAPE_COUNT(TorusE, Rotation),
                                                                  VEK_TEST_SHAPE_COUNT(TorusE, Tube),
                                                                  VEK_TEST_SHAPE_COUNT(TorusE, Fillet)}),
                                (std::vector<std::string>{"rotationSegments", "tubeSegments", "filletSegments"}),
                                (std::vector<uint32_t>{32, 24, 8})),
        VEK_TEST_SHAPE_KIND_ROW(Capsule, CAPSULE, Capsule, T, "capsule",
                                (std::vector<CountAccess<CapsuleE>>{VEK_TEST_SHAPE_COUNT(CapsuleE, Rotation),
                                                                    VEK_TEST_SHAPE_COUNT(CapsuleE, Vertical),
                                                                    VEK_TEST_SHAPE_COUNT(CapsuleE, Fillet)}),
                                solidKeys, solidDefaults),
        VEK_TEST_SHAPE_KIND_ROW(Cylinder, CYLINDER, Cylinder, T, "cylinder",
                                (std::vector<CountAccess<CylinderE>>{VEK_TEST_SHAPE_COUNT(CylinderE, Rotation),
                                                                     VEK_TEST_SHAPE_COUNT(CylinderE, Vertical),
                                                                     VEK_TEST_SHAPE_COUNT(CylinderE, Fillet)}),
                                solidKeys, solidDefaults),
        VEK_TEST_SHAPE_KIND_ROW(Cone, CONE, Cone, T, "cone",
                                (std::vector<CountAccess<ConeE>>{VEK_TEST_SHAPE_COUNT(ConeE, Rotation),
                                                                 VEK_TEST_SHAPE_COUNT(ConeE, Vertical),
                                                                 VEK_TEST_SHAPE_COUNT(ConeE, Fillet)}),
                                solidKeys, solidDefaults),
        VEK_TEST_SHAPE_KIND_ROW(Tube, TUBE, Tube, T, "tube",
                                (std::vector<CountAccess<TubeE>>{VEK_TEST_SHAPE_COUNT(TubeE, Rotation),
                                                                 VEK_TEST_SHAPE_COUNT(TubeE, Vertical),
                                                                 VEK_TEST_SHAPE_COUNT(TubeE, Fillet)}),
                                solidKeys, solidDefaults),
        VEK_TEST_SHAPE_KIND_ROW(Plane, PLANE, Rectangle, T, "rectangle",
                                (std::vector<CountAccess<PlaneE>>{VEK_TEST_SHAPE_COUNT(PlaneE, Width),
                                                                  VEK_TEST_SHAPE_COUNT(PlaneE, Height)}),
                                (std::vector<std::string>{"widthSegments", "heightSegments"}),
                                (std::vector<uint32_t>{1, 1})),
        VEK_TEST_SHAPE_KIND_ROW(Extrusion, EXTRUSION, Extrusion, T, "extrusion",
                                (std::vector<CountAccess<ExtrusionE>>{VEK_TEST_SHAPE_COUNT(ExtrusionE, Depth),
                                                                      VEK_TEST_SHAPE_COUNT(ExtrusionE, Fillet)}),
                                (std::vector<std::string>{"depthSegments", "filletSegments"}),
                                (std::vector<uint32_t>{1, 8})),
        VEK_TEST_SHAPE_KIND_ROW(Lathe, LATHE, Lathe, T, "lathe",
                                (std::vector<CountAccess<LatheE>>{VEK_TEST_SHAPE_COUNT(LatheE, Rotation),
                                                                  VEK_TEST_SHAPE_COUNT(LatheE, Fillet)}),
                                (std::vector<std::string>{"rotationSegments", "filletSegments"}),
                                (std::vector<uint32_t>{32, 8})),
    };
}

// Both instances of the eleven classes, float first; built once the project
// module has started (the rows make an element each).
inline const std::vector<ShapeKindRow>& shapeKindRows()
{
    static const std::vector<ShapeKindRow> s_rows = [] {
        std::vector<ShapeKindRow> rows = shapeKindRowsOf<float>();
        std::vector<ShapeKindRow> doubles = shapeKindRowsOf<double>();
        rows.insert(rows.end(), doubles.begin(), doubles.end());
        return rows;
    }();
    return s_rows;
}

// Reads p_stored into p_object as the file reader does, without creating
// it; the result of the object's own read.
inline bool_t readInPlace(vek::IObject* p_object, const std::string& p_stored, const char* p_encoding)
{
    vek::IDeserializer* deserializer = vek_getDeserializerFromFileExtension(vek::String(p_encoding));
    EXPECT_NE(nullptr, deserializer);
    if (deserializer == nullptr) {
        return 0;
    }
    bool_t exists = 0;
    vek::FileFormatHeader header;
    bool_t read = 0;
    if (deserializer->begin(p_stored.data(), p_stored.size()) && deserializer->readHeaderFromFile(exists, header) &&
        deserializer->beginReadSingleObject(vek::String("fileObject"), exists)) {
        read = p_object->readSerialized(deserializer);
        deserializer->endReadSingleObject();
    }
    deserializer->end();
    deserializer->release();
    return read;
}

// The rows of the ten kinds (those with a value).
inline std::vector<const ShapeKindRow*> shapeKindValueRows()
{
    std::vector<const ShapeKindRow*> rows;
    for (const ShapeKindRow& row : shapeKindRows()) {
        if (!row.m_valueKey.empty()) {
            rows.push_back(&row);
        }
    }
    return rows;
}

// Notes the writers' calls; the kind's own are those after the 3D
// element's last field.
class ShapeRecordingSerializer : public ArrayRecordingSerializer {
public:
    explicit ShapeRecordingSerializer(bool p_binary) : ArrayRecordingSerializer(p_binary) {}

    bool_t writeNullSingleObject() override { return note("writeNullSingleObject"); }

    std::vector<std::string> ownCalls() const
    {
        size_t start = 0;
        for (size_t index = 0; index < m_calls.size(); ++index) {
            if (m_calls[index].find(" humanoidJoint") != std::string::npos) {
                start = index + 1;
            }
        }
        return std::vector<std::string>(m_calls.begin() + static_cast<long>(start), m_calls.end());
    }
};

// A generator of T as the elements make theirs.
template <typename T>
vek::IShapeGenerator<T>* newShapeGenerator()
{
    static const vek::String s_type(vek::ValueElement<T>::kWord);
    vek::IShapeGenerator<T>* generator = vek_createRegisteredObject<vek::IShapeGenerator<T>>(s_type);
    EXPECT_NE(nullptr, generator);
    return generator;
}

// Puts p_allocator in place of the generator of T under its class GUID and
// type name (null: no generator at all).
template <typename T>
void replaceShapeGenerator(vek::ObjectAllocatorFunction p_allocator)
{
    vek::ApplicationData* data = vek_getApplicationData();
    ASSERT_NE(nullptr, data);
    vek::Pair<GUID_t, vek::String> key(VEK_SHAPE_GENERATOR_CLASS_GUID, vek::String(vek::ValueElement<T>::kWord));
    data->m_objectAllocatorsLock.writeLock();
    data->m_objectAllocatorsByGUIDAndTypeName.remove(key);
    if (p_allocator != nullptr) {
        data->m_objectAllocatorsByGUIDAndTypeName.insert(key, p_allocator);
    }
    data->m_objectAllocatorsLock.unlock();
}

}  // namespace vek_test

#endif
