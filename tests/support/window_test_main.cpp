// The main of the window tests: one QApplication, on the offscreen platform.
#include <QApplication>

#include "test_session.h"

int main(int argc, char** argv) {
  kalvera::test::PrepareTestEnvironment();
  QApplication app(argc, argv);
  return kalvera::test::RunTests(argc, argv);
}
