// The game's one window: its controls, and their wiring to the rules.
#pragma once

#include "game/game.h"
#include "game/window.h"
#include "qt/tiled_background.h"

#include <QRandomGenerator>
#include <QWidget>

#include <array>

class QLabel;
class QPushButton;
class QTimer;

namespace pintaro {

class ColorSquare;
class PushButton;

// The window's caption, which is also the application's title and so every message box's.
inline constexpr char ApplicationTitle[] = "Pintaro";

class TForm1 : public QWidget, public GameWindow {
    Q_OBJECT

  public:
    TForm1();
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
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void FormCreate();
    void FormPaint(const QRegion& dirty);
    void Button11Click();
    void Button1Click(const QPushButton& sender);
    void Timer1Timer();

    QLabel* AddLabel(const char* name, const QString& text, const QFont& font, const QColor& color,
                     QPoint topLeft);
    static void SetLabelText(QLabel& label, const QString& text);
    PushButton* AddButton(const char* name, const QString& text, int pixelSize,
                          const QRect& geometry);
    PushButton* AddColorButton(const char* name, int colorIndex);
    QWidget* ControlWidget(Control control) const;
    void MoveFocus(int step);

    QLabel* Label1;
    QLabel* Image1;
    QLabel* Label2;
    QLabel* Label3;
    ColorSquare* Panel1;
    PushButton* Button11;
    QTimer* Timer1;
    // The square and the buttons, in the order the arrow keys walk through them.
    std::array<QWidget*, ColorCount + 2> tabOrder_{};

    Game game_{*this};
    QRandomGenerator random_;
    TiledBackground background_;
};

// The one main window, from its creation to the end of the run.
extern TForm1* Form1;

} // namespace pintaro
