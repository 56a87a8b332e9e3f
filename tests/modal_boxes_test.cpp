// Boxes shown by a front end whose boxes run a modal loop: late ones shown, dismissals newest
// first.
#include "game/modal_boxes.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pintaro {
namespace {

// A front end's boxes over a session's list: what each box does while it is up, by its text.
class FakeBoxes {
  public:
    // While `text` is up, the session opens `opened`; the box's loop shows it from inside when
    // `showsInside`, else it is left for when `text` closes.
    void WhileUp(const std::string& text, const std::string& opened, bool showsInside) {
        whileUp_[text] = [this, opened, showsInside] {
            open.push_back({BoxIcon::None, opened});
            if (showsInside) {
                Show();
            }
        };
    }
    // The window goes away while `text` is up.
    void GoneWhileUp(const std::string& text) { goneWhileUp_ = text; }

    void Open(const std::string& text) { open.push_back({BoxIcon::None, text}); }
    void Show() {
        boxes_.ShowOpened(
            open,
            [this](const Box& box) {
                shown.push_back(box.text);
                if (const auto action = whileUp_.find(box.text); action != whileUp_.end()) {
                    action->second();
                }
                gone_ = gone_ || box.text == goneWhileUp_;
                return !gone_;
            },
            [this] {
                dismissed.push_back(open.back().text);
                open.pop_back();
            });
    }

    std::vector<Box> open;
    std::vector<std::string> shown;
    std::vector<std::string> dismissed;

  private:
    ModalBoxes boxes_;
    std::map<std::string, std::function<void()>> whileUp_;
    std::string goneWhileUp_;
    bool gone_ = false;
};

using Texts = std::vector<std::string>;

TEST(ModalBoxes, ShowsABoxAndReportsItsDismissal) {
    FakeBoxes boxes;
    boxes.Open("verdict");
    boxes.Show();
    EXPECT_EQ(boxes.shown, Texts({"verdict"}));
    EXPECT_EQ(boxes.dismissed, Texts({"verdict"}));
    EXPECT_TRUE(boxes.open.empty());
}

// A box the session opens while another is up shows over it from inside its loop, or, when its
// request came in behind the dismissal of the one below, once that one has closed; either way
// the session hears of it first.
TEST(ModalBoxes, ABoxOpenedWhileAnotherIsUpShowsAfterItAndIsDismissedFirst) {
    for (const bool showsInside : {true, false}) {
        SCOPED_TRACE(showsInside ? "shown inside" : "too late to show inside");
        FakeBoxes boxes;
        boxes.WhileUp("verdict", "final", showsInside);
        boxes.Open("verdict");
        boxes.Show();
        EXPECT_EQ(boxes.shown, Texts({"verdict", "final"}));
        EXPECT_EQ(boxes.dismissed, Texts({"final", "verdict"}));
        EXPECT_TRUE(boxes.open.empty());
    }
}

TEST(ModalBoxes, ABoxOpenedLaterShowsOnTheNextCallAndNoBoxShowsTwice) {
    FakeBoxes boxes;
    boxes.Open("first");
    boxes.Show();
    boxes.Show();
    boxes.Open("second");
    boxes.Show();
    EXPECT_EQ(boxes.shown, Texts({"first", "second"}));
    EXPECT_EQ(boxes.dismissed, Texts({"first", "second"}));
}

TEST(ModalBoxes, NothingIsReportedOnceTheWindowIsGone) {
    FakeBoxes boxes;
    boxes.WhileUp("verdict", "final", true);
    boxes.GoneWhileUp("final");
    boxes.Open("verdict");
    boxes.Show();
    EXPECT_EQ(boxes.shown, Texts({"verdict", "final"}));
    EXPECT_EQ(boxes.dismissed, Texts());
}

} // namespace
} // namespace pintaro
