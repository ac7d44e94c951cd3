// The effect stage of the per-frame update: doors, one-shot movers, lifts,
// linked and blinking lights, then their displacements and light copied
// into the blocks.
#include "game/level/quorvantis_gld_effects.h"

#include "game/level/quorvantis_gld_format.h"
#include "game/level/quorvantis_gld_level.h"
#include "vek_common/base/vek_log.h"

namespace {

constexpr double NANOSECONDS_PER_SECOND = 1000000000.0;

// Nothing in this stage leaves GLD_STATE_REST or GLD_STATE_DONE; an effect moves again only once
// its state is set to GLD_STATE_START from outside. One-shot movers also end for good in
// GLD_STATE_WAIT, which only doors and lifts leave by time.
enum GLDEffectStateEnum : uint8_t {
    GLD_STATE_REST = 0,
    GLD_STATE_START = 1,
    GLD_STATE_OUT = 2,
    GLD_STATE_WAIT = 3,
    GLD_STATE_BACK = 4,
    GLD_STATE_DONE = 5,
    GLD_STATE_HELD = 6,
    GLD_STATE_BACK_RESTART = 7,
    GLD_STATE_OUT_AGAIN = 8
};

// Advances one effect to one point in time. It is built anew for each effect and update and keeps
// nothing itself: all progress lives in the effect's state, stateTime and position.
class EffectStep {
public:
    EffectStep(GLDEffect& p_effect, int64_t p_time, void (*p_sound)(int32_t))
        : m_effect(p_effect), m_time(p_time), m_sound(p_sound)
    {
    }

    // Movers run at 50 units a second, a unit being 1/64 cell, so a travel of 1 (64 units) takes
    // 1.28 seconds. The times are subtracted as integers first, which keeps large clock values
    // exact.
    float ticks() const { return float(double(m_time - m_effect.stateTime) * 50.0 / NANOSECONDS_PER_SECOND); }
    double seconds() const { return double(m_time - m_effect.stateTime) / NANOSECONDS_PER_SECOND; }
    float full() const { return 64.0f * m_effect.travel; }

    // Restarts the state's clock, so ticks() and seconds() count from this update. Sound 1 goes
    // with the start of a movement and sound 2 with its end; a negative number is silent.
    void enter(uint8_t p_state, int32_t p_sound)
    {
        m_effect.state = p_state;
        m_effect.stateTime = m_time;
        sound(p_sound);
    }
    void sound(int32_t p_sound) const
    {
        if (p_sound >= 0 && m_sound != nullptr) {
            m_sound(p_sound);
        }
    }

    void door();
    void oneShot();
    void lift();

private:
    void advance();
    void retreat();

    GLDEffect& m_effect;
    int64_t m_time;
    void (*m_sound)(int32_t);
};

constexpr int32_t NO_SOUND = -1;

// The request is consumed at each update, so a body in the way must set it again before the next
// one to keep its effect.
void EffectStep::door()
{
    GLDEffect& e = m_effect;
    const bool request = e.triggerRequest != 0;
    e.triggerRequest = 0;
    // A plain door is not blocked by a body while it moves out; the other three types of the group
    // are.
    const bool blocked = request && e.type != EFFECT_TYPE_DOOR;
    switch (e.state) {
    case GLD_STATE_START:
        if (!blocked) {
            enter(GLD_STATE_OUT, 1);
        }
        break;
    case GLD_STATE_OUT:
        if (!blocked) {
            advance();
        } else if (e.position == 0.0f) {
            // Nothing has moved yet, so the effect goes back to waiting for the way to clear.
            enter(GLD_STATE_START, NO_SOUND);
        } else if (e.type == EFFECT_TYPE_CEIL_DOWN) {
            enter(GLD_STATE_BACK_RESTART, 1);
        } else {
            // The door stops where it is, and once the request is gone it runs back to 0 and
            // starts over.
            enter(GLD_STATE_HELD, 2);
        }
        break;
    case GLD_STATE_WAIT:
        if (request) {
            // Each request restarts the wait, so the door stays out until waitTime has passed
            // without one.
            e.stateTime = m_time;
        } else if (seconds() >= e.waitTime) {
            enter(GLD_STATE_BACK, 1);
        }
        break;
    case GLD_STATE_BACK:
    case GLD_STATE_BACK_RESTART:
        if (request && e.type != EFFECT_TYPE_CEIL_DOWN) {
            // A request during the return sends the door out again from where it stands, or
            // straight back to waiting if it has not moved yet. A descending ceiling ignores the
            // request and keeps retreating.
            if (e.position >= full()) {
                enter(GLD_STATE_WAIT, NO_SOUND);
            } else {
                enter(GLD_STATE_OUT_AGAIN, 1);
            }
        } else {
            retreat();
        }
        break;
    case GLD_STATE_HELD:
        if (!request) {
            enter(GLD_STATE_BACK_RESTART, 1);
        }
        break;
    case GLD_STATE_OUT_AGAIN:
        advance();
        break;
    default:
        break;
    }
}

// Adds only the time since the last update and then resets the clock, unlike oneShot() and lift(),
// which measure from the start of the movement. That lets a door reverse from a partial position
// without a jump.
void EffectStep::advance()
{
    GLDEffect& e = m_effect;
    const float travel = full();
    const float next = e.position + ticks();
    e.position = next < travel ? next : travel;
    e.stateTime = m_time;
    if (e.position >= travel) {
        // Without a positive waitTime the effect never returns, and a descending ceiling stays
        // down whatever its waitTime.
        const bool forGood = e.type == EFFECT_TYPE_CEIL_DOWN || !(e.waitTime > 0.0);
        enter(forGood ? GLD_STATE_DONE : GLD_STATE_WAIT, 2);
    }
    gldApplyDisplacement(e);
}

void EffectStep::retreat()
{
    GLDEffect& e = m_effect;
    e.position -= ticks();
    if (e.position < 0.0f) {
        e.position = 0.0f;
    }
    e.stateTime = m_time;
    if (e.position == 0.0f) {
        // A retreat caused by an obstacle ends in GLD_STATE_START, so the movement is tried again;
        // an ordinary return comes to rest.
        enter(e.state == GLD_STATE_BACK_RESTART ? GLD_STATE_START : GLD_STATE_REST, 2);
    }
    gldApplyDisplacement(e);
}

void EffectStep::oneShot()
{
    GLDEffect& e = m_effect;
    if (e.state == GLD_STATE_START) {
        enter(GLD_STATE_OUT, 1);
    } else if (e.state == GLD_STATE_OUT) {
        e.position = ticks();
        if (e.position >= full()) {
            e.position = full();
            // The state is set directly because no clock is needed any more: oneShot() does
            // nothing in this state.
            e.state = GLD_STATE_WAIT;
            sound(2);
        }
        gldApplyDisplacement(e);
    }
}

// Position is derived from the time since the movement began: out it is ticks(), back it is full()
// - ticks(). The sign turns it into a raised or lowered floor, and both ends are clamped before
// the state changes.
void EffectStep::lift()
{
    GLDEffect& e = m_effect;
    const float sign = e.type == EFFECT_TYPE_LIFT_UP ? 1.0f : -1.0f;
    switch (e.state) {
    case GLD_STATE_START:
        enter(GLD_STATE_OUT, 1);
        break;
    case GLD_STATE_OUT:
        e.position = ticks();
        if (e.position >= full()) {
            e.position = full();
            if (e.waitTime > 0.0) {
                e.state = GLD_STATE_WAIT;
                e.stateTime = m_time;
            } else {
                e.state = GLD_STATE_DONE;
            }
            sound(2);
        }
        e.floorDisplacement = sign * e.position;
        break;
    case GLD_STATE_WAIT:
        if (seconds() >= e.waitTime) {
            enter(GLD_STATE_BACK, 1);
        }
        break;
    case GLD_STATE_BACK:
        e.position = full() - ticks();
        e.floorDisplacement = sign * e.position;
        if (e.position <= 0.0f) {
            e.position = 0.0f;
            e.floorDisplacement = 0.0f;
            enter(GLD_STATE_REST, 2);
        }
        break;
    default:
        break;
    }
}

// The light follows how far the linked effect has moved: position 32 of travel 1 is a fraction of
// 0.5, so a lightLevel of 20 gives 10. That position may still be the previous update's, depending
// on the map's order. If the id is not found, lightAmount keeps its value.
void linkedLight(GLDLevel& p_level, GLDEffect& p_effect)
{
    auto it2 = p_level.m_effects.find(uint16_t(p_effect.linkedEffectId));
    if (it2 == p_level.m_effects.end()) {
        return;
    }
    VEK_ASSERT(it2->m_second != NULL);
    const GLDEffect& other = *it2->m_second;
    // A linked effect without travel (a light, a teleport, a door of no
    // height) gives no fraction rather than 0 / 0.
    const float travel = 64.0f * other.travel;
    const float fraction = travel != 0.0f ? other.position / travel : 0.0f;
    p_effect.lightAmount = fraction * float(p_effect.lightLevel);
}

}  // namespace

bool gldIsDoorGroup(uint32_t p_type)
{
    return p_type == EFFECT_TYPE_CEIL_DOWN || p_type == EFFECT_TYPE_DOOR || p_type == EFFECT_TYPE_DOOR2 ||
           p_type == EFFECT_TYPE_DOOR_DOWN;
}

bool gldIsMovingKind(uint32_t p_type)
{
    // The range test relies on the enum values from EFFECT_TYPE_CEIL_UP to EFFECT_TYPE_LIFT_DOWN
    // staying contiguous.
    return (p_type >= EFFECT_TYPE_CEIL_UP && p_type <= EFFECT_TYPE_LIFT_DOWN) || p_type == EFFECT_TYPE_DOOR_DOWN;
}

// Position is a distance from rest; the type alone decides which surface moves and in which
// direction. EFFECT_TYPE_DOOR2 moves both, so its gap grows by two units for each unit of
// position.
void gldApplyDisplacement(GLDEffect& p_effect)
{
    const float p = p_effect.position;
    switch (p_effect.type) {
    case EFFECT_TYPE_CEIL_UP:
        p_effect.ceilingDisplacement = p;
        break;
    case EFFECT_TYPE_FLOOR_UP:
    case EFFECT_TYPE_LIFT_UP:
        p_effect.floorDisplacement = p;
        break;
    case EFFECT_TYPE_CEIL_DOWN:
        p_effect.floorDisplacement = 0.0f;
        p_effect.ceilingDisplacement = -p;
        break;
    case EFFECT_TYPE_FLOOR_DOWN:
    case EFFECT_TYPE_LIFT_DOWN:
        p_effect.floorDisplacement = -p;
        break;
    case EFFECT_TYPE_DOOR:
        p_effect.floorDisplacement = 0.0f;
        p_effect.ceilingDisplacement = p;
        break;
    case EFFECT_TYPE_DOOR2:
        p_effect.floorDisplacement = -p;
        p_effect.ceilingDisplacement = p;
        break;
    case EFFECT_TYPE_DOOR_DOWN:
        p_effect.floorDisplacement = -p;
        p_effect.ceilingDisplacement = 0.0f;
        break;
    default:
        break;
    }
}

uint8_t gldBlinkOn(uint32_t p_id, int64_t p_elapsed)
{
    const double x = double(p_elapsed) * 5.0 / NANOSECONDS_PER_SECOND;
    int64_t slot = int64_t(x);
    // The cast rounds towards zero, so negative times go one slot lower: -0.1 seconds is x = -0.5,
    // slot -1, which wraps to 99 below.
    if (x < 0.0) {
        slot -= 1;
    }
    if (slot > 99) {
        slot %= 100;
    } else if (slot < 0) {
        slot = 99 - ((-slot - 1) % 100);
    }
    // Id and slot are only summed, so lights with consecutive ids show the same pattern one slot
    // apart: id 7 in slot 3 and id 8 in slot 2 both hash 10. The arithmetic needs unsigned
    // wrap-around.
    uint32_t n = p_id + uint32_t(slot);
    n = n ^ (n << 13);
    const uint32_t v = (n * n * 15731u + 789221u) * n + 1376312589u;
    // The hash is scaled to -5 up to 5 and the light is on where that truncates to 0, between -1
    // and 1, about a fifth of the range.
    const double scaled = double(int32_t(v)) / 2147483648.0 * 5.0;
    return int64_t(scaled) == 0 ? 1 : 0;
}

void GLDLevel::runEffects(int64_t p_time)
{
    for (auto it = m_effects.begin(); it != m_effects.end(); ++it) {
        VEK_ASSERT(it->m_second != NULL);
        GLDEffect& effect = *it->m_second;
        EffectStep step(effect, p_time, m_soundCallback);
        if (gldIsDoorGroup(effect.type)) {
            step.door();
        } else if (effect.type == EFFECT_TYPE_CEIL_UP || effect.type == EFFECT_TYPE_FLOOR_UP ||
                   effect.type == EFFECT_TYPE_FLOOR_DOWN) {
            step.oneShot();
        } else if (effect.type == EFFECT_TYPE_LIFT_UP || effect.type == EFFECT_TYPE_LIFT_DOWN) {
            step.lift();
        } else if (effect.type == EFFECT_TYPE_LINKED_LIGHT) {
            linkedLight(*this, effect);
        } else if (effect.type == EFFECT_TYPE_BLINKING_LIGHTS) {
            effect.blinkOn = gldBlinkOn(effect.id, p_time - effect.stateTime);
        }
    }
    // Blocks are filled only after all effects have run, so blocks sharing an effect move
    // together. Heights are rebuilt from the base values each time, which keeps errors from adding
    // up.
    for (size_t k = 0; k < m_blocks.getSize(); ++k) {
        GLDMapBlock& block = m_blocks.m_data[k];
        const GLDEffect* effect = block.effect;
        if (effect == nullptr) {
            continue;
        }
        block.floorOffset = effect->floorDisplacement;
        block.ceilingOffset = effect->ceilingDisplacement;
        block.floorHeight = block.baseFloorHeight + block.floorOffset;
        block.ceilingHeight = block.baseCeilingHeight + block.ceilingOffset;
        block.light = effect->blinkOn ? float(effect->lightLevel) : block.baseLight;
        const GLDEffect* light = block.lightEffect;
        // A linked light set as the block's light effect takes precedence over the amount of its
        // main effect.
        block.linkedLight = light != nullptr && light->type == EFFECT_TYPE_LINKED_LIGHT ? light->lightAmount
                                                                                       : effect->lightAmount;
    }
}
