#include "cable/TabCableConfig.h"
#include "common/MessageBoxRecorder.h"
#include "widgets/CollapsibleSection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

// The page reads the cable_data.json that the build copies beside this test.

namespace {
const QString kNoCableText
    = QStringLiteral("Не удалось подобрать кабель при текущем ограничении по сечению.");

int loadLinesSeen = 0;
QtMessageHandler previousHandler = nullptr;

void countLoadLines(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QStringLiteral("✅ Загружено кабельных записей:")))
        ++loadLinesSeen;
    if (previousHandler)
        previousHandler(type, context, message);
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
    void emptyFieldsShowTheWarning();
    void resetKeepsHeadersAndChoices();
    void resetBeforeCalculatingLeavesNoHeaders();

private:
    template <typename T> T *find(const QString &name) const
    {
        T *widget = page->findChild<T *>(name);
        if (!widget)
            qFatal("no widget %s", qPrintable(name));
        return widget;
    }
    void openSection();
    void typeInto(const QString &fieldName, const QString &text);
    void pressInCombo(const QString &comboName, Qt::Key key, int times = 1);
    void click(const QString &name);
    QStringList rowTexts(int row) const;
    QStringList quantities() const;

    std::unique_ptr<MessageBoxRecorder> recorder;
    std::unique_ptr<TabCableConfig> page;
};

void TestTabCableConfig::init()
{
    recorder = std::make_unique<MessageBoxRecorder>();
    page = std::make_unique<TabCableConfig>();
    page->resize(900, 700);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QVERIFY2(recorder->boxes.isEmpty(), "the shipped data file loads without a box");
}

void TestTabCableConfig::cleanup()
{
    QLocale::setDefault(QLocale::c());
    page.reset();
    recorder.reset();
}

void TestTabCableConfig::openSection()
{
    auto *section = page->findChild<CollapsibleSection *>();
    QTest::mouseClick(section->headerButton(), Qt::LeftButton);
    QPushButton *calculate = find<QPushButton>(QStringLiteral("pushButton_calculate"));
    QTRY_VERIFY(calculate->height() > 0 && !calculate->visibleRegion().isEmpty());
    QTRY_VERIFY(find<QPushButton>(QStringLiteral("pushButton_reset"))->visibleRegion().boundingRect().height()
        == find<QPushButton>(QStringLiteral("pushButton_reset"))->height());
}

void TestTabCableConfig::typeInto(const QString &fieldName, const QString &text)
{
    QLineEdit *field = find<QLineEdit>(fieldName);
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClicks(field, text);
}

void TestTabCableConfig::pressInCombo(const QString &comboName, Qt::Key key, int times)
{
    QComboBox *combo = find<QComboBox>(comboName);
    combo->setFocus();
    for (int press = 0; press < times; ++press)
        QTest::keyClick(combo, key);
}

void TestTabCableConfig::click(const QString &name)
{
    // A check box reacts to its box and caption only, not to the empty
    // space its row stretches it over: press where its box is drawn.
    QAbstractButton *button = find<QAbstractButton>(name);
    const QPoint where
        = qobject_cast<QCheckBox *>(button) ? QPoint(8, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, where);
}

QStringList TestTabCableConfig::rowTexts(int row) const
{
    auto *table = page->findChild<QTableWidget *>(QStringLiteral("tableWidget_cableglands"));
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts << table->item(row, column)->text();
    return texts;
}

QStringList TestTabCableConfig::quantities() const
{
    auto *table = page->findChild<QTableWidget *>(QStringLiteral("tableWidget_cableglands"));
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << table->item(row, 1)->text();
    return texts;
}

void TestTabCableConfig::buildsTheFourteenRows()
{
    auto *form = page->findChild<QFormLayout *>();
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
    QCOMPARE(find<QPushButton>(QStringLiteral("pushButton_calculate"))->text(), QStringLiteral("Рассчитать"));
    QCOMPARE(find<QPushButton>(QStringLiteral("pushButton_reset"))->text(), QStringLiteral("Сброс"));
    QCOMPARE(
        page->findChild<CollapsibleSection *>()->headerButton()->text(), QStringLiteral("▶ Кабельные вводы"));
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
    QCOMPARE(items("comboBox_glandType"),
        (QStringList { "под бронированный кабель", "под небронированный кабель",
            "под бронированный кабель в металлорукаве", "под небронированный кабель в металлорукаве",
            "под трубу", "под греющий кабель" }));
    QCOMPARE(items("comboBox_manufacturer"), (QStringList { "Горэлтех", "Атекс электро" }));
    QCOMPARE(
        items("comboBox_sectionLimit"), (QStringList { "25", "50", "70", "95", "120", "150", "185", "240" }));
    for (const char *name : { "comboBox_glandType", "comboBox_manufacturer", "comboBox_sectionLimit" }) {
        QCOMPARE(find<QComboBox>(name)->currentIndex(), 0);
        QVERIFY(!find<QComboBox>(name)->isEditable());
    }
    const QList<QCheckBox *> boxes = page->findChildren<QCheckBox *>();
    QCOMPARE(boxes.size(), 7);
    for (const QCheckBox *box : boxes)
        QVERIFY2(!box->isChecked(), qPrintable(box->text()));
    QVERIFY(find<QLineEdit>("lineEdit_power")->text().isEmpty());
    QVERIFY(find<QLineEdit>("lineEdit_groups")->text().isEmpty());
    auto *table = find<QTableWidget>("tableWidget_cableglands");
    QCOMPARE(table->columnCount(), 0);
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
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
    QTest::newRow("power, 2 decimals") << "lineEdit_power" << 0.0 << 100000.0 << 2 << "12.345"
                                       << "12.34";
    QTest::newRow("power up to 100000 kW") << "lineEdit_power" << 0.0 << 100000.0 << 2 << "1234567"
                                           << "123456";
    QTest::newRow("groups, whole numbers") << "lineEdit_groups" << 1.0 << 1000.0 << 0 << "2.5"
                                           << "2.";
    QTest::newRow("groups up to 1000") << "lineEdit_groups" << 1.0 << 1000.0 << 0 << "12345"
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

    openSection();
    typeInto(fieldName, typed);
    QCOMPARE(field->text(), shown);
}

void TestTabCableConfig::readsTheDataFileOncePerPage()
{
    cleanup();
    loadLinesSeen = 0;
    previousHandler = qInstallMessageHandler(countLoadLines);
    init();
    openSection();
    typeInto("lineEdit_power", "30");
    typeInto("lineEdit_groups", "1");
    click("pushButton_calculate");
    click("pushButton_calculate");
    qInstallMessageHandler(previousHandler);

    QCOMPARE(loadLinesSeen, 1);
    QCOMPARE(quantities(), QStringList { "1" });
}

void TestTabCableConfig::calculatesWhatTheUserEntered_data()
{
    QTest::addColumn<QString>("power");
    QTest::addColumn<QString>("groups");
    QTest::addColumn<int>("glandTypeDowns");
    QTest::addColumn<int>("makerDowns");
    QTest::addColumn<int>("sectionDowns");
    QTest::addColumn<QStringList>("firstRow");

    QTest::newRow("30 kW in one group, limit 240, smallest cable that carries it")
        << "30"
        << "1" << 0 << 0 << 7 << QStringList { "M25 брон. Ø16.9–26.0", "1", "M25", "ВБШв 5×10", "22.3" };
    QTest::newRow("unarmoured cable from the other maker")
        << "30"
        << "1" << 1 << 1 << 7
        << QStringList { "M32 неброн. Ø17.0–26.3", "1", "M32", "ВВГнг(А)-LS 5×10", "20.7" };
    QTest::newRow("100 kW over two groups under limit 25 fits one cable each")
        << "100"
        << "2" << 0 << 0 << 0 << QStringList { "M25 брон. Ø16.9–26.0", "2", "M25", "ВБШв 5×16", "25.2" };
    QTest::newRow("300 kW under limit 25 is split over five cables")
        << "300"
        << "1" << 0 << 0 << 0 << QStringList { "M32 брон. Ø22.0–33.0", "5", "M32", "ВБШв 5×25", "29.5" };
    QTest::newRow("300 kW under limit 240 is split over two cables")
        << "300"
        << "1" << 0 << 0 << 7 << QStringList { "M50 брон. Ø36.0–52.6", "2", "M50", "ВБШв 5×95", "45.9" };
}

void TestTabCableConfig::calculatesWhatTheUserEntered()
{
    QFETCH(QString, power);
    QFETCH(QString, groups);
    QFETCH(int, glandTypeDowns);
    QFETCH(int, makerDowns);
    QFETCH(int, sectionDowns);
    QFETCH(QStringList, firstRow);

    openSection();
    typeInto("lineEdit_power", power);
    typeInto("lineEdit_groups", groups);
    pressInCombo("comboBox_glandType", Qt::Key_Down, glandTypeDowns);
    pressInCombo("comboBox_manufacturer", Qt::Key_Down, makerDowns);
    pressInCombo("comboBox_sectionLimit", Qt::Key_Down, sectionDowns);
    click("pushButton_calculate");

    QVERIFY(recorder->boxes.isEmpty());
    QCOMPARE(find<QTableWidget>("tableWidget_cableglands")->rowCount(), 1);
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
    openSection();
    typeInto("lineEdit_power", "12,5");
    typeInto("lineEdit_groups", "1");
    click("pushButton_calculate");

    QCOMPARE(find<QLineEdit>("lineEdit_power")->text(), QStringLiteral("12.5"));
    // 12 kW would fit 1.5 mm² (12.1 kW); 12.5 kW needs 2.5 mm².
    QCOMPARE(rowTexts(0).at(3), QStringLiteral("ВБШв 5×2.5"));
}

void TestTabCableConfig::extraGlandRowsFollowTheTickedBoxes_data()
{
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QStringList>("expectedQuantities");

    QTest::newRow("nothing ticked") << QStringList {} << QStringList { "2" };
    QTest::newRow("only 3 шт. counts as one sensor")
        << QStringList { "checkBox_sensor3" } << QStringList { "2", "1" };
    QTest::newRow("heating cable, 1 шт. and 4 шт.") << QStringList { "checkBox_heatingCable",
        "checkBox_sensor1", "checkBox_sensor4" } << QStringList { "2", "1", "2" };
    QTest::newRow("all four sensors")
        << QStringList { "checkBox_sensor1", "checkBox_sensor2", "checkBox_sensor3", "checkBox_sensor4" }
        << QStringList { "2", "4" };
    QTest::newRow("thermostats add no row") << QStringList { "checkBox_thermostatsCombined",
        "checkBox_thermostatsSeparate" } << QStringList { "2" };
}

void TestTabCableConfig::extraGlandRowsFollowTheTickedBoxes()
{
    QFETCH(QStringList, ticked);
    QFETCH(QStringList, expectedQuantities);

    openSection();
    typeInto("lineEdit_power", "20");
    typeInto("lineEdit_groups", "2");
    for (const QString &name : ticked)
        click(name);
    click("pushButton_calculate");

    QCOMPARE(quantities(), expectedQuantities);
    // The extra glands are those of the first record of the file.
    for (int row = 1; row < expectedQuantities.size(); ++row)
        QCOMPARE(rowTexts(row).at(0), QStringLiteral("M20 брон. Ø9.5–16.0"));
}

void TestTabCableConfig::emptyFieldsShowTheWarning()
{
    openSection();
    click("checkBox_heatingCable");
    click("checkBox_sensor2");
    click("pushButton_calculate");

    QCOMPARE(recorder->boxes.size(), 1);
    QCOMPARE(recorder->boxes.first().icon, QMessageBox::Warning);
    QCOMPARE(recorder->boxes.first().title, QStringLiteral("Ошибка"));
    QCOMPARE(recorder->boxes.first().text, kNoCableText);
    QCOMPARE(find<QTableWidget>("tableWidget_cableglands")->rowCount(), 0);
}

void TestTabCableConfig::resetKeepsHeadersAndChoices()
{
    openSection();
    typeInto("lineEdit_power", "30");
    typeInto("lineEdit_groups", "1");
    pressInCombo("comboBox_glandType", Qt::Key_Down, 2);
    pressInCombo("comboBox_manufacturer", Qt::Key_Down);
    pressInCombo("comboBox_sectionLimit", Qt::Key_Down, 3);
    click("checkBox_heatingCable");
    click("checkBox_sensor2");
    click("checkBox_thermostatsCombined");
    click("pushButton_calculate");
    QCOMPARE(quantities(), (QStringList { "1", "1", "1" }));

    click("pushButton_reset");

    auto *table = find<QTableWidget>("tableWidget_cableglands");
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(table->columnCount(), 5);
    QCOMPARE(table->horizontalHeaderItem(4)->text(), QStringLiteral("Диаметр кабеля"));
    QVERIFY(find<QLineEdit>("lineEdit_power")->text().isEmpty());
    QVERIFY(find<QLineEdit>("lineEdit_groups")->text().isEmpty());
    QCOMPARE(find<QComboBox>("comboBox_glandType")->currentText(),
        QStringLiteral("под бронированный кабель в металлорукаве"));
    QCOMPARE(find<QComboBox>("comboBox_manufacturer")->currentText(), QStringLiteral("Атекс электро"));
    QCOMPARE(find<QComboBox>("comboBox_sectionLimit")->currentText(), QStringLiteral("95"));
    QVERIFY(find<QCheckBox>("checkBox_heatingCable")->isChecked());
    QVERIFY(find<QCheckBox>("checkBox_sensor2")->isChecked());
    QVERIFY(find<QCheckBox>("checkBox_thermostatsCombined")->isChecked());
}

void TestTabCableConfig::resetBeforeCalculatingLeavesNoHeaders()
{
    openSection();
    typeInto("lineEdit_power", "30");
    click("pushButton_reset");

    QCOMPARE(find<QTableWidget>("tableWidget_cableglands")->columnCount(), 0);
    QVERIFY(find<QLineEdit>("lineEdit_power")->text().isEmpty());
    QVERIFY(recorder->boxes.isEmpty());
}

QTEST_MAIN(TestTabCableConfig)
#include "tst_tabcableconfig.moc"
