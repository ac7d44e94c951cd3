// The element aspect: keys, layers, the variables and their type rule, the
// typed setters, the lookup by name, copies, GUID replacement and the
// binding of variables to a descriptor map handed over.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/project/vek_aspect_value_creation.h"
#include "vek_project/aspects/vek_test_aspect_setup.h"

namespace test_element_aspect {

using namespace vek;
using namespace vek_test;

// Exercises an element aspect, which holds three text keys, a list of layer GUIDs and variables
// checked against a map of descriptors. A test usually builds a DescriptorMap, hands it over with
// setVariableDescriptors, stores values through the setters and reads them back through
// getAspectVariables. The aspect shares the map and keeps a reference to it. Tests that hand over
// a map therefore take it back with a null pointer before the DescriptorMap goes away, as its
// destructor releases the descriptors. Reference counts start at 0, which stands for one holder.
class ElementAspectTest : public testing::Test {
protected:
    ElementSetup m_setup;
};

// Different arguments give different GUIDs. Byte 0 is always set, so even guidOf(0) is not the
// zero GUID.
GUID_t guidOf(uint8_t p_last)
{
    GUID_t guid{};
    guid.m_bytes[0] = 0xa5;
    guid.m_bytes[15] = p_last;
    return guid;
}

// A map holding the descriptors (each with one reference of the map).
struct DescriptorMap {
    // Takes over the reference that comes with each new descriptor, so a caller passes fresh ones
    // and does not release them. The key is the descriptor's own name.
    explicit DescriptorMap(std::initializer_list<VariableDescriptor*> p_descriptors) : m_map(new VariableDescriptorMap())
    {
        for (VariableDescriptor* descriptor : p_descriptors) {
            m_map->insert(descriptor->getName(), descriptor);
        }
    }
    ~DescriptorMap()
    {
        // Releases whatever is in the map now, including descriptors a test inserted later.
        // Clearing comes next, so that another holder of the map would find it empty and not full
        // of released pointers.
        for (VariableDescriptorMap::iterator it = m_map->begin(); it != m_map->end(); ++it) {
            it->m_second->release();
        }
        m_map->clear();
        m_map->release();
    }
    // Open to the tests, which hand it to aspects, insert into it and read its reference count.
    VariableDescriptorMap* m_map;
};

TEST_F(ElementAspectTest, ANewAspectHasTheNormalKeysAndNothingElse)
{
    Owned<IElementAspect> aspect(vek_createObject<IElementAspect>());
    ASSERT_NE(nullptr, aspect.get());
    EXPECT_STREQ("Normal", aspect->getFeature().getData());
    EXPECT_STREQ("Normal", aspect->getState().getData());
    EXPECT_STREQ("Normal", aspect->getAction().getData());
    EXPECT_EQ(0u, aspect->getElementLayers().getSize());
    // The map of variables does not exist until a variable is stored, so the lookups below must
    // cope with a null map.
    EXPECT_EQ(nullptr, aspect->getAspectVariables(0));
    EXPECT_EQ(nullptr, aspect->getVariableReferenceByPath(String("speed")));
    EXPECT_EQ(nullptr, aspect->getVariableReference(String("")));
}

// One map, the calls in order: the result of each and what the aspect
// holds afterwards.
TEST_F(ElementAspectTest, VariablesFollowTheDescriptorsByNameAndType)
{
    Owned<ElementAspect> aspect(new ElementAspect());
    // Refused without a map; the value given is released.
    VariableValue* held = vek_createVariableValueDouble(String("speed"), 1.0);
    // A second reference keeps the value alive through the refused call, so that its count can be
    // read. It goes from 0 to 1 here and back to 0 when the setter releases its own.
    held->addRef();
    EXPECT_EQ(0, aspect->setAspectVariableValue(String("speed"), held));
    EXPECT_EQ(0u, held->getReferenceCount());
    held->release();
    // A refused value must not leave an empty map behind.
    EXPECT_EQ(nullptr, aspect->getAspectVariables(0));

    DescriptorMap map({newDescriptor("speed", VEK_VARIABLE_DOUBLE), newDescriptor("gain", VEK_VARIABLE_DOUBLE),
                       newDescriptor("label", VEK_VARIABLE_STRING)});
    aspect->setVariableDescriptors(map.m_map);
    // A count of 1 means two holders: the DescriptorMap and the aspect.
    EXPECT_EQ(1u, map.m_map->getReferenceCount());
    // The rows depend on their order. "gain" is stored between two values for "speed", so the
    // final order shows whether the second "speed" replaced the first or was removed and appended.
    const struct {
        const char* m_name;
        bool m_float;
        double m_value;
        bool_t m_result;
    } calls[] = {
        {"speed", false, 2.0, 1},
        {"unknown", false, 3.0, 0},
        {"speed", true, 4.0, 0},  // a float for a double
        {"gain", false, 5.0, 1},
        {"speed", false, 6.0, 1},  // replaced in place
    };
    for (const auto& call : calls) {
        SCOPED_TRACE(call.m_name);
        const String name(call.m_name);
        // The C++ type of the argument selects the setter, so the cast to float is what makes the
        // third call a float value. It is refused rather than converted to the descriptor's
        // double.
        const bool_t result = call.m_float ? aspect->setAspectVariableValue(name, float(call.m_value))
                                           : aspect->setAspectVariableValue(name, call.m_value);
        EXPECT_EQ(call.m_result, result);
    }
    // "speed" still comes first, and the refused "unknown" left no entry.
    EXPECT_EQ((std::vector<std::string>{"speed", "gain"}), variableNames(aspect.get()));
    EXPECT_EQ(6.0, aspectDouble(aspect.get(), "speed"));
    EXPECT_EQ(5.0, aspectDouble(aspect.get(), "gain"));
    AspectVariable* speed = aspect->getAspectVariables(0)->find(String("speed"))->m_second;
    // The variable points to the very descriptor in the map, not to a copy.
    EXPECT_EQ(map.m_map->find(String("speed"))->m_second, speed->getVariableDescriptor());
    EXPECT_TRUE(aspect->setAspectVariableValue(String("label"), String("caption")));

    // The whole text names the variable; a path is not followed.
    VariableReference* reference = aspect->getVariableReferenceByPath(String("gain"));
    ASSERT_NE(nullptr, reference);
    EXPECT_EQ(VEK_VARIABLE_DOUBLE, reference->getType());
    // The pointer is untyped. The cast to double is right because the reference has just reported
    // that type.
    EXPECT_EQ(5.0, *static_cast<double*>(reference->getValuePointer()));
    delete reference;
    // Both texts contain "gain", which exists, yet neither equals it as a whole.
    EXPECT_EQ(nullptr, aspect->getVariableReferenceByPath(String("nodes[lamp].gain")));
    EXPECT_EQ(nullptr, aspect->getVariableReferenceByPath(String("gain.x")));
    // The argument 1 asks for a reference of the caller's own, hence the count of 1 and the
    // release below. With 0, as elsewhere, the pointer is borrowed and must not be released.
    AspectVariableMap* variables = aspect->getAspectVariables(1);
    EXPECT_EQ(1u, variables->getReferenceCount());
    variables->release();
    // Passing null makes the aspect give up its reference, which leaves the DescriptorMap as the
    // one holder.
    aspect->setVariableDescriptors(nullptr);
    EXPECT_EQ(0u, map.m_map->getReferenceCount());
}

// Every typed setter makes a value of its own type, named as asked, that a
// descriptor of that type accepts; the constant object is not shared.
TEST_F(ElementAspectTest, EachTypedSetterStoresItsType)
{
    Owned<ElementAspect> aspect(new ElementAspect());
    // Empty when handed over. The macro below adds each descriptor just before its setter runs,
    // which works because the aspect looks into the shared map and not into a copy.
    DescriptorMap map({});
    aspect->setVariableDescriptors(map.m_map);
    uint32_t index = 0;
    // Gathers, for the types stored as object references, the type's text and whether the value
    // shares its object.
    std::vector<std::pair<std::string, bool_t>> shared;
// Runs once per type and suffix. A probe value made by the matching create function reveals the
// variable type, a descriptor of that type is added under a new name, and then the plain setter
// call must pick the same type through overload resolution. Stripping const affects just the
// outermost level, so const IObject* and IObject* stay different types and reach different
// setters. The braces make the value zero or null. An ASSERT in here ends the whole test.
#define VEK_TEST_TYPED_SETTER(p_type, p_suffix)                                                                    \
    {                                                                                                            \
        const String name(("v" + std::to_string(index++)).c_str());                                              \
        std::remove_cv_t<std::remove_reference_t<p_type>> value{};                                                \
        VariableValue* probe = vek_createAspectSetterValue(name, value, &vek_createVariableValue##p_suffix);      \
        const VariableTypeEnum type = probe->getType();                                                          \
        probe->release();                                                                                        \
        VariableDescriptor* descriptor = newDescriptor(name.getData(), type);                                    \
        map.m_map->insert(name, descriptor);                                                                     \
        EXPECT_EQ(1, aspect->setAspectVariableValue(name, value)) << #p_suffix;                                  \
        AspectVariable* variable = aspect->getAspectVariables(0)->find(name)->m_second;                          \
        ASSERT_NE(nullptr, variable->getValue()) << #p_suffix;                                                   \
        EXPECT_EQ(type, variable->getValue()->getType()) << #p_suffix;                                           \
        EXPECT_STREQ(name.getData(), variable->getValue()->getName().getData()) << #p_suffix;                    \
        if (type == VEK_VARIABLE_OBJECT_REFERENCE) {                                                             \
            shared.push_back({#p_type, variable->getValue()->isObjectShared()});                                 \
        }                                                                                                        \
    }
    // Expands the macro for the whole list of types, giving the names v0 to v63. A type added to
    // or taken from that list changes the two counts of 64 below.
    VEK_ASPECT_VALUE_TYPES(VEK_TEST_TYPED_SETTER)
#undef VEK_TEST_TYPED_SETTER
    EXPECT_EQ(64u, index);
    EXPECT_EQ(64u, aspect->getAspectVariables(0)->getSize());
    // Exactly two types are stored as object references, in the order of the list: the pointer to
    // const is not shared, the other is.
    EXPECT_EQ((std::vector<std::pair<std::string, bool_t>>{{"const IObject*", 0}, {"IObject*", 1}}), shared);
    aspect->setVariableDescriptors(nullptr);
}

TEST_F(ElementAspectTest, LayersMoveDownOnRemovalAndKeepTheirGUIDsOnly)
{
    Owned<ElementAspect> aspect(new ElementAspect());
    Owned<Element> held(newElement("held"));
    for (uint8_t layer = 1; layer <= 3; ++layer) {
        aspect->addElementLayer(guidOf(layer));
    }
    // The object sits on the last layer because that one has to move when the first is removed.
    aspect->getMutableElementLayers().m_data[2].setObject(held.get(), guidOf(3));
    // Index 3 is one past the last of three layers: the call reports 0 and changes nothing.
    EXPECT_EQ(0, aspect->removeElementLayer(3));
    EXPECT_EQ(3u, aspect->getElementLayers().getSize());
    // The GUIDs 1, 2, 3 become 2, 3, so the former index 2 is now index 1.
    EXPECT_EQ(1, aspect->removeElementLayer(0));
    const Array<ObjectGUIDReference>& layers = aspect->getElementLayers();
    ASSERT_EQ(2u, layers.getSize());
    EXPECT_EQ(guidOf(2), layers.m_data[0].getGUID());
    EXPECT_EQ(guidOf(3), layers.m_data[1].getGUID());
    // The moved layer holds no object any more, and no reference.
    EXPECT_EQ(nullptr, layers.m_data[1].getObject());
    // Back to the test's own reference: neither the moved entry nor the slot it left may still
    // hold the element.
    EXPECT_EQ(0u, held->getReferenceCount());
    EXPECT_EQ(1, aspect->removeElementLayer(1));
    EXPECT_EQ(1u, aspect->getElementLayers().getSize());
    aspect->clearElementLayers();
    EXPECT_EQ(0u, aspect->getElementLayers().getSize());
    // Clearing gives up the storage as well, not just the size.
    EXPECT_EQ(nullptr, aspect->getElementLayers().m_data);
}

// A zero GUID stays even when the map holds it; a mapped GUID is renamed
// and the layer's object stays.
TEST_F(ElementAspectTest, GUIDReplacementRenamesTheLayers)
{
    Owned<ElementAspect> aspect(new ElementAspect());
    Owned<Element> held(newElement("held"));
    aspect->addElementLayer(GUID_t{});
    aspect->addElementLayer(guidOf(1));
    aspect->addElementLayer(guidOf(2));
    aspect->getMutableElementLayers().m_data[1].setObject(held.get(), guidOf(1));
    HashMap<GUID_t, GUID_t> map;
    // A replacement that looked up every GUID would turn the zero layer into guidOf(9); the entry
    // is here to catch that.
    map.insert(GUID_t{}, guidOf(9));
    map.insert(guidOf(1), guidOf(7));
    aspect->replaceGUIDsWhereAvailable(1, map);
    const Array<ObjectGUIDReference>& layers = aspect->getElementLayers();
    EXPECT_EQ(GUID_t{}, layers.m_data[0].getGUID());
    // The layers go from 0, 1, 2 to 0, 7, 2; the last has no entry in the map and stays.
    EXPECT_EQ(guidOf(7), layers.m_data[1].getGUID());
    EXPECT_EQ(held.get(), layers.m_data[1].getObject());
    EXPECT_EQ(guidOf(2), layers.m_data[2].getGUID());
}

// Keys, layer GUIDs and clones of the valued variables; no layer objects
// and no descriptor map, so that setting fails until one is handed over.
TEST_F(ElementAspectTest, AClonesTakesKeysLayerGUIDsAndValuedVariables)
{
    // Declared before the aspects and therefore destroyed after them.
    DescriptorMap map({newDescriptor("speed", VEK_VARIABLE_DOUBLE), newDescriptor("gain", VEK_VARIABLE_DOUBLE)});
    // The texts are action, state and feature in that order, as the checks on the copy show.
    Owned<ElementAspect> source(newAspect("Pressed", "Hover", "Big", {guidOf(1)}));
    Owned<Element> held(newElement("held"));
    // Gives the source layer an object, so that the null check on the copy means something.
    source->getMutableElementLayers().m_data[0].setObject(held.get(), guidOf(1));
    source->setVariableDescriptors(map.m_map);
    EXPECT_TRUE(source->setAspectVariableValue(String("speed"), 2.5));
    // A variable without a value is not copied.
    AspectVariable* empty = new AspectVariable();
    // Inserted into the map by hand, because going through a setter would give the variable a
    // value. The name must match the key it is inserted under.
    empty->setName(String("gain"));
    source->getAspectVariables(0)->insert(String("gain"), empty);

    Owned<IObject> cloned(source->clone());
    ElementAspect* copy = dynamic_cast<ElementAspect*>(cloned.get());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(0u, copy->getReferenceCount());
    EXPECT_STREQ("Pressed", copy->getAction().getData());
    EXPECT_STREQ("Hover", copy->getState().getData());
    EXPECT_STREQ("Big", copy->getFeature().getData());
    ASSERT_EQ(1u, copy->getElementLayers().getSize());
    EXPECT_EQ(guidOf(1), copy->getElementLayers().m_data[0].getGUID());
    EXPECT_EQ(nullptr, copy->getElementLayers().m_data[0].getObject());
    // Just "speed": the "gain" without a value was left behind.
    EXPECT_EQ((std::vector<std::string>{"speed"}), variableNames(copy));
    AspectVariable* original = source->getAspectVariables(0)->find(String("speed"))->m_second;
    AspectVariable* cloneVariable = copy->getAspectVariables(0)->find(String("speed"))->m_second;
    // The value is a separate object, while the descriptor below is the same one in both.
    EXPECT_NE(original->getValue(), cloneVariable->getValue());
    EXPECT_EQ(original->getVariableDescriptor(), cloneVariable->getVariableDescriptor());
    EXPECT_EQ(2.5, aspectDouble(copy, "speed"));
    // The copied variable knows its descriptor, but the setter needs the map, and a clone starts
    // without one.
    EXPECT_EQ(0, copy->setAspectVariableValue(String("speed"), 3.0));
    copy->setVariableDescriptors(map.m_map);
    EXPECT_EQ(1, copy->setAspectVariableValue(String("speed"), 3.0));
    // Writing 3.0 to the copy must not reach the source.
    EXPECT_EQ(2.5, aspectDouble(source.get(), "speed"));
    // Both aspects hold the map by now, so both have to let go of it.
    copy->setVariableDescriptors(nullptr);
    source->setVariableDescriptors(nullptr);
}

// A map handed over binds each variable to the descriptor of its name and
// type there; the others are dropped with a warning; a null map changes no
// variable.
TEST_F(ElementAspectTest, AMapHandedOverBindsTheVariables)
{
    DescriptorMap first({newDescriptor("speed", VEK_VARIABLE_DOUBLE), newDescriptor("gain", VEK_VARIABLE_DOUBLE),
                         newDescriptor("size", VEK_VARIABLE_DOUBLE)});
    // Covers three cases against the first map: "speed" has the same type but another descriptor
    // object, "gain" changes from double to float, and "size" is missing.
    DescriptorMap second({newDescriptor("speed", VEK_VARIABLE_DOUBLE), newDescriptor("gain", VEK_VARIABLE_FLOAT)});
    Owned<ElementAspect> aspect(new ElementAspect());
    aspect->setVariableDescriptors(first.m_map);
    for (const char* name : {"speed", "gain", "size"}) {
        EXPECT_TRUE(aspect->setAspectVariableValue(String(name), 1.5));
    }
    // Taking the map away drops nothing; the variables wait unchanged for the next map.
    aspect->setVariableDescriptors(nullptr);
    EXPECT_EQ(3u, aspect->getAspectVariables(0)->getSize());
    // Started right before the second map is handed over, the step expected to log the two
    // warnings.
    LogCapture capture;
    aspect->setVariableDescriptors(second.m_map);
    EXPECT_EQ((std::vector<std::string>{"speed"}), variableNames(aspect.get()));
    // "speed" must now point into the second map. Still bound to the first, it would depend on a
    // descriptor whose map the aspect no longer holds.
    EXPECT_EQ(second.m_map->find(String("speed"))->m_second,
              aspect->getAspectVariables(0)->find(String("speed"))->m_second->getVariableDescriptor());
    EXPECT_TRUE(capture.contains("Aspect variable gain has no descriptor of its name and type, dropped"));
    EXPECT_TRUE(capture.contains("Aspect variable size has no descriptor of its name and type, dropped"));
    aspect->setVariableDescriptors(nullptr);
}

}  // namespace test_element_aspect
