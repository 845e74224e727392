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
#include <QTableWidget>
#include <QtTest>

using namespace UserActions;

// The page reads the cable_data.json that the build copies beside this test.

namespace {
const QString kTableName = QStringLiteral("tableWidget_cableglands");
const QString kNoCableText
    = QStringLiteral("Не удалось подобрать кабель при текущем ограничении по сечению.");
const QString kNoGroupCountText = QStringLiteral("Укажите количество групп/вводов.");

int loadLinesSeen = 0;
QtMessageHandler previousHandler = nullptr;
bool countingLoadLines = false;

void countLoadLines(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QStringLiteral("✅ Загружено кабельных записей:")))
        ++loadLinesSeen;
    if (previousHandler)
        previousHandler(type, context, message);
}

void stopCountingLoadLines()
{
    if (countingLoadLines)
        qInstallMessageHandler(previousHandler);
    countingLoadLines = false;
}
} // namespace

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

private:
    template <typename T> T *find(const QString &name) const { return fixture.find<T>(name); }
    QTableWidget *table() const { return find<QTableWidget>(kTableName); }
    [[nodiscard]] bool openSection() const;
    [[nodiscard]] bool tick(const QString &boxName) const;
    QStringList rowTexts(int row) const;
    QStringList quantities() const;

    PageFixture<TabCableConfig> fixture;
};

void TestTabCableConfig::init()
{
    QVERIFY(fixture.open());
    QVERIFY2(fixture.boxes->boxes.isEmpty(), "the shipped data file loads without a box");
}

void TestTabCableConfig::cleanup()
{
    stopCountingLoadLines();
    fixture.close();
}

// Opens the section and waits until the buttons show in full.
bool TestTabCableConfig::openSection() const
{
    auto *reset = find<QPushButton>(QStringLiteral("cableReset"));
    return reset && expand(fixture.page->findChild<CollapsibleSection *>()) && QTest::qWaitFor([reset] {
        return reset->visibleRegion().boundingRect().height() == reset->height();
    });
}

bool TestTabCableConfig::tick(const QString &boxName) const
{
    auto *box = find<QCheckBox>(boxName);
    return box && !box->isChecked() && clickOption(box) && box->isChecked();
}

QStringList TestTabCableConfig::rowTexts(int row) const
{
    QStringList texts;
    for (int column = 0; column < table()->columnCount(); ++column) {
        const QTableWidgetItem *item = table()->item(row, column);
        texts << (item ? item->text() : QStringLiteral("<no cell>"));
    }
    return texts;
}

QStringList TestTabCableConfig::quantities() const
{
    QStringList texts;
    for (int row = 0; row < table()->rowCount(); ++row) {
        const QTableWidgetItem *item = table()->item(row, 1);
        texts << (item ? item->text() : QStringLiteral("<no cell>"));
    }
    return texts;
}

void TestTabCableConfig::buildsTheFourteenRows()
{
    auto *form = fixture.page->findChild<QFormLayout *>();
    QVERIFY(form);
    QCOMPARE(form->rowCount(), 14);

    QStringList captions;
    for (int row = 0; row < form->rowCount(); ++row) {
        QLayoutItem *label = form->itemAt(row, QFormLayout::LabelRole);
        captions << (label ? qobject_cast<QLabel *>(label->widget())->text() : QString());
    }
    QCOMPARE(captions,
        (QStringList { "Мощность нагревателя, кВт", "Количество групп/вводов", "Тип кабельного ввода",
            "Термостаты", "Датчики внутри коробки", "Греющий кабель", "Производитель",
            "Делить кабели сечением более", QString(), "Шпильки внутри коробки", "Типоразмер",
            "Шпильки снаружи", "Типоразмер", QString() }));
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
    const auto boxesOfRow = [form](int row) {
        QStringList boxes;
        QLayout *line = form->itemAt(row, QFormLayout::FieldRole)->layout();
        for (int index = 0; line && index < line->count(); ++index)
            boxes << line->itemAt(index)->widget()->objectName();
        return boxes;
    };
    QCOMPARE(boxesOfRow(3), (QStringList { "cableThermostatsCombined", "cableThermostatsSeparate" }));
    QCOMPARE(boxesOfRow(4), (QStringList { "cableSensor1", "cableSensor2", "cableSensor3", "cableSensor4" }));
    for (const char *name : { "cableStudsInsideResult", "cableStudsInsideSizeResult",
             "cableStudsOutsideResult", "cableStudsOutsideSizeResult" })
        QCOMPARE(find<QLabel>(name)->property("class").toString(), QStringLiteral("result-label"));
    QCOMPARE(find<QPushButton>(QStringLiteral("cableCalculate"))->text(), QStringLiteral("Рассчитать"));
    QCOMPARE(find<QPushButton>(QStringLiteral("cableReset"))->text(), QStringLiteral("Сброс"));
    QCOMPARE(fixture.page->findChild<CollapsibleSection *>()->headerButton()->text(),
        QStringLiteral("▶ Кабельные вводы"));
}

void TestTabCableConfig::startsWithDefaults()
{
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
    for (const char *name : { "cableGlandType", "cableManufacturer", "cableSectionLimit" }) {
        QCOMPARE(find<QComboBox>(name)->currentIndex(), 0);
        QVERIFY(!find<QComboBox>(name)->isEditable());
    }
    const QList<QCheckBox *> boxes = fixture.page->findChildren<QCheckBox *>();
    QCOMPARE(boxes.size(), 7);
    for (const QCheckBox *box : boxes)
        QVERIFY2(!box->isChecked(), qPrintable(box->text()));
    QVERIFY(find<QLineEdit>("cablePower")->text().isEmpty());
    QVERIFY(find<QLineEdit>("cableGroups")->text().isEmpty());
    QCOMPARE(table()->columnCount(), 0);
    QCOMPARE(table()->rowCount(), 0);
    QCOMPARE(table()->editTriggers(), QAbstractItemView::NoEditTriggers);
}

void TestTabCableConfig::fieldsKeepTheirRangeAndDecimals_data()
{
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
    QTest::newRow("groups, whole numbers refuse the point") << "cableGroups" << 1.0 << 1000.0 << 0 << "2.5"
                                                            << "25";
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
    const auto *validator = qobject_cast<const QDoubleValidator *>(field->validator());
    QVERIFY(validator);
    QCOMPARE(validator->bottom(), minimum);
    QCOMPARE(validator->top(), maximum);
    QCOMPARE(validator->decimals(), decimals);

    QVERIFY(openSection());
    QVERIFY(typeInto(field, typed));
    QCOMPARE(field->text(), shown);
}

void TestTabCableConfig::readsTheDataFileOncePerPage()
{
    fixture.close();
    loadLinesSeen = 0;
    previousHandler = qInstallMessageHandler(countLoadLines);
    countingLoadLines = true;
    QVERIFY(fixture.open());
    QVERIFY(openSection());
    QVERIFY(typeInto(find<QLineEdit>("cablePower"), "30"));
    QVERIFY(typeInto(find<QLineEdit>("cableGroups"), "1"));
    QVERIFY(click(find<QPushButton>("cableCalculate")));
    QVERIFY(click(find<QPushButton>("cableCalculate")));
    stopCountingLoadLines();

    QCOMPARE(loadLinesSeen, 1);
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
    QTest::newRow("100 kW over two groups under limit 25 fits one cable each")
        << "100"
        << "2" << armoured << goreltech << "25"
        << QStringList { "M25 брон. Ø16.9–26.0", "2", "M25", "ВБШв 5×16", "25.2" };
    QTest::newRow("300 kW under limit 25 is split over five cables")
        << "300"
        << "1" << armoured << goreltech << "25"
        << QStringList { "M32 брон. Ø22.0–33.0", "5", "M32", "ВБШв 5×25", "29.5" };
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

    QVERIFY(openSection());
    QVERIFY(typeInto(find<QLineEdit>("cablePower"), power));
    QVERIFY(typeInto(find<QLineEdit>("cableGroups"), groups));
    QVERIFY(stepTo(find<QComboBox>("cableGlandType"), glandType));
    QVERIFY(stepTo(find<QComboBox>("cableManufacturer"), maker));
    QVERIFY(stepTo(find<QComboBox>("cableSectionLimit"), sectionLimit));
    QVERIFY(click(find<QPushButton>("cableCalculate")));

    QVERIFY(fixture.boxes->boxes.isEmpty());
    QCOMPARE(table()->rowCount(), 1);
    QCOMPARE(rowTexts(0), firstRow);
}

void TestTabCableConfig::commaInPowerEntersPoint_data()
{
    QTest::addColumn<QLocale>("locale");

    QTest::newRow("C locale") << QLocale::c();
    QTest::newRow("Russian locale, whose separator is a comma") << QLocale(QLocale::Russian, QLocale::Russia);
}

void TestTabCableConfig::commaInPowerEntersPoint()
{
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    QVERIFY(openSection());
    QVERIFY(typeInto(find<QLineEdit>("cablePower"), "12,5"));
    QVERIFY(typeInto(find<QLineEdit>("cableGroups"), "1"));
    QVERIFY(click(find<QPushButton>("cableCalculate")));

    QCOMPARE(find<QLineEdit>("cablePower")->text(), QStringLiteral("12.5"));
    // 12 kW would fit 1.5 mm² (12.1 kW); 12.5 kW needs 2.5 mm².
    QCOMPARE(rowTexts(0).at(3), QStringLiteral("ВБШв 5×2.5"));
}

void TestTabCableConfig::extraGlandRowsFollowTheTickedBoxes_data()
{
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QStringList>("expectedQuantities");

    QTest::newRow("nothing ticked") << QStringList {} << QStringList { "2" };
    QTest::newRow("only 3 шт. counts as one sensor")
        << QStringList { "cableSensor3" } << QStringList { "2", "1" };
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
    QCOMPARE(find<QLineEdit>("cableGroups")->text(), groups);
    QVERIFY(tick("cableHeatingCable"));
    QVERIFY(tick("cableSensor2"));
    QVERIFY(click(find<QPushButton>("cableCalculate")));

    QCOMPARE(fixture.boxes->boxes.size(), 1);
    QCOMPARE(fixture.boxes->boxes.first().icon, QMessageBox::Warning);
    QCOMPARE(fixture.boxes->boxes.first().title, QStringLiteral("Ошибка"));
    QCOMPARE(fixture.boxes->boxes.first().text, text);
    QCOMPARE(table()->rowCount(), 0);
}

void TestTabCableConfig::separatorKeysAreRefusedInGroups_data()
{
    QTest::addColumn<QString>("key");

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
    QApplication::sendEvent(groups, &press);
    QCOMPARE(find<QLineEdit>("cableGroups")->text(), QStringLiteral("2"));
    QVERIFY(click(find<QPushButton>("cableCalculate")));

    QVERIFY(fixture.boxes->boxes.isEmpty());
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
    QCOMPARE(quantities(), (QStringList { "1", "1", "1" }));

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
    QVERIFY(typeInto(find<QLineEdit>("cablePower"), "30"));
    QVERIFY(click(find<QPushButton>("cableReset")));

    QCOMPARE(table()->columnCount(), 0);
    QVERIFY(find<QLineEdit>("cablePower")->text().isEmpty());
    QVERIFY(fixture.boxes->boxes.isEmpty());
}

QTEST_MAIN(TestTabCableConfig)
#include "tst_tabcableconfig.moc"
