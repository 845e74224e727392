#include "common/PageFixture.h"
#include "widgets/DecimalField.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QValidator>
#include <QtTest>

// Decimal and fraction fields driven by real key presses: the point is the
// only separator whatever key asked for it, and the text is tidied after
// every edit by the user.
class TestDecimalField : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { fixture.close(); }

    void normalizeDecimalText_data();
    void normalizeDecimalText();
    void normalizeFractionText_data();
    void normalizeFractionText();

    void separatorKeyInEmptyFieldGivesPoint_data();
    void separatorKeyInEmptyFieldGivesPoint();
    void separatorKeyIsSwallowedWhenPointExists();
    void pointBetweenDigits();
    void pointDoesNotReplaceSelection();
    void zeroDecimalsFieldStillTakesPoint();
    void validatorRefusesOutOfRangeAndLetters();
    void validatorIgnoresRussianLocale();
    void pastedTextWithTwoPointsKeepsFirst();

    void fractionZeroGetsPointUntilRemovedByHand();
    void fractionAboveOneBecomesOne();
    void fractionWhitespaceTrimmedOnEdit();
    void fractionSeparatorKeyAfterZero();
    void programmaticClearKeepsZeroTracking();

private:
    // The field set up by setup, on screen with the focus; nullptr (with a
    // warning) when it never got on screen.
    QLineEdit *openField(const std::function<void(QLineEdit *)> &setup);
    QLineEdit *openDecimal(double minimum, double maximum, int decimals);
    QLineEdit *openFraction();
    static void pressText(QLineEdit *edit, const QString &text);
    static bool wasZeroManually(QLineEdit *edit) { return edit->property(kWasZeroManuallyProperty).toBool(); }

    PageFixture<QLineEdit> fixture;
};

void TestDecimalField::init() { QLocale::setDefault(QLocale::c()); }

QLineEdit *TestDecimalField::openField(const std::function<void(QLineEdit *)> &setup)
{
    const bool opened = fixture.open(
        [&setup] {
            auto field = std::make_unique<QLineEdit>();
            setup(field.get());
            return field;
        },
        QSize(200, 32));
    if (!opened) {
        qWarning("the field did not get on screen");
        return nullptr;
    }
    fixture.page->setFocus();
    return fixture.page.get();
}

QLineEdit *TestDecimalField::openDecimal(double minimum, double maximum, int decimals)
{
    return openField([=](QLineEdit *field) { setupDecimalField(field, minimum, maximum, decimals); });
}

QLineEdit *TestDecimalField::openFraction()
{
    return openField([](QLineEdit *field) { setupFractionField(field); });
}

// A key press carrying the given text, as a keyboard with a Russian layout
// sends for "б" and "ю".
void TestDecimalField::pressText(QLineEdit *edit, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &press);
    QApplication::sendEvent(edit, &release);
}

void TestDecimalField::normalizeDecimalText_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain number unchanged") << QStringLiteral("12.5") << QStringLiteral("12.5");
    QTest::newRow("leading point gets zero") << QStringLiteral(".5") << QStringLiteral("0.5");
    QTest::newRow("leading comma gets zero and point") << QStringLiteral(",5") << QStringLiteral("0.5");
    QTest::newRow("comma becomes point") << QStringLiteral("1,5") << QStringLiteral("1.5");
    QTest::newRow("second point dropped") << QStringLiteral("1.2.3") << QStringLiteral("1.23");
    QTest::newRow("comma then point") << QStringLiteral("1,2.3") << QStringLiteral("1.23");
    QTest::newRow("three separators") << QStringLiteral("1..2,3") << QStringLiteral("1.23");
    QTest::newRow("empty stays empty") << QString() << QString();
    QTest::newRow("white space kept") << QStringLiteral(" 1") << QStringLiteral(" 1");
}

void TestDecimalField::normalizeDecimalText()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(::normalizeDecimalText(input), expected);
}

void TestDecimalField::normalizeFractionText_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("wasZeroManually");
    QTest::addColumn<QString>("expected");
    QTest::newRow("lone zero gets point") << QStringLiteral("0") << false << QStringLiteral("0.");
    QTest::newRow("lone zero after manual removal") << QStringLiteral("0") << true << QStringLiteral("0");
    QTest::newRow("above one") << QStringLiteral("7") << false << QStringLiteral("1.0");
    QTest::newRow("just above one") << QStringLiteral("1.01") << false << QStringLiteral("1.0");
    QTest::newRow("exactly one") << QStringLiteral("1") << false << QStringLiteral("1");
    QTest::newRow("trimmed") << QStringLiteral(" 0.8 ") << false << QStringLiteral("0.8");
    QTest::newRow("comma") << QStringLiteral("0,8") << false << QStringLiteral("0.8");
    QTest::newRow("leading point") << QStringLiteral(".8") << false << QStringLiteral("0.8");
    QTest::newRow("empty") << QString() << true << QString();
    QTest::newRow("not a number left alone") << QStringLiteral("-") << false << QStringLiteral("-");
}

void TestDecimalField::normalizeFractionText()
{
    QFETCH(QString, input);
    QFETCH(bool, wasZeroManually);
    QFETCH(QString, expected);
    QCOMPARE(::normalizeFractionText(input, wasZeroManually), expected);
}

void TestDecimalField::separatorKeyInEmptyFieldGivesPoint_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("comma") << QStringLiteral(",");
    QTest::newRow("point") << QStringLiteral(".");
    QTest::newRow("russian be") << QStringLiteral("б");
    QTest::newRow("russian yu") << QStringLiteral("ю");
    QTest::newRow("slash") << QStringLiteral("/");
}

void TestDecimalField::separatorKeyInEmptyFieldGivesPoint()
{
    QFETCH(QString, key);
    QLineEdit *edit = openDecimal(0, 1000, 2);
    QVERIFY(edit);
    pressText(edit, key);
    QCOMPARE(edit->text(), QStringLiteral("."));
    QCOMPARE(edit->cursorPosition(), 1);
    // The next digit is an edit by the user, which tidies the text.
    QTest::keyClick(edit, Qt::Key_5);
    QCOMPARE(edit->text(), QStringLiteral("0.5"));
}

void TestDecimalField::separatorKeyIsSwallowedWhenPointExists()
{
    QLineEdit *edit = openDecimal(0, 1000, 2);
    QVERIFY(edit);
    QTest::keyClicks(edit, QStringLiteral("12.5"));
    QCOMPARE(edit->text(), QStringLiteral("12.5"));
    for (const QString &key : { QStringLiteral(","), QStringLiteral("."), QStringLiteral("б"),
             QStringLiteral("ю"), QStringLiteral("/") }) {
        pressText(edit, key);
        QCOMPARE(edit->text(), QStringLiteral("12.5"));
    }
}

void TestDecimalField::pointBetweenDigits()
{
    QLineEdit *edit = openDecimal(0, 1000, 2);
    QVERIFY(edit);
    QTest::keyClicks(edit, QStringLiteral("12"));
    edit->setCursorPosition(1);
    QTest::keyClick(edit, Qt::Key_Period, Qt::NoModifier);
    QCOMPARE(edit->text(), QStringLiteral("1.2"));
    QCOMPARE(edit->cursorPosition(), 2);
}

void TestDecimalField::pointDoesNotReplaceSelection()
{
    QLineEdit *edit = openDecimal(0, 1000, 2);
    QVERIFY(edit);
    QTest::keyClicks(edit, QStringLiteral("123"));
    edit->setSelection(0, 3);
    QTest::keyClick(edit, Qt::Key_Comma, Qt::NoModifier);
    QCOMPARE(edit->text(), QStringLiteral("123."));
}

void TestDecimalField::zeroDecimalsFieldStillTakesPoint()
{
    QLineEdit *edit = openDecimal(1, 100, 0);
    QVERIFY(edit);
    QTest::keyClicks(edit, QStringLiteral("5"));
    QTest::keyClick(edit, Qt::Key_Comma, Qt::NoModifier);
    QCOMPARE(edit->text(), QStringLiteral("5."));
}

void TestDecimalField::validatorRefusesOutOfRangeAndLetters()
{
    QLineEdit *edit = openDecimal(0, 1000, 2);
    QVERIFY(edit);
    QTest::keyClicks(edit, QStringLiteral("1a2"));
    QCOMPARE(edit->text(), QStringLiteral("12"));
    QTest::keyClicks(edit, QStringLiteral("345"));
    // Five digits can never fall inside 0..1000.
    QVERIFY(edit->text().size() <= 4);
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("1.234"));
    QCOMPARE(edit->text(), QStringLiteral("1.23"));
}

void TestDecimalField::validatorIgnoresRussianLocale()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QLineEdit *edit = openDecimal(0, 100000, 2);
    QVERIFY(edit);
    QTest::keyClicks(edit, QStringLiteral("1234"));
    pressText(edit, QStringLiteral(","));
    QTest::keyClicks(edit, QStringLiteral("56"));
    QCOMPARE(edit->text(), QStringLiteral("1234.56"));
    QCOMPARE(edit->validator()->locale(), QLocale::c());
}

void TestDecimalField::pastedTextWithTwoPointsKeepsFirst()
{
    QLineEdit *edit = openDecimal(0, 1000, 2);
    QVERIFY(edit);
    // A paste or a programmatic insert that leaves two separators is tidied
    // as soon as it reaches the field as an edit by the user.
    edit->setValidator(nullptr);
    edit->insert(QStringLiteral("1.2"));
    QTest::keyClicks(edit, QStringLiteral(",3"));
    QCOMPARE(edit->text(), QStringLiteral("1.23"));
}

void TestDecimalField::fractionZeroGetsPointUntilRemovedByHand()
{
    QLineEdit *edit = openFraction();
    QVERIFY(edit);
    QVERIFY(!wasZeroManually(edit));
    QTest::keyClick(edit, Qt::Key_0);
    QCOMPARE(edit->text(), QStringLiteral("0."));

    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QStringLiteral("0"));
    QVERIFY(wasZeroManually(edit));

    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QString());
    QVERIFY(!wasZeroManually(edit));

    QTest::keyClick(edit, Qt::Key_0);
    QCOMPARE(edit->text(), QStringLiteral("0."));
    QTest::keyClicks(edit, QStringLiteral("8"));
    QCOMPARE(edit->text(), QStringLiteral("0.8"));
}

void TestDecimalField::fractionAboveOneBecomesOne()
{
    QLineEdit *edit = openFraction();
    QVERIFY(edit);
    QTest::keyClick(edit, Qt::Key_7);
    QCOMPARE(edit->text(), QStringLiteral("1.0"));
}

void TestDecimalField::fractionWhitespaceTrimmedOnEdit()
{
    QLineEdit *edit = openFraction();
    QVERIFY(edit);
    edit->setValidator(nullptr);
    edit->setText(QStringLiteral(" 0.5"));
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_Space);
    QCOMPARE(edit->text(), QStringLiteral("0.5"));
}

void TestDecimalField::fractionSeparatorKeyAfterZero()
{
    QLineEdit *edit = openFraction();
    QVERIFY(edit);
    QTest::keyClick(edit, Qt::Key_0);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QStringLiteral("0"));
    pressText(edit, QStringLiteral("ю"));
    QCOMPARE(edit->text(), QStringLiteral("0."));
    QCOMPARE(edit->cursorPosition(), 2);
}

void TestDecimalField::programmaticClearKeepsZeroTracking()
{
    QLineEdit *edit = openFraction();
    QVERIFY(edit);
    QTest::keyClick(edit, Qt::Key_0);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QVERIFY(wasZeroManually(edit));
    // A tab's reset clears the field in code; the property stays.
    edit->clear();
    QVERIFY(wasZeroManually(edit));
    QTest::keyClick(edit, Qt::Key_0);
    QCOMPARE(edit->text(), QStringLiteral("0"));
}

QTEST_MAIN(TestDecimalField)
#include "tst_decimalfield.moc"
