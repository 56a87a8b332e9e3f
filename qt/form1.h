// The game's one window: its controls, which show what the game session decides, and the
// player's and the system's events passed on to it.
#pragma once

#include "game/form1_layout.h"
#include "game/keyboard.h"
#include "game/modal_boxes.h"
#include "game/session.h"
#include "qt/conversions.h"
#include "qt/tiled_background.h"

#include <QString>
#include <QWidget>

#include <array>

class QLabel;
class QTimer;

namespace pintaro {

class ColorSquare;
class PushButton;

class TForm1 : public QWidget, public FormEffects {
    Q_OBJECT

  public:
    // The bare window; FormCreate gives it its controls and its game.
    TForm1();
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;
    TForm1(TForm1&&) = delete;
    TForm1& operator=(TForm1&&) = delete;

    // What the game asks of the window.
    void Show(std::size_t control) override;
    void Hide(std::size_t control) override;
    void SetText(std::size_t control, const std::string& text) override;
    void SetSquareColor(ColorValue color) override;
    void SetFocus(std::size_t control) override;
    [[nodiscard]] bool ArmTimer(std::chrono::milliseconds delay) override;
    void StopTimer() override;
    void OpenBox(BoxIcon icon, const std::string& text) override;

    // Lays the window out as `session` starts it, the controls shown and the focus placed, and
    // from then on passes it the player's and the system's events. The session, made with this
    // window as its effects, must outlive the window's events.
    void FormCreate(Session& session);

  protected:
    // Arms Timer1 to wake once, `milliseconds` from now; false when the system refuses a timer.
    virtual bool StartTimer1(int milliseconds);
    // Shows a box and returns once the player has dismissed it; other events go on meanwhile.
    virtual void ExecBox(BoxIcon icon, const QString& text);
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void customEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void FormPaint(const QRegion& dirty);
    void Button11Click();
    void Button1Click(std::size_t sender);
    void Timer1Timer();
    // Tells the game where Qt moved the focus itself, as a click on a button does, if it did;
    // before each event, since Qt moves it silently in a window that is not active.
    void ReportFocus();
    // Hands the game a key the window takes, with the modifiers held.
    void PassKeyOn(KeyCap cap, Modifiers held);
    // Shows the boxes the game opened that are not on screen yet, and tells the game as the
    // player dismisses them.
    void ShowNextBox();
    // Loads the fonts of the labels a game shows, and draws their characters once, so that the
    // first start finds them ready rather than loading them while the player waits; the start-up
    // does not wait for them either, as the window is already on screen.
    void PreparePlayingTexts();

    QWidget* AddControl(const ControlLayout& layout, std::size_t index);
    static void SetUpLabel(QLabel& label, const ControlLayout& layout);
    static void SetLabelText(QLabel& label, const QString& text);
    // The control's widget, or the window itself for Form1Itself.
    [[nodiscard]] QWidget* ControlWidget(std::size_t control);

    // In the order of the window's description.
    std::array<QWidget*, Form1Controls.size()> controls_{};
    QWidget* Image1 = nullptr;
    ColorSquare* Panel1 = nullptr;
    // Sleeps until the game next needs waking, one shot at a time.
    QTimer* Timer1;
    TiledBackground background_;
    // Which of the game's open boxes are on screen; the rest are still to show.
    ModalBoxes boxes_;
    // Why the focus moves while a key is handled: a walk by the keys shows the focus frame, as
    // Qt's own Tab does.
    Qt::FocusReason focusReason_ = Qt::OtherFocusReason;
    bool playingTextsReady_ = false;
    // The game, which whoever made the window owns; set by FormCreate.
    Session* session_ = nullptr;
};

// The one main window, from its creation to the end of the run.
extern TForm1* Form1;

} // namespace pintaro
