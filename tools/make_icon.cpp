// Writes the application icon files into the folder named on the command line, and the web page's
// favicon and install icons into its web/ folder.
#include "tools/stripe_icon.h"

#include <QDir>
#include <QSaveFile>

#include <cstdio>

namespace {

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QImage icon = pintaro::StripeIcon(pintaro::IconSize);
    const bool written =
        WriteFile(folder.filePath("pintaro.ico"), pintaro::IcoFile(icon)) &&
        icon.save(folder.filePath("pintaro.png")) &&
        pintaro::StripeIcon(pintaro::ThemeIconSize).save(folder.filePath("pintaro-128.png")) &&
        WriteFile(folder.filePath("web/favicon.ico"),
                  pintaro::IcoFile(pintaro::StripeIcon(pintaro::FaviconSize))) &&
        pintaro::StripeIcon(pintaro::WebIconSize).save(folder.filePath("web/pintaro-192.png")) &&
        pintaro::StripeIcon(pintaro::LargeWebIconSize).save(folder.filePath("web/pintaro-512.png"));
    if (!written) {
        std::fprintf(stderr, "%s: cannot write the icons into %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
