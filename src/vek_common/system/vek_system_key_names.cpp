#include "vek_common/system/vek_system_key_names.h"

namespace {

// The name of each code from 0 to 254; null where a code has none.
const char* const kSystemKeyNames[] = {
    "None",  // 0
    "LButton",  // 1
    "RButton",  // 2
    "Cancel",  // 3
    "MButton",  // 4
    "XButton1",  // 5
    "XButton2",  // 6
    nullptr,  // 7
    "Back",  // 8
    "Tab",  // 9
    nullptr,  // 10
    nullptr,  // 11
    "Clear",  // 12
    "Return",  // 13
    nullptr,  // 14
    nullptr,  // 15
    "Shift",  // 16
    "Control",  // 17
    "Menu",  // 18
    "Pause",  // 19
    "Capital",  // 20
    "Hangul",  // 21
    "ImeOn",  // 22
    "Junja",  // 23
    "Final",  // 24
    "Kanji",  // 25
    "ImeOff",  // 26
    "Escape",  // 27
    "Convert",  // 28
    "NonConvert",  // 29
    "Accept",  // 30
    "ModeChange",  // 31
    "Space",  // 32
    "Prior",  // 33
    "Next",  // 34
    "End",  // 35
    "Home",  // 36
    "Left",  // 37
    "Up",  // 38
    "Right",  // 39
    "Down",  // 40
    "Select",  // 41
    "Print",  // 42
    "Execute",  // 43
    "Print",  // 44
    "Insert",  // 45
    "Delete",  // 46
    "Help",  // 47
    "0",  // 48
    "1",  // 49
    "2",  // 50
    "3",  // 51
    "4",  // 52
    "5",  // 53
    "6",  // 54
    "7",  // 55
    "8",  // 56
    "9",  // 57
    nullptr,  // 58
    nullptr,  // 59
    nullptr,  // 60
    nullptr,  // 61
    nullptr,  // 62
    nullptr,  // 63
    nullptr,  // 64
    "A",  // 65
    "B",  // 66
    "C",  // 67
    "D",  // 68
    "E",  // 69
    "F",  // 70
    "G",  // 71
    "H",  // 72
    "I",  // 73
    "J",  // 74
    "K",  // 75
    "L",  // 76
    "M",  // 77
    "N",  // 78
    "O",  // 79
    "P",  // 80
    "Q",  // 81
    "R",  // 82
    "S",  // 83
    "T",  // 84
    "U",  // 85
    "V",  // 86
    "W",  // 87
    "X",  // 88
    "Y",  // 89
    "Z",  // 90
    "LWin",  // 91
    "RWin",  // 92
    "Apps",  // 93
    nullptr,  // 94
    "Sleep",  // 95
    "Numpad0",  // 96
    "Numpad1",  // 97
    "Numpad2",  // 98
    "Numpad3",  // 99
    "Numpad4",  // 100
    "Numpad5",  // 101
    "Numpad6",  // 102
    "Numpad7",  // 103
    "Numpad8",  // 104
    "Numpad9",  // 105
    "Multiply",  // 106
    "Add",  // 107
    "Separator",  // 108
    "Subtract",  // 109
    "Decimal",  // 110
    "Divide",  // 111
    "F1",  // 112
    "F2",  // 113
    "F3",  // 114
    "F4",  // 115
    "F5",  // 116
    "F6",  // 117
    "F7",  // 118
    "F8",  // 119
    "F9",  // 120
    "F10",  // 121
    "F11",  // 122
    "F12",  // 123
    "F13",  // 124
    "F14",  // 125
    "F15",  // 126
    "F16",  // 127
    "F17",  // 128
    "F18",  // 129
    "F19",  // 130
    "F20",  // 131
    "F21",  // 132
    "F22",  // 133
    "F23",  // 134
    "F24",  // 135
    "NavigationView",  // 136
    "NavigationMenu",  // 137
    "NavigationUp",  // 138
    "NavigationDown",  // 139
    "NavigationLeft",  // 140
    "NavigationRight",  // 141
    "NavigationAccept",  // 142
    "NavigationCancel",  // 143
    "NumLock",  // 144
    "Scroll",  // 145
    "FjJisho",  // 146
    "FjMasshou",  // 147
    "FjTouroku",  // 148
    "FjLoya",  // 149
    "FjRoya",  // 150
    nullptr,  // 151
    nullptr,  // 152
    nullptr,  // 153
    nullptr,  // 154
    nullptr,  // 155
    nullptr,  // 156
    nullptr,  // 157
    nullptr,  // 158
    nullptr,  // 159
    "LShift",  // 160
    "RShift",  // 161
    "LControl",  // 162
    "RControl",  // 163
    "LMenu",  // 164
    "RMenu",  // 165
    "BrowserBack",  // 166
    "BrowserForward",  // 167
    "BrowserRefresh",  // 168
    "BrowserStop",  // 169
    "BrowserSearch",  // 170
    "BrowserFavorites",  // 171
    "BrowserHome",  // 172
    "VolumeMute",  // 173
    "VolumeDown",  // 174
    "VolumeUp",  // 175
    "MediaNextTrack",  // 176
    "MediaPrevTrack",  // 177
    "MediaStop",  // 178
    "MediaPlayPause",  // 179
    "LaunchMail",  // 180
    "LaunchMediaSelect",  // 181
    "LaunchApp1",  // 182
    "LaunchApp2",  // 183
    nullptr,  // 184
    nullptr,  // 185
    "Oem1",  // 186
    "OemPlus",  // 187
    "OemComma",  // 188
    "OemMinus",  // 189
    "OemPeriod",  // 190
    "Oem2",  // 191
    "Oem3",  // 192
    nullptr,  // 193
    nullptr,  // 194
    "GamepadA",  // 195
    "GamepadB",  // 196
    "GamepadX",  // 197
    "GamepadY",  // 198
    "GamepadRightShoulder",  // 199
    "GamepadLeftShoulder",  // 200
    "GamepadLeftTrigger",  // 201
    "GamepadTrigger",  // 202
    "GamepadDpadUp",  // 203
    "GamepadDpadDown",  // 204
    "GamepadDpadLeft",  // 205
    "GamepadDpadRight",  // 206
    "GamepadMenu",  // 207
    "GamepadView",  // 208
    "GamepadLeftThumbstickButton",  // 209
    "GamepadRightThumbstickButton",  // 210
    "GamepadLeftThumbstickUp",  // 211
    "GamepadLeftThumbstickDown",  // 212
    "GamepadLeftThumbstickRight",  // 213
    "GamepadLeftThumbstickLeft",  // 214
    "GamepadRightThumbstickUp",  // 215
    "GamepadRightThumbstickDown",  // 216
    "GamepadRightThumbstickRight",  // 217
    "GamepadRightThumbstickLeft",  // 218
    "Oem4",  // 219
    "Oem5",  // 220
    "Oem6",  // 221
    "Oem7",  // 222
    "Oem8",  // 223
    nullptr,  // 224
    "OemAx",  // 225
    "Oem102",  // 226
    "IcoHelp",  // 227
    "Ico00",  // 228
    "Processkey",  // 229
    "IcoClear",  // 230
    "KeyPacket",  // 231
    nullptr,  // 232
    "OemReset",  // 233
    "OemJump",  // 234
    "OemPa1",  // 235
    "OemPa2",  // 236
    "OemPa3",  // 237
    "OemWsctrl",  // 238
    "OemCusel",  // 239
    "OemAttn",  // 240
    "OemFinish",  // 241
    "OemCopy",  // 242
    "OemAuto",  // 243
    "OemEnlw",  // 244
    "OemBacktab",  // 245
    "Attn",  // 246
    "Crsel",  // 247
    "Exsel",  // 248
    "Ereof",  // 249
    "Play",  // 250
    "Zoom",  // 251
    "Noname",  // 252
    "Pa1",  // 253
    "OemClear",  // 254
};

constexpr uint32_t kSystemKeyNameCount = sizeof(kSystemKeyNames) / sizeof(kSystemKeyNames[0]);
static_assert(kSystemKeyNameCount == 255, "one name slot per code from 0 to 254");

}  // namespace

const char* vek_getSystemKeyName(uint32_t p_code)
{
    if (p_code >= kSystemKeyNameCount || kSystemKeyNames[p_code] == nullptr) {
        return "Unknown";
    }
    return kSystemKeyNames[p_code];
}

void vek_buildSystemKeyNameMap(vek::HashMap<vek::String, vek::SystemKeyEnum>& p_map)
{
    // Ascending codes: where two codes share a name the lower one stays.
    for (uint32_t code = 0; code < kSystemKeyNameCount; ++code) {
        if (kSystemKeyNames[code] != nullptr) {
            p_map.insert(vek::String(kSystemKeyNames[code]), static_cast<vek::SystemKeyEnum>(code));
        }
    }
}
