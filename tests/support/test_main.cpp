// One QApplication for every test, on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "settings_sandbox.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("KALVERA_RUN_DIR", KALVERA_RUN_DIR, 0);
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  kalvera::test::InstallSettingsSandbox();
  return RUN_ALL_TESTS();
}
