// The Windows resources as the MinGW resource compiler builds them: icon, manifest, version record.
#include "tests/little_endian.h"

#include <windows.h>

#include <shlwapi.h>
#include <xmllite.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pintaro {
namespace {

using testing::AlignTo4;
using testing::LittleEndian;

// Reads a compiled .res file into a list of entries and compares the icon, the version record and
// the manifest with fixed expected values. ReadResFile walks the entries in file order, and Find
// picks one by its numeric type for a test to decode further. The version record becomes a tree
// through ReadVersionNode, the manifest a tree of XmlElement through XmlLite. The fixture loads
// the file anew for each test, and WindowsManifest adds the parse of the manifest in SetUp.
constexpr int IconType = 3;
constexpr int VersionType = 16;
constexpr int GroupIconType = 14;
constexpr int ManifestType = 24;
constexpr int EnglishUnitedStates = 0x0409;
constexpr int French = 0x040C;

// A file that does not open marks the running test as failed but gives an empty string, which
// ReadResFile turns into an empty list; tests that use Find then stop at their null checks. The
// fatal FAIL returns without a value, so it cannot stand in a function that returns a string.
std::string ReadFileOrFail(const char* path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Resource types and names by number read as "#12", as the resource compiler writes them.
std::u16string Numbered(int number) {
    std::u16string text = u"#";
    for (const char digit : std::to_string(number)) {
        text.push_back(static_cast<char16_t>(digit));
    }
    return text;
}

// A type or a name in a resource header: "#12" for a number, the text itself for a string.
std::u16string ReadIdentifier(const LittleEndian& res, std::ptrdiff_t offset, std::ptrdiff_t* end) {
    // A first unit of 0xFFFF means that the next unit is a number, four bytes in all; anything
    // else is already the first character of a string. `offset` is taken by value, so a caller may
    // pass the address of the same variable as `end`.
    if (res.U16(offset) == 0xFFFF) {
        *end = offset + 4;
        return Numbered(res.U16(offset + 2));
    }
    return res.Utf16z(offset, end);
}

struct Resource {
    std::u16string type;
    std::u16string name;
    int language;
    std::string data;
};

// Each entry is a header, its data and padding to a multiple of four. headerSize counts from the
// start of the entry, the two size fields included: an entry at 32 with a 32-byte header and 5
// data bytes has its data at 64 and ends at 69, so the next one starts at 72.
std::vector<Resource> ReadResFile(const std::string& bytes) {
    const LittleEndian res(bytes);
    std::vector<Resource> resources;
    std::ptrdiff_t offset = 0;
    while (offset < res.Size()) {
        const std::uint32_t dataSize = res.U32(offset);
        const std::uint32_t headerSize = res.U32(offset + 4);
        std::ptrdiff_t at = 0;
        const std::u16string type = ReadIdentifier(res, offset + 8, &at);
        const std::u16string name = ReadIdentifier(res, at, &at);
        at = AlignTo4(at);
        // A four-byte data version and two bytes of flags come before the language. With two
        // numbered identifiers these end at 8 + 4 + 4 = 16, and the language is at 22.
        const int language = res.U16(at + 6);
        // A .res file opens with an empty entry that only marks it as 32-bit.
        if (!(type == u"#0" && dataSize == 0)) {
            resources.push_back({type, name, language, res.Slice(offset + headerSize, dataSize)});
        }
        offset = AlignTo4(offset + headerSize + dataSize);
    }
    return resources;
}

// Gives the first entry of the type, or null if there is none. The pointer goes into `resources`,
// so it holds only while that vector is left unchanged.
const Resource* Find(const std::vector<Resource>& resources, int type) {
    for (const Resource& resource : resources) {
        if (resource.type == Numbered(type)) {
            return &resource;
        }
    }
    return nullptr;
}

// One node of a version record: a key, a binary or text value, and nodes below it.
struct VersionNode {
    std::u16string key;
    std::string value;
    bool isText = false;
    std::vector<VersionNode> children;

    // Joins the bytes in pairs to UTF-16 units; a lone last byte is left out. Zeros at the end are
    // dropped, so a value that is just a terminator equals an empty string.
    [[nodiscard]] std::u16string Text() const {
        std::u16string text;
        const LittleEndian units(value);
        for (std::ptrdiff_t i = 0; i + 1 < units.Size(); i += 2) {
            text.push_back(static_cast<char16_t>(units.U16(i)));
        }
        while (!text.empty() && text.back() == u'\0') {
            text.pop_back();
        }
        return text;
    }
};

// Decodes the node at `offset` and, by recursion, those below it; its length covers its children,
// so `end` bounds the loop. For a root at 0 with the key VS_VERSION_INFO, the key ends at 6 + 32 =
// 38, the value starts at 40, and after its 52 bytes the first child starts at 92.
VersionNode ReadVersionNode(const LittleEndian& data, std::ptrdiff_t offset) {
    const std::ptrdiff_t end = offset + data.U16(offset);
    const int valueLength = data.U16(offset + 2);
    VersionNode node;
    node.isText = data.U16(offset + 4) == 1;
    std::ptrdiff_t at = 0;
    node.key = data.Utf16z(offset + 6, &at);
    at = AlignTo4(at);
    // Text values count UTF-16 units, binary values count bytes.
    const std::ptrdiff_t valueBytes = node.isText ? 2 * valueLength : valueLength;
    node.value = data.Slice(at, valueBytes);
    for (at = AlignTo4(at + valueBytes); at < end; at = AlignTo4(at + data.U16(at))) {
        // A length of 0 would leave `at` in place and the loop would not end.
        if (data.U16(at) == 0) {
            throw std::runtime_error("empty node in the version record");
        }
        node.children.push_back(ReadVersionNode(data, at));
    }
    return node;
}

class WindowsResources : public ::testing::Test {
  protected:
    std::vector<Resource> resources = ReadResFile(ReadFileOrFail(PINTARO_RES_FILE));
};

TEST_F(WindowsResources, HoldTheIconGroupTheIconTheVersionRecordAndTheManifestOnly) {
    // A multimap keeps repeated types, so a second icon fails the comparison just as an unexpected
    // type does.
    std::multimap<std::u16string, std::u16string> found;
    for (const Resource& resource : resources) {
        found.emplace(resource.type, resource.name);
    }
    const std::multimap<std::u16string, std::u16string> expected = {
        {u"#3", u"#1"},
        {u"#14", u"MAINICON"},
        {u"#16", u"#1"},
        {u"#24", u"#1"},
    };
    EXPECT_EQ(found, expected);
}

TEST_F(WindowsResources, MainIconIsOne116PixelSquare24BitImageTakenFromTheIconFile) {
    const Resource* group = Find(resources, GroupIconType);
    const Resource* icon = Find(resources, IconType);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(icon, nullptr);
    // The group is a directory: a six-byte header, then a 14-byte record per image, here bytes 6
    // to 19. The record ends in the number of the icon resource that holds the pixels, which ties
    // the two entries together.
    const LittleEndian directory(group->data);
    EXPECT_EQ(directory.U16(2), 1) << "icon group";
    ASSERT_EQ(directory.U16(4), 1) << "one image";
    EXPECT_EQ(directory.U8(6), 116) << "width";
    EXPECT_EQ(directory.U8(7), 116) << "height";
    EXPECT_EQ(directory.U16(10), 1) << "planes";
    EXPECT_EQ(directory.U16(12), 24) << "bits per pixel";
    EXPECT_EQ(directory.U32(14), static_cast<std::uint32_t>(icon->data.size()));
    EXPECT_EQ(Numbered(directory.U16(18)), icon->name);

    // The icon's data starts directly with a bitmap info header: width at 4, height at 8, bits per
    // pixel at 14. The height counts both sets of rows, so it is 232 for 116 pixels.
    const LittleEndian bitmap(icon->data);
    EXPECT_EQ(bitmap.I32(4), 116);
    EXPECT_EQ(bitmap.I32(8), 2 * 116) << "colour rows and mask rows";
    EXPECT_EQ(bitmap.U16(14), 24);
    // In the .ico file the record has its size at 14 as well, but ends in a four-byte file offset
    // at 18 instead of a resource number. Those two cut out the image that the resource must match
    // byte for byte.
    const LittleEndian ico(ReadFileOrFail(PINTARO_RESOURCES_DIR "/pintaro.ico"));
    EXPECT_EQ(icon->data, ico.Slice(ico.U32(18), ico.U32(14)));
}

TEST_F(WindowsResources, VersionRecordIsFrenchWithFileVersion110AndProductVersionString100) {
    const Resource* version = Find(resources, VersionType);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->language, French);
    const VersionNode root = ReadVersionNode(LittleEndian(version->data), 0);
    EXPECT_EQ(root.key, u"VS_VERSION_INFO");

    // The root's value is a block of 13 words of 32 bits. The loop below starts at 8, past the
    // signature and the structure version, and its nine fields end at 44; the two words of the
    // file date are not compared.
    const LittleEndian fixed(root.value);
    ASSERT_EQ(fixed.Size(), 52);
    EXPECT_EQ(fixed.U32(0), 0xFEEF04BDU) << "signature";
    // Each half packs two 16-bit numbers, so 0x00010001 is 1.1. The product has 1.1 here too,
    // while its string further down is expected to be 1.0.0.0.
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
        EXPECT_EQ(fixed.U32(8 + 4 * static_cast<std::ptrdiff_t>(i)), fixedFields[i].second)
            << fixedFields[i].first;
    }

    ASSERT_EQ(root.children.size(), 2U);
    const VersionNode& stringInfo = root.children[0];
    EXPECT_EQ(stringInfo.key, u"StringFileInfo");
    ASSERT_EQ(stringInfo.children.size(), 1U);
    const VersionNode& table = stringInfo.children[0];
    // The key is the language and the code page in hexadecimal: 0x04E4 is 1252. The Translation
    // value checked at the end has to name the same pair, as programs use it to find this table.
    EXPECT_EQ(table.key, u"040C04E4") << "French, code page 1252";
    std::map<std::u16string, std::u16string> strings;
    for (const VersionNode& entry : table.children) {
        EXPECT_TRUE(entry.isText) << ::testing::PrintToString(entry.key);
        strings.emplace(entry.key, entry.Text());
    }
    const std::map<std::u16string, std::u16string> expected = {
        {u"CompanyName", u"Pintaro developers"},
        {u"FileDescription", u""},
        {u"FileVersion", u"1.1.0.0"},
        {u"InternalName", u""},
        {u"LegalCopyright", u"Copyright © 2026 Pintaro developers"},
        {u"LegalTrademarks", u""},
        {u"OriginalFilename", u""},
        {u"ProductName", u""},
        {u"ProductVersion", u"1.0.0.0"},
        {u"Comments", u""},
    };
    EXPECT_EQ(strings, expected);

    const VersionNode& varInfo = root.children[1];
    EXPECT_EQ(varInfo.key, u"VarFileInfo");
    ASSERT_EQ(varInfo.children.size(), 1U);
    EXPECT_EQ(varInfo.children[0].key, u"Translation");
    const LittleEndian translation(varInfo.children[0].value);
    ASSERT_EQ(translation.Size(), 4);
    EXPECT_EQ(translation.U16(0), French);
    EXPECT_EQ(translation.U16(2), 1252);
}

// An element of the manifest as Windows' own XML reader (XmlLite) sees it: namespace declarations
// are not counted among the attributes, since each element's namespace is checked instead.
struct XmlElement {
    std::wstring name;
    std::wstring namespaceUri;
    std::map<std::wstring, std::wstring> attributes;
    std::wstring text;
    std::vector<XmlElement> children;

    // Looks at direct children only and ignores their namespace; gives the first match, or null.
    [[nodiscard]] const XmlElement* Child(const wchar_t* tag) const {
        for (const XmlElement& child : children) {
            if (child.name == tag) {
                return &child;
            }
        }
        return nullptr;
    }
};

// unique_ptr does not call its deleter on null, so no check is needed here.
struct ComRelease {
    void operator()(IUnknown* object) const { object->Release(); }
};
template <typename Interface> using ComPointer = std::unique_ptr<Interface, ComRelease>;

// One of the reader's getters of the current node: GetLocalName, GetPrefix, GetValue, ...
using ReaderGetter = HRESULT (STDMETHODCALLTYPE IXmlReader::*)(LPCWSTR*, UINT*);

// The text is copied into a string because the pointer belongs to the reader and does not outlast
// its next move. A failed getter or a null text gives an empty string.
std::wstring Current(IXmlReader& reader, ReaderGetter get) {
    LPCWSTR text = nullptr;
    return SUCCEEDED((reader.*get)(&text, nullptr)) && text != nullptr ? text : L"";
}

// Reads the element the reader stands on, with everything below it.
XmlElement ReadElement(IXmlReader& reader) {
    XmlElement element{Current(reader, &IXmlReader::GetLocalName),
                       Current(reader, &IXmlReader::GetNamespaceUri),
                       {},
                       {},
                       {}};
    // A self-closed element brings no end node. Without this flag the loop below would take the
    // nodes that follow it, up to the parent's end, for its content.
    const bool empty = reader.IsEmptyElement() != FALSE;
    for (HRESULT more = reader.MoveToFirstAttribute(); more == S_OK;
         more = reader.MoveToNextAttribute()) {
        const std::wstring name = Current(reader, &IXmlReader::GetLocalName);
        const std::wstring prefix = Current(reader, &IXmlReader::GetPrefix);
        if (prefix != L"xmlns" && !(prefix.empty() && name == L"xmlns")) {
            element.attributes.emplace(name, Current(reader, &IXmlReader::GetValue));
        }
    }
    reader.MoveToElement();
    XmlNodeType type = XmlNodeType_None;
    // The recursive call consumes the child's end node, so an end node seen here is this element's
    // own. Text is appended, since a comment can split it into several nodes.
    while (!empty && reader.Read(&type) == S_OK && type != XmlNodeType_EndElement) {
        if (type == XmlNodeType_Element) {
            element.children.push_back(ReadElement(reader));
        } else if (type == XmlNodeType_Text) {
            element.text += Current(reader, &IXmlReader::GetValue);
        }
    }
    return element;
}

// MinGW ships XmlLite's header without its import library: the reader's factory is looked up.
XmlElement ParseXml(const std::string& bytes) {
    using CreateReader = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);
    HMODULE xmllite = LoadLibraryW(L"xmllite.dll");
    if (xmllite == nullptr) {
        throw std::runtime_error("xmllite.dll does not load");
    }
    // Through void (*)(), as win32/dpi.cpp does: the one pointer type any other converts to.
    const auto create = reinterpret_cast<CreateReader>(
        reinterpret_cast<void (*)()>(GetProcAddress(xmllite, "CreateXmlReader")));
    void* created = nullptr;
    if (create == nullptr || FAILED(create(__uuidof(IXmlReader), &created, nullptr))) {
        throw std::runtime_error("no XML reader from xmllite.dll");
    }
    const ComPointer<IXmlReader> reader(static_cast<IXmlReader*>(created));
    const ComPointer<IStream> stream(SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()),
                                                       static_cast<UINT>(bytes.size())));
    if (FAILED(reader->SetInput(stream.get()))) {
        throw std::runtime_error("the XML reader refuses the manifest");
    }
    XmlNodeType type = XmlNodeType_None;
    // An XML declaration, comments and whitespace may come before the root element and are passed
    // over.
    while (reader->Read(&type) == S_OK) {
        if (type == XmlNodeType_Element) {
            return ReadElement(*reader);
        }
    }
    throw std::runtime_error("the manifest has no element");
}

// Searches the direct children. With no match it records a failure and returns an empty static
// element, so nested calls and reads of `text` still have a valid object; with several it records
// a failure and returns the first.
const XmlElement& OnlyChild(const XmlElement& parent, const wchar_t* tag) {
    static const XmlElement none;
    std::vector<const XmlElement*> found;
    for (const XmlElement& child : parent.children) {
        if (child.name == tag) {
            found.push_back(&child);
        }
    }
    EXPECT_EQ(found.size(), 1U) << ::testing::PrintToString(std::wstring(tag));
    return found.empty() ? none : *found.front();
}

class WindowsManifest : public WindowsResources {
  protected:
    // Runs once the base class has loaded the resources. A failed ASSERT or an exception from
    // ParseXml keeps the test body from running, so the tests can rely on a parsed `assembly`.
    void SetUp() override {
        const Resource* manifest = Find(resources, ManifestType);
        ASSERT_NE(manifest, nullptr);
        EXPECT_EQ(manifest->name, u"#1");
        EXPECT_EQ(manifest->language, EnglishUnitedStates);
        assembly = ParseXml(manifest->data);
    }

    XmlElement assembly;
};

TEST_F(WindowsManifest, NamesTheProgramAndAsksForCommonControls6) {
    EXPECT_EQ(assembly.name, L"assembly");
    EXPECT_EQ(assembly.namespaceUri, L"urn:schemas-microsoft-com:asm.v1");
    const std::map<std::wstring, std::wstring> version = {{L"manifestVersion", L"1.0"}};
    EXPECT_EQ(assembly.attributes, version);

    // Child does not descend, so this is the program's own identity and not the one inside
    // dependentAssembly.
    const XmlElement* self = assembly.Child(L"assemblyIdentity");
    ASSERT_NE(self, nullptr);
    const std::map<std::wstring, std::wstring> identity = {
        {L"type", L"win32"},
        {L"name", L"Pintaro.ColourGame"},
        {L"version", L"1.0.0.0"},
        {L"processorArchitecture", PINTARO_WINDOWS_ARCH}};
    EXPECT_EQ(self->attributes, identity);
    const std::wstring& description = OnlyChild(assembly, L"description").text;
    // A missing description fails here as well, since OnlyChild then gives an element with empty
    // text.
    EXPECT_NE(description.find_first_not_of(L" \t\n"), std::wstring::npos) << "not empty";
    EXPECT_EQ(description.find(L'\n'), std::wstring::npos) << "one line";

    const XmlElement& dependent =
        OnlyChild(OnlyChild(assembly, L"dependency"), L"dependentAssembly");
    const XmlElement* controls = dependent.Child(L"assemblyIdentity");
    ASSERT_NE(controls, nullptr);
    const std::map<std::wstring, std::wstring> commonControls = {
        {L"type", L"win32"},
        {L"name", L"Microsoft.Windows.Common-Controls"},
        {L"version", L"6.0.0.0"},
        {L"processorArchitecture", PINTARO_WINDOWS_ARCH},
        {L"publicKeyToken", L"6595b64144ccf1df"},
        {L"language", L"*"}};
    EXPECT_EQ(controls->attributes, commonControls);
}

// Each setting in its own namespace, as Windows reads them; an unknown namespace is ignored.
TEST_F(WindowsManifest, DeclaresPerMonitorDpiAwarenessVersion2) {
    const XmlElement& application = OnlyChild(assembly, L"application");
    EXPECT_EQ(application.namespaceUri, L"urn:schemas-microsoft-com:asm.v3");
    const XmlElement& settings = OnlyChild(application, L"windowsSettings");
    const XmlElement& aware = OnlyChild(settings, L"dpiAware");
    EXPECT_EQ(aware.namespaceUri, L"http://schemas.microsoft.com/SMI/2005/WindowsSettings");
    // Windows goes by this older setting only where it does not know dpiAwareness.
    EXPECT_EQ(aware.text, L"true/pm");
    const XmlElement& awareness = OnlyChild(settings, L"dpiAwareness");
    EXPECT_EQ(awareness.namespaceUri, L"http://schemas.microsoft.com/SMI/2016/WindowsSettings");
    // The list is in order of preference: Windows takes the first entry it knows, so PerMonitor
    // serves where PerMonitorV2 is unknown.
    EXPECT_EQ(awareness.text, L"PerMonitorV2, PerMonitor");
}

} // namespace
} // namespace pintaro
