// The array and the list of objects against std::vector and std::list of
// std::shared_ptr on the same work: appending references to objects made
// beforehand, walking them in order, and clearing (every reference given
// up, no object destroyed).
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_core/collections/vek_array_of_objects.h"
#include "vek_core/collections/vek_list_of_objects.h"
#include "vek_core/object/vek_object.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

namespace {

// A counted value of about the size of an Object's members.
struct Item {
    // With the 80 bytes below, an Item takes 88 bytes. Its contents play no part in the timings,
    // since the walks only add up addresses.
    int64_t m_value;
    char m_rest[80];
};

// The objects every benchmark of a size works on, made once.
const std::vector<vek::IObject*>& objects(int64_t p_count)
{
    // The vector only grows: after a request for 1,000, one for 100,000 makes 99,000 more. It can
    // therefore hold more than p_count objects, and callers must index by their own count, not by
    // its size. Its objects are not released here, so a container that is cleared never gives up
    // the last reference.
    static std::vector<vek::IObject*> s_objects;
    while (static_cast<int64_t>(s_objects.size()) < p_count) {
        s_objects.push_back(new vek::Object());
    }
    return s_objects;
}

// Counterpart of objects() for the standard containers. The static vector keeps one shared_ptr to
// each Item, so clearing a container lowers the use counts but destroys no Item.
const std::vector<std::shared_ptr<Item>>& items(int64_t p_count)
{
    static std::vector<std::shared_ptr<Item>> s_items;
    while (static_cast<int64_t>(s_items.size()) < p_count) {
        s_items.push_back(std::make_shared<Item>());
    }
    return s_items;
}

// The framework's containers, used through their interfaces.
struct ObjectArray {
    // The wrapper owns the reference that comes with new and gives it up in its destructor. Pass
    // it by reference, as fill() does: a copy would release the same array twice.
    ObjectArray() : m_array(new vek::ArrayOfObjects()) {}
    ~ObjectArray() { m_array->release(); }
    void push(vek::IObject* p_object) { m_array->pushBack(p_object); }
    void clear() { m_array->clear(); }
    // Adds up the stored addresses without following them, so the cost is that of the container
    // and not of reaching the objects. The sum is unsigned and may wrap; it only gives the loop a
    // result that can be kept.
    uintptr_t walk()
    {
        uintptr_t sum = 0;
        vek::IObject** data = m_array->getData();
        const uint64_t size = m_array->getSize();
        for (uint64_t index = 0; index < size; ++index) {
            sum += reinterpret_cast<uintptr_t>(data[index]);
        }
        return sum;
    }
    vek::IArrayOfObjects* m_array;
};

struct ObjectList {
    ObjectList() : m_list(new vek::ListOfObjects()) {}
    ~ObjectList() { m_list->release(); }
    void push(vek::IObject* p_object) { m_list->pushBack(p_object); }
    void clear() { m_list->clear(); }
    uintptr_t walk()
    {
        uintptr_t sum = 0;
        // The end is fetched once, as the array's size is, so the list must not change during the
        // walk.
        const vek::IListOfObjects::iterator end = m_list->end();
        for (vek::IListOfObjects::iterator it = m_list->begin(); it != end; ++it) {
            sum += reinterpret_cast<uintptr_t>(*it);
        }
        return sum;
    }
    vek::IListOfObjects* m_list;
};

template <typename Container>
struct Standard {
    // Copying the shared_ptr into the container raises its use count, which is the work set
    // against the framework's pushBack.
    void push(const std::shared_ptr<Item>& p_item) { m_container.push_back(p_item); }
    // Gives the storage back too, as the framework's containers do.
    void clear() { Container().swap(m_container); }
    uintptr_t walk()
    {
        uintptr_t sum = 0;
        for (const std::shared_ptr<Item>& item : m_container) {
            sum += reinterpret_cast<uintptr_t>(item.get());
        }
        return sum;
    }
    Container m_container;
};
typedef Standard<std::vector<std::shared_ptr<Item>>> SharedVector;
typedef Standard<std::list<std::shared_ptr<Item>>> SharedList;

template <typename Container>
const auto& sourcesFor(int64_t p_count)
{
    // The choice has to be made with if constexpr: the two branches return different types, and
    // only the branch that is kept takes part in deducing the return type. A further container
    // that takes vek::IObject* must be added to this condition, or it is handed shared pointers.
    if constexpr (std::is_same_v<Container, ObjectArray> || std::is_same_v<Container, ObjectList>) {
        return objects(p_count);
    } else {
        return items(p_count);
    }
}

template <typename Container>
void fill(Container& p_container, int64_t p_count)
{
    const auto& sources = sourcesFor<Container>(p_count);
    for (int64_t index = 0; index < p_count; ++index) {
        p_container.push(sources[index]);
    }
}

template <typename Container>
void BM_PushBack(benchmark::State& p_state)
{
    const int64_t count = p_state.range(0);
    // Fetched before the loop, so that making the objects is not timed.
    const auto& sources = sourcesFor<Container>(count);
    Container container;
    for (auto _ : p_state) {
        for (int64_t index = 0; index < count; ++index) {
            container.push(sources[index]);
        }
        // Clearing is left out of the time, but has to happen in each iteration: otherwise the
        // next one would append to a container that is already full.
        p_state.PauseTiming();
        container.clear();
        p_state.ResumeTiming();
    }
    p_state.SetItemsProcessed(p_state.iterations() * count);
}

// The container is filled once, before timing starts. Walking changes nothing, so each iteration
// sees the same contents.
template <typename Container>
void BM_Iterate(benchmark::State& p_state)
{
    const int64_t count = p_state.range(0);
    Container container;
    fill(container, count);
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(container.walk());
    }
    p_state.SetItemsProcessed(p_state.iterations() * count);
}

template <typename Container>
void BM_Clear(benchmark::State& p_state)
{
    const int64_t count = p_state.range(0);
    Container container;
    for (auto _ : p_state) {
        // The previous iteration left the container empty, so this refill brings it back to
        // exactly count references, and only the clear is timed.
        p_state.PauseTiming();
        fill(container, count);
        p_state.ResumeTiming();
        container.clear();
    }
    p_state.SetItemsProcessed(p_state.iterations() * count);
}

// Each use registers eight benchmarks, four containers at two sizes, with each framework container
// followed by its standard counterpart. The last line has no semicolon because the place of use
// supplies it.
#define VEK_BENCH_CONTAINERS(p_benchmark)                                   \
    BENCHMARK_TEMPLATE(p_benchmark, ObjectArray)->Arg(1000)->Arg(100000);   \
    BENCHMARK_TEMPLATE(p_benchmark, SharedVector)->Arg(1000)->Arg(100000);  \
    BENCHMARK_TEMPLATE(p_benchmark, ObjectList)->Arg(1000)->Arg(100000);    \
    BENCHMARK_TEMPLATE(p_benchmark, SharedList)->Arg(1000)->Arg(100000)

VEK_BENCH_CONTAINERS(BM_PushBack);
VEK_BENCH_CONTAINERS(BM_Iterate);
VEK_BENCH_CONTAINERS(BM_Clear);

}  // namespace
