// The element pass run from its kept arrays against the same pass walking
// the tree every time: the same world matrices, effective visibilities,
// signals raised and calls a wrapped element sees, on a scene changed
// between passes; the arrays used while nothing changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "vek_common/collections/vek_i_change_signal_source.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/collections/vek_i_walk_change_signal_source.h"
#include "vek_common/collections/vek_object_change_signal.h"
#include "vek_common/elements/vek_w_element_3d.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_engine/geometry3d/vek_kept_element_pass_3d.h"
#include "vek_engine/geometry3d/vek_test_matrix_bits.h"
#include "vek_engine/resources/vek_test_engine_setup.h"

namespace test_kept_element_pass_3d {

using namespace vek;
using namespace vek_test;

namespace {

// A wrapped element that logs what the pass asks it.
class LoggingElement3D : public WElement3D<float> {
public:
    const Transform3D<float>& getTransform() override
    {
        // Each override notes the question before handing it to the base class, so the log keeps
        // the order of the calls while the wrapped element still gives its usual answers.
        m_log += " transform";
        return WElement3D<float>::getTransform();
    }
    bool_t isParentTransform() override
    {
        m_log += " parentTransform";
        return WElement3D<float>::isParentTransform();
    }
    bool_t isVisible(bool_t p_raw) override
    {
        m_log += " visible";
        return WElement3D<float>::isVisible(p_raw);
    }
    const IArrayOfObjects* getUnfoldedDrawOrder() const override
    {
        // The base method is const, so the log is reached by casting const away. That is well
        // defined here because the logged element is created as a non-const object.
        const_cast<LoggingElement3D*>(this)->m_log += " order";
        return WElement3D<float>::getUnfoldedDrawOrder();
    }
    // Every entry starts with a space, so the log reads as one line. passSnapshot prints and then
    // clears it; calls a change provokes before the pass land in that same snapshot.
    std::string m_log;
};

// Distinct numbers give elements matrices that tell them apart: transformAt(3, 30) places an
// element at (3, 1, -3) and turns it by (30, 60, 0). The scale stays as the constructor leaves it.
Transform3D<float> transformAt(float p_x, float p_turn)
{
    Transform3D<float> transform;
    transform.position = Vector3<float>(p_x, 1, -p_x);
    transform.rotation = Vector3<float>(p_turn, 2 * p_turn, 0);
    return transform;
}

// Fixed arithmetic instead of a library generator, so the scene built for each way comes out the
// same. The unsigned product wraps modulo 2^32 by design.
uint32_t nextRandom(uint32_t& p_state)
{
    p_state = p_state * 1664525u + 1013904223u;
    // The low bits of such a generator repeat quickly: the lowest one flips on every draw, and the
    // lowest two repeat every four draws. Shifting them out keeps the small remainders taken by
    // the callers, such as % 4, from falling into that pattern.
    return p_state >> 8;
}

// A root with a few named elements in ranked orders, and a grove of 300
// generated ones: mixed ranks, parent transforms, visibility, and every
// fifth transform handed out.
struct PassScene {
    PassScene()
    {
        m_root = newElement3D("root");
        m_root->setTransform(transformAt(1, 10));
        m_a = addChild3D(m_root, "a");
        m_a->setTransform(transformAt(2, 20));
        m_a1 = addChild3D(m_a, "a1");
        m_a1->setTransform(transformAt(3, 30));
        m_a2 = addChild3D(m_a, "a2");
        m_a2->setTransform(transformAt(4, 40));
        // Ranks of -1 here and 1 on a3 mean that the order of a's children does not rest on their
        // order of adding alone.
        m_a2->setDrawOrderRank(-1);
        m_a3 = addChild3D(m_a, "a3");
        m_a3->setTransform(transformAt(5, 45));
        m_a3->setDrawOrderRank(1);
        m_b = addChild3D(m_root, "b");
        // b starts without its parent's transform and takes it in a later change, while a1 goes
        // the other way, so both directions of the switch are covered.
        m_b->setParentTransform(0);
        m_b->setTransform(transformAt(5, 50));
        m_b1 = addChild3D(m_b, "b1");
        m_b1->setTransform(transformAt(6, 60));
        m_c = addChild3D(m_root, "c");
        m_c->setVisible(0);
        addChild3D(m_c, "c1")->setTransform(transformAt(7, 70));
        IElement3D<float>* grove = addChild3D(m_root, "grove");
        grove->setDrawOrderRank(2);
        // Elements join this list as they are made, so any earlier one can become a parent. The
        // first draw is taken % 1 and must pick the grove itself; later ones give branches of
        // uneven depth.
        std::vector<IElement3D<float>*> parents = {grove};
        uint32_t random = 7;
        for (int index = 0; index < 300; ++index) {
            IElement3D<float>* parent = parents[nextRandom(random) % parents.size()];
            IElement3D<float>* element = addChild3D(parent, ("g" + std::to_string(index)).c_str());
            element->setTransform(transformAt(static_cast<float>(nextRandom(random) % 50),
                                              static_cast<float>(nextRandom(random) % 360)));
            element->setParentTransform(nextRandom(random) % 4 != 0);
            element->setVisible(nextRandom(random) % 8 != 0);
            // The cast comes before the subtraction because the draw is unsigned: a draw of 0 has
            // to become -1 and not wrap to a huge number. The ranks run from -1 to 2.
            element->setDrawOrderRank(static_cast<int32_t>(nextRandom(random) % 4) - 1);
            if (index % 5 == 0) {
                // Indexes 0, 5, ... 295 give 60 pointers straight into the elements. Writing
                // through them later calls no setter, so the kept pass has to notice the change by
                // other means.
                m_grove.push_back(&element->getMutableTransform());
            }
            parents.push_back(element);
        }
        m_runRoot = m_root;
    }
    ~PassScene()
    {
        // Gives back the reference that was taken with addRef when the element left the tree. An
        // element put in m_detached without one would be released once too often here.
        for (IElement3D<float>* element : m_detached) {
            element->release();
        }
        m_root->release();
    }
    // The scene holds raw pointers and releases them in its destructor, so a copy would release
    // the same elements twice.
    PassScene(const PassScene&) = delete;
    PassScene& operator=(const PassScene&) = delete;

    IElement3D<float>* m_root;
    IElement3D<float>* m_a;
    IElement3D<float>* m_a1;
    IElement3D<float>* m_a2;
    IElement3D<float>* m_a3;
    IElement3D<float>* m_b;
    IElement3D<float>* m_b1;
    IElement3D<float>* m_c;
    std::vector<Transform3D<float>*> m_grove;
    // Taken out of the tree, held here: a pass leaves them be.
    std::vector<IElement3D<float>*> m_detached;
    LoggingElement3D* m_wrapped = nullptr;
    // This pointer and the two after it are fetched by one change and written by a later one, with
    // a quiet pass between. They are null until then, so the order of the cases matters.
    Transform3D<float>* m_handedOut = nullptr;
    Matrix4x4<float>* m_handedOutWorld = nullptr;
    bool_t* m_handedOutFlag = nullptr;
    // Not an owned reference: it points at m_root or, for the root-switching cases, at m_a.
    // Releasing still goes through m_root.
    IElement3D<float>* m_runRoot;
    // Handed to each run as the world above the root. A change to it lasts for the rest of the
    // list, as does any other change to the scene.
    Matrix4x4<float> m_parentWorld;
    bool_t m_parentVisible = 1;
};

void collect(IElement* p_element, std::vector<IElement3D<float>*>& p_elements)
{
    IElement3D<float>* element = dynamic_cast<IElement3D<float>*>(p_element);
    // Also ends the walk for null. A node that is not a 3D element is skipped together with
    // whatever lies below it.
    if (element == nullptr) {
        return;
    }
    p_elements.push_back(element);
    IListOfObjects* children = element->getNodes();
    // An element may have no child list at all. The iterator is then only default-constructed, and
    // the null test in the condition comes first so that it is not compared with anything.
    for (IListOfObjects::iterator it = children != nullptr ? children->begin() : IListOfObjects::iterator();
         children != nullptr && it != children->end(); ++it) {
        collect(dynamic_cast<IElement*>(*it), p_elements);
    }
}

// One pass with a change and a walk signal on every element of the tree:
// the signals each raised, then every element's name, effective
// visibility and world matrix bits, then the wrapped element's calls.
std::string passSnapshot(KeptElementPass3D<float>& p_pass, PassScene& p_scene)
{
    std::vector<IElement3D<float>*> elements;
    // Starts at m_root even when the pass runs from m_a. Elements outside the run are listed too,
    // so a pass that touched them in one way only would show up.
    collect(p_scene.m_root, elements);
    for (IElement3D<float>* detached : p_scene.m_detached) {
        collect(detached, elements);
    }
    // A wrapped element raises neither kind: its counts stay 1.
    std::vector<std::pair<ObjectChangeSignal*, ObjectChangeSignal*>> signals;
    for (IElement3D<float>* element : elements) {
        // One pair per element, at the same index as in elements; the loop after the run relies on
        // that. The signals must be attached before the run, or what the pass raises would go
        // uncounted.
        signals.emplace_back(new ObjectChangeSignal(), new ObjectChangeSignal());
        if (IChangeSignalSource* source = dynamic_cast<IChangeSignalSource*>(element)) {
            source->addChangeSignal(signals.back().first);
        }
        if (IWalkChangeSignalSource* source = dynamic_cast<IWalkChangeSignalSource*>(element)) {
            source->addWalkChangeSignal(signals.back().second);
        }
    }
    p_pass.run(p_scene.m_runRoot, p_scene.m_parentWorld, p_scene.m_parentVisible);
    std::string snapshot;
    for (size_t index = 0; index < elements.size(); ++index) {
        IElement3D<float>* element = elements[index];
        snapshot += "\n" + std::string(element->getName().getData()) + " raised " +
                    std::to_string(signals[index].first->m_changeCount) + " " +
                    std::to_string(signals[index].second->m_changeCount) + " visible " +
                    std::to_string(element->getElementReserved()->isEffectivelyVisible()) +
                    bitsOf(element->getElement3DReserved()->getWorldMatrix());
        // The signals come off before they are released, so that no element is left with one from
        // an earlier snapshot and the next pass starts with fresh counts.
        if (IChangeSignalSource* source = dynamic_cast<IChangeSignalSource*>(element)) {
            source->removeChangeSignal(signals[index].first);
        }
        if (IWalkChangeSignalSource* source = dynamic_cast<IWalkChangeSignalSource*>(element)) {
            source->removeWalkChangeSignal(signals[index].second);
        }
        signals[index].first->release();
        signals[index].second->release();
    }
    if (p_scene.m_wrapped != nullptr) {
        snapshot += "\nwrapped asked" + p_scene.m_wrapped->m_log;
        // Cleared so that the next snapshot shows just the calls made after this one.
        p_scene.m_wrapped->m_log.clear();
    }
    return snapshot;
}

using SceneChange = std::function<void(PassScene&)>;

struct ChangeCase {
    const char* m_name;
    // Applied to the scene as the earlier cases left it; nothing is undone between cases.
    SceneChange m_change;
    // Whether the kept pass runs from its arrays.
    bool m_fromArrays;
};

// Each change, then a pass, with the arrays kept and without: the kept
// pass's snapshots, which match the other's, in order.
std::vector<std::string> passBothWays(const std::vector<ChangeCase>& p_changes)
{
    std::vector<std::string> snapshots[2];
    for (int keep = 0; keep < 2; ++keep) {
        // A fresh scene and a fresh pass for each way, so the kept run inherits nothing from the
        // plain one. m_keep is set before the first run.
        PassScene scene;
        KeptElementPass3D<float> pass;
        pass.m_keep = keep;
        for (const ChangeCase& change : p_changes) {
            change.m_change(scene);
            snapshots[keep].push_back(passSnapshot(pass, scene));
            // Without keeping, the arrays must not be used whatever the case says. A case marked
            // true thus expects false for keep 0 and true for keep 1.
            EXPECT_EQ(keep == 1 && change.m_fromArrays, pass.m_ranKept != 0) << change.m_name;
        }
    }
    for (size_t index = 0; index < p_changes.size(); ++index) {
        EXPECT_EQ(snapshots[0][index], snapshots[1][index]) << p_changes[index].m_name;
    }
    return snapshots[1];
}

}  // namespace

TEST(KeptElementPass3DTest, KeptArraysMakeTheSamePasses)
{
    EngineSetup setup;
    const SceneChange quiet = [](PassScene&) {};
    // The first pass has nothing kept yet. Changed transforms, flags and visibility still expect a
    // run from the arrays, while a changed child list, draw order or run root expects none for
    // that pass. The cases build on each other, so moving one can alter what the later ones test.
    const std::vector<ChangeCase> changes = {
        {"first", quiet, false},
        {"quiet", quiet, true},
        {"quiet", quiet, true},
        {"moved", [](PassScene& p_scene) { p_scene.m_a->setTransform(transformAt(9, 5)); }, true},
        {"quiet", quiet, true},
        {"grove written through handed-out transforms",
         [](PassScene& p_scene) {
             // Every third of the 60 pointers is written, which makes 20 transforms moved at once,
             // scattered over the grove.
             for (size_t index = 0; index < p_scene.m_grove.size(); index += 3) {
                 p_scene.m_grove[index]->position.y += 2;
                 p_scene.m_grove[index]->rotation.z = static_cast<float>(index);
             }
         },
         true},
        {"handed out", [](PassScene& p_scene) { p_scene.m_handedOut = &p_scene.m_a1->getMutableTransform(); }, true},
        {"quiet", quiet, true},
        {"written later", [](PassScene& p_scene) { p_scene.m_handedOut->position.z = 7; }, true},
        {"world matrix handed out",
         [](PassScene& p_scene) {
             // Only fetched here. The write to v[12] follows two passes later, so the kept pass
             // must give the walked result although nothing announces that write at the time it
             // happens.
             p_scene.m_handedOutWorld = &p_scene.m_b1->getElement3DReserved()->getMutableWorldMatrix();
         },
         true},
        {"quiet", quiet, true},
        {"world matrix written later", [](PassScene& p_scene) { p_scene.m_handedOutWorld->v[12] = 99; }, true},
        {"quiet", quiet, true},
        {"visibility written", [](PassScene& p_scene) { p_scene.m_a2->getElementReserved()->setEffectivelyVisible(0); },
         true},
        {"quiet", quiet, true},
        {"world written", [](PassScene& p_scene) {
             // Overwrites a result of the previous pass, not one of its inputs. The next pass must
             // still leave the same matrix and raise the same signals as a walk of the tree.
             p_scene.m_a2->getElement3DReserved()->setWorldMatrix(Matrix4x4<float>());
         },
         true},
        {"quiet", quiet, true},
        {"invisible", [](PassScene& p_scene) { p_scene.m_a->setVisible(0); }, true},
        {"visible", [](PassScene& p_scene) { p_scene.m_a->setVisible(1); }, true},
        {"hidden and hiding applied",
         [](PassScene& p_scene) {
             p_scene.m_a2->setHidden(1);
             p_scene.m_a2->getElementReserved()->setEffectiveHiddenApplied(1);
         },
         true},
        {"quiet", quiet, true},
        {"flag handed out",
         [](PassScene& p_scene) {
             VariableReference* reference = p_scene.m_a1->getVariableReferenceByPath(String("visible"));
             // A failed ASSERT returns from the enclosing function, here the lambda alone, and
             // needs that function to return void.
             ASSERT_NE(nullptr, reference);
             // The value pointer is kept and used after the reference object is deleted, so it has
             // to point at the element's own flag.
             p_scene.m_handedOutFlag = static_cast<bool_t*>(reference->getValuePointer());
             delete reference;
         },
         true},
        {"quiet", quiet, true},
        {"flag written later", [](PassScene& p_scene) { *p_scene.m_handedOutFlag = 0; }, true},
        {"quiet", quiet, true},
        {"parent transform dropped", [](PassScene& p_scene) { p_scene.m_a1->setParentTransform(0); }, true},
        {"parent transform taken", [](PassScene& p_scene) { p_scene.m_b->setParentTransform(1); }, true},
        {"quiet", quiet, true},
        {"parent's world moved", [](PassScene& p_scene) { p_scene.m_parentWorld.translate(Vector3<float>(1, 2, 3)); },
         true},
        {"quiet", quiet, true},
        {"parent invisible", [](PassScene& p_scene) { p_scene.m_parentVisible = 0; }, true},
        {"parent visible", [](PassScene& p_scene) { p_scene.m_parentVisible = 1; }, true},
        {"draw order", [](PassScene& p_scene) { p_scene.m_b->setDrawOrderFront(5); }, false},
        {"quiet", quiet, true},
        {"child added", [](PassScene& p_scene) { addChild3D(p_scene.m_c, "late")->setTransform(transformAt(8, 1)); },
         false},
        {"quiet", quiet, true},
        {"removed",
         [](PassScene& p_scene) {
             // Taken before the removal, so that a3 outlives its place in the tree: later
             // snapshots still read it through m_detached, and the scene's destructor gives this
             // reference back.
             p_scene.m_a3->addRef();
             p_scene.m_detached.push_back(p_scene.m_a3);
             EXPECT_TRUE(p_scene.m_a->remove(p_scene.m_a3));
         },
         false},
        {"quiet", quiet, true},
        {"moved after the removal", [](PassScene& p_scene) { p_scene.m_a->setTransform(transformAt(4, 8)); }, true},
        {"re-parented",
         [](PassScene& p_scene) {
             // A temporary reference that carries b1 from one parent to the other. It is given
             // back once a2 has taken the element in.
             p_scene.m_b1->addRef();
             EXPECT_TRUE(p_scene.m_b->remove(p_scene.m_b1));
             EXPECT_TRUE(p_scene.m_a2->pushBack(p_scene.m_b1));
             p_scene.m_b1->release();
         },
         false},
        {"quiet", quiet, true},
        {"re-parented moved", [](PassScene& p_scene) { p_scene.m_b1->setTransform(transformAt(3, 3)); }, true},
        {"other root", [](PassScene& p_scene) { p_scene.m_runRoot = p_scene.m_a; }, false},
        {"quiet", quiet, true},
        {"root again", [](PassScene& p_scene) { p_scene.m_runRoot = p_scene.m_root; }, false},
        {"quiet", quiet, true},
        {"wrapped added",
         [](PassScene& p_scene) {
             // From this case to the end of the list no pass is expected to run from the arrays,
             // not even a quiet one: the wrapped element raises neither signal, so an unchanged
             // scene cannot be told from a changed one.
             p_scene.m_wrapped = new LoggingElement3D();
             p_scene.m_wrapped->initObjectInterface();
             p_scene.m_wrapped->setName(String("wrapped"));
             adopt(p_scene.m_b, static_cast<IElement3D<float>*>(p_scene.m_wrapped));
             addChild3D(p_scene.m_wrapped, "w1");
         },
         false},
        {"quiet", quiet, false},
        {"wrapped moved", [](PassScene& p_scene) { p_scene.m_wrapped->setTransform(transformAt(2, 2)); }, false},
        {"quiet", quiet, false},
        {"wrapped's parent invisible", [](PassScene& p_scene) { p_scene.m_b->setVisible(0); }, false},
        {"draw order handed out", [](PassScene& p_scene) { p_scene.m_c->getDrawOrder(); }, false},
        {"quiet", quiet, false},
    };
    const std::vector<std::string> snapshots = passBothWays(changes);
    // The changes reach the elements.
    ASSERT_EQ(changes.size(), snapshots.size());
    // Index 1 is a quiet pass, 3 the moved a, 4 quiet again and 5 the written grove. Were these
    // equal, the two ways could agree merely because the snapshots miss the changes.
    EXPECT_NE(snapshots[1], snapshots[3]);
    EXPECT_NE(snapshots[4], snapshots[5]);
}

// A child added on every pass: the pass after a recording that would
// record again walks plainly instead, as do the 14 after it; then the tree
// is recorded and kept.
TEST(KeptElementPass3DTest, OrdersChangedOnEveryPassAreWalked)
{
    EngineSetup setup;
    const SceneChange quiet = [](PassScene&) {};
    const SceneChange added = [](PassScene& p_scene) { addChild3D(p_scene.m_c, "late"); };
    std::vector<ChangeCase> changes = {{"first", quiet, false}};
    // With the first pass recorded, these 6 and the 9 quiet ones below make up the 15 plain walks:
    // the one that would have recorded again and the 14 after it.
    for (int pass = 0; pass < 6; ++pass) {
        changes.push_back({"added", added, false});
    }
    // The scene is already still here, yet the plain walks run their full count before anything is
    // recorded again.
    for (int pass = 0; pass < 9; ++pass) {
        changes.push_back({"quiet while walked", quiet, false});
    }
    changes.push_back({"recorded", quiet, false});
    changes.push_back({"quiet", quiet, true});
    // A single change after a kept pass costs only one pass: the tree is recorded at once, and the
    // next quiet pass uses the arrays again.
    changes.push_back({"added once", added, false});
    changes.push_back({"quiet", quiet, true});
    passBothWays(changes);
}

}  // namespace test_kept_element_pass_3d
