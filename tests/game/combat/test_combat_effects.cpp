// The combat effects runtime: its random draws, the spawn tables, the effect
// list's limit and expiry, the light thrown into a real level, the
// visibility test, the quads each effect and bolt makes, and whole frames on
// the recording device (one layer, forced failures, a directory change).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/combat/quorvantis_combat_effects.h"
#include "game/combat/vek_test_combat_setup.h"
#include "game/level/quorvantis_gld_level.h"
#include "game/level/quorvantis_level_visibility.h"
#include "game/level/vek_test_gld_level.h"
#include "vek_common/rendering/vek_i_draw_3d_rendering_layer.h"

namespace test_combat_effects {

using quorvantis::CombatEffects;
using Effect = quorvantis::CombatEffects::Effect;
using V3 = vek::Vector3<float>;

// Times in these tests are whole nanoseconds, while lifetimes and ages are float seconds.
constexpr int64_t kSecond = 1000000000;

// The generator written out once more: state * 1664525 + 1013904223.
struct Lcg {
    // 64 bits wide, so the product with 1664525 cannot overflow and the remainder by 2^32 can be
    // written out. The code under test keeps a 32-bit state, hence the casts where the two are
    // compared.
    uint64_t state = 2454133035u;
    float next()
    {
        state = (state * 1664525u + 1013904223u) % 4294967296u;
        // Only the top 24 bits are used. A float holds them exactly, so the result stays below 1;
        // dividing all 32 bits could round up to 1.0.
        return float(uint32_t(state) >> 8) / 16777216.0f;
    }
};

void expectV3(const V3& p_got, const V3& p_expected, float p_tolerance = 1e-6f)
{
    EXPECT_NEAR(p_got.x, p_expected.x, p_tolerance);
    EXPECT_NEAR(p_got.y, p_expected.y, p_tolerance);
    EXPECT_NEAR(p_got.z, p_expected.z, p_tolerance);
}

// Pins the generator bit by bit. The spawn tests below predict each angle and spark from the same
// sequence, so a changed constant or an extra draw would fail them too.
TEST(CombatEffectsRandomTest, FirstDrawsFromTheInitialState)
{
    CombatEffects effects;
    EXPECT_EQ(effects.m_randomState, 2454133035u);
    Lcg lcg;
    // The first state: 2454133035 * 1664525 + 1013904223 mod 2^32.
    EXPECT_EQ(effects.nextRandom(), lcg.next());
    EXPECT_EQ(effects.m_randomState, 1933925518u);
    for (int k = 0; k < 1000; ++k) {
        const float value = effects.nextRandom();
        ASSERT_EQ(value, lcg.next());
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
    }
}

// The boolean marks a shot by the player. Both flashes take one draw each, in the order of the
// calls, so the Lcg must be advanced in that order as well.
TEST(CombatEffectsSpawnTest, MuzzleFlashes)
{
    CombatEffects effects;
    Lcg lcg;
    const V3 origin(10, 1, -20), d(0, 0, -1);
    effects.spawnMuzzleFlash(4, origin, d, false, 5 * kSecond);
    effects.spawnMuzzleFlash(4, origin, d, true, 6 * kSecond);
    effects.spawnMuzzleFlash(3, origin, d, false, 7 * kSecond);
    ASSERT_EQ(effects.m_effects.size(), 2u) << "the flame bolt has no flash";
    const Effect& enemy = effects.m_effects[0];
    EXPECT_EQ(enemy.kind, CombatEffects::FLASH);
    // An enemy flash sits 0.1 along the direction. The player's, checked further down, sits 0.53
    // along it and 0.105 lower, at 0.65 of the size.
    expectV3(enemy.position, V3(10, 1, -20.1f));
    expectV3(enemy.velocity, V3(0, 0, -0.26f));
    EXPECT_EQ(enemy.colour.b, 1.0f);
    EXPECT_EQ(enemy.colour.g, 0.66f);
    EXPECT_EQ(enemy.spawnTime, 5 * kSecond);
    EXPECT_EQ(enemy.lifetime, 0.075f);
    EXPECT_EQ(enemy.size, 0.26f);
    EXPECT_EQ(enemy.angle, 1.55f * lcg.next());
    const Effect& player = effects.m_effects[1];
    expectV3(player.position, V3(10, 1 - 0.105f, -20.53f));
    EXPECT_EQ(player.size, 0.65f * 0.26f);
    EXPECT_EQ(player.angle, 1.55f * lcg.next());
    EXPECT_EQ(effects.m_randomState, uint32_t(lcg.state)) << "the flame bolt draws nothing";
}

// The draws come in a fixed order: the hit's angle first, then for each spark three for its
// direction and three for speed, lifetime and size. Each kind starts from fresh effects and a
// fresh Lcg, so one kind's draws cannot shift the next.
TEST(CombatEffectsSpawnTest, ImpactsExplosionsPuffsAndTheirSparks)
{
    struct ImpactCase {
        uint8_t kind;
        uint32_t effectKind;
        float lifetime;
        uint32_t sparks;
    };
    const ImpactCase cases[] = {{1, CombatEffects::IMPACT, 0.18f, 4},
                                {2, CombatEffects::EXPLOSION, 0.32f, 4},
                                {5, CombatEffects::EXPLOSION, 0.32f, 9},
                                {0, CombatEffects::IMPACT, 0.18f, 4},
                                {3, CombatEffects::PUFF, 0.15f, 0}};
    const V3 p(3, 1, -3), n(0, 0, 1);
    for (const ImpactCase& test : cases) {
        SCOPED_TRACE(int(test.kind));
        CombatEffects effects;
        Lcg lcg;
        effects.spawnImpact(test.kind, p, n, kSecond);
        ASSERT_EQ(effects.m_effects.size(), 1 + test.sparks);
        const Effect& hit = effects.m_effects[0];
        // Size and colour are read from the style table and not repeated here, so tuning the table
        // does not break this test; the kinds, lifetimes and spark counts are what it fixes.
        const quorvantis::BoltStyle& style = quorvantis::kBoltStyles[test.kind];
        EXPECT_EQ(hit.kind, test.effectKind);
        EXPECT_EQ(hit.lifetime, test.lifetime);
        EXPECT_EQ(hit.size, style.impactSize);
        EXPECT_EQ(hit.colour.r, style.colour.r);
        expectV3(hit.position, p);
        // The puff drifts along the normal, turns through a range of 6.28 instead of 1.55, and
        // throws no sparks.
        if (test.kind == 3) {
            expectV3(hit.velocity, V3(0, 0.3f, 0.16f));
            EXPECT_EQ(hit.angle, 6.28f * lcg.next());
            continue;
        }
        expectV3(hit.velocity, V3(0, 0.09f, 0));
        EXPECT_EQ(hit.angle, 1.55f * lcg.next());
        const float scale = 0.83f + style.impactSize;
        for (uint32_t s = 0; s < test.sparks; ++s) {
            // Each declarator is finished before the next one starts, so a, b and c are drawn in
            // this order. As function arguments their order would not be fixed.
            const float a = lcg.next(), b = lcg.next(), c = lcg.next();
            // Subtracting 0.5 centres x and z, but y loses only 0.32 and so runs from -0.32 to
            // 0.68, which favours upward sparks. The 0.56 * n pushes them away from the surface
            // that was hit.
            V3 dir(a - 0.5f + 0.56f * n.x, b - 0.32f + 0.56f * n.y, c - 0.5f + 0.56f * n.z);
            const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
            dir = V3(dir.x / length, dir.y / length, dir.z / length);
            // Drawn after the direction is settled. The cancelled attempt in the next test depends
            // on this split, because it stops after the first three draws.
            const float r4 = lcg.next(), r5 = lcg.next(), r6 = lcg.next();
            const Effect& spark = effects.m_effects[1 + s];
            EXPECT_EQ(spark.kind, CombatEffects::SPARK);
            expectV3(spark.position, p);
            expectV3(spark.velocity, dir * ((0.75f + 2.2f * r4) * scale), 1e-5f);
            EXPECT_FLOAT_EQ(spark.lifetime, (0.1f + 0.14f * r5) * scale);
            EXPECT_FLOAT_EQ(spark.size, (0.036f + 0.043f * r6) * scale);
            EXPECT_EQ(spark.angle, 0.0f);
        }
        EXPECT_EQ(effects.m_randomState, uint32_t(lcg.state));
    }
}

TEST(CombatEffectsSpawnTest, BlastAndACancelledSparkAttempt)
{
    CombatEffects effects;
    Lcg lcg;
    effects.spawnBlast(V3(5, 0.5f, -5), 2 * kSecond, 1.4f);
    const Effect& blast = effects.m_effects[0];
    EXPECT_EQ(blast.kind, CombatEffects::BLAST);
    EXPECT_EQ(blast.lifetime, 0.53f);
    EXPECT_EQ(blast.size, 1.4f);
    EXPECT_EQ(blast.angle, 0.0f);
    expectV3(blast.velocity, V3(0, 0.14f, 0));
    EXPECT_EQ(std::vector<float>({blast.colour.r, blast.colour.g, blast.colour.b, blast.colour.a}),
              std::vector<float>({1.0f, 0.4f, 0.13f, 1.0f}));
    // Fourteen attempts with scale 1.65, six draws each (none cancels here).
    EXPECT_EQ(effects.m_effects.size(), 15u);
    // 14 attempts of six draws make 84. The blast's own angle is 0 and takes none, so the states
    // match only if nothing else draws.
    for (int k = 0; k < 14 * 6; ++k) {
        lcg.next();
    }
    EXPECT_EQ(effects.m_randomState, uint32_t(lcg.state));

    // A normal that cancels the next random direction: that attempt adds
    // nothing and draws three numbers only; the next one adds a spark.
    Lcg ahead = lcg;
    // Works on a copy, so lcg keeps the state that the second CombatEffects starts from.
    const float a = ahead.next(), b = ahead.next(), c = ahead.next();
    // Solves the direction formula for zero: a draw of 0.78 for x needs a normal of -0.5. The
    // vector left over has almost no length and cannot be normalised.
    const V3 normal(-(a - 0.5f) / 0.56f, -(b - 0.32f) / 0.56f, -(c - 0.5f) / 0.56f);
    CombatEffects cancelled;
    cancelled.m_randomState = uint32_t(lcg.state);
    cancelled.spawnSparks(V3(0, 0, 0), normal, vek::ColorRGBA<float>(1, 1, 1, 1), 2, 0, 1.0f);
    EXPECT_EQ(cancelled.m_effects.size(), 1u);
    for (int k = 0; k < 6; ++k) {
        ahead.next();
    }
    // Two attempts were asked for: three draws for the cancelled one and six for the one that made
    // a spark, nine in all.
    EXPECT_EQ(cancelled.m_randomState, uint32_t(ahead.state));
}

// The list holds 176 effects. The spawn time serves as a serial number, so after 177 additions
// index k must hold k + 1: number 0 is gone and the rest have kept their order.
TEST(CombatEffectsListTest, The177thEffectPushesOutTheOldest)
{
    CombatEffects effects;
    for (int k = 0; k < 177; ++k) {
        Effect effect{};
        effect.kind = CombatEffects::FLASH;
        effect.spawnTime = k;
        effect.lifetime = 1.0f;
        effects.addEffect(effect);
    }
    ASSERT_EQ(effects.m_effects.size(), 176u);
    for (int k = 0; k < 176; ++k) {
        ASSERT_EQ(effects.m_effects[k].spawnTime, k + 1);
    }
    effects.clear();
    EXPECT_TRUE(effects.m_effects.empty());
    EXPECT_EQ(effects.m_visibility, nullptr);
}

// Effect lights compared with the level's own light of the same arguments.
class CombatLightTest : public ::testing::Test, public vek_test::GldSetup {
protected:
    // Both levels are imported from the same data. The tests light m_level through the effects and
    // m_reference by calling addDynamicLight() directly, so any difference comes from the
    // arguments the effects pass.
    void SetUp() override
    {
        gld_writer::Level data = vek_test::gldRoomLevel();
        data.fill(0, 0, 31, 31, 1);
        ASSERT_TRUE(import(m_level, data));
        ASSERT_TRUE(import(m_reference, data));
    }

    // The two levels' light, cell by cell.
    void expectSameLight()
    {
        // The sizes must agree before the loop indexes both arrays. The array is empty until the
        // first light is added, which the rocket check below makes use of.
        ASSERT_EQ(m_level.m_dynamicLight.getSize(), m_reference.m_dynamicLight.getSize());
        for (uint32_t cell = 0; cell < m_level.m_dynamicLight.getSize(); ++cell) {
            const V3& got = m_level.m_dynamicLight.m_data[cell];
            const V3& expected = m_reference.m_dynamicLight.m_data[cell];
            // Exact comparison on purpose: equal arguments go through the same code, so even a
            // difference in the last bit means that the effects passed something else.
            ASSERT_TRUE(got.x == expected.x && got.y == expected.y && got.z == expected.z) << cell;
        }
    }

    GLDLevel m_level;
    GLDLevel m_reference;
    CombatEffects m_effects;
};

TEST_F(CombatLightTest, BoltsAndLiveExplosionsLightTheLevel)
{
    const V3 p(10.5f, 1.0f, -10.5f);
    m_effects.addBoltLight(m_level, 0, p, 0.3f, 0.5f);
    EXPECT_EQ(m_level.m_dynamicLight.getSize(), 0u) << "the rocket casts no light";
    // The last argument fades the flame's light. At 0.25 the smoothstep is (3 - 0.5) * 0.0625 =
    // 0.156, which leaves 0.84 of the strength 0.11.
    m_effects.addBoltLight(m_level, 3, p, 0.3f, 0.25f);
    m_reference.addDynamicLight(p, V3(1.0f, 0.41f, 0.08f), 1.5f, 0.11f * (1.0f - (3.0f - 0.5f) * 0.0625f));
    // The fourth argument is the bolt's age, and it drives the flicker: the reference uses sin(23
    // * 0.3) and nothing of the 0.5.
    m_effects.addBoltLight(m_level, 9, p, 0.3f, 0.5f);
    m_reference.addDynamicLight(p, V3(0.57f, 1.0f, 0.19f), 2.35f, 0.38f * (0.94f + 0.06f * std::sin(23.0f * 0.3f)));
    expectSameLight();

    // Live impact at p = 0.5, an explosion at its last instant, a blast whose
    // age equals its lifetime (no light), a flash and a future impact.
    const int64_t now = 10 * kSecond;
    // 90 ms into a life of 180 ms gives x = 0.5, where the falloff is one half, so the reference
    // light has strength 0.13. The sparks thrown along with it must add no light of their own.
    m_effects.spawnImpact(1, V3(12.5f, 1, -12.5f), V3(0, 1, 0), now - 90000000);
    m_effects.spawnImpact(2, V3(14.5f, 1, -14.5f), V3(0, 1, 0), now - 319000000);
    // 530 ms is the blast's full lifetime. Nothing is added to the reference for it, for the flash
    // or for the impact in the future, so light from any of these three fails the comparison.
    m_effects.spawnBlast(V3(16.5f, 1, -16.5f), now - 530000000, 1.0f);
    m_effects.spawnMuzzleFlash(1, V3(18.5f, 1, -18.5f), V3(1, 0, 0), false, now);
    m_effects.spawnImpact(4, V3(20.5f, 1, -20.5f), V3(0, 1, 0), now + kSecond);
    m_effects.addEffectLights(m_level, now);
    // The falloff with its ends clamped: full strength below 0 and nothing from 1 on, so that a
    // light never comes back after its life.
    const auto fall = [](float x) { return x < 0 ? 1.0f : (x < 1 ? 1.0f - (3 - 2 * x) * x * x : 0.0f); };
    // Divided as double and only then narrowed to float. The exact comparison needs the age
    // rounded in the same way as in the code under test.
    const float impactAge = float(double(90000000) / 1e9);
    m_reference.addDynamicLight(V3(12.5f, 1, -12.5f), V3(1.0f, 0.43f, 0.10f), 1.65f, 0.26f * fall(impactAge / 0.18f));
    const float explosionAge = float(double(319000000) / 1e9);
    m_reference.addDynamicLight(V3(14.5f, 1, -14.5f), V3(0.55f, 1.0f, 0.18f), 2.85f,
                                0.57f * fall(explosionAge / 0.32f));
    expectSameLight();
}

// Two tests in turn, the frustum planes and then the level's cells. The test switches them off one
// at a time, so its later steps depend on the state that the earlier ones left behind.
TEST(CombatVisibilityTest, FrustumThenCells)
{
    CombatEffects effects;
    EXPECT_TRUE(effects.isVisible(V3(-500, 0, 0), 0.1f)) << "no visibility yet";
    auto visibility = std::make_unique<quorvantis::LevelVisibility>();
    // Only cell (row 10, column 20) is visible.
    vek_test::openCombatVisibility(*visibility, [](uint32_t p_cell) { return p_cell == 10 * 128 + 20; });
    // A borrowed pointer; the LevelVisibility has to stay alive while isVisible() is called.
    effects.m_visibility = visibility.get();
    EXPECT_TRUE(effects.isVisible(V3(20.5f, 1, -10.5f), 0.1f));
    EXPECT_FALSE(effects.isVisible(V3(22.5f, 1, -10.5f), 0.1f));
    // 21.5 - 0.6 = 20.9 falls in column 20, so touching one visible cell is enough. The box before
    // this one stays within column 22.
    EXPECT_TRUE(effects.isVisible(V3(21.5f, 1, -10.5f), 0.6f)) << "the box reaches into the visible cell";
    EXPECT_TRUE(effects.isVisible(V3(21.0f + 0.0001f, 1, -10.5f), 0.0f)) << "the cell margin";
    EXPECT_FALSE(effects.isVisible(V3(-5, 1, 5), 0.5f)) << "outside the grid";
    // A plane x <= 21 (-x + 21 >= 0): the corner rule keeps a box reaching back.
    visibility->viewFrustum[0] = -1.0;
    // Elements 0 to 3 hold one plane as a, b, c, d, and a point is inside when a * x + b * y + c *
    // z + d >= 0. With half-size 0.4 the nearest corner is at x = 21.1 and outside; with 0.6 it is
    // at 20.9 and inside.
    visibility->viewFrustum[3] = 21.0;
    EXPECT_FALSE(effects.isVisible(V3(21.5f, 1, -10.5f), 0.4f));
    EXPECT_TRUE(effects.isVisible(V3(21.5f, 1, -10.5f), 0.6f));
    // isValid 0 skips the cells, not the planes.
    visibility->isValid = 0;
    EXPECT_TRUE(effects.isVisible(V3(21.0009f, 1, -10.5f), 0.0f)) << "within the 0.001 tolerance";
    EXPECT_FALSE(effects.isVisible(V3(21.0011f, 1, -10.5f), 0.0f));
    // Far from the one visible cell, so it passes only because the cells are skipped. The next
    // point lies beyond x = 21 and shows that the plane still counts.
    EXPECT_TRUE(effects.isVisible(V3(5.5f, 1, -50.5f), 0.1f));
    EXPECT_FALSE(effects.isVisible(V3(25.5f, 1, -50.5f), 0.1f));
    // frameNumber 0 skips both.
    visibility->isValid = 1;
    // isValid was put back to 1 first, so this shows that frameNumber 0 is enough on its own to
    // let everything through.
    visibility->frameNumber = 0;
    EXPECT_TRUE(effects.isVisible(V3(25.5f, 1, -50.5f), 0.1f));
}

// Quads of single effects and bolts on the CPU (embedded atlas, camera
// looking down -z).
class CombatDrawingTest : public ::testing::Test, public vek_test::GraphicsContextSetup {
protected:
    // Fills in the atlas layout only, so drawEffect() and drawBolt() can be checked through the
    // quads they append without a device.
    void SetUp() override { vek_test::layOutCombatEffectsForCpu(m_effects); }

    // Quads pile up across draw calls in the order drawn. A test that draws again clears m_quads
    // first, or its indices would still refer to the earlier quads.
    const std::vector<vek::BillboardBatch::Quad>& quads() const { return m_effects.m_batch.m_quads; }
    int frameOf(size_t p_quad) const { return vek_test::combatFrameOfQuad(m_effects, quads()[p_quad]); }
    int tileOf(size_t p_quad) const { return vek_test::combatTileOfQuad(m_effects, quads()[p_quad]); }

    // The age is a separate argument of drawEffect(), so spawnTime can stay 0. The tests choose
    // the lifetime to get a handy phase p = age / lifetime, and the velocity along x makes the
    // movement visible in the position.
    Effect effect(uint32_t p_kind, float p_lifetime, float p_size) const
    {
        Effect e{};
        e.kind = p_kind;
        e.position = V3(2, 1, -6);
        e.velocity = V3(1, 0, 0);
        e.colour = vek::ColorRGBA<float>(0.5f, 0.25f, 1.0f, 1.0f);
        e.lifetime = p_lifetime;
        e.size = p_size;
        e.angle = 0.3f;
        return e;
    }

    CombatEffects m_effects;
};

// An age of 0.05 out of 0.2 gives p = 0.25 and s = (0.78 + 0.13) * 0.5 = 0.455. The glow is then
// 1.092 wide with alpha 0.36. Its x of 2.05 is the start plus velocity times age.
TEST_F(CombatDrawingTest, FlashesAndImpactsAreAGlowAndTwoSparkles)
{
    m_effects.drawEffect(effect(CombatEffects::IMPACT, 0.2f, 0.5f), 0.05f);
    ASSERT_EQ(quads().size(), 3u);
    const float p = 0.25f, q = 0.75f, s = (0.78f + 0.52f * p) * 0.5f;
    EXPECT_EQ(std::vector<int>({tileOf(0), tileOf(1), tileOf(2)}), std::vector<int>({0, 2, 2}));
    EXPECT_FLOAT_EQ(quads()[0].size.x, 2.4f * s);
    EXPECT_FLOAT_EQ(quads()[0].colour.a, 0.48f * q);
    EXPECT_FLOAT_EQ(quads()[1].size.y, s);
    EXPECT_EQ(quads()[1].angle, 0.3f);
    EXPECT_FLOAT_EQ(quads()[2].size.x, 0.6f * s);
    EXPECT_EQ(quads()[2].colour.g, 0.96f);
    EXPECT_FLOAT_EQ(quads()[2].angle, 0.5f);
    expectV3(quads()[0].position, V3(2.05f, 1, -6));
}

// Group 12 of the embedded atlas is frames 26 to 30. The phases sit on either side of the steps: 5
// * 0.39 = 1.95 still shows frame 27, while 5 * 0.61 = 3.05 already shows frame 29.
TEST_F(CombatDrawingTest, EmbeddedBlastStepsThroughGroupTwelve)
{
    for (const float p : {0.0f, 0.1f, 0.39f, 0.61f, 0.79f, 0.81f, 0.99f}) {
        SCOPED_TRACE(p);
        m_effects.m_batch.m_quads.clear();
        m_effects.drawEffect(effect(CombatEffects::BLAST, 0.5f, 1.2f), p * 0.5f);
        ASSERT_EQ(quads().size(), 2u);
        EXPECT_EQ(tileOf(0), 0);
        EXPECT_FLOAT_EQ(quads()[0].size.x, 2.4f * 1.2f);
        const float pp = (p * 0.5f) / 0.5f;
        // The limit of 4 keeps the index inside the five frames as the phase nears 1.
        EXPECT_EQ(frameOf(1), 26 + std::min(int(5 * pp), 4));
        // The fade starts at phase 0.6. At 0.81, x is 0.525 and the alpha about 0.46; before 0.6,
        // x is negative and the alpha stays at 1.
        const float x = (pp - 0.6f) / 0.4f;
        const float fade = x < 0 ? 1.0f : 1.0f - (3 - 2 * x) * x * x;
        EXPECT_NEAR(quads()[1].colour.a, fade, 1e-6f);
        // Standing on P - (0, H / 2, 0): its centre at P.y - H / 2 + H / 2 (anchor 0).
        EXPECT_NEAR(quads()[1].position.y, 1.0f, 1e-5f);
    }
    // The explosion (group 11) at its end: the last frame, faded out.
    m_effects.m_batch.m_quads.clear();
    m_effects.drawEffect(effect(CombatEffects::EXPLOSION, 0.32f, 0.6f), 0.32f);
    ASSERT_EQ(quads().size(), 2u);
    // At phase 1 an unlimited index would be 19 + 7 = 26, the first frame of the next group, so it
    // has to stop at 25.
    EXPECT_EQ(frameOf(1), 25);
    EXPECT_NEAR(quads()[1].colour.a, 0.0f, 1e-6f);
}

// With m_fullAtlas set, explosions blend from frame to frame instead of stepping. Nine frames have
// eight gaps, so x = 8 * p; a frame stands alone for the first 0.42 of a gap and then fades into
// the next one.
TEST_F(CombatDrawingTest, FullAtlasCrossFadesExplosionFrames)
{
    // The layout of the files: group 12 = frames 9 to 17 over 1280 x 1056.
    m_effects.m_fullAtlas = 1;
    m_effects.m_atlasWidth = 1280;
    m_effects.m_atlasHeight = 1056;
    m_effects.m_tileRow = 1024;
    m_effects.m_frames.assign(18, CombatEffects::Frame{1, 1, 254, 254, 127, 0});
    // Gives each frame its own cell. frameOf() finds a frame from the quad, so identical
    // rectangles could not be told apart.
    for (uint32_t n = 0; n < 18; ++n) {
        m_effects.m_frames[n].x = 256 * (n % 5) + 1;
        m_effects.m_frames[n].y = 256 * (n / 5) + 1;
    }
    m_effects.m_groups[12] = {9, 9};
    // p = 0.3: x = 2.4, i = 2, t = (0.4 - 0.42) / 0.58 < 0: frame 11 alone;
    // p = 0.35: x = 2.8, t = (0.8 - 0.42) / 0.58.
    m_effects.drawEffect(effect(CombatEffects::BLAST, 1.0f, 1.0f), 0.3f);
    ASSERT_EQ(quads().size(), 2u);
    EXPECT_EQ(frameOf(1), 11);
    EXPECT_FLOAT_EQ(quads()[1].size.y, 1.18f * 255.0f / 254.0f);
    m_effects.m_batch.m_quads.clear();
    m_effects.drawEffect(effect(CombatEffects::BLAST, 1.0f, 1.0f), 0.35f);
    ASSERT_EQ(quads().size(), 3u);
    // 0.38 / 0.58 is about 0.655, and the smoothstep k about 0.725. The outgoing frame gets 0.275
    // and the incoming one 0.725, so the two alphas add up to 1.
    const float t = (8.0f * 0.35f - 2.0f - 0.42f) / 0.58f;
    const float k = (3 - 2 * t) * t * t;
    EXPECT_EQ(std::vector<int>({frameOf(1), frameOf(2)}), std::vector<int>({11, 12}));
    EXPECT_NEAR(quads()[1].colour.a, 1.0f - k, 1e-5f);
    EXPECT_NEAR(quads()[2].colour.a, k, 1e-5f);
}

// Half way through its life the spark has risen 2 * 0.1 = 0.2 and fallen back by 0.031. The puff
// is drawn at an age equal to its lifetime, where the frame index must stay inside the group and
// the alpha reach 0.
TEST_F(CombatDrawingTest, SparksFallAsStreaksAndPuffsAnimate)
{
    Effect spark = effect(CombatEffects::SPARK, 0.2f, 0.1f);
    spark.velocity = V3(0, 2, 0);
    m_effects.drawEffect(spark, 0.1f);
    ASSERT_EQ(quads().size(), 1u);
    EXPECT_EQ(tileOf(0), 1);
    expectV3(quads()[0].position, V3(2, 1 + 0.2f - 0.031f, -6));
    EXPECT_FLOAT_EQ(quads()[0].colour.a, 0.25f);
    EXPECT_FLOAT_EQ(quads()[0].size.x, 0.062f);
    EXPECT_FLOAT_EQ(quads()[0].size.y, (1.75f - 0.275f) * 0.1f);
    // Still rising: upright (the streak tile runs along the quad's height).
    EXPECT_EQ(std::fabs(quads()[0].angle), 0.0f);

    m_effects.m_batch.m_quads.clear();
    m_effects.drawEffect(effect(CombatEffects::PUFF, 0.15f, 0.35f), 0.15f);
    ASSERT_EQ(quads().size(), 1u);
    EXPECT_EQ(frameOf(0), 25) << "phase 1: the group's last frame";
    EXPECT_EQ(quads()[0].colour.a, 0.0f);
    EXPECT_EQ(quads()[0].angle, 0.3f);
}

// A player shot starts 0.105 below the aim line and rises onto it over the first 1.25 of its
// flight. Enemy bolts are drawn on the line from the start.
TEST_F(CombatDrawingTest, PlayerShotsRiseOntoTheAimLine)
{
    const V3 p(4, 1, -8), d(0, 0, -1);
    m_effects.drawBolt(1, p, d, true, 0.2f, 0.1f);
    EXPECT_TRUE(quads().empty()) << "a player shot that has flown 0.2 shows nothing";

    m_effects.drawBolt(1, p, d, true, 0.6f, 0.1f);
    // Glow, head, and the trail glows with C + 0.24 < 0.6: C = 0.115, 0.23, 0.345.
    ASSERT_EQ(quads().size(), 5u);
    // 0.6 / 1.25 = 0.48, where the smoothstep is 0.47, so 53 percent of the offset is left and the
    // bolt hangs about 0.056 low.
    const float dy = -0.105f * (1.0f - (3 - 2 * 0.48f) * 0.48f * 0.48f);
    expectV3(quads()[0].position, V3(4, 1 + dy, -8));
    // The head alternates between frames 2 and 3, changing 15 times in a unit of age: int(1.5) % 2
    // = 1 selects frame 3.
    EXPECT_EQ(frameOf(1), 2 + int(15 * 0.1f) % 2);
    EXPECT_FLOAT_EQ(quads()[0].size.x, 2 * 0.22f);
    EXPECT_EQ(quads()[1].angle, 0.0f) << "no wobble with the embedded atlas";
    const float c1 = 0.46f * 0.25f;
    // Each trail glow uses the offset for the distance flown at its own place, here 0.485, and not
    // the head's. That makes the trail curve along the path the shot took.
    const float x1 = (0.6f - c1) / 1.25f;
    expectV3(quads()[2].position, V3(4, 1 - 0.105f * (1.0f - (3 - 2 * x1) * x1 * x1), -8 + c1), 1e-6f);
    // Trail glows weaken one after another: the first has the factor 0.8 and the third, quad 4,
    // has 0.4 in its size.
    EXPECT_FLOAT_EQ(quads()[2].colour.a, 0.63f * 0.8f);
    EXPECT_FLOAT_EQ(quads()[4].size.x, (0.28f + 0.44f * 0.4f) * 0.22f);

    m_effects.m_batch.m_quads.clear();
    m_effects.drawBolt(1, p, d, true, 1.25f, 0.1f);
    // Glow, head and four trail glows. The spacing of 0.115 would leave room for more at this
    // distance, so four is the limit.
    ASSERT_EQ(quads().size(), 6u);
    expectV3(quads()[0].position, p);
    expectV3(quads()[1].position, p);

    // An enemy bolt has no offset; its trail stops where it has flown.
    m_effects.m_batch.m_quads.clear();
    m_effects.drawBolt(9, p, d, false, 0.2f, 0.5f);
    // Without the 0.24 that a player's trail keeps clear, the glows only have to lie within the
    // distance flown; a third one at 0.285 would be behind the muzzle.
    ASSERT_EQ(quads().size(), 4u) << "C = 0.095 and 0.19 < 0.2";
    expectV3(quads()[0].position, p);
    EXPECT_EQ(frameOf(1), 17);
}

// drawBolt() only records the rocket's matrix and appends sprites. The model itself is drawn in
// endFrame(), once for each recorded transform.
TEST_F(CombatDrawingTest, RocketsArePlacedWithTheirExhaust)
{
    const V3 p(4, 1, -8), d(0, 0, -1);
    m_effects.drawBolt(0, p, d, false, 0.3f, 0.5f);
    ASSERT_EQ(m_effects.m_rocketTransforms.size(), 1u);
    // Elements 12 to 14 hold the translation, so this is the rocket's x.
    EXPECT_EQ(m_effects.m_rocketTransforms[0].v[12], 4.0f);
    // Two glows at the tail, and exhaust puffs while 0.035 i + 0.104 < 0.16.
    ASSERT_EQ(quads().size(), 3u);
    expectV3(quads()[0].position, V3(4, 1, -8 + 0.104f + 0.013f));
    EXPECT_EQ(quads()[0].size.x, 0.12f);
    EXPECT_EQ(quads()[1].size.x, 0.066f);
    EXPECT_FLOAT_EQ(quads()[2].size.x, 0.09f);
    // The flicker is a weighted sum of two sines and stays between -1 and 1, so the factor 0.88 +
    // 0.12 * e lies between 0.76 and 1.
    const float e = 0.65f * std::sin(31.0f * 0.5f) + 0.35f * std::sin(57.0f * 0.5f + 1.3f);
    EXPECT_FLOAT_EQ(quads()[2].colour.a, 0.51f * (0.88f + 0.12f * e));
    EXPECT_FLOAT_EQ(quads()[2].colour.g, 0.24f + 0.28f);
    m_effects.m_batch.m_quads.clear();
    m_effects.drawBolt(0, p, d, false, 5.0f, 0.5f);
    // Two glows and five puffs: a long flight does not lengthen the exhaust any further.
    EXPECT_EQ(quads().size(), 7u);
}

// The arguments after the direction are the distance flown, the fraction of the flight that is
// over, and an angle that offsets the swirl. The first two limits hide the bolt near the muzzle
// and at its end.
TEST_F(CombatDrawingTest, FlameBoltsFadeInAndOut)
{
    const V3 p(4, 1, -8), d(1, 0, 0);
    m_effects.drawFlameBolt(p, d, 0.25f, 0.1f, 0.0f);
    EXPECT_TRUE(quads().empty()) << "hidden before it has flown 0.26";
    m_effects.drawFlameBolt(p, d, 3.0f, 1.0f, 0.0f);
    EXPECT_TRUE(quads().empty()) << "gone at the end of its flight";
    m_effects.drawFlameBolt(p, d, 0.9f, 0.3f, 0.5f);
    ASSERT_FALSE(quads().empty());
    // side = (0, 0, -1); O = (0, -0.25, -0.3).
    const float s = (3 - 2 * 0.3f) * 0.3f * 0.3f;
    // The bolt swirls by four radians over its flight, with the last argument as the starting
    // angle. As s grows from 0 to 1 the swirl replaces the start offset of 0.25 down and 0.3 to
    // the side; here s is 0.216.
    const float sn = std::sin(4 * 0.3f + 0.5f), cs = std::cos(4 * 0.3f + 0.5f);
    expectV3(quads()[0].position,
             V3(4, 1 - 0.25f * (1 - s) + (0.05f + 0.06f * cs) * s, -8 - 0.3f * (1 - s) - 0.12f * s * sn), 1e-6f);
    // The size grows from 0.32 to 0.75 and gets there at 0.76 of the flight. At 0.3 it is about
    // 0.47.
    const float size = 0.32f + 0.43f * (3 - 2 * (0.3f / 0.76f)) * (0.3f / 0.76f) * (0.3f / 0.76f);
    // Phase 0.384: frames 21 and 22 of group 11 (x = 2.304).
    ASSERT_EQ(quads().size(), 2u);
    EXPECT_EQ(std::vector<int>({frameOf(0), frameOf(1)}), std::vector<int>({21, 22}));
    const CombatEffects::Frame& first = m_effects.m_frames[21];
    // The quad is one texel taller than its frame, which is why the height is scaled by (height +
    // 1) / height.
    EXPECT_FLOAT_EQ(quads()[0].size.y, float(first.height + 1) * size / float(first.height));
    // The two blended frames share one opacity, so the blending itself does not make the flame
    // pulse.
    EXPECT_NEAR(quads()[0].colour.a + quads()[1].colour.a, 0.7f, 1e-5f);
    // Straight up, the side is the view's right axis.
    m_effects.m_batch.m_quads.clear();
    // A cross product of the direction with the vertical has no length here, so another axis must
    // stand in. At fraction 0 the whole start offset applies, hence 4.3 and 0.75.
    m_effects.drawFlameBolt(p, V3(0, 1, 0), 0.9f, 0.0f, 0.0f);
    ASSERT_FALSE(quads().empty());
    expectV3(quads()[0].position, V3(4.3f, 0.75f, -8));
}

// Whole frames through a context on the recording device.
class CombatFrameTest : public ::testing::Test, public vek_test::CombatContextSetup {
protected:
    // The -1 tells the view matrix from a plain identity, so the test can see that beginFrame()
    // really copied it into the float environment matrix.
    void SetUp() override
    {
        m_view.setIdentity();
        m_view.v[5] = -1.0;
        m_projection.setIdentity();
    }

    // A frame runs begin(), the bolt draws and then endFrame(), which returns the layer. begin()
    // also drops expired effects and prepares what is not ready yet.
    bool begin(int64_t p_now) { return m_effects.beginFrame(context(), nullptr, &m_view, &m_projection, p_now); }

    // 26 effects: the explosion and the impact with four sparks each, the blast with fourteen, and
    // one flash.
    void spawnEverything(int64_t p_now)
    {
        m_effects.spawnImpact(2, V3(1, 1, -5), V3(0, 0, 1), p_now);
        m_effects.spawnImpact(1, V3(-1, 1, -5), V3(0, 0, 1), p_now);
        m_effects.spawnBlast(V3(0, 0, -7), p_now, 1.0f);
        m_effects.spawnMuzzleFlash(4, V3(0, 1, -3), V3(0, 0, -1), false, p_now);
    }

    void drawBolts(float p_age)
    {
        m_effects.drawBolt(0, V3(0, 1, -4), V3(0, 0, -1), false, 1.0f, p_age);
        m_effects.drawBolt(0, V3(1, 1, -4), V3(0, 0, -1), false, 1.0f, p_age);
        m_effects.drawBolt(4, V3(0, 1, -6), V3(0, 0, -1), true, 1.0f, p_age);
        m_effects.drawFlameBolt(V3(0, 1, -6), V3(0, 0, -1), 1.0f, 0.4f, 0.2f);
    }

    // Matched against the log as whole text including the function's signature, so renaming
    // prepare() or changing its parameters means changing these two strings.
    const std::string kSpritesWarning =
        "WARN  Quorvantis bool quorvantis::CombatEffects::prepare(vek::IGraphicsContext&) - Unable to prepare "
        "Quorvantis combat sprites";
    const std::string kRocketWarning =
        "WARN  Quorvantis bool quorvantis::RocketModel::prepare(vek::IGraphicsContext&) - Unable to prepare "
        "Quorvantis rocket model";

    vek::Matrix4x4<double> m_view;
    vek::Matrix4x4<double> m_projection;
    CombatEffects m_effects;
};

TEST_F(CombatFrameTest, OneLayerWithRocketsAndOneSpriteDraw)
{
    const int64_t now = 3 * kSecond;
    spawnEverything(now);
    // Prepared ahead of clearCalls(), so the counts below hold only the calls of the frame and not
    // the creation of textures and buffers.
    ASSERT_TRUE(m_effects.prepare(context())) << logText();
    device().clearCalls();
    ASSERT_TRUE(begin(now + 50000000));
    EXPECT_EQ(m_effects.m_environment.m_worldViewMatrix.v[5], -1.0f);
    drawBolts(0.2f);
    vek_test::Owned<vek::IDraw3DRenderingLayer> layer(m_effects.endFrame(context()));
    ASSERT_NE(layer.get(), nullptr) << logText();
    EXPECT_EQ(deviceCalls("beginCommandBuffer3D"), 1u);
    EXPECT_EQ(deviceCalls("cmdDraw3DVertexBuffer"), 3u) << "two rockets and the sprites";
    EXPECT_EQ(deviceCalls("updateDeviceVertexBufferSubData"), 1u);
    const size_t quads = m_effects.m_batch.m_quads.size();
    EXPECT_GT(quads, 20u);
    // 144 bytes for each quad: the upload covers the quads of this frame and not the whole
    // capacity of the buffer.
    EXPECT_EQ(lastDeviceCall("updateDeviceVertexBufferSubData")->m_count, quads * 144);

    // A warm frame keeps every vector's storage.
    const size_t quadCapacity = m_effects.m_batch.m_quads.capacity();
    const size_t rocketCapacity = m_effects.m_rocketTransforms.capacity();
    const size_t effectCapacity = m_effects.m_effects.capacity();
    // Equal capacities could hide a buffer that was freed and allocated again at the same size, so
    // the addresses are compared as well.
    const auto* quadData = m_effects.m_batch.m_quads.data();
    const auto* vertexData = m_effects.m_batch.m_vertices.data();
    ASSERT_TRUE(begin(now + 60000000));
    drawBolts(0.21f);
    vek_test::Owned<vek::IDraw3DRenderingLayer> second(m_effects.endFrame(context()));
    ASSERT_NE(second.get(), nullptr);
    EXPECT_EQ(m_effects.m_batch.m_quads.capacity(), quadCapacity);
    EXPECT_EQ(m_effects.m_batch.m_quads.data(), quadData);
    EXPECT_EQ(m_effects.m_batch.m_vertices.data(), vertexData);
    EXPECT_EQ(m_effects.m_rocketTransforms.capacity(), rocketCapacity);
    EXPECT_EQ(m_effects.m_effects.capacity(), effectCapacity);

    // Nothing left to show: no layer.
    device().clearCalls();
    // Ten seconds on, all effects have expired and no bolts are drawn. endFrame() must then return
    // null without opening a command buffer.
    ASSERT_TRUE(begin(now + 10 * kSecond));
    EXPECT_TRUE(m_effects.m_effects.empty());
    EXPECT_EQ(m_effects.endFrame(context()), nullptr);
    EXPECT_EQ(deviceCalls("beginCommandBuffer3D"), 0u);
}

TEST_F(CombatFrameTest, EffectsExpireWhenTheirAgeReachesTheLifetime)
{
    ASSERT_TRUE(m_effects.prepare(context()));
    m_effects.spawnMuzzleFlash(1, V3(0, 1, -3), V3(0, 0, -1), false, kSecond);
    // Spawned one nanosecond later, so that at the second begin(), 180000001 ns after the flash,
    // its age is exactly its lifetime of 0.18.
    m_effects.spawnImpact(1, V3(0, 1, -3), V3(0, 0, 1), kSecond + 1);
    ASSERT_TRUE(begin(kSecond + 75000000));
    ASSERT_FALSE(m_effects.m_effects.empty());
    EXPECT_EQ(m_effects.m_effects[0].kind, CombatEffects::IMPACT) << "the flash's age equals its lifetime";
    ASSERT_TRUE(begin(kSecond + 180000001));
    // Sparks have lifetimes of their own and may or may not be left at this point; what matters is
    // that neither the flash nor the impact is.
    for (const Effect& effect : m_effects.m_effects) {
        EXPECT_EQ(effect.kind, CombatEffects::SPARK);
    }
}

// A failed preparation is remembered in m_spritesAttempted, so the four frames and the extra
// prepare() give one warning each for the sprites and the rocket, not five.
TEST_F(CombatFrameTest, RefusedDeviceMaterialsWarnOnceAndKeepTheRuntime)
{
    device().m_refuseDeviceMaterial = true;
    spawnEverything(kSecond);
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_FALSE(begin(kSecond + frame * 10000000));
    }
    EXPECT_FALSE(m_effects.prepare(context()));
    EXPECT_EQ(countInLog(kSpritesWarning), 1u) << logText();
    EXPECT_EQ(countInLog(kRocketWarning), 1u) << logText();
    EXPECT_EQ(deviceCalls("beginCommandBuffer3D"), 0u);
    // Spawning and the effects list still work.
    const size_t before = m_effects.m_effects.size();
    m_effects.spawnImpact(5, V3(0, 1, -3), V3(0, 0, 1), kSecond);
    // One explosion and the nine sparks of kind 5.
    EXPECT_EQ(m_effects.m_effects.size(), before + 10);

    // A new directory releases; the next prepare builds again from its files.
    device().m_refuseDeviceMaterial = false;
    vek_test::TemporaryDirectory directory;
    vek_test::writeFlatCombatSheets(directory, true);
    m_effects.setDataDirectory(vek::String(directory.directory().c_str()));
    // The release takes the live effects with it and resets m_spritesAttempted to 0, which is what
    // allows another attempt after the failure.
    EXPECT_TRUE(m_effects.m_effects.empty());
    EXPECT_EQ(m_effects.m_spritesAttempted, 0);
    ASSERT_TRUE(begin(2 * kSecond)) << logText();
    EXPECT_EQ(m_effects.m_fullAtlas, 1);
    EXPECT_EQ(m_effects.m_atlasWidth, 1280u);
    EXPECT_TRUE(m_effects.m_rocketModel.isReady());
    EXPECT_EQ(countInLog(kSpritesWarning), 1u);
    // The same directory again changes nothing.
    m_effects.setDataDirectory(vek::String(directory.directory().c_str()));
    // Still 1, so the call returned without releasing; otherwise setting the same path again would
    // throw away a finished atlas.
    EXPECT_EQ(m_effects.m_spritesAttempted, 1);
    m_effects.release();
    EXPECT_EQ(m_effects.m_batch.m_capacity, 0u);
    EXPECT_FALSE(m_effects.m_rocketModel.isReady());
}

TEST_F(CombatFrameTest, RocketsWithoutAModelStillShowTheirExhaust)
{
    // Sprites ready, the rocket's buffers refused after them.
    ASSERT_TRUE(m_effects.prepare(context()));
    // Only the model is dropped. The sprites stay ready, so begin() has just the rocket to build,
    // fails at that and must still return true.
    m_effects.m_rocketModel.release();
    device().m_refuseOtherCreates = true;
    ASSERT_TRUE(begin(kSecond));
    m_effects.drawBolt(0, V3(0, 1, -4), V3(0, 0, -1), false, 1.0f, 0.2f);
    device().clearCalls();
    vek_test::Owned<vek::IDraw3DRenderingLayer> layer(m_effects.endFrame(context()));
    // Lifted before the ASSERT can leave the test, so the device does not stay in its refusing
    // state.
    device().m_refuseOtherCreates = false;
    ASSERT_NE(layer.get(), nullptr);
    EXPECT_EQ(deviceCalls("cmdDraw3DVertexBuffer"), 1u) << "the exhaust sprites only";
    EXPECT_EQ(countInLog(kRocketWarning), 1u);
}

}  // namespace test_combat_effects
