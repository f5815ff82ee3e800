/*
 * Drives the key handlers without a window. Each scripted press notes its label in the history,
 * then calls NoteKeyDown, FormKeyDown and one FormKeyPress per character the key types, converted
 * to CP1250. Each release calls NoteKeyUp and FormKeyUp. Type turns text into press and release
 * pairs: named keys come from a table, and any other character uses the key of its capital, with
 * Shift when it differs from its lower case. Steps wait in the base class's queue until the
 * program waits for an event. Escape is sent directly once the script has run out.
 */
#include "machine_keyboard.h"

#include <QList>
#include <QString>

#include "host/entry_guard.h"
#include "input/key_mapping.h"
#include "input/key_state.h"
#include "platform/cp1250.h"
#include "screen_history.h"

namespace kalvera {

namespace {
// The characters that stand for keys without a character of their own.
struct NamedKey {
  char32_t character;
  int virtual_key;
  const char* label;
  bool types;  // the key types its character
};
// Arrows are marked as not typing, so their press hands nothing to FormKeyPress. Space, Enter,
// Escape, Backspace and Tab pass their own control character on after the key-down.
constexpr NamedKey kNamedKeys[] = {
    {U' ', vk::kSpace, "space", true},     {U'\r', vk::kReturn, "Enter", true}, {U'\x1b', vk::kEscape, "Esc", true},
    {U'\b', vk::kBack, "Backspace", true}, {U'\t', vk::kTab, "Tab", true},      {U'←', vk::kLeft, "Left", false},
    {U'→', vk::kRight, "Right", false},    {U'↑', vk::kUp, "Up", false},        {U'↓', vk::kDown, "Down", false},
};
}  // namespace

MachineKeyboard::MachineKeyboard(ScreenHistory* history) : ScriptedPlayer("machine"), history_(history) {}

MachineKeyboard::~MachineKeyboard() = default;

void MachineKeyboard::KeyDown(int virtual_key, KeyModifiers modifiers, std::string_view utf8_text) {
  Guarded([&] {
    NoteKeyDown(virtual_key);
    FormKeyDown(virtual_key, modifiers);
    const QString text = QString::fromUtf8(utf8_text.data(), static_cast<qsizetype>(utf8_text.size()));
    // The text is split into code points and each becomes its own key press, after the key-down,
    // so text of two characters gives two calls.
    for (const char32_t c : text.toUcs4()) FormKeyPress(CodePointToCp1250(c));
  });
}

void MachineKeyboard::KeyUp(int virtual_key, KeyModifiers modifiers) {
  Guarded([&] {
    NoteKeyUp(virtual_key);
    FormKeyUp(virtual_key, modifiers);
  });
}

MachineKeyboard& MachineKeyboard::Press(int virtual_key, const std::string& label, KeyModifiers modifiers,
                                        std::string_view utf8_text) {
  // The label and text are copied into the step because it runs later, at the program's wait,
  // after the caller's strings may be gone. An empty label notes nothing in the history.
  return Add(true, [this, virtual_key, label, modifiers, text = std::string(utf8_text)] {
    if (history_ != nullptr && !label.empty()) history_->NoteKey(label);
    KeyDown(virtual_key, modifiers, text);
  });
}

MachineKeyboard& MachineKeyboard::Release(int virtual_key, KeyModifiers modifiers) {
  // Added through Then rather than as a press, so PressesLeft counts only the presses.
  return Then([virtual_key, modifiers] { KeyUp(virtual_key, modifiers); });
}

MachineKeyboard& MachineKeyboard::Type(std::string_view utf8) {
  for (const char32_t c : QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toUcs4()) {
    const QString character = QString::fromUcs4(&c, 1);
    int key = 0;
    std::string label = character.toStdString();
    std::string text = label;
    KeyModifiers modifiers;
    const NamedKey* named = nullptr;
    for (const NamedKey& n : kNamedKeys)
      if (n.character == c) named = &n;
    if (named != nullptr) {
      key = named->virtual_key;
      label = named->label;
      // Arrows keep their label for the transcript but type no text.
      if (!named->types) text.clear();
    } else {
      // A letter's key is named by its capital, as a keyboard's keys are.
      key = VirtualKeyFromQt(static_cast<int>(character.toUpper().toUcs4().value(0)), false);
      modifiers.shift = character != character.toLower();
    }
    Press(key, label, modifiers, text);
    Release(key, modifiers);
  }
  return *this;
}

MachineKeyboard& MachineKeyboard::Then(std::function<void()> step) { return Add(false, std::move(step)); }

MachineKeyboard& MachineKeyboard::Add(bool press, std::function<void()> action) {
  AddStep(press, std::move(action));
  return *this;
}

// Runs at once rather than queued, and notes nothing in the history.
void MachineKeyboard::PressEscape() {
  KeyDown(vk::kEscape, {}, "\x1b");
  KeyUp(vk::kEscape, {});
}

}  // namespace kalvera
