#pragma once
// What every test binary does around its tests: the headless platform, a
// scratch folder with copies of the program's data files, the recorders and
// hooks, and the start state before each test.
namespace kalvera::test {

// Before the application object exists: the offscreen platform, SDL's dummy
// audio and the program's run folder, unless the caller set them.
void PrepareTestEnvironment();
// After it exists: runs every test and returns the result for main.
int RunTests(int argc, char** argv);
// The state the program starts with, as each test begins: for a test that
// runs the machine twice from the same start.
void ResetStartState();

}  // namespace kalvera::test
