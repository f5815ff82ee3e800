/*
 * Keeps the enabled, checked and visible flags of each main-menu item in the global MainMenu. It
 * reports each change, item by item, to one listener that shows it.
 */
#include "base/main_menu.h"

namespace kalvera {

MainMenuModel MainMenu;

MainMenuModel::MainMenuModel() { Reset(); }

void MainMenuModel::Reset() {
  // Reset runs in the constructor before any listener can be set, so the notices there reach
  // nobody; a later Reset reports all 11 items.
  items_.fill(MenuItemState{});
  items_[static_cast<std::size_t>(MenuItem::Voicesubmenu)].enabled = false;
  for (std::size_t i = 0; i < kMenuItemCount; ++i) Changed(static_cast<MenuItem>(i));
}

void MainMenuModel::SetEnabled(MenuItem item, bool enabled) {
  // Each setter stores the value and notifies even when the value is unchanged. The item's value
  // must be below kMenuItemCount.
  items_[static_cast<std::size_t>(item)].enabled = enabled;
  Changed(item);
}

void MainMenuModel::SetChecked(MenuItem item, bool checked) {
  items_[static_cast<std::size_t>(item)].checked = checked;
  Changed(item);
}

void MainMenuModel::SetVisible(MenuItem item, bool visible) {
  items_[static_cast<std::size_t>(item)].visible = visible;
  Changed(item);
}

}  // namespace kalvera
