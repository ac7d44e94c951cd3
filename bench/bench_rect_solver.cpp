// ExtRect<float>::solveRect over 10^4 rectangles with mixed anchors,
// separators and spacing, and ExtVector2<float>::solveVector over 10^4
// points, each next to a plain aligned struct solved with the same formulas
// as the bound.
#include "vek_common/geometry/vek_ext_rect.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// Every input array and output vector below holds this many entries, and the timed loops index
// them up to it without bounds checks, so they must all be sized from this one constant.
constexpr size_t kCount = 10000;

struct PlainRect {
    float x, y, width, height;
};

// The field order matters: Layouts fills this struct with a brace list in the same order as the
// ExtRect constructor arguments, from position and size through the four anchors to the limits.
struct PlainExtRect {
    float x, y, width, height;
    uint8_t xAnchor, yAnchor, widthAnchor, heightAnchor;
    float minWidth, maxWidth, minHeight, maxHeight;
};

// One axis of the inputs, as in the library.
struct PlainAxis {
    // position and extent are the unsolved numbers of the rectangle, which the anchors then
    // interpret, while the parent, previous and next values are already solved. The order has to
    // match the brace lists in plainSolve.
    float position, extent, parentPosition, parentExtent, previousPosition, previousExtent, nextPosition, nextExtent,
        content;
    // Borrowed from the caller's vector, so an axis must not outlive the call of plainSolve that
    // builds it.
    const float* separators;
    size_t separatorCount;
};

// An index past the end reads as 0, so an anchor that names an absent separator still solves. With
// the four separators of Layouts, index 1 gives 240 and index 9 gives 0.
float plainSeparator(const PlainAxis& p_axis, unsigned p_index)
{
    return p_index < p_axis.separatorCount ? p_axis.separators[p_index] : 0.0f;
}

// Scales a box of p_a by p_b to the largest size that keeps its ratio inside p_pw by p_ph, and
// returns one side of it. The cross products compare the ratios without dividing. For 200 by 100
// in 1280 by 720, 128000 is not above 144000, so the width limits: the sides are 1280 and 100 *
// 1280 / 200 = 640.
float plainFit(float p_a, float p_b, float p_pw, float p_ph, bool p_vertical)
{
    if (p_pw * p_b > p_a * p_ph) {
        return p_vertical ? (p_b * p_ph) / p_b : (p_a * p_ph) / p_b;
    }
    return p_vertical ? (p_b * p_pw) / p_a : (p_pw * p_a) / p_a;
}

// Turns an extent anchor into a number for one axis. Both axes are passed as well because the
// ratio anchors 3 to 6 need width and height together, with p_vertical choosing the side. When
// p_edge comes back true, p_out is the coordinate of the far edge, not a length, and plainSolve
// subtracts the position later. An unknown anchor returns false and leaves p_out untouched.
bool plainExtent(float& p_out, bool& p_edge, uint8_t p_anchor, const PlainAxis& p_axis, const PlainAxis& p_h,
                 const PlainAxis& p_v, bool p_vertical, double p_scaling)
{
    const float n = p_axis.extent;
    p_edge = false;
    switch (p_anchor) {
    case 0:
    // Anchor 20 starts as a plain fixed extent; what sets it apart is the wrap at the end of
    // plainSolve.
    case 20:
        p_out = n;
        return true;
    case 1:
        p_out = p_axis.parentExtent + n;
        return true;
    case 2:
        p_out = (p_axis.parentExtent * n) / 100.0f;
        return true;
    case 3:
        p_out = plainFit(p_h.extent, p_v.extent, p_h.parentExtent, p_v.parentExtent, p_vertical);
        return true;
    case 4:
        p_out = plainFit(p_h.content, p_v.content, p_h.parentExtent, p_v.parentExtent, p_vertical);
        return true;
    case 5:
        // Content that fits the parent on both axes keeps its size, and only larger content is
        // scaled down. Content of 400 by 300 in 1280 by 720 stays as it is.
        p_out = p_h.content <= p_h.parentExtent && p_v.content <= p_v.parentExtent
                    ? p_axis.content
                    : plainFit(p_h.content, p_v.content, p_h.parentExtent, p_v.parentExtent, p_vertical);
        return true;
    case 6:
        // The opposite choice to anchor 5: content smaller than the parent on both axes is scaled
        // up until it touches one side, and other content keeps its size. The test is strict, so
        // content exactly as wide as the parent is not scaled.
        p_out = p_h.content < p_h.parentExtent && p_v.content < p_v.parentExtent
                    ? plainFit(p_h.content, p_v.content, p_h.parentExtent, p_v.parentExtent, p_vertical)
                    : p_axis.content;
        return true;
    case 7:
        // With n = 500 and a solved position of 120, the edge lies at 500 and the final length
        // becomes 380.
        p_edge = true;
        p_out = n;
        return true;
    case 8:
        p_edge = true;
        p_out = p_axis.parentExtent + n;
        return true;
    case 9:
        p_edge = true;
        p_out = 0.5f * p_axis.parentExtent + n;
        return true;
    case 10:
        p_edge = true;
        p_out = p_axis.previousPosition + n;
        return true;
    case 11:
        p_edge = true;
        p_out = (p_axis.previousPosition + p_axis.previousExtent) + n;
        return true;
    case 12:
        p_edge = true;
        p_out = (0.5f * p_axis.previousExtent + p_axis.previousPosition) + n;
        return true;
    case 13:
        p_out = p_axis.previousExtent + n;
        return true;
    case 14:
        p_out = (p_axis.previousExtent * n) / 100.0f;
        return true;
    case 15:
        p_edge = true;
        p_out = p_axis.nextPosition + n;
        return true;
    case 16:
        p_edge = true;
        p_out = (p_axis.nextPosition + p_axis.nextExtent) + n;
        return true;
    case 17:
        p_edge = true;
        p_out = (0.5f * p_axis.nextExtent + p_axis.nextPosition) + n;
        return true;
    case 18:
        p_out = p_axis.nextExtent + n;
        return true;
    case 19:
        p_out = (p_axis.nextExtent * n) / 100.0f;
        return true;
    case 21:
        p_out = p_axis.content + n;
        return true;
    case 22:
        // The division is done in double and only its result is narrowed before n is added.
        // Content of 400 at a scaling of 1.25 gives 320 + n.
        p_out = static_cast<float>(static_cast<double>(p_axis.content) / p_scaling) + n;
        return true;
    default:
        // Anchors 128 to 143 name separators 0 to 15 as the far edge, so 129 with n = 10 and the
        // separators of Layouts puts the edge at 250.
        if (p_anchor >= 128 && p_anchor < 144) {
            p_edge = true;
            p_out = plainSeparator(p_axis, p_anchor - 128u) + n;
            return true;
        }
        return false;
    }
}

// Turns a position anchor into a coordinate. Only anchor 13 uses p_extent, which is what
// plainExtent returned, before the edge subtraction, the spacing and the limits. An unknown anchor
// returns false without writing p_out.
bool plainPosition(float& p_out, uint8_t p_anchor, const PlainAxis& p_axis, float p_extent)
{
    const float n = p_axis.position;
    switch (p_anchor) {
    case 0:
        p_out = n;
        return true;
    case 1:
        p_out = p_axis.parentExtent + n;
        return true;
    case 2:
        p_out = 0.5f * p_axis.parentExtent + n;
        return true;
    case 3:
        p_out = (p_axis.parentExtent * n) / 100.0f;
        return true;
    case 4:
        p_out = p_axis.parentPosition + n;
        return true;
    case 5:
        p_out = p_axis.previousPosition + n;
        return true;
    case 6:
        p_out = (p_axis.previousPosition + p_axis.previousExtent) + n;
        return true;
    case 7:
        p_out = (0.5f * p_axis.previousExtent + p_axis.previousPosition) + n;
        return true;
    case 8:
        // Here n is a percentage of the neighbour's extent, measured from its start: a neighbour
        // at 100 with extent 200 and n = 50 gives 200.
        p_out = (p_axis.previousExtent * n) / 100.0f + p_axis.previousPosition;
        return true;
    case 9:
        p_out = p_axis.nextPosition + n;
        return true;
    case 10:
        p_out = (p_axis.nextPosition + p_axis.nextExtent) + n;
        return true;
    case 11:
        p_out = (0.5f * p_axis.nextExtent + p_axis.nextPosition) + n;
        return true;
    case 12:
        p_out = (p_axis.nextExtent * n) / 100.0f + p_axis.nextPosition;
        return true;
    case 13:
        p_out = (p_axis.parentExtent - p_extent) + n;
        return true;
    case 14:
    case 15:
        // Anchors 14 and 15 depend on the final extent, which is not known yet. The 0 stands in
        // through the edge subtraction and the spacing until plainLate overwrites it.
        p_out = 0.0f;
        return true;
    default:
        if (p_anchor >= 128 && p_anchor < 144) {
            p_out = plainSeparator(p_axis, p_anchor - 128u) + n;
            return true;
        }
        return false;
    }
}

// Pulls each side in by half the spacing, so that two touching rectangles end up a full spacing
// apart. A side that the half step would carry past the parent is set a full spacing inside it
// instead. With spacing 4 in a parent of 1280, position 100 and extent 200 become 102 and 196,
// while 0 and 1280 become 4 and 1272.
void plainSpace(float& p_position, float& p_extent, float p_parent, float p_spacing, float p_half)
{
    // The far side must be taken from the old position and extent, before either is overwritten.
    const float far = p_position + p_extent;
    const float position = p_position - p_half < 0.0f ? p_spacing : p_position + p_half;
    const float newFar = far + p_half > p_parent ? p_parent - p_spacing : far - p_half;
    p_position = position;
    p_extent = newFar - position;
}

// A length that came out negative is raised to the minimum here: an edge at 120 with a position of
// 500 gives -380, which becomes 16 with the limits of Layouts.
float plainLimit(float p_value, float p_min, float p_max)
{
    return p_value < p_min ? p_min : (p_value > p_max ? p_max : p_value);
}

// Finishes the two anchors that need the limited extent and leaves the others alone. In a parent
// of 1280 with n = 50 and extent 100, anchor 14 puts the far side at 50 percent, so the position
// is 640 - 100 = 540. Anchor 15 takes 50 percent of the free room plus one, 1181 * 0.5 = 590.5.
void plainLate(float& p_position, uint8_t p_anchor, float p_nominal, float p_parent, float p_extent)
{
    if (p_anchor == 14) {
        p_position = (p_parent * p_nominal) / 100.0f - p_extent;
    } else if (p_anchor == 15) {
        p_position = ((p_parent - p_extent) + 1.0f) * p_nominal / 100.0f;
    }
}

// Solves in a fixed order: extents, positions, edge lengths, spacing, limits, late positions,
// wrap. Each step reads what the earlier ones left, so moving one changes results. On an unknown
// anchor it returns false after storing only the values found so far, and the other fields of
// p_solved keep their old contents.
bool plainSolve(const PlainExtRect& p_rect, PlainRect& p_solved, const PlainRect& p_parent, const PlainRect& p_previous,
                const PlainRect& p_next, float p_contentWidth, float p_contentHeight, double p_scaling,
                const std::vector<float>& p_hSeparators, const std::vector<float>& p_vSeparators, float p_spacing)
{
    // The horizontal axis takes the vertical separators, because a vertical line marks an x
    // coordinate; the vertical axis takes the horizontal ones for the same reason.
    const PlainAxis h = {
        p_rect.x, p_rect.width, p_parent.x,     p_parent.width,       p_previous.x,        p_previous.width,
        p_next.x, p_next.width, p_contentWidth, p_vSeparators.data(), p_vSeparators.size()};
    const PlainAxis v = {
        p_rect.y, p_rect.height, p_parent.y,      p_parent.height,      p_previous.y,        p_previous.height,
        p_next.y, p_next.height, p_contentHeight, p_hSeparators.data(), p_hSeparators.size()};
    float width = 0.0f, height = 0.0f, x = 0.0f, y = 0.0f;
    bool widthEdge = false, heightEdge = false;
    if (!plainExtent(width, widthEdge, p_rect.widthAnchor, h, h, v, false, p_scaling)) {
        return false;
    }
    if (!plainExtent(height, heightEdge, p_rect.heightAnchor, v, h, v, true, p_scaling)) {
        p_solved.width = width;
        return false;
    }
    if (!plainPosition(x, p_rect.xAnchor, h, width)) {
        p_solved.width = width;
        p_solved.height = height;
        return false;
    }
    if (!plainPosition(y, p_rect.yAnchor, v, height)) {
        p_solved.width = width;
        p_solved.height = height;
        p_solved.x = x;
        return false;
    }
    // Only now is the position known, so a far edge can become a length. This has to come before
    // plainSpace, which adds position and extent to find the far side.
    if (widthEdge) {
        width -= x;
    }
    if (heightEdge) {
        height -= y;
    }
    if (p_spacing > 0.0f) {
        plainSpace(x, width, h.parentExtent, p_spacing, p_spacing * 0.5f);
        plainSpace(y, height, v.parentExtent, p_spacing, p_spacing * 0.5f);
    }
    // Limiting after the spacing means that the spacing cannot shrink a rectangle below its
    // minimum.
    width = plainLimit(width, p_rect.minWidth, p_rect.maxWidth);
    height = plainLimit(height, p_rect.minHeight, p_rect.maxHeight);
    plainLate(x, p_rect.xAnchor, h.position, h.parentExtent, width);
    plainLate(y, p_rect.yAnchor, v.position, v.parentExtent, height);
    // A rectangle that would cross the parent's right side goes back to x = 0 and moves one row
    // on. The row step is the unsolved height number, not the limited height, and its direction
    // follows the sign of the y number, with zero counting as upwards. At x = 1200 and width 200
    // the far side is 1400, past 1280, so it wraps.
    if (p_rect.widthAnchor == 20 && x + width > h.parentExtent) {
        x = 0.0f;
        y = v.position > 0.0f ? y + v.extent : y - v.extent;
    }
    p_solved = PlainRect{x, y, width, height};
    return true;
}

// The same random layouts in both forms. Each rectangle is solved after the
// one before it, which serves as its previous neighbour.
struct Layouts {
    // The vectors run in parallel: entry i of each one belongs to rectangle i.
    std::vector<vek::ExtRect<float>> m_rects;
    std::vector<PlainExtRect> m_plain;
    std::vector<float> m_spacings;
    std::vector<float> m_contentWidths;
    std::vector<float> m_contentHeights;
    std::vector<float> m_separatorValues = {120, 240, 360, 480};
    // The same values as m_separatorValues in the container that solveRect takes. Both solvers use
    // the one list for both directions.
    vek::Array<float> m_separators;

    Layouts()
    {
        for (float value : m_separatorValues) {
            m_separators.pushBack(value);
        }
        // plainExtent accepts each of these and plainPosition each of the positions below, so the
        // plain solver does not leave early on an unknown anchor.
        const uint8_t extents[] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 11, 13, 14, 20, 21, 22, 128, 129};
        const uint8_t positions[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 15, 128, 130};
        // Both benchmarks build their own Layouts, and the fixed seed gives them equal inputs.
        // Adding or reordering draws changes the data of both.
        std::mt19937 random(42);
        std::uniform_int_distribution<int> number(-200, 600);
        // sizeof serves as the element count only because the elements are single bytes: 17
        // extents give indices 0 to 16.
        std::uniform_int_distribution<size_t> extent(0, sizeof(extents) - 1);
        std::uniform_int_distribution<size_t> position(0, sizeof(positions) - 1);
        for (size_t i = 0; i < kCount; ++i) {
            const float x = static_cast<float>(number(random));
            const float y = static_cast<float>(number(random));
            const float w = static_cast<float>(number(random));
            const float h = static_cast<float>(number(random));
            const uint8_t xa = positions[position(random)];
            const uint8_t ya = positions[position(random)];
            const uint8_t wa = extents[extent(random)];
            const uint8_t ha = extents[extent(random)];
            m_rects.push_back(vek::ExtRect<float>(vek::Rect<float>(x, y, w, h), xa, ya, wa, ha, 16, 4096, 16, 4096,
                                                  vek::ExtVector2<float>()));
            m_plain.push_back(PlainExtRect{x, y, w, h, xa, ya, wa, ha, 16, 4096, 16, 4096});
            // Rectangles 0, 3, 6 and so on get spacing, while the others skip the spacing step, so
            // both paths are timed.
            m_spacings.push_back(i % 3 == 0 ? 4.0f : 0.0f);
            // Shifts the range of -200 to 600 to 100 to 900, which keeps content sizes positive
            // for the ratio divisions.
            m_contentWidths.push_back(static_cast<float>(number(random) + 300));
            m_contentHeights.push_back(static_cast<float>(number(random) + 300));
        }
    }
};

void BM_SolveRect(benchmark::State& p_state)
{
    Layouts layouts;
    std::vector<vek::Rect<float>> out(kCount);
    const vek::Rect<float> parent(0, 0, 1280, 720);
    const vek::Rect<float> next(900, 500, 100, 50);
    for (auto _ : p_state) {
        // Starting again from the same neighbour makes each iteration repeat the same work.
        vek::Rect<float> previous(0, 0, 0, 0);
        for (size_t i = 0; i < kCount; ++i) {
            const vek::RectSize<float> content(layouts.m_contentWidths[i], layouts.m_contentHeights[i]);
            layouts.m_rects[i].solveRect(out[i], parent, previous, next, content, 1.25, &layouts.m_separators,
                                         &layouts.m_separators, layouts.m_spacings[i]);
            // Chaining makes each solve depend on the result before it, so the solves cannot run
            // independently of one another.
            previous = out[i];
        }
        benchmark::DoNotOptimize(out.data());
        // Together with the escaped pointer above, this makes the compiler treat the results as
        // read, so the stores to out stay in the loop.
        benchmark::ClobberMemory();
    }
    p_state.SetItemsProcessed(static_cast<int64_t>(p_state.iterations()) * kCount);
}

void BM_PlainSolveRect(benchmark::State& p_state)
{
    Layouts layouts;
    std::vector<PlainRect> out(kCount);
    const PlainRect parent = {0, 0, 1280, 720};
    const PlainRect next = {900, 500, 100, 50};
    for (auto _ : p_state) {
        PlainRect previous = {0, 0, 0, 0};
        for (size_t i = 0; i < kCount; ++i) {
            plainSolve(layouts.m_plain[i], out[i], parent, previous, next, layouts.m_contentWidths[i],
                       layouts.m_contentHeights[i], 1.25, layouts.m_separatorValues, layouts.m_separatorValues,
                       layouts.m_spacings[i]);
            previous = out[i];
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    p_state.SetItemsProcessed(static_cast<int64_t>(p_state.iterations()) * kCount);
}

struct PlainVector {
    float x, y;
};

struct PlainExtVector {
    float x, y;
    uint8_t xAnchor, yAnchor;
};

// Solves one coordinate, with n read as a percentage for anchor 3: 50 of an extent of 1280 gives
// 640. An unknown anchor returns false and keeps the old p_out.
bool plainAxis(float& p_out, float p_value, uint8_t p_anchor, float p_extent, float p_origin, float p_previous)
{
    switch (p_anchor) {
    case 0:
        p_out = p_value;
        return true;
    case 1:
        p_out = p_extent + p_value;
        return true;
    case 2:
        p_out = 0.5f * p_extent + p_value;
        return true;
    case 3:
        p_out = (p_extent * p_value) / 100.0f;
        return true;
    case 4:
        p_out = p_origin + p_value;
        return true;
    case 5:
        p_out = p_previous + p_value;
        return true;
    default:
        return false;
    }
}

// The same random points in both forms; each point's previous is the one
// solved before it.
struct Points {
    std::vector<vek::ExtVector2<float>> m_points;
    std::vector<PlainExtVector> m_plain;

    Points()
    {
        std::mt19937 random(7);
        std::uniform_int_distribution<int> number(-500, 500);
        // These are exactly the anchors that plainAxis handles.
        std::uniform_int_distribution<int> anchor(0, 5);
        for (size_t i = 0; i < kCount; ++i) {
            const float x = static_cast<float>(number(random));
            const float y = static_cast<float>(number(random));
            const uint8_t xa = static_cast<uint8_t>(anchor(random));
            const uint8_t ya = static_cast<uint8_t>(anchor(random));
            m_points.push_back(vek::ExtVector2<float>(vek::Vector2<float>(x, y), xa, ya));
            m_plain.push_back(PlainExtVector{x, y, xa, ya});
        }
    }
};

void BM_SolveVector(benchmark::State& p_state)
{
    Points points;
    std::vector<vek::Vector2<float>> out(kCount);
    // The origin is not zero, so anchor 4, which adds it, gives a different result from anchor 0.
    const vek::Rect<float> parent(10, 20, 1280, 720);
    for (auto _ : p_state) {
        vek::Vector2<float> previous(0, 0);
        for (size_t i = 0; i < kCount; ++i) {
            points.m_points[i].solveVector(out[i], previous, parent);
            previous = out[i];
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    p_state.SetItemsProcessed(static_cast<int64_t>(p_state.iterations()) * kCount);
}

void BM_PlainSolveVector(benchmark::State& p_state)
{
    Points points;
    std::vector<PlainVector> out(kCount);
    const PlainRect parent = {10, 20, 1280, 720};
    for (auto _ : p_state) {
        PlainVector previous = {0, 0};
        for (size_t i = 0; i < kCount; ++i) {
            const PlainExtVector& point = points.m_plain[i];
            // Starts from the old output, so that a refused anchor would leave its coordinate
            // unchanged; y is tried only after x succeeded.
            PlainVector solved = out[i];
            if (plainAxis(solved.x, point.x, point.xAnchor, parent.width, parent.x, previous.x)) {
                plainAxis(solved.y, point.y, point.yAnchor, parent.height, parent.y, previous.y);
            }
            out[i] = solved;
            previous = solved;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    p_state.SetItemsProcessed(static_cast<int64_t>(p_state.iterations()) * kCount);
}

BENCHMARK(BM_SolveRect);
BENCHMARK(BM_PlainSolveRect);
BENCHMARK(BM_SolveVector);
BENCHMARK(BM_PlainSolveVector);

}  // namespace
