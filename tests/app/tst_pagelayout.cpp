#include "app/MainWindow.h"
#include "app/SettingsStore.h"
#include "common/MainWindowFixture.h"
#include "common/UserActions.h"
#include "widgets/CollapsibleSection.h"
#include "widgets/ControlStyles.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTabWidget>
#include <QtTest>

using namespace UserActions;

// How the pages lay out their forms in each theme, with every section open:
// the fields of all sections of a page start at the same x, no page needs a
// horizontal scroll bar in a window of 1024 × 700, and on a wide window the
// fields stop growing.
class TestPageLayout : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void openPageFitsSmallWindow_data();
    void openPageFitsSmallWindow();
    void fieldsStopGrowingOnWideWindow_data();
    void fieldsStopGrowingOnWideWindow();
    void labelsOfFirstOpenedSectionShowWholeText_data();
    void labelsOfFirstOpenedSectionShowWholeText();
    void openingAnotherSectionKeepsFieldColumn_data();
    void openingAnotherSectionKeepsFieldColumn();

private:
    // Builds the window of size size on a store that names the theme, shows
    // page index and opens all its sections.
    [[nodiscard]] bool openPage(const QString &theme, int index, const QSize &size);
    // The same, with every section of the page left closed.
    [[nodiscard]] bool showPage(const QString &theme, int index, const QSize &size);
    [[nodiscard]] bool resizeAndSettle(const QSize &size);
    QWidget *page() const;
    QScrollArea *scrollArea() const;

    PageFixture<MainWindow> fixture;
};

namespace {

const QSize kSmallWindow(1024, 700);
const QSize kWideWindow(1900, 1000);

const QStringList kThemes = { QStringLiteral("dark"), QStringLiteral("light"), QStringLiteral("KSV") };
const QStringList kPages = { QStringLiteral("Электрика"), QStringLiteral("Нагреватель"),
    QStringLiteral("ТЭН"), QStringLiteral("Кабельные ввода"), QStringLiteral("Важные замечания"),
    QStringLiteral("Настройки") };

// The x, in page coordinates, at which each field of each form below page
// starts; rows that span the form (button rows) have no field column.
QList<int> fieldStarts(QWidget *page)
{
    QList<int> starts;
    const QList<QFormLayout *> forms = page->findChildren<QFormLayout *>();
    for (QFormLayout *form : forms) {
        QWidget *owner = form->parentWidget();
        if (!owner || !owner->isVisible())
            continue;
        for (int row = 0; row < form->rowCount(); ++row) {
            const QLayoutItem *label = form->itemAt(row, QFormLayout::LabelRole);
            const QLayoutItem *field = form->itemAt(row, QFormLayout::FieldRole);
            if (label && field)
                starts.append(owner->mapTo(page, field->geometry().topLeft()).x());
        }
    }
    return starts;
}

} // namespace

void TestPageLayout::cleanup()
{
    fixture.close();
    qApp->setStyleSheet(QString());
}

bool TestPageLayout::showPage(const QString &theme, int index, const QSize &size)
{
    const bool opened = openMainWindow(
        fixture, [theme] { SettingsStore::setTheme(theme); }, size);
    if (!opened)
        return fail("the window did not show");
    auto *tabs = fixture.page->findChild<QTabWidget *>();
    if (!tabs || tabs->count() != kPages.size())
        return fail("the window does not hold the six pages");
    tabs->setCurrentIndex(index);
    return true;
}

bool TestPageLayout::openPage(const QString &theme, int index, const QSize &size)
{
    if (!showPage(theme, index, size))
        return false;
    const QList<CollapsibleSection *> sections = page()->findChildren<CollapsibleSection *>();
    for (CollapsibleSection *section : sections) {
        if (!expand(section))
            return false;
    }
    // Opening a section may have grown the window.
    return resizeAndSettle(size);
}

bool TestPageLayout::resizeAndSettle(const QSize &size)
{
    fixture.page->resize(size);
    QWidget *shown = page();
    return QTest::qWaitFor([shown, size, this] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return fixture.page->size() == size && shown->isVisible();
    }) || fail("the window did not take its size");
}

QWidget *TestPageLayout::page() const
{
    auto *tabs = fixture.page->findChild<QTabWidget *>();
    return tabs ? tabs->currentWidget() : nullptr;
}

QScrollArea *TestPageLayout::scrollArea() const
{
    QWidget *current = page();
    return current ? current->findChild<QScrollArea *>() : nullptr;
}

void TestPageLayout::openPageFitsSmallWindow_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<int>("index");
    for (const QString &theme : kThemes) {
        for (int index = 0; index < kPages.size(); ++index)
            QTest::addRow("%s, %s", qUtf8Printable(theme), qUtf8Printable(kPages[index])) << theme << index;
    }
}

void TestPageLayout::openPageFitsSmallWindow()
{
    QFETCH(QString, theme);
    QFETCH(int, index);
    QVERIFY(openPage(theme, index, kSmallWindow));

    const QList<int> starts = fieldStarts(page());
    const QSet<int> distinct(starts.cbegin(), starts.cend());
    QVERIFY2(distinct.size() <= 1,
        qUtf8Printable(QStringLiteral("fields start at %1 different x").arg(distinct.size())));

    QScrollArea *scroll = scrollArea();
    if (!scroll)
        return; // a page without a scroll area cannot scroll sideways
    QVERIFY2(scroll->widget()->minimumSizeHint().width() <= scroll->viewport()->width(),
        qUtf8Printable(QStringLiteral("the page needs %1 px, the window shows %2")
                           .arg(scroll->widget()->minimumSizeHint().width())
                           .arg(scroll->viewport()->width())));
    QTRY_COMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    QVERIFY(!scroll->horizontalScrollBar()->isVisible());
}

void TestPageLayout::fieldsStopGrowingOnWideWindow_data()
{
    QTest::addColumn<int>("index");
    for (int index : { 0, 1, 2, 3 })
        QTest::addRow("%s", qUtf8Printable(kPages[index])) << index;
}

void TestPageLayout::fieldsStopGrowingOnWideWindow()
{
    QFETCH(int, index);
    QVERIFY(openPage(QStringLiteral("dark"), index, kWideWindow));

    QList<QWidget *> fields;
    for (QLineEdit *edit : page()->findChildren<QLineEdit *>())
        fields.append(edit);
    for (QComboBox *combo : page()->findChildren<QComboBox *>())
        fields.append(combo);
    int atTheLimit = 0;
    for (QWidget *field : std::as_const(fields)) {
        if (!field->isVisible())
            continue;
        QVERIFY2(field->width() <= fieldMaximumWidth(),
            qUtf8Printable(QStringLiteral("%1 is %2 px wide").arg(field->objectName()).arg(field->width())));
        if (field->width() == fieldMaximumWidth())
            ++atTheLimit;
    }
    // The fields did grow with the window, up to the limit.
    QVERIFY(atTheLimit > 0);
}

void TestPageLayout::labelsOfFirstOpenedSectionShowWholeText_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<int>("index");
    for (const QString &theme : kThemes) {
        for (int index : { 0, 1, 2, 3 })
            QTest::addRow("%s, %s", qUtf8Printable(theme), qUtf8Printable(kPages[index])) << theme << index;
    }
}

void TestPageLayout::labelsOfFirstOpenedSectionShowWholeText()
{
    // The other sections stay closed, as after the program starts: the
    // common label column must still fit the labels of the opened one.
    QFETCH(QString, theme);
    QFETCH(int, index);
    QVERIFY(showPage(theme, index, QSize(780, 852)));
    auto *section = page()->findChild<CollapsibleSection *>();
    QVERIFY(section);
    QVERIFY(expand(section));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    int checked = 0;
    for (QFormLayout *form : page()->findChildren<QFormLayout *>()) {
        if (!form->parentWidget() || !form->parentWidget()->isVisible())
            continue;
        for (int row = 0; row < form->rowCount(); ++row) {
            const QLayoutItem *item = form->itemAt(row, QFormLayout::LabelRole);
            auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
            if (!label || !label->isVisible())
                continue;
            ++checked;
            const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
            QTRY_VERIFY2(label->contentsRect().width() >= textWidth,
                qUtf8Printable(QStringLiteral("\"%1\" shows %2 px of its %3 px text")
                                   .arg(label->text())
                                   .arg(label->contentsRect().width())
                                   .arg(textWidth)));
            QTRY_VERIFY2(label->width() >= label->sizeHint().width(),
                qUtf8Printable(QStringLiteral("\"%1\" is %2 px wide, its text needs %3 px")
                                   .arg(label->text())
                                   .arg(label->width())
                                   .arg(label->sizeHint().width())));
        }
    }
    QVERIFY(checked > 0);
}

void TestPageLayout::openingAnotherSectionKeepsFieldColumn_data()
{
    labelsOfFirstOpenedSectionShowWholeText_data();
}

void TestPageLayout::openingAnotherSectionKeepsFieldColumn()
{
    // The column is shared by every section of the page, the closed ones
    // too: opening one more moves no field that is already in sight.
    QFETCH(QString, theme);
    QFETCH(int, index);
    QVERIFY(showPage(theme, index, kSmallWindow));
    const QList<CollapsibleSection *> sections = page()->findChildren<CollapsibleSection *>();
    if (sections.size() < 2)
        QSKIP("the page has one section");
    QVERIFY(expand(sections.first()));
    QTRY_VERIFY(!fieldStarts(page()).isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const int column = fieldStarts(page()).first();

    for (int i = 1; i < sections.size(); ++i)
        QVERIFY(expand(sections[i]));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QTRY_COMPARE(fieldStarts(page()).first(), column);
}

QTEST_MAIN(TestPageLayout)
#include "tst_pagelayout.moc"
