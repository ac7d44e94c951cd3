// The level select's frame, the separators of its list and the details of
// the level in question: its starting state from the checkpoint, or why
// there is none.
#include "game/interface/quorvantis_game_interface.h"
#include "game/screens/quorvantis_menu_layout.h"
#include "game/support/quorvantis_weapons.h"

namespace quorvantis {

namespace {

// The separators and the WORLD / ARENA heading both count in this unit; menuEntryRect adds its gap
// after every fifth row with a literal 5, so the two must change together.
constexpr uint32_t kArenasPerWorld = 5;

// Draws five fixed rows, 28 units apart, then a weapon list whose length depends on which weapons
// are owned.
void drawStartingState(GameInterface& p_interface, const LevelStartState& p_state)
{
    p_interface.drawText(vek::String("STARTING STATE"), rect(662, 154, 404, 27), 14, TEXT_COLOR_CYAN, kPlaceLeft);
    // Labels and values pair up by position, so a new row needs an entry in both arrays and a
    // higher loop bound.
    const char* const labels[5] = {"HEALTH", "SHIELDS", "ENERGY", "CREDITS", "SCORE"};
    const uint32_t values[5] = {p_state.m_health, p_state.m_shields, p_state.m_energy, p_state.m_credits,
                                p_state.m_score};
    for (uint32_t k = 0; k < 5; ++k) {
        const float y = 189.0f + 28.0f * float(k);
        p_interface.drawText(vek::String(labels[k]), rect(662, y, 220, 23), 14, TEXT_COLOR_WHITE, kPlaceLeft);
        p_interface.drawText(vek::String::format("%u", values[k]), rect(910, y, 156, 23), 15, TEXT_COLOR_WHITE, kPlaceRight);
    }
    p_interface.drawLine(point(662, 331), point(1066, 331), withAlpha(kCyan, 0.34f), 1.0f);
    p_interface.drawText(vek::String("WEAPONS"), rect(662, 340, 404, 25), 14, TEXT_COLOR_CYAN, kPlaceLeft);
    float y = 372.0f;
    for (uint32_t w = 0; w < kWeaponCount; ++w) {
        // The shift binds tighter than the &, so this tests bit w: a mask of 5 (binary 101) lets
        // slots 0 and 2 through.
        if ((p_state.m_ownedWeapons >> w & 1u) == 0) {
            continue;
        }
        p_interface.drawText(vek::String(weaponName(w)), rect(662, y, 257, 21), 13, TEXT_COLOR_WHITE, kPlaceLeft);
        const bool boosted = (p_state.m_boostedWeapons >> w & 1u) != 0;
        const bool selected = p_state.m_selectedWeapon == w;
        if (boosted || selected) {
            // At least one flag is set here, so the last branch means boosted but not selected.
            const char* tag = boosted && selected ? "BOOSTED / EQUIPPED" : selected ? "EQUIPPED" : "BOOSTED";
            p_interface.drawText(vek::String(tag), rect(922, y, 144, 21), 11, TEXT_COLOR_AMBER, kPlaceRight);
        }
        // Skipped weapons never get here, so the list has no holes: with slots 0 and 2 owned, the
        // rows stand at 372 and 396.
        y += 24.0f;
    }
}

void drawNoStartingState(GameInterface& p_interface, bool p_locked)
{
    const char* const lines[2][3] = {
        {"NO STARTING STATE", "REPLAY FROM AN EARLIER ARENA", "TO RECORD THIS STARTING STATE."},
        {"LOCKED", "CLEAR THE PRECEDING ARENA", "TO UNLOCK THIS LEVEL."},
    };
    const char* const* text = lines[p_locked ? 1 : 0];
    p_interface.drawText(vek::String(text[0]), rect(662, 154, 404, 32), 16, TEXT_COLOR_AMBER, kPlaceLeft);
    p_interface.drawText(vek::String(text[1]), rect(662, 200, 404, 25), 13, TEXT_COLOR_WHITE, kPlaceLeft);
    p_interface.drawText(vek::String(text[2]), rect(662, 230, 404, 25), 13, TEXT_COLOR_WHITE, kPlaceLeft);
}

}  // namespace

// drawMenuFrame calls this before the entries are drawn, so the rows and buttons land on top of
// this panel. The coordinates count on the centred layout that drawMenus has set.
void GameInterface::drawLevelSelect(const CampaignCheckpoint* p_checkpoint, uint32_t p_level,
                                    const vek::String& p_status)
{
    drawPanel(rect(153, 43, 974, 633), kCyan, 0.96f);
    drawText(vek::String("LEVEL SELECT"), rect(180, 59, 429, 40), 26, TEXT_COLOR_WHITE, kPlaceLeft);
    if (p_checkpoint != nullptr && p_checkpoint->m_campaignComplete) {
        drawText(vek::String("CAMPAIGN COMPLETE"), rect(662, 61, 404, 32), 15, TEXT_COLOR_CYAN, kPlaceRight);
    }
    drawLine(point(642, 113), point(642, 640), withAlpha(kCyan, 0.34f), 1.0f);
    // Starting at the second world leaves no line above the first row. For row 5 the entry begins
    // at 118 + 125 + 6 = 249, so the line is at 245, halfway between it and the end of row 4 at
    // 241.
    for (uint64_t row = kArenasPerWorld; row < kLevelSelectRows; row += kArenasPerWorld) {
        const float y = menuEntryRect(MENU_LEVEL_SELECT, row).y - 4.0f;
        drawLine(point(180, y), point(609, y), withAlpha(kCyan, 0.28f), 1.0f);
    }
    // Levels count from 1, hence the shift down and up again: level 7 gives 6 / 5 + 1 = 2 and 6 %
    // 5 + 1 = 2, shown as WORLD 2 / ARENA 2.
    const uint32_t world = (p_level - 1) / kArenasPerWorld + 1;
    const uint32_t arena = (p_level - 1) % kArenasPerWorld + 1;
    drawText(vek::String::format("WORLD %u / ARENA %u", world, arena), rect(662, 111, 404, 32), 21, TEXT_COLOR_WHITE,
             kPlaceLeft);
    if (p_checkpoint != nullptr) {
        const bool inRange = p_level >= 1 && p_level <= kCampaignLevelCount;
        // The range test has to come first, as it guards the index. A stored m_level of 0 marks a
        // level without a recorded state.
        if (inRange && p_checkpoint->m_levels[p_level - 1].m_level != 0) {
            drawStartingState(*this, p_checkpoint->m_levels[p_level - 1]);
        } else {
            // An unlocked level without a record gets the replay hint; one above the highest
            // unlocked gets the LOCKED text.
            drawNoStartingState(*this, p_level > p_checkpoint->m_highestUnlockedLevel);
        }
    }
    if (!p_status.isEmpty()) {
        drawText(p_status, rect(662, 630, 404, 23), 11, TEXT_COLOR_AMBER, kPlaceLeft);
    }
}

}  // namespace quorvantis
