// The installed-font collection and the default font of the RTF output.

#include "print/FontNameCollection.h"

#include "print/PRTFFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

struct DefaultCase
{
    std::vector<CString> installed;
    int expectedDefault;
};

TEST(FontNameCollectionTest, TheDefaultIsTheFirstInstalledOfThePreferredFonts)
{
    const DefaultCase cases[] = {
        {{"Arial", "Times"}, 0},
        {{"Courier", "Times New Roman", "Helvetica"}, 2},     // Helvetica ranks before Times New Roman
        {{"DejaVu Sans", "times", "TIMES NEW ROMAN"}, 2},    // case ignored
        {{"Times", "Helvetica", "Arial", "Times New Roman"}, 2},
        // Families that only look like the preferred ones are not taken for them.
        {{"Liberation Sans", "Liberation Serif", "Noto Sans"}, 0},
        {{"Courier", "", "Arial"}, 0},                       // the walk stops at an empty name
        {{}, -1},
    };
    for (const DefaultCase& c : cases) {
        SetFontFamilyLister([&] { return c.installed; });
        CFontNameCollection fonts;
        fonts.Refresh();
        ChoosePreferredDefaultFont(fonts);
        EXPECT_EQ(fonts.GetDefaultFont(), c.expectedDefault) << (c.installed.empty() ? "" : c.installed[0].GetString());
    }
    SetFontFamilyLister(nullptr);
}

TEST(FontNameCollectionTest, NamesOutsideTheCollectionGiveTheDefault)
{
    CFontNameCollection fonts;
    // Before the first fill the default is the first place, which holds no name yet.
    EXPECT_EQ(fonts.GetDefaultFont(), 0);
    EXPECT_EQ(fonts.GetFontName(0), "");
    EXPECT_EQ(fonts.FindFont("Arial"), 0);
    fonts.SetNames({"Courier", "Arial", "Symbol"});
    fonts.SetDefaultFont(1);
    EXPECT_EQ(fonts.GetFontName(2), "Symbol");
    EXPECT_EQ(fonts.GetFontName(7), "Arial");
    EXPECT_EQ(fonts.GetFontName(-1), "Arial");
    EXPECT_EQ(fonts.FindFont("symbol"), 2);
    EXPECT_EQ(fonts.FindFont("Wingdings"), 1);
    fonts.SetDefaultFont(9);
    EXPECT_EQ(fonts.GetFontName(9), "");
}

TEST(FontNameCollectionTest, ALookupFollowsTheFillOfTheCollection)
{
    struct Case
    {
        const char* name;
        std::vector<CString> installed;
        const char* sought;
        int found;
        int index;
        const char* nameAtIndex;
    };
    const Case cases[] = {
        // A system without fonts: nothing is found and no index has a name.
        {"none installed", {}, "Arial", -1, 0, ""},
        {"none installed, outside", {}, "", -1, 5, ""},
        {"none installed, negative", {}, "arial", -1, -1, ""},
        // Lower case finds the capitals, Swedish letters too.
        {"lower case", {"Courier", "Arial", "Times"}, "arial", 1, 1, "Arial"},
        {"Swedish letters", {"Courier", "Åsa Grotesk"}, "åSA GROTESK", 1, 9, "Courier"},
        {"not installed", {"Courier", "Arial"}, "Wingdings", 0, -3, "Courier"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetFontFamilyLister([&] { return c.installed; });
        CFontNameCollection fonts;
        fonts.Refresh();
        EXPECT_EQ(fonts.FindFont(c.sought), c.found);
        EXPECT_EQ(fonts.GetFontName(c.index), c.nameAtIndex);
    }
    SetFontFamilyLister(nullptr);
}

TEST(FontNameCollectionTest, TheFontTableNumbersTheFontsAsTheCollection)
{
    char pattern[] = "/tmp/ardeno-fonts-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/f.rtf";
    CFontNameCollection fonts;
    fonts.SetNames({"Courier", "Times", "Helvetica", "", "Arial"});
    {
        CPRTFFile file;
        ASSERT_TRUE(file.OpenForWriting(path.c_str()));
        file.WriteDocumentStart();
        AddFontTableWithDefault(fonts, file);
        file.WriteDocumentEnd();
        file.Close();
    }
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("{\\f0"), std::string::npos) << text;
    EXPECT_NE(text.find("{\\f2"), std::string::npos) << text;
    EXPECT_NE(text.find("Helvetica"), std::string::npos);
    // Nothing after the empty name.
    EXPECT_EQ(text.find("{\\f3"), std::string::npos) << text;
    EXPECT_EQ(text.find("Arial"), std::string::npos) << text;
    EXPECT_EQ(fonts.GetDefaultFont(), 2);
    std::remove(path.c_str());
    rmdir(pattern);
}

TEST(FontNameCollectionTest, TheInstalledFamiliesFillTheCollectionUnderTheirOwnNames)
{
    CFontNameCollection fonts;
    fonts.Refresh();
    const std::vector<CString> installed = ListInstalledFontFamilies();
    ASSERT_EQ(fonts.GetNames(), installed);
    EXPECT_EQ(fonts.GetDefaultFont(), installed.empty() ? -1 : 0);
    // The screen's list adds the faces the font engine draws with a stand-in, nothing else.
    const std::vector<CString> screen = ListScreenFontFamilies();
    for (const CString& name : installed)
        EXPECT_NE(std::find(screen.begin(), screen.end(), name), screen.end()) << name.GetString();
    for (const CString& name : screen) {
        if (std::find(installed.begin(), installed.end(), name) == installed.end()) {
            EXPECT_TRUE(name == "Arial" || name == "Courier New" || name == "Times New Roman") << name.GetString();
        }
    }
}

} // namespace
