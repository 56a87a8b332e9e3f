// A seeded random player on the real window: clicks anywhere, keys, ticks and message boxes at
// random moments, with what the window shows checked against the game's own state after every
// event.
// Usage: form1_soak [EVENTS [SEED]]; the seed is drawn at random when not given, and printed.
#include "game/form1_layout.h"
#include "game/keyboard.h"
#include "game/rules.h"
#include "tests/keyboard_table.h"
#include "tests/qt/platform_notes.h"
#include "tests/qt/scripted_form.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace pintaro::testing {
namespace {

constexpr long long DefaultEvents = 100000;
constexpr long long ProgressEvery = 100000;
constexpr int EventsRemembered = 25;
// A run stuck this long in the event loop, with no event played, has hung.
constexpr int HangMilliseconds = 20000;

// The buttons in creation order, as the window's description makes them; the colour buttons
// carry the colour each one names.
using ButtonFact = ControlLayout;
constexpr auto Buttons = [] {
    std::array<ButtonFact, ColorCount + 1> buttons{};
    std::size_t found = 0;
    for (const ControlLayout& control : Form1Controls) {
        if (control.kind == ControlKind::Button) {
            buttons.at(found++) = control;
        }
    }
    return buttons;
}();

// The text a message box shows the player.
QString ShownText(const QMessageBox& box) {
    const auto* label = box.findChild<QLabel*>("qt_msgbox_label");
    return label != nullptr ? label->text() : QString();
}

// What Qt warned of during play: a call that did not do what it was asked is a fault too.
QStringList qtWarnings;

void CollectWarnings(QtMsgType type, const QMessageLogContext& /*context*/,
                     const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    } else {
        qtWarnings.append(message);
    }
}

QString WidgetName(const QWidget* widget) {
    if (widget == nullptr) {
        return "nothing";
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget);
        button != nullptr && widget->objectName().isEmpty()) {
        return "the box's " + button->text().remove('&') + " button";
    }
    if (widget->isWindow()) {
        return qobject_cast<const QMessageBox*>(widget) != nullptr ? "a box" : "the main window";
    }
    return widget->objectName();
}

// Line feeds written out, so that a report keeps one event to a line.
QString OneLine(QString text) {
    return text.replace('\n', "\\n");
}

QString WindowName(const QWindow* window) {
    if (window == nullptr) {
        return "no window";
    }
    return window->title() + (window->flags().testFlag(Qt::Dialog) ? " (a box)" : "");
}

struct PlayerKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
    // The keyboard table's key it is, if any.
    std::optional<pintaro::Key> tableKey;
};
const std::array<PlayerKey, 12> Keys = {{
    {Qt::Key_Tab, Qt::NoModifier, "Tab", pintaro::Key::Tab},
    {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab", pintaro::Key::ShiftTab},
    {Qt::Key_Space, Qt::NoModifier, "Space", pintaro::Key::Space},
    {Qt::Key_Return, Qt::NoModifier, "Return", pintaro::Key::Enter},
    {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter", pintaro::Key::Enter},
    {Qt::Key_Escape, Qt::NoModifier, "Escape", std::nullopt},
    {Qt::Key_Left, Qt::NoModifier, "Left", pintaro::Key::Left},
    {Qt::Key_Right, Qt::NoModifier, "Right", pintaro::Key::Right},
    {Qt::Key_Up, Qt::NoModifier, "Up", pintaro::Key::Up},
    {Qt::Key_Down, Qt::NoModifier, "Down", pintaro::Key::Down},
    {Qt::Key_Return, Qt::ShiftModifier, "Shift+Return", pintaro::Key::ShiftEnter},
    {Qt::Key_Return, Qt::ControlModifier, "Ctrl+Return", pintaro::Key::CtrlEnter},
}};

bool IsEnter(const PlayerKey& key) {
    return key.key == Qt::Key_Return || key.key == Qt::Key_Enter;
}

// The window's controls, found once by name.
struct Controls {
    explicit Controls(const QWidget& form)
        : label1(Find<QLabel>(form, "Label1")), label2(Find<QLabel>(form, "Label2")),
          label3(Find<QLabel>(form, "Label3")), panel1(Find<QWidget>(form, "Panel1")) {
        for (std::size_t i = 0; i < Buttons.size(); ++i) {
            buttons.at(i) = Find<QPushButton>(form, std::string(Buttons.at(i).name).c_str());
        }
        for (std::size_t i = 0; i < Form1Controls.size(); ++i) {
            all.at(i) = Find<QWidget>(form, std::string(Form1Controls.at(i).name).c_str());
        }
        clickable = {label1, label2, label3, panel1};
        clickable.insert(clickable.end(), buttons.begin(), buttons.end());
    }

    template <typename Widget> static Widget* Find(const QWidget& form, const char* name) {
        auto* widget = form.findChild<Widget*>(name);
        if (widget == nullptr) {
            qFatal("no control %s", name);
        }
        return widget;
    }

    // The table's entry of the button this is, or NoControl.
    [[nodiscard]] std::size_t ButtonIndex(const QWidget* widget) const {
        if (qobject_cast<const QPushButton*>(widget) == nullptr) {
            return NoControl;
        }
        return static_cast<std::size_t>(std::find(all.begin(), all.end(), widget) - all.begin());
    }

    QLabel* label1;
    QLabel* label2;
    QLabel* label3;
    QWidget* panel1;
    std::array<QPushButton*, Buttons.size()> buttons{};
    // In the order of the window's description.
    std::array<QWidget*, Form1Controls.size()> all{};
    std::vector<QWidget*> clickable;
};

// A box on screen whose loop has not returned yet.
struct ShownBox {
    QPointer<QMessageBox> box;
    bool dismissed = false;
};

// What an event was to tell the game, noted before it is played, and what the game knew then.
struct Foreseen {
    enum class Kind { Nothing, Click, Key, Tick } kind = Kind::Nothing;
    std::size_t control = NoControl;
    pintaro::Key key = pintaro::Key::Tab;
    Phase phase = Phase::Idle;
    std::size_t focused = Form1Itself;
    int color = 0;
    int timeLeft = 0;
    std::size_t boxes = 0;
};

QString FocusNameOf(std::size_t control) {
    return Utf8(NameOfFocus(control));
}

// Holds the real window against the game's own state after every event, and checks that each
// event reached the game as what it was.
class Expectation {
  public:
    Expectation(const Controls& controls, const Session& game) : controls_(controls), game_(game) {}

    // The first difference since the run began, if any.
    [[nodiscard]] const QString& Failure() const { return failure_; }
    void Fail(const QString& why) {
        if (failure_.isEmpty()) {
            failure_ = why;
        }
    }

    // A click on the control at `control`, as the game should hear it.
    void Click(std::size_t control) { Note(Foreseen::Kind::Click, control); }
    void Press(pintaro::Key key) {
        Note(Foreseen::Kind::Key, game_.Focused());
        foreseen_.key = key;
    }
    void Tick() { Note(Foreseen::Kind::Tick, NoControl); }
    // The player dismissed the topmost box.
    void Dismiss() {
        ShownBox* top = Top();
        if (top == nullptr) {
            Fail("a box was dismissed but none was open");
            return;
        }
        top->dismissed = true;
    }

    // What the event told the game, judged once it has been told: when the event is over, or when
    // a box it opened shows, whichever comes first.
    void EventPlayed() {
        const Foreseen event = std::exchange(foreseen_, Foreseen{});
        switch (event.kind) {
        case Foreseen::Kind::Nothing:
            return;
        case Foreseen::Kind::Click:
            Fail(ClickDifference(event));
            return;
        case Foreseen::Kind::Key:
            Fail(KeyDifference(event));
            return;
        case Foreseen::Kind::Tick:
            Fail(TickDifference(event));
            return;
        }
    }

    // The form's box loop tells these.
    void BoxOpened(QMessageBox* box) {
        if (box == nullptr) {
            Fail("a box the game opened is not on screen");
            return;
        }
        EventPlayed();
        boxes_.push_back({box, false});
        stats.mostBoxesOpen = std::max(stats.mostBoxesOpen, static_cast<int>(boxes_.size()));
    }
    void BoxClosed() {
        if (boxes_.empty()) {
            Fail("a box closed that never opened");
            return;
        }
        if (!boxes_.back().dismissed) {
            Fail("box \"" + QString::fromStdString(game_.Boxes().back().text) +
                 "\" closed before the player dismissed it");
        }
        boxes_.pop_back();
    }

    // The boxes the player has not dismissed, the topmost last.
    [[nodiscard]] std::vector<QMessageBox*> OpenBoxes() const {
        std::vector<QMessageBox*> open;
        for (const ShownBox& box : boxes_) {
            if (!box.dismissed) {
                open.push_back(box.box);
            }
        }
        return open;
    }

    // The topmost box the player has not dismissed yet, if any.
    [[nodiscard]] ShownBox* Top() {
        for (auto box = boxes_.rbegin(); box != boxes_.rend(); ++box) {
            if (!box->dismissed) {
                return &*box;
            }
        }
        return nullptr;
    }

    // Once the event loop has caught up with the last event: every box the game opened is on
    // screen, and the keys reach the topmost box, or the main window when none is open.
    void CheckSettled(const ScriptedForm& form) {
        if (!failure_.isEmpty()) {
            return;
        }
        if (game_.Boxes().size() != boxes_.size()) {
            Fail(QString("the game has %1 boxes open, the screen %2")
                     .arg(game_.Boxes().size())
                     .arg(boxes_.size()));
            return;
        }
        const ShownBox* top = Top();
        const QWindow* expected = top != nullptr ? top->box->windowHandle() : form.windowHandle();
        if (QGuiApplication::focusWindow() != expected) {
            Fail(QString("the keyboard goes to %1, not to %2")
                     .arg(WindowName(QGuiApplication::focusWindow()), WindowName(expected)));
        }
    }

    // Compares the whole window with the game; records the first difference.
    void Check(const ScriptedForm& form) {
        if (failure_.isEmpty()) {
            Fail(Difference(form));
        }
    }

    struct Stats {
        long long gamesStarted = 0;
        long long gamesEnded = 0;
        long long gamesEndedUnderAVerdict = 0;
        long long gamesEndedUnderARightVerdict = 0;
        long long answersInPlay = 0;
        long long answersIdle = 0;
        int mostBoxesOpen = 0;
    } stats;

  private:
    void Note(Foreseen::Kind kind, std::size_t control) {
        foreseen_ = {kind,
                     control,
                     pintaro::Key::Tab,
                     game_.CurrentPhase(),
                     game_.Focused(),
                     game_.CurrentColor(),
                     game_.TimeLeft(),
                     game_.Boxes().size()};
    }

    // A click reaches the game only with no box open.
    QString ClickDifference(const Foreseen& click) {
        if (click.boxes != 0 || click.control == NoControl) {
            return {};
        }
        const ControlLayout& button = Form1Controls.at(click.control);
        if (!button.colorIndex) {
            ++stats.gamesStarted;
            return game_.CurrentPhase() == Phase::Playing && game_.TimeLeft() == GameSeconds
                       ? QString()
                       : "a click on the start button started no game";
        }
        ++(click.phase == Phase::Playing ? stats.answersInPlay : stats.answersIdle);
        // The verdict tells which button the game heard.
        const std::string_view verdict =
            button.colorIndex == click.color ? RightVerdict : WrongVerdict;
        if (game_.Boxes().size() != 1 || game_.Boxes().front().text != verdict) {
            return "a click on " + Utf8(button.name) + " did not open the verdict \"" +
                   Utf8(verdict) + "\"";
        }
        return {};
    }

    // The keyboard table says where the focus goes and whether the key clicks.
    QString KeyDifference(const Foreseen& press) {
        if (press.boxes != 0) {
            return {};
        }
        const KeyOutcome outcome = PressKey(press.phase, press.focused, press.key);
        if (outcome.effect == KeyEffect::Click) {
            Foreseen click = press;
            click.control = press.focused;
            if (QString difference = ClickDifference(click); !difference.isEmpty()) {
                return difference;
            }
        }
        const std::size_t after = outcome.focusAfter;
        if (game_.Focused() != after) {
            return "key " + Utf8(NameOf(press.key)) + " on " + FocusNameOf(press.focused) +
                   " left the game's focus on " + FocusNameOf(game_.Focused()) + ", not on " +
                   FocusNameOf(after);
        }
        return {};
    }

    // A second of the fake clock is one tick of the countdown.
    QString TickDifference(const Foreseen& tick) {
        if (tick.timeLeft - 1 != game_.TimeLeft()) {
            return QString("a tick took the seconds left from %1 to %2")
                .arg(tick.timeLeft)
                .arg(game_.TimeLeft());
        }
        if (game_.TimeLeft() == 0) {
            ++stats.gamesEnded;
            const std::vector<Box>& open = game_.Boxes();
            if (open.size() > 1) {
                ++stats.gamesEndedUnderAVerdict;
                stats.gamesEndedUnderARightVerdict +=
                    open.at(open.size() - 2).text == RightVerdict ? 1 : 0;
            }
        }
        return {};
    }

    QString Difference(const ScriptedForm& form) {
        QString difference = ControlDifference(form);
        if (difference.isEmpty()) {
            difference = TextDifference(form);
        }
        if (difference.isEmpty()) {
            difference = BoxDifference(form);
        }
        if (difference.isEmpty()) {
            difference = PaintDifference();
        }
        return difference;
    }

    // Each control shown, and each text, as the game has them; the timer and the focus where the
    // game has them.
    QString ControlDifference(const ScriptedForm& form) const {
        for (std::size_t i = 0; i < Form1Controls.size(); ++i) {
            const QWidget* control = controls_.all.at(i);
            if (control->isVisible() != game_.Shown(i)) {
                return control->objectName() + (control->isVisible() ? " shown" : " hidden") +
                       " against the game";
            }
            const auto* label = qobject_cast<const QLabel*>(control);
            const auto* button = qobject_cast<const QAbstractButton*>(control);
            const QString text = label != nullptr    ? label->text()
                                 : button != nullptr ? button->text()
                                                     : Utf8(game_.Text(i));
            if (text != Utf8(game_.Text(i))) {
                return control->objectName() + " reads \"" + text + "\", the game \"" +
                       Utf8(game_.Text(i)) + "\"";
            }
        }
        if (form.Timer1().isActive() != game_.TimerRunning()) {
            return form.Timer1().isActive() ? "Timer1 runs, the countdown does not"
                                            : "Timer1 is off, the countdown runs";
        }
        const QWidget* focus = form.focusWidget();
        const QWidget* expected = game_.Focused() == Form1Itself
                                      ? static_cast<const QWidget*>(&form)
                                      : controls_.all.at(game_.Focused());
        if (focus != expected) {
            return "the window's focus is on " + WidgetName(focus) + ", the game's on " +
                   FocusNameOf(game_.Focused());
        }
        return {};
    }

    // The fixed texts, and labels sized to show all of theirs.
    QString TextDifference(const ScriptedForm& form) const {
        if (form.windowTitle() != Utf8(ApplicationTitle)) {
            return "window title \"" + form.windowTitle() + "\"";
        }
        for (const QLabel* label : {controls_.label1, controls_.label2, controls_.label3}) {
            if (!label->text().isEmpty() && label->size() != label->sizeHint()) {
                return label->objectName() + " is not sized to its text";
            }
        }
        for (const QPushButton* button : controls_.buttons) {
            if (!button->isEnabled()) {
                return button->objectName() + " disabled";
            }
        }
        return {};
    }

    // The boxes on screen are the game's, in its order; those the player dismissed are gone
    // from the screen, though the game hears of it only once their loop returns.
    QString BoxDifference(const ScriptedForm& form) const {
        const std::vector<Box>& open = game_.Boxes();
        if (open.size() < boxes_.size()) {
            return QString("%1 boxes on screen, the game has %2")
                .arg(boxes_.size())
                .arg(open.size());
        }
        const QMessageBox* top = nullptr;
        int expectedOpen = 0;
        for (std::size_t i = 0; i < boxes_.size(); ++i) {
            const ShownBox& shown = boxes_.at(i);
            const QString text = Utf8(open.at(i).text);
            if (shown.box == nullptr || shown.box->isVisible() == shown.dismissed) {
                return "box \"" + text + "\" " +
                       (shown.dismissed ? "still open once dismissed" : "closed by itself");
            }
            if (shown.dismissed) {
                continue;
            }
            ++expectedOpen;
            top = shown.box;
            const QMessageBox::Icon icon =
                open.at(i).icon == BoxIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon;
            const QList<QAbstractButton*> buttons = shown.box->buttons();
            if (ShownText(*shown.box) != text || shown.box->icon() != icon ||
                shown.box->windowTitle() != Utf8(ApplicationTitle) || buttons.size() != 1 ||
                buttons.front()->text().remove('&') != "OK") {
                return "box \"" + text + "\" shows \"" + ShownText(*shown.box) + "\" titled \"" +
                       shown.box->windowTitle() + "\"";
            }
        }
        int visibleWindows = 0;
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            visibleWindows += window->isVisible() ? 1 : 0;
        }
        if (visibleWindows != 1 + expectedOpen || !form.isVisible()) {
            return QString("%1 windows shown, expected the main window and %2 boxes")
                .arg(visibleWindows)
                .arg(expectedOpen);
        }
        if (QApplication::activeModalWidget() != top) {
            return "the modal window is not the topmost box";
        }
        return {};
    }

    // The square is painted in the game's colour, looked at each time that colour changes.
    QString PaintDifference() {
        if (!controls_.panel1->isVisible() || game_.SquareColor() == colorChecked_) {
            return {};
        }
        colorChecked_ = game_.SquareColor();
        const ColorValue value = game_.SquareColor();
        const QColor painted =
            controls_.panel1->grab().toImage().pixelColor(controls_.panel1->rect().center());
        if (painted != QColor(RedOf(value), GreenOf(value), BlueOf(value))) {
            return "the square shows " + painted.name() + ", not the game's colour";
        }
        return {};
    }

    const Controls& controls_;
    const Session& game_;
    QString failure_;
    std::vector<ShownBox> boxes_;
    Foreseen foreseen_;
    std::optional<ColorValue> colorChecked_;
};

// One thing the player does.
struct Event {
    enum class Kind {
        ClickWindow,
        ClickControl,
        ClickAnswer, // on the button naming the colour last picked, as a player who knows it
        Key,
        Tick,
        ClickBox,
        CloseBox
    } kind;
    QPoint point;
    Qt::MouseButton button = Qt::LeftButton;
    const PlayerKey* key = nullptr;
    QPointer<QWidget> window;
};

class Soak : public FormListener {
  public:
    Soak(quint32 seed, long long events)
        : seed_(seed), events_(events), choices_(seed), form_(seed + 1, *this), controls_(form_),
          expected_(controls_, form_.Game()) {}

    int Run(const QString& program) {
        std::printf("form1_soak: seed %u, %lld events\n", seed_, events_);
        std::fflush(stdout);
        form_.show();
        if (!QTest::qWaitForWindowActive(&form_)) {
            std::printf("form1_soak: the window never became active\n");
            return 1;
        }
        DropOffscreenPlatformNotes(CollectWarnings);
        QTimer watchdog;
        QObject::connect(&watchdog, &QTimer::timeout, &watchdog, [this] { Watch(); });
        watchdog.start(1000);
        lastProgress_.start();

        expected_.Check(form_);
        while (played_ < events_ && !Failed()) {
            Play();
        }
        if (Failed()) {
            Report(program);
            return 1;
        }
        PrintStats("done");
        // A long run that never finished a game, in play or under a verdict, tested little.
        const auto& stats = expected_.stats;
        if (events_ >= 10000 &&
            (stats.gamesEnded == 0 || stats.gamesEndedUnderARightVerdict == 0 ||
             stats.gamesEndedUnderAVerdict == stats.gamesEndedUnderARightVerdict ||
             stats.answersIdle == 0)) {
            std::printf("form1_soak: the player never reached some of the game's situations\n");
            return 1;
        }
        return 0;
    }

  private:
    [[nodiscard]] bool Failed() const { return !expected_.Failure().isEmpty(); }

    // Runs inside each message box: the player goes on until this box is dismissed.
    void BoxOpen() override {
        const QPointer<QMessageBox> box =
            qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        expected_.BoxOpened(box);
        expected_.Check(form_);
        while (box != nullptr && box->isVisible()) {
            if (Failed()) {
                box->reject();
            } else if (played_ >= events_) {
                // The run is over: the player closes what is still open.
                Play(Event{Event::Kind::CloseBox, {}, Qt::NoButton, nullptr, box.data()});
            } else {
                Play();
            }
        }
    }
    void BoxClosed() override { expected_.BoxClosed(); }

    QMessageBox* TopBox() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }

    int Draw(int bound) { return static_cast<int>(choices_.bounded(bound)); }

    QPoint PointIn(const QRect& area) {
        return {area.left() + Draw(area.width()), area.top() + Draw(area.height())};
    }

    Qt::MouseButton AnyButton() {
        switch (Draw(20)) {
        case 0:
            return Qt::RightButton;
        case 1:
            return Qt::MiddleButton;
        default:
            return Qt::LeftButton;
        }
    }

    Event Choose() {
        QMessageBox* box = TopBox();
        const bool ticking = form_.Timer1().isActive();
        struct Option {
            Event::Kind kind;
            int weight;
        };
        const std::array<Option, 7> options = {{
            {Event::Kind::ClickWindow, 2},
            {Event::Kind::ClickControl, box == nullptr ? 5 : 1},
            {Event::Kind::ClickAnswer, box == nullptr ? 2 : 0},
            {Event::Kind::Key, box == nullptr ? 4 : 3},
            {Event::Kind::Tick, ticking ? (box == nullptr ? 4 : 3) : 0},
            {Event::Kind::ClickBox, box == nullptr ? 0 : 2},
            {Event::Kind::CloseBox, box == nullptr ? 0 : 1},
        }};
        int total = 0;
        for (const Option& option : options) {
            total += option.weight;
        }
        int draw = Draw(total);
        Event::Kind kind = options.front().kind;
        for (const Option& option : options) {
            if (draw < option.weight) {
                kind = option.kind;
                break;
            }
            draw -= option.weight;
        }
        Event event{kind, {}, AnyButton(), nullptr, &form_};
        switch (kind) {
        case Event::Kind::ClickWindow:
            event.point = PointIn(form_.rect());
            break;
        case Event::Kind::ClickControl: {
            const auto& targets = controls_.clickable;
            event.point = PointIn(
                targets.at(static_cast<std::size_t>(Draw(static_cast<int>(targets.size()))))
                    ->geometry());
            break;
        }
        case Event::Kind::ClickAnswer: {
            const auto* answer =
                std::find_if(Buttons.begin(), Buttons.end(), [this](const ButtonFact& b) {
                    return b.colorIndex == form_.Game().CurrentColor();
                });
            event.point =
                PointIn(controls_.buttons.at(static_cast<std::size_t>(answer - Buttons.begin()))
                            ->geometry());
            break;
        }
        case Event::Kind::Key:
            event.key = &Keys.at(static_cast<std::size_t>(Draw(static_cast<int>(Keys.size()))));
            event.window = nullptr;
            break;
        case Event::Kind::Tick:
            break;
        case Event::Kind::ClickBox: {
            // Any open box: the one beneath the topmost takes no clicks either.
            const std::vector<QMessageBox*> open = expected_.OpenBoxes();
            QMessageBox* target =
                open.at(static_cast<std::size_t>(Draw(static_cast<int>(open.size()))));
            const QWidget* ok = target->buttons().front();
            event.window = target;
            event.point =
                Draw(2) == 0 ? ok->mapTo(target, ok->rect().center()) : PointIn(target->rect());
            break;
        }
        case Event::Kind::CloseBox:
            // Only the topmost: a box closed from the program, as here, is not refused for being
            // beneath another as the window system's close button is.
            event.window = box;
            break;
        }
        return event;
    }

    // Tells the expectation what the event is to do, judged from where it lands; true if it is
    // to dismiss the topmost box.
    bool Foresee(const Event& event) {
        QMessageBox* top = TopBox();
        switch (event.kind) {
        case Event::Kind::Tick:
            if (form_.Timer1().isActive()) {
                expected_.Tick();
            }
            return false;
        case Event::Kind::CloseBox:
            return true;
        case Event::Kind::ClickBox:
            return event.window == top && event.button == Qt::LeftButton &&
                   top->childAt(event.point) == top->buttons().front();
        case Event::Kind::ClickWindow:
        case Event::Kind::ClickControl:
        case Event::Kind::ClickAnswer:
            // A box keeps the main window from taking clicks.
            if (top == nullptr && event.button == Qt::LeftButton) {
                expected_.Click(controls_.ButtonIndex(form_.childAt(event.point)));
            }
            return false;
        case Event::Kind::Key:
            return ForeseeKey(*event.key, top);
        }
        return false;
    }

    bool ForeseeKey(const PlayerKey& key, QMessageBox* top) {
        // Keys go to the window that has the focus.
        const QWindow* target = QGuiApplication::focusWindow();
        if (top != nullptr) {
            if (target != top->windowHandle()) {
                return false;
            }
            const bool okFocused = QApplication::focusWidget() == top->buttons().front();
            // Enter clicks the focused OK button whatever the modifiers, as autoDefault buttons do;
            // the box itself takes only a bare Enter for its default button.
            return key.key == Qt::Key_Escape || (key.key == Qt::Key_Space && okFocused) ||
                   (IsEnter(key) && (okFocused || (key.modifiers & ~Qt::KeypadModifier) == 0));
        }
        if (target != form_.windowHandle()) {
            return false;
        }
        if (key.tableKey) {
            expected_.Press(*key.tableKey);
        }
        return false;
    }

    void Perform(const Event& event) {
        switch (event.kind) {
        case Event::Kind::ClickWindow:
        case Event::Kind::ClickControl:
        case Event::Kind::ClickAnswer:
        case Event::Kind::ClickBox:
            if (event.window != nullptr) {
                QTest::mouseClick(event.window->windowHandle(), event.button, Qt::NoModifier,
                                  event.point);
            }
            break;
        case Event::Kind::Key:
            if (QWindow* target = QGuiApplication::focusWindow()) {
                QTest::keyClick(target, event.key->key, event.key->modifiers);
            }
            break;
        case Event::Kind::Tick:
            form_.Tick();
            break;
        case Event::Kind::CloseBox:
            if (event.window != nullptr) {
                event.window->windowHandle()->close();
            }
            break;
        }
    }

    // Plays the given event, or one drawn at random.
    void Play(std::optional<Event> given = std::nullopt) {
        Settle();
        expected_.CheckSettled(form_);
        const Event event = given ? *given : Choose();
        if (played_ > 0 && played_ % ProgressEvery == 0) {
            PrintStats("played");
        }
        ++played_;
        Remember(event);
        const bool dismisses = Foresee(event);
        Perform(event);
        if (dismisses) {
            expected_.Dismiss();
        }
        expected_.EventPlayed();
        if (!qtWarnings.isEmpty()) {
            expected_.Fail("Qt warned: " + qtWarnings.join("; "));
        }
        expected_.Check(form_);
    }

    // The player is slower than the event loop: what the last event set going has settled. A box
    // shown from inside one round of the loop leaves what its closing set going to the next.
    static void Settle() {
        constexpr int Rounds = 10;
        for (int round = 0; round < Rounds && QAbstractEventDispatcher::instance()->processEvents(
                                                  QEventLoop::AllEvents);
             ++round) {
        }
    }

    void Remember(const Event& event) {
        recent_.push_back(QString::number(played_) + ": " + OneLine(Describe(event)));
        if (recent_.size() > EventsRemembered) {
            recent_.pop_front();
        }
    }

    QString Describe(const Event& event) {
        const QMessageBox* top = TopBox();
        const auto boxName = [](const QWidget* window) {
            const auto* box = qobject_cast<const QMessageBox*>(window);
            return box != nullptr ? "box \"" + box->text() + "\"" : QString("the main window");
        };
        const QString where = QString(" at (%1,%2) on ").arg(event.point.x()).arg(event.point.y()) +
                              boxName(event.window);
        const char* button = event.button == Qt::LeftButton    ? "left"
                             : event.button == Qt::RightButton ? "right"
                                                               : "middle";
        switch (event.kind) {
        case Event::Kind::ClickWindow:
        case Event::Kind::ClickControl:
        case Event::Kind::ClickAnswer: {
            const QWidget* under = form_.childAt(event.point);
            return QString("%1 click").arg(button) + where + " (" +
                   (under != nullptr ? WidgetName(under) : "background") + ")";
        }
        case Event::Kind::ClickBox:
            return QString("%1 click").arg(button) + where;
        case Event::Kind::Key: {
            const QWidget* focus = QApplication::focusWidget();
            return QString("key ") + event.key->name + " (focus on " + WidgetName(focus) + ", " +
                   (top != nullptr ? boxName(top) : "no box") + " open)";
        }
        case Event::Kind::Tick:
            return "tick";
        case Event::Kind::CloseBox:
            return "close " + boxName(event.window);
        }
        return {};
    }

    // Called every second by a real-time timer, which fires only while some event loop waits.
    void Watch() {
        if (played_ != playedAtLastWatch_) {
            playedAtLastWatch_ = played_;
            lastProgress_.restart();
            return;
        }
        if (lastProgress_.hasExpired(HangMilliseconds)) {
            expected_.Fail("hung: nothing played for " + QString::number(HangMilliseconds) + " ms");
        }
        if (Failed()) {
            // Whatever holds the loop is closed, so that the run can end and report.
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window != &form_ && window->isVisible()) {
                    window->close();
                }
            }
        }
    }

    void Report(const QString& program) {
        std::printf("form1_soak: FAILED at event %lld with seed %u: %s\n", played_, seed_,
                    qPrintable(OneLine(expected_.Failure())));
        std::printf("Last events:\n");
        for (const QString& line : recent_) {
            std::printf("  %s\n", qPrintable(line));
        }
        std::printf("Replay: %s %lld %u\n", qPrintable(program), played_, seed_);
        std::fflush(stdout);
    }

    void PrintStats(const char* what) {
        const auto& stats = expected_.stats;
        std::printf("form1_soak: %s %lld events: %lld games started, %lld ended (%lld under a "
                    "verdict, %lld of them right), %lld answers in play, %lld idle, up to %d "
                    "boxes open\n",
                    what, played_, stats.gamesStarted, stats.gamesEnded,
                    stats.gamesEndedUnderAVerdict, stats.gamesEndedUnderARightVerdict,
                    stats.answersInPlay, stats.answersIdle, stats.mostBoxesOpen);
        std::fflush(stdout);
    }

    quint32 seed_;
    long long events_;
    QRandomGenerator choices_;
    ScriptedForm form_;
    Controls controls_;
    Expectation expected_;
    long long played_ = 0;
    long long playedAtLastWatch_ = 0;
    QElapsedTimer lastProgress_;
    std::deque<QString> recent_;
};

} // namespace
} // namespace pintaro::testing

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(pintaro::Utf8(pintaro::ApplicationTitle));
    const QStringList arguments = QApplication::arguments();
    bool eventsOk = true;
    bool seedOk = true;
    const long long events = arguments.size() > 1 ? arguments.at(1).toLongLong(&eventsOk)
                                                  : pintaro::testing::DefaultEvents;
    const quint32 seed = arguments.size() > 2 ? arguments.at(2).toUInt(&seedOk)
                                              : QRandomGenerator::system()->generate();
    if (!eventsOk || !seedOk || events < 0 || arguments.size() > 3) {
        std::fprintf(stderr, "usage: %s [EVENTS [SEED]]\n", qPrintable(arguments.at(0)));
        return 2;
    }
    pintaro::testing::Soak soak(seed, events);
    return soak.Run(arguments.at(0));
}
