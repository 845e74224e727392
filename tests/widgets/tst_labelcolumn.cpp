/*
 * Puts two QFormLayout sections on one page built by makeScrollPage, and checks that their line
 * edits start at the same x. The check is made both when the page is first shown and after an
 * application style sheet changes the label font. init builds a fresh window and both forms for
 * each data row. cleanup destroys the window and clears the sheet. fieldX finds a line edit by
 * object name and maps its origin into window coordinates.
 */
#include "widgets/LabelColumn.h"
#include "widgets/TabBuilders.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

// The forms of one scroll page share a label column: their fields start at
// the same x, also after a style sheet changed the labels' font.
class TestLabelColumn : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fieldsOfAllFormsStartAtSameX_data();
    void fieldsOfAllFormsStartAtSameX();

private:
    QWidget *addForm(const QString &label, const QString &fieldName);
    int fieldX(const QString &fieldName) const;

    std::unique_ptr<QWidget> window;
    // These are built without a parent in init; the test hands them to makeScrollPage, which
    // places them in the window.
    QList<QWidget *> sections;
};

void TestLabelColumn::init()
{
    window = std::make_unique<QWidget>();
    // The labels differ greatly in length: a one-letter label against a long one. Without a shared
    // column, the two fields would start at different x.
    sections = { addForm(QStringLiteral("P"), QStringLiteral("short")),
        addForm(QStringLiteral("Приведённый расход воздуха (Nm³/ч)"), QStringLiteral("long")) };
}

void TestLabelColumn::cleanup()
{
    window.reset();
    qApp->setStyleSheet(QString());
}

QWidget *TestLabelColumn::addForm(const QString &label, const QString &fieldName)
{
    auto *section = new QWidget;
    auto *form = new QFormLayout(section);
    auto *field = new QLineEdit;
    field->setObjectName(fieldName);
    form->addRow(label, field);
    return section;
}

int TestLabelColumn::fieldX(const QString &fieldName) const
{
    auto *field = window->findChild<QLineEdit *>(fieldName);
    // Returns -1 when no line edit has that name.
    return field ? field->mapTo(window.get(), QPoint(0, 0)).x() : -1;
}

void TestLabelColumn::fieldsOfAllFormsStartAtSameX_data()
{
    QTest::addColumn<QString>("sheet");
    // The empty sheet keeps the default font, as a baseline for the two restyled rows.
    QTest::newRow("no style sheet") << QString();
    QTest::newRow("large labels") << QStringLiteral("QLabel { font-size: 22pt; }");
    QTest::newRow("small labels") << QStringLiteral("QLabel { font-size: 6pt; }");
}

void TestLabelColumn::fieldsOfAllFormsStartAtSameX()
{
    QFETCH(QString, sheet);
    auto *layout = new QVBoxLayout(window.get());
    layout->addWidget(makeScrollPage(window.get(), sections));
    window->resize(900, 400);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // QTRY_COMPARE polls because layout runs after the window is exposed.
    QTRY_COMPARE(fieldX(QStringLiteral("short")), fieldX(QStringLiteral("long")));

    // A theme applied after the page was built changes the labels' font.
    qApp->setStyleSheet(sheet);
    auto *longLabel = window->findChildren<QLabel *>().last();
    // Waits until the label is at least as wide as its hint under the new font, that is, until the
    // layout has caught up with the sheet.
    QTRY_VERIFY(longLabel->width() >= longLabel->sizeHint().width());
    QTRY_COMPARE(fieldX(QStringLiteral("short")), fieldX(QStringLiteral("long")));
    // The shared column must start past the long label's full restyled width, so that label is not
    // clipped.
    QVERIFY(fieldX(QStringLiteral("long")) >= longLabel->sizeHint().width());
}

QTEST_MAIN(TestLabelColumn)
#include "tst_labelcolumn.moc"
