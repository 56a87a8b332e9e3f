// Whole games played on the real window with the mouse, with the messages read and dismissed.
#include "game/rules.h"
#include "tests/qt/form_fixture.h"

#include <QTimer>

#include <chrono>
#include <cstdint>

namespace pintaro::testing {
namespace {

// A window whose system has no timer left to give.
class RefusingForm : public TForm1 {
  public:
    using TForm1::TForm1;

  protected:
    bool StartTimer1(int /*milliseconds*/) override { return false; }
};

QString Seconds(int seconds) {
    return Utf8(Decimal(seconds));
}

QString Score(int score) {
    return Utf8(ScoreCaption(score));
}

// The colours a new window with this seed shows over a start and five right answers.
QList<QColor> ColoursOfAGame(FormFixture& window, std::uint32_t seed) {
    window.CloseForm();
    window.OpenForm(seed);
    FormFixture::Click(window.Button("Button11"));
    QList<QColor> shown{window.SquareColor()};
    BoxScript script;
    for (int answer = 1; answer <= 5; ++answer) {
        script.OnBox([](QMessageBox& box) { testing::Press(box, Qt::Key_Return); });
        QPushButton* right = window.RightButton();
        if (right == nullptr) {
            qWarning("seed %u: no button names the colour on the square", seed);
            break;
        }
        FormFixture::Click(*right);
        if (!QTest::qWaitFor([&] { return window.Game().Score() == answer * RightAnswerPoints; },
                             EventCeilingMs)) {
            qWarning("answer %d of seed %u never counted", answer, seed);
            break;
        }
        shown << window.SquareColor();
    }
    return shown;
}

} // namespace

class Form1Play : public QObject, FormFixture {
    Q_OBJECT

  private slots:
    void init() { OpenForm(); }
    void cleanup() { CloseForm(); }

    void wholeGame() {
        Click(Button("Button11"));
        ExpectPlaying();
        QCOMPARE(Label("Label2").text(), Score(0));
        QCOMPARE(Label("Label3").text(), Seconds(GameSeconds));
        QCOMPARE(Label("Label2").size(), Label("Label2").sizeHint());
        QCOMPARE(Label("Label3").size(), Label("Label3").sizeHint());

        BoxScript script;
        script.OnBox([](QMessageBox& box) { testing::Press(box, Qt::Key_Return); })
            .OnBox([](QMessageBox& box) { testing::Press(box, Qt::Key_Escape); });
        const QColor first = SquareColor();
        QPushButton* right = RightButton();
        QVERIFY(right != nullptr);
        Click(*right);
        // The answer counts once its verdict is dismissed.
        QTRY_COMPARE(Label("Label2").text(), Score(RightAnswerPoints));
        const QColor second = SquareColor();
        QVERIFY(second != first);
        Click(WrongButton());
        QTRY_COMPARE(Label("Label2").text(), Score(RightAnswerPoints - WrongAnswerPoints));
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
                 QStringList({Utf8(RightVerdict), Utf8(WrongVerdict),
                              Utf8(FinalMessage(RightAnswerPoints - WrongAnswerPoints))}));
        QVERIFY(squareShownUnderFinalMessage);
        QCOMPARE(secondsUnderFinalMessage, Seconds(0));
        QVERIFY(timerOffUnderFinalMessage);
        QTRY_VERIFY(Button("Button11").isVisible());
        ExpectIdle();

        // A new game starts from nothing, on a colour other than the last one.
        Click(Button("Button11"));
        ExpectPlaying();
        QCOMPARE(Label("Label2").text(), Score(0));
        QCOMPARE(Label("Label3").text(), Seconds(GameSeconds));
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
        QTRY_VERIFY(script.Finished() || script.TimedOut());
        QVERIFY(!script.TimedOut());
        QTRY_VERIFY(Game().Boxes().empty());
        QCOMPARE(script.Texts(), QStringList({Utf8(RightVerdict), Utf8(FinalMessage(0))}));
        QVERIFY(idleWhileVerdictOpen);
        // The verdict's answer still counts once it is dismissed, on the hidden label and square.
        ExpectIdle();
        QCOMPARE(Label("Label2").text(), Score(RightAnswerPoints));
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
        QTRY_VERIFY(script.Finished());
        QTRY_VERIFY(Game().Boxes().empty());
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
        QTRY_VERIFY(script.Finished());
        QCOMPARE(script.Texts(), QStringList(Utf8(NoTimerMessage)));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(title, Utf8(ApplicationTitle));
        QTRY_VERIFY(Game().Boxes().empty());
        // The start had already laid out the game.
        ExpectPlaying(false);
        PassTime(std::chrono::seconds(5));
        QTest::qWait(10);
        QCOMPARE(Label("Label3").text(), Seconds(GameSeconds));
    }

    void aStallInMidGameShowsTheRealSecondsLeft() {
        Click(Button("Button11"));
        PassTime(std::chrono::milliseconds(2600));
        QTRY_COMPARE(Label("Label3").text(), Seconds(GameSeconds - 2));
        // Frozen for 30 s, as by a suspended process: every second missed is counted at once.
        PassTime(std::chrono::seconds(30));
        QTRY_COMPARE(Label("Label3").text(), Seconds(GameSeconds - 32));
        ExpectPlaying();
        // The next second falls due on the game's own beat, 400 ms on.
        PassTime(std::chrono::milliseconds(399));
        QTest::qWait(10);
        QCOMPARE(Label("Label3").text(), Seconds(GameSeconds - 32));
        PassTime(std::chrono::milliseconds(1));
        QTRY_COMPARE(Label("Label3").text(), Seconds(GameSeconds - 33));
    }

    void aStallAcrossTheEndFinishesTheGameOnce() {
        Click(Button("Button11"));
        PassTime(std::chrono::seconds(GameSeconds - 5));
        QTRY_COMPARE(Label("Label3").text(), Seconds(5));
        BoxScript script;
        script.OnBox([](QMessageBox& box) { testing::Press(box, Qt::Key_Return); });
        PassTime(std::chrono::seconds(30));
        QTRY_VERIFY(script.Finished());
        QTRY_VERIFY(Button("Button11").isVisible());
        ExpectIdle();
        // Whatever was left of the stall counts down nothing more.
        PassTime(std::chrono::seconds(30));
        QTest::qWait(10);
        QCOMPARE(script.Texts(), QStringList(Utf8(FinalMessage(0))));
        QCOMPARE(Label("Label3").text(), Seconds(0));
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
            QTRY_COMPARE(Label("Label3").text(), Seconds(GameSeconds - second));
        }
        QVERIFY(!script.Finished());
        PassTime(std::chrono::milliseconds(1000 * GameSeconds) - elapsed);
        QTRY_VERIFY(script.Finished());
        QCOMPARE(script.Texts(), QStringList(Utf8(FinalMessage(0))));
    }

    void theSeedDecidesTheColours() {
        const QList<QColor> first = ColoursOfAGame(*this, 7);
        // The window shows the colour the game drew.
        const ColorValue drawn = Game().SquareColor();
        QCOMPARE(first.back(), QColor(RedOf(drawn), GreenOf(drawn), BlueOf(drawn)));
        QCOMPARE(ColoursOfAGame(*this, 7), first);
        QVERIFY2(ColoursOfAGame(*this, 8) != first || ColoursOfAGame(*this, 9) != first,
                 "three seeds drew the same colours");
    }
};

} // namespace pintaro::testing

QTEST_MAIN(pintaro::testing::Form1Play)
#include "form1_play_test.moc"
