// kestriva-release: the release key pair and the signatures of update
// archives. The program accepts an update only when the archive's signature
// verifies under the public key compiled into it.

#include "Console.h"
#include "ReleaseCommands.h"

#include <QCoreApplication>
#include <QStringList>

namespace {
// The exit codes listed here are those of ReleaseCommands::ExitCode.
const char kUsage[] = R"(Usage:
  kestriva-release keygen <secret-key-file>
      Makes a new key pair. Writes the secret key to a new file readable by
      its owner alone and prints the public key to build the program with
      (-DKESTRIVA_UPDATE_PUBLIC_KEY=...).
  kestriva-release sign <secret-key-file> <version> <Setup.zip> <signature-out-file>
      Signs the archive as the given version (such as 0.1.8) and writes the
      signature file to upload beside it.
  kestriva-release verify <public-key-base64> <version> <Setup.zip> <signature-file>
      Checks a signature as the program does; exit code 0 when it verifies.
Exit codes: 0 done, 1 failed or does not verify, 2 wrong usage.)";

// Only the first argument is looked at, so "sign --help" reaches the sign command and not this
// text.
bool asksForHelp(const QStringList &arguments)
{
    return arguments.isEmpty() || arguments.first() == QLatin1String("--help")
        || arguments.first() == QLatin1String("-h") || arguments.first() == QLatin1String("help");
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // mid(1) drops the program's own path, so the list starts at the command name.
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (asksForHelp(arguments)) {
        Console::printLine(QString::fromUtf8(kUsage));
        // No arguments at all still prints the usage but counts as wrong usage (exit 2); asking
        // for help explicitly exits 0.
        return arguments.isEmpty() ? ReleaseCommands::kWrongUsage : ReleaseCommands::kSucceeded;
    }
    // takeFirst leaves only the command's own arguments, which is what each ReleaseCommands
    // function takes.
    const QString command = arguments.takeFirst();
    if (command == QLatin1String("keygen"))
        return ReleaseCommands::keygen(arguments);
    if (command == QLatin1String("sign"))
        return ReleaseCommands::sign(arguments);
    if (command == QLatin1String("verify"))
        return ReleaseCommands::verify(arguments);
    // Any other word, an option such as --version included, ends here with exit code 2.
    Console::printError(QStringLiteral("unknown command \"%1\"; run kestriva-release --help").arg(command));
    return ReleaseCommands::kWrongUsage;
}
