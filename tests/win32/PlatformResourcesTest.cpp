// The library's resources as Windows keeps them, against their sources in src/resources.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>

#include "common/Catalogue.h"
#include "platform/LibraryResources.h"

namespace torvik::platform {
namespace {

// Compares the messages, scripts, queries and pictures found in the running module with the source
// files they come from. SourceFile reads a file under TORVIK_SOURCE_DIR in binary mode, so line
// ends reach the comparison unchanged; a file that cannot be opened reads as an empty string, not
// as an error. The tests set that text beside the answers of LibraryMessage and LibraryResource,
// and the last one asks for entries that must not exist.
std::string SourceFile(const std::string& name) {
    std::ifstream file(std::string(TORVIK_SOURCE_DIR) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

TEST(LibraryResources, EveryCatalogueTextIsInTheStringTableAsWritten) {
    const std::string catalogue = SourceFile("src/resources/catalogue.txt");
    ASSERT_FALSE(catalogue.empty());
    int found = 0;
    for (int id = 100; id < 300; ++id) {
        const std::optional<std::string> expected = FindCatalogueText(catalogue, id);
        // Both sides are optionals, so an id the catalogue lacks must be missing from the string
        // table too.
        EXPECT_EQ(LibraryMessage(id), expected) << "message " << id;
        found += expected.has_value();
    }
    // If nothing were found on either side, every comparison above would still pass; the count
    // rules that out.
    EXPECT_GT(found, 80);
}

TEST(LibraryResources, TextsBeyondAsciiSurviveTheResourceCompiler) {
    const std::string catalogue = SourceFile("tests/win32/fixtures/unicode-catalogue.txt");
    for (int id : {5001, 5002, 5003}) EXPECT_EQ(LibraryMessage(id), FindCatalogueText(catalogue, id)) << id;
    // The literal catches both lookups agreeing on the same wrong text. Its four escaped bytes are
    // one character that takes two UTF-16 units.
    EXPECT_EQ(LibraryMessage(5002), "Line one\r\nLine two\twith a tab \xF0\x9F\x98\x80 end");
}

TEST(LibraryResources, ScriptsAndQueriesAreTheirFilesByteForByte) {
    const std::pair<const char*, std::pair<int, const char*>> resources[] = {
        {"DXL", {101, "list-modules.dxl"}}, {"DXL", {102, "list-views.dxl"}},
        {"DXL", {103, "export-module.dxl"}}, {"DXL", {104, "locate-object.dxl"}},
        {"DXL", {110, "list-links.dxl"}},
        {"SQL", {101, "snapshot.sql"}},      {"SQL", {102, "child-elements.sql"}}};
    for (const auto& [type, resource] : resources) {
        const std::optional<std::string_view> bytes = LibraryResource(type, resource.first);
        ASSERT_TRUE(bytes) << type << " " << resource.first;
        EXPECT_EQ(std::string(*bytes), SourceFile(std::string("src/resources/") + resource.second)) << resource.second;
    }
}

TEST(LibraryResources, TheIconAndTheAboutPictureAreThere) {
    const HMODULE module = GetModuleHandleW(nullptr);
    // Ids are unique only within a resource type, so 101 can name both the icon and the bitmap.
    EXPECT_TRUE(FindResourceW(module, MAKEINTRESOURCEW(101), RT_GROUP_ICON));
    EXPECT_TRUE(LoadImageW(module, MAKEINTRESOURCEW(101), IMAGE_ICON, 32, 32, 0));
    EXPECT_TRUE(LoadImageW(module, MAKEINTRESOURCEW(101), IMAGE_BITMAP, 0, 0, 0));
}

TEST(LibraryResources, MissingOnesAreNothing) {
    EXPECT_FALSE(LibraryMessage(100));
    EXPECT_FALSE(LibraryMessage(-1));
    EXPECT_FALSE(LibraryResource("DXL", 105));
    // 101 exists as DXL and as SQL, so the type must take part in the lookup.
    EXPECT_FALSE(LibraryResource("TXT", 101));
}

}  // namespace
}  // namespace torvik::platform
