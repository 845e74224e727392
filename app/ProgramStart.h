#pragma once

#include <functional>

class MainWindow;

// The whole start of the program: the application object with its identity
// and Qt's Russian texts, the main window, shown unless the command line asks
// for a start in the tray ("--tray"), and the event loop. main() is this one
// call, and the start-up benchmark makes the same call, so what it measures
// is the start a user gets.
//
// `windowBuilt`, when given, is called with the main window once it is built
// and before it is shown; the benchmark watches the first paint through it.
// Returns the exit code of the event loop.
int runProgram(int &argc, char *argv[], const std::function<void(MainWindow &)> &windowBuilt = {});
