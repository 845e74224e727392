// Prints how much heap the toolkit keeps for every widget created and
// deleted again under an application style sheet: a page of ten widgets of
// one kind is built, shown, deleted, a thousand times, once without a sheet
// and once with one. A combo box keeps memory after it is gone whenever any
// style sheet is set, unless its page goes through forgetComboPopupStyles()
// before it is deleted, as the program's released pages do; the last row
// shows that. Runs on the offscreen platform.

#include "common/BenchEnvironment.h"
#include "widgets/ComboPopupStyles.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextStream>
#include <QVBoxLayout>

#include <functional>

namespace {

constexpr int kWarmUpRounds = 50;
constexpr int kRounds = 1000;
constexpr int kWidgetsPerRound = 10;

const QString kSheet
    = QStringLiteral("QWidget { color: #dddddd; background: #333333; }"
                     " QComboBox { padding: 4px; } QLineEdit { border: 1px solid #888888; }");

using WidgetFactory = std::function<QWidget *()>;

void runRound(QVBoxLayout *host, const WidgetFactory &make, bool forgetPopups)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    for (int i = 0; i < kWidgetsPerRound; ++i)
        layout->addWidget(make());
    host->addWidget(page);
    QCoreApplication::processEvents();
    if (forgetPopups)
        forgetComboPopupStyles(page);
    delete page;
    QCoreApplication::processEvents();
}

// Heap kept per widget created and deleted, in bytes.
double bytesKeptPerWidget(QVBoxLayout *host, const WidgetFactory &make, bool forgetPopups = false)
{
    for (int i = 0; i < kWarmUpRounds; ++i)
        runRound(host, make, forgetPopups);
    const qint64 before = heapInUseBytes();
    for (int i = 0; i < kRounds; ++i)
        runRound(host, make, forgetPopups);
    return double(heapInUseBytes() - before) / (kRounds * kWidgetsPerRound);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QWidget window;
    auto *host = new QVBoxLayout(&window);
    window.show();

    const QList<QPair<QString, WidgetFactory>> kinds = {
        { QStringLiteral("combo box"),
            [] {
                auto *combo = new QComboBox;
                combo->addItems({ QStringLiteral("a"), QStringLiteral("b") });
                return combo;
            } },
        { QStringLiteral("line edit"), [] { return new QLineEdit; } },
        { QStringLiteral("label"), [] { return new QLabel(QStringLiteral("x")); } },
    };

    QTextStream out(stdout);
    for (const QString &sheet : { QString(), kSheet }) {
        app.setStyleSheet(sheet);
        for (const auto &[name, make] : kinds) {
            out << name << (sheet.isEmpty() ? ", no style sheet" : ", application style sheet") << ": "
                << QString::number(bytesKeptPerWidget(host, make), 'f', 0)
                << " bytes kept per widget created and deleted\n";
            out.flush();
        }
    }
    out << "combo box, application style sheet, page through forgetComboPopupStyles(): "
        << QString::number(bytesKeptPerWidget(host, kinds.first().second, true), 'f', 0)
        << " bytes kept per widget created and deleted\n";
    return 0;
}
