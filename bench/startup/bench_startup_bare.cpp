// The floor of the start-up benchmark: a bare Qt window with the program's
// six tab captions over six empty pages, sized by the same rule as the main
// window, ended at its first painted frame with the figures of
// FirstPaintProbe. It links Qt Widgets only, none of the program.

#include "FirstPaintProbe.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The captions of the main window's pages, in their order.
const QStringList kCaptions = { QStringLiteral("Электрика"), QStringLiteral("Нагреватель"),
    QStringLiteral("ТЭН"), QStringLiteral("Кабельные ввода"), QStringLiteral("Важные замечания"),
    QStringLiteral("Настройки") };

// The main window's size rule (initialWindowSize in app/StartupLayout.cpp):
// the tab widget's size hint plus room for the collapsible sections, at most
// 90 % of the work area.
constexpr int kExtraWidth = 450;
constexpr int kExtraHeight = 600;
constexpr double kMaxScreenShare = 0.9;

QSize initialWindowSize(const QSize &tabHint, const QRect &workArea)
{
    return QSize(std::min(tabHint.width() + kExtraWidth, int(workArea.width() * kMaxScreenShare)),
        std::min(tabHint.height() + kExtraHeight, int(workArea.height() * kMaxScreenShare)));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    QMainWindow window;
    auto *tabWidget = new QTabWidget;
    for (const QString &caption : kCaptions)
        tabWidget->addTab(new QWidget, caption);
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(tabWidget);
    window.setCentralWidget(central);

    const QScreen *screen = QGuiApplication::primaryScreen();
    window.resize(initialWindowSize(tabWidget->sizeHint(), screen ? screen->availableGeometry() : QRect()));

    new FirstPaintProbe(&window);
    window.show();
    return app.exec();
}
