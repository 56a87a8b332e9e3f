// Whole games played on the real window with the mouse, with the messages read and dismissed.
#include "tests/qt/form_fixture.h"

#include <QTimer>

namespace pintaro::testing {

class Form1Play : public QObject, FormFixture {
    Q_OBJECT

  private slots:
    void init() { OpenForm(); }
    void cleanup() { CloseForm(); }

    void wholeGame() {
        Click(Button("Button11"));
        ExpectPlaying();
        QCOMPARE(Label("Label2").text(), QString("Score : 0 Pts"));
        QCOMPARE(Label("Label3").text(), QString("100"));
        QCOMPARE(Label("Label2").size(), Label("Label2").sizeHint());
        QCOMPARE(Label("Label3").size(), Label("Label3").sizeHint());

        BoxScript script;
        script.OnBox([](QMessageBox& box) { testing::Press(box, Qt::Key_Return); })
            .OnBox([](QMessageBox& box) { testing::Press(box, Qt::Key_Escape); });
        const QColor first = SquareColor();
        QPushButton* right = RightButton();
        QVERIFY(right != nullptr);
        Click(*right);
        QCOMPARE(Label("Label2").text(), QString("Score : 100 Pts"));
        const QColor second = SquareColor();
        QVERIFY(second != first);
        Click(WrongButton());
        QCOMPARE(Label("Label2").text(), QString("Score : 50 Pts"));
        QCOMPARE(SquareColor(), second);
        QVERIFY(script.Finished());

        // The rest of the hundred seconds, quickly; the final message is closed with its close box.
        bool squareShownUnderFinalMessage = false;
        QString secondsUnderFinalMessage;
        bool timerOffUnderFinalMessage = false;
        script.OnBox([&](QMessageBox& box) {
            squareShownUnderFinalMessage = Named("Panel1").isVisible();
            secondsUnderFinalMessage = Label("Label3").text();
            timerOffUnderFinalMessage = !Named<QTimer>("Timer1").isActive();
            box.windowHandle()->close();
        });
        Named<QTimer>("Timer1").setInterval(1);
        QTRY_VERIFY(script.Finished());
        QCOMPARE(script.Texts(),
                 QStringList({"Juste !", "Faux !", "Fini !\nScore Final : 50 Pts"}));
        QVERIFY(squareShownUnderFinalMessage);
        QCOMPARE(secondsUnderFinalMessage, QString("0"));
        QVERIFY(timerOffUnderFinalMessage);
        QTRY_VERIFY(Button("Button11").isVisible());
        ExpectIdle();

        // A new game starts from nothing, on a colour other than the last one.
        Named<QTimer>("Timer1").setInterval(1000);
        Click(Button("Button11"));
        ExpectPlaying();
        QCOMPARE(Label("Label2").text(), QString("Score : 0 Pts"));
        QCOMPARE(Label("Label3").text(), QString("100"));
        QVERIFY(SquareColor() != second);
    }

    void gameEndingInsideAVerdictShowsTheScoreWithoutIt() {
        Click(Button("Button11"));
        QPointer<QMessageBox> verdict;
        bool idleWhileVerdictOpen = false;
        BoxScript script;
        script
            .OnBox([&](QMessageBox& box) {
                verdict = &box;
                // Ticks go on while the verdict is open: the remaining seconds run out.
                Named<QTimer>("Timer1").setInterval(1);
            })
            .OnBox([](QMessageBox& box) { testing::Press(box, Qt::Key_Return); })
            .When([&] { return Button("Button11").isVisible(); },
                  [&] {
                      idleWhileVerdictOpen = verdict != nullptr && verdict->isVisible() &&
                                             !Named("Panel1").isVisible() &&
                                             !Label("Label2").isVisible() &&
                                             !Label("Label3").isVisible();
                      testing::Press(*verdict, Qt::Key_Return);
                  });
        const QColor before = SquareColor();
        Click(*RightButton());
        QVERIFY(!script.TimedOut());
        QVERIFY(script.Finished());
        QCOMPARE(script.Texts(), QStringList({"Juste !", "Fini !\nScore Final : 0 Pts"}));
        QVERIFY(idleWhileVerdictOpen);
        // The verdict's answer still counts once it is dismissed, on the hidden label and square.
        ExpectIdle();
        QCOMPARE(Label("Label2").text(), QString("Score : 100 Pts"));
        QVERIFY(SquareColor() != before);
    }

    void windowTakesNoClicksWhileAMessageIsOpen() {
        Click(Button("Button11"));
        bool clickedUnderTheBox = false;
        // From a timer of its own, so that a box the click opened would not stall the script.
        QTimer clickUnderTheBox;
        clickUnderTheBox.setSingleShot(true);
        connect(&clickUnderTheBox, &QTimer::timeout, [&] {
            Click(Button("Button2"));
            clickedUnderTheBox = true;
        });
        BoxScript script;
        script.OnBox([&](QMessageBox& /*box*/) { clickUnderTheBox.start(0); })
            .When([&] { return clickedUnderTheBox; },
                  [] { testing::Press(*QApplication::activeModalWidget(), Qt::Key_Return); });
        Click(Button("Button1"));
        QVERIFY(script.Finished());
        QCOMPARE(script.Texts().size(), 1);
    }

    void refusedTimerIsReportedAndNoTickFollows() {
        auto& timer = Named<QTimer>("Timer1");
        // Qt will not start a timer with a negative period.
        timer.setInterval(-1);
        QTest::ignoreMessage(QtWarningMsg,
                             "QObject::startTimer: Timers cannot have negative intervals");
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        BoxScript script;
        script.OnBox([&](QMessageBox& box) {
            icon = box.icon();
            title = box.windowTitle();
            testing::Press(box, Qt::Key_Return);
        });
        Click(Button("Button11"));
        QVERIFY(script.Finished());
        QCOMPARE(script.Texts(), QStringList("Pas assez de timers disponibles."));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(title, QString("Pintaro"));
        // The start had already laid out the game.
        ExpectPlaying(false);
        QCOMPARE(Label("Label3").text(), QString("100"));
    }

    void randomDrawsStayInRangeAndReachEveryValue() {
        QList<int> seen(ColorCount, 0);
        for (int i = 0; i < 2000; ++i) {
            const int draw = Form1->Random(ColorCount);
            QVERIFY2(draw >= 0 && draw < ColorCount, qPrintable(QString::number(draw)));
            ++seen[draw];
        }
        QVERIFY(!seen.contains(0));
    }
};

} // namespace pintaro::testing

QTEST_MAIN(pintaro::testing::Form1Play)
#include "form1_play_test.moc"
