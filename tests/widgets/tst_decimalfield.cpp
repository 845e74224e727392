/*
 * Drives decimal and fraction line edits through real key presses, context-menu events and the
 * clipboard, and checks the text and cursor after each step. Each test opens a fresh field through
 * a PageFixture, set up by setupDecimalField or setupFractionField before it is shown, and gives
 * it focus. The pure functions normalizeDecimalText and normalizeFractionText are checked first
 * from tables, then the same rules are checked as they apply on screen after user edits. Fraction
 * fields keep a per-field property, read by wasZeroManually, that records whether the user removed
 * the point after a lone zero. Paste tests set the system clipboard, wait until it reports the
 * text, and paste by Ctrl+V, Shift+Insert or the context menu.
 */
#include "common/PageFixture.h"
#include "common/UserActions.h"
#include "widgets/DecimalField.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QValidator>
#include <QtTest>

// Decimal and fraction fields driven by real key presses: the point is the
// only separator whatever key asked for it, and the text is tidied after
// every edit by the user.
class TestDecimalField : public QObject
{
    Q_OBJECT

private slots:
    // Sets the C locale as default before every test, undoing the Russian locale one test sets.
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
    void zeroDecimalsFieldRefusesSeparator_data();
    void zeroDecimalsFieldRefusesSeparator();
    void validatorRefusesOutOfRangeAndLetters();
    void validatorIgnoresRussianLocale();
    void pastedTextWithTwoPointsKeepsFirst();

    void fractionZeroGetsPointUntilRemovedByHand();
    void fractionAboveOneBecomesOne();
    void fractionWhitespaceTrimmedOnEdit();
    void fractionSeparatorKeyAfterZero();
    void programmaticClearKeepsZeroTracking();

    void pasteIsTidied_data();
    void pasteIsTidied();
    void pasteIntoFractionField_data();
    void pasteIntoFractionField();
    void pasteReplacesSelectionOnly();
    void pasteIntoReadOnlyFieldDoesNothing();

private:
    // The field set up by setup, on screen with the focus; nullptr (with a
    // warning) when it never got on screen.
    QLineEdit *openField(const std::function<void(QLineEdit *)> &setup);
    // Builds a decimal field with the given range and number of decimals.
    QLineEdit *openDecimal(double minimum, double maximum, int decimals);
    QLineEdit *openFraction();
    static void pressText(QLineEdit *edit, const QString &text);
    [[nodiscard]] static bool pasteThroughContextMenu(QLineEdit *edit);
    // An unset property reads as false, so a new field starts as not having had its zero edited by
    // hand.
    static bool wasZeroManually(QLineEdit *edit) { return edit->property(kWasZeroManuallyProperty).toBool(); }

    PageFixture<QLineEdit> fixture;
};

void TestDecimalField::init() { QLocale::setDefault(QLocale::c()); }

// Returns nullptr with a warning when the fixture could not show the field, so the caller's
// QVERIFY fails instead of using a dead pointer; otherwise focuses the field so key events behave
// as for a user.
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
    // The key code is 0 and only the text is set, so the field must react to the character itself;
    // a layout key such as "б" has no Qt key code for a separator.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &press);
    QApplication::sendEvent(edit, &release);
}

void TestDecimalField::normalizeDecimalText_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // Only the first separator survives, as a point, and the rest are dropped: "1..2,3" keeps the
    // first point and drops the second point and the comma, giving "1.23". Blanks are not trimmed
    // by this function.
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
    // A lone "0" gets a point unless the user removed it by hand; values above one become "1.0"
    // while exactly "1" stays; text that is not a number, such as "-", is returned unchanged.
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

// Each separator key in an empty field gives "." with the cursor after it; the digit typed next
// triggers the tidy, and ".5" becomes "0.5".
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
    // Once the text has a point, every separator key is swallowed and the text stays "12.5".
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
    // The point is inserted at the cursor, between the digits, and the cursor moves past it to 2.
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
    // The selection is not replaced: setSelection(0, 3) leaves the cursor at the end, and the
    // point goes there.
    QTest::keyClick(edit, Qt::Key_Comma, Qt::NoModifier);
    QCOMPARE(edit->text(), QStringLiteral("123."));
}

void TestDecimalField::zeroDecimalsFieldRefusesSeparator_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("expected");

    // "12" typed first; the separator is pressed with the cursor at cursor.
    QTest::newRow("comma after the digits") << "," << 2 << "12";
    QTest::newRow("point after the digits") << "." << 2 << "12";
    QTest::newRow("russian be between the digits") << "б" << 1 << "12";
    QTest::newRow("russian yu in front") << "ю" << 0 << "12";
    QTest::newRow("slash after the digits") << "/" << 2 << "12";
}

// A whole number with a point ("2.") would read as nothing at all.
void TestDecimalField::zeroDecimalsFieldRefusesSeparator()
{
    QFETCH(QString, key);
    QFETCH(int, cursor);
    QFETCH(QString, expected);
    // A whole-number field from 1 to 1000, so no separator may enter at all.
    QLineEdit *edit = openDecimal(1, 1000, 0);
    QVERIFY(edit);
    QTest::keyClicks(edit, QStringLiteral("12"));
    edit->setCursorPosition(cursor);
    pressText(edit, key);
    QCOMPARE(edit->text(), expected);
    // The swallowed key leaves the cursor where it was.
    QCOMPARE(edit->cursorPosition(), cursor);
    // The next digit goes where the separator would have gone.
    QTest::keyClick(edit, Qt::Key_3);
    // For the row with the cursor at 1 this expects "1" + "3" + "2", that is "132".
    QCOMPARE(edit->text(), expected.left(cursor) + QLatin1Char('3') + expected.mid(cursor));
}

void TestDecimalField::validatorRefusesOutOfRangeAndLetters()
{
    QLineEdit *edit = openDecimal(0, 1000, 2);
    QVERIFY(edit);
    // The letter is refused by the validator, leaving "12".
    QTest::keyClicks(edit, QStringLiteral("1a2"));
    QCOMPARE(edit->text(), QStringLiteral("12"));
    QTest::keyClicks(edit, QStringLiteral("345"));
    // Five digits can never fall inside 0..1000.
    QVERIFY(edit->text().size() <= 4);
    edit->clear();
    // A third decimal is refused in a two-decimal field, so "1.234" stops at "1.23".
    QTest::keyClicks(edit, QStringLiteral("1.234"));
    QCOMPARE(edit->text(), QStringLiteral("1.23"));
}

void TestDecimalField::validatorIgnoresRussianLocale()
{
    // In this locale the comma is the decimal separator; the comma key must still give a point and
    // the validator must keep the C locale.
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
    // Sequence: "0" gets a point, Backspace removes it and sets the property, a second Backspace
    // empties the field and clears it, and a new "0" gets its point again.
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
    // A lone 7 is above one and is replaced by "1.0" at once.
    QTest::keyClick(edit, Qt::Key_7);
    QCOMPARE(edit->text(), QStringLiteral("1.0"));
}

void TestDecimalField::fractionWhitespaceTrimmedOnEdit()
{
    QLineEdit *edit = openFraction();
    QVERIFY(edit);
    // The validator is removed so setText can put a leading blank in; end(false) moves the cursor
    // to the end without selecting.
    edit->setValidator(nullptr);
    edit->setText(QStringLiteral(" 0.5"));
    edit->end(false);
    // The space is a user edit, which trims the text to "0.5".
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
    // After a hand-edited "0" the point is not added by itself, but a separator key still inserts
    // one, leaving the cursor after it at 2.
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
    // With the property still set from before the clear, a typed "0" gets no point.
    QTest::keyClick(edit, Qt::Key_0);
    QCOMPARE(edit->text(), QStringLiteral("0"));
}

// Opens the field's context menu as the menu key does and clicks its paste
// entry.
bool TestDecimalField::pasteThroughContextMenu(QLineEdit *edit)
{
    // A keyboard-reason context menu event at the field's centre, as the menu key sends, with the
    // position also given in screen coordinates.
    QContextMenuEvent request(
        QContextMenuEvent::Keyboard, edit->rect().center(), edit->mapToGlobal(edit->rect().center()));
    QApplication::sendEvent(edit, &request);
    QMenu *menu = nullptr;
    // Waits until the popup is the visible active popup; each failure is reported through
    // UserActions::fail with its reason.
    if (!QTest::qWaitFor([&menu] {
            menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            return menu && menu->isVisible();
        }))
        return UserActions::fail("the context menu did not open");
    // The paste entry is found by its object name and must be enabled, which needs text on the
    // clipboard.
    auto *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"));
    if (!paste || !paste->isEnabled())
        return UserActions::fail("the context menu has no enabled paste entry");
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(paste).center());
    // Waiting for the popup to close makes sure the paste has run before the caller reads the
    // text.
    return QTest::qWaitFor([] { return !QApplication::activePopupWidget(); })
        || UserActions::fail("the context menu did not close");
}

void TestDecimalField::pasteIsTidied_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");

    const QString ctrlV = QStringLiteral("Ctrl+V");
    const QString shiftInsert = QStringLiteral("Shift+Insert");
    const QString menu = QStringLiteral("context menu");
    // Rows: line ends and blanks are dropped, and grouping spaces of four kinds are removed with
    // the comma becoming a point, so "1 500,5" gives "1500.5".
    QTest::newRow("spreadsheet cell with line end") << ctrlV << 1000.0 << 2 << "230\n"
                                                    << "230";
    QTest::newRow("leading blank") << ctrlV << 1000.0 << 2 << " 0.85"
                                   << "0.85";
    QTest::newRow("space grouping, decimal comma") << ctrlV << 100000.0 << 2 << "1 500,5"
                                                   << "1500.5";
    QTest::newRow("no-break space grouping") << ctrlV << 100000.0 << 2 << "1\u00A0500,5"
                                             << "1500.5";
    QTest::newRow("thin space grouping") << ctrlV << 100000.0 << 2 << "1\u2009500,5"
                                         << "1500.5";
    QTest::newRow("narrow no-break space grouping") << ctrlV << 100000.0 << 2 << "1\u202F500,5"
                                                    << "1500.5";
    // Extra decimals are rounded to the field's count: 4.1868 gives 4.19 with two, 4.187 with
    // three and 4.2 with one; a whole-number field turns 2.5 into 3.
    QTest::newRow("extra decimals rounded, not cut") << ctrlV << 100.0 << 2 << "4.1868"
                                                     << "4.19";
    QTest::newRow("three-decimal field keeps three") << ctrlV << 100.0 << 3 << "4.1868"
                                                     << "4.187";
    QTest::newRow("one-decimal field") << ctrlV << 100.0 << 1 << "4,1868"
                                       << "4.2";
    QTest::newRow("whole-number field rounds") << ctrlV << 1000.0 << 0 << "2.5"
                                               << "3";
    QTest::newRow("whole-number field, spreadsheet cell") << ctrlV << 1000.0 << 0 << "12\r\n"
                                                          << "12";
    // Refused pastes leave the field empty: letters, a number with a unit, a value above the
    // maximum such as 1500.5 against 100, and a negative number against a minimum of 0.
    QTest::newRow("letters refused") << ctrlV << 1000.0 << 2 << "abc"
                                     << "";
    QTest::newRow("number with unit refused") << ctrlV << 1000.0 << 2 << "230 V"
                                              << "";
    QTest::newRow("more whole digits than the range refused") << ctrlV << 100.0 << 2 << "1 500,5"
                                                              << "";
    QTest::newRow("negative in a field from 0 refused") << ctrlV << 1000.0 << 2 << "-5"
                                                        << "";
    // The other two ways of pasting get the same tidying as Ctrl+V.
    QTest::newRow("Shift+Insert, grouped") << shiftInsert << 100000.0 << 2 << "1\u00A0500,5"
                                           << "1500.5";
    QTest::newRow("context menu, spreadsheet cell") << menu << 1000.0 << 2 << "230\n"
                                                    << "230";
    QTest::newRow("context menu, rounded") << menu << 100.0 << 2 << "4.1868"
                                           << "4.19";
    QTest::newRow("context menu, refused") << menu << 1000.0 << 2 << "abc"
                                           << "";
}

// Real clipboard text pasted the ways a user pastes into an empty field.
void TestDecimalField::pasteIsTidied()
{
    QFETCH(QString, how);
    QFETCH(double, maximum);
    QFETCH(int, decimals);
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);
    QLineEdit *edit = openDecimal(0, maximum, decimals);
    QVERIFY(edit);
    QGuiApplication::clipboard()->setText(clipboard);
    // Waits until the clipboard reports the text, so the paste reads what was just set.
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), clipboard);

    if (how == QLatin1String("Ctrl+V"))
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    else if (how == QLatin1String("Shift+Insert"))
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    else
        QVERIFY(pasteThroughContextMenu(edit));

    QCOMPARE(edit->text(), expected);
}

void TestDecimalField::pasteIntoFractionField_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");

    // The fraction field rounds to two decimals, so "0,855" gives "0.86", and a pasted value above
    // one becomes "1.0" as a typed one does.
    QTest::newRow("power factor with a leading blank") << " 0.85"
                                                       << "0.85";
    QTest::newRow("decimal comma, rounded") << "0,855"
                                            << "0.86";
    QTest::newRow("spreadsheet cell") << "0,8\r\n"
                                      << "0.8";
    QTest::newRow("above one becomes one as when typed") << "1,5"
                                                         << "1.0";
    QTest::newRow("letters refused") << "cos"
                                     << "";
}

// A pasted power factor is tidied like a typed one after the paste.
void TestDecimalField::pasteIntoFractionField()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);
    QLineEdit *edit = openFraction();
    QVERIFY(edit);
    QGuiApplication::clipboard()->setText(clipboard);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), expected);
}

void TestDecimalField::pasteReplacesSelectionOnly()
{
    QLineEdit *edit = openDecimal(0, 100000, 2);
    QVERIFY(edit);
    QTest::keyClicks(edit, QStringLiteral("12345"));
    // Selects "234" of "12345"; the pasted " 9\n" is tidied to "9" and replaces only the
    // selection, giving "195" with the cursor after the 9.
    edit->setSelection(1, 3);
    QGuiApplication::clipboard()->setText(QStringLiteral(" 9\n"));
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(" 9\n"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("195"));
    QCOMPARE(edit->cursorPosition(), 2);
}

void TestDecimalField::pasteIntoReadOnlyFieldDoesNothing()
{
    QLineEdit *edit = openDecimal(0, 1000, 2);
    QVERIFY(edit);
    // A read-only field takes no paste, so the text stays empty.
    edit->setReadOnly(true);
    QGuiApplication::clipboard()->setText(QStringLiteral("230"));
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("230"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QString());
}

QTEST_MAIN(TestDecimalField)
#include "tst_decimalfield.moc"
