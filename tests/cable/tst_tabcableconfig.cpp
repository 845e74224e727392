/*
 * Drives the cable page through its widgets as a user would and checks what it shows: the gland
 * section's form, inputs and result table, and the cable check section's inputs, result labels and
 * refusals. Each test row starts from a freshly opened page, because init opens the fixture and
 * cleanup closes it after restoring any message handler a test installed. A test first opens the
 * section it uses. It then types, steps combo boxes, ticks boxes and clicks buttons through
 * UserActions. Finally it reads back the table, the labels and any message boxes the fixture
 * recorded. The two sections are linked: a successful gland calculation writes its power per cable
 * and its section into the check's fields, and a failed one leaves them as they were.
 */
#include "cable/TabCableConfig.h"
#include "common/PageFixture.h"
#include "common/UserActions.h"
#include "widgets/CollapsibleSection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QtTest>

using namespace UserActions;

// The page reads the cable_data.json that the build copies beside this test.

namespace {
// Object name of the gland result table. table() looks it up on each call rather than keeping a
// pointer, so it follows the current page after a test closes and reopens the fixture.
const QString kTableName = QStringLiteral("tableWidget_cableglands");
// Exact warning texts of the selection. failedSelectionShowsItsWarning compares them in full, so
// any change of wording on the page must be made here too.
const QString kNoCableText
    = QStringLiteral("Не удалось подобрать кабель при текущем ограничении по сечению.");
const QString kNoGroupCountText = QStringLiteral("Укажите количество групп/вводов.");

// Shared state of the message counter: the count, the handler it forwards to, and whether it is
// installed. It lives at file scope because a Qt message handler is a plain function and cannot
// carry a pointer to the test object.
int loadLinesSeen = 0;
QtMessageHandler previousHandler = nullptr;
bool countingLoadLines = false;

// Counts each message that starts with the page's load-line prefix, then passes every message on,
// so the usual log output still appears while counting.
void countLoadLines(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QStringLiteral("✅ Загружено кабельных записей:")))
        ++loadLinesSeen;
    // The forward is guarded, so a null previous handler is skipped rather than called.
    if (previousHandler)
        previousHandler(type, context, message);
}

// Restores the previous handler only while countLoadLines is installed, then clears the flag.
// Calling it twice, once in the test and again in cleanup, therefore restores the handler once.
// Because cleanup calls it, a test that fails between installing and restoring still leaves no
// counter behind for the next test.
void stopCountingLoadLines()
{
    if (countingLoadLines)
        qInstallMessageHandler(previousHandler);
    countingLoadLines = false;
}
} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data supplies the rows for the slot
// of the same name, which then runs once per row, with init before it and cleanup after it.
class TestTabCableConfig : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void buildsTheFourteenRows();
    void startsWithDefaults();
    void fieldsKeepTheirRangeAndDecimals_data();
    void fieldsKeepTheirRangeAndDecimals();
    void readsTheDataFileOncePerPage();
    void calculatesWhatTheUserEntered_data();
    void calculatesWhatTheUserEntered();
    void commaInPowerEntersPoint_data();
    void commaInPowerEntersPoint();
    void extraGlandRowsFollowTheTickedBoxes_data();
    void extraGlandRowsFollowTheTickedBoxes();
    void failedSelectionShowsItsWarning_data();
    void failedSelectionShowsItsWarning();
    void separatorKeysAreRefusedInGroups_data();
    void separatorKeysAreRefusedInGroups();
    void resetKeepsHeadersAndChoices();
    void resetBeforeCalculatingLeavesNoHeaders();

    void checkFollowsTheGlandSection();
    void checkInputsHaveUnitRangeAndTip_data();
    void checkInputsHaveUnitRangeAndTip();
    void checkStartsWithTheUsualSupply();
    void checkShowsItsFigures_data();
    void checkShowsItsFigures();
    void checkRefusalSaysWhy_data();
    void checkRefusalSaysWhy();
    void selectionFillsTheCheck_data();
    void selectionFillsTheCheck();
    void failedSelectionLeavesTheCheckAlone();
    void networkBringsItsVoltage();
    void checkResetBringsBackTheStartingFigures();

private:
    // Looks a child of the page up by object name through the fixture. table() and every test use
    // this helper rather than searching the page themselves.
    template <typename T> T *find(const QString &name) const { return fixture.find<T>(name); }
    QTableWidget *table() const { return find<QTableWidget>(kTableName); }
    // These helpers return false instead of failing on their own, so callers wrap them in QVERIFY
    // and the reported line is the test's own. [[nodiscard]] keeps a call from being left
    // unchecked.
    [[nodiscard]] bool openSection() const;
    [[nodiscard]] bool openCheck() const;
    [[nodiscard]] bool replaceText(const QString &fieldName, const QString &text) const;
    [[nodiscard]] bool runCheck(const QString &powerKw, const QString &lengthM) const;
    QStringList checkResults() const;
    [[nodiscard]] bool tick(const QString &boxName) const;
    QStringList rowTexts(int row) const;
    QStringList quantities() const;

    // The page under test together with the message boxes it raised. It is opened in init and
    // closed in cleanup for every test row.
    PageFixture<TabCableConfig> fixture;
};

void TestTabCableConfig::init()
{
    // A failed QVERIFY in init fails the test row before the test function runs.
    QVERIFY(fixture.open());
    // Checking here guards every test: all the selection figures below come from that file.
    QVERIFY2(fixture.boxes->boxes.isEmpty(), "the shipped data file loads without a box");
}

void TestTabCableConfig::cleanup()
{
    // Runs before closing and on every exit path, so a test that returned early on a failed check
    // still gets its handler restored.
    stopCountingLoadLines();
    fixture.close();
}

// Opens the section and waits until the buttons show in full.
bool TestTabCableConfig::openSection() const
{
    // Returns false if the reset button or the section is missing, or if the button never shows in
    // full within qWaitFor's default timeout.
    auto *reset = find<QPushButton>(QStringLiteral("cableReset"));
    return reset && expand(fixture.page->findChild<CollapsibleSection *>()) && QTest::qWaitFor([reset] {
        // The heights match only once no part of the button is clipped, so later clicks aimed at
        // the section's widgets land on them.
        return reset->visibleRegion().boundingRect().height() == reset->height();
    });
}

// Opens the cable check, the page's second section.
bool TestTabCableConfig::openCheck() const
{
    // Takes the sections in child order and uses the second as the check. Any count other than two
    // returns fail's result instead of picking the wrong section.
    const QList<CollapsibleSection *> sections = fixture.page->findChildren<CollapsibleSection *>();
    if (sections.size() != 2)
        return fail("the page does not hold two sections");
    auto *reset = find<QPushButton>(QStringLiteral("cableCheckReset"));
    // Here visibility is enough; unlike openSection, it does not wait for the button to be
    // unclipped.
    return reset && expand(sections.at(1)) && QTest::qWaitFor([reset] { return reset->isVisible(); });
}

// Empties the field by hand and types text into it.
bool TestTabCableConfig::replaceText(const QString &fieldName, const QString &text) const
{
    QLineEdit *field = find<QLineEdit>(fieldName);
    // Clearing comes first; otherwise the typed text would be added to what the field already
    // holds, such as the voltage field's starting 400.
    return clearByHand(field) && typeInto(field, text);
}

bool TestTabCableConfig::runCheck(const QString &powerKw, const QString &lengthM) const
{
    // Fills the check's power and length and clicks its calculate button, stopping at the first
    // step that fails. The other check inputs keep whatever they show.
    return replaceText(QStringLiteral("cableCheckPower"), powerKw)
        && replaceText(QStringLiteral("cableCheckLength"), lengthM)
        && click(find<QPushButton>(QStringLiteral("cableCheckCalculate")));
}

// The seven result labels of the check, top to bottom.
QStringList TestTabCableConfig::checkResults() const
{
    QStringList texts;
    // The order matches the result rows of the check's form: index 0 is the load current and index
    // 5 the verdict, which is how the tests read them.
    for (const char *name : { "cableCheckCurrentResult", "cableCheckResistanceResult", "cableCheckDropResult",
             "cableCheckFactorsResult", "cableCheckCapacityResult", "cableCheckVerdictResult",
             "cableCheckSmallestResult" }) {
        const QLabel *label = find<QLabel>(name);
        // A missing label shows as a placeholder text, so a comparison fails with a readable list
        // instead of dereferencing null.
        texts << (label ? label->text() : QStringLiteral("<no label>"));
    }
    return texts;
}

bool TestTabCableConfig::tick(const QString &boxName) const
{
    auto *box = find<QCheckBox>(boxName);
    // The box must be unticked before the click and ticked after it, so ticking the same box twice
    // in one test fails instead of silently unticking it.
    return box && !box->isChecked() && clickOption(box) && box->isChecked();
}

QStringList TestTabCableConfig::rowTexts(int row) const
{
    QStringList texts;
    // Reads every column of one row. After a calculation there are five columns, so the first row
    // of the 30 kW case reads as five texts ending in the diameter 22.3.
    for (int column = 0; column < table()->columnCount(); ++column) {
        const QTableWidgetItem *item = table()->item(row, column);
        // A missing item shows as a placeholder, so a short row fails the comparison with a
        // readable list.
        texts << (item ? item->text() : QStringLiteral("<no cell>"));
    }
    return texts;
}

QStringList TestTabCableConfig::quantities() const
{
    QStringList texts;
    for (int row = 0; row < table()->rowCount(); ++row) {
        // Column 1 holds each row's count. Row 0 is the main cable's glands; any further rows are
        // the extra glands for the heating cable and the sensors.
        const QTableWidgetItem *item = table()->item(row, 1);
        texts << (item ? item->text() : QStringLiteral("<no cell>"));
    }
    return texts;
}

void TestTabCableConfig::buildsTheFourteenRows()
{
    auto *form = fixture.page->findChild<QFormLayout *>();
    QVERIFY(form);
    // Fourteen rows also confirm that the first QFormLayout found is the gland section's form.
    QCOMPARE(form->rowCount(), 14);

    QStringList captions;
    for (int row = 0; row < form->rowCount(); ++row) {
        // Rows 8 and 13 have no label item, which gives the two empty captions. Every other label
        // item is cast to QLabel.
        QLayoutItem *label = form->itemAt(row, QFormLayout::LabelRole);
        captions << (label ? qobject_cast<QLabel *>(label->widget())->text() : QString());
    }
    QCOMPARE(captions,
        (QStringList { "Мощность нагревателя, кВт", "Количество групп/вводов", "Тип кабельного ввода",
            "Термостаты", "Датчики внутри коробки", "Греющий кабель", "Производитель",
            "Делить кабели сечением более", QString(), "Шпильки внутри коробки", "Типоразмер",
            "Шпильки снаружи", "Типоразмер", QString() }));
    // Row 13 spans the whole form, so its widget sits in SpanningRole rather than FieldRole.
    QCOMPARE(form->itemAt(13, QFormLayout::SpanningRole)->widget()->objectName(),
        QStringLiteral("tableWidget_cableglands"));

    // The rows' own widgets; the check box rows and the button row hold
    // layouts, the last row spans the form with the table.
    QStringList names;
    for (const QWidget *field : rowFields(form))
        names << (field ? field->objectName() : QString());
    QCOMPARE(names,
        (QStringList { "cablePower", "cableGroups", "cableGlandType", QString(), QString(),
            "cableHeatingCable", "cableManufacturer", "cableSectionLimit", QString(),
            "cableStudsInsideResult", "cableStudsInsideSizeResult", "cableStudsOutsideResult",
            "cableStudsOutsideSizeResult", "tableWidget_cableglands" }));
    // Lists the object names of the widgets in a row whose field is a layout. A row whose field is
    // a plain widget gives an empty list, because layout() returns null there.
    const auto boxesOfRow = [form](int row) {
        QStringList boxes;
        QLayout *line = form->itemAt(row, QFormLayout::FieldRole)->layout();
        for (int index = 0; line && index < line->count(); ++index)
            boxes << line->itemAt(index)->widget()->objectName();
        return boxes;
    };
    QCOMPARE(boxesOfRow(3), (QStringList { "cableThermostatsCombined", "cableThermostatsSeparate" }));
    QCOMPARE(boxesOfRow(4), (QStringList { "cableSensor1", "cableSensor2", "cableSensor3", "cableSensor4" }));
    // The four stud outputs are read-only labels that carry the result-label class, like the
    // check's results.
    for (const char *name : { "cableStudsInsideResult", "cableStudsInsideSizeResult",
             "cableStudsOutsideResult", "cableStudsOutsideSizeResult" })
        QCOMPARE(find<QLabel>(name)->property("class").toString(), QStringLiteral("result-label"));
    QCOMPARE(find<QPushButton>(QStringLiteral("cableCalculate"))->text(), QStringLiteral("Рассчитать"));
    QCOMPARE(find<QPushButton>(QStringLiteral("cableReset"))->text(), QStringLiteral("Сброс"));
    // The arrow still points right because this test never opens the section.
    QCOMPARE(fixture.page->findChild<CollapsibleSection *>()->headerButton()->text(),
        QStringLiteral("▶ Кабельные вводы"));
}

void TestTabCableConfig::startsWithDefaults()
{
    // Collects a combo box's items in order, so the comparisons below check the order as well as
    // the contents.
    auto items = [this](const QString &name) {
        QComboBox *combo = find<QComboBox>(name);
        QStringList texts;
        for (int index = 0; index < combo->count(); ++index)
            texts << combo->itemText(index);
        return texts;
    };
    QCOMPARE(items("cableGlandType"),
        (QStringList { "под бронированный кабель", "под небронированный кабель",
            "под бронированный кабель в металлорукаве", "под небронированный кабель в металлорукаве",
            "под трубу", "под греющий кабель" }));
    QCOMPARE(items("cableManufacturer"), (QStringList { "Горэлтех", "Атекс электро" }));
    QCOMPARE(
        items("cableSectionLimit"), (QStringList { "25", "50", "70", "95", "120", "150", "185", "240" }));
    // All three start on their first item and accept no typed text, so only the listed values can
    // be chosen.
    for (const char *name : { "cableGlandType", "cableManufacturer", "cableSectionLimit" }) {
        QCOMPARE(find<QComboBox>(name)->currentIndex(), 0);
        QVERIFY(!find<QComboBox>(name)->isEditable());
    }
    const QList<QCheckBox *> boxes = fixture.page->findChildren<QCheckBox *>();
    // Seven boxes: two for thermostats, four for sensors and one for the heating cable.
    QCOMPARE(boxes.size(), 7);
    for (const QCheckBox *box : boxes)
        QVERIFY2(!box->isChecked(), qUtf8Printable(box->text()));
    QVERIFY(find<QLineEdit>("cablePower")->text().isEmpty());
    QVERIFY(find<QLineEdit>("cableGroups")->text().isEmpty());
    // Before any calculation the table has no columns at all. Headers appear with the first
    // calculation and then survive a reset, as resetKeepsHeadersAndChoices shows.
    QCOMPARE(table()->columnCount(), 0);
    QCOMPARE(table()->rowCount(), 0);
    QCOMPARE(table()->editTriggers(), QAbstractItemView::NoEditTriggers);
}

void TestTabCableConfig::fieldsKeepTheirRangeAndDecimals_data()
{
    // Each row gives a field's validator bounds and decimals, the keys typed into it, and the text
    // it shows afterwards.
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    // A digit beyond the decimals or beyond the digits of the maximum is refused.
    QTest::newRow("power, 2 decimals") << "cablePower" << 0.0 << 100000.0 << 2 << "12.345"
                                       << "12.34";
    QTest::newRow("power up to 100000 kW") << "cablePower" << 0.0 << 100000.0 << 2 << "1234567"
                                           << "123456";
    // The point is refused, so only 2 and 5 go in and the field reads 25.
    QTest::newRow("groups, whole numbers refuse the point") << "cableGroups" << 1.0 << 1000.0 << 0 << "2.5"
                                                            << "25";
    // 12345 keeps only four digits, because the maximum of 1000 has four.
    QTest::newRow("groups up to 1000") << "cableGroups" << 1.0 << 1000.0 << 0 << "12345"
                                       << "1234";
}

void TestTabCableConfig::fieldsKeepTheirRangeAndDecimals()
{
    QFETCH(QString, fieldName);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(int, decimals);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    QLineEdit *field = find<QLineEdit>(fieldName);
    // Even the whole-number groups field uses a QDoubleValidator; its decimals of 0 is what
    // refuses the point.
    const auto *validator = qobject_cast<const QDoubleValidator *>(field->validator());
    QVERIFY(validator);
    QCOMPARE(validator->bottom(), minimum);
    QCOMPARE(validator->top(), maximum);
    QCOMPARE(validator->decimals(), decimals);

    // Typing needs the section open. The validator checks above do not, so they run while the page
    // is still collapsed.
    QVERIFY(openSection());
    QVERIFY(typeInto(field, typed));
    QCOMPARE(field->text(), shown);
}

void TestTabCableConfig::readsTheDataFileOncePerPage()
{
    // init has already opened the page and loaded the data. The page is therefore closed and
    // reopened under the counter, so the load is counted from the start.
    fixture.close();
    loadLinesSeen = 0;
    // The previous handler is kept so that countLoadLines can forward to it and
    // stopCountingLoadLines can put it back.
    previousHandler = qInstallMessageHandler(countLoadLines);
    countingLoadLines = true;
    QVERIFY(fixture.open());
    QVERIFY(openSection());
    QVERIFY(typeInto(find<QLineEdit>("cablePower"), "30"));
    QVERIFY(typeInto(find<QLineEdit>("cableGroups"), "1"));
    // Two calculations on the same page; neither may read the file again.
    QVERIFY(click(find<QPushButton>("cableCalculate")));
    QVERIFY(click(find<QPushButton>("cableCalculate")));
    // The handler is restored before the comparisons, because a failing QCOMPARE returns from the
    // test at once.
    stopCountingLoadLines();

    QCOMPARE(loadLinesSeen, 1);
    // One group of 30 kW gives one row with count 1, which shows that the calculations did run.
    QCOMPARE(quantities(), QStringList { "1" });
}

void TestTabCableConfig::calculatesWhatTheUserEntered_data()
{
    QTest::addColumn<QString>("power");
    QTest::addColumn<QString>("groups");
    QTest::addColumn<QString>("glandType");
    QTest::addColumn<QString>("maker");
    QTest::addColumn<QString>("sectionLimit");
    QTest::addColumn<QStringList>("firstRow");

    // Each expected row holds the gland, the count, the size code from the gland text, the cable,
    // and the cable diameter.
    const QString armoured = QStringLiteral("под бронированный кабель");
    const QString unarmoured = QStringLiteral("под небронированный кабель");
    const QString goreltech = QStringLiteral("Горэлтех");
    const QString atex = QStringLiteral("Атекс электро");
    QTest::newRow("30 kW in one group, limit 240, smallest cable that carries it")
        << "30"
        << "1" << armoured << goreltech << "240"
        << QStringList { "M25 брон. Ø16.9–26.0", "1", "M25", "ВБШв 5×10", "22.3" };
    QTest::newRow("unarmoured cable from the other maker")
        << "30"
        << "1" << unarmoured << atex << "240"
        << QStringList { "M32 неброн. Ø17.0–26.3", "1", "M32", "ВВГнг(А)-LS 5×10", "20.7" };
    // Under limit 25, each 50 kW group fits one 16 mm² cable, so the count is 2, one cable per
    // group.
    QTest::newRow("100 kW over two groups under limit 25 fits one cable each")
        << "100"
        << "2" << armoured << goreltech << "25"
        << QStringList { "M25 брон. Ø16.9–26.0", "2", "M25", "ВБШв 5×16", "25.2" };
    // 300 kW on five cables is 60 kW each on 25 mm², the largest section limit 25 allows.
    // selectionFillsTheCheck checks the same 60.00.
    QTest::newRow("300 kW under limit 25 is split over five cables")
        << "300"
        << "1" << armoured << goreltech << "25"
        << QStringList { "M32 брон. Ø22.0–33.0", "5", "M32", "ВБШв 5×25", "29.5" };
    // With limit 240, two cables of 150 kW each on 95 mm² suffice, and the gland grows to M50 for
    // the thicker cable.
    QTest::newRow("300 kW under limit 240 is split over two cables")
        << "300"
        << "1" << armoured << goreltech << "240"
        << QStringList { "M50 брон. Ø36.0–52.6", "2", "M50", "ВБШв 5×95", "45.9" };
}

void TestTabCableConfig::calculatesWhatTheUserEntered()
{
    QFETCH(QString, power);
    QFETCH(QString, groups);
    QFETCH(QString, glandType);
    QFETCH(QString, maker);
    QFETCH(QString, sectionLimit);
    QFETCH(QStringList, firstRow);

    // The inputs are set in the order a user would: the two fields first, then the three combo
    // boxes.
    QVERIFY(openSection());
    QVERIFY(typeInto(find<QLineEdit>("cablePower"), power));
    QVERIFY(typeInto(find<QLineEdit>("cableGroups"), groups));
    QVERIFY(stepTo(find<QComboBox>("cableGlandType"), glandType));
    QVERIFY(stepTo(find<QComboBox>("cableManufacturer"), maker));
    QVERIFY(stepTo(find<QComboBox>("cableSectionLimit"), sectionLimit));
    QVERIFY(click(find<QPushButton>("cableCalculate")));

    // No box may appear, so a silent refusal cannot pass as a result.
    QVERIFY(fixture.boxes->boxes.isEmpty());
    // Exactly one row, because no extra box is ticked.
    QCOMPARE(table()->rowCount(), 1);
    QCOMPARE(rowTexts(0), firstRow);
}

void TestTabCableConfig::commaInPowerEntersPoint_data()
{
    QTest::addColumn<QLocale>("locale");

    // Runs under both locales, so the point shown does not depend on the default locale's
    // separator.
    QTest::newRow("C locale") << QLocale::c();
    QTest::newRow("Russian locale, whose separator is a comma") << QLocale(QLocale::Russian, QLocale::Russia);
}

void TestTabCableConfig::commaInPowerEntersPoint()
{
    QFETCH(QLocale, locale);
    // The default locale is set before any typing, so the typed comma passes through whatever
    // locale the power field uses.
    QLocale::setDefault(locale);
    QVERIFY(openSection());
    QVERIFY(typeInto(find<QLineEdit>("cablePower"), "12,5"));
    QVERIFY(typeInto(find<QLineEdit>("cableGroups"), "1"));
    QVERIFY(click(find<QPushButton>("cableCalculate")));

    // The typed comma is shown as a point in both locales, so the value reads as 12.5 rather than
    // 12 or being refused.
    QCOMPARE(find<QLineEdit>("cablePower")->text(), QStringLiteral("12.5"));
    // 12 kW would fit 1.5 mm² (12.1 kW); 12.5 kW needs 2.5 mm².
    QCOMPARE(rowTexts(0).at(3), QStringLiteral("ВБШв 5×2.5"));
}

void TestTabCableConfig::extraGlandRowsFollowTheTickedBoxes_data()
{
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QStringList>("expectedQuantities");

    // Groups are 2 in every row, so the main row always counts 2. Each ticked heating cable or
    // sensor choice adds a row after it.
    QTest::newRow("nothing ticked") << QStringList {} << QStringList { "2" };
    QTest::newRow("only 3 шт. counts as one sensor")
        << QStringList { "cableSensor3" } << QStringList { "2", "1" };
    // The heating cable adds a row of 1 and the two sensor boxes add a row of 2. The sensor row
    // counts the ticked sensor boxes, not the figures written on them.
    QTest::newRow("heating cable, 1 шт. and 4 шт.") << QStringList { "cableHeatingCable", "cableSensor1",
        "cableSensor4" } << QStringList { "2", "1", "2" };
    QTest::newRow("all four sensors") << QStringList { "cableSensor1", "cableSensor2", "cableSensor3",
        "cableSensor4" } << QStringList { "2", "4" };
    QTest::newRow("thermostats add no row")
        << QStringList { "cableThermostatsCombined", "cableThermostatsSeparate" } << QStringList { "2" };
}

void TestTabCableConfig::extraGlandRowsFollowTheTickedBoxes()
{
    QFETCH(QStringList, ticked);
    QFETCH(QStringList, expectedQuantities);

    QVERIFY(openSection());
    // 20 kW over two groups, so the main row has count 2 in every data row.
    QVERIFY(typeInto(find<QLineEdit>("cablePower"), "20"));
    QVERIFY(typeInto(find<QLineEdit>("cableGroups"), "2"));
    for (const QString &name : ticked)
        QVERIFY(tick(name));
    QVERIFY(click(find<QPushButton>("cableCalculate")));

    QCOMPARE(quantities(), expectedQuantities);
    // The extra glands are those of the first record of the file.
    for (int row = 1; row < expectedQuantities.size(); ++row)
        QCOMPARE(rowTexts(row).at(0), QStringLiteral("M20 брон. Ø9.5–16.0"));
}

void TestTabCableConfig::failedSelectionShowsItsWarning_data()
{
    QTest::addColumn<QString>("power");
    QTest::addColumn<QString>("groups");
    QTest::addColumn<QString>("text");

    // Empty and zero groups get the same text. The group count is reported even when the power is
    // empty as well.
    QTest::newRow("both fields empty ask for the group count") << ""
                                                               << "" << kNoGroupCountText;
    QTest::newRow("power without groups asks for the group count") << "30"
                                                                   << "" << kNoGroupCountText;
    QTest::newRow("zero groups ask for the group count") << "30"
                                                         << "0" << kNoGroupCountText;
    // 100000 kW split over 99 cables still leaves more than 1000 kW a cable.
    QTest::newRow("a power no cable carries under limit 25") << "100000"
                                                             << "1" << kNoCableText;
}

void TestTabCableConfig::failedSelectionShowsItsWarning()
{
    QFETCH(QString, power);
    QFETCH(QString, groups);
    QFETCH(QString, text);

    QVERIFY(openSection());
    QVERIFY(typeInto(find<QLineEdit>("cablePower"), power));
    QVERIFY(typeInto(find<QLineEdit>("cableGroups"), groups));
    // Confirms the field took the typed text unchanged, including 0 below the validator's bottom
    // of 1. The warning therefore comes from the calculation rather than from refused keys.
    QCOMPARE(find<QLineEdit>("cableGroups")->text(), groups);
    // With extra rows ticked, the empty table afterwards shows that a failed selection adds no
    // gland rows either.
    QVERIFY(tick("cableHeatingCable"));
    QVERIFY(tick("cableSensor2"));
    QVERIFY(click(find<QPushButton>("cableCalculate")));

    // Exactly one box, so the warning is neither repeated nor followed by a second message.
    QCOMPARE(fixture.boxes->boxes.size(), 1);
    QCOMPARE(fixture.boxes->boxes.first().icon, QMessageBox::Warning);
    QCOMPARE(fixture.boxes->boxes.first().title, QStringLiteral("Ошибка"));
    QCOMPARE(fixture.boxes->boxes.first().text, text);
    QCOMPARE(table()->rowCount(), 0);
}

void TestTabCableConfig::separatorKeysAreRefusedInGroups_data()
{
    QTest::addColumn<QString>("key");

    // Keys a user might press for a decimal separator. On a Russian layout, the keys that produce
    // б and ю sit where the comma and point are on an English one.
    QTest::newRow("point") << ".";
    QTest::newRow("comma") << ",";
    QTest::newRow("russian be") << "б";
    QTest::newRow("russian yu") << "ю";
    QTest::newRow("slash") << "/";
}

// "2." in the groups field once read as no groups at all.
void TestTabCableConfig::separatorKeysAreRefusedInGroups()
{
    QFETCH(QString, key);

    QVERIFY(openSection());
    QVERIFY(typeInto(find<QLineEdit>("cablePower"), "20"));
    QLineEdit *groups = find<QLineEdit>("cableGroups");
    QVERIFY(typeInto(groups, "2"));
    // The key as a Russian layout sends it: its text, which keyClicks
    // cannot give for "б" and "ю".
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
    // The event goes straight to the field, so its text meets the validator without any focus
    // handling.
    QApplication::sendEvent(groups, &press);
    // The text must still be exactly 2, with nothing appended.
    QCOMPARE(find<QLineEdit>("cableGroups")->text(), QStringLiteral("2"));
    QVERIFY(click(find<QPushButton>("cableCalculate")));

    QVERIFY(fixture.boxes->boxes.isEmpty());
    // Two groups of 20 kW give a count of 2, which shows the field was read as two groups.
    QCOMPARE(quantities(), QStringList { "2" });
}

void TestTabCableConfig::resetKeepsHeadersAndChoices()
{
    QVERIFY(openSection());
    QVERIFY(typeInto(find<QLineEdit>("cablePower"), "30"));
    QVERIFY(typeInto(find<QLineEdit>("cableGroups"), "1"));
    QVERIFY(stepTo(
        find<QComboBox>("cableGlandType"), QStringLiteral("под бронированный кабель в металлорукаве")));
    QVERIFY(stepTo(find<QComboBox>("cableManufacturer"), QStringLiteral("Атекс электро")));
    QVERIFY(stepTo(find<QComboBox>("cableSectionLimit"), QStringLiteral("95")));
    QVERIFY(tick("cableHeatingCable"));
    QVERIFY(tick("cableSensor2"));
    QVERIFY(tick("cableThermostatsCombined"));
    QVERIFY(click(find<QPushButton>("cableCalculate")));
    // Heating cable and one sensor add a row each; the thermostat box adds none.
    QCOMPARE(quantities(), (QStringList { "1", "1", "1" }));

    // Reset clears the two fields and the table's rows. It keeps the five columns with their
    // headers and every combo box and check box choice.
    QVERIFY(click(find<QPushButton>("cableReset")));

    QCOMPARE(table()->rowCount(), 0);
    QCOMPARE(table()->columnCount(), 5);
    QCOMPARE(table()->horizontalHeaderItem(4)->text(), QStringLiteral("Диаметр кабеля"));
    QVERIFY(find<QLineEdit>("cablePower")->text().isEmpty());
    QVERIFY(find<QLineEdit>("cableGroups")->text().isEmpty());
    QCOMPARE(find<QComboBox>("cableGlandType")->currentText(),
        QStringLiteral("под бронированный кабель в металлорукаве"));
    QCOMPARE(find<QComboBox>("cableManufacturer")->currentText(), QStringLiteral("Атекс электро"));
    QCOMPARE(find<QComboBox>("cableSectionLimit")->currentText(), QStringLiteral("95"));
    QVERIFY(find<QCheckBox>("cableHeatingCable")->isChecked());
    QVERIFY(find<QCheckBox>("cableSensor2")->isChecked());
    QVERIFY(find<QCheckBox>("cableThermostatsCombined")->isChecked());
}

void TestTabCableConfig::resetBeforeCalculatingLeavesNoHeaders()
{
    QVERIFY(openSection());
    // Only the power is typed and nothing is calculated, so the table has never had columns.
    QVERIFY(typeInto(find<QLineEdit>("cablePower"), "30"));
    QVERIFY(click(find<QPushButton>("cableReset")));

    // Reset does not create the headers that a calculation would.
    QCOMPARE(table()->columnCount(), 0);
    QVERIFY(find<QLineEdit>("cablePower")->text().isEmpty());
    QVERIFY(fixture.boxes->boxes.isEmpty());
}

// The check is the second section, after the glands, with its rows in
// order: inputs, buttons, results.
void TestTabCableConfig::checkFollowsTheGlandSection()
{
    const QList<CollapsibleSection *> sections = fixture.page->findChildren<CollapsibleSection *>();
    QCOMPARE(sections.size(), 2);
    QCOMPARE(sections.at(1)->headerButton()->text(), QStringLiteral("▶ Проверка кабеля"));
    // Comparing y positions shows the check is laid out below the glands, not merely later in
    // child order.
    QVERIFY(sections.at(0)->y() < sections.at(1)->y());

    auto *form = sections.at(1)->findChild<QFormLayout *>();
    QVERIFY(form);
    // Row 11 holds the buttons and has no label; the seven result rows follow it.
    QCOMPARE(rowLabels(form),
        (QStringList { "Мощность на один кабель, кВт", "Питающая сеть", "Напряжение сети, В",
            "Коэффициент мощности (cos φ)", "Длина линии, м", "Температура воздуха, °C", "Изоляция",
            "Цепей, проложенных вместе", "Способ прокладки", "Допустимая потеря напряжения, %",
            "Сечение жилы, мм²", QString(), "Ток нагрузки", "Сопротивление жилы", "Потеря напряжения",
            "Поправочный коэффициент", "Допустимая нагрузка", "Итог", "Наименьшее подходящее сечение" }));
    QStringList names;
    for (const QWidget *field : rowFields(form))
        names << (field ? field->objectName() : QString());
    QCOMPARE(names,
        (QStringList { "cableCheckPower", "cableCheckNetwork", "cableCheckVoltage", "cableCheckPowerFactor",
            "cableCheckLength", "cableCheckAmbient", "cableCheckInsulation", "cableCheckCircuits",
            "cableCheckLaying", "cableCheckAllowedDrop", "cableCheckCrossSection", QString(),
            "cableCheckCurrentResult", "cableCheckResistanceResult", "cableCheckDropResult",
            "cableCheckFactorsResult", "cableCheckCapacityResult", "cableCheckVerdictResult",
            "cableCheckSmallestResult" }));
    // Every label in the check section whose name ends in Result carries the result-label class.
    for (const QLabel *result : sections.at(1)->findChildren<QLabel *>(QRegularExpression("Result$")))
        QCOMPARE(result->property("class").toString(), QStringLiteral("result-label"));
    // The section's container is "cableCheckSection"; no input shares a name with it.
    QCOMPARE(fixture.page->findChildren<QWidget *>(QStringLiteral("cableCheckSection")).size(), 1);
    QCOMPARE(find<QPushButton>("cableCheckCalculate")->text(), QStringLiteral("Проверить"));
    QCOMPARE(find<QPushButton>("cableCheckReset")->text(), QStringLiteral("Сброс"));
    // The gland form keeps its fourteen rows with the check section added.
    QCOMPARE(rowLabels(fixture.page->findChild<QFormLayout *>()).size(), 14);
}

void TestTabCableConfig::checkInputsHaveUnitRangeAndTip_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<int>("decimals");

    // Bounds and decimals of each check input. Only the ambient field allows negative values, down
    // to -60.
    QTest::newRow("power per cable, kW") << "cableCheckPower" << 0.0 << 100000.0 << 2;
    QTest::newRow("voltage, V") << "cableCheckVoltage" << 0.0 << 1000.0 << 1;
    QTest::newRow("cos φ, a fraction") << "cableCheckPowerFactor" << 0.0 << 1.0 << 2;
    QTest::newRow("length, m") << "cableCheckLength" << 0.0 << 100000.0 << 1;
    QTest::newRow("ambient, °C, frost allowed") << "cableCheckAmbient" << -60.0 << 150.0 << 1;
    // The validator allows up to 100 circuits; the check itself refuses more than 20, as
    // checkRefusalSaysWhy shows.
    QTest::newRow("circuits, whole") << "cableCheckCircuits" << 1.0 << 100.0 << 0;
    QTest::newRow("allowed drop, %") << "cableCheckAllowedDrop" << 0.0 << 50.0 << 1;
}

void TestTabCableConfig::checkInputsHaveUnitRangeAndTip()
{
    QFETCH(QString, fieldName);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(int, decimals);

    QLineEdit *field = find<QLineEdit>(fieldName);
    QVERIFY(field);
    const auto *validator = qobject_cast<const QDoubleValidator *>(field->validator());
    QVERIFY(validator);
    QCOMPARE(validator->bottom(), minimum);
    QCOMPARE(validator->top(), maximum);
    QCOMPARE(validator->decimals(), decimals);
    // Every numeric input must have a tool tip. The four combo boxes' tool tips are checked in
    // each data row as well.
    QVERIFY(!field->toolTip().isEmpty());
    for (const char *name :
        { "cableCheckNetwork", "cableCheckInsulation", "cableCheckLaying", "cableCheckCrossSection" })
        QVERIFY2(!find<QComboBox>(name)->toolTip().isEmpty(), name);
}

void TestTabCableConfig::checkStartsWithTheUsualSupply()
{
    // The check starts three-phase at 400 V, with cos φ 1, 30 °C, PVC insulation, one circuit and
    // a 4 % allowed drop. Power and length start empty, so every check needs both typed.
    QCOMPARE(find<QComboBox>("cableCheckNetwork")->currentText(), QStringLiteral("Трехфазная"));
    QCOMPARE(find<QLineEdit>("cableCheckVoltage")->text(), QStringLiteral("400"));
    QCOMPARE(find<QLineEdit>("cableCheckPowerFactor")->text(), QStringLiteral("1"));
    QCOMPARE(find<QLineEdit>("cableCheckAmbient")->text(), QStringLiteral("30"));
    QCOMPARE(find<QComboBox>("cableCheckInsulation")->currentText(), QStringLiteral("ПВХ (жила до 70 °C)"));
    QCOMPARE(find<QLineEdit>("cableCheckCircuits")->text(), QStringLiteral("1"));
    QCOMPARE(find<QLineEdit>("cableCheckAllowedDrop")->text(), QStringLiteral("4"));
    QVERIFY(find<QLineEdit>("cableCheckPower")->text().isEmpty());
    QVERIFY(find<QLineEdit>("cableCheckLength")->text().isEmpty());
    // The fifteen sections of the shipped data file, smallest first.
    QComboBox *sections = find<QComboBox>("cableCheckCrossSection");
    QStringList items;
    for (int index = 0; index < sections->count(); ++index)
        items << sections->itemText(index);
    QCOMPARE(items,
        (QStringList {
            "1.5", "2.5", "4", "6", "10", "16", "25", "35", "50", "70", "95", "120", "150", "185", "240" }));
    // QStringList(7) is seven empty strings: no result label shows anything before a check.
    QCOMPARE(checkResults(), QStringList(7));
}

void TestTabCableConfig::checkShowsItsFigures_data()
{
    QTest::addColumn<QString>("network");
    QTest::addColumn<QString>("power");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QStringList>("results");

    const QString threePhase = QStringLiteral("Трехфазная");
    // These figures agree with I = P / (√3 · U · cos φ) = 30000 / (1.732 · 400) = 43.30 A. The
    // drop is √3 · I · R · L = 1.732 · 43.30 · 2.190 · 0.060 = 9.85 V, which is 2.46 % of 400 V.
    // The capacity is √3 · 400 · 56.87 A = 39.40 kW.
    QTest::newRow("30 kW over 60 m of 10 mm² passes")
        << threePhase << "30"
        << "60"
        << "10"
        << QStringList { "43.30 А", "2.190 Ом/км при 70 °C", "✅ 9.85 В = 2.46 % ≤ 4.0 %",
               "1.00 × 1.00 = 1.00", "✅ 43.30 А ≤ 56.87 А (39.40 кВт)", "✅ сечение 10 мм² подходит",
               "10 мм²" };
    // Five times the length gives five times the drop, 49.27 V or 12.32 %. The current still
    // passes, but the verdict fails, and 35 mm² is the smallest section that keeps the drop within
    // 4 %.
    QTest::newRow("the same over 300 m needs 35 mm²")
        << threePhase << "30"
        << "300"
        << "10"
        << QStringList { "43.30 А", "2.190 Ом/км при 70 °C", "❌ 49.27 В = 12.32 % > 4.0 %",
               "1.00 × 1.00 = 1.00", "✅ 43.30 А ≤ 56.87 А (39.40 кВт)", "❌ сечение 10 мм² не подходит",
               "35 мм²" };
    QTest::newRow("zero length loses nothing")
        << threePhase << "30"
        << "0"
        << "10"
        << QStringList { "43.30 А", "2.190 Ом/км при 70 °C", "✅ 0.00 В = 0.00 % ≤ 4.0 %",
               "1.00 × 1.00 = 1.00", "✅ 43.30 А ≤ 56.87 А (39.40 кВт)", "✅ сечение 10 мм² подходит",
               "10 мм²" };
    // Even 240 mm² loses 8.46 % over 5 km, and no larger section is listed, so the
    // smallest-section label advises parallel cables.
    QTest::newRow("5 km is too far for one cable")
        << threePhase << "30"
        << "5000"
        << "240"
        << QStringList { "43.30 А", "0.090 Ом/км при 70 °C", "❌ 33.83 В = 8.46 % > 4.0 %",
               "1.00 × 1.00 = 1.00", "✅ 43.30 А ≤ 402.99 А (279.20 кВт)", "❌ сечение 240 мм² не подходит",
               "нет: разделите на параллельные кабели" };
    // Single-phase current is P / (U · cos φ) = 10000 / 230 = 43.48 A, and the drop is 2 · 43.48 ·
    // 3.685 · 0.020 = 6.41 V. The drop passes, but 6 mm² carries only 40.99 A (230 · 40.99 = 9.43
    // kW), so the smallest suitable section is 10 mm².
    QTest::newRow("10 kW single-phase draws 43 A from 230 V")
        << QStringLiteral("Однофазная") << "10"
        << "20"
        << "6"
        << QStringList { "43.48 А", "3.685 Ом/км при 70 °C", "✅ 6.41 В = 2.79 % ≤ 4.0 %",
               "1.00 × 1.00 = 1.00", "❌ 43.48 А > 40.99 А (9.43 кВт)", "❌ сечение 6 мм² не подходит",
               "10 мм²" };
}

void TestTabCableConfig::checkShowsItsFigures()
{
    QFETCH(QString, network);
    QFETCH(QString, power);
    QFETCH(QString, length);
    QFETCH(QString, section);
    QFETCH(QStringList, results);

    // Network and section are chosen before runCheck, which types power and length and clicks
    // calculate last.
    QVERIFY(openCheck());
    QVERIFY(stepTo(find<QComboBox>("cableCheckNetwork"), network));
    QVERIFY(stepTo(find<QComboBox>("cableCheckCrossSection"), section));
    QVERIFY(runCheck(power, length));

    QVERIFY(fixture.boxes->boxes.isEmpty());
    QCOMPARE(checkResults(), results);
}

void TestTabCableConfig::checkRefusalSaysWhy_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("insulation");
    QTest::addColumn<QString>("text");

    const QString pvc = QStringLiteral("ПВХ (жила до 70 °C)");
    // Each row clears one field after a valid check, then types the given text or leaves the field
    // empty. Each expects the one warning that names the problem.
    QTest::newRow("cos φ 0") << "cableCheckPowerFactor"
                             << "0" << pvc << "cos φ должен быть больше 0 и не больше 1.";
    QTest::newRow("no cos φ") << "cableCheckPowerFactor"
                              << "" << pvc << "cos φ должен быть больше 0 и не больше 1.";
    // Insulation is a column because the allowed ambient range depends on it: 10 to 60 °C for PVC
    // and 10 to 80 °C for XLPE, as the expected texts give.
    QTest::newRow("PVC at 65 °C")
        << "cableCheckAmbient"
        << "65" << pvc
        << "Температура воздуха 65 °C вне таблицы поправок: для изоляции ПВХ — от 10 до 60 °C.";
    QTest::newRow("XLPE at 85.5 °C")
        << "cableCheckAmbient"
        << "85.5" << QStringLiteral("СПЭ (жила до 90 °C)")
        << "Температура воздуха 85.5 °C вне таблицы поправок: для изоляции СПЭ — от 10 до 80 °C.";
    // -5 is inside the validator's range, which starts at -60, but below the table of corrections.
    QTest::newRow("frost below the table")
        << "cableCheckAmbient"
        << "-5" << pvc
        << "Температура воздуха -5 °C вне таблицы поправок: для изоляции ПВХ — от 10 до 60 °C.";
    QTest::newRow("no ambient temperature") << "cableCheckAmbient"
                                            << "" << pvc << "Укажите температуру воздуха.";
    // 25 passes the validator, whose top is 100, but is outside the check's range of 1 to 20.
    QTest::newRow("25 circuits") << "cableCheckCircuits"
                                 << "25" << pvc << "Число цепей 25 вне таблицы поправок: от 1 до 20.";
    QTest::newRow("no circuits") << "cableCheckCircuits"
                                 << "" << pvc << "Укажите число цепей, проложенных вместе: от 1 до 20.";
    // Zero is within the voltage validator but refused by the check, as is a zero allowed drop
    // below.
    QTest::newRow("zero voltage") << "cableCheckVoltage"
                                  << "0" << pvc << "Укажите напряжение сети больше 0 В.";
    QTest::newRow("no power") << "cableCheckPower"
                              << "" << pvc << "Укажите мощность на один кабель.";
    QTest::newRow("no length") << "cableCheckLength"
                               << "" << pvc << "Укажите длину линии.";
    QTest::newRow("no drop allowed") << "cableCheckAllowedDrop"
                                     << "0" << pvc << "Укажите допустимую потерю напряжения больше 0 %.";
}

// A refusal says why in a warning box, as the selection's do, and leaves
// no figures of an earlier check behind.
void TestTabCableConfig::checkRefusalSaysWhy()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, typed);
    QFETCH(QString, insulation);
    QFETCH(QString, text);

    QVERIFY(openCheck());
    QVERIFY(stepTo(find<QComboBox>("cableCheckInsulation"), insulation));
    // A valid check runs first, so the empty results at the end show the refusal wiped the earlier
    // figures.
    QVERIFY(runCheck("30", "60"));
    QCOMPARE(checkResults().first(), QStringLiteral("43.30 А"));
    QLineEdit *field = find<QLineEdit>(fieldName);
    // The field is always emptied; rows with an empty typed value leave it empty to test the
    // missing-value texts.
    QVERIFY(clearByHand(field));
    if (!typed.isEmpty())
        QVERIFY(typeInto(field, typed));
    QVERIFY(click(find<QPushButton>("cableCheckCalculate")));

    QCOMPARE(fixture.boxes->boxes.size(), 1);
    QCOMPARE(fixture.boxes->boxes.first().icon, QMessageBox::Warning);
    QCOMPARE(fixture.boxes->boxes.first().title, QStringLiteral("Ошибка"));
    QCOMPARE(fixture.boxes->boxes.first().text, text);
    QCOMPARE(checkResults(), QStringList(7));
}

void TestTabCableConfig::selectionFillsTheCheck_data()
{
    QTest::addColumn<QString>("power");
    QTest::addColumn<QString>("groups");
    QTest::addColumn<QString>("sectionLimit");
    QTest::addColumn<QString>("powerPerCable");
    QTest::addColumn<QString>("section");

    // The check's power is the selection's power divided over groups and cables, written with two
    // decimals. For example, 300 kW on five cables gives 60.00, and 100 kW over three groups gives
    // 33.33.
    QTest::newRow("30 kW on one cable of 10 mm²") << "30"
                                                  << "1"
                                                  << "240"
                                                  << "30.00"
                                                  << "10";
    QTest::newRow("100 kW over two groups, 16 mm² each") << "100"
                                                         << "2"
                                                         << "25"
                                                         << "50.00"
                                                         << "16";
    QTest::newRow("300 kW under limit 25 over five cables") << "300"
                                                            << "1"
                                                            << "25"
                                                            << "60.00"
                                                            << "25";
    QTest::newRow("a third of 100 kW is rounded to the field's decimals") << "100"
                                                                          << "3"
                                                                          << "240"
                                                                          << "33.33"
                                                                          << "10";
}

// The check takes the power per cable and the section of the last
// selection, and drops the figures it showed for earlier inputs.
void TestTabCableConfig::selectionFillsTheCheck()
{
    QFETCH(QString, power);
    QFETCH(QString, groups);
    QFETCH(QString, sectionLimit);
    QFETCH(QString, powerPerCable);
    QFETCH(QString, section);

    QVERIFY(openCheck());
    // A check runs first so there are figures for the selection to drop.
    QVERIFY(runCheck("5", "10"));
    QVERIFY(!checkResults().first().isEmpty());
    QVERIFY(openSection());
    QVERIFY(typeInto(find<QLineEdit>("cablePower"), power));
    QVERIFY(typeInto(find<QLineEdit>("cableGroups"), groups));
    QVERIFY(stepTo(find<QComboBox>("cableSectionLimit"), sectionLimit));
    QVERIFY(click(find<QPushButton>("cableCalculate")));

    QVERIFY(fixture.boxes->boxes.isEmpty());
    QCOMPARE(find<QLineEdit>("cableCheckPower")->text(), powerPerCable);
    QCOMPARE(find<QComboBox>("cableCheckCrossSection")->currentText(), section);
    // The results are cleared, because the figures of 5 kW over 10 m no longer match the inputs.
    QCOMPARE(checkResults(), QStringList(7));
    // Both stay editable, and the check runs on what they show.
    QVERIFY(click(find<QPushButton>("cableCheckCalculate")));
    // Index 5 is the verdict label, which names the section that was checked.
    QVERIFY(checkResults().at(5).contains(QStringLiteral("сечение %1 мм²").arg(section)));
}

void TestTabCableConfig::failedSelectionLeavesTheCheckAlone()
{
    QVERIFY(openCheck());
    // 12.5 kW over 40 m on the default section gives figures to compare afterwards.
    QVERIFY(runCheck("12.5", "40"));
    const QStringList shown = checkResults();
    QVERIFY(openSection());
    QVERIFY(typeInto(find<QLineEdit>("cablePower"), "100000"));
    QVERIFY(typeInto(find<QLineEdit>("cableGroups"), "1"));
    // This is the same 100000 kW at the default limit of 25 that failedSelectionShowsItsWarning
    // refuses.
    QVERIFY(click(find<QPushButton>("cableCalculate")));

    QCOMPARE(fixture.boxes->boxes.size(), 1);
    // The check's power stays as typed and is not replaced by a figure from the failed selection.
    QCOMPARE(find<QLineEdit>("cableCheckPower")->text(), QStringLiteral("12.5"));
    QCOMPARE(checkResults(), shown);
}

void TestTabCableConfig::networkBringsItsVoltage()
{
    QVERIFY(openCheck());
    QComboBox *network = find<QComboBox>("cableCheckNetwork");
    QLineEdit *voltage = find<QLineEdit>("cableCheckVoltage");
    // Changing the network writes that network's voltage: 230 for single-phase and 400 for
    // three-phase.
    QVERIFY(stepTo(network, QStringLiteral("Однофазная")));
    QCOMPARE(voltage->text(), QStringLiteral("230"));
    QVERIFY(stepTo(network, QStringLiteral("Трехфазная")));
    QCOMPARE(voltage->text(), QStringLiteral("400"));
    // A voltage typed by hand stays.
    QVERIFY(replaceText(QStringLiteral("cableCheckVoltage"), "690"));
    QVERIFY(stepTo(network, QStringLiteral("Однофазная")));
    // Switching network after a hand-typed voltage keeps 690 instead of writing 230.
    QCOMPARE(voltage->text(), QStringLiteral("690"));
}

void TestTabCableConfig::checkResetBringsBackTheStartingFigures()
{
    QVERIFY(openCheck());
    // Moves every kind of check input away from its starting value before the reset.
    QVERIFY(stepTo(find<QComboBox>("cableCheckNetwork"), QStringLiteral("Однофазная")));
    QVERIFY(stepTo(find<QComboBox>("cableCheckLaying"), QStringLiteral("Однослойно на стене")));
    QVERIFY(stepTo(find<QComboBox>("cableCheckCrossSection"), QStringLiteral("16")));
    QVERIFY(replaceText(QStringLiteral("cableCheckVoltage"), "220"));
    QVERIFY(replaceText(QStringLiteral("cableCheckAmbient"), "45"));
    QVERIFY(replaceText(QStringLiteral("cableCheckCircuits"), "3"));
    QVERIFY(replaceText(QStringLiteral("cableCheckAllowedDrop"), "6"));
    QVERIFY(runCheck("8", "25"));
    QVERIFY(!checkResults().first().isEmpty());

    QVERIFY(click(find<QPushButton>("cableCheckReset")));

    QVERIFY(find<QLineEdit>("cableCheckPower")->text().isEmpty());
    QVERIFY(find<QLineEdit>("cableCheckLength")->text().isEmpty());
    // The voltage returns to 230, the voltage of the network still chosen, not the three-phase 400
    // of a fresh page. The typed 220 is discarded.
    QCOMPARE(find<QLineEdit>("cableCheckVoltage")->text(), QStringLiteral("230"));
    QCOMPARE(find<QLineEdit>("cableCheckPowerFactor")->text(), QStringLiteral("1"));
    QCOMPARE(find<QLineEdit>("cableCheckAmbient")->text(), QStringLiteral("30"));
    QCOMPARE(find<QLineEdit>("cableCheckCircuits")->text(), QStringLiteral("1"));
    QCOMPARE(find<QLineEdit>("cableCheckAllowedDrop")->text(), QStringLiteral("4"));
    // No result label keeps the figures of the 8 kW check.
    QCOMPARE(checkResults(), QStringList(7));
    // The choices stay, as in the gland section.
    QCOMPARE(find<QComboBox>("cableCheckNetwork")->currentText(), QStringLiteral("Однофазная"));
    QCOMPARE(find<QComboBox>("cableCheckLaying")->currentText(), QStringLiteral("Однослойно на стене"));
    QCOMPARE(find<QComboBox>("cableCheckCrossSection")->currentText(), QStringLiteral("16"));
}

// QTEST_MAIN creates the application object the widgets need and runs every test slot. The moc
// include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestTabCableConfig)
#include "tst_tabcableconfig.moc"
