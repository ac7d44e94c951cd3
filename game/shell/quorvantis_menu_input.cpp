// The menu and pause input of one frame: Escape, key navigation, the
// pointer, the use key in play, and the activation of the chosen entry.
#include "game/shell/quorvantis_menu_input.h"

#include "game/interface/quorvantis_game_interface.h"
#include "game/screens/quorvantis_menu_layout.h"
#include "game/shell/quorvantis_menu_actions.h"
#include "game/shell/quorvantis_menu_hits.h"
#include "game/shell/quorvantis_menu_operations.h"

namespace quorvantis {

namespace {

// Result 0 carries terminal kind 0, so runPlayInput() opens nothing.
uint32_t activateNothing(Pickups&, uint32_t, uint32_t, bool_t, bool_t)
{
    return 0;
}

// Shared by the whole process and never null, because the setter swaps null for activateNothing;
// runPlayInput() therefore calls it without a check.
BlockActivationFunction s_activateBlock = activateNothing;

bool pressed(const GameState& p_state, TrackedKeyEnum p_key)
{
    return p_state.m_keyPressed[p_key] != 0;
}

// Play without a menu: Escape pauses; Space or E on a supply terminal opens it.
void runPlayInput(GameState& p_state)
{
    // Escape wins over a use key pressed in the same frame.
    if (pressed(p_state, TRACKED_KEY_ESCAPE)) {
        openMenu(p_state, MENU_PAUSE);
        return;
    }
    const UseTarget& target = p_state.m_useTarget;
    if (!(pressed(p_state, TRACKED_KEY_SPACE) || pressed(p_state, TRACKED_KEY_E)) || !target.m_present) {
        return;
    }
    // Called as used, not stepped on. A result of 0x020000 gives missing key 0 and terminal kind
    // 2, which opens the menu; 0x020100 names missing key 1 and opens nothing.
    const uint32_t result = s_activateBlock(p_state.m_pickups, target.m_cell, target.m_side, 1, 0);
    const uint8_t missingKey = uint8_t(result >> 8);
    const uint8_t terminal = uint8_t(result >> 16);
    if (terminal != 0 && missingKey == 0) {
        p_state.m_terminalKind = terminal;
        p_state.m_menuMessage.clear();
        // menuBack() from the terminal goes to m_returnMenu, so MENU_NONE here makes leaving it
        // resume play.
        p_state.m_returnMenu = MENU_NONE;
        openMenu(p_state, MENU_SUPPLY_TERMINAL);
    }
}

// Escape in an open menu; true when it was handled.
bool handleEscape(GameState& p_state)
{
    if (!pressed(p_state, TRACKED_KEY_ESCAPE)) {
        return false;
    }
    switch (p_state.m_activeMenu) {
    case MENU_MAIN:
        // The main menu has no parent to go back to, so the frame's other input is still
        // processed.
        return false;
    case MENU_PAUSE:
        openMenu(p_state, MENU_NONE);
        return true;
    case MENU_KEEP_DISPLAY:
        revertDisplayMode(p_state);
        return true;
    default:
        menuBack(p_state);
        return true;
    }
}

// The level select follows its selection onto the level rows.
void followLevelSelection(GameState& p_state)
{
    // Rows count from 0 and levels from 1, so row 0 selects level 1. On the rows after the levels
    // m_selectedLevel keeps its value, which is how Deploy still knows the level chosen before.
    if (p_state.m_activeMenu == MENU_LEVEL_SELECT && p_state.m_menuSelection < kLevelSelectRows) {
        p_state.m_selectedLevel = int32_t(p_state.m_menuSelection + 1);
    }
}

}  // namespace

BlockActivationFunction setBlockActivationFunction(BlockActivationFunction p_function)
{
    const BlockActivationFunction previous = s_activateBlock;
    s_activateBlock = p_function != nullptr ? p_function : activateNothing;
    return previous;
}

// Works in a fixed order: Escape, Up and Down, the pointer, then activation by key. At most one
// entry is activated in a frame, and its result is passed straight back to the caller.
bool runMenuInput(GameState& p_state)
{
    if (p_state.m_activeMenu == MENU_NONE) {
        if (p_state.m_gameState == GAME_STATE_PLAY) {
            runPlayInput(p_state);
        }
        return true;
    }
    if (handleEscape(p_state)) {
        return true;
    }
    const uint32_t menu = uint32_t(p_state.m_activeMenu);
    // The list is a local copy, so the entry handed to activateMenuEntry() stays valid even when
    // the action opens another menu.
    const std::vector<MenuEntry> entries = buildMenu(p_state, p_state.m_activeMenu);
    const uint64_t n = entries.size();
    // Also keeps the modulo steps below from dividing by zero.
    if (n == 0) {
        return true;
    }
    uint64_t& selection = p_state.m_menuSelection;
    if (selection >= n) {
        selection = 0;
    }
    if (pressed(p_state, TRACKED_KEY_UP)) {
        // Adding n first keeps the unsigned value from wrapping below zero: with 3 entries,
        // selection 0 goes to (0 + 3 - 1) % 3 = 2.
        selection = (selection + n - 1) % n;
    }
    if (pressed(p_state, TRACKED_KEY_DOWN)) {
        selection = (selection + 1) % n;
    }
    followLevelSelection(p_state);

    const bool clicked = p_state.m_clickedThisFrame != 0;
    // A pointer at rest is ignored, otherwise it would pull the selection back after each key
    // step.
    if (clicked || p_state.m_pointerMovedThisFrame != 0) {
        const vek::Vector2<float> point = clicked ? p_state.m_input.m_clickPosition : p_state.m_input.m_pointerPosition;
        const GameInterface& gi = *p_state.m_gameInterface;
        const MenuLayout layout = menuLayout(menu, gi.m_viewWidth, gi.m_viewHeight);
        const int64_t hit = findMenuEntryAt(menu, entries.size(), layout, point.x, point.y);
        if (hit >= 0) {
            selection = uint64_t(hit);
            followLevelSelection(p_state);
            if (clicked) {
                const MenuEntry& entry = entries[size_t(hit)];
                const int32_t direction = menuClickDirection(menu, selection, entry.m_adjustable, layout, point.x);
                // Direction 0 stops after selecting the level row. The false tells the action that
                // no key was pressed, so a click alone does not start a level.
                return direction == 0 || activateMenuEntry(p_state, entry, direction, false);
            }
        }
    }

    // Reached also when a click hit no entry; the keys then act on the current selection.
    const MenuEntry& entry = entries[size_t(selection)];
    if (entry.m_adjustable && pressed(p_state, TRACKED_KEY_LEFT)) {
        return activateMenuEntry(p_state, entry, -1, false);
    }
    if (entry.m_adjustable && pressed(p_state, TRACKED_KEY_RIGHT)) {
        return activateMenuEntry(p_state, entry, 1, false);
    }
    if (pressed(p_state, TRACKED_KEY_ENTER) || pressed(p_state, TRACKED_KEY_SPACE)) {
        return activateMenuEntry(p_state, entry, 1, true);
    }
    return true;
}

}  // namespace quorvantis
