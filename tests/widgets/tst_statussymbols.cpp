#include "widgets/TabBuilders.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTextEdit>
#include <QtTest>

#include <functional>
#include <memory>

// The ❌ and ✅ that begin the program's messages are drawn, in a result
// label and in the notes view, under every theme: some installed font has
// them (fonts-noto-color-emoji on Debian), so they do not come out as the
// empty box drawn for a character that no font has.
class TestStatusSymbols : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { qApp->setStyleSheet(QString()); }

    void symbolsAreDrawn_data();
    void symbolsAreDrawn();

private:
    // How the widget looks holding text.
    static QImage rendering(
        QWidget *widget, const std::function<void(const QString &)> &setText, const QString &text);
};

QImage TestStatusSymbols::rendering(
    QWidget *widget, const std::function<void(const QString &)> &setText, const QString &text)
{
    setText(text);
    return widget->grab().toImage();
}

void TestStatusSymbols::symbolsAreDrawn_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("symbol");
    for (const QString &theme :
        { QStringLiteral("none"), QStringLiteral("dark"), QStringLiteral("light"), QStringLiteral("KSV") }) {
        for (const QString &symbol : { QStringLiteral("❌"), QStringLiteral("✅") })
            QTest::newRow(qUtf8Printable(theme + QLatin1Char(' ') + symbol)) << theme << symbol;
    }
}

void TestStatusSymbols::symbolsAreDrawn()
{
    QFETCH(QString, theme);
    QFETCH(QString, symbol);
    QFile sheet(QStringLiteral(":/styles/") + theme + QStringLiteral(".qss"));
    if (sheet.open(QIODevice::ReadOnly | QIODevice::Text))
        qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));

    // U+0378 is assigned to no character: every font draws its empty box.
    const QString noCharacter = QString(QChar(0x0378));

    const std::unique_ptr<QLabel> result(makeResultLabel(QString()));
    result->resize(200, 40);
    result->show();
    QVERIFY(QTest::qWaitForWindowExposed(result.get()));
    const auto setResult = [&result](const QString &text) { result->setText(text); };
    QVERIFY(rendering(result.get(), setResult, symbol) != rendering(result.get(), setResult, noCharacter));

    QTextEdit notes;
    notes.setProperty("class", QStringLiteral("notes-text"));
    notes.resize(200, 80);
    notes.show();
    QVERIFY(QTest::qWaitForWindowExposed(&notes));
    const auto setNotes = [&notes](const QString &text) { notes.setPlainText(text); };
    QVERIFY(rendering(&notes, setNotes, symbol) != rendering(&notes, setNotes, noCharacter));
}

QTEST_MAIN(TestStatusSymbols)
#include "tst_statussymbols.moc"
