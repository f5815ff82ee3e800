// The main of the machine-logic tests: no widgets, only Qt Core's event loop.
#include <QCoreApplication>

#include "test_session.h"

int main(int argc, char** argv) {
  kalvera::test::PrepareTestEnvironment();
  QCoreApplication app(argc, argv);
  return kalvera::test::RunTests(argc, argv);
}
