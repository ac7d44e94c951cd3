// The animation classes counting their live objects, for the element tests:
// CountedAnimation<T>, CountedAnimationAction<T> and CountedAnimationNode<T>
// derive from the project's classes and clone into counted objects.
// installCountedAnimationClasses() puts them in the project table's
// animation slots and in the allocator registries in place of the plain
// classes (the project module started), so that elements make and read
// counted ones.
#ifndef VEK_TEST_ANIMATION_COUNTING_H
#define VEK_TEST_ANIMATION_COUNTING_H

#include <gtest/gtest.h>

#include <initializer_list>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/containers/vek_pair.h"
#include "vek_common/object/vek_registries.h"
#include "vek_common/text/vek_string.h"
#include "vek_project/animations/vek_animation.h"
#include "vek_project/animations/vek_animation_action.h"
#include "vek_project/animations/vek_animation_node.h"

namespace vek_test_animation {

inline int& liveAnimations()
{
    static int s_count = 0;
    return s_count;
}

inline int& liveAnimationActions()
{
    static int s_count = 0;
    return s_count;
}

inline int& liveAnimationNodes()
{
    static int s_count = 0;
    return s_count;
}

inline int liveAnimationObjects()
{
    return liveAnimations() + liveAnimationActions() + liveAnimationNodes();
}

template <class C, int& (*Live)()>
class CountedAnimationObject : public C {
public:
    CountedAnimationObject() { ++Live(); }
    ~CountedAnimationObject() override { --Live(); }

    vek::IObject* clone() override
    {
        CountedAnimationObject* object = new CountedAnimationObject();
        object->copyFromSameClass(this);
        return object;
    }
};

template <typename T>
using CountedAnimation = CountedAnimationObject<vek::Animation<T>, liveAnimations>;
template <typename T>
using CountedAnimationAction = CountedAnimationObject<vek::AnimationAction<T>, liveAnimationActions>;
template <typename T>
using CountedAnimationNode = CountedAnimationObject<vek::AnimationNode<T>, liveAnimationNodes>;

// C's create function under its class name and (class GUID, type name), in
// place of the one registered there.
template <class C>
void replaceObjectAllocator()
{
    C* object = new C();
    vek::ApplicationData* data = vek_getApplicationData();
    ASSERT_NE(nullptr, data);
    const vek::String& name = object->getClassName();
    const vek::Pair<GUID_t, vek::String> key(object->getClassGUID(), object->getTypeName());
    data->m_objectAllocatorsLock.writeLock();
    data->m_objectAllocatorsByName.remove(name);
    data->m_objectAllocatorsByName.insert(name, &vek_allocateObject<C>);
    data->m_objectAllocatorsByGUIDAndTypeName.remove(key);
    data->m_objectAllocatorsByGUIDAndTypeName.insert(key, &vek_allocateObject<C>);
    data->m_objectAllocatorsLock.unlock();
    object->release();
}

template <class C, class I>
I* createCounted()
{
    return new C();
}

inline void installCountedAnimationClasses()
{
    replaceObjectAllocator<CountedAnimationNode<float>>();
    replaceObjectAllocator<CountedAnimationNode<double>>();
    replaceObjectAllocator<CountedAnimationAction<float>>();
    replaceObjectAllocator<CountedAnimationAction<double>>();
    replaceObjectAllocator<CountedAnimation<float>>();
    replaceObjectAllocator<CountedAnimation<double>>();
    vek::ApplicationData* data = vek_getApplicationData();
    ASSERT_NE(nullptr, data->m_project);
    data->m_project->m_lock.writeLock();
    data->m_project->setEntry(vek::VEK_PROJECT_SLOT_ANIMATION_NODE_FLOAT,
                              &createCounted<CountedAnimationNode<float>, vek::IAnimationNode<float>>);
    data->m_project->setEntry(vek::VEK_PROJECT_SLOT_ANIMATION_NODE_DOUBLE,
                              &createCounted<CountedAnimationNode<double>, vek::IAnimationNode<double>>);
    data->m_project->setEntry(vek::VEK_PROJECT_SLOT_ANIMATION_ACTION_FLOAT,
                              &createCounted<CountedAnimationAction<float>, vek::IAnimationAction<float>>);
    data->m_project->setEntry(vek::VEK_PROJECT_SLOT_ANIMATION_ACTION_DOUBLE,
                              &createCounted<CountedAnimationAction<double>, vek::IAnimationAction<double>>);
    data->m_project->setEntry(vek::VEK_PROJECT_SLOT_ANIMATION_FLOAT,
                              &createCounted<CountedAnimation<float>, vek::IAnimation<float>>);
    data->m_project->setEntry(vek::VEK_PROJECT_SLOT_ANIMATION_DOUBLE,
                              &createCounted<CountedAnimation<double>, vek::IAnimation<double>>);
    data->m_project->m_lock.unlock();
}

// A new action (count 0) named p_name with p_duration and one node per
// entry of p_nodeNames.
template <typename T>
CountedAnimationAction<T>* makeTestAnimationAction(const char* p_name, double p_duration,
                                                   std::initializer_list<const char*> p_nodeNames = {})
{
    CountedAnimationAction<T>* action = new CountedAnimationAction<T>();
    action->setName(vek::String(p_name));
    action->setDuration(p_duration);
    for (const char* nodeName : p_nodeNames) {
        CountedAnimationNode<T>* node = new CountedAnimationNode<T>();
        node->setNodeName(vek::String(nodeName));
        action->getMutableNodes(0)->pushBack(node);
        node->release();
    }
    return action;
}

// Adds p_object under p_name to p_animation's actions (the map takes its
// reference; the caller's count-0 object then belongs to the map).
template <typename T>
void addTestAnimationEntry(vek::IAnimation<T>* p_animation, const char* p_name, vek::IObject* p_object)
{
    const bool_t added = p_animation->getMutableActions(0)->pushBack(vek::String(p_name), p_object, nullptr);
    EXPECT_EQ(1, added);
    if (p_object != nullptr) {
        p_object->release();
    }
}

}  // namespace vek_test_animation

#endif
