// Saves the picture of another program's X window, given its id, as a PNG file.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    QTextStream errors(stderr);
    if (arguments.size() != 3) {
        errors << "usage: grab_window WINDOW-ID OUTPUT.png\n";
        return 2;
    }
    bool isNumber = false;
    // Base 0 takes the base from the prefix: 0x20 and 32 both give 32, while 010 gives 8.
    const WId window = arguments.at(1).toULongLong(&isNumber, 0);
    if (!isNumber) {
        errors << "not a window id: " << arguments.at(1) << '\n';
        return 2;
    }
    const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(window);
    // A null picture is never saved, so a failed grab creates no file. Naming PNG fixes the format
    // whatever extension the path has.
    if (picture.isNull() || !picture.save(arguments.at(2), "PNG")) {
        errors << "could not grab window " << arguments.at(1) << " into " << arguments.at(2)
               << '\n';
        return 1;
    }
    return 0;
}
