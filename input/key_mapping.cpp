/*
 * Maps a Qt key code to a Windows virtual-key number. Keypad events are tried first, so the
 * keypad's digits and signs get their own keys. Letters and digits keep their Qt codes, function
 * keys are mapped by offset, and the remaining keys are looked up in the tables below by linear
 * search. Qt::Key_Asterisk, Key_Plus, Key_Minus, Key_Period, Key_Comma and Key_Slash appear both
 * in kKeypad and in kNamedKeys or kPunctuation, so the order of the checks decides which number
 * they get.
 */
#include "input/key_mapping.h"

#include <QtCore/qnamespace.h>

namespace kalvera {

namespace {

// Pairs one Qt key code with the virtual key it maps to. A Qt key may appear in several rows with
// the same virtual key, such as Return and Enter.
struct KeyPair {
  int qt_key;
  int virtual_key;
};

// Keys that have a name rather than a character.
constexpr KeyPair kNamedKeys[] = {
    {Qt::Key_Backspace, vk::kBack},
    {Qt::Key_Tab, vk::kTab},
    {Qt::Key_Backtab, vk::kTab},
    {Qt::Key_Clear, vk::kClear},
    {Qt::Key_Return, vk::kReturn},
    {Qt::Key_Enter, vk::kReturn},
    {Qt::Key_Shift, vk::kShift},
    {Qt::Key_Control, vk::kControl},
    {Qt::Key_Alt, vk::kMenu},
    {Qt::Key_AltGr, vk::kMenu},
    {Qt::Key_Pause, vk::kPause},
    {Qt::Key_Cancel, vk::kCancel},
    {Qt::Key_CapsLock, vk::kCapital},
    {Qt::Key_Escape, vk::kEscape},
    {Qt::Key_Space, vk::kSpace},
    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},
    {Qt::Key_End, vk::kEnd},
    {Qt::Key_Home, vk::kHome},
    {Qt::Key_Left, vk::kLeft},
    {Qt::Key_Up, vk::kUp},
    {Qt::Key_Right, vk::kRight},
    {Qt::Key_Down, vk::kDown},
    {Qt::Key_Select, 41},
    {Qt::Key_Printer, 42},
    {Qt::Key_Execute, 43},
    {Qt::Key_Print, 44},
    {Qt::Key_SysReq, 44},
    {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},
    {Qt::Key_Help, 47},
    {Qt::Key_Meta, 0x5B},
    {Qt::Key_Super_L, 0x5B},
    {Qt::Key_Super_R, 0x5C},
    {Qt::Key_Menu, 0x5D},
    {Qt::Key_Sleep, 0x5F},
    {Qt::Key_NumLock, 0x90},
    {Qt::Key_ScrollLock, 0x91},
};

// Punctuation, by the US keyboard key that types it (shifted or not).
constexpr KeyPair kPunctuation[] = {
    {Qt::Key_Exclam, '1'},        {Qt::Key_At, '2'},          {Qt::Key_NumberSign, '3'},  {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},       {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'},   {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},     {Qt::Key_ParenRight, '0'},  {Qt::Key_Semicolon, 0xBA},  {Qt::Key_Colon, 0xBA},
    {Qt::Key_Equal, 0xBB},        {Qt::Key_Plus, 0xBB},       {Qt::Key_Comma, 0xBC},      {Qt::Key_Less, 0xBC},
    {Qt::Key_Minus, 0xBD},        {Qt::Key_Underscore, 0xBD}, {Qt::Key_Period, 0xBE},     {Qt::Key_Greater, 0xBE},
    {Qt::Key_Slash, 0xBF},        {Qt::Key_Question, 0xBF},   {Qt::Key_QuoteLeft, 0xC0},  {Qt::Key_AsciiTilde, 0xC0},
    {Qt::Key_BracketLeft, 0xDB},  {Qt::Key_BraceLeft, 0xDB},  {Qt::Key_Backslash, 0xDC},  {Qt::Key_Bar, 0xDC},
    {Qt::Key_BracketRight, 0xDD}, {Qt::Key_BraceRight, 0xDD}, {Qt::Key_Apostrophe, 0xDE}, {Qt::Key_QuoteDbl, 0xDE},
};

// The numeric keypad's own keys.
constexpr KeyPair kKeypad[] = {
    {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B},  {Qt::Key_Minus, 0x6D},
    {Qt::Key_Period, 0x6E},   {Qt::Key_Comma, 0x6E}, {Qt::Key_Slash, 0x6F},
};

// Returns the first match in the table, or 0 if there is none. No table maps to 0, so callers can
// test the result directly in an if-initializer.
template <std::size_t N>
int Find(const KeyPair (&table)[N], int qt_key) {
  for (const KeyPair& pair : table)
    if (pair.qt_key == qt_key) return pair.virtual_key;
  return 0;
}

}  // namespace

int VirtualKeyFromQt(int qt_key, bool keypad) {
  if (keypad) {
    // For example, keypad 7 gives 0x60 + 7 = 0x67.
    if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) return 0x60 + (qt_key - Qt::Key_0);
    // A keypad key missing from kKeypad, such as the keypad's Enter, falls through to the ordinary
    // mapping below.
    if (const int key = Find(kKeypad, qt_key)) return key;
  }
  // Qt's codes for the digits 0 to 9 and the capital letters A to Z equal their ASCII values,
  // which are also their virtual-key numbers.
  if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) return qt_key;
  if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) return qt_key;
  // Qt numbers F1 to F24 in sequence, so for example F5 gives kF1 + 4 = 116.
  if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F24) return vk::kF1 + (qt_key - Qt::Key_F1);
  if (const int key = Find(kNamedKeys, qt_key)) return key;
  if (const int key = Find(kPunctuation, qt_key)) return key;
  // Any other character key (an accented letter, a letter of another script).
  if (qt_key > Qt::Key_Space && qt_key < Qt::Key_Escape) return vk::kPacket;
  // Space was matched above by kNamedKeys, so it never reaches the check before this one.
  return vk::kUnnamed;
}

}  // namespace kalvera
