// The browser's entry: builds the page and runs its event loop for as long as the page is open.
#include "web/form1.h"

int main() {
    // The one page, from its creation to the end of the run.
    static pintaro::TForm1 Form1;
    Form1.Run();
}
