// The game's one window: its controls, and their wiring to the rules.
#pragma once

#include "game/countdown.h"
#include "game/form1_layout.h"
#include "game/game.h"
#include "game/keyboard.h"
#include "game/window.h"
#include "qt/tiled_background.h"

#include <QRandomGenerator>
#include <QString>
#include <QWidget>

#include <array>
#include <string_view>

class QLabel;
class QPushButton;
class QTimer;

namespace pintaro {

class ColorSquare;
class PushButton;

// The game's own texts, which are UTF-8, as Qt takes them.
inline QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class TForm1 : public QWidget, public GameWindow {
    Q_OBJECT

  public:
    // The countdown reads `clock`, which must outlive the window.
    explicit TForm1(const MonotonicClock& clock = SystemClock());
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;
    TForm1(TForm1&&) = delete;
    TForm1& operator=(TForm1&&) = delete;

    void Show(Control control) override;
    void Hide(Control control) override;
    void SetCaption(Control label, const std::string& text) override;
    void SetSquareColor(ColorValue color) override;
    void SetTimerEnabled(bool enabled) override;
    void ShowMessage(const std::string& text) override;
    int Random(int bound) override;

  protected:
    // Arms Timer1 to wake once, `milliseconds` from now; false when the system refuses a timer.
    virtual bool StartTimer1(int milliseconds);
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void FormCreate();
    void FormPaint(const QRegion& dirty);
    void Button11Click();
    void Button1Click(const QPushButton& sender);
    // One second of the game: the rules count it down.
    void Timer1Timer();
    // Timer1 woke: the seconds due since the start are counted, and it sleeps until the next.
    void Timer1Woke();
    // Sets Timer1 to wake when the next second is due; a refusal stops the countdown, reported.
    void ArmTimer1();

    QWidget* AddControl(const ControlLayout& layout);
    PushButton* AddButton(const ControlLayout& layout);
    static void SetUpLabel(QLabel& label, const ControlLayout& layout);
    static void SetLabelText(QLabel& label, const QString& text);
    [[nodiscard]] QWidget* ControlWidget(Control control) const;
    // Moves the focus as `key` does, from wherever it is now.
    void WalkFocus(Key key);

    // In the order of the window's description.
    std::array<QWidget*, Form1Controls.size()> controls_{};
    QWidget* Image1 = nullptr;
    ColorSquare* Panel1 = nullptr;
    // Sleeps until the next second is due, one shot at a time.
    QTimer* Timer1;

    Countdown countdown_;
    Game game_{*this};
    QRandomGenerator random_;
    TiledBackground background_;
};

// The one main window, from its creation to the end of the run.
extern TForm1* Form1;

} // namespace pintaro
