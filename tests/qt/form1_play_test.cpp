// Whole games played on the real window with the mouse, with the messages read and dismissed.
#include "tests/qt/form_fixture.h"

#include <QTimer>

#include <chrono>

namespace pintaro::testing {
namespace {

// A window whose system has no timer left to give.
class RefusingForm : public TForm1 {
  public:
    using TForm1::TForm1;

  protected:
    bool StartTimer1(int /*milliseconds*/) override { return false; }
};

} // namespace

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
        PassTime(std::chrono::seconds(GameSeconds));
        QTRY_VERIFY(script.Finished());
        QCOMPARE(script.Texts(),
                 QStringList({"Juste !", "Faux !", "Fini !\nScore Final : 50 Pts"}));
        QVERIFY(squareShownUnderFinalMessage);
        QCOMPARE(secondsUnderFinalMessage, QString("0"));
        QVERIFY(timerOffUnderFinalMessage);
        QTRY_VERIFY(Button("Button11").isVisible());
        ExpectIdle();

        // A new game starts from nothing, on a colour other than the last one.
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
                PassTime(std::chrono::seconds(GameSeconds));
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
        CloseForm();
        OpenForm<RefusingForm>();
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
        PassTime(std::chrono::seconds(5));
        QTest::qWait(10);
        QCOMPARE(Label("Label3").text(), QString("100"));
    }

    void aStallInMidGameShowsTheRealSecondsLeft() {
        Click(Button("Button11"));
        PassTime(std::chrono::milliseconds(2600));
        QTRY_COMPARE(Label("Label3").text(), QString("98"));
        // Frozen for 30 s, as by a suspended process: every second missed is counted at once.
        PassTime(std::chrono::seconds(30));
        QTRY_COMPARE(Label("Label3").text(), QString("68"));
        ExpectPlaying();
        // The next second falls due on the game's own beat, 400 ms on.
        PassTime(std::chrono::milliseconds(399));
        QTest::qWait(10);
        QCOMPARE(Label("Label3").text(), QString("68"));
        PassTime(std::chrono::milliseconds(1));
        QTRY_COMPARE(Label("Label3").text(), QString("67"));
    }

    void aStallAcrossTheEndFinishesTheGameOnce() {
        Click(Button("Button11"));
        PassTime(std::chrono::seconds(95));
        QTRY_COMPARE(Label("Label3").text(), QString("5"));
        BoxScript script;
        script.OnBox([](QMessageBox& box) { testing::Press(box, Qt::Key_Return); });
        PassTime(std::chrono::seconds(30));
        QTRY_VERIFY(script.Finished());
        QTRY_VERIFY(Button("Button11").isVisible());
        ExpectIdle();
        // Whatever was left of the stall counts down nothing more.
        PassTime(std::chrono::seconds(30));
        QTest::qWait(10);
        QCOMPARE(script.Texts(), QStringList("Fini !\nScore Final : 0 Pts"));
        QCOMPARE(Label("Label3").text(), QString("0"));
    }

    void aWholeGameOfLateWakeUpsLastsAHundredSeconds() {
        Click(Button("Button11"));
        BoxScript script;
        script.OnBox([](QMessageBox& box) { testing::Press(box, Qt::Key_Return); });
        // Every wake-up comes up to 45 ms late; the lateness never adds up.
        std::chrono::milliseconds elapsed{0};
        for (int second = 1; second < GameSeconds; ++second) {
            const std::chrono::milliseconds wake(1000 * second + second * 37 % 46);
            PassTime(wake - elapsed);
            elapsed = wake;
            QTRY_COMPARE(Label("Label3").text(), QString::number(GameSeconds - second));
        }
        QVERIFY(!script.Finished());
        PassTime(std::chrono::milliseconds(1000 * GameSeconds) - elapsed);
        QTRY_VERIFY(script.Finished());
        QCOMPARE(script.Texts(), QStringList("Fini !\nScore Final : 0 Pts"));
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
