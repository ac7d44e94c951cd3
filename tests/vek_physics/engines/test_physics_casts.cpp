// The physics engine's kept casts answer as dynamic_cast does, also when
// more classes pass through one cast than its table holds and when they
// come interleaved (the slots are reused).
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "vek_physics/engines/vek_physics_casts.h"

namespace test_physics_casts {

struct Root {
    virtual ~Root() = default;
};
struct Shape : public virtual Root {
    virtual int shapeKind() const { return 0; }
};
struct Named : public virtual Root {
    virtual int nameKind() const { return 1; }
};

// Distinct classes (distinct vtables); the even ones are Shapes.
template <int N, bool IsShape = N % 2 == 0>
struct Body;
template <int N>
struct Body<N, true> : public Named, public Shape {
    int shapeKind() const override { return N; }
};
template <int N>
struct Body<N, false> : public Named {
    int nameKind() const override { return N; }
};

template <int... N>
std::vector<Root*> makeBodies(std::integer_sequence<int, N...>)
{
    return {static_cast<Root*>(static_cast<Named*>(new Body<N>()))...};
}

TEST(PhysicsCastsTest, AnswersAsDynamicCastOverManyClasses)
{
    std::vector<Root*> bodies = makeBodies(std::make_integer_sequence<int, 80>());
    // Interleaved passes: forward, backward, then by a stride, twice each.
    std::vector<size_t> order;
    for (int round = 0; round < 2; ++round) {
        for (size_t index = 0; index < bodies.size(); ++index) {
            order.push_back(index);
        }
        for (size_t index = bodies.size(); index-- > 0;) {
            order.push_back(index);
        }
        for (size_t index = 0; index < bodies.size(); ++index) {
            order.push_back((index * 7) % bodies.size());
            order.push_back(index % 3);
        }
    }
    int shapes = 0;
    for (size_t index : order) {
        Root* body = bodies[index];
        Shape* cast = vek::vek_physicsCast<Shape>(body);
        ASSERT_EQ(cast, dynamic_cast<Shape*>(body)) << index;
        Named* named = vek::vek_physicsCast<Named>(body);
        ASSERT_EQ(named, dynamic_cast<Named*>(body)) << index;
        if (cast != nullptr) {
            ASSERT_EQ(cast->shapeKind(), static_cast<int>(index));
            ++shapes;
        }
    }
    EXPECT_GT(shapes, 0);
    EXPECT_EQ(vek::vek_physicsCast<Shape>(static_cast<Root*>(nullptr)), nullptr);
    for (Root* body : bodies) {
        delete body;
    }
}

}  // namespace test_physics_casts
