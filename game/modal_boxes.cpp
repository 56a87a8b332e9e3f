// Late boxes shown over the ones up, dismissals reported last-opened first.
#include "game/modal_boxes.h"

namespace pintaro {

void ModalBoxes::ShowOpened(const std::vector<Box>& open, const RunBox& run,
                            const std::function<void()>& dismissed) {
    ShowFrom(open, run, dismissed);
}

bool ModalBoxes::ShowFrom(const std::vector<Box>& open, const RunBox& run,
                          const std::function<void()>& dismissed) {
    while (onScreen_ < open.size()) {
        // A copy: the session's list changes while the box is up.
        const Box box = open.at(onScreen_++);
        // One opened in the last moment, that had no time to show before this one closed, shows
        // now and is dismissed first: the session hears of dismissals last-opened first. Once
        // the window is gone, nothing here may be touched.
        if (!run(box) || !ShowFrom(open, run, dismissed)) {
            return false;
        }
        --onScreen_;
        dismissed();
    }
    return true;
}

} // namespace pintaro
