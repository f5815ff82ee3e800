/*
 * Passes the command line to RunApplication and returns its exit code.
 */
#include "shell/application.h"

int main(int argc, char** argv) { return kalvera::RunApplication(argc, argv); }
