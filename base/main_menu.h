#pragma once
// The state of the main menu's items, owned by the logic and shown by the
// main window (which applies every change to its menu).
#include <array>
#include <cstddef>
#include <functional>

namespace kalvera {

enum class MenuItem : std::size_t {
  Programmenu,
  Startsubmenu,
  exitsubmenu,
  settingsmenu,
  braillekeyboarditem,
  soundssubmenu,
  Voicesubmenu,
  usesapi5submenu,
  environmentsubmenu,
  helpmenu,
  aboutsubmenu,
};
inline constexpr std::size_t kMenuItemCount = 11;

struct MenuItemState {
  bool enabled = true;
  bool checked = false;
  bool visible = true;
};

class MainMenuModel {
 public:
  MainMenuModel();
  bool Enabled(MenuItem item) const { return At(item).enabled; }
  bool Checked(MenuItem item) const { return At(item).checked; }
  bool Visible(MenuItem item) const { return At(item).visible; }
  void SetEnabled(MenuItem item, bool enabled);
  void SetChecked(MenuItem item, bool checked);
  void SetVisible(MenuItem item, bool visible);
  // The design-time state: everything enabled and unticked except Voice, disabled.
  void Reset();
  // Called after every change with the item that changed.
  void SetListener(std::function<void(MenuItem)> listener) { listener_ = std::move(listener); }

 private:
  const MenuItemState& At(MenuItem item) const { return items_[static_cast<std::size_t>(item)]; }
  void Changed(MenuItem item) const {
    if (listener_) listener_(item);
  }
  std::array<MenuItemState, kMenuItemCount> items_{};
  std::function<void(MenuItem)> listener_;
};

extern MainMenuModel MainMenu;

// A run of the built-in program is in progress (Start disabled it).
inline bool RunInProgress() { return !MainMenu.Enabled(MenuItem::Startsubmenu); }

}  // namespace kalvera
