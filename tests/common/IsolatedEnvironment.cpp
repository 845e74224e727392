// Linked into every test executable. Before main() runs, it points the
// per-user settings, data, cache and temp folders at a fresh throw-away
// folder and selects the offscreen platform, so no test can read or write
// the real user's files and no test needs a display. The preferences store
// is an INI file there on every platform. Windows gives its known folders
// whatever the variables say; there Qt's test mode keeps the program's data
// apart from the user's.

#include <QByteArray>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

class IsolatedEnvironment
{
public:
    IsolatedEnvironment()
        : root(QDir::tempPath() + QStringLiteral("/kestriva-test-XXXXXX"))
    {
        if (!root.isValid())
            qFatal("cannot create a throw-away folder for the test");
        point("XDG_CONFIG_HOME", "config");
        point("XDG_DATA_HOME", "data");
        point("XDG_CACHE_HOME", "cache");
        point("XDG_RUNTIME_DIR", "runtime");
        point("HOME", "home");
        point("TMPDIR", "tmp");
        // Windows takes its temp folder from TMP, then TEMP.
        point("TMP", "tmp");
        point("TEMP", "tmp");
        // The preferences store in a file of the throw-away folder, on
        // Windows too, where the program's own store is the registry.
        qputenv("KESTRIVA_SETTINGS_FILE",
            QFile::encodeName(root.filePath(QStringLiteral("config/KSV/KESTRIVA.conf"))));
        QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
#ifdef Q_OS_WIN
        QStandardPaths::setTestModeEnabled(true);
        // QTest on Windows reports to the debugger when no console is
        // attached, as under CTest; the report belongs on standard output.
        qputenv("QT_FORCE_STDERR_LOGGING", "1");
#endif
        if (qEnvironmentVariableIsEmpty("KESTRIVA_TEST_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        else
            qputenv("QT_QPA_PLATFORM", qgetenv("KESTRIVA_TEST_PLATFORM"));
    }

private:
    void point(const char *variable, const QString &folder)
    {
        const QString path = root.filePath(folder);
        QDir().mkpath(path);
        qputenv(variable, QFile::encodeName(path));
    }

    QTemporaryDir root;
};

const IsolatedEnvironment isolatedEnvironment;

} // namespace
