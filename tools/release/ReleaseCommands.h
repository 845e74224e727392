#pragma once

#include <QStringList>

// The commands of kestriva-release. Each takes the arguments after its name,
// prints its result or one error line, and returns the process exit code.
namespace ReleaseCommands {
enum ExitCode {
    kSucceeded = 0,
    kFailed = 1, // the work could not be done, or the signature does not verify
    kWrongUsage = 2,
};

// keygen <secret-key-file>
int keygen(const QStringList &arguments);
// sign <secret-key-file> <version> <Setup.zip> <signature-out-file>
int sign(const QStringList &arguments);
// verify <public-key-base64> <version> <Setup.zip> <signature-file>
int verify(const QStringList &arguments);
} // namespace ReleaseCommands
