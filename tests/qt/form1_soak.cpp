// A seeded random player on the real window: clicks anywhere, keys, ticks and message boxes at
// random moments, with what the window shows checked against the rules after every event.
// Usage: form1_soak [EVENTS [SEED]]; the seed is drawn at random when not given, and printed.
#include "game/form1_layout.h"
#include "tests/qt/platform_notes.h"
#include "tests/qt/scripted_form.h"
#include "tests/soak_model.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>
#include <optional>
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

QString Caption(const ButtonFact& button) {
    return Utf8(button.caption);
}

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

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
};
const std::array<Key, 12> Keys = {{
    {Qt::Key_Tab, Qt::NoModifier, "Tab"},
    {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
    {Qt::Key_Space, Qt::NoModifier, "Space"},
    {Qt::Key_Return, Qt::NoModifier, "Return"},
    {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"},
    {Qt::Key_Escape, Qt::NoModifier, "Escape"},
    {Qt::Key_Left, Qt::NoModifier, "Left"},
    {Qt::Key_Right, Qt::NoModifier, "Right"},
    {Qt::Key_Up, Qt::NoModifier, "Up"},
    {Qt::Key_Down, Qt::NoModifier, "Down"},
    {Qt::Key_Return, Qt::ShiftModifier, "Shift+Return"},
    {Qt::Key_Return, Qt::ControlModifier, "Ctrl+Return"},
}};

bool IsEnter(const Key& key) {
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

    // Which of the buttons this is, if any.
    [[nodiscard]] const ButtonFact* Fact(const QWidget* widget) const {
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (buttons.at(i) == widget) {
                return &Buttons.at(i);
            }
        }
        return nullptr;
    }

    QLabel* label1;
    QLabel* label2;
    QLabel* label3;
    QWidget* panel1;
    std::array<QPushButton*, Buttons.size()> buttons{};
    std::vector<QWidget*> clickable;
};

// The box of a message the rules asked for and whose ShowMessage has not returned yet.
struct OpenBox {
    QPointer<QMessageBox> box;
    bool dismissed = false;
};

// What the window must show, worked out from the events the player caused and the rules alone.
class Expectation {
  public:
    explicit Expectation(const Controls& controls) : controls_(controls) {}

    // The first broken rule since the run began, if any.
    [[nodiscard]] const QString& Failure() const { return failure_; }
    void Fail(const QString& why) {
        if (failure_.isEmpty()) {
            failure_ = why;
        }
    }

    // Effects of an event, told before it is played.
    void Start() {
        rules_.Start();
        ++stats.gamesStarted;
    }
    void Answer(const ButtonFact& button) {
        asked_ = rules_.Answer(*button.colorIndex);
        ++(rules_.Playing() ? stats.answersInPlay : stats.answersIdle);
    }
    void Tick() {
        std::optional<Message> final = rules_.Tick();
        if (!final) {
            return;
        }
        asked_ = std::move(final);
        ++stats.gamesEnded;
        const std::vector<Message>& open = rules_.Open();
        if (!open.empty()) {
            ++stats.gamesEndedUnderAVerdict;
            stats.gamesEndedUnderARightVerdict += open.back().verdict == Verdict::Right ? 1 : 0;
        }
    }
    // The player dismissed the topmost box.
    void Dismiss() {
        OpenBox* top = Top();
        if (top == nullptr) {
            Fail("a box was dismissed but none was open");
            return;
        }
        top->dismissed = true;
    }
    // The event is over: every message it was to ask for has been asked.
    void EventPlayed() {
        if (asked_) {
            Fail("no message \"" + QString::fromStdString(asked_->text) + "\"");
            asked_.reset();
        }
    }

    // What the rules did, as the window reports it.
    void MessageAsked(const std::string& text) {
        boxes_.emplace_back();
        if (!asked_) {
            Fail("message \"" + QString::fromStdString(text) + "\" that no event called for");
            rules_.Opened({Verdict::Final, text});
            return;
        }
        if (text != asked_->text) {
            Fail("message \"" + QString::fromStdString(text) + "\", expected \"" +
                 QString::fromStdString(asked_->text) + "\"");
        }
        rules_.Opened(std::move(*asked_));
        asked_.reset();
        stats.mostBoxesOpen = std::max(stats.mostBoxesOpen, static_cast<int>(boxes_.size()));
    }
    void BoxOpened(QMessageBox* box) {
        if (boxes_.empty() || boxes_.back().box != nullptr) {
            Fail("a box opened that no message asked for");
            return;
        }
        if (box == nullptr) {
            Fail("message \"" + QString::fromStdString(rules_.Open().back().text) +
                 "\" opened no box");
        }
        boxes_.back().box = box;
    }
    void MessageDismissed() {
        if (boxes_.empty()) {
            Fail("a message returned that was never asked for");
            return;
        }
        const OpenBox box = boxes_.back();
        boxes_.pop_back();
        const Message message = rules_.Read();
        if (!box.dismissed) {
            Fail("message \"" + QString::fromStdString(message.text) +
                 "\" returned before the player dismissed it");
        }
    }
    void SquareColorSet(ColorValue value) {
        const std::string wrong = rules_.ColorSet(value);
        if (!wrong.empty()) {
            Fail(QString::fromStdString(wrong));
        }
        paintCheckDue_ = true;
    }

    // The boxes the player has not dismissed, the topmost last.
    [[nodiscard]] std::vector<QMessageBox*> OpenBoxes() const {
        std::vector<QMessageBox*> open;
        for (const OpenBox& box : boxes_) {
            if (!box.dismissed && box.box != nullptr) {
                open.push_back(box.box);
            }
        }
        return open;
    }

    // The colour last picked: the one on the square, or hidden behind it between games.
    [[nodiscard]] int Color() const { return rules_.Color(); }

    // The topmost box the player has not dismissed yet, if any.
    [[nodiscard]] OpenBox* Top() {
        for (auto box = boxes_.rbegin(); box != boxes_.rend(); ++box) {
            if (!box->dismissed) {
                return &*box;
            }
        }
        return nullptr;
    }

    // Keys reach the topmost box, or the main window when no box is open. Holds once the event
    // loop has caught up with the last event.
    void CheckFocus(const ScriptedForm& form) {
        const OpenBox* top = Top();
        if (!failure_.isEmpty() || (top != nullptr && top->box == nullptr)) {
            return;
        }
        const QWindow* expected = top != nullptr ? top->box->windowHandle() : form.windowHandle();
        if (QGuiApplication::focusWindow() != expected) {
            Fail(QString("the keyboard goes to %1, not to %2")
                     .arg(WindowName(QGuiApplication::focusWindow()), WindowName(expected)));
        }
    }

    // Compares the whole window with the rules; records the first difference.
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
    QString Difference(const ScriptedForm& form) {
        QString difference = QString::fromStdString(rules_.Difference(GameShown(form)));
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

    // The phase, the timer, the score and the seconds, as the widgets show them.
    [[nodiscard]] GameReading GameShown(const ScriptedForm& form) const {
        return {form.Timer1().isActive(),
                controls_.panel1->isVisible(),
                controls_.label2->isVisible(),
                controls_.label3->isVisible(),
                controls_.buttons.at(10)->isVisible(),
                controls_.label2->text().toStdString(),
                controls_.label3->text().toStdString()};
    }

    // Every fixed text, and labels sized to show all of theirs.
    QString TextDifference(const ScriptedForm& form) const {
        if (form.windowTitle() != Utf8(ApplicationTitle)) {
            return "window title \"" + form.windowTitle() + "\"";
        }
        if (controls_.label1->text() != Utf8(Instructions) || !controls_.label1->isVisible()) {
            return "Label1 changed";
        }
        for (const QLabel* label : {controls_.label1, controls_.label2, controls_.label3}) {
            if (!label->text().isEmpty() && label->size() != label->sizeHint()) {
                return label->objectName() + " is not sized to its text";
            }
        }
        for (std::size_t i = 0; i < Buttons.size(); ++i) {
            const QPushButton* button = controls_.buttons.at(i);
            if (button->text() != Caption(Buttons.at(i)) || !button->isEnabled()) {
                return button->objectName() + " reads \"" + button->text() + "\"" +
                       (button->isEnabled() ? "" : ", disabled");
            }
            if (Buttons.at(i).colorIndex && !button->isVisible()) {
                return button->objectName() + " hidden";
            }
        }
        if (const QWidget* focus = QApplication::focusWidget();
            focus != nullptr && !focus->isVisible()) {
            return "the focus is on " + focus->objectName() + ", which is hidden";
        }
        return {};
    }

    // The boxes on screen are those the rules opened and the player has not dismissed.
    QString BoxDifference(const ScriptedForm& form) const {
        const QMessageBox* top = nullptr;
        int expectedOpen = 0;
        for (std::size_t i = 0; i < boxes_.size(); ++i) {
            const OpenBox& open = boxes_.at(i);
            const QString text = QString::fromStdString(rules_.Open().at(i).text);
            if (open.box == nullptr) {
                return "message \"" + text + "\" has no box";
            }
            if (open.box->isVisible() == open.dismissed) {
                return "box \"" + text + "\" " +
                       (open.dismissed ? "still open once dismissed" : "closed by itself");
            }
            if (open.dismissed) {
                continue;
            }
            ++expectedOpen;
            top = open.box;
            const QList<QAbstractButton*> buttons = open.box->buttons();
            if (ShownText(*open.box) != text || open.box->windowTitle() != Utf8(ApplicationTitle) ||
                buttons.size() != 1 || buttons.front()->text().remove('&') != "OK") {
                return "box \"" + text + "\" shows \"" + ShownText(*open.box) + "\" titled \"" +
                       open.box->windowTitle() + "\"";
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

    // The square is painted in the colour last picked.
    QString PaintDifference() {
        if (!paintCheckDue_ || !controls_.panel1->isVisible()) {
            return {};
        }
        paintCheckDue_ = false;
        const ColorValue value = ColorValues.at(static_cast<std::size_t>(rules_.Color()));
        const QColor painted =
            controls_.panel1->grab().toImage().pixelColor(controls_.panel1->rect().center());
        if (painted != QColor(RedOf(value), GreenOf(value), BlueOf(value))) {
            return "the square shows " + painted.name() + ", not colour " +
                   QString::number(rules_.Color());
        }
        return {};
    }

    const Controls& controls_;
    QString failure_;
    SoakModel rules_;
    // In step with the rules' open messages.
    std::vector<OpenBox> boxes_;
    bool paintCheckDue_ = false;
    std::optional<Message> asked_;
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
    const Key* key = nullptr;
    QPointer<QWidget> window;
};

class Soak : public FormListener {
  public:
    Soak(quint32 seed, long long events)
        : seed_(seed), events_(events), choices_(seed), form_(seed + 1, *this), controls_(form_),
          expected_(controls_) {}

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
    void MessageOpen() override {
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
    void MessageAsked(const std::string& text) override { expected_.MessageAsked(text); }
    void MessageDismissed() override { expected_.MessageDismissed(); }
    void SquareColorSet(ColorValue color) override { expected_.SquareColorSet(color); }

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
                    return b.colorIndex == expected_.Color();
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
            expected_.Tick();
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
                Clicked(controls_.Fact(form_.childAt(event.point)));
            }
            return false;
        case Event::Kind::Key:
            return ForeseeKey(*event.key, top);
        }
        return false;
    }

    bool ForeseeKey(const Key& key, QMessageBox* top) {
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
        const bool clicks =
            key.key == Qt::Key_Space ||
            (IsEnter(key) &&
             (key.modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0);
        if (clicks) {
            Clicked(controls_.Fact(QApplication::focusWidget()));
        }
        return false;
    }

    // A button of the main window is clicked.
    void Clicked(const ButtonFact* button) {
        if (button == nullptr) {
            return;
        }
        if (button->colorIndex) {
            expected_.Answer(*button);
        } else {
            expected_.Start();
        }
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
        // The player is slower than the event loop: what the last event set going has settled.
        QCoreApplication::processEvents();
        expected_.CheckFocus(form_);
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
