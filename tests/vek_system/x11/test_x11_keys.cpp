// The key and cursor tables of the X11 back-end.
#include <gtest/gtest.h>

#include <X11/cursorfont.h>
#include <X11/keysym.h>

#include "vek_system/x11/vek_x11_keys.h"

namespace test_x11_keys {

TEST(X11Keys, KeysymsToSystemKeys)
{
    struct Case {
        uint32_t m_keysym;
        uint32_t m_key;
    };
    const Case cases[] = {
        {XK_a, 65},           {XK_A, 65},          {XK_z, 90},          {XK_0, 48},        {XK_exclam, 0},
        {XK_at, 0},           {XK_space, 32},      {XK_Tab, 9},         {XK_ISO_Left_Tab, 9},
        {XK_Alt_L, 164},      {XK_Alt_R, 164},     {XK_Shift_R, 16},    {XK_Control_R, 17},
        {XK_Menu, 93},        {XK_KP_5, 101},      {XK_KP_Enter, 0},    {XK_KP_Home, 0},   {XK_F24, 135},
        {XK_Delete, 46},      {XK_grave, 192},     {XK_apostrophe, 222}, {XK_Super_R, 92},
        {XK_Henkan, 28},      {XK_Caps_Lock, 20},  {0xFFFFFFFF, 0},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(item.m_key, static_cast<uint32_t>(vek_getSystemKeyOfX11Keysym(item.m_keysym))) << item.m_keysym;
    }
}

TEST(X11Keys, SystemKeysToKeysyms)
{
    struct Case {
        uint32_t m_key;
        uint32_t m_keysym;
    };
    const Case cases[] = {
        {0, 0},        {2, 0},           {3, XK_Cancel},  {7, 0},         {44, XK_Print},  {46, XK_Delete},
        {65, XK_A},    {95, 0},          {107, XK_KP_Add}, {108, 0},      {135, XK_F24},   {161, XK_Shift_R},
        {164, XK_Alt_L}, {165, XK_ISO_Level3_Shift}, {222, XK_apostrophe}, {223, 0},      {254, 0},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(item.m_keysym, vek_getX11KeysymOfSystemKey(item.m_key)) << item.m_key;
    }
}

TEST(X11Keys, KeysymCharactersAndCursorShapes)
{
    EXPECT_EQ('a', vek_getUnicodeOfX11Keysym(XK_a));
    EXPECT_EQ(0xE9, vek_getUnicodeOfX11Keysym(XK_eacute));
    EXPECT_EQ(0x263A, vek_getUnicodeOfX11Keysym(0x0100263A));
    EXPECT_EQ(0x20AC, vek_getUnicodeOfX11Keysym(XK_EuroSign));
    EXPECT_EQ(-1, vek_getUnicodeOfX11Keysym(XK_Shift_L));
    EXPECT_EQ(-1, vek_getUnicodeOfX11Keysym(0x7F));
    EXPECT_EQ(static_cast<uint32_t>(XC_watch), vek_getX11FontCursorShape(1));
    EXPECT_EQ(static_cast<uint32_t>(XC_fleur), vek_getX11FontCursorShape(8));
    EXPECT_EQ(static_cast<uint32_t>(XC_xterm), vek_getX11FontCursorShape(17));
    EXPECT_EQ(static_cast<uint32_t>(XC_left_ptr), vek_getX11FontCursorShape(16));
    EXPECT_EQ(static_cast<uint32_t>(XC_left_ptr), vek_getX11FontCursorShape(1000));
}

}  // namespace test_x11_keys
