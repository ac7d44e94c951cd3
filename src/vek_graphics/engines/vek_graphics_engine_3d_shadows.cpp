// The shadow views of one light: six cube faces for a point light, one
// perspective view for a spot light, one orthographic view or 2 to 4
// cascades following the camera frustum for a directional light.
#include "vek_graphics/engines/vek_graphics_engine_3d.h"

#include <cmath>

namespace vek {

namespace {

// The cap covers the views of all lights together: one point light (6) and one light with 4
// cascades fill it.
constexpr size_t kMaxShadowViews = 10;

// From the -1..1 depth convention to 0..1: row 2 becomes the mean of rows 2
// and 3 in every column.
void remapDepth(Matrix4x4<float>& p_projection)
{
    for (int column = 0; column < 4; ++column) {
        // Elements are stored column by column. Clip z = -w becomes 0 and z = w stays w, so depth
        // runs from 0 to 1 after the divide.
        p_projection.v[4 * column + 2] = (p_projection.v[4 * column + 2] + p_projection.v[4 * column + 3]) * 0.5f;
    }
}

bool isFinite(float p_value)
{
    return std::isfinite(p_value);
}

// Whole texels, halves away from zero.
float roundToTexel(float p_value)
{
    return std::round(p_value);
}

// The cascades of a directional light into p_views; false when the camera
// or the frustum slices do not allow them (nothing appended then).
bool buildCascades(const Vector3<float>& p_direction, const Draw3DLight& p_light, uint32_t p_count,
                   const GraphicsEngine3DSettings& p_settings, const Draw3DEnvironment& p_environment,
                   const Draw3DShadow& p_template, Draw3DShadow* p_views)
{
    const float* m = p_environment.m_projectionMatrix.v;
    const bool perspective = m[11] == -1.0f && m[15] == 0.0f;
    const bool orthographic = m[11] == 0.0f && m[15] == 1.0f;
    // The corners below are unprojected by solving x and y separately, so a matrix that mixes axes
    // there is refused. Off-centre terms in m[8], m[9], m[12] and m[13] are handled.
    if (!(perspective || orthographic) || m[0] == 0.0f || m[5] == 0.0f || m[1] != 0.0f || m[2] != 0.0f ||
        m[3] != 0.0f || m[4] != 0.0f || m[6] != 0.0f || m[7] != 0.0f) {
        return false;
    }
    // Solves clip z = -w for the distance in front of the camera. With near 1 and far 3, m[10] is
    // -2 and m[14] is -3, so -3 / -3 gives 1.
    float nearDistance = (m[14] + m[15]) / (m[11] + m[10]);
    nearDistance = nearDistance > 0.0f ? nearDistance : 0.0f;
    float farDistance = p_settings.shadowDistance;
    // An infinite perspective has m[10] equal to m[11]; skipping it avoids dividing by zero and
    // leaves the shadow distance as the limit.
    if (m[10] < m[11]) {
        const float cameraFar = (m[14] - m[15]) / (m[10] - m[11]);
        farDistance = cameraFar < farDistance ? cameraFar : farDistance;
    }
    if (!(nearDistance < farDistance) || !isFinite(farDistance)) {
        return false;
    }
    Matrix4x4<float> inverseView = p_environment.m_worldViewMatrix;
    inverseView.invert();
    const Matrix4x4<float> lightView = GraphicsEngine3D::lightLookAt(Vector3<float>(0.0f, 0.0f, 0.0f), p_direction);
    const float size = static_cast<float>(p_environment.m_shadowResolution);
    float previous = nearDistance;
    for (uint32_t i = 1; i <= p_count; ++i) {
        float split = nearDistance + (farDistance - nearDistance) * static_cast<float>(i) / static_cast<float>(p_count);
        // Mixes 45% logarithmic with 55% even spacing. For 1 to 100 in 4 cascades the first split
        // is 0.45 * 3.16 + 0.55 * 25.75, about 15.6. The last split stays at the far distance, and
        // a zero near distance cannot be divided by.
        if (perspective && i < p_count && nearDistance > 0.0f) {
            split = 0.45f * nearDistance *
                        std::pow(farDistance / nearDistance, static_cast<float>(i) / static_cast<float>(p_count)) +
                    0.55f * split;
        }
        if (!(split > previous)) {
            return false;
        }
        Vector3<float> corners[8];
        Vector3<float> centre(0.0f, 0.0f, 0.0f);
        for (int corner = 0; corner < 8; ++corner) {
            // Corners 0 to 3 lie on the near side of the slice and 4 to 7 on the far side; bits 0
            // and 1 pick the sign of x and y.
            const float z = -(corner < 4 ? previous : split);
            const float w = z * m[11] + m[15];
            const float wx = (corner & 1) != 0 ? w : -w;
            const float wy = (corner & 2) != 0 ? w : -w;
            corners[corner] = Vector3<float>((wx - z * m[8] - m[12]) / m[0], (wy - z * m[9] - m[13]) / m[5], z);
            centre += corners[corner];
        }
        centre = centre * 0.125f;
        // A sphere around the slice, measured in view space, keeps its radius when the camera
        // turns, so the cascade's texel size does not change with it.
        float radiusSquared = 0.0f;
        for (const Vector3<float>& corner : corners) {
            const float distance = (corner - centre).getSquaredLength();
            radiusSquared = distance > radiusSquared ? distance : radiusSquared;
        }
        if (!(radiusSquared > 0.0f) || !isFinite(radiusSquared)) {
            return false;
        }
        // Leaves 8 texels free on each side. At 1024 texels a radius of 63 gives h = 64 and a
        // texel of 0.125, so the sphere spans 504 of the 512 texels per half.
        const float h = (size * std::sqrt(radiusSquared)) / (size - 16.0f);
        const float texel = 2.0f * h / size;
        const Vector3<float> p = lightView * (inverseView * centre);
        Matrix4x4<float> cascadeView = lightView;
        // Moves the view in whole texels only, or shadow edges would shimmer as the camera moves.
        // With a texel of 0.125, p.x = 1.3 is 10.4 texels, rounds to 10 and gives -1.25.
        cascadeView.v[12] = -roundToTexel(p.x / texel) * texel;
        cascadeView.v[13] = -roundToTexel(p.y / texel) * texel;
        cascadeView.v[14] = -roundToTexel(p.z / texel) * texel;
        Matrix4x4<float> projection;
        // One end of the depth range is stretched by the light's shadow distance to take in
        // casters outside the sphere.
        projection.setOrthographic(-h, h, -h, h, -h - p_light.m_shadowDistance, h);
        remapDepth(projection);
        p_views[i - 1] = p_template;
        p_views[i - 1].m_viewProjection = projection * cascadeView;
        p_views[i - 1].m_cascadeEnd = split;
        // Blending covers the last tenth of the slice: from 10 to 30 it starts at 28.
        p_views[i - 1].m_cascadeBlendStart = split - 0.1f * (split - previous);
        previous = split;
    }
    return true;
}

}  // namespace

// Builds a rotation whose rows are r, u and p_direction, then a translation that puts p_eye at the
// origin. p_direction must have unit length, as only r is normalised here.
Matrix4x4<float> GraphicsEngine3D::lightLookAt(const Vector3<float>& p_eye, const Vector3<float>& p_direction)
{
    // Near the vertical the y axis is almost parallel to the direction and their cross product
    // vanishes, so x takes over.
    const Vector3<float> up = std::fabs(p_direction.y) >= 0.99f ? Vector3<float>(1.0f, 0.0f, 0.0f)
                                                                 : Vector3<float>(0.0f, 1.0f, 0.0f);
    Vector3<float> r = up.crossProduct(p_direction);
    const float length = r.getLength();
    r = length > 0.0f ? r / length : r;
    const Vector3<float> u = p_direction.crossProduct(r);
    Matrix4x4<float> view;
    const Vector3<float> rows[3] = {r, u, p_direction};
    for (int row = 0; row < 3; ++row) {
        view.v[row] = rows[row].x;
        view.v[4 + row] = rows[row].y;
        view.v[8 + row] = rows[row].z;
        view.v[12 + row] = -rows[row].dotProduct(p_eye);
    }
    view.v[3] = 0.0f;
    view.v[7] = 0.0f;
    view.v[11] = 0.0f;
    view.v[15] = 1.0f;
    return view;
}

// Appends all views of the light and returns 1, or appends none and returns 0. The views store the
// current light count as their index, which is the index of the next light to be appended.
bool_t GraphicsEngine3D::computeShadowViews(const Draw3DLight& p_light, const GraphicsEngine3DSettings& p_settings,
                                            Draw3DEnvironment& p_environment)
{
    Array<Draw3DShadow>& shadows = p_environment.m_shadows;
    if (!p_light.m_castShadows || p_environment.m_shadowResolution == 0 || shadows.getSize() >= kMaxShadowViews) {
        return 0;
    }
    const bool point = p_light.m_type == 2;
    const bool spot = p_light.m_type == 3;
    if (point && shadows.getSize() + 6 > kMaxShadowViews) {
        return 0;
    }
    const float depth = (point || spot) && p_light.m_range > 0.0f ? p_light.m_range : p_light.m_shadowDistance;
    if (!(depth > 0.0f) || !isFinite(depth)) {
        return 0;
    }
    Draw3DShadow base;
    base.m_lightIndex = static_cast<int32_t>(p_environment.m_lights.getSize());
    base.m_bias = p_light.m_shadowBias > 0.0f ? p_light.m_shadowBias : 0.0f;
    base.m_nearDistance = 0.0f;
    base.m_farDistance = 0.0f;
    base.m_cascadeEnd = 0.0f;
    base.m_cascadeBlendStart = 0.0f;

    if (point || spot) {
        // One percent of the depth, at most 0.05: a depth of 2 gives 0.02, a depth of 10 gives
        // 0.05.
        const float nearPlane = depth * 0.01f < 0.05f ? depth * 0.01f : 0.05f;
        if (!(nearPlane > 0.0f)) {
            return 0;
        }
        base.m_nearDistance = nearPlane;
        base.m_farDistance = depth;
        Matrix4x4<float> projection;
        if (point) {
            const float size = static_cast<float>(p_environment.m_shadowResolution);
            // Slightly wider than 90 degrees, so each face overlaps its neighbours by 8 texels per
            // side: at 1024 texels, t is nearPlane * 1024 / 1008.
            const float t = (size * nearPlane) / (size - 16.0f);
            projection.setFrustum(-t, t, -t, t, nearPlane, depth);
            remapDepth(projection);
            const Vector3<float> directions[6] = {
                Vector3<float>(-1.0f, 0.0f, 0.0f), Vector3<float>(1.0f, 0.0f, 0.0f),  Vector3<float>(0.0f, -1.0f, 0.0f),
                Vector3<float>(0.0f, 1.0f, 0.0f),  Vector3<float>(0.0f, 0.0f, -1.0f), Vector3<float>(0.0f, 0.0f, 1.0f)};
            for (const Vector3<float>& direction : directions) {
                Draw3DShadow view = base;
                view.m_viewProjection = projection * lightLookAt(p_light.m_position, direction);
                shadows.pushBack(view);
            }
            return 1;
        }
        const float squared = p_light.m_direction.getSquaredLength();
        if (!(squared > 1e-8f) || !(p_light.m_outerAngle > 0.0f)) {
            return 0;
        }
        const Vector3<float> direction = p_light.m_direction / std::sqrt(squared);
        const float angle = p_light.m_outerAngle;
        // The outer angle is half the cone, so 30 gives a 60 degree view; the limits keep the
        // result between 0.02 and 178.
        const float fieldOfView = angle >= 89.0f ? 178.0f : angle >= 0.01f ? 2.0f * angle : 0.02f;
        projection.setPerspective(fieldOfView, 1.0f, nearPlane, depth);
        remapDepth(projection);
        Draw3DShadow view = base;
        view.m_viewProjection = projection * lightLookAt(p_light.m_position, direction);
        shadows.pushBack(view);
        return 1;
    }

    const float squared = p_light.m_direction.getSquaredLength();
    if (!(squared > 1e-8f) || !isFinite(squared)) {
        return 0;
    }
    const Vector3<float> direction = p_light.m_direction / std::sqrt(squared);
    if (p_settings.shadowCascadeCount > 1) {
        const uint32_t count = p_settings.shadowCascadeCount < 4 ? p_settings.shadowCascadeCount : 4u;
        Draw3DShadow views[8];
        // When the cascades do not fit or cannot be built, the light falls back to the single view
        // below. With 8 views present, 3 cascades are refused but one view still fits.
        if (shadows.getSize() + count <= kMaxShadowViews &&
            buildCascades(direction, p_light, count, p_settings, p_environment, base, views)) {
            for (uint32_t index = 0; index < count; ++index) {
                shadows.pushBack(views[index]);
            }
            return 1;
        }
    }
    const float extent = p_light.m_shadowDistance;
    Matrix4x4<float> projection;
    projection.setOrthographic(-extent, extent, -extent, extent, -extent, extent);
    remapDepth(projection);
    Draw3DShadow view = base;
    view.m_viewProjection = projection * lightLookAt(p_light.m_position, direction);
    shadows.pushBack(view);
    return 1;
}

}  // namespace vek
