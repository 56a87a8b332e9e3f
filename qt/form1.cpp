// The main window: the controls as the window's description lays them out, the player's and the
// system's events passed on to the game, and what the game decides carried out.
#include "qt/form1.h"

#include "game/rules.h"
#include "qt/color_square.h"
#include "qt/message_box.h"
#include "qt/push_button.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace pintaro {

TForm1* Form1 = nullptr;

namespace {

// The key a Qt key code stands for, if the window answers it; Qt calls Shift+Tab Backtab.
std::optional<KeyCap> CapOf(int qtKey) {
    static const QHash<int, KeyCap> caps{
        {Qt::Key_Tab, KeyCap::Tab},      {Qt::Key_Backtab, KeyCap::Tab},
        {Qt::Key_Return, KeyCap::Enter}, {Qt::Key_Enter, KeyCap::Enter},
        {Qt::Key_Space, KeyCap::Space},  {Qt::Key_Left, KeyCap::Left},
        {Qt::Key_Up, KeyCap::Up},        {Qt::Key_Right, KeyCap::Right},
        {Qt::Key_Down, KeyCap::Down}};
    const auto cap = caps.constFind(qtKey);
    return cap == caps.cend() ? std::nullopt : std::optional(*cap);
}

// A key event the window takes: one of its keys and the modifiers held.
struct Press {
    KeyCap cap;
    Modifiers held;
};

std::optional<Press> PressOf(const QKeyEvent& event) {
    const std::optional<KeyCap> cap = CapOf(event.key());
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const Modifiers held{.shift = modifiers.testFlag(Qt::ShiftModifier),
                         .ctrl = modifiers.testFlag(Qt::ControlModifier),
                         .system = modifiers.testAnyFlags(Qt::AltModifier | Qt::MetaModifier)};
    if (!cap || !WindowTakes(held)) {
        return std::nullopt;
    }
    return Press{*cap, held};
}

// What the window posts itself for each box the game opens.
constexpr QEvent::Type ShowBoxEvent = QEvent::User;
// And once, when the window is first on screen and idle.
constexpr auto PrepareTextsEvent = static_cast<QEvent::Type>(QEvent::User + 1);

// Qt's reason for a focus that a key moves: forward or back, as its own Tab and Shift+Tab (Backtab)
// walk, or neither for the keys that click.
Qt::FocusReason WalkReason(KeyCap cap, Modifiers held) {
    switch (cap) {
    case KeyCap::Tab:
        return held.shift ? Qt::BacktabFocusReason : Qt::TabFocusReason;
    case KeyCap::Right:
    case KeyCap::Down:
        return Qt::TabFocusReason;
    case KeyCap::Left:
    case KeyCap::Up:
        return Qt::BacktabFocusReason;
    case KeyCap::Enter:
    case KeyCap::Space:
        break;
    }
    return Qt::OtherFocusReason;
}

} // namespace

TForm1::TForm1()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      Timer1(new QTimer(this)) {
    Form1 = this;
    setObjectName(Utf8(WindowFocus));
    SubstituteFonts();
    setWindowTitle(Utf8(ApplicationTitle));
    setFixedSize(ClientWidth, ClientHeight);
    SetPaletteColor(*this, QPalette::Window, Cream);
    // FormPaint covers every pixel, with the tiles or failing them with the cream: a cream fill
    // by Qt first would double the cost of each repaint and never be seen.
    setAttribute(Qt::WA_OpaquePaintEvent);

    Timer1->setObjectName("Timer1");
    Timer1->setSingleShot(true);
    // A coarse timer may wake 5 % off; the seconds would show late.
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);

    CentreOnScreen(*this);
}

TForm1::~TForm1() {
    // Qt moves the focus as it takes the controls down, when the session is gone already.
    disconnect(qApp, &QApplication::focusChanged, this, &TForm1::ReportFocus);
    if (Form1 == this) {
        Form1 = nullptr;
    }
}

void TForm1::FormCreate(Session& session) {
    session_ = &session;
    // Creation order is stacking order and, for the buttons, the focus chain's order.
    for (std::size_t i = 0; i < Form1Controls.size(); ++i) {
        controls_.at(i) = AddControl(Form1Controls.at(i), i);
    }
    Image1 = controls_.at(IndexOfControl("Image1"));
    Panel1 = static_cast<ColorSquare*>(ControlWidget(IndexOf(Control::Panel1)));
    // Where the focus goes once the window is first active.
    ControlWidget(session_->Focused())->setFocus();
    installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &TForm1::ReportFocus);
}

QWidget* TForm1::AddControl(const ControlLayout& layout, std::size_t index) {
    QWidget* control = nullptr;
    switch (layout.kind) {
    case ControlKind::Label:
    case ControlKind::Picture:
        control = new QLabel(this);
        break;
    case ControlKind::Panel:
        control = new ColorSquare(this);
        break;
    case ControlKind::Button:
        control = new PushButton(Utf8(layout.caption), this);
        if (layout.colorIndex) {
            connect(static_cast<PushButton*>(control), &QPushButton::clicked, this,
                    [this, index] { Button1Click(index); });
        } else {
            connect(static_cast<PushButton*>(control), &QPushButton::clicked, this,
                    &TForm1::Button11Click);
        }
        break;
    }
    control->setObjectName(Utf8(layout.name));
    control->installEventFilter(this);
    control->setGeometry(QtRect(layout.bounds));
    if (layout.font) {
        control->setFont(QtFont(*layout.font));
    }
    if (layout.kind == ControlKind::Label) {
        SetUpLabel(*static_cast<QLabel*>(control), layout);
    }
    if (!layout.ShownAtStart()) {
        control->hide();
    }
    return control;
}

void TForm1::SetUpLabel(QLabel& label, const ControlLayout& layout) {
    label.setTextFormat(Qt::PlainText);
    SetPaletteColor(label, QPalette::WindowText, *layout.textColor);
    // A label with no text yet is sized when it gets some: measuring it now would load its font
    // before the first paint, for a label that stays hidden until then.
    if (!layout.caption.empty()) {
        SetLabelText(label, Utf8(layout.caption));
    }
}

void TForm1::SetLabelText(QLabel& label, const QString& text) {
    label.setText(text);
    // Labels size themselves to their text, anchored at their top-left corner.
    label.adjustSize();
}

void TForm1::FormPaint(const QRegion& dirty) {
    // The labels come on top of this.
    QPainter painter(this);
    background_.Draw(painter, Image1->height(), size(), dirty, palette().window());
}

void TForm1::paintEvent(QPaintEvent* event) {
    FormPaint(event->region());
    if (!playingTextsReady_) {
        playingTextsReady_ = true;
        // Once this paint is on its way to the screen and nothing else waits: not before it.
        connect(
            QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] { QCoreApplication::postEvent(this, new QEvent(PrepareTextsEvent)); },
            Qt::SingleShotConnection);
    }
}

void TForm1::PreparePlayingTexts() {
    // Every character the score and the seconds can show.
    const QString sample = Utf8(ScoreCaption(-1234567890));
    for (std::size_t i = 0; i < Form1Controls.size(); ++i) {
        const ControlLayout& layout = Form1Controls.at(i);
        if (layout.kind != ControlKind::Label || layout.ShownAtStart()) {
            continue;
        }
        const QWidget& label = *controls_.at(i);
        QImage scratch(label.size(), QImage::Format_RGB32);
        QPainter painter(&scratch);
        painter.setFont(label.font());
        painter.drawText(scratch.rect(), Qt::AlignLeft | Qt::AlignTop, sample);
    }
}

void TForm1::Button11Click() {
    ReportFocus();
    session_->Click(IndexOf(Control::Button11));
}

void TForm1::Button1Click(std::size_t sender) {
    ReportFocus();
    session_->Click(sender);
}

void TForm1::Timer1Timer() {
    ReportFocus();
    session_->TimerWoke();
}

QWidget* TForm1::ControlWidget(std::size_t control) {
    return control == Form1Itself ? this : controls_.at(control);
}

void TForm1::Show(std::size_t control) {
    ControlWidget(control)->show();
}

void TForm1::Hide(std::size_t control) {
    ControlWidget(control)->hide();
}

void TForm1::SetText(std::size_t control, const std::string& text) {
    if (auto* label = qobject_cast<QLabel*>(ControlWidget(control))) {
        SetLabelText(*label, QString::fromStdString(text));
    }
}

void TForm1::SetSquareColor(ColorValue color) {
    Panel1->SetColor(QtColor(color));
}

void TForm1::SetFocus(std::size_t control) {
    ControlWidget(control)->setFocus(focusReason_);
}

bool TForm1::ArmTimer(std::chrono::milliseconds delay) {
    if (StartTimer1(static_cast<int>(delay.count()))) {
        return true;
    }
    // Qt may still count a refused timer as running.
    Timer1->stop();
    return false;
}

bool TForm1::StartTimer1(int milliseconds) {
    Timer1->start(milliseconds);
    // Qt refuses a timer with no more than a warning, leaving timerId() at 0 while isActive()
    // claims the timer runs.
    return Timer1->timerId() > 0;
}

void TForm1::StopTimer() {
    Timer1->stop();
}

void TForm1::OpenBox(BoxIcon /*icon*/, const std::string& /*text*/) {
    // The box is the session's last one. A modal box runs an event loop of its own until it is
    // dismissed: it opens once the game's step is over, from the window's own queue.
    QCoreApplication::postEvent(this, new QEvent(ShowBoxEvent));
}

void TForm1::customEvent(QEvent* event) {
    if (event->type() == ShowBoxEvent) {
        ShowNextBox();
    } else if (event->type() == PrepareTextsEvent) {
        PreparePlayingTexts();
    }
}

void TForm1::ShowNextBox() {
    const QPointer<TForm1> self(this);
    // A box the game opens meanwhile shows over this one, from inside its loop.
    boxes_.ShowOpened(
        session_->Boxes(),
        [this, &self](const Box& box) {
            ExecBox(box.icon, Utf8(box.text));
            return self != nullptr;
        },
        [this] {
            ReportFocus();
            session_->BoxDismissed();
        });
}

void TForm1::ExecBox(BoxIcon icon, const QString& text) {
    if (icon == BoxIcon::Error) {
        ShowError(text);
    } else {
        ShowMessage(text);
    }
}

void TForm1::ReportFocus() {
    // The window's own focus, which Qt keeps even while the window is inactive.
    const QWidget* focus = focusWidget();
    if (focus == nullptr || focus == ControlWidget(session_->Focused())) {
        return;
    }
    // The window itself is none of the controls: it is Form1Itself, past their end.
    session_->FocusMoved(static_cast<std::size_t>(
        std::find(controls_.begin(), controls_.end(), focus) - controls_.begin()));
}

void TForm1::PassKeyOn(KeyCap cap, Modifiers held) {
    ReportFocus();
    const QScopedValueRollback reason(focusReason_, WalkReason(cap, held));
    session_->Press(cap, held);
}

bool TForm1::focusNextPrevChild(bool /*next*/) {
    // The game moves the focus, never Qt: Tab reaches the game through the event filter.
    return true;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // Each key goes to the window before the control with the focus sees it, Tab included, which
    // Qt would otherwise turn into its own focus walk.
    const bool press = event->type() == QEvent::KeyPress;
    // A key the control ignores goes on to the window: it is filtered once, where it arrives.
    if ((!press && event->type() != QEvent::KeyRelease) || watched != focusWidget()) {
        return QWidget::eventFilter(watched, event);
    }
    const auto& keyEvent = *static_cast<QKeyEvent*>(event);
    const std::optional<Press> taken = PressOf(keyEvent);
    // Space clicks when it is let go, as on any push button, which shows itself held down
    // meanwhile; every other key acts as it goes down, and the control never sees it.
    const bool space = taken && taken->cap == KeyCap::Space;
    if (!taken || press == space || (space && keyEvent.isAutoRepeat())) {
        return QWidget::eventFilter(watched, event);
    }
    PassKeyOn(taken->cap, taken->held);
    return !space;
}

} // namespace pintaro
