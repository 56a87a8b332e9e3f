// What the window repaints when the rules rewrite a label: the texture behind the label's old and
// new extent, so that no trace of the old text stays, and nothing more.
#include "tests/qt/form_fixture.h"
#include "tests/qt/paint_regions.h"

namespace pintaro::testing {

class Form1Repaint : public QObject, FormFixture {
    Q_OBJECT

  private slots:
    void init() {
        OpenForm();
        Click(Button("Button11"));
        // Lets the start's own repaints go by before anything is recorded; on a loaded machine
        // some may still be pending after the wait: they are painted now, not during the test.
        QTest::qWait(50);
        Form1->repaint();
    }
    void cleanup() { CloseForm(); }

    void labelChangeRepaintsItsOldAndNewExtentOnly_data() {
        QTest::addColumn<Control>("control");
        QTest::addColumn<QString>("labelName");
        QTest::addColumn<QString>("text");
        QTest::newRow("score grows") << Control::Label2 << "Label2"
                                     << "Score : 1000 Pts";
        QTest::newRow("score shrinks") << Control::Label2 << "Label2"
                                       << "Score : 0";
        QTest::newRow("score goes negative") << Control::Label2 << "Label2"
                                             << "Score : -50 Pts";
        QTest::newRow("seconds lose a digit") << Control::Label3 << "Label3"
                                              << "9";
        QTest::newRow("seconds keep their width") << Control::Label3 << "Label3"
                                                  << "101";
    }
    void labelChangeRepaintsItsOldAndNewExtentOnly() {
        QFETCH(Control, control);
        QFETCH(QString, labelName);
        QFETCH(QString, text);
        const QLabel& label = Label(qPrintable(labelName));
        const QRect before = label.geometry();
        PaintRegions window(*Form1);

        Form1->SetText(IndexOf(control), text.toStdString());
        QCOMPARE(label.text(), text);
        const QRegion extent = QRegion(before) + label.geometry();
        QTRY_VERIFY(!window.Painted().isEmpty());
        QTest::qWait(50); // any later repaint of the same change would be recorded too

        QCOMPARE(window.Painted(), extent);
    }
};

} // namespace pintaro::testing

QTEST_MAIN(pintaro::testing::Form1Repaint)
#include "form1_repaint_test.moc"
