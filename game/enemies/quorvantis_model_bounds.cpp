/*
 * Computes a box that encloses a model throughout an animation clip, without sampling every frame.
 * addNode flattens the element tree, includeNode then collects points into a box per node or bone,
 * and computeClipBounds splits the clip at its keys and joins the boxes of the short intervals.
 * For an interval, computeBounds poses the nodes at the middle and widens each box by a bound on
 * how far the motion can stray from that pose. Trees that cannot be handled clear m_valid, after
 * which the clip bounds come back empty.
 */
#include "game/enemies/quorvantis_model_bounds.h"

#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/elements/vek_i_instance_element_3d.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_common/shapes/vek_i_bone_binding_3d.h"
#include "vek_common/shapes/vek_i_polygon_hull_element_3d.h"
#include "vek_common/shapes/vek_i_shape_element_3d.h"
#include "vek_common/engine/vek_animation_node_sampling.h"

#include <algorithm>
#include <cmath>

namespace quorvantis {

namespace {

void growBox(vek::Vector3<float>& p_min, vek::Vector3<float>& p_max, const vek::Vector3<float>& p_point)
{
    BoundingBox box{p_min, p_max};
    includePointInBox(box, p_point);
    p_min = box.m_minimum;
    p_max = box.m_maximum;
}

// sqrt(max(0, s0, s1, s2)) with s_i = |r_i|^2 + sum over j != i of |r_i . r_j|
// over the rows of the upper-left 3 x 3 part.
float stretchRadius(const vek::Matrix4x4<float>& p_matrix)
{
    // The matrix is stored by columns, hence m[4 * j + i]. The result bounds how much the matrix
    // can lengthen a vector: the identity gives 1, and the shear with rows (1, 1, 0), (0, 1, 0),
    // (0, 0, 1) gives sqrt(3) = 1.73 where the true maximum is 1.62. Too large is harmless here,
    // too small would let points escape the box.
    const float* m = p_matrix.v;
    float rows[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            rows[i][j] = m[4 * j + i];
        }
    }
    float largest = 0.0f;
    for (int i = 0; i < 3; ++i) {
        float s = 0.0f;
        for (int j = 0; j < 3; ++j) {
            const float dot = rows[i][0] * rows[j][0] + rows[i][1] * rows[j][1] + rows[i][2] * rows[j][2];
            s += i == j ? dot : std::fabs(dot);
        }
        largest = std::max(largest, s);
    }
    return std::sqrt(largest);
}

// 2 sqrt(1 - (q . m)^2 / (|q|^2 |m|^2)): the largest move of a unit point
// between the two rotations.
double rotationChord(const vek::Vector4<float>& p_q, const vek::Vector4<float>& p_m)
{
    const double qq = double(p_q.x) * p_q.x + double(p_q.y) * p_q.y + double(p_q.z) * p_q.z + double(p_q.w) * p_q.w;
    const double mm = double(p_m.x) * p_m.x + double(p_m.y) * p_m.y + double(p_m.z) * p_m.z + double(p_m.w) * p_m.w;
    // A quaternion of zero length has no direction, so the largest possible chord is assumed.
    if (qq <= 0.0 || mm <= 0.0) {
        return 2.0;
    }
    // Squaring the dot product makes q and -q, which are the same rotation, give 0. For rotations
    // 90 degrees apart the squared cosine is 0.5 and the chord 1.414.
    const double dot = double(p_q.x) * p_m.x + double(p_q.y) * p_m.y + double(p_q.z) * p_m.z + double(p_q.w) * p_m.w;
    const double x = 1.0 - dot * dot / (qq * mm);
    // Rounding can push x slightly below 0 for equal rotations, and the root would then be NaN.
    return x < 0.0 ? 0.0 : 2.0 * std::sqrt(x);
}

float largestAbs(const vek::Vector3<float>& p_v)
{
    return std::max({std::fabs(p_v.x), std::fabs(p_v.y), std::fabs(p_v.z)});
}

}  // namespace

// localIntervalTransform relies on the base matrix being the outermost factor: that is why it
// multiplies changes of position, rotation and scale by the node's m_radius.
vek::Matrix4x4<float> elementLocalMatrix(const vek::Transform3D<float>& p_transform)
{
    vek::Matrix4x4<float> matrix = p_transform.baseMatrix;
    matrix.translate(p_transform.position);
    matrix.rotate(p_transform.rotation);
    matrix.scale(p_transform.scale);
    return matrix;
}

// Adds the element before its children, so a parent's index is smaller than its child's, as
// computeBounds needs. The index is passed down rather than a reference, because push_back may
// move the nodes. The root's parent index is not used.
void ModelBounds::addNode(vek::IElement3D<float>* p_element, size_t p_parentIndex)
{
    // Below the root, an element that does not take over its parent's transform would break the
    // chain of matrix products, so the model is marked unusable.
    if (!m_nodes.empty() && !p_element->isParentTransform()) {
        m_valid = false;
    }
    // An instance shows geometry from another object, which this walk over child nodes does not
    // reach.
    if (interfaceOf<vek::IInstanceElement3D<float>>(p_element) != nullptr) {
        m_valid = false;
    }
    const float infinity = INFINITY;
    Node node;
    node.m_element = p_element;
    node.m_parentIndex = p_parentIndex;
    node.m_radius = stretchRadius(p_element->getTransform().baseMatrix);
    node.m_boundsMin = vek::Vector3<float>(infinity, infinity, infinity);
    node.m_boundsMax = vek::Vector3<float>(-infinity, -infinity, -infinity);
    node.m_animationNode = nullptr;
    const size_t index = m_nodes.size();
    m_nodes.push_back(node);
    vek::IListOfObjects* children = p_element->getNodes();
    if (children == nullptr) {
        return;
    }
    for (vek::IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
        vek::IElement3D<float>* child = interfaceOf<vek::IElement3D<float>>(*it);
        if (child != nullptr) {
            addNode(child, index);
        }
    }
}

// Returns the node count when nothing matches; callers compare against that before indexing.
size_t ModelBounds::findNodeOfGUID(const GUID_t& p_guid) const
{
    for (size_t k = 0; k < m_nodes.size(); ++k) {
        if (m_nodes[k].m_element->getGUID() == p_guid) {
            return k;
        }
    }
    return m_nodes.size();
}

// Needs the whole tree to have been added first, since skinned points go into the boxes of their
// bones, which may sit anywhere in it.
void ModelBounds::includeNode(size_t p_index)
{
    Node& node = m_nodes[p_index];
    vek::IPolygonHullElement3D<float>* hullElement = interfaceOf<vek::IPolygonHullElement3D<float>>(node.m_element);
    if (hullElement != nullptr) {
        const vek::PolygonHull3D<float>* hull = hullElement->getPolygonHull3D();
        if (hull == nullptr) {
            return;
        }
        const vek::Array<vek::Vector3<float>>& points = hull->points;
        const size_t count = points.getSize();
        std::vector<bool> bound(count, false);
        const vek::IListOfObjects* bindings = hullElement->getBoneBindings();
        const GUID_t skeleton = hullElement->getSkeletonRootNode().getGUID();
        const GUID_t zero{};
        if (skeleton != zero && bindings != nullptr && !bindings->isEmpty()) {
            for (vek::IListOfObjects::const_iterator it = bindings->begin(); it != bindings->end(); ++it) {
                vek::IBoneBinding3D<float>* binding = interfaceOf<vek::IBoneBinding3D<float>>(*it);
                if (binding == nullptr) {
                    continue;
                }
                const size_t bone = findNodeOfGUID(binding->getNodeRef().getGUID());
                if (bone == m_nodes.size()) {
                    m_valid = false;
                    return;
                }
                // The offset matrix takes a point into the bone's space, where it stays fixed
                // while the bone moves. A skinned point is a blend of its positions under several
                // bones, so with positive weights that sum to 1 it stays inside the box around all
                // of them.
                const vek::Matrix4x4<float>& bind = binding->getOffsetMatrix();
                const vek::Array<vek::BoneWeight<float>>& weights = binding->getWeights();
                for (size_t w = 0; w < weights.getSize(); ++w) {
                    const vek::BoneWeight<float>& weight = weights.m_data[w];
                    // Weights of 0 or less pull no point along, and an index past the hull's
                    // points would read out of bounds.
                    if (weight.weight > 0.0f && weight.pointIndex < count) {
                        growBox(m_nodes[bone].m_boundsMin, m_nodes[bone].m_boundsMax,
                                bind * points.m_data[weight.pointIndex]);
                        bound[weight.pointIndex] = true;
                    }
                }
            }
        }
        // Points that no bone carries move with the mesh itself, so they count towards this node's
        // own box.
        for (size_t v = 0; v < count; ++v) {
            if (!bound[v]) {
                growBox(m_nodes[p_index].m_boundsMin, m_nodes[p_index].m_boundsMax, points.m_data[v]);
            }
        }
        return;
    }
    vek::IShapeElement3D<float>* shape = interfaceOf<vek::IShapeElement3D<float>>(node.m_element);
    if (shape != nullptr) {
        const vek::PolygonHull3D<float>* hull = shape->getShapeElement3DReserved()->getPolygonHull3D();
        if (hull != nullptr) {
            for (size_t v = 0; v < hull->points.getSize(); ++v) {
                growBox(node.m_boundsMin, node.m_boundsMax, hull->points.m_data[v]);
            }
        }
    }
}

// Returns the pose at the middle of the interval with three bounds: how far the linear part can
// stretch a vector, how far that part can differ from the middle, and how far the translation can.
// The interval should hold no key inside, as computeClipBounds arranges; a channel running
// straight between keys is then farthest from its middle at the ends, so sampling three times
// suffices.
ModelBounds::IntervalTransform ModelBounds::localIntervalTransform(const Node& p_node, double p_t0, double p_t1)
{
    vek::Transform3D<float> transform = p_node.m_element->getTransform();
    IntervalTransform result;
    float scaleBound = 0.0f;
    float rotationSlack = 0.0f;
    float scaleSlack = 0.0f;
    float translationSlack = 0.0f;
    vek::IAnimationNode<float>* animation = p_node.m_animationNode;
    // A node without animation keeps zero slack for rotation, scale and translation.
    if (animation == nullptr) {
        scaleBound = largestAbs(transform.scale);
        result.m_transform = elementLocalMatrix(transform);
    } else {
        const vek::IAnimationNodeInterpolation* interpolation = vek::vek_getNodeInterpolation(animation);
        const double mid = (p_t0 + p_t1) / 2.0;
        const vek::Array<vek::AnimationPositionKey<float>>& positions = animation->getPositionKeys();
        const vek::Array<vek::AnimationScaleKey<float>>& scales = animation->getScaleKeys();
        const vek::Array<vek::AnimationRotationKey<float>>& rotations = animation->getRotationKeys();
        // The samples start from the element's own position and scale, so a channel for which
        // nothing is written keeps its still value.
        vek::Vector3<float> pMid = transform.position;
        vek::Vector3<float> p0 = transform.position;
        vek::Vector3<float> p1 = transform.position;
        vek::Vector3<float> sMid = transform.scale;
        vek::Vector3<float> s0 = transform.scale;
        vek::Vector3<float> s1 = transform.scale;
        vek::sampleChannel(positions, mid, pMid, interpolation);
        vek::sampleChannel(scales, mid, sMid, interpolation);
        vek::Vector4<float> qMid(0, 0, 0, 1);
        const bool rotated = vek::sampleChannel(rotations, mid, qMid, interpolation) != 0;
        // The transform stores angles, so the sampled quaternion goes through a matrix to get
        // them. Without rotation keys the element's own angles remain.
        if (rotated) {
            vek::Vector4<float> unit = qMid;
            unit.normalize();
            vek::Matrix4x4<float> rotation;
            rotation.setRotation(unit);
            rotation.getRotationAngles(transform.rotation);
        }
        vek::sampleChannel(positions, p_t0, p0, interpolation);
        vek::sampleChannel(positions, p_t1, p1, interpolation);
        vek::sampleChannel(scales, p_t0, s0, interpolation);
        vek::sampleChannel(scales, p_t1, s1, interpolation);
        scaleBound = std::max(largestAbs(s0), largestAbs(s1));
        scaleSlack = std::max({std::fabs(s0.x - sMid.x), std::fabs(s1.x - sMid.x), std::fabs(s0.y - sMid.y),
                               std::fabs(s1.y - sMid.y), std::fabs(s0.z - sMid.z), std::fabs(s1.z - sMid.z)});
        // Takes the larger deviation per axis before measuring the length, which may overstate the
        // move but not understate it.
        const vek::Vector3<float> move(std::max(std::fabs(p0.x - pMid.x), std::fabs(p1.x - pMid.x)),
                                       std::max(std::fabs(p0.y - pMid.y), std::fabs(p1.y - pMid.y)),
                                       std::max(std::fabs(p0.z - pMid.z), std::fabs(p1.z - pMid.z)));
        translationSlack = move.getLength();
        if (rotated) {
            vek::Vector4<float> q0(0, 0, 0, 1);
            vek::Vector4<float> q1(0, 0, 0, 1);
            vek::sampleChannel(rotations, p_t0, q0, interpolation);
            vek::sampleChannel(rotations, p_t1, q1, interpolation);
            const double midSquared = double(qMid.x) * qMid.x + double(qMid.y) * qMid.y + double(qMid.z) * qMid.z +
                                      double(qMid.w) * qMid.w;
            // The extra 0.0005 covers rounding. If each end lies 10 degrees from the middle, the
            // chord is 0.1743 and the slack 0.1748. A zero quaternion at the middle gets the
            // largest chord, 2, plus the same allowance.
            rotationSlack = midSquared <= 0.0
                                ? 2.0005f
                                : float(std::max(rotationChord(q0, qMid), rotationChord(q1, qMid)) + 0.0005);
        }
        transform.position = pMid;
        transform.scale = sMid;
        result.m_transform = elementLocalMatrix(transform);
    }
    const float radius = p_node.m_radius;
    result.m_scaleBound = radius * scaleBound;
    // Splits the error of rotation times scale into the rotation's change acting on the largest
    // scale plus the scale's own change.
    result.m_angularBound = radius * (scaleBound * rotationSlack + scaleSlack);
    result.m_translationBound = radius * translationSlack;
    return result;
}

// Works through the nodes in list order, so a parent's world transform is already in m_transforms
// when its child asks for it.
BoundingBox ModelBounds::computeBounds(double p_t0, double p_t1)
{
    m_transforms.clear();
    BoundingBox result = makeEmptyBoundingBox();
    for (size_t k = 0; k < m_nodes.size(); ++k) {
        const IntervalTransform local = localIntervalTransform(m_nodes[k], p_t0, p_t1);
        IntervalTransform world = local;
        if (k > 0) {
            const IntervalTransform& parent = m_transforms[m_nodes[k].m_parentIndex];
            // Elements 12 to 14 hold the matrix's translation.
            const float* t = local.m_transform.v + 12;
            const float translation = std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
            world.m_transform = parent.m_transform * local.m_transform;
            world.m_scaleBound = parent.m_scaleBound * local.m_scaleBound;
            // The error of a product is at most the parent's stretch times the child's error plus
            // the parent's error times the child's stretch.
            world.m_angularBound =
                parent.m_scaleBound * local.m_angularBound + parent.m_angularBound * local.m_scaleBound;
            // A parent's angular error swings the child's origin: 0.1 on an offset of 2 adds 0.2.
            world.m_translationBound = parent.m_scaleBound * local.m_translationBound + parent.m_translationBound +
                                       parent.m_angularBound * translation;
        }
        const Node& node = m_nodes[k];
        const BoundingBox own{node.m_boundsMin, node.m_boundsMax};
        // An empty box has infinite corners that would spoil the result. The transform is still
        // stored below so that the indices stay aligned.
        if (!isBoundingBoxEmpty(own)) {
            BoundingBox placed;
            transformBox(placed, own, world.m_transform);
            const vek::Vector3<float> far(std::max(std::fabs(own.m_minimum.x), std::fabs(own.m_maximum.x)),
                                          std::max(std::fabs(own.m_minimum.y), std::fabs(own.m_maximum.y)),
                                          std::max(std::fabs(own.m_minimum.z), std::fabs(own.m_maximum.z)));
            // The angular error grows with distance from the node's origin, so the farthest corner
            // decides. A distance of 3 with an angular bound of 0.1 and a translation bound of
            // 0.05 widens the box by 0.35 on each side.
            const float slack = far.getLength() * world.m_angularBound + world.m_translationBound;
            const vek::Vector3<float> e(slack, slack, slack);
            includePointInBox(result, placed.m_minimum - e);
            includePointInBox(result, placed.m_maximum + e);
        }
        m_transforms.push_back(world);
    }
    return result;
}

BoundingBox ModelBounds::computeClipBounds(vek::IAnimationAction<float>* p_clip)
{
    BoundingBox result = makeEmptyBoundingBox();
    if (!m_valid) {
        return result;
    }
    const double duration = p_clip->getDuration();
    std::vector<double> times = {0.0, duration};
    // Links left from another clip would otherwise animate nodes this clip does not move.
    for (Node& node : m_nodes) {
        node.m_animationNode = nullptr;
    }
    const vek::IArrayOfObjects* animationNodes = p_clip->getNodes();
    const uint64_t count = animationNodes != nullptr ? animationNodes->getSize() : 0;
    for (uint64_t a = 0; a < count; ++a) {
        vek::IAnimationNode<float>* animation = interfaceOf<vek::IAnimationNode<float>>(
            const_cast<vek::IArrayOfObjects*>(animationNodes)->get(uint32_t(a)));
        if (animation == nullptr) {
            continue;
        }
        const size_t k = findNodeOfGUID(animation->getNodeRef().getGUID());
        // Tracks for elements outside this model are ignored, and so are their key times.
        if (k == m_nodes.size()) {
            continue;
        }
        m_nodes[k].m_animationNode = animation;
        const auto addTimes = [&](const auto& p_keys) {
            for (size_t i = 0; i < p_keys.getSize(); ++i) {
                const double t = p_keys.m_data[i].time;
                // Keys at or beyond the ends add no cut, as 0 and the duration are in the list
                // already.
                if (t > 0.0 && t < duration) {
                    times.push_back(t);
                }
            }
        };
        addTimes(animation->getPositionKeys());
        addTimes(animation->getRotationKeys());
        addTimes(animation->getScaleKeys());
    }
    std::sort(times.begin(), times.end());
    const auto grow = [&](const BoundingBox& p_box) {
        if (!isBoundingBoxEmpty(p_box)) {
            includePointInBox(result, p_box.m_minimum);
            includePointInBox(result, p_box.m_maximum);
        }
    };
    // A clip of zero length has no interval to walk, so its single pose is measured instead.
    if (times.front() == times.back()) {
        grow(computeBounds(0.0, 0.0));
    }
    for (size_t i = 0; i + 1 < times.size(); ++i) {
        const double a = times[i];
        const double b = times[i + 1];
        // Several channels often share a key time, and the empty interval between equal times adds
        // nothing.
        if (a == b) {
            continue;
        }
        // Quarters keep the slack small and the box tighter: from 0 to 2 the cuts fall at 0.5, 1
        // and 1.5. The last part ends at b itself, so rounding leaves no gap before the next key.
        for (int part = 0; part < 4; ++part) {
            const double start = a + (b - a) * part / 4.0;
            const double end = part == 3 ? b : a + (b - a) * (part + 1) / 4.0;
            grow(computeBounds(start, end));
        }
    }
    // The pointers belong to the clip, which may not outlive this call, so none is kept.
    for (Node& node : m_nodes) {
        node.m_animationNode = nullptr;
    }
    return result;
}

}  // namespace quorvantis
