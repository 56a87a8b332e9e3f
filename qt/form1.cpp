// The main window: controls laid out for 96 dpi, events passed on to the rules.
#include "qt/form1.h"

#include "qt/color_square.h"
#include "qt/message_box.h"
#include "qt/push_button.h"

#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QTime>
#include <QTimer>

#include <algorithm>

namespace pintaro {

TForm1* Form1 = nullptr;

namespace {

constexpr QSize ClientSize(688, 493);
constexpr QColor Cream(255, 251, 240);
constexpr int TickMilliseconds = 1000;
// The colour buttons stand in one column, one every 40 pixels.
constexpr QRect FirstColorButton(568, 40, 85, 35);
constexpr int ColorButtonStep = 40;
constexpr int ColorButtonPixelSize = 19;
constexpr char ComicSans[] = "Comic Sans MS";
constexpr char Arial[] = "Arial";

// The window was designed with two Windows fonts that Debian lacks. Liberation Sans has Arial's
// metrics; Comic Neue is the nearest free cousin of Comic Sans, a little narrower and shorter.
void SubstituteFonts() {
    QFont::insertSubstitution(ComicSans, "Comic Neue");
    QFont::insertSubstitution(Arial, "Liberation Sans");
}

QFont MakeFont(const char* family, int pixelSize, bool bold) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

TForm1::TForm1()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint) {
    Form1 = this;
    SubstituteFonts();
    setWindowTitle(ApplicationTitle);
    setFixedSize(ClientSize);
    QPalette cream = palette();
    cream.setColor(QPalette::Window, Cream);
    setPalette(cream);
    // FormPaint covers every pixel, with the tiles or failing them with the cream: a cream fill
    // by Qt first would double the cost of each repaint and never be seen.
    setAttribute(Qt::WA_OpaquePaintEvent);

    // Creation order is stacking order and, for the buttons, tab order.
    Label1 = AddLabel(
        "Label1",
        "Clique le plus vite sur le bouton correspondant à la couleur du carré au centre !",
        MakeFont(ComicSans, 15, true), Qt::black, {32, 8});
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(112, 216, 100, 100);
    Image1->hide();
    Label2 = AddLabel("Label2", {}, MakeFont(ComicSans, 15, true), Qt::black, {40, 64});
    Label2->hide();
    Label3 = AddLabel("Label3", {}, MakeFont(Arial, 20, true), Qt::red, {464, 64});
    Label3->hide();
    Panel1 = new ColorSquare(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(232, 144, 150, 150);
    Panel1->hide();
    tabOrder_.front() = Panel1;
    for (int i = 0; i < ColorCount - 1; ++i) {
        const QByteArray name = "Button" + QByteArray::number(i + 1);
        tabOrder_.at(static_cast<std::size_t>(i) + 1) = AddColorButton(name.constData(), i);
    }
    Button11 = AddButton("Button11", "Commencer !", 21, QRect(248, 216, 169, 57));
    connect(Button11, &QPushButton::clicked, this, &TForm1::Button11Click);
    tabOrder_.at(ColorCount) = Button11;
    tabOrder_.back() = AddColorButton("Button12", ColorCount - 1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(TickMilliseconds);
    // A coarse timer may run 5 % off on each tick; a game must last 100 seconds, not 95 or 105.
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);

    CentreOnScreen(*this);
    FormCreate();
}

TForm1::~TForm1() {
    if (Form1 == this) {
        Form1 = nullptr;
    }
}

QLabel* TForm1::AddLabel(const char* name, const QString& text, const QFont& font,
                         const QColor& color, QPoint topLeft) {
    auto* label = new QLabel(this);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette textColor = label->palette();
    textColor.setColor(QPalette::WindowText, color);
    label->setPalette(textColor);
    label->move(topLeft);
    // A label with no text yet is sized when it gets some: measuring it now would load its font
    // before the first paint, for a label that stays hidden until then.
    if (!text.isEmpty()) {
        SetLabelText(*label, text);
    }
    return label;
}

void TForm1::SetLabelText(QLabel& label, const QString& text) {
    label.setText(text);
    // Labels size themselves to their text, anchored at their top-left corner.
    label.adjustSize();
}

PushButton* TForm1::AddButton(const char* name, const QString& text, int pixelSize,
                              const QRect& geometry) {
    auto* button = new PushButton(text, this);
    button->setObjectName(name);
    button->setFont(MakeFont(ComicSans, pixelSize, false));
    button->setGeometry(geometry);
    return button;
}

PushButton* TForm1::AddColorButton(const char* name, int colorIndex) {
    // The caption comes from the colour table itself: answers are judged by comparing the two.
    PushButton* button = AddButton(
        name, QString::fromUtf8(ColorNames.at(static_cast<std::size_t>(colorIndex))),
        ColorButtonPixelSize, FirstColorButton.translated(0, colorIndex * ColorButtonStep));
    connect(button, &QPushButton::clicked, this, [this, button] { Button1Click(*button); });
    return button;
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

QWidget* TForm1::ControlWidget(Control control) const {
    switch (control) {
    case Control::Label2:
        return Label2;
    case Control::Label3:
        return Label3;
    case Control::Panel1:
        return Panel1;
    case Control::Button11:
        return Button11;
    }
    return nullptr;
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
    auto* target = qobject_cast<QLabel*>(ControlWidget(label));
    if (target == nullptr) {
        return;
    }
    SetLabelText(*target, QString::fromStdString(text));
}

void TForm1::SetSquareColor(ColorValue color) {
    Panel1->SetColor(QColor(RedOf(color), GreenOf(color), BlueOf(color)));
}

void TForm1::SetTimerEnabled(bool enabled) {
    if (!enabled) {
        Timer1->stop();
        return;
    }
    Timer1->start();
    // Qt refuses a timer with no more than a warning, leaving timerId() at 0 while isActive()
    // claims the timer runs.
    if (Timer1->timerId() <= 0) {
        Timer1->stop();
        ShowError("Pas assez de timers disponibles.");
    }
}

void TForm1::ShowMessage(const std::string& text) {
    pintaro::ShowMessage(QString::fromStdString(text));
}

int TForm1::Random(int bound) {
    return random_.bounded(bound);
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        MoveFocus(-1);
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        MoveFocus(1);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TForm1::MoveFocus(int step) {
    const auto* current = std::find(tabOrder_.cbegin(), tabOrder_.cend(), focusWidget());
    if (current == tabOrder_.cend()) {
        return; // the window itself has the focus: the arrows wait for Tab or a click
    }
    // Unlike Tab, the arrows pass over no control for not being a tab stop: they reach the square.
    const auto count = static_cast<int>(tabOrder_.size());
    int index = static_cast<int>(current - tabOrder_.cbegin());
    for (int tried = 1; tried < count; ++tried) {
        index = (index + step + count) % count;
        QWidget* next = tabOrder_.at(static_cast<std::size_t>(index));
        if (next->isVisible() && next->isEnabled()) {
            next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

} // namespace pintaro
