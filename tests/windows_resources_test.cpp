// The Windows resources as the MinGW resource compiler builds them: icon, manifest, version record.
#include "tests/little_endian.h"
#include "tests/qt_file.h"
#include "tests/qt_printing.h"

#include <QDomDocument>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace pintaro {
namespace {

using testing::AlignTo4;
using testing::LittleEndian;

// Decodes a compiled .res file with Qt types and compares its icon, version record and manifest
// with fixed expected values. The fixture fills `resources` through ReadResFile before each test
// body, and the tests pick their entry with Find, which may give null and is therefore checked
// first. ReadVersionNode turns the version record into a tree of nodes. The manifest goes to
// QDomDocument, once without and once with namespace processing, because each mode shows something
// the other does not.
constexpr int IconType = 3;
constexpr int VersionType = 16;
constexpr int GroupIconType = 14;
constexpr int ManifestType = 24;
constexpr int EnglishUnitedStates = 0x0409;
constexpr int French = 0x040C;

// A type or a name in a resource header: "#12" for a number, the text itself for a string.
QString ReadIdentifier(const LittleEndian& res, qsizetype offset, qsizetype* end) {
    // 0xFFFF announces a number in the next unit, so the identifier takes four bytes; any other
    // value is the first character of a string. `end` receives the place where the next field is
    // read.
    if (res.U16(offset) == 0xFFFF) {
        *end = offset + 4;
        return QStringLiteral("#%1").arg(res.U16(offset + 2));
    }
    return res.Utf16z(offset, end);
}

struct Resource {
    QString type;
    QString name;
    int language;
    QByteArray data;
};

// Steps from entry to entry by header size plus data size, rounded up to a multiple of four. The
// header size includes the two size fields themselves: 32 header bytes and 10 data bytes from
// offset 32 end at 74, and the next entry is at 76. Empty input gives an empty list.
std::vector<Resource> ReadResFile(const QByteArray& bytes) {
    const LittleEndian res(bytes);
    std::vector<Resource> resources;
    qsizetype offset = 0;
    while (offset < res.Size()) {
        const std::uint32_t dataSize = res.U32(offset);
        const std::uint32_t headerSize = res.U32(offset + 4);
        qsizetype at = 0;
        const QString type = ReadIdentifier(res, offset + 8, &at);
        const QString name = ReadIdentifier(res, at, &at);
        at = AlignTo4(at);
        // After the aligned identifiers come a four-byte data version and two bytes of flags,
        // hence the 6.
        const int language = res.U16(at + 6);
        // A .res file opens with an empty entry that only marks it as 32-bit.
        if (!(type == QLatin1String("#0") && dataSize == 0)) {
            resources.push_back({type, name, language, res.Slice(offset + headerSize, dataSize)});
        }
        offset = AlignTo4(offset + headerSize + dataSize);
    }
    return resources;
}

// Compares in the text form that ReadIdentifier produces, so type 16 is looked up as "#16". The
// result points into `resources` and must not be used after that vector changes.
const Resource* Find(const std::vector<Resource>& resources, int type) {
    for (const Resource& resource : resources) {
        if (resource.type == QStringLiteral("#%1").arg(type)) {
            return &resource;
        }
    }
    return nullptr;
}

// One node of a version record: a key, a binary or text value, and nodes below it.
struct VersionNode {
    QString key;
    QByteArray value;
    bool isText = false;
    std::vector<VersionNode> children;

    // An odd last byte is ignored, and only zeros at the end are removed; a zero inside the text
    // stays and would show up in a comparison.
    [[nodiscard]] QString Text() const {
        QString text;
        const LittleEndian units(value);
        for (qsizetype i = 0; i + 1 < value.size(); i += 2) {
            text.append(QChar(units.U16(i)));
        }
        while (text.endsWith(QChar(0))) {
            text.chop(1);
        }
        return text;
    }
};

// The node starts with three 16-bit fields, its length, value length and type, so the key is at 6.
// Key, value and each child are padded to a multiple of four, and the padding after a child is not
// part of its length, so the loop aligns after adding it.
VersionNode ReadVersionNode(const LittleEndian& data, qsizetype offset) {
    const qsizetype end = offset + data.U16(offset);
    const int valueLength = data.U16(offset + 2);
    VersionNode node;
    node.isText = data.U16(offset + 4) == 1;
    qsizetype at = 0;
    node.key = data.Utf16z(offset + 6, &at);
    at = AlignTo4(at);
    // Text values count UTF-16 units, binary values count bytes.
    const qsizetype valueBytes = node.isText ? 2 * valueLength : valueLength;
    node.value = data.Slice(at, valueBytes);
    for (at = AlignTo4(at + valueBytes); at < end; at = AlignTo4(at + data.U16(at))) {
        // Without this check a zero length would repeat the same offset forever. GoogleTest
        // reports the exception as a failure of the test.
        if (data.U16(at) == 0) {
            throw std::runtime_error("empty node in the version record");
        }
        node.children.push_back(ReadVersionNode(data, at));
    }
    return node;
}

// Each test gets its own fixture object, so the file is read and decoded again and no test sees
// another's changes.
class WindowsResources : public ::testing::Test {
  protected:
    std::vector<Resource> resources =
        ReadResFile(testing::ReadFileOrFail(QStringLiteral(PINTARO_RES_FILE)));
};

TEST_F(WindowsResources, HoldTheIconGroupTheIconTheVersionRecordAndTheManifestOnly) {
    // Repeated types are kept, so the comparison also proves that there is one entry of each type.
    std::multimap<QString, QString> found;
    for (const Resource& resource : resources) {
        found.emplace(resource.type, resource.name);
    }
    const std::multimap<QString, QString> expected = {
        {QStringLiteral("#3"), QStringLiteral("#1")},
        {QStringLiteral("#14"), QStringLiteral("MAINICON")},
        {QStringLiteral("#16"), QStringLiteral("#1")},
        {QStringLiteral("#24"), QStringLiteral("#1")},
    };
    EXPECT_EQ(found, expected);
}

TEST_F(WindowsResources, MainIconIsOne116PixelSquare24BitImageTakenFromTheIconFile) {
    const Resource* group = Find(resources, GroupIconType);
    const Resource* icon = Find(resources, IconType);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(icon, nullptr);
    const LittleEndian directory(group->data);
    EXPECT_EQ(directory.U16(2), 1) << "icon group";
    // Fatal, because the reads from offset 6 on need the record of a first image.
    ASSERT_EQ(directory.U16(4), 1) << "one image";
    EXPECT_EQ(directory.U8(6), 116) << "width";
    EXPECT_EQ(directory.U8(7), 116) << "height";
    EXPECT_EQ(directory.U16(10), 1) << "planes";
    EXPECT_EQ(directory.U16(12), 24) << "bits per pixel";
    EXPECT_EQ(directory.U32(14), static_cast<std::uint32_t>(icon->data.size()));
    EXPECT_EQ(QStringLiteral("#%1").arg(directory.U16(18)), icon->name);

    // The height in the bitmap header covers the colour rows and the mask rows together, 2 * 116 =
    // 232, while the directory above gives the visible 116.
    const LittleEndian bitmap(icon->data);
    EXPECT_EQ(bitmap.I32(4), 116);
    EXPECT_EQ(bitmap.I32(8), 2 * 116) << "colour rows and mask rows";
    EXPECT_EQ(bitmap.U16(14), 24);
    const QByteArray iconFile =
        testing::ReadFileOrFail(QStringLiteral(PINTARO_RESOURCES_DIR "/pintaro.ico"));
    // The first record of the .ico file holds the image's size at 14 and its file offset at 18.
    // The resource has a two-byte number at 18 instead, so the offset can only come from the file.
    const LittleEndian ico(iconFile);
    EXPECT_EQ(icon->data, ico.Slice(ico.U32(18), ico.U32(14)));
}

TEST_F(WindowsResources, VersionRecordIsFrenchWithFileVersion110AndProductVersionString100) {
    const Resource* version = Find(resources, VersionType);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->language, French);
    const VersionNode root = ReadVersionNode(LittleEndian(version->data), 0);
    EXPECT_EQ(root.key, QLatin1String("VS_VERSION_INFO"));

    const LittleEndian fixed(root.value);
    ASSERT_EQ(fixed.Size(), 52);
    EXPECT_EQ(fixed.U32(0), 0xFEEF04BDU) << "signature";
    // The fields lie one after another from offset 8, behind the signature and the structure
    // version: the first is read at 8, the subtype, with index 8, at 8 + 32 = 40.
    const std::vector<std::pair<const char*, std::uint32_t>> fixedFields = {
        {"file version, high", 0x00010001},
        {"file version, low", 0},
        {"product version, high", 0x00010001},
        {"product version, low", 0},
        {"flags mask", 0x3F},
        {"flags", 0},
        {"OS: 32-bit Windows", 0x4},
        {"type: application", 0x1},
        {"subtype", 0},
    };
    for (std::size_t i = 0; i < fixedFields.size(); ++i) {
        EXPECT_EQ(fixed.U32(8 + 4 * static_cast<qsizetype>(i)), fixedFields[i].second)
            << fixedFields[i].first;
    }

    ASSERT_EQ(root.children.size(), 2U);
    const VersionNode& stringInfo = root.children[0];
    EXPECT_EQ(stringInfo.key, QLatin1String("StringFileInfo"));
    ASSERT_EQ(stringInfo.children.size(), 1U);
    const VersionNode& table = stringInfo.children[0];
    // Language and code page in hexadecimal, 0x040C and 0x04E4 = 1252; the Translation value below
    // must give the same two numbers.
    EXPECT_EQ(table.key, QLatin1String("040C04E4")) << "French, code page 1252";
    std::map<QString, QString> strings;
    for (const VersionNode& entry : table.children) {
        EXPECT_TRUE(entry.isText) << entry.key.toStdString();
        strings.emplace(entry.key, entry.Text());
    }
    // A null QString equals an empty one, so QString() matches an entry whose text is empty. The
    // entry itself must still exist, as the maps are compared whole.
    const std::map<QString, QString> expected = {
        {QStringLiteral("CompanyName"), QStringLiteral("Pintaro developers")},
        {QStringLiteral("FileDescription"), QString()},
        {QStringLiteral("FileVersion"), QStringLiteral("1.1.0.0")},
        {QStringLiteral("InternalName"), QString()},
        {QStringLiteral("LegalCopyright"), QStringLiteral("Copyright © 2026 Pintaro developers")},
        {QStringLiteral("LegalTrademarks"), QString()},
        {QStringLiteral("OriginalFilename"), QString()},
        {QStringLiteral("ProductName"), QString()},
        {QStringLiteral("ProductVersion"), QStringLiteral("1.0.0.0")},
        {QStringLiteral("Comments"), QString()},
    };
    EXPECT_EQ(strings, expected);

    const VersionNode& varInfo = root.children[1];
    EXPECT_EQ(varInfo.key, QLatin1String("VarFileInfo"));
    ASSERT_EQ(varInfo.children.size(), 1U);
    EXPECT_EQ(varInfo.children[0].key, QLatin1String("Translation"));
    const LittleEndian translation(varInfo.children[0].value);
    ASSERT_EQ(translation.Size(), 4);
    EXPECT_EQ(translation.U16(0), French);
    EXPECT_EQ(translation.U16(2), 1252);
}

// elementsByTagName searches the whole subtree, so the tag must occur once at any depth below
// `parent`, not just among its children. With no match the null element returned can still be
// used: its text is empty and a nested search finds nothing, so a chain of calls fails without
// crashing.
QDomElement OnlyChild(const QDomElement& parent, const char* tag) {
    const QDomNodeList found = parent.elementsByTagName(QString::fromLatin1(tag));
    EXPECT_EQ(found.size(), 1) << tag;
    return found.isEmpty() ? QDomElement() : found.at(0).toElement();
}

// The attributes go into a map because their order in the node map is not fixed. An attribute that
// is not expected fails the comparison just as a missing one does.
void ExpectAttributes(const QDomElement& element, const std::map<QString, QString>& expected) {
    const QDomNamedNodeMap attributes = element.attributes();
    std::map<QString, QString> actual;
    for (int i = 0; i < attributes.size(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        actual.emplace(attribute.name(), attribute.value());
    }
    EXPECT_EQ(actual, expected);
}

TEST_F(WindowsResources, ManifestNamesTheProgramAndAsksForCommonControls6) {
    const Resource* manifest = Find(resources, ManifestType);
    ASSERT_NE(manifest, nullptr);
    EXPECT_EQ(manifest->name, QLatin1String("#1"));
    EXPECT_EQ(manifest->language, EnglishUnitedStates);

    QDomDocument document;
    // Without namespace processing xmlns stays an ordinary attribute, which is how the root's
    // namespace is read below.
    ASSERT_TRUE(document.setContent(manifest->data));
    const QDomElement assembly = document.documentElement();
    EXPECT_EQ(assembly.tagName(), QLatin1String("assembly"));
    EXPECT_EQ(assembly.attribute(QStringLiteral("xmlns")),
              QLatin1String("urn:schemas-microsoft-com:asm.v1"));
    EXPECT_EQ(assembly.attribute(QStringLiteral("manifestVersion")), QLatin1String("1.0"));

    // Direct children only: OnlyChild would also find the identity inside dependentAssembly and
    // count two.
    const QDomElement self = assembly.firstChildElement(QStringLiteral("assemblyIdentity"));
    ASSERT_FALSE(self.isNull());
    ExpectAttributes(self, {{QStringLiteral("type"), QStringLiteral("win32")},
                            {QStringLiteral("name"), QStringLiteral("Pintaro.ColourGame")},
                            {QStringLiteral("version"), QStringLiteral("1.0.0.0")},
                            {QStringLiteral("processorArchitecture"), QStringLiteral("x86")}});
    const QString description = OnlyChild(assembly, "description").text();
    EXPECT_FALSE(description.trimmed().isEmpty());
    EXPECT_FALSE(description.contains(QLatin1Char('\n'))) << "one line";

    const QDomElement dependent = OnlyChild(OnlyChild(assembly, "dependency"), "dependentAssembly");
    // If the element is missing, the null element has no attributes and the comparison fails, so
    // no check is needed before it.
    ExpectAttributes(dependent.firstChildElement(QStringLiteral("assemblyIdentity")),
                     {{QStringLiteral("type"), QStringLiteral("win32")},
                      {QStringLiteral("name"), QStringLiteral("Microsoft.Windows.Common-Controls")},
                      {QStringLiteral("version"), QStringLiteral("6.0.0.0")},
                      {QStringLiteral("processorArchitecture"), QStringLiteral("x86")},
                      {QStringLiteral("publicKeyToken"), QStringLiteral("6595b64144ccf1df")},
                      {QStringLiteral("language"), QStringLiteral("*")}});
}

// Each setting in its own namespace, as Windows reads them; an unknown namespace is ignored.
TEST_F(WindowsResources, ManifestDeclaresPerMonitorDpiAwarenessVersion2) {
    const Resource* manifest = Find(resources, ManifestType);
    ASSERT_NE(manifest, nullptr);
    QDomDocument document;
    // The second argument turns on namespace processing; without it namespaceURI() would be empty
    // for each element below.
    ASSERT_TRUE(document.setContent(manifest->data, true));
    const QDomElement application = OnlyChild(document.documentElement(), "application");
    EXPECT_EQ(application.namespaceURI(), QLatin1String("urn:schemas-microsoft-com:asm.v3"));
    const QDomElement settings = OnlyChild(application, "windowsSettings");
    const QDomElement aware = OnlyChild(settings, "dpiAware");
    EXPECT_EQ(aware.namespaceURI(),
              QLatin1String("http://schemas.microsoft.com/SMI/2005/WindowsSettings"));
    EXPECT_EQ(aware.text(), QLatin1String("true/pm"));
    const QDomElement awareness = OnlyChild(settings, "dpiAwareness");
    EXPECT_EQ(awareness.namespaceURI(),
              QLatin1String("http://schemas.microsoft.com/SMI/2016/WindowsSettings"));
    // Windows uses the first entry it knows, so the order puts the newer mode before its fallback.
    EXPECT_EQ(awareness.text(), QLatin1String("PerMonitorV2, PerMonitor"));
}

} // namespace
} // namespace pintaro
