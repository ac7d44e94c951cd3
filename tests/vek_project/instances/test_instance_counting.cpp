// One 2D tree with everything that holds references (draw-order ranks, a
// pack, a resolved shortcut, two-way sibling links, a physics attribute, an
// animation with a node reference, a molded and a shared instance) built of
// counting classes registered for reading: each operation that makes a
// second tree makes exactly the objects the table says, releasing it gives
// them back, and releasing the roots frees everything.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/object/vek_registries.h"
#include "vek_project/attributes/vek_physics_attribute.h"
#include "vek_project/elements/vek_test_animation_counting.h"
#include "vek_project/instances/vek_test_instance_pass.h"
#include "vek_project/scenes/vek_test_scene_setup.h"

namespace test_instance_counting {

using namespace vek;
using namespace vek_test;
using namespace vek_test_animation;

// A class derived from Base that counts its live objects and answers a
// class of its own (p_id tells the GUIDs apart).
template <class Base, uint8_t p_id>
class Counted : public Base {
public:
    Counted() { ++live(); }
    ~Counted() override { --live(); }

    static int& live()
    {
        static int s_live = 0;
        return s_live;
    }
    static const GUID_t& guid()
    {
        static const GUID_t s_guid = {{0xc0, 0x17, 0x7e, 0xd0, 0, 0, 0x40, 0, 0x80, 0, 0, 0, 0, 0, 0, p_id}};
        return s_guid;
    }
    const String& getClassName() const override
    {
        static const String s_name(p_id == 1 ? "CountedElement2D{float}"
                                   : p_id == 2 ? "CountedInstanceElement2D{float}"
                                               : "CountedPhysicsAttribute");
        return s_name;
    }
    const GUID_t& getClassGUID() const override { return guid(); }
    bool_t findClassGUID(const GUID_t& p_guid) const override
    {
        return p_guid == guid() ? 1 : Base::findClassGUID(p_guid);
    }
    IObject* queryInterface(const GUID_t& p_guid) override
    {
        return Base::queryInterface(p_guid == guid() ? Base::getClassGUID() : p_guid);
    }
    IObject* clone() override
    {
        Counted* object = new Counted();
        object->copyFromSameClass(this);
        return object;
    }
};

typedef Counted<Element2D<float>, 1> CountedElement;
typedef Counted<InstanceElement2D<float>, 2> CountedInstance;
typedef Counted<PhysicsAttribute, 3> CountedAttribute;

// Live objects of each counted kind.
struct Live {
    int m_elements;
    int m_instances;
    int m_attributes;
    int m_animationObjects;

    static Live now()
    {
        return {CountedElement::live(), CountedInstance::live(), CountedAttribute::live(),
                liveAnimationObjects()};
    }
    Live operator+(const Live& p_o) const
    {
        return {m_elements + p_o.m_elements, m_instances + p_o.m_instances, m_attributes + p_o.m_attributes,
                m_animationObjects + p_o.m_animationObjects};
    }
    bool operator==(const Live& p_o) const
    {
        return m_elements == p_o.m_elements && m_instances == p_o.m_instances &&
               m_attributes == p_o.m_attributes && m_animationObjects == p_o.m_animationObjects;
    }
};

void PrintTo(const Live& p_live, std::ostream* p_out)
{
    *p_out << "{elements " << p_live.m_elements << ", instances " << p_live.m_instances << ", attributes "
           << p_live.m_attributes << ", animation objects " << p_live.m_animationObjects << "}";
}

typedef Instance2DKind<float> Kind;

CountedElement* newCountedElement(const char* p_name, int32_t p_rank)
{
    CountedElement* element = new CountedElement();
    element->setName(String(p_name));
    element->setDrawOrderRank(p_rank);
    element->getGUID();
    return element;
}

// Adds p_child to p_parent, which then holds it alone.
template <class C>
C* adopt(IElement* p_parent, C* p_child)
{
    EXPECT_EQ(1, p_parent->pushBack(p_child));
    p_child->release();
    return p_child;
}

class InstanceCountingTest : public testing::Test {
protected:
    InstanceCountingTest()
    {
        installCountedAnimationClasses();
        vek_addObjectAllocator<CountedElement>();
        vek_addObjectAllocator<CountedInstance>();
        vek_addObjectAllocator<CountedAttribute>();
    }
    void TearDown() override { EXPECT_EQ((Live{0, 0, 0, 0}), Live::now()); }

    // The template: content -> leaf, in the "Templates" category.
    Template2D<float>* addTemplate(IResourcesCategory* p_templates)
    {
        Template2D<float>* result = new Template2D<float>();
        result->setName(String("card"));
        CountedElement* content = newCountedElement("content", 0);
        adopt(content, newCountedElement("leaf", 0));
        result->setContent(content);
        content->release();
        EXPECT_EQ(1, p_templates->pushBackResource(result));
        result->release();
        return result;
    }

    // root -> a (rank -1, physics attribute, next link to b), b (rank 5,
    // previous link to a, animation driving c), c (rank 2, shortcut to a),
    // d (molded instance), e (shared instance); the root has a pack.
    CountedElement* newTree(Template2D<float>* p_template)
    {
        CountedElement* root = newCountedElement("root", 0);
        root->setShortcutArrivalKeyword(String("Panel"));
        root->getMutableEmbeddedResourcesPack(0);
        CountedElement* a = adopt(root, newCountedElement("a", -1));
        CountedElement* b = adopt(root, newCountedElement("b", 5));
        CountedElement* c = adopt(root, newCountedElement("c", 2));
        a->getMutableHConstraintNext().setObject(b, b->getGUID());
        b->getMutableHConstraintPrev().setObject(a, a->getGUID());
        CountedAttribute* attribute = new CountedAttribute();
        a->setPhysicsAttribute(1, attribute);
        attribute->release();
        CountedAnimation<float>* animation = new CountedAnimation<float>();
        addTestAnimationEntry<float>(animation, "Wave", makeTestAnimationAction<float>("Wave", 1, {"c"}));
        b->setAnimation(animation);
        animation->release();
        EXPECT_EQ(1, b->selectAnimationAction(String("Wave")));
        c->setShortcutDeparture(String("Panel"), String("a"), 0);
        EXPECT_EQ(static_cast<IElement*>(a), c->findByShortcut());
        const bool_t molded[2] = {1, 0};
        for (bool_t isMolded : molded) {
            CountedInstance* instance = new CountedInstance();
            instance->setName(String(isMolded ? "d" : "e"));
            instance->setReference(ObjectGUIDReference(nullptr, p_template->getGUID()));
            instance->setMoldedAspect(isMolded);
            adopt(root, instance);
        }
        return root;
    }

    InstanceSetup m_setup;
};

// The same tree again, with new GUIDs.
IObject* cloneWithNewGUIDs(IObject* p_root)
{
    IObject* copy = p_root->clone();
    List<GUID_t> guids;
    copy->collectGUIDsWhereAvailable(1, guids);
    HashMap<GUID_t, GUID_t> map;
    uint8_t next = 1;
    for (List<GUID_t>::iterator it = guids.begin(); it != guids.end(); ++it) {
        GUID_t fresh = {{0x9e, 0x11, next++, 0, 0, 0, 0x40, 0, 0x80, 0, 0, 0, 0, 0, 0, 0x33}};
        map.insert(*it, fresh);
    }
    copy->replaceGUIDsWhereAvailable(1, map);
    return copy;
}

TEST_F(InstanceCountingTest, EachOperationMakesExactlyItsObjectsAndReleasingFreesThem)
{
    Owned<IResourcesCategory> templates(newTemplatesCategory());
    Template2D<float>* cardTemplate = addTemplate(templates.get());
    Owned<CountedElement> root(newTree(cardTemplate));
    EXPECT_EQ(2, runInstancePass<Kind>(root.get(), templates.get()));

    // root, a, b, c, the template's content and leaf, and d's molded copy of
    // them; d and e; one attribute; animation, action and node.
    const Live built = Live::now();
    EXPECT_EQ((Live{8, 2, 1, 3}), built);

    // What a second tree holds: no unfolded aspects until a pass runs.
    const Live tree = {4, 2, 1, 3};
    struct Row {
        const char* m_operation;
        std::function<IObject*()> m_make;
        Live m_extra;
    };
    const Row rows[] = {
        {"clone", [&] { return root->clone(); }, tree},
        {"copy into a new element",
         [&] {
             CountedElement* copy = new CountedElement();
             copy->copyFromSameClass(root.get());
             return static_cast<IObject*>(copy);
         },
         tree},
        {"clone with GUIDs replaced", [&] { return cloneWithNewGUIDs(root.get()); }, tree},
        {"raw", [&] { return loadedAs<IObject>(savedText(root.get(), "raw"), "raw"); }, tree},
        {"vbf", [&] { return loadedAs<IObject>(savedText(root.get(), "vbf"), "vbf"); }, tree},
        {"xml", [&] { return loadedAs<IObject>(savedText(root.get(), "xml"), "xml"); }, tree},
        {"json", [&] { return loadedAs<IObject>(savedText(root.get(), "json"), "json"); }, tree},
        {"clone after a pass",
         [&] {
             IObject* copy = root->clone();
             EXPECT_EQ(2, runInstancePass<Kind>(copy, templates.get()));
             return copy;
         },
         tree + Live{2, 0, 0, 0}},
        {"clone cleared",
         [&] {
             IObject* copy = root->clone();
             copy->clear();
             return copy;
         },
         Live{1, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_operation);
        Owned<IObject> made(row.m_make());
        ASSERT_NE(nullptr, made.get());
        EXPECT_EQ(built + row.m_extra, Live::now());
        made.reset(nullptr);
        EXPECT_EQ(built, Live::now());
    }

    // Removal while walking the held draw order: a child kept elsewhere
    // reports no parent, the others go with their references.
    IElement* kept = childNamed(root.get(), "a");
    kept->addRef();
    IArrayOfObjects* order = const_cast<IArrayOfObjects*>(root->getUnfoldedDrawOrder());
    ASSERT_NE(nullptr, order);
    order->addRef();
    for (uint32_t i = 0; i < order->getSize(); ++i) {
        EXPECT_EQ(1, root->remove(dynamic_cast<ITreeNodeListOfObjects*>(order->get(i))));
    }
    order->release();
    EXPECT_EQ(nullptr, kept->getParent(0));
    const ObjectGUIDReference& next = dynamic_cast<CountedElement*>(kept)->getHConstraintNext();
    EXPECT_EQ(nullptr, next.getObject());
    EXPECT_EQ(1, next.isGUIDSet());
    EXPECT_EQ((Live{4, 0, 1, 0}), Live::now());
    kept->release();
    EXPECT_EQ((Live{3, 0, 0, 0}), Live::now());
}

}  // namespace test_instance_counting
