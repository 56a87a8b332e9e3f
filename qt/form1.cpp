// The main window: the controls as the window's description lays them out, events passed on to
// the rules.
#include "qt/form1.h"

#include "qt/color_square.h"
#include "qt/message_box.h"
#include "qt/push_button.h"

#include <QFont>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QTime>
#include <QTimer>

namespace pintaro {

TForm1* Form1 = nullptr;

namespace {

// The window was designed with two Windows fonts that Debian lacks. Liberation Sans has Arial's
// metrics; Comic Neue is the nearest free cousin of Comic Sans, a little narrower and shorter.
void SubstituteFonts() {
    QFont::insertSubstitution(Utf8(ComicSansFace), "Comic Neue");
    QFont::insertSubstitution(Utf8(ArialFace), "Liberation Sans");
}

QColor QtColor(ColorValue color) {
    return {RedOf(color), GreenOf(color), BlueOf(color)};
}

void SetPaletteColor(QWidget& widget, QPalette::ColorRole role, ColorValue color) {
    QPalette palette = widget.palette();
    palette.setColor(role, QtColor(color));
    widget.setPalette(palette);
}

QFont QtFont(const TextFont& font) {
    QFont qtFont(Utf8(font.face));
    qtFont.setPixelSize(font.pixelSize);
    qtFont.setBold(font.bold);
    return qtFont;
}

} // namespace

TForm1::TForm1(const MonotonicClock& clock)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      Timer1(new QTimer(this)), countdown_(clock) {
    Form1 = this;
    setObjectName(Utf8(WindowFocus));
    SubstituteFonts();
    setWindowTitle(Utf8(ApplicationTitle));
    setFixedSize(ClientWidth, ClientHeight);
    SetPaletteColor(*this, QPalette::Window, Cream);
    // FormPaint covers every pixel, with the tiles or failing them with the cream: a cream fill
    // by Qt first would double the cost of each repaint and never be seen.
    setAttribute(Qt::WA_OpaquePaintEvent);

    // Creation order is stacking order and, for the buttons, the focus chain's order.
    for (std::size_t i = 0; i < Form1Controls.size(); ++i) {
        controls_.at(i) = AddControl(Form1Controls.at(i));
    }
    Image1 = controls_.at(IndexOfControl("Image1"));
    Panel1 = static_cast<ColorSquare*>(ControlWidget(Control::Panel1));

    Timer1->setObjectName("Timer1");
    Timer1->setSingleShot(true);
    // A coarse timer may wake 5 % off; the seconds would show late.
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Woke);

    CentreOnScreen(*this);
    FormCreate();
}

TForm1::~TForm1() {
    if (Form1 == this) {
        Form1 = nullptr;
    }
}

QWidget* TForm1::AddControl(const ControlLayout& layout) {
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
        control = AddButton(layout);
        break;
    }
    control->setObjectName(Utf8(layout.name));
    const Rect& bounds = layout.bounds;
    control->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
    if (layout.font) {
        control->setFont(QtFont(*layout.font));
    }
    if (layout.kind == ControlKind::Label) {
        SetUpLabel(*static_cast<QLabel*>(control), layout);
    }
    if (!layout.shownAtStart) {
        control->hide();
    }
    return control;
}

PushButton* TForm1::AddButton(const ControlLayout& layout) {
    // A colour button's caption is the colour table's name: answers are judged by comparing the
    // two.
    auto* button = new PushButton(Utf8(layout.caption), this);
    if (layout.colorIndex) {
        connect(button, &QPushButton::clicked, this, [this, button] { Button1Click(*button); });
    } else {
        connect(button, &QPushButton::clicked, this, &TForm1::Button11Click);
    }
    return button;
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

void TForm1::FormCreate() {
    random_.seed(static_cast<quint32>(QTime::currentTime().msecsSinceStartOfDay()));
}

void TForm1::FormPaint(const QRegion& dirty) {
    // The labels come on top of this.
    QPainter painter(this);
    background_.Draw(painter, Image1->height(), size(), dirty, palette().window());
}

void TForm1::paintEvent(QPaintEvent* event) {
    FormPaint(event->region());
}

void TForm1::Button11Click() {
    game_.Button11Click();
}

void TForm1::Button1Click(const QPushButton& sender) {
    game_.Button1Click(sender.text().toStdString());
}

void TForm1::Timer1Timer() {
    game_.Timer1Timer();
}

void TForm1::Timer1Woke() {
    countdown_.DeliverDueTicks([this] { Timer1Timer(); });
    if (countdown_.Running()) {
        ArmTimer1();
    }
}

void TForm1::ArmTimer1() {
    if (!StartTimer1(static_cast<int>(countdown_.UntilNextTick().count()))) {
        Timer1->stop();
        countdown_.Stop();
        ShowError("Pas assez de timers disponibles.");
    }
}

bool TForm1::StartTimer1(int milliseconds) {
    Timer1->start(milliseconds);
    // Qt refuses a timer with no more than a warning, leaving timerId() at 0 while isActive()
    // claims the timer runs.
    return Timer1->timerId() > 0;
}

QWidget* TForm1::ControlWidget(Control control) const {
    return controls_.at(IndexOfControl(NameOf(control)));
}

void TForm1::Show(Control control) {
    ControlWidget(control)->show();
}

void TForm1::Hide(Control control) {
    QWidget* widget = ControlWidget(control);
    // Qt would pass the focus on to the next button; it falls back to the window instead, where
    // the keys do nothing until Tab or a click puts it on a button again.
    if (focusWidget() == widget) {
        setFocus();
    }
    widget->hide();
}

void TForm1::SetCaption(Control label, const std::string& text) {
    if (auto* target = qobject_cast<QLabel*>(ControlWidget(label))) {
        SetLabelText(*target, QString::fromStdString(text));
    }
}

void TForm1::SetSquareColor(ColorValue color) {
    Panel1->SetColor(QtColor(color));
}

void TForm1::SetTimerEnabled(bool enabled) {
    countdown_.Stop();
    Timer1->stop();
    if (enabled) {
        countdown_.Start();
        ArmTimer1();
    }
}

void TForm1::ShowMessage(const std::string& text) {
    pintaro::ShowMessage(QString::fromStdString(text));
}

int TForm1::Random(int bound) {
    return random_.bounded(bound);
}

bool TForm1::focusNextPrevChild(bool next) {
    WalkFocus(next ? Key::Tab : Key::ShiftTab);
    return true;
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    // The buttons leave the arrow keys to the window.
    static const QHash<int, Key> arrows{{Qt::Key_Left, Key::Left},
                                        {Qt::Key_Up, Key::Up},
                                        {Qt::Key_Right, Key::Right},
                                        {Qt::Key_Down, Key::Down}};
    if (const auto arrow = arrows.constFind(event->key()); arrow != arrows.cend()) {
        WalkFocus(*arrow);
    } else {
        QWidget::keyPressEvent(event);
    }
}

void TForm1::WalkFocus(Key key) {
    const Phase phase = ControlWidget(Control::Button11)->isHidden() ? Phase::Playing : Phase::Idle;
    // The window itself goes by the name that stands for it.
    const QWidget* focus = focusWidget() != nullptr ? focusWidget() : this;
    const std::string focused = focus->objectName().toStdString();
    const std::string_view target = PressKey(phase, focused, key).focusAfter;
    if (target == focused) {
        return;
    }
    const bool forward = key == Key::Tab || key == Key::Right || key == Key::Down;
    controls_.at(IndexOfControl(target))
        ->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

} // namespace pintaro
