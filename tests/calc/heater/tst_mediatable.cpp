/*
 * Compares the table returned by buildMediaTable against kPublishedMedia. One data-driven pair
 * looks up every medium's specific heat by its exact name. Other slots check that the built table
 * holds exactly these 74 keys in the same order, that names differing in case, spacing, spelling
 * or a look-alike letter miss, and that each build hands back its own copy.
 */
#include "calc/heater/MediaTable.h"

#include <QtTest>

// The media table is reference data a designer relies on: every medium, its
// specific heat and the order the selector lists them in are checked here
// against the published table, row by row.
namespace {

// Names are UTF-16 literals, which QString::fromUtf16 reads up to their terminating zero.
struct PublishedMedium
{
    const char16_t *name;
    double specificHeat;
};

// The published table, in the order the selector lists it.
const PublishedMedium kPublishedMedia[] = {
    { u"Азот", 1.04 },
    { u"Азотная кислота", 1.758 },
    { u"Аллиловый спирт", 2.784 },
    { u"Амиловый спирт", 2.721 },
    { u"Аммиак", 2.13 },
    { u"Анилин", 2.143 },
    { u"Аргон", 0.52 },
    { u"Асфальт", 1.758 },
    { u"Ацетон", 2.152 },
    { u"Бензин", 2.09 },
    { u"Бензол", 1.94 },
    { u"Бром", 0.447 },
    { u"Бутан N", 2.1 },
    { u"Бутиловый спирт", 2.357 },
    { u"Вода", 4.2 },
    { u"Водород", 14.4 },
    { u"Воздух", 1.01 },
    { u"Гексан", 2.512 },
    { u"Гелий", 5.2 },
    { u"Гептан", 2.227 },
    { u"Глицерин", 2.411 },
    { u"Декан эфира", 2.093 },
    { u"Ди-этил", 2.265 },
    { u"Дизельное топливо", 1.9 },
    { u"Диоксид серы", 0.44 },
    { u"Диоксид углерода", 0.86 },
    { u"Изобутан", 2.08 },
    { u"Карболовая кислота (Фенол)", 2.09 },
    { u"Каустическая сода (50% раствор)", 3.265 },
    { u"Керосин", 2.0 },
    { u"Кислород", 0.92 },
    { u"Льяное масло", 1.842 },
    { u"Мазут", 2.09 },
    { u"Масло турбинное ТП-22С", 1.83 },
    { u"Масляная кислота", 2.156 },
    { u"Метан", 2.24 },
    { u"Метилацетат", 1.959 },
    { u"Метиловый спирт", 2.516 },
    { u"Моторное масло", 1.85 },
    { u"Муравьиная кислота", 2.202 },
    { u"Нафталин", 1.674 },
    { u"Нитробензол", 1.465 },
    { u"Окись углерода", 1.04 },
    { u"Октан", 2.135 },
    { u"Оливковое масло", 1.971 },
    { u"Пар", 1.9 },
    { u"Парафин (расплав)", 2.972 },
    { u"Пентан", 2.336 },
    { u"Природный газ", 2.78 },
    { u"Пропан", 1.67 },
    { u"Пропиловый спирт", 2.386 },
    { u"Пропионовая кислота", 1.98 },
    { u"Сало (жир)", 2.679 },
    { u"Сера (расплав)", 0.979 },
    { u"Серная кислота 100%", 1.44 },
    { u"Сероуглерод", 1.004 },
    { u"Смазки", 1.8 },
    { u"Соевое масло", 1.172 },
    { u"Соляная кислота", 0.81 },
    { u"Спирт этиловый (этанол)", 2.39 },
    { u"Сырая нефть", 2.0 },
    { u"Тетрахлорид углерода", 0.841 },
    { u"Толуол", 1.691 },
    { u"Топливный газ", 2.3 },
    { u"Укусусная кислота", 2.18 },
    { u"Хлор", 0.48 },
    { u"Этан", 1.77 },
    { u"Этилацетат", 1.959 },
    { u"Этилбромид", 0.9 },
    { u"Этилен", 1.55 },
    { u"Этиленгликоль", 2.25 },
    { u"Этиловый спирт", 2.847 },
    { u"Этилхлорид", 1.54 },
    { u"Эфир", 2.105 },
};

} // namespace

class TestMediaTable : public QObject
{
    Q_OBJECT

private slots:
    void everyMediumHasItsSpecificHeat_data();
    void everyMediumHasItsSpecificHeat();
    void holdsExactlyTheListedMediaInCodeUnitOrder();
    void lookupMissesForPromptAndNearNames_data();
    void lookupMissesForPromptAndNearNames();
    void eachBuildIsIndependent();
};

void TestMediaTable::everyMediumHasItsSpecificHeat_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("specificHeat");

    // Each medium becomes one row tagged with its own name, so a failure names the medium.
    for (const PublishedMedium &medium : kPublishedMedia) {
        const QString name = QString::fromUtf16(medium.name);
        QTest::newRow(qUtf8Printable(name)) << name << medium.specificHeat;
    }
}

void TestMediaTable::everyMediumHasItsSpecificHeat()
{
    QFETCH(QString, name);
    QFETCH(double, specificHeat);
    const MediaTable table = buildMediaTable();
    const std::optional<double> found = lookupSpecificHeat(table, name);
    // Checked before the dereference on the next line, which would be undefined on an empty
    // result.
    QVERIFY2(found.has_value(), qUtf8Printable(name));
    QCOMPARE(*found, specificHeat);
}

void TestMediaTable::holdsExactlyTheListedMediaInCodeUnitOrder()
{
    // The keys come out in exactly the published order and there are no
    // others ("Хлор", inserted twice, is kept once).
    QStringList expected;
    for (const PublishedMedium &medium : kPublishedMedia)
        expected << QString::fromUtf16(medium.name);
    const MediaTable table = buildMediaTable();
    // 74 is the length of kPublishedMedia, so adding or dropping an entry on only one side breaks
    // both this count and the list comparison.
    QCOMPARE(table.size(), 74);
    const QStringList keys = table.keys();
    QCOMPARE(keys, expected);
    QCOMPARE(keys.first(), QStringLiteral("Азот"));
    QCOMPARE(keys.last(), QStringLiteral("Эфир"));
    QCOMPARE(keys.count(QStringLiteral("Хлор")), 1);
    // A pure prefix sorts first, so Пар precedes Парафин (расплав).
    QVERIFY(keys.indexOf(QStringLiteral("Пар")) < keys.indexOf(QStringLiteral("Парафин (расплав)")));
    // QString's < compares UTF-16 code units, so keys that strictly rise prove both the order and
    // the absence of duplicates. For example, Ди-этил precedes Дизельное because '-' is below any
    // Cyrillic letter.
    for (int i = 1; i < keys.size(); ++i)
        QVERIFY2(keys.at(i - 1) < keys.at(i), qUtf8Printable(keys.at(i - 1) + " / " + keys.at(i)));
}

void TestMediaTable::lookupMissesForPromptAndNearNames_data()
{
    QTest::addColumn<QString>("name");

    // Lookup is exact. The selector prompt, an empty name, lower case, a trailing blank and
    // another spelling all miss, and so does swapping one letter between scripts, since the stored
    // keys spell Бутан with a Latin N and ТП-22С with a Cyrillic С.
    QTest::newRow("selector prompt") << QStringLiteral("Выберите среду");
    QTest::newRow("empty") << QString();
    QTest::newRow("lower case") << QStringLiteral("вода");
    QTest::newRow("trailing blank") << QStringLiteral("Вода ");
    QTest::newRow("corrected spelling of acetic acid") << QStringLiteral("Уксусная кислота");
    QTest::newRow("Cyrillic Н in Бутан N") << QStringLiteral("Бутан Н");
    QTest::newRow("Latin C in ТП-22С") << QStringLiteral("Масло турбинное ТП-22C");
}

void TestMediaTable::lookupMissesForPromptAndNearNames()
{
    QFETCH(QString, name);
    QVERIFY(!lookupSpecificHeat(buildMediaTable(), name).has_value());
}

void TestMediaTable::eachBuildIsIndependent()
{
    MediaTable first = buildMediaTable();
    // Changing the first copy must not reach a later build, which still gives 4.2 for Вода.
    first.insert(QStringLiteral("Вода"), 1.0);
    QCOMPARE(*lookupSpecificHeat(buildMediaTable(), QStringLiteral("Вода")), 4.2);
}

QTEST_GUILESS_MAIN(TestMediaTable)
#include "tst_mediatable.moc"
