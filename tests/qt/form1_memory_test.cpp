// A thousand games in a row on the real window, ticks driven directly, leave the heap as they
// found it.
#include "game/rules.h"
#include "tests/qt/box_script.h"
#include "tests/qt/platform_notes.h"
#include "tests/qt/scripted_form.h"

#include <QPushButton>

#include <cstddef>
#include <functional>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizers' public interface; GCC ships the library but not its header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace pintaro::testing {
namespace {

// Bytes the program holds on the heap. AddressSanitizer keeps its own allocator; glibc counts the
// blocks cached for reuse by each thread as in use, so those caches are switched off for the test.
std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// Answers every box with Return as soon as it opens, after the one action it was given, if any.
class Dismisser : public FormListener {
  public:
    void BoxOpen() override {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            qFatal("a message opened no box");
        }
        if (auto action = std::exchange(whileOpen, nullptr)) {
            action();
        }
        testing::Press(*box, Qt::Key_Return);
        ++dismissed;
    }

    std::function<void()> whileOpen;
    int dismissed = 0;
};

constexpr int WarmUpGames = 100;
constexpr int MeasuredGames = 900;
// A right answer, a wrong one, and the final message.
constexpr int BoxesPerGame = 3;
// A single block of 32 bytes left behind every seventh game would exceed it.
constexpr long long MaxGrowthBytes = 4096;

// Lets the event loop finish what it has pending, then weighs the heap.
std::size_t Settled() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return HeapInUse();
}

// Lets the boxes the last event opened come and go; false if one is still open after the event
// loop has run dry many times over.
bool BoxesDismissed(const ScriptedForm& form) {
    constexpr int Rounds = 100;
    for (int round = 0; round < Rounds && !form.Game().Boxes().empty(); ++round) {
        QCoreApplication::processEvents();
    }
    return form.Game().Boxes().empty();
}

bool Click(const ScriptedForm& form, const QWidget& control) {
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      control.geometry().center());
    return BoxesDismissed(form);
}

QPushButton& ButtonNaming(const QWidget& form, int color) {
    const QString name = Utf8(ColorNames.at(static_cast<std::size_t>(color)));
    for (QPushButton* button : form.findChildren<QPushButton*>()) {
        if (button->text() == name) {
            return *button;
        }
    }
    qFatal("no button names the colour on the square");
}

QPushButton& WrongButton(const QWidget& form, int color) {
    return *form.findChild<QPushButton*>(color == 0 ? "Button2" : "Button1");
}

// Each game: start, a right answer, a wrong one, the hundred ticks. Every other game ends
// while the wrong answer's verdict is open. False if a game did not end.
bool PlayGames(ScriptedForm& form, Dismisser& player, int games) {
    auto* start = form.findChild<QPushButton*>("Button11");
    const Session& game = form.Game();
    for (int round = 0; round < games; ++round) {
        Click(form, *start);
        if (!Click(form, ButtonNaming(form, game.CurrentColor()))) {
            return false;
        }
        const bool endUnderTheVerdict = round % 2 == 1;
        for (int tick = 0; tick < GameSeconds - 1; ++tick) {
            form.Tick();
        }
        if (endUnderTheVerdict) {
            player.whileOpen = [&form] { form.Tick(); };
        }
        if (!Click(form, WrongButton(form, game.CurrentColor()))) {
            return false;
        }
        if (!endUnderTheVerdict) {
            form.Tick();
        }
        if (!BoxesDismissed(form) || !start->isVisible()) {
            return false;
        }
    }
    return true;
}

class Form1Memory : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        DropOffscreenPlatformNotes();
        QApplication::setApplicationDisplayName(Utf8(ApplicationTitle));
#if !defined(__SANITIZE_ADDRESS__)
        QVERIFY2(qgetenv("GLIBC_TUNABLES").contains("glibc.malloc.tcache_count=0"),
                 "run with GLIBC_TUNABLES=glibc.malloc.tcache_count=0, or the thread cache of "
                 "freed blocks counts as growth");
#endif
    }

    void thousandGamesLeaveTheHeapAsItWas() {
        Dismisser player;
        ScriptedForm form(1, player);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form, EventCeilingMs));

        // The first games fill the caches of fonts, glyphs and styles for good.
        QVERIFY(PlayGames(form, player, WarmUpGames));
        const std::size_t before = Settled();
        QVERIFY(PlayGames(form, player, MeasuredGames));
        const std::size_t after = Settled();

        QCOMPARE(player.dismissed, (WarmUpGames + MeasuredGames) * BoxesPerGame);
        const auto growth = static_cast<long long>(after) - static_cast<long long>(before);
        QVERIFY2(
            growth < MaxGrowthBytes,
            qPrintable(
                QString("the heap grew by %1 bytes over %2 games").arg(growth).arg(MeasuredGames)));
    }
};

} // namespace
} // namespace pintaro::testing

QTEST_MAIN(pintaro::testing::Form1Memory)
#include "form1_memory_test.moc"
