// The browser's entry: builds the page and returns, the runtime kept alive; from then on the
// browser's events drive the game.
#include "web/form1.h"

namespace pintaro {

TForm1& ThePage() {
    static TForm1 form;
    return form;
}

} // namespace pintaro

int main() {
    pintaro::ThePage();
}
