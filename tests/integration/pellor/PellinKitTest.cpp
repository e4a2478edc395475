// The kit client's location of the kit, its load, the open of the company and its error
// messages.

#include "PellinFixture.h"

#include "IntegrationFakes.h"
#include "integration/pellor/PellinStrings.h"
#include "system/Path.h"
#include "values/StrUtil.h"

#include <fstream>

namespace {

using PellinKitTest = PellinTest;

// ---- Finding and loading the kit --------------------------------------------------------------

TEST_F(PellinKitTest, WithoutLocatorFileNothingIsAvailableOrLoaded)
{
    // Records the path of each load, so an empty list proves that no load was even tried.
    CFakePellorKitLoader loader;
    // An empty kit folder together with a missing locator file leaves the client no place to look.
    auto api = std::make_unique<CPellinAPI>("Tovra Ardeno", CString(), CompanyFolder(), false);
    EXPECT_FALSE(api->IsAvailable());
    EXPECT_TRUE(api->Load());
    EXPECT_TRUE(loader.paths.empty());
    EXPECT_EQ(api->Library, nullptr);
    EXPECT_TRUE(boxes.Shown().empty());
    // Every reader's open throws: there is no open export.
    EXPECT_THROW(api->Connect(PELLIN_TABLE_CUSTOMER_INVOICES, true), CPellinAPIConnectionException);
    std::ifstream in(AnsiToUtf8(GetTraceLogPath().view()));
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("Can't find plk.dll."), std::string::npos);
}

TEST_F(PellinKitTest, KitInTheCommonFolderIsFoundWithoutAskingTheLocator)
{
    // Counts the questions put to the locator, which must stay at zero while the common folder has
    // a kit.
    CFakePellorKitLocation location;
    CFakePellorInstallation& installation = Install();
    auto api = MakeClient();
    EXPECT_EQ(location.questions, 0);
    EXPECT_TRUE(api->IsAvailable());
    // The test does not call Load itself: constructing the client already found and loaded the
    // kit, once.
    ASSERT_EQ(installation.loader.paths.size(), 1u);
    EXPECT_EQ(installation.loader.paths[0], std::string((KitFolder() + "/PLK.dll").GetString()));
    EXPECT_EQ(api->GetVariant(), 1);
}

// The locator's entries in "Produkter.ini" against where the kit is looked for.
struct LocatorCase
{
    const char* name;
    const char* locator; // "<home>" stands for the temporary HOME
    const char* kitFolder; // where plk.dll lies, below HOME
    // Both the library and its info file must be present; the library alone does not make a folder
    // count as the kit's.
    bool infoFile;
    bool available;
};

void PrintTo(const LocatorCase& c, std::ostream* os) { *os << c.name; }

// PlkDll names the kit's folder directly, while Program names the program file and the kit is
// looked for in that file's folder. Entries count only in the Pellor section.
const LocatorCase kLocatorCases[] = {
    {"PlkDllEntry", "[Pellor]\r\nPlkDll=<home>/kit\r\n", "kit", true, true},
    {"FolderOfTheProgram", "[Pellor]\r\nProgram=<home>/prog/tovrapelr\r\n", "prog", true, true},
    {"PlkDllWithoutInfoFile", "[Pellor]\r\nPlkDll=<home>/kit\r\n", "kit", false, false},
    {"PlkDllNamesAnotherFolder", "[Pellor]\r\nPlkDll=<home>/prog\r\n", "kit", true, false},
    {"OtherSection", "[Morvel]\r\nPlkDll=<home>/kit\r\n", "kit", true, false},
};

class PellinLocatorTable : public PellinTest, public ::testing::WithParamInterface<LocatorCase>
{
};

TEST_P(PellinLocatorTable, KitIsFoundThroughTheLocator)
{
    const LocatorCase& c = GetParam();
    std::string text = c.locator;
    // Replaces each placeholder; 6 is the length of "<home>".
    for (std::size_t at; (at = text.find("<home>")) != std::string::npos;)
        text.replace(at, 6, Path(""));
    // The locator file, the program file and the kit all have to be in place before the client is
    // constructed, because construction is when the kit is looked for.
    ASSERT_TRUE(WriteProductLocatorFile(text));
    MakeDir("prog");
    WriteFile("prog/tovrapelr", "");
    CFakePellorInstallation installation(AnsiPath(c.kitFolder), c.infoFile);
    // The common folder holds no kit of its own.
    CPellinAPI api("Tovra Ardeno", KitFolder(), CompanyFolder(), false);
    EXPECT_EQ(api.IsAvailable(), c.available);
    // A kit that is not found is not handed to the loader either, so the count is 0 rather than a
    // failed load.
    EXPECT_EQ(installation.loader.paths.size(), c.available ? 1u : 0u);
    EXPECT_EQ(api.Library != nullptr, c.available);
}

INSTANTIATE_TEST_SUITE_P(Locator, PellinLocatorTable, ::testing::ValuesIn(kLocatorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PellinKitTest, VariantOutsideOneToFourLeavesTheKitLoadedButUnusable)
{
    // One above the highest accepted variant. It has to be set before the client is made, as the
    // variant is asked while loading.
    Install().kit().variant = 5;
    auto api = MakeClient();
    EXPECT_NE(api->Library, nullptr);
    // The flag lives in the shared context, not in the client, so a loaded library is no proof
    // that the kit can be used; IsAvailable takes both into account.
    EXPECT_TRUE(GetPellinApiContext().KitUnusable);
    EXPECT_FALSE(api->IsAvailable());
    EXPECT_EQ(api->GetVariant(), 5);
    EXPECT_EQ(Kit().CallsOf("_PlkGetVariant@20"), 1);
    EXPECT_TRUE(boxes.Shown().empty());
    // A new client clears the flag and looks again.
    Kit().variant = 2;
    // The context still carries the flag from the first client at this point. Construction must
    // reset it, or variant 2 would be refused as well.
    auto second = MakeClient();
    EXPECT_TRUE(second->IsAvailable());
}

TEST_F(PellinKitTest, KitWithoutErrorTextIsUnusableWithoutMessage)
{
    // The exports are keyed by their decorated stdcall names, where the number after @ is the size
    // of the parameters in bytes. A name has to match in full to be found.
    Install().kit().exports.erase("_PlkGetErrorText@16");
    auto api = MakeClient();
    EXPECT_TRUE(GetPellinApiContext().KitUnusable);
    // Without a way to fetch error texts the load stops early, before the kit is asked for its
    // variant.
    EXPECT_FALSE(api->IsAvailable());
    // The variant was never asked.
    EXPECT_EQ(Kit().CallsOf("_PlkGetVariant@20"), 0);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(PellinKitTest, MissingExportOtherThanVersionMakesTheKitUnusable)
{
    Install().kit().exports.erase("_PlkGetSie@16");
    auto api = MakeClient();
    EXPECT_TRUE(GetPellinApiContext().KitUnusable);
    // The other exports are still looked up after one is missing: the kit as a whole is unusable,
    // yet PLK_OPEN_EX can be called.
    EXPECT_FALSE(api->HasKitFunction(PLK_GET_SIE));
    EXPECT_TRUE(api->HasKitFunction(PLK_OPEN_EX));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(PellinKitTest, KitThatDoesNotLoadShowsItsWarningOnce)
{
    Install().loader.fail = true;
    auto api = MakeClient();
    EXPECT_EQ(api->Library, nullptr);
    EXPECT_TRUE(GetPellinApiContext().KitUnusable);
    // The warning appears during construction, as nothing else has been called yet.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Ett fel inträffade vid uppkoppling mot Tovra Pellor.");
    // Unusable now: a second load neither loads nor warns.
    EXPECT_TRUE(api->Load());
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

TEST_F(PellinKitTest, KitFilesPlacedByHandOnlyBringTheLoadWarning)
{
    // The files of a kit, but no loader that can load one: the program's own loader.
    CFakePellorInstallation files(KitFolder());
    // Has to come after the installation, which brings its own fake loader, and before the client,
    // which loads as it is constructed.
    SetPellorKitLoader(nullptr);
    auto api = MakeClient();
    EXPECT_EQ(api->Library, nullptr);
    EXPECT_TRUE(GetPellinApiContext().KitUnusable);
    EXPECT_FALSE(api->IsAvailable());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Ett fel inträffade vid uppkoppling mot Tovra Pellor.");
    EXPECT_THROW(api->Connect(PELLIN_TABLE_CUSTOMER_INVOICES, true), CPellinAPIConnectionException);
    // The failed connection throws without a box of its own, although it was asked to show errors;
    // the load warning remains the only one.
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

TEST_F(PellinKitTest, KitWithoutVersionExportShowsRefusalInOwnWords)
{
    // The one export whose absence is tolerated: the kit stays usable, unlike with the other
    // exports removed in these tests.
    Install().kit().exports.erase("_PlkGetVersion@8");
    auto api = MakeClient();
    EXPECT_FALSE(GetPellinApiContext().KitUnusable);
    EXPECT_TRUE(api->IsAvailable());
    Kit().errorTexts[PLK_REFUSED] = "Access denied";
    // Setting the status directly tests the error handling alone, without a kit call that fails.
    api->Status = MakePlkStatus(PLK_REFUSED);
    EXPECT_FALSE(api->CheckError());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // The kit's own "Access denied" is replaced by the client's wording, while the code of
    // PLK_REFUSED still ends the message.
    EXPECT_EQ(boxes.Shown()[0].text,
              "Fel uppstod vid överföring via Tovra Pellor.\nMeddelande:  Anslutningen till Tovra Pellor nekades. "
              "Kontrollera att programmet har behörighet att ansluta till Tovra Pellor. \nFelkod:  130");
}

// ---- Opening the company ----------------------------------------------------------------------

TEST_F(PellinKitTest, BusyCompanyIsRetriedWhileTheUserAsksAgain)
{
    Install();
    // The second argument is the number of the call that gets the status. Calls 1 and 2 are busy
    // and the third is not scripted, so it succeeds. Number 0, used further down, applies to
    // whichever call comes.
    Kit().ScriptStatus("_PlkOpenEx@12", 1, PLK_COMPANY_BUSY);
    Kit().ScriptStatus("_PlkOpenEx@12", 2, PLK_COMPANY_BUSY);
    auto api = MakeClient();
    // The answers must be queued before Connect, because the boxes are shown and answered inside
    // it. Two busy calls need two presses of button 1.
    boxes.QueueButton(1);
    boxes.QueueButton(1);
    api->Connect(PELLIN_TABLE_CUSTOMER_INVOICES, true);
    EXPECT_TRUE(api->IsOpen);
    EXPECT_EQ(Kit().CallsOf("_PlkOpenEx@12"), 3);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, "Kommunikationen med Tovra Pellor misslyckades eftersom alla användarplatser i "
                                     "Tovra Pellor är upptagna.");
    EXPECT_EQ(boxes.Shown()[0].labels.size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].labels[0], "&Försök igen");
    // Escape counts as button 2, the same as "Avbryt", so closing the box does not start another
    // attempt.
    EXPECT_EQ(boxes.Shown()[0].escapeAnswer, 2);

    // On "Avbryt" the open gives up with an empty error.
    auto second = MakeClient();
    Kit().ScriptStatus("_PlkOpenEx@12", 0, PLK_COMPANY_BUSY);
    boxes.QueueButton(2);
    try {
        second->Connect(PELLIN_TABLE_CUSTOMER_INVOICES, true);
        ADD_FAILURE() << "no exception";
    } catch (const CPellinAPIConnectionException& e) {
        // The empty text is what sets a cancelled open apart from an open that failed with an
        // error of its own.
        EXPECT_TRUE(e.GetError().Text.IsEmpty());
    }
    EXPECT_FALSE(second->IsOpen);
}

TEST_F(PellinKitTest, WrongCompanyPathWarnsOnlyWhenAskedAndStopsConnectErrors)
{
    Install();
    Kit().ScriptStatus("_PlkOpenEx@12", 0, PLK_WRONG_PATH, "Felaktig sökväg");
    for (bool show : {false, true}) {
        // A new client each round, since the failed open switches ShowConnectErrors off in the
        // client it happened to.
        auto api = MakeClient();
        const std::size_t before = boxes.Shown().size();
        EXPECT_THROW(api->Connect(PELLIN_TABLE_SUPPLIER_INVOICES, show), CPellinAPIConnectionException);
        EXPECT_FALSE(api->ShowConnectErrors);
        // Boxes add up over both rounds, so only the growth since the round began is checked: 0
        // without the request to show, 1 with it.
        ASSERT_EQ(boxes.Shown().size(), before + (show ? 1 : 0));
        if (show) {
            EXPECT_EQ(boxes.Shown().back().text, "Posten gick inte att spara i Tovra Pellor eftersom sökvägen till "
                                                 "företaget är felaktigt angiven.");
        }
    }
}

TEST_F(PellinKitTest, OtherOpenErrorThrowsItsTextAndCodeWithoutMessage)
{
    Install();
    // An ordinary code with a text. The error travels in the exception alone, even though Connect
    // was asked to show messages.
    Kit().ScriptStatus("_PlkOpenEx@12", 0, 17, "Företaget är låst");
    auto api = MakeClient();
    try {
        api->Connect(PELLIN_TABLE_CUSTOMER_INVOICES, true);
        ADD_FAILURE() << "no exception";
    } catch (const CPellinAPIConnectionException& e) {
        EXPECT_EQ(e.GetError().Text, "Företaget är låst");
        EXPECT_EQ(e.GetError().Code, 17);
    }
    EXPECT_TRUE(boxes.Shown().empty());
    // Unlike a wrong company path, this error leaves the setting on, and the same client may try
    // again.
    EXPECT_TRUE(api->ShowConnectErrors);
    // An error code without a text opens the company.
    Kit().ScriptStatus("_PlkOpenEx@12", 0, 17, "");
    // The stored text has to go too, so that the code is left with no text from either source.
    // Code 17 then counts as success.
    Kit().errorTexts.erase(17);
    api->Connect(PELLIN_TABLE_CUSTOMER_INVOICES, true);
    EXPECT_TRUE(api->IsOpen);
}

TEST_F(PellinKitTest, OpenPassesTheOpenCodeAndTakesBackRewrittenPaths)
{
    Install();
    // Makes the kit hand back another spelling of the path during the open; the client must adopt
    // it instead of keeping the one it was given.
    Kit().rewriteCompanyPath = "C:\\BOLAG";
    auto api = MakeClient();
    api->Connect(PELLIN_TABLE_CUSTOMER_INVOICES, true);
    EXPECT_EQ(Kit().lastOpenCode, 0);
    EXPECT_EQ(api->CompanyPath, "C:\\BOLAG");
    // A single record buffer is created for the opened table.
    EXPECT_EQ(Kit().Count("PlkCreateData"), 1);
}

TEST_F(PellinKitTest, KeepOpenCloseLeavesTheCompanyOpenUntilDestruction)
{
    Install();
    {
        auto api = MakeClient(true);
        api->Connect(PELLIN_TABLE_CUSTOMER_INVOICES, true);
        // With keepOpen set, Close leaves both the client's state and the kit untouched. The kit's
        // close call comes only when the client is destroyed at the end of the block.
        api->Close();
        EXPECT_TRUE(api->IsOpen);
        EXPECT_TRUE(Kit().open);
        EXPECT_EQ(Kit().CallsOf("_PlkClose@0"), 0);
    }
    EXPECT_FALSE(Kit().open);
    EXPECT_EQ(Kit().CallsOf("_PlkClose@0"), 1);
    // The destructor released the record buffer too.
    EXPECT_EQ(Kit().liveHandles(), 0);

    auto plain = MakeClient(false);
    plain->Connect(PELLIN_TABLE_CUSTOMER_INVOICES, true);
    plain->Close();
    EXPECT_FALSE(plain->IsOpen);
    // The count runs on from the first client: one close by its destructor, one by this explicit
    // Close.
    EXPECT_EQ(Kit().CallsOf("_PlkClose@0"), 2);
}

// ---- Errors -----------------------------------------------------------------------------------

TEST_F(PellinKitTest, CheckErrorByCodeAndText)
{
    Install();
    auto api = MakeClient();
    struct Case
    {
        std::int32_t code;
        const char* text;
        // Decides only whether a box is shown; an error still gives false when reporting is off.
        bool report;
        bool result;
        bool shown;
    };
    // Failure takes both a code that is not ignored and a text. PLK_IGNORED passes despite its
    // text, and 55 passes without one but fails once it has "Posten är låst".
    const Case cases[] = {
        {0, "", true, true, false},
        {PLK_IGNORED, "Varning från kitet", true, true, false},
        {55, "", true, true, false},          // a code without a text counts as success
        {55, "Posten är låst", true, false, true},
        {55, "Posten är låst", false, false, false},
    };
    for (const Case& c : cases) {
        // Set anew for each case, because code 55 appears both with and without a text.
        Kit().errorTexts[c.code] = c.text;
        api->ReportErrors = c.report;
        api->Status = MakePlkStatus(c.code);
        const std::size_t before = boxes.Shown().size();
        EXPECT_EQ(api->CheckError(), c.result) << c.code << " " << c.text;
        EXPECT_EQ(boxes.Shown().size(), before + (c.shown ? 1 : 0)) << c.code << " " << c.text;
    }
}

TEST_F(PellinKitTest, ShowPellinErrorPrefixesTheKnownCodes)
{
    Install();
    auto api = MakeClient();
    api->ShowPellinError(CPellinError{"Versionen stöds inte", 211});
    api->ShowPellinError(CPellinError{"Tabellen saknas", 78});
    api->ShowPellinError(CPellinError{"", 5});
    // Three calls but two boxes: an error with an empty text shows nothing.
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, "Du måste ha ver 4.4 eller senare av Tovra Pellor för att utföra importen.\n\n"
                                     "Fel uppstod vid överföring via Tovra Pellor.\nMeddelande:  Versionen stöds inte "
                                     "\nFelkod:  211");
    EXPECT_EQ(boxes.Shown()[0].iconType, 0x30u);
    ASSERT_EQ(boxes.Shown()[0].labels.size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].labels[0], "OK");
    // Position 0 means that the explanation for code 78 stands first, ahead of the general
    // message.
    EXPECT_EQ(boxes.Shown()[1].text.Find("Kund- eller leverantörsfakturor finns inte skapade i Tovra Pellor.\n\n"), 0);
}

TEST_F(PellinKitTest, CallOfAMissingExportFailsWithItsOwnText)
{
    // The missing export marks the kit unusable, yet Connect below still goes through, since the
    // functions it needs are there. The failure surfaces only when the removed function is called.
    Install().kit().exports.erase("_PlkGetBool@12");
    auto api = MakeClient();
    api->Connect(PELLIN_TABLE_CUSTOMER_INVOICES, true);
    // Starts as true so that the check below can tell an untouched value from one reset to false.
    bool flag = true;
    EXPECT_FALSE(api->GetFlag(6, flag));
    EXPECT_TRUE(flag);
    EXPECT_EQ(Kit().Count("PlkGetBool"), 0);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Shown()[0].text.Find("Funktionen _PlkGetBool@12 saknas i Tovra Pellors utvecklingspaket."), -1);
}

} // namespace
