#include "app/QtTranslations.h"
#include "widgets/MessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <memory>

// Qt's own texts in Russian: the catalogue is installed the way main() does
// it, and the texts a user meets (a field's context menu, the buttons of a
// message box, a network error) read Russian. Without the catalogue the
// message boxes still name their answer buttons in Russian.
class TestQtTranslations : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void catalogueIsFoundAndInstalled();
    void fieldContextMenuReadsRussian();
    void messageBoxButtonsReadRussian_data();
    void messageBoxButtonsReadRussian();
    void networkErrorReadsRussian();

private:
    // Shows a box through MessageBoxes as the program does, reads its
    // buttons' captions (without the mnemonic marks) and closes it.
    static QStringList captionsOfShownBox(QMessageBox::StandardButtons buttons);
    static QString withoutMnemonic(QString text);
};

QString TestQtTranslations::withoutMnemonic(QString text)
{
    text.remove(QLatin1Char('&'));
    return text.section(QLatin1Char('\t'), 0, 0);
}

void TestQtTranslations::cleanup()
{
    // Every test starts without Qt's catalogue.
    for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

QStringList TestQtTranslations::captionsOfShownBox(QMessageBox::StandardButtons buttons)
{
    QStringList captions;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&captions, &poll] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        for (QAbstractButton *button : box->buttons())
            captions << withoutMnemonic(button->text());
        box->done(QMessageBox::Cancel);
    });
    poll.start();
    MessageBoxes::show(
        QMessageBox::Question, QStringLiteral("Обновление доступно"), QStringLiteral("?"), buttons);
    captions.sort();
    return captions;
}

void TestQtTranslations::catalogueIsFoundAndInstalled()
{
    QVERIFY2(installQtTranslations(),
        "qtbase_ru.qm is missing: scripts/install-deps.sh installs it with qt6-translations-l10n");
    QCOMPARE(qApp->findChildren<QTranslator *>().size(), 1);
}

void TestQtTranslations::fieldContextMenuReadsRussian()
{
    QVERIFY(installQtTranslations());
    QLineEdit field(QStringLiteral("230"));
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList captions;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            captions << withoutMnemonic(action->text());
    }
    QCOMPARE(captions,
        QStringList({ QStringLiteral("Отменить действие"), QStringLiteral("Повторить действие"),
            QStringLiteral("Вырезать"), QStringLiteral("Копировать"), QStringLiteral("Вставить"),
            QStringLiteral("Удалить"), QStringLiteral("Выделить всё") }));
}

void TestQtTranslations::messageBoxButtonsReadRussian_data()
{
    QTest::addColumn<bool>("withCatalogue");
    QTest::newRow("with Qt's catalogue") << true;
    QTest::newRow("without it, named by hand") << false;
}

void TestQtTranslations::messageBoxButtonsReadRussian()
{
    QFETCH(bool, withCatalogue);
    if (withCatalogue)
        QVERIFY(installQtTranslations());
    QCOMPARE(captionsOfShownBox(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel),
        QStringList({ QStringLiteral("Да"), QStringLiteral("Нет"), QStringLiteral("Отмена") }));
}

void TestQtTranslations::networkErrorReadsRussian()
{
    QVERIFY(installQtTranslations());
    QNetworkAccessManager network;
    // Port 9 on this machine is closed: the connection is refused.
    std::unique_ptr<QNetworkReply> reply(
        network.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:9/")))));
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 20000);
    QCOMPARE(reply->error(), QNetworkReply::ConnectionRefusedError);
    QCOMPARE(reply->errorString(), QStringLiteral("Отказано в соединении"));
}

QTEST_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
