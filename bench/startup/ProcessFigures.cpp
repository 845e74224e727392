#include "ProcessFigures.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <ctime>
#include <unistd.h>

namespace {

const char *const kExecTimeVariable = "KESTRIVA_BENCH_EXEC_US";
constexpr double kMsPerSecond = 1000.0;
constexpr double kMsPerMicrosecond = 0.001;
constexpr double kMsPerNanosecond = 1e-6;
// Position of "starttime" among the fields of /proc/<pid>/stat that follow
// the parenthesised command name (field 22 counted from 1; the first after
// the name is field 3).
constexpr int kStartTimeFieldAfterName = 19;

double nowMs(clockid_t clock)
{
    timespec now {};
    clock_gettime(clock, &now);
    return double(now.tv_sec) * kMsPerSecond + double(now.tv_nsec) * kMsPerNanosecond;
}

double msSinceLauncherExec()
{
    bool ok = false;
    const qint64 execUs = qEnvironmentVariable(kExecTimeVariable).toLongLong(&ok);
    if (!ok)
        return -1;
    return nowMs(CLOCK_REALTIME) - double(execUs) * kMsPerMicrosecond;
}

// The start time in /proc/self/stat counts clock ticks since boot, on the
// clock that CLOCK_BOOTTIME reads.
double msSinceStatStart()
{
    QFile file(QStringLiteral("/proc/self/stat"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = file.readAll();
    // The command name may hold spaces and parentheses; the fields start
    // after its last closing parenthesis.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 1).simplified().split(' ');
    if (fields.size() <= kStartTimeFieldAfterName)
        return -1;
    bool ok = false;
    const qint64 startTicks = fields.at(kStartTimeFieldAfterName).toLongLong(&ok);
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (!ok || ticksPerSecond <= 0)
        return -1;
    return nowMs(CLOCK_BOOTTIME) - double(startTicks) * kMsPerSecond / double(ticksPerSecond);
}

} // namespace

namespace ProcessFigures {

double msSinceStart(QString *reference)
{
    const double sinceExec = msSinceLauncherExec();
    if (sinceExec >= 0) {
        *reference = QStringLiteral("exec");
        return sinceExec;
    }
    *reference = QStringLiteral("stat");
    return msSinceStatStart();
}

qint64 residentKib()
{
    // Files under /proc report a size of 0, so the file is read whole
    // rather than line by line up to its end.
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.startsWith("VmRSS:"))
            continue;
        // "VmRSS:     54321 kB"
        const QList<QByteArray> parts = line.simplified().split(' ');
        bool ok = false;
        const qint64 kib = parts.size() >= 2 ? parts.at(1).toLongLong(&ok) : -1;
        return ok ? kib : -1;
    }
    return -1;
}

} // namespace ProcessFigures
