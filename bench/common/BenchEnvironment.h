#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#ifdef __GLIBC__
#include <malloc.h>
#endif

// What the benchmarks that build windows share: a throw-away home for the
// settings, data, cache and temporary files, the offscreen platform, and the
// heap the allocator has handed out.

// Points every per-user folder at root and selects the offscreen platform;
// call before the application object exists.
inline void isolateBenchmark(const QTemporaryDir &root)
{
    for (const char *variable :
        { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "HOME", "TMPDIR" })
        qputenv(variable, QFile::encodeName(root.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Bytes the allocator has handed out and not got back (0 without glibc).
inline qint64 heapInUseBytes()
{
#ifdef __GLIBC__
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#else
    return 0;
#endif
}
