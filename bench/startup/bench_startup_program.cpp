// The program's own start (runProgram, exactly what main() runs), ended at
// its first painted frame with the figures of FirstPaintProbe. Run it
// through bench/startup/run.sh, which gives it a private display and a
// throw-away settings store so it starts from the defaults.

#include "FirstPaintProbe.h"

#include "app/MainWindow.h"
#include "app/ProgramStart.h"

int main(int argc, char *argv[])
{
    return runProgram(argc, argv, [](MainWindow &window) { new FirstPaintProbe(&window); });
}
