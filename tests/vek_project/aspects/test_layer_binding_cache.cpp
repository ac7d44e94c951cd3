// The layer binding caches: obtaining, the class and null rules, selections
// by pattern and range, their index of selectors, the invalidation by
// structural paths, values and references through the layers, and the
// cached selection against the uncached search on generated trees.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/guids/vek_guid.h"
#include "vek_project/aspects/vek_layer_binding_cache.h"
#include "vek_project/aspects/vek_test_aspect_setup.h"

namespace test_layer_binding_cache {

using namespace vek;
using namespace vek_test;

// A 2D element that counts the values set on its members; its class is the
// plain 2D element's, so the trees it is in stay cacheable.
class CountingElement : public Element2D<float> {
public:
    bool_t setVariableValueByPath(const String& p_path, VariableValue* p_value) override
    {
        ++m_sets;
        return Element2D<float>::setVariableValueByPath(p_path, p_value);
    }
    int m_sets = 0;
};

// Layer roots, the layer entries bound to them, and the caches of one
// aspect. The entries are made again at each obtain: a growing array keeps
// only the GUIDs of the entries it moves.
class LayerBindingCacheTest : public testing::Test {
protected:
    // The caches go first, then the map that held them, then the layer entries and the roots. The
    // map is null if no obtain in the test made one.
    ~LayerBindingCacheTest() override
    {
        if (m_caches != nullptr) {
            vek_dropLayerBindingCaches(m_caches);
            delete m_caches;
        }
        clearRoots();
    }

    // A new root named p_name; null p_name: an entry without object.
    Element2D<float>* addLayer(const char* p_name, uint32_t p_index = 0)
    {
        if (p_name == nullptr) {
            m_roots.push_back(nullptr);
            return nullptr;
        }
        Element2D<float>* root = new Element2D<float>();
        root->setName(String(p_name));
        root->setIndex(p_index);
        // m_roots takes over the reference from new, and clearRoots() gives it back; the caller
        // gets a borrowed pointer.
        m_roots.push_back(root);
        return root;
    }
    void addLayerOf(IElement* p_element)
    {
        // A reference of its own for each listing, since clearRoots() releases once per slot; the
        // same element may be added several times.
        p_element->addRef();
        m_roots.push_back(p_element);
    }
    void clearRoots()
    {
        // The entries point at the roots, so they are cleared before the roots are released.
        m_layers.clear();
        for (IElement* root : m_roots) {
            if (root != nullptr) {
                root->release();
            }
        }
        m_roots.clear();
    }
    LayerBindingCache* obtain()
    {
        m_layers.clear();
        // Grown to full size before an entry is bound, as growing afterwards would leave the
        // earlier entries with their GUIDs only.
        m_layers.resize(m_roots.size());
        for (size_t index = 0; index < m_roots.size(); ++index) {
            GUID_t guid;
            vek_generateGUID(guid);
            m_layers.m_data[index].setObject(m_roots[index], m_roots[index] != nullptr ? m_roots[index]->getGUID() : guid);
        }
        return vek_obtainLayerBindingCache(m_caches, m_aspect.get(), &m_layers);
    }

    // A null selection and an empty one both give an empty list, so tests that need the difference
    // check the pointer first.
    static std::vector<std::string> names(const Array<IElement*>* p_selection)
    {
        std::vector<std::string> result;
        for (size_t index = 0; p_selection != nullptr && index < p_selection->getSize(); ++index) {
            result.push_back(p_selection->m_data[index]->getName().getData());
        }
        return result;
    }
    std::vector<std::string> uncached(const VariablePath& p_path)
    {
        // Runs the plain search with the same first path step that the cache is given. It reads
        // m_layers as the last obtain() left them, so obtain() has to come first. The returned
        // list is released by the caller.
        IListOfObjects* list = vek_collectLayerElements(&m_layers, p_path.getSteps().m_data[0], 1);
        std::vector<std::string> result = listNames(list);
        list->release();
        return result;
    }

    ElementSetup m_setup;
    Owned<ElementAspect> m_aspect{new ElementAspect()};
    std::vector<IElement*> m_roots;
    Array<ObjectGUIDReference> m_layers;
    LayerBindingCacheMap* m_caches = nullptr;
};

TEST_F(LayerBindingCacheTest, NullAspectOrLayersMakeNoCache)
{
    EXPECT_EQ(nullptr, vek_obtainLayerBindingCache(m_caches, nullptr, &m_layers));
    EXPECT_EQ(nullptr, vek_obtainLayerBindingCache(m_caches, m_aspect.get(), nullptr));
    EXPECT_EQ(nullptr, m_caches);
    // No layers at all is a valid, cacheable case: the selection is an empty array, whereas a null
    // one stands for a cache that can't answer.
    LayerBindingCache* cache = obtain();
    ASSERT_NE(nullptr, cache);
    EXPECT_EQ(1, cache->m_valid);
    EXPECT_EQ(1, cache->m_cacheable);
    EXPECT_EQ(0u, cache->m_nodes.getSize());
    const VariablePath path(String("nodes[*].visible"));
    const Array<IElement*>* selection = cache->selectElements(&m_layers, path.getSteps().m_data[0]);
    ASSERT_NE(nullptr, selection);
    EXPECT_EQ(0u, selection->getSize());
    EXPECT_EQ(cache, obtain());
    EXPECT_EQ(1u, m_caches->getSize());
}

// lamp (index 3) holds lamp1 .. lamp5 with their number as index, and a
// client page "page" holding "lampHidden"; a second layer "lamp2x".
TEST_F(LayerBindingCacheTest, SelectionsFollowPatternRangeAndClientPages)
{
    Element2D<float>* root = addLayer("lamp", 3);
    for (uint32_t number = 1; number <= 5; ++number) {
        addChildOf<Element2D<float>>(root, ("lamp" + std::to_string(number)).c_str(), number);
    }
    Element2D<float>* page = addChildOf<Element2D<float>>(root, "page");
    page->setClientPage(1);
    addChildOf<Element2D<float>>(page, "lampHidden", 3);
    // The largest 32-bit index lies outside ..2 and 2..4. Read as a signed number it would be -1
    // and slip into ..2, which the last row would show as an additional "lamp2x".
    addLayer("lamp2x", 0xFFFFFFFFu);
    LayerBindingCache* cache = obtain();
    ASSERT_EQ(1, cache->m_cacheable);
    // The two roots, lamp1 to lamp5 and the page make 8. "lampHidden" is not among them: a client
    // page is a node itself, but its children are left out.
    EXPECT_EQ(8u, cache->m_nodes.getSize());
    // Ranges include both ends, an open end is unbounded, and the name part must match as well.
    // Results come in pre-order, layer after layer. "lampHidden" with its index 3 would fit four
    // of the rows, so each of them shows that it is left out.
    const struct {
        const char* m_path;
        std::vector<std::string> m_names;
    } rows[] = {
        {"nodes[lamp*,2..4].visible", {"lamp", "lamp2", "lamp3", "lamp4"}},
        {"nodes[lamp*].visible", {"lamp", "lamp1", "lamp2", "lamp3", "lamp4", "lamp5", "lamp2x"}},
        {"nodes[*,3].visible", {"lamp", "lamp3"}},
        {"nodes[page].visible", {"page"}},
        {"nodes[*Hidden].visible", {}},
        {"nodes[lamp2*,..2].visible", {"lamp2"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_path);
        const VariablePath path(String(row.m_path));
        const Array<IElement*>* selection = cache->selectElements(&m_layers, path.getSteps().m_data[0]);
        ASSERT_NE(nullptr, selection);
        EXPECT_EQ(row.m_names, names(selection));
        EXPECT_EQ(row.m_names, uncached(path));
        // The same selector text shares one array.
        EXPECT_EQ(selection, cache->selectElements(&m_layers, path.getSteps().m_data[0]));
    }
    EXPECT_EQ(6u, cache->m_selections.getSize());
}

// The selectors differ in their index alone, 0 to 63, so each takes an entry of its own and 64
// fit. The next one, "lamp,64", first empties the index and is then stored, which leaves 1 rather
// than 65.
TEST_F(LayerBindingCacheTest, TheSixtyFifthSelectorEmptiesTheIndex)
{
    addLayer("lamp");
    LayerBindingCache* cache = obtain();
    for (uint32_t index = 0; index < 64; ++index) {
        const VariablePath path(String(("nodes[lamp," + std::to_string(index) + "].visible").c_str()));
        cache->selectElements(&m_layers, path.getSteps().m_data[0]);
    }
    EXPECT_EQ(64u, cache->m_selections.getSize());
    const VariablePath last(String("nodes[lamp,64].visible"));
    cache->selectElements(&m_layers, last.getSteps().m_data[0]);
    EXPECT_EQ(1u, cache->m_selections.getSize());
}

// A null layer object, or a tree with an element of another class, is not
// cacheable; the values still reach the same elements.
TEST_F(LayerBindingCacheTest, UncacheableTreesAreSearched)
{
    Element2D<float>* first = addLayer("lamp");
    addChildOf<Element2D<float>>(first, "lamp1", 1);
    addLayer(nullptr);
    LayerBindingCache* cache = obtain();
    EXPECT_EQ(0, cache->m_cacheable);
    const VariablePath path(String("nodes[lamp*].visible"));
    // Null, not empty: it tells the caller to search the layers itself. The set below is given the
    // same cache and still reaches lamp1.
    EXPECT_EQ(nullptr, cache->selectElements(&m_layers, path.getSteps().m_data[0]));
    Owned<VariableDescriptor> descriptor(newDescriptor("lit", VEK_VARIABLE_UINT8, {"nodes[lamp1].visible"}));
    Owned<VariableValue> off(vek_createVariableValueUInt8(String("lit"), 0));
    vek_setVariableValueInLayers(&m_layers, descriptor.get(), off.get(), cache);
    EXPECT_EQ(0, first->findByNameAndIndex(String("lamp1"), 1, 0)->isVisible(1));

    clearRoots();
    Element2D<float>* root = addLayer("root");
    addChildOf<MultiAspectElement2D<float>>(root, "lamp1", 1);
    cache = obtain();
    EXPECT_EQ(0, cache->m_cacheable);
    vek_setVariableValueInLayers(&m_layers, descriptor.get(), off.get(), cache);
    EXPECT_EQ(0, root->findByNameAndIndex(String("lamp1"), 1, 0)->isVisible(1));
}

// A path ending in "name" lets the next selection check the trees again:
// the nodes are rebuilt and the earlier selections gone.
TEST_F(LayerBindingCacheTest, StructuralPathsInvalidateBeforeApplying)
{
    Element2D<float>* root = addLayer("root");
    addChildOf<Element2D<float>>(root, "old");
    LayerBindingCache* cache = obtain();
    Owned<VariableDescriptor> rename(newDescriptor("title", VEK_VARIABLE_STRING, {"nodes[old].name"}));
    Owned<VariableValue> name(vek_createVariableValueString(String("title"), String("new")));
    // Applying the path selects nodes[old] through the cache, which accounts for the single entry
    // seen below; the mark as invalid doesn't clear it yet.
    vek_setVariableValueInLayers(&m_layers, rename.get(), name.get(), cache);
    EXPECT_EQ(0, cache->m_valid);
    EXPECT_EQ(1u, cache->m_selections.getSize());
    const VariablePath path(String("nodes[new].visible"));
    EXPECT_EQ((std::vector<std::string>{"new"}), names(cache->selectElements(&m_layers, path.getSteps().m_data[0])));
    // Still 1, not 2: the rebuild dropped nodes[old] before nodes[new] was stored.
    EXPECT_EQ(1u, cache->m_selections.getSize());
    EXPECT_EQ(1, cache->m_valid);
    for (const char* text : {"nodes[a].nodes[b].visible", "nodes[a].aspects[*].x", "nodes[a].index",
                             "nodes[a].clientArea", "nodes[a].clientPage"}) {
        Owned<VariableDescriptor> structural(newDescriptor("title", VEK_VARIABLE_STRING, {text}));
        vek_setVariableValueInLayers(&m_layers, structural.get(), name.get(), cache);
        EXPECT_EQ(0, cache->m_valid) << text;
        // Lets the cache check the trees again; a mark left standing from the previous path would
        // make the next check pass by itself.
        cache->refresh(&m_layers);
    }
}

// root holds a (0) and b (1), a holds c (2).
struct SmallTree {
    Element2D<float>* root;
    Element2D<float>* a;
    Element2D<float>* b;
    Element2D<float>* c;
};

// Moves p_child from p_from to the end of p_to's children.
void moveChild(IElement* p_from, IElement* p_to, IElement* p_child)
{
    // While the child is in neither list this reference keeps it alive. p_from and p_to may be the
    // same, which moves the child to the end of its own siblings.
    p_child->addRef();
    EXPECT_EQ(1, p_from->remove(p_child));
    EXPECT_EQ(1, p_to->pushBack(p_child));
    p_child->release();
}

// A change to the live trees made outside the cache rebuilds the nodes at
// the next obtain, which empties the selections; unchanged trees keep them.
TEST_F(LayerBindingCacheTest, ChangedTreesAreFlattenedAgain)
{
    const struct {
        const char* m_change;
        void (*m_apply)(const SmallTree&);
        bool m_rebuilt;
        std::vector<std::string> m_names;
    } rows[] = {
        {"none", [](const SmallTree&) {}, false, {"root", "a", "c", "b"}},
        {"children reordered", [](const SmallTree& p_tree) { moveChild(p_tree.root, p_tree.root, p_tree.a); }, true,
         {"root", "b", "a", "c"}},
        {"a child replaced by its like",
         [](const SmallTree& p_tree) {
             // Name, index and place are the same as before; only the element is another one, so
             // comparing texts and numbers would miss it.
             EXPECT_EQ(1, p_tree.root->remove(p_tree.b));
             addChildOf<Element2D<float>>(p_tree.root, "b", 1);
         },
         true,
         {"root", "a", "c", "b"}},
        {"a grandchild lifted, the pre-order kept",
         [](const SmallTree& p_tree) {
             // Moving c gives root, a, b, c; moving b to the end gives root, a, c, b, the order at
             // the start. Only c's parent has changed, from a to root, and that must be enough for
             // a rebuild.
             moveChild(p_tree.a, p_tree.root, p_tree.c);
             moveChild(p_tree.root, p_tree.root, p_tree.b);
         },
         true,
         {"root", "a", "c", "b"}},
        {"renamed", [](const SmallTree& p_tree) { p_tree.c->setName(String("d")); }, true, {"root", "a", "d", "b"}},
        {"index changed", [](const SmallTree& p_tree) { p_tree.b->setIndex(7); }, true, {"root", "a", "c", "b"}},
        {"client page", [](const SmallTree& p_tree) { p_tree.a->setClientPage(1); }, true, {"root", "a", "b"}},
        {"child added", [](const SmallTree& p_tree) { addChildOf<Element2D<float>>(p_tree.b, "e", 3); }, true,
         {"root", "a", "c", "b", "e"}},
        {"child removed", [](const SmallTree& p_tree) { EXPECT_EQ(1, p_tree.a->remove(p_tree.c)); }, true,
         {"root", "a", "b"}},
    };
    const VariablePath path(String("nodes[*].visible"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_change);
        clearRoots();
        SmallTree tree{};
        tree.root = addLayer("root");
        tree.a = addChildOf<Element2D<float>>(tree.root, "a", 0);
        tree.b = addChildOf<Element2D<float>>(tree.root, "b", 1);
        tree.c = addChildOf<Element2D<float>>(tree.a, "c", 2);
        // Stores one selection, whose survival or loss is what the row measures. The cache itself
        // lives on from row to row, while the trees are new.
        ASSERT_NE(nullptr, obtain()->selectElements(&m_layers, path.getSteps().m_data[0]));
        row.m_apply(tree);
        LayerBindingCache* cache = obtain();
        EXPECT_EQ(row.m_rebuilt ? 0u : 1u, cache->m_selections.getSize());
        EXPECT_EQ(row.m_names.size(), cache->m_nodes.getSize());
        EXPECT_EQ(row.m_names, names(cache->selectElements(&m_layers, path.getSteps().m_data[0])));
        EXPECT_EQ(row.m_names, uncached(path));
    }
}

// An element reached through two layers is selected twice and set twice;
// a reference comes from the first element in layer order that answers.
TEST_F(LayerBindingCacheTest, ValuesReachEverySelectionAndReferencesTheFirst)
{
    Owned<CountingElement> shared(new CountingElement());
    shared->setName(String("lamp"));
    shared->setIndex(4);
    Element2D<float>* other = addLayer("other");
    addChildOf<Element2D<float>>(other, "lamp", 5);
    // The same element twice, after "other" with a "lamp" child of its own: the path then selects
    // three times, two of them the shared one.
    addLayerOf(shared.get());
    addLayerOf(shared.get());
    LayerBindingCache* cache = obtain();
    ASSERT_EQ(1, cache->m_cacheable);
    Owned<VariableDescriptor> index(newDescriptor("rank", VEK_VARIABLE_UINT32, {"nodes[lamp].index"}));
    Owned<VariableValue> seven(vek_createVariableValueUInt32(String("rank"), 7));
    // The same outcome is wanted with the cache and without one. Setting an index is a structural
    // change, so the cache is refreshed after each pass.
    for (LayerBindingCache* through : {cache, static_cast<LayerBindingCache*>(nullptr)}) {
        shared->m_sets = 0;
        vek_setVariableValueInLayers(&m_layers, index.get(), seven.get(), through);
        EXPECT_EQ(2, shared->m_sets);
        EXPECT_EQ(7u, shared->getIndex());
        cache->refresh(&m_layers);
    }
    // Sets the shared element apart from the "lamp" under "other", which still has the 7: reading
    // 7 below shows that the reference comes from the first layer.
    shared->setIndex(3);
    cache->refresh(&m_layers);
    VariableReference* reference = vek_getVariableReferenceInLayers(&m_layers, index.get(), cache);
    ASSERT_NE(nullptr, reference);
    EXPECT_EQ(7u, *static_cast<uint32_t*>(reference->getValuePointer()));
    delete reference;
    Owned<VariableDescriptor> none(newDescriptor("rank", VEK_VARIABLE_UINT32, {"index", "nodes[absent].index"}));
    EXPECT_EQ(nullptr, vek_getVariableReferenceInLayers(&m_layers, none.get(), cache));
}

// A small generator of trees: names of a few letters, indices 0 to 4,
// client pages now and then, roots used twice now and then.
class TreeGenerator {
public:
    // Unsigned arithmetic wraps, so large products are fine, and different seeds give different
    // states. The seeds are fixed, so a failing one can be run again.
    explicit TreeGenerator(uint32_t p_seed) : m_state(p_seed * 2654435761u + 1) {}
    uint32_t next(uint32_t p_limit)
    {
        m_state = m_state * 1664525u + 1013904223u;
        // Gives 0 to p_limit - 1, so p_limit must not be 0. The low eight bits are dropped, as
        // they repeat quickly in this kind of generator.
        return (m_state >> 8) % p_limit;
    }
    const char* name()
    {
        // Names that overlap, so patterns hit several: a* takes a, ab and abc, *b takes ab and b.
        static const char* const s_names[] = {"a", "ab", "b", "ba", "c", "abc"};
        return s_names[next(6)];
    }
    // Up to three children per element, p_depth levels deep; depth 0 ends the recursion. Called
    // with 3 below a root, that is at most 3 + 9 + 27 = 39 elements.
    void fill(IElement* p_parent, uint32_t p_depth)
    {
        const uint32_t count = p_depth == 0 ? 0 : next(4);
        for (uint32_t child = 0; child < count; ++child) {
            Element2D<float>* element = addChildOf<Element2D<float>>(p_parent, name(), next(5));
            element->setClientPage(next(5) == 0);
            fill(element, p_depth - 1);
        }
    }

private:
    uint32_t m_state;
};

TEST_F(LayerBindingCacheTest, CachedAndUncachedSelectionsAgreeOnGeneratedTrees)
{
    const char* const selectors[] = {"a*", "*b", "*", "ab*", "c,1..3", "*,2", "b*,..1", "*a*,3.."};
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        clearRoots();
        TreeGenerator generator(seed);
        std::vector<Element2D<float>*> roots;
        const uint32_t rootCount = 1 + generator.next(3);
        for (uint32_t index = 0; index < rootCount; ++index) {
            Element2D<float>* root = addLayer(generator.name(), generator.next(5));
            root->setClientPage(generator.next(6) == 0);
            generator.fill(root, 3);
            roots.push_back(root);
        }
        // In about one case of three the first tree is listed twice, so its elements must turn up
        // twice in both answers.
        if (generator.next(3) == 0) {
            addLayerOf(roots.front());
        }
        // The cache stays in the map over all seeds, so a tree left from an earlier seed would
        // show up as a difference. uncached() also needs the entries bound here.
        LayerBindingCache* cache = obtain();
        ASSERT_EQ(1, cache->m_cacheable);
        for (const char* selector : selectors) {
            const VariablePath path(String((std::string("nodes[") + selector + "].visible").c_str()));
            EXPECT_EQ(uncached(path), names(cache->selectElements(&m_layers, path.getSteps().m_data[0])))
                << selector;
        }
    }
}

}  // namespace test_layer_binding_cache
