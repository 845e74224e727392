// Prints how long the heater page and its tables take to build, and how
// fast the formulas and unit conversions run. Figures only; nothing is
// asserted.

#include "calc/electrical/TabElectricalCalc.h"
#include "calc/heater/AirFlowConversion.h"
#include "calc/heater/HeaterFormulas.h"
#include "calc/heater/MediaTable.h"
#include "calc/heater/PipeTable.h"
#include "calc/heater/TabHeaterCalc.h"
#include "calc/heater/UnitSwitch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <functional>

namespace {

// Runs work `rounds` times and prints the mean time per round.
void measure(const char *what, int rounds, const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i)
        work();
    // Mean per round: nanoseconds divided by 1000 give microseconds, then by the round count. For
    // example, 2000 rounds taking 10 ms in all print 5.000 µs. The figure includes the
    // std::function call around the work.
    const double microseconds = timer.nsecsElapsed() / 1000.0 / rounds;
    QTextStream(stdout) << what << ": " << QString::number(microseconds, 'f', 3) << " µs per run (" << rounds
                        << " runs)\n";
}

} // namespace

int main(int argc, char *argv[])
{
    // A platform already chosen by the caller is kept. Otherwise offscreen is set so the benchmark
    // runs without a display. This must come before QApplication, which picks the platform when it
    // is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // Every result is added into this volatile, so the compiler cannot drop the measured calls as
    // having no effect.
    volatile double sink = 0.0;
    measure("buildMediaTable", 2000, [&] { sink = sink + buildMediaTable().size(); });
    // Built once outside any timing, so the lookup figure below measures only the lookup.
    const MediaTable media = buildMediaTable();
    measure("lookupSpecificHeat", 200000,
        [&] { sink = sink + lookupSpecificHeat(media, QStringLiteral("Этилен")).value_or(0.0); });
    measure("pipeSizesForDisplay(DIN 2448)", 20000,
        [&] { sink = sink + pipeSizesForDisplay(QStringLiteral("DIN 2448")).size(); });
    const HeaterFormulas formulas;
    measure("elementSurfaceLoad", 1000000,
        [&] { sink = sink + formulas.elementSurfaceLoad(10.0, 1000.0, 10.0, 3, 50.0); });
    const UnitValue typedPressure { 100.0, QStringLiteral("kPa") };
    // Times a kPa value shown in psi.
    measure("unitValueText(pressure)", 200000, [&] {
        sink = sink + unitValueText(UnitQuantity::Pressure, typedPressure, QStringLiteral("psi"))->size();
    });
    const WorkingConditions conditions { 100.0, QStringLiteral("kPa"), 20.0, QStringLiteral("°C") };
    measure("convertFlow(actual to normal)", 200000, [&] {
        sink = sink
            + convertFlow(FlowDirection::ActualToNormal, 10.0, QStringLiteral("m³/min"),
                QStringLiteral("Nm³/min"), conditions)
                  .value_or(0.0);
    });
    // Each round builds the page and destroys it at the end of the lambda, so the figure covers
    // teardown as well.
    measure("TabElectricalCalc construction", 100, [] { TabElectricalCalc page; });
    measure("TabHeaterCalc construction", 100, [] { TabHeaterCalc page; });
    // Returns without app.exec(); nothing measured here needs the event loop.
    return 0;
}
