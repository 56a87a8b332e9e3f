// The browser's entry: builds the page and runs its event loop for as long as the page is open.
#include "web/form1.h"

int main() {
    static pintaro::TForm1 form;
    form.Run();
}
