#pragma once

#include <cstdio>
#include <cstdlib>

// A property a fuzz target checks on every input. A broken property is a
// finding like a crash: it is printed and the process aborts, so libFuzzer
// saves the input that broke it.
inline void fuzzCheck(bool holds, const char *property)
{
    if (holds)
        return;
    std::fprintf(stderr, "❌ Fuzzed property broken: %s\n", property);
    std::abort();
}
