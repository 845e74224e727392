/* hotkey-probe.exe <virtual-key>: tells whether a global hotkey without
 * modifiers is free. Exit code 0: free (this probe could register it and let
 * it go again); 3: another program holds it; 1: registration failed for
 * another reason; 2: wrong usage. The Wine check runs it before, during and
 * after kestriva.exe to see the program take and release its hotkey. */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: hotkey-probe <virtual-key>\n");
        return 2;
    }
    const UINT virtualKey = (UINT)strtoul(argv[1], NULL, 0);
    const int id = 0x4b53;
    if (RegisterHotKey(NULL, id, MOD_NOREPEAT, virtualKey)) {
        UnregisterHotKey(NULL, id);
        printf("hotkey %u is free\n", virtualKey);
        return 0;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_HOTKEY_ALREADY_REGISTERED) {
        printf("hotkey %u is held by another program\n", virtualKey);
        return 3;
    }
    printf("hotkey %u cannot be registered: error %lu\n", virtualKey, (unsigned long)error);
    return 1;
}
