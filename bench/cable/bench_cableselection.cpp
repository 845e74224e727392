// Loads and searches a generated cable data file of 10,000 records and prints
// how long it takes: each step of a load (reading the file, Qt's parser, the
// records with their figures) and the selection when
// the first, a middle or the last record fits, when the power is split over
// ten cables, when no record fits at any split count and when the 1 kW floor
// stops the search. Run by hand: build-*/bench/bench_cableselection

#include "cable/CableData.h"
#include "cable/CableGlandSelector.h"
#include "cable/CableRecords.h"
#include "cable/CableSelection.h"
#include "widgets/MessageBoxes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace {
constexpr int kRecordCount = 10000;
constexpr int kRepetitions = 15;
constexpr double kPowerStepKw = 0.05; // record k carries (k + 1) × 0.05 kW
constexpr double kSectionStepMm2 = 0.024; // record k has 1 + k × 0.024 mm²

QJsonObject gland(int index, const char *kind)
{
    return QJsonObject { { "glandName", QStringLiteral("G%1-%2").arg(index).arg(kind) },
        { "glandSize", QStringLiteral("M%1").arg(20 + index % 60) },
        { "cableName", QStringLiteral("CABLE-%1-%2").arg(index).arg(kind) },
        { "cableDiameter", QString::number(10.0 + index * 0.006, 'f', 1) } };
}

QByteArray generatedFile()
{
    QJsonArray records;
    for (int index = 0; index < kRecordCount; ++index) {
        const QJsonObject armored = gland(index, "arm");
        const QJsonObject unarmored = gland(index, "una");
        records.append(QJsonObject { { "maxPower", (index + 1) * kPowerStepKw },
            { "maxSection", 1.0 + index * kSectionStepMm2 },
            { "cableArmored", QJsonObject { { "goreltech", armored }, { "other", armored } } },
            { "cableUnarmored", QJsonObject { { "goreltech", unarmored }, { "other", unarmored } } } });
    }
    return QJsonDocument(records).toJson(QJsonDocument::Indented);
}

// Median wall time of kRepetitions runs, in milliseconds; prepare runs
// untimed before each run.
double medianMs(
    const std::function<void()> &run, const std::function<void()> &prepare = [] {})
{
    std::vector<double> times;
    for (int repetition = 0; repetition < kRepetitions; ++repetition) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(timer.nsecsElapsed() / 1.0e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

QString residentMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return QStringLiteral("n/a");
    // /proc files report no size: read them whole rather than line by line.
    const QStringList lines = QString::fromLatin1(status.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("VmRSS:")))
            return line.mid(6).trimmed();
    }
    return QStringLiteral("n/a");
}

void print(const char *what, double ms) { std::printf("%-62s %10.4f ms\n", what, ms); }
// Where a load's time goes, step by step.
bool printLoadSteps(const QString &path)
{
    QFile readBack(path);
    if (!readBack.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = readBack.readAll();
    print("load step: read the file", medianMs([&] {
        QFile again(path);
        if (again.open(QIODevice::ReadOnly))
            again.readAll();
    }));
    // Each step keeps its result until the next run, so freeing it is not
    // counted, as for the selector below.
    std::optional<QJsonDocument> document;
    print("load step: Qt's JSON parser alone (QJsonDocument::fromJson)",
        medianMs([&] { document = QJsonDocument::fromJson(content); }, [&] { document.reset(); }));
    document.reset();
    std::optional<CableData> data;
    print("load step: Qt's parser + records and figures (parseCableData)",
        medianMs([&] { data = parseCableData(content); }, [&] { data.reset(); }));
    data.reset();

    return true;
}
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // One "loaded" line per load would drown the figures.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    int boxes = 0;
    MessageBoxes::setResponder([&boxes](const MessageBoxes::Request &) {
        ++boxes;
        return QMessageBox::Ok;
    });

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("cable_data.json"));
    QFile file(path);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(generatedFile()) < 0)
        return 1;
    file.close();

    std::printf("cable data: %d records, %.1f KiB, median of %d runs\n", kRecordCount, file.size() / 1024.0,
        kRepetitions);
    std::printf("resident memory before loading: %s\n", qPrintable(residentMemory()));

    if (!printLoadSteps(path))
        return 1;
    QTableWidget table;
    std::optional<CableGlandSelector> loaded;
    const double loadMs = medianMs([&] { loaded.emplace(&table, path); }, [&] { loaded.reset(); });
    print("load: CableGlandSelector built (read, parse, figures)", loadMs);
    print("free: a loaded CableGlandSelector destroyed",
        medianMs([&] { loaded.reset(); }, [&] { loaded.emplace(&table, path); }));
    CableGlandSelector selector(&table, path);
    std::printf("resident memory with one loaded selector: %s\n", qPrintable(residentMemory()));
    const CableRecords &records = selector.loadedRecords();

    auto search = [&records](double powerKw, int groups, double limit) {
        return [&records, powerKw, groups, limit] {
            selectGlandRows(records,
                CableRequest { powerKw, groups, true, limit, "под бронированный кабель", "Горэлтех", 2 });
        };
    };
    print("search, first record fits", medianMs(search(0.01, 1, 240)));
    print("search, middle record fits (250 kW)", medianMs(search(250, 1, 240)));
    print("search, last record fits (500 kW)", medianMs(search(500, 1, 240)));
    print("search, split over 10 cables (limit 25 mm², 500 kW)", medianMs(search(500, 1, 25)));
    print("search, all 99 split counts fail (no cable, 100000 kW)", medianMs(search(100000, 1, 240)));
    print("search, stops at the 1 kW floor (limit 1 mm², 50 kW)", medianMs(search(50, 1, 1)));
    print("selectCables into the table, last record + extra rows", medianMs([&] {
        selector.selectCables(500, 1, true, 240, "под бронированный кабель", "Горэлтех", 2);
    }));
    std::printf("rows in the table: %d, warning boxes answered: %d\n", table.rowCount(), boxes);
    return 0;
}
