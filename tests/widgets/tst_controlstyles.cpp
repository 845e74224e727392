/*
 * Checks the style pass that sizes a section's controls and the builders that assemble pages, by
 * reading back sizes, policies, margins and flags. Before each test init builds a fresh root
 * widget with a form holding six named controls, and cleanup destroys it. Tests find controls by
 * object name, which is also what the exclusion list of applyControlStyles and applyFormStyles
 * matches. The builders are called on stack or test-owned objects and their returned layouts and
 * widgets are inspected directly.
 */
#include "widgets/ControlStyles.h"
#include "widgets/TabBuilders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>

#include <memory>

// The style pass that gives every control of a section the same sizes, and
// the builders the pages are assembled from.
class TestControlStyles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { root.reset(); }

    void controlsGetStandardSizes_data();
    void controlsGetStandardSizes();
    void excludedControlKeepsItsSettings();
    void editableComboBoxBecomesNonEditable();
    void formStylesNeedRootAndForm();
    void formStylesSetSpacingAndLabelAlignment();
    void tableAndTextViewStyles();
    void builders();

private:
    // Names the control so findChild and the exclusion list can find it, and adds it as a
    // full-width form row; the form's widget becomes its parent, so root owns it.
    template <typename T> T *add(const QString &name)
    {
        auto *control = new T;
        control->setObjectName(name);
        form->addRow(control);
        return control;
    }

    // Owns the whole widget tree; resetting it in cleanup deletes every control added during the
    // test.
    std::unique_ptr<QWidget> root;
    QFormLayout *form = nullptr;
};

void TestControlStyles::init()
{
    // Rebuilt before each test so styles applied in one test never carry over into the next.
    root = std::make_unique<QWidget>();
    form = new QFormLayout(root.get());
    add<QLineEdit>(QStringLiteral("edit"));
    add<QComboBox>(QStringLiteral("combo"));
    add<QPushButton>(QStringLiteral("button"));
    add<QCheckBox>(QStringLiteral("check"));
    add<QRadioButton>(QStringLiteral("radio"));
    add<QLabel>(QStringLiteral("label"));
}

void TestControlStyles::controlsGetStandardSizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minimumHeight");
    QTest::addColumn<int>("verticalPolicy");
    // Expected values per control: inputs 32 high and fixed, push buttons 36 and Preferred so they
    // may grow, check boxes, radio buttons and labels 28 and fixed.
    QTest::newRow("line edit") << QStringLiteral("edit") << 32 << int(QSizePolicy::Fixed);
    QTest::newRow("combo box") << QStringLiteral("combo") << 32 << int(QSizePolicy::Fixed);
    QTest::newRow("push button") << QStringLiteral("button") << 36 << int(QSizePolicy::Preferred);
    QTest::newRow("check box") << QStringLiteral("check") << 28 << int(QSizePolicy::Fixed);
    QTest::newRow("radio button") << QStringLiteral("radio") << 28 << int(QSizePolicy::Fixed);
    QTest::newRow("label") << QStringLiteral("label") << 28 << int(QSizePolicy::Fixed);
}

void TestControlStyles::controlsGetStandardSizes()
{
    QFETCH(QString, name);
    QFETCH(int, minimumHeight);
    QFETCH(int, verticalPolicy);
    // An empty exclusion list, so every control in the form is styled.
    applyControlStyles(root.get(), {});
    auto *control = root->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->minimumHeight(), minimumHeight);
    // The horizontal policy is Expanding for every kind of control in the table.
    QCOMPARE(control->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(int(control->sizePolicy().verticalPolicy()), verticalPolicy);
}

void TestControlStyles::excludedControlKeepsItsSettings()
{
    auto *kept = add<QLineEdit>(QStringLiteral("kept"));
    kept->setMinimumHeight(5);
    kept->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // Only the control named in the list keeps its own height of 5 and fixed width; "edit" is
    // still styled to 32, so exclusion is per control, not for the whole pass.
    applyControlStyles(root.get(), { QStringLiteral("kept") });
    QCOMPARE(kept->minimumHeight(), 5);
    QCOMPARE(kept->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(root->findChild<QLineEdit *>(QStringLiteral("edit"))->minimumHeight(), 32);
}

void TestControlStyles::editableComboBoxBecomesNonEditable()
{
    auto *combo = root->findChild<QComboBox *>(QStringLiteral("combo"));
    combo->setEditable(true);
    applyControlStyles(root.get(), {});
    QVERIFY(!combo->isEditable());
    // Besides losing editability, the combo's popup view stops eliding, so long entries show in
    // full.
    QCOMPARE(combo->view()->textElideMode(), Qt::ElideNone);
}

void TestControlStyles::formStylesNeedRootAndForm()
{
    // A null root or a null form makes the call do nothing: the edit stays below 32 and the
    // spacings are not both set to 12.
    applyFormStyles(root.get(), nullptr, {});
    applyFormStyles(nullptr, form, {});
    applyControlStyles(nullptr, {});
    QVERIFY(root->findChild<QLineEdit *>(QStringLiteral("edit"))->minimumHeight() < 32);
    QVERIFY(form->verticalSpacing() != 12 || form->horizontalSpacing() != 12);
}

void TestControlStyles::formStylesSetSpacingAndLabelAlignment()
{
    // The form pass also runs the control pass over the root, which is why the edit reaches 32
    // here.
    applyFormStyles(root.get(), form, {});
    QCOMPARE(form->verticalSpacing(), 12);
    QCOMPARE(form->horizontalSpacing(), 12);
    QCOMPARE(form->labelAlignment(), Qt::AlignLeft);
    QCOMPARE(root->findChild<QLineEdit *>(QStringLiteral("edit"))->minimumHeight(), 32);
}

void TestControlStyles::tableAndTextViewStyles()
{
    QTableWidget table(2, 3);
    styleTable(&table);
    QVERIFY(table.verticalHeader()->isHidden());
    QVERIFY(table.horizontalHeader()->stretchLastSection());
    QCOMPARE(table.editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(table.wordWrap());
    QCOMPARE(table.sizeAdjustPolicy(), QAbstractScrollArea::AdjustToContents);

    QTextEdit view;
    styleTextView(&view);
    // A null view is accepted and changes nothing.
    styleTextView(nullptr);
    QVERIFY(view.isReadOnly());
    QCOMPARE(view.minimumHeight(), 400);
    QCOMPARE(view.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
}

void TestControlStyles::builders()
{
    // The test owns what each builder returns through unique_ptr, since nothing here parents it.
    std::unique_ptr<QLabel> label(makeResultLabel(QString()));
    QCOMPARE(label->property("class").toString(), QStringLiteral("result-label"));
    QVERIFY(label->alignment() & Qt::AlignLeft);

    QRadioButton first, second;
    // The second argument picks the button to check, and each button takes one place in the
    // column.
    std::unique_ptr<QVBoxLayout> column(makeOptionColumn({ &first, &second }, &second));
    QVERIFY(second.isChecked());
    QCOMPARE(column->count(), 2);
    QCOMPARE(column->contentsMargins(), QMargins(0, 0, 0, 12));

    QPushButton calculate, reset;
    std::unique_ptr<QHBoxLayout> row(makeButtonRow(&calculate, &reset));
    QCOMPARE(row->itemAt(0)->widget(), &calculate);
    QCOMPARE(row->itemAt(1)->widget(), &reset);
    QCOMPARE(row->contentsMargins(), QMargins(0, 12, 0, 12));
    // On a wide window the buttons stop growing and stay at the left.
    QWidget wide;
    auto *left = new QPushButton;
    auto *right = new QPushButton;
    wide.setLayout(makeButtonRow(left, right));
    wide.resize(2000, 100);
    // Activating the layout computes the geometry without showing the window.
    wide.layout()->activate();
    QVERIFY(left->width() < wide.width() / 4);
    QCOMPARE(left->x(), 0);
    QCOMPARE(right->x(), left->width() + 6);

    QWidget page;
    // The scroll area is created as a child of the page passed in.
    QScrollArea *scroll = makeScrollPage(&page, { new QLabel, new QLabel });
    QCOMPARE(scroll->parent(), &page);
    QVERIFY(scroll->widgetResizable());
    QCOMPARE(scroll->frameShape(), QFrame::NoFrame);
    // Two widgets and the closing stretch.
    QCOMPARE(scroll->widget()->layout()->count(), 3);
    QCOMPARE(scroll->widget()->layout()->spacing(), 6);

    QVBoxLayout margins;
    // The same 12-pixel margins and 6-pixel spacing used inside makeScrollPage's content are
    // applied to a bare layout.
    applyPageMargins(&margins);
    QCOMPARE(margins.contentsMargins(), QMargins(12, 12, 12, 12));
    QCOMPARE(margins.spacing(), 6);
}

QTEST_MAIN(TestControlStyles)
#include "tst_controlstyles.moc"
