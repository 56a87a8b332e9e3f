// The message boxes: their look, how they close, and that the event loop runs on beneath them.
#include "qt/form1.h"
#include "qt/message_box.h"
#include "tests/qt/box_script.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace pintaro::testing {

// Opens the program's message and error boxes for real and checks what a player would see and how
// a box is dismissed. Because ShowMessage and ShowError come back after the box has closed, a test
// first hands a BoxScript the actions to run while the box is open, then shows the box, and last
// checks what was collected. The text and the way of closing vary by test; the script has to
// outlive the call that opens the box.
class MessageBoxTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setApplicationDisplayName(Utf8(ApplicationTitle)); }

    void looksAsItShould_data() {
        QTest::addColumn<bool>("error");
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::newRow("message") << false << QMessageBox::NoIcon;
        QTest::newRow("error") << true << QMessageBox::Critical;
    }

    void looksAsItShould() {
        QFETCH(bool, error);
        QFETCH(QMessageBox::Icon, icon);
        // An active window in a corner: the box still goes to the middle of the screen.
        QWidget owner;
        owner.setGeometry(0, 0, 300, 200);
        owner.show();
        QVERIFY(QTest::qWaitForWindowActive(&owner, EventCeilingMs));
        // Holds copies, since the box can be read only while it is open. The checks wait until it
        // has closed: a QVERIFY failing inside the lambda would leave just the lambda, before the
        // key press that ends the box. The defaults for modality, role and plainText differ from
        // the expected values, so a lambda that never ran is noticed.
        struct Seen {
            QString title;
            QMessageBox::Icon icon = QMessageBox::NoIcon;
            QString shownText;
            bool plainText = false;
            QStringList buttons;
            bool defaultAndEscape = false;
            Qt::WindowModality modality = Qt::NonModal;
            QRect frame;
            QRect screen;
            QAccessible::Role role = QAccessible::NoRole;
        } seen;
        BoxScript script;
        script.OnBox([&](QMessageBox& box) {
            seen.title = box.windowTitle();
            seen.icon = box.icon();
            // What the player reads is the label's text, laid out on its lines.
            for (const QLabel* label : box.findChildren<QLabel*>()) {
                // Qt gives this object name to the label with the box's text, which tells it from
                // other labels such as the icon's. If no label has it, shownText stays empty and
                // the comparison fails.
                if (label->objectName() == "qt_msgbox_label") {
                    seen.shownText = label->text();
                    seen.plainText = label->textFormat() == Qt::PlainText;
                }
            }
            for (QAbstractButton* button : box.buttons()) {
                seen.buttons << button->text().remove('&');
            }
            // The size is tested first, so front() is not reached on an empty list.
            seen.defaultAndEscape =
                box.buttons().size() == 1 &&
                box.defaultButton() == qobject_cast<QPushButton*>(box.buttons().front()) &&
                box.escapeButton() == box.buttons().front();
            seen.modality = box.windowModality();
            seen.frame = box.frameGeometry();
            seen.screen = box.screen()->availableGeometry();
            seen.role = QAccessible::queryAccessibleInterface(&box)->role();
            testing::Press(box, Qt::Key_Return);
        });
        // The tags must reach the label untouched and be taken as plain text; read as rich text
        // they would vanish and set 150 in bold.
        const QString text = "Fini !\nScore Final : <b>150</b> Pts";
        if (error) {
            ShowError(text);
        } else {
            ShowMessage(text);
        }
        QVERIFY(script.Finished());
        QCOMPARE(seen.title, QString("Pintaro"));
        QCOMPARE(seen.icon, icon);
        QCOMPARE(seen.shownText, text);
        QVERIFY(seen.plainText);
        QCOMPARE(seen.buttons, QStringList("OK"));
        QVERIFY(seen.defaultAndEscape);
        QCOMPARE(seen.modality, Qt::ApplicationModal);
        QCOMPARE(seen.role, QAccessible::AlertMessage);
        // Both centres are doubled to stay in whole numbers, and a difference of 1 allows for
        // rounding. A box 301 wide on a screen 800 wide at 0 may have its left edge at 249 (498 +
        // 301 - 800 = -1) or at 250 (+1).
        QVERIFY2(std::abs(2 * seen.frame.left() + seen.frame.width() - 2 * seen.screen.left() -
                          seen.screen.width()) <= 1 &&
                     std::abs(2 * seen.frame.top() + seen.frame.height() - 2 * seen.screen.top() -
                              seen.screen.height()) <= 1,
                 qPrintable(QString("box %1,%2 %3x%4")
                                .arg(seen.frame.left())
                                .arg(seen.frame.top())
                                .arg(seen.frame.width())
                                .arg(seen.frame.height())));
    }

    // A way is a Qt key code, except 0 and 1, which lie below the lowest key code and so are free
    // to mean the close box and the mouse click.
    void closesOnEveryWayOfDismissing_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Space on OK") << int(Qt::Key_Space);
        QTest::newRow("close box") << 0;
        QTest::newRow("click on OK") << 1;
    }

    void closesOnEveryWayOfDismissing() {
        QFETCH(int, way);
        BoxScript script;
        script.OnBox([way](QMessageBox& box) {
            if (way == 0) {
                box.windowHandle()->close();
            } else if (way == 1) {
                QAbstractButton* ok = box.buttons().front();
                QTest::mouseClick(box.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                  ok->mapTo(&box, ok->rect().center()));
            } else {
                testing::Press(box, static_cast<Qt::Key>(way));
            }
        });
        ShowMessage("Juste !");
        QVERIFY(script.Finished());
        QCOMPARE(script.Texts(), QStringList("Juste !"));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void timersRunWhileItIsOpen() {
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(5);
        BoxScript script;
        // The first action leaves the box open, so ShowMessage can return normally only after the
        // timer has fired five times beneath it.
        script.OnBox([](QMessageBox& /*box*/) {})
            .When([&] { return ticks >= 5; },
                  [] { testing::Press(*QApplication::activeModalWidget(), Qt::Key_Return); });
        ShowMessage("Faux !");
        QVERIFY(!script.TimedOut());
        QVERIFY(ticks >= 5);
    }
};

} // namespace pintaro::testing

QTEST_MAIN(pintaro::testing::MessageBoxTest)
#include "message_box_test.moc"
