#pragma once
// Qt key codes to the Windows virtual-key numbers that the key handlers take.
namespace kalvera {

// The virtual-key numbers the handlers and the Braille entry name.
namespace vk {
inline constexpr int kCancel = 3;  // Ctrl+Break
inline constexpr int kBack = 8;
inline constexpr int kTab = 9;
inline constexpr int kClear = 12;
inline constexpr int kReturn = 13;
inline constexpr int kShift = 16;
inline constexpr int kControl = 17;
inline constexpr int kMenu = 18;  // Alt
inline constexpr int kPause = 19;
inline constexpr int kCapital = 20;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kF1 = 112;
inline constexpr int kF4 = 115;
inline constexpr int kF6 = 117;
inline constexpr int kF7 = 118;
inline constexpr int kF8 = 119;
// A key that types a character but has no key of its own on a US keyboard
// (a letter of another layout): Windows calls it a packet.
inline constexpr int kPacket = 0xE7;
// A key Windows has no number for (dead keys, media keys).
inline constexpr int kUnnamed = 0xFF;
}  // namespace vk

// The virtual key of a Qt key (Qt::Key). keypad: the event came from the
// numeric keypad (Qt::KeypadModifier), whose digits and signs have keys of
// their own. Letters and digits keep their codes; punctuation takes the US
// keyboard's key, shifted or not; every key gets a number from 1 to 255.
int VirtualKeyFromQt(int qt_key, bool keypad);

}  // namespace kalvera
