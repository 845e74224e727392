#include "calc/ten/TabTenCalc.h"
#include "widgets/CollapsibleSection.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QFile>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QStringList kSectionTitles = {
    QStringLiteral("Расчёт электрической мощности"),
    QStringLiteral("Расчёт удельной мощности"),
    QStringLiteral("Параметры производства"),
    QStringLiteral("Допустимые удельные мощности"),
    QStringLiteral("Выбор типа нагревательного элемента"),
};
constexpr int kPowerSection = 0;
constexpr int kSurfaceSection = 1;
constexpr int kDrawingSection = 2;
constexpr int kSurfaceLoadTableSection = 3;
constexpr int kElementTypeTableSection = 4;

const QString kStar = QStringLiteral("3L \"Звезда\"");
const QString kDelta = QStringLiteral("3L \"Треугольник\"");
const QString kPhaseNeutral = QStringLiteral("1L + N \"Фаза + нейтраль\"");
const QString kPhasePhase = QStringLiteral("2L \"Фаза + фаза\"");
const QString kDoridezod = QStringLiteral("Doridezod");
const QString kThirdParty = QStringLiteral("Сторонний");
const QString kError = QStringLiteral("Ошибка");
const QString kMissingDrawingText = QStringLiteral("❌ ten_tech.png не найден или пустой");

} // namespace

class TestTabTenCalc : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sectionsStartCollapsedInOrder();
    void expandingOneSectionLeavesOthersCollapsed();
    void selectorsOfferTheirItemsAndDefaults();
    void elementPowerWorkedExamples_data();
    void elementPowerWorkedExamples();
    void unusablePowerInputShowsErrorAndClearsResults_data();
    void unusablePowerInputShowsErrorAndClearsResults();
    void commaKeyInCountStillGivesError();
    void surfaceLoadResults_data();
    void surfaceLoadResults();
    void resetClearsOnlyItsOwnSection_data();
    void resetClearsOnlyItsOwnSection();
    void resetKeepsSelectorChoices();
    void resultsUseThePointUnderRussianLocale();
    void fieldsKeepTheirRangeAndDecimals_data();
    void fieldsKeepTheirRangeAndDecimals();
    void surfaceLoadTableCells();
    void elementTypeTableCells();
    void tablesAreSelectableButNotEditable_data();
    void tablesAreSelectableButNotEditable();
    void tablesShowEveryCellWithoutScrolling_data();
    void tablesShowEveryCellWithoutScrolling();
    void drawingLoadsFromResourceByContent();
    void missingOrEmptyDrawingShowsRedText_data();
    void missingOrEmptyDrawingShowsRedText();

private:
    void showTab(TabTenCalc *page);
    QList<CollapsibleSection *> sections() const;
    void expand(int sectionIndex);
    template <typename T> T *widget(const QString &name) const;
    void type(const QString &fieldName, const QString &text);
    void clearField(const QString &fieldName);
    void choose(const QString &comboName, const QString &itemText);
    void click(const QString &buttonName);
    QString text(const QString &labelName) const;
    void checkTableCells(
        const QString &tableName, const QStringList &headers, const QList<QStringList> &rows);

    std::unique_ptr<TabTenCalc> tab;
    QLocale defaultLocale;
};

void TestTabTenCalc::init()
{
    defaultLocale = QLocale();
    showTab(new TabTenCalc);
}

void TestTabTenCalc::cleanup()
{
    tab.reset();
    QLocale::setDefault(defaultLocale);
}

void TestTabTenCalc::showTab(TabTenCalc *page)
{
    tab.reset(page);
    tab->resize(900, 700);
    tab->show();
    QVERIFY(QTest::qWaitForWindowExposed(tab.get()));
}

QList<CollapsibleSection *> TestTabTenCalc::sections() const
{
    QList<CollapsibleSection *> found;
    auto *scroll = tab->findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
    if (!scroll)
        return found;
    QLayout *layout = scroll->widget()->layout();
    for (int i = 0; i < layout->count(); ++i) {
        if (auto *section = qobject_cast<CollapsibleSection *>(layout->itemAt(i)->widget()))
            found.append(section);
    }
    return found;
}

void TestTabTenCalc::expand(int sectionIndex)
{
    CollapsibleSection *section = sections().value(sectionIndex);
    QVERIFY(section);
    if (!section->isExpanded())
        QTest::mouseClick(section->headerButton(), Qt::LeftButton);
    QVERIFY(section->isExpanded());
}

template <typename T> T *TestTabTenCalc::widget(const QString &name) const
{
    T *found = tab->findChild<T *>(name);
    if (!found)
        qWarning("no widget named %s", qPrintable(name));
    return found;
}

void TestTabTenCalc::type(const QString &fieldName, const QString &text)
{
    auto *field = widget<QLineEdit>(fieldName);
    QVERIFY(field);
    field->setFocus();
    QTest::keyClicks(field, text);
}

void TestTabTenCalc::clearField(const QString &fieldName)
{
    auto *field = widget<QLineEdit>(fieldName);
    QVERIFY(field);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(field->text(), QString());
}

// Picks an item as a keyboard user does: Home, then Down until it shows.
void TestTabTenCalc::choose(const QString &comboName, const QString &itemText)
{
    auto *combo = widget<QComboBox>(comboName);
    QVERIFY(combo);
    QVERIFY2(combo->findText(itemText) >= 0, qPrintable(itemText));
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int step = 0; step < combo->count() && combo->currentText() != itemText; ++step)
        QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), itemText);
}

void TestTabTenCalc::click(const QString &buttonName)
{
    auto *button = widget<QPushButton>(buttonName);
    QVERIFY(button);
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

QString TestTabTenCalc::text(const QString &labelName) const
{
    auto *label = widget<QLabel>(labelName);
    return label ? label->text() : QStringLiteral("<missing label>");
}

void TestTabTenCalc::sectionsStartCollapsedInOrder()
{
    const QList<CollapsibleSection *> found = sections();
    QCOMPARE(found.size(), kSectionTitles.size());
    for (int i = 0; i < found.size(); ++i) {
        QCOMPARE(found[i]->headerButton()->text(), QStringLiteral("▶ ") + kSectionTitles[i]);
        QVERIFY(!found[i]->isExpanded());
    }
}

void TestTabTenCalc::expandingOneSectionLeavesOthersCollapsed()
{
    expand(kSurfaceSection);
    const QList<CollapsibleSection *> found = sections();
    QCOMPARE(found[kSurfaceSection]->headerButton()->text(),
        QStringLiteral("▼ ") + kSectionTitles[kSurfaceSection]);
    for (int i : { kPowerSection, kDrawingSection, kSurfaceLoadTableSection, kElementTypeTableSection })
        QVERIFY(!found[i]->isExpanded());
}

void TestTabTenCalc::selectorsOfferTheirItemsAndDefaults()
{
    auto itemsOf = [](QComboBox *combo) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    };
    auto *voltage = widget<QComboBox>(QStringLiteral("tenSupplyVoltage"));
    auto *scheme = widget<QComboBox>(QStringLiteral("tenScheme"));
    auto *manufacturer = widget<QComboBox>(QStringLiteral("tenManufacturer"));
    QVERIFY(voltage && scheme && manufacturer);

    QCOMPARE(itemsOf(voltage), QStringList({ "220", "230", "380", "400", "660", "690" }));
    QCOMPARE(voltage->currentText(), QStringLiteral("400"));
    QCOMPARE(itemsOf(scheme), QStringList({ kPhaseNeutral, kPhasePhase, kDelta, kStar }));
    QCOMPARE(scheme->currentText(), kDelta);
    QCOMPARE(itemsOf(manufacturer), QStringList({ kDoridezod, kThirdParty }));
    QCOMPARE(manufacturer->currentText(), kDoridezod);

    // Typing into the voltage selector cannot add a value of one's own.
    for (QComboBox *combo : { voltage, scheme, manufacturer })
        QVERIFY(!combo->isEditable());
    expand(kPowerSection);
    voltage->setFocus();
    QTest::keyClicks(voltage, QStringLiteral("500"));
    QCOMPARE(voltage->count(), 6);
    QVERIFY(itemsOf(voltage).contains(voltage->currentText()));
}

void TestTabTenCalc::elementPowerWorkedExamples_data()
{
    QTest::addColumn<QString>("supplyVoltage");
    QTest::addColumn<QString>("heaterPower");
    QTest::addColumn<QString>("elementCount");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("manufacturer");
    QTest::addColumn<QString>("elementVoltage");
    QTest::addColumn<QString>("elementPower");
    QTest::addColumn<QString>("margin");

    QTest::newRow("400 V 10 kW 6 delta Doridezod") << "400"
                                                   << "10"
                                                   << "6" << kDelta << kDoridezod << "400"
                                                   << "1700"
                                                   << "2";
    QTest::newRow("400 V 10 kW 6 star Doridezod") << "400"
                                                  << "10"
                                                  << "6" << kStar << kDoridezod << "230"
                                                  << "1700"
                                                  << "2";
    QTest::newRow("400 V 10 kW 6 star third party") << "400"
                                                    << "10"
                                                    << "6" << kStar << kThirdParty << "254"
                                                    << "2134"
                                                    << "5";
    QTest::newRow("660 V 12 kW 6 star third party") << "660"
                                                    << "12"
                                                    << "6" << kStar << kThirdParty << "430"
                                                    << "2689"
                                                    << "5";
    QTest::newRow("230 V 3 kW 3 phase-neutral third party") << "230"
                                                            << "3"
                                                            << "3" << kPhaseNeutral << kThirdParty << "254"
                                                            << "1281"
                                                            << "5";
    QTest::newRow("690 V 10 kW 6 delta third party") << "690"
                                                     << "10"
                                                     << "6" << kDelta << kThirdParty << "690"
                                                     << "1750"
                                                     << "5";
    QTest::newRow("power typed with a comma key 2,5 kW") << "380"
                                                         << "2,5"
                                                         << "1" << kPhasePhase << kDoridezod << "380"
                                                         << "2550"
                                                         << "2";
}

void TestTabTenCalc::elementPowerWorkedExamples()
{
    QFETCH(QString, supplyVoltage);
    QFETCH(QString, heaterPower);
    QFETCH(QString, elementCount);
    QFETCH(QString, scheme);
    QFETCH(QString, manufacturer);
    QFETCH(QString, elementVoltage);
    QFETCH(QString, elementPower);
    QFETCH(QString, margin);

    expand(kPowerSection);
    choose(QStringLiteral("tenSupplyVoltage"), supplyVoltage);
    type(QStringLiteral("tenHeaterPower"), heaterPower);
    type(QStringLiteral("tenElementCount"), elementCount);
    choose(QStringLiteral("tenScheme"), scheme);
    choose(QStringLiteral("tenManufacturer"), manufacturer);
    click(QStringLiteral("tenPowerCalculate"));

    QCOMPARE(text(QStringLiteral("tenElementVoltageResult")), elementVoltage);
    QCOMPARE(text(QStringLiteral("tenElementPowerResult")), elementPower);
    QCOMPARE(text(QStringLiteral("tenMarginResult")), margin);
}

void TestTabTenCalc::unusablePowerInputShowsErrorAndClearsResults_data()
{
    QTest::addColumn<QString>("supplyVoltage");
    QTest::addColumn<QString>("heaterPower");
    QTest::addColumn<QString>("elementCount");
    QTest::addColumn<QString>("scheme");

    QTest::newRow("230 V delta") << "230"
                                 << "10"
                                 << "6" << kDelta;
    QTest::newRow("230 V star") << "230"
                                << "10"
                                << "6" << kStar;
    QTest::newRow("230 V phase-phase") << "230"
                                       << "10"
                                       << "6" << kPhasePhase;
    QTest::newRow("220 V delta") << "220"
                                 << "10"
                                 << "6" << kDelta;
    QTest::newRow("count typed with a point") << "400"
                                              << "10"
                                              << "6." << kDelta;
    QTest::newRow("count is a lone point") << "400"
                                           << "10"
                                           << "." << kDelta;
    QTest::newRow("empty count") << "400"
                                 << "10"
                                 << "" << kDelta;
    QTest::newRow("zero count") << "400"
                                << "10"
                                << "0" << kDelta;
    QTest::newRow("empty power") << "400"
                                 << ""
                                 << "6" << kDelta;
    QTest::newRow("zero power") << "400"
                                << "0"
                                << "6" << kDelta;
}

void TestTabTenCalc::unusablePowerInputShowsErrorAndClearsResults()
{
    QFETCH(QString, supplyVoltage);
    QFETCH(QString, heaterPower);
    QFETCH(QString, elementCount);
    QFETCH(QString, scheme);

    // A good result first, so the error is seen to clear it.
    expand(kPowerSection);
    type(QStringLiteral("tenHeaterPower"), QStringLiteral("10"));
    type(QStringLiteral("tenElementCount"), QStringLiteral("6"));
    click(QStringLiteral("tenPowerCalculate"));
    QCOMPARE(text(QStringLiteral("tenElementPowerResult")), QStringLiteral("1700"));

    clearField(QStringLiteral("tenHeaterPower"));
    clearField(QStringLiteral("tenElementCount"));
    choose(QStringLiteral("tenSupplyVoltage"), supplyVoltage);
    type(QStringLiteral("tenHeaterPower"), heaterPower);
    type(QStringLiteral("tenElementCount"), elementCount);
    choose(QStringLiteral("tenScheme"), scheme);
    click(QStringLiteral("tenPowerCalculate"));

    QCOMPARE(text(QStringLiteral("tenElementVoltageResult")), kError);
    QCOMPARE(text(QStringLiteral("tenElementPowerResult")), QString());
    QCOMPARE(text(QStringLiteral("tenMarginResult")), QString());
}

void TestTabTenCalc::commaKeyInCountStillGivesError()
{
    // The comma key puts a point even in a whole-number field; the count
    // "6." is then not a whole number.
    expand(kPowerSection);
    type(QStringLiteral("tenHeaterPower"), QStringLiteral("10"));
    type(QStringLiteral("tenElementCount"), QStringLiteral("6,"));
    QCOMPARE(widget<QLineEdit>(QStringLiteral("tenElementCount"))->text(), QStringLiteral("6."));
    click(QStringLiteral("tenPowerCalculate"));
    QCOMPARE(text(QStringLiteral("tenElementVoltageResult")), kError);
}

void TestTabTenCalc::surfaceLoadResults_data()
{
    QTest::addColumn<QString>("developedLength");
    QTest::addColumn<QString>("coldZone");
    QTest::addColumn<QString>("diameter");
    QTest::addColumn<QString>("power");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("load");

    QTest::newRow("1000 / 50 / 10 / 900") << "1000"
                                          << "50"
                                          << "10"
                                          << "900"
                                          << "282.7"
                                          << "3.18";
    QTest::newRow("no cold zone uses the whole length") << "1000"
                                                        << "0"
                                                        << "10"
                                                        << "900"
                                                        << "314.2"
                                                        << "2.86";
    QTest::newRow("empty cold zone uses the whole length") << "1000"
                                                           << ""
                                                           << "10"
                                                           << "900"
                                                           << "314.2"
                                                           << "2.86";
    QTest::newRow("diameter typed with a comma key") << "1500"
                                                     << "100"
                                                     << "13,5"
                                                     << "2000"
                                                     << "551.3"
                                                     << "3.63";
    QTest::newRow("cold zone exactly half") << "1000"
                                            << "500"
                                            << "10"
                                            << "900"
                                            << "0.0"
                                            << "0.00";
    QTest::newRow("cold zone more than half") << "1000"
                                              << "700"
                                              << "10"
                                              << "900"
                                              << "0.0"
                                              << "0.00";
    QTest::newRow("empty power") << "1000"
                                 << "50"
                                 << "10"
                                 << ""
                                 << "0.0"
                                 << "0.00";
    QTest::newRow("empty diameter") << "1000"
                                    << "50"
                                    << ""
                                    << "900"
                                    << "0.0"
                                    << "0.00";
    QTest::newRow("empty developed length") << ""
                                            << "50"
                                            << "10"
                                            << "900"
                                            << "0.0"
                                            << "0.00";
    QTest::newRow("all empty") << ""
                               << ""
                               << ""
                               << ""
                               << "0.0"
                               << "0.00";
}

void TestTabTenCalc::surfaceLoadResults()
{
    QFETCH(QString, developedLength);
    QFETCH(QString, coldZone);
    QFETCH(QString, diameter);
    QFETCH(QString, power);
    QFETCH(QString, area);
    QFETCH(QString, load);

    expand(kSurfaceSection);
    type(QStringLiteral("tenDevelopedLength"), developedLength);
    type(QStringLiteral("tenColdZone"), coldZone);
    type(QStringLiteral("tenDiameter"), diameter);
    type(QStringLiteral("tenElementWatts"), power);
    click(QStringLiteral("tenSurfaceCalculate"));

    QCOMPARE(text(QStringLiteral("tenSurfaceAreaResult")), area);
    QCOMPARE(text(QStringLiteral("tenSurfaceLoadResult")), load);
}

void TestTabTenCalc::resetClearsOnlyItsOwnSection_data()
{
    QTest::addColumn<QString>("resetButton");
    QTest::addColumn<QStringList>("clearedWidgets");
    QTest::addColumn<QStringList>("keptWidgets");

    const QStringList power = { "tenHeaterPower", "tenElementCount", "tenElementVoltageResult",
        "tenElementPowerResult", "tenMarginResult" };
    const QStringList surface = { "tenDevelopedLength", "tenColdZone", "tenDiameter", "tenElementWatts",
        "tenSurfaceAreaResult", "tenSurfaceLoadResult" };
    QTest::newRow("power section reset") << "tenPowerReset" << power << surface;
    QTest::newRow("surface section reset") << "tenSurfaceReset" << surface << power;
}

void TestTabTenCalc::resetClearsOnlyItsOwnSection()
{
    QFETCH(QString, resetButton);
    QFETCH(QStringList, clearedWidgets);
    QFETCH(QStringList, keptWidgets);

    expand(kPowerSection);
    expand(kSurfaceSection);
    type(QStringLiteral("tenHeaterPower"), QStringLiteral("10"));
    type(QStringLiteral("tenElementCount"), QStringLiteral("6"));
    click(QStringLiteral("tenPowerCalculate"));
    type(QStringLiteral("tenDevelopedLength"), QStringLiteral("1000"));
    type(QStringLiteral("tenColdZone"), QStringLiteral("50"));
    type(QStringLiteral("tenDiameter"), QStringLiteral("10"));
    type(QStringLiteral("tenElementWatts"), QStringLiteral("900"));
    click(QStringLiteral("tenSurfaceCalculate"));

    auto shownText = [this](const QString &name) {
        if (auto *field = tab->findChild<QLineEdit *>(name))
            return field->text();
        return text(name);
    };
    QStringList keptBefore;
    for (const QString &name : keptWidgets) {
        QVERIFY2(!shownText(name).isEmpty(), qPrintable(name));
        keptBefore << shownText(name);
    }

    click(resetButton);

    for (const QString &name : clearedWidgets)
        QVERIFY2(shownText(name).isEmpty(), qPrintable(name + " still shows " + shownText(name)));
    for (int i = 0; i < keptWidgets.size(); ++i)
        QCOMPARE(shownText(keptWidgets[i]), keptBefore[i]);
}

void TestTabTenCalc::resetKeepsSelectorChoices()
{
    expand(kPowerSection);
    choose(QStringLiteral("tenSupplyVoltage"), QStringLiteral("660"));
    choose(QStringLiteral("tenScheme"), kStar);
    choose(QStringLiteral("tenManufacturer"), kThirdParty);
    click(QStringLiteral("tenPowerReset"));

    QCOMPARE(widget<QComboBox>(QStringLiteral("tenSupplyVoltage"))->currentText(), QStringLiteral("660"));
    QCOMPARE(widget<QComboBox>(QStringLiteral("tenScheme"))->currentText(), kStar);
    QCOMPARE(widget<QComboBox>(QStringLiteral("tenManufacturer"))->currentText(), kThirdParty);
}

void TestTabTenCalc::resultsUseThePointUnderRussianLocale()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    showTab(new TabTenCalc);

    expand(kSurfaceSection);
    type(QStringLiteral("tenDevelopedLength"), QStringLiteral("1000"));
    type(QStringLiteral("tenColdZone"), QStringLiteral("50"));
    type(QStringLiteral("tenDiameter"), QStringLiteral("10"));
    type(QStringLiteral("tenElementWatts"), QStringLiteral("900"));
    click(QStringLiteral("tenSurfaceCalculate"));
    QCOMPARE(text(QStringLiteral("tenSurfaceAreaResult")), QStringLiteral("282.7"));
    QCOMPARE(text(QStringLiteral("tenSurfaceLoadResult")), QStringLiteral("3.18"));

    expand(kPowerSection);
    type(QStringLiteral("tenHeaterPower"), QStringLiteral("1,5"));
    type(QStringLiteral("tenElementCount"), QStringLiteral("1"));
    click(QStringLiteral("tenPowerCalculate"));
    QCOMPARE(text(QStringLiteral("tenElementPowerResult")), QStringLiteral("1530"));
}

void TestTabTenCalc::fieldsKeepTheirRangeAndDecimals_data()
{
    QTest::addColumn<int>("sectionIndex");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    // A digit beyond the decimals or beyond the digits of the maximum is refused.
    QTest::newRow("heater power, 2 decimals")
        << kPowerSection << "tenHeaterPower" << 0.0 << 100000.0 << 2 << "12.345"
        << "12.34";
    QTest::newRow("heater power up to 100000 kW")
        << kPowerSection << "tenHeaterPower" << 0.0 << 100000.0 << 2 << "1234567"
        << "123456";
    QTest::newRow("element count, whole numbers")
        << kPowerSection << "tenElementCount" << 1.0 << 100.0 << 0 << "2.5"
        << "2.";
    QTest::newRow("element count up to 100")
        << kPowerSection << "tenElementCount" << 1.0 << 100.0 << 0 << "1234"
        << "123";
    QTest::newRow("developed length, whole millimetres")
        << kSurfaceSection << "tenDevelopedLength" << 0.0 << 10000.0 << 0 << "1000.5"
        << "1000.";
    QTest::newRow("developed length up to 10000 mm")
        << kSurfaceSection << "tenDevelopedLength" << 0.0 << 10000.0 << 0 << "123456"
        << "12345";
    QTest::newRow("cold zone, whole millimetres")
        << kSurfaceSection << "tenColdZone" << 0.0 << 10000.0 << 0 << "50.5"
        << "50.";
    QTest::newRow("diameter, 1 decimal") << kSurfaceSection << "tenDiameter" << 0.0 << 100.0 << 1 << "13.55"
                                         << "13.5";
    QTest::newRow("diameter up to 100 mm") << kSurfaceSection << "tenDiameter" << 0.0 << 100.0 << 1 << "1234"
                                           << "123";
    QTest::newRow("element power, whole watts")
        << kSurfaceSection << "tenElementWatts" << 0.0 << 100000.0 << 0 << "900.5"
        << "900.";
}

void TestTabTenCalc::fieldsKeepTheirRangeAndDecimals()
{
    QFETCH(int, sectionIndex);
    QFETCH(QString, fieldName);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(int, decimals);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    auto *field = widget<QLineEdit>(fieldName);
    QVERIFY(field);
    const auto *validator = qobject_cast<const QDoubleValidator *>(field->validator());
    QVERIFY(validator);
    QCOMPARE(validator->bottom(), minimum);
    QCOMPARE(validator->top(), maximum);
    QCOMPARE(validator->decimals(), decimals);

    expand(sectionIndex);
    type(fieldName, typed);
    QCOMPARE(field->text(), shown);
}

void TestTabTenCalc::checkTableCells(
    const QString &tableName, const QStringList &headers, const QList<QStringList> &rows)
{
    auto *table = widget<QTableWidget>(tableName);
    QVERIFY(table);
    QCOMPARE(table->columnCount(), headers.size());
    QCOMPARE(table->rowCount(), rows.size());
    for (int column = 0; column < headers.size(); ++column)
        QCOMPARE(table->horizontalHeaderItem(column)->text(), headers[column]);
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < headers.size(); ++column) {
            QTableWidgetItem *item = table->item(row, column);
            QVERIFY2(item, qPrintable(QStringLiteral("no cell %1,%2").arg(row).arg(column)));
            QVERIFY2(item->text() == rows[row][column],
                qPrintable(QStringLiteral("cell %1,%2 is '%3', expected '%4'")
                               .arg(row)
                               .arg(column)
                               .arg(item->text(), rows[row][column])));
            QCOMPARE(item->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
        }
    }
}

void TestTabTenCalc::surfaceLoadTableCells()
{
    const QString same = QStringLiteral("То же");
    const QString carbon = QStringLiteral("Углеродистая сталь");
    const QString stainless = QStringLiteral("Нержавеющая жаростойкая сталь");
    checkTableCells(QStringLiteral("tenSurfaceLoadTable"),
        { "Услов. обозн.", "Нагреваемая среда", "Характер нагрева", "Уд. мощность (Вт/см²)",
            "Материал оболочки" },
        {
            { "X", "Вода, слабый раствор щелочей и кислот (pH 5–9)", "Кипячение до 100°C", "9,0",
                "Медь и латунь (с покрытиями)" },
            { "J", "Вода, слабый раствор кислот (pH 5–7)", same, "15,0", stainless },
            { "P", "Вода, слабый раствор щелочей (pH 7–9)", same, "15,0", carbon },
            { "Q", "Вода, слабый раствор кислот (pH 5–7)", same, "9,5", "Алюминиевые сплавы" },
            { "S", "Воздух и пр. газы и смеси", "Спокойная газовая среда до 450°C", "2,2", carbon },
            { "T", same, "Спокойная газовая среда св. 450°C", "5,0", "Нержавеющая жаропрочная сталь" },
            { "O", same, "Движущийся воздух до 450°C, 6 м/с", "5,5", carbon },
            { "K", same, "Движущийся воздух ≥6 м/с св. 450°C", "6,5", stainless },
            { "R", same, "Воздух <6 м/с до 450°C", "3,5", carbon },
            { "N", same, "Воздух <6 м/с св. 450°C", "5,1", stainless },
            { "Z", "Жиры, масла", "Нагрев в ваннах и емкостях", "3,0", carbon },
            { "V", "Щелочь, селитровая смесь", "Плавление до 600°C", "3,5", carbon },
            { "W", "Легкоплавкие металлы", "До 450°C", "3,5", carbon },
            { "L", "Литейные формы", "Контакт с металлом до 450°C", "5,0", carbon },
            { "Y", "Металл. плиты из алюминия", "ТЭН залит, до 320°C", "13,0", carbon },
        });

    // The designations are Latin letters, not look-alike Cyrillic ones, and
    // the pH ranges use an en dash.
    auto *table = widget<QTableWidget>(QStringLiteral("tenSurfaceLoadTable"));
    for (int row = 0; row < table->rowCount(); ++row) {
        const QString designation = table->item(row, 0)->text();
        QCOMPARE(designation.size(), 1);
        QVERIFY2(designation.at(0).unicode() >= 'A' && designation.at(0).unicode() <= 'Z',
            qPrintable(designation));
    }
    QVERIFY(table->item(0, 1)->text().contains(QChar(0x2013)));
}

void TestTabTenCalc::elementTypeTableCells()
{
    const QString seam = QStringLiteral("Шовный ТЭН");
    const QString seamless = QStringLiteral("Цельнотянутый ТЭН");
    checkTableCells(QStringLiteral("tenElementTypeTable"),
        { "Рабочее давление, МПа", "Тср. < 150 °C", "Тср. 150–400 °C", "Тср. > 400 °C" },
        {
            { "2.0", seam, seam, seamless },
            { "5.0", seam, seam, seamless },
            { "10.0", seam, seamless, seamless },
            { "15.0 и выше", seamless, seamless, seamless },
        });
}

void TestTabTenCalc::tablesAreSelectableButNotEditable_data()
{
    QTest::addColumn<int>("sectionIndex");
    QTest::addColumn<QString>("tableName");
    QTest::newRow("surface loads") << kSurfaceLoadTableSection << "tenSurfaceLoadTable";
    QTest::newRow("element types") << kElementTypeTableSection << "tenElementTypeTable";
}

void TestTabTenCalc::tablesAreSelectableButNotEditable()
{
    QFETCH(int, sectionIndex);
    QFETCH(QString, tableName);

    expand(sectionIndex);
    auto *table = widget<QTableWidget>(tableName);
    QVERIFY(table);
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            const Qt::ItemFlags flags = table->item(row, column)->flags();
            QVERIFY(!(flags & Qt::ItemIsEditable));
            QVERIFY(flags & Qt::ItemIsSelectable);
        }
    }

    QTableWidgetItem *cell = table->item(1, 1);
    const QString before = cell->text();
    const QPoint centre = table->visualItemRect(cell).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QVERIFY(cell->isSelected());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::keyClick(table, Qt::Key_F2);
    QTest::keyClicks(table, QStringLiteral("xyz"));
    QTest::keyClick(table, Qt::Key_Return);
    QVERIFY(!table->isPersistentEditorOpen(cell));
    QVERIFY(table->viewport()->findChildren<QLineEdit *>().isEmpty());
    QCOMPARE(cell->text(), before);
}

void TestTabTenCalc::tablesShowEveryCellWithoutScrolling_data()
{
    tablesAreSelectableButNotEditable_data();
}

void TestTabTenCalc::tablesShowEveryCellWithoutScrolling()
{
    QFETCH(int, sectionIndex);
    QFETCH(QString, tableName);

    expand(sectionIndex);
    auto *table = widget<QTableWidget>(tableName);
    QVERIFY(table);
    QCOMPARE(table->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(table->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(table->minimumSize(), table->maximumSize());
    QTRY_VERIFY(table->isVisible());
    QCOMPARE(table->verticalScrollBar()->maximum(), 0);
    QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
}

void TestTabTenCalc::drawingLoadsFromResourceByContent()
{
    // The resource is a JPEG picture under a .png name.
    QFile resource(QStringLiteral(":/images/ten_tech.png"));
    QVERIFY(resource.open(QIODevice::ReadOnly));
    QVERIFY(resource.read(3) == QByteArray("\xFF\xD8\xFF"));
    resource.close();
    QImageReader reader(QStringLiteral(":/images/ten_tech.png"));
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    QCOMPARE(reader.size(), QSize(787, 764));

    expand(kDrawingSection);
    auto *drawing = widget<QLabel>(QStringLiteral("tenDrawing"));
    QVERIFY(drawing);
    const QPixmap shown = drawing->pixmap();
    QVERIFY(!shown.isNull());
    QCOMPARE(shown.width(), 600);
    QVERIFY2(qAbs(shown.height() - 582) <= 1, qPrintable(QString::number(shown.height())));
    QVERIFY(drawing->text().isEmpty());
    QVERIFY(drawing->styleSheet().isEmpty());
}

void TestTabTenCalc::missingOrEmptyDrawingShowsRedText_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("createFile");
    QTest::newRow("missing file") << QByteArray() << false;
    QTest::newRow("empty file") << QByteArray() << true;
    QTest::newRow("file that is no picture") << QByteArray("not a picture") << true;
}

void TestTabTenCalc::missingOrEmptyDrawingShowsRedText()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, createFile);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("ten_tech.png"));
    if (createFile) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^❌")));
    showTab(new TabTenCalc(path));

    QCOMPARE(sections().size(), kSectionTitles.size());
    expand(kDrawingSection);
    auto *drawing = widget<QLabel>(QStringLiteral("tenDrawing"));
    QVERIFY(drawing);
    QCOMPARE(drawing->text(), kMissingDrawingText);
    QCOMPARE(drawing->styleSheet(), QStringLiteral("color: red;"));
    QVERIFY(drawing->pixmap().isNull());

    // The rest of the page still works.
    expand(kPowerSection);
    type(QStringLiteral("tenHeaterPower"), QStringLiteral("10"));
    type(QStringLiteral("tenElementCount"), QStringLiteral("6"));
    click(QStringLiteral("tenPowerCalculate"));
    QCOMPARE(text(QStringLiteral("tenElementPowerResult")), QStringLiteral("1700"));
}

QTEST_MAIN(TestTabTenCalc)
#include "tst_tabtencalc.moc"
