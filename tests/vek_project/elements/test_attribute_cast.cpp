// The kept attribute cast against dynamic_cast, alone and through the
// attribute slots of the element kinds that answer with it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/elements/vek_i_attributes.h"
#include "vek_common/shapes/vek_i_capsule_element_3d.h"
#include "vek_project/attributes/vek_audio_attribute.h"
#include "vek_project/attributes/vek_graphics_attribute.h"
#include "vek_project/attributes/vek_physics_attribute.h"
#include "vek_project/elements/vek_attribute_cast.h"
#include "vek_project/elements/vek_element_2d.h"
#include "vek_project/elements/vek_element_3d.h"
#include "vek_project/elements2d/vek_rect_element_2d.h"
#include "vek_test_element_setup.h"

namespace test_attribute_cast {

using namespace vek;
using namespace vek_test;

// A polymorphic base placed first, so that the attribute's subobjects sit at
// other offsets than in the plain attribute classes.
struct LeadingBase {
    virtual ~LeadingBase() = default;
    char m_bytes[40] = {};
};

class OffsetPhysicsAttribute : public LeadingBase, public PhysicsAttribute {};
class OffsetGraphicsAttribute : public LeadingBase, public GraphicsAttribute {};

// Objects of every kind the slots can hold, two of some classes; the table
// holds the one reference of each.
class CastObjects {
public:
    CastObjects()
    {
        add(new PhysicsAttribute());
        add(new PhysicsAttribute());
        add(new OffsetPhysicsAttribute());
        add(new OffsetPhysicsAttribute());
        add(new GraphicsAttribute());
        add(new OffsetGraphicsAttribute());
        add(new AudioAttribute());
        add(new Element3D<float>());
        add(new Element2D<double>());
    }
    ~CastObjects()
    {
        for (IObject* object : m_objects) {
            object->release();
        }
    }
    CastObjects(const CastObjects&) = delete;
    CastObjects& operator=(const CastObjects&) = delete;

    // The objects twice over and then backwards, with null between, so that
    // kept entries are read again after others were made.
    std::vector<IObject*> sequence() const
    {
        std::vector<IObject*> objects;
        for (int round = 0; round < 2; ++round) {
            objects.insert(objects.end(), m_objects.begin(), m_objects.end());
            objects.push_back(nullptr);
        }
        objects.insert(objects.end(), m_objects.rbegin(), m_objects.rend());
        return objects;
    }

private:
    void add(IObject* p_object) { m_objects.push_back(p_object); }

    std::vector<IObject*> m_objects;
};

std::string describe(IObject* p_object)
{
    return p_object != nullptr ? std::string(p_object->getClassName().getData()) : std::string("null");
}

TEST(AttributeCastTest, AnswersAsDynamicCastForEveryFamily)
{
    ElementSetup setup;
    CastObjects objects;
    int physics = 0;
    for (IObject* object : objects.sequence()) {
        SCOPED_TRACE(describe(object));
        IPhysicsAttribute* asPhysics = vek_attributeCast<IPhysicsAttribute>(object);
        EXPECT_EQ(dynamic_cast<IPhysicsAttribute*>(object), asPhysics);
        EXPECT_EQ(dynamic_cast<IGraphicsAttribute*>(object), vek_attributeCast<IGraphicsAttribute>(object));
        EXPECT_EQ(dynamic_cast<IAudioAttribute*>(object), vek_attributeCast<IAudioAttribute>(object));
        physics += asPhysics != nullptr ? 1 : 0;
    }
    // Four physics attributes in each of the three rounds.
    EXPECT_EQ(12, physics);
}

// An element kind, the family its slots were checked in and its slots.
struct SlotCase {
    const char* m_name;
    IElement* (*m_make)();
    bool m_graphics;
    std::vector<uint32_t> m_slots;
};

template <class E>
IElement* makeElement()
{
    return new E();
}

IElement* makeCapsule()
{
    return vek_createObject<ICapsuleElement3D<float>>();
}

// Any object can reach a slot through the collection itself (files, copies);
// each slot answers what dynamic_cast answers for the entry there.
TEST(AttributeCastTest, SlotsAnswerAsDynamicCastOfTheirEntries)
{
    ElementSetup setup;
    CastObjects objects;
    const SlotCase cases[] = {
        {"Element3D<float> physics", &makeElement<Element3D<float>>, false, {1}},
        {"Element3D<double> physics", &makeElement<Element3D<double>>, false, {1}},
        {"Element2D<float> physics", &makeElement<Element2D<float>>, false, {1}},
        {"CapsuleElement3D<float> physics", &makeCapsule, false, {1, 2}},
        {"RectElement2D<float> physics", &makeElement<RectElement2D<float>>, false, {0, 1}},
        {"RectElement2D<double> graphics", &makeElement<RectElement2D<double>>, true, {0, 1}},
    };
    for (const SlotCase& entry : cases) {
        SCOPED_TRACE(entry.m_name);
        Owned<IElement> element(entry.m_make());
        ASSERT_NE(nullptr, element.get());
        Owned<PhysicsAttribute> physics(new PhysicsAttribute());
        Owned<GraphicsAttribute> graphics(new GraphicsAttribute());
        for (uint32_t slot : entry.m_slots) {
            if (entry.m_graphics) {
                element->setGraphicsAttribute(slot, graphics.get());
            } else {
                element->setPhysicsAttribute(slot, physics.get());
            }
        }
        IArrayOfObjects* collection =
            entry.m_graphics ? element->getGraphicsAttributes() : element->getPhysicsAttributes();
        ASSERT_NE(nullptr, collection);
        for (uint32_t slot : entry.m_slots) {
            for (IObject* object : objects.sequence()) {
                SCOPED_TRACE(describe(object));
                collection->replace(slot, object);
                if (entry.m_graphics) {
                    EXPECT_EQ(dynamic_cast<IGraphicsAttribute*>(object), element->getGraphicsAttribute(slot));
                } else {
                    EXPECT_EQ(dynamic_cast<IPhysicsAttribute*>(object), element->getPhysicsAttribute(slot));
                }
            }
        }
    }
}

}  // namespace test_attribute_cast
