/*
 * Sends closings to transfer files and receives them back, checking names, folder layouts,
 * questions, refusals and what is left on disk. A test usually builds a closing or a container,
 * queues the dialog and button answers in m_ui in the order they will be asked, makes the call,
 * and then compares folder contents and recorded boxes. Answers not consumed stay queued for the
 * next question, so their number and order matter. A refusal is expected to give E_ABORT and leave
 * the data folder as it was.
 */
#include "support/ExchangeServerTestSupport.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace exchangetest;

namespace {

class SendReceiveTest : public CExchangeServerTest
{
};

const char kWrongKind[] = "Filen är av fel typ och kan ej användas för att ta emot uppgifter.";
const char kNoOrgNo[] = "Filen kan inte tas emot eftersom den saknar organisationsnummer.";
// Compared for equality and counted in the tests below, so the line break in the middle is part of
// the expected text.
const char kReplaceFiles[] = "En eller flera av filerna som ingår i den mottagna filen finns redan.\nVill du ersätta befintliga filer?";

// ---- naming and layout ----

TEST_F(SendReceiveTest, TransferFilesAreNamedAndLaidOutAsTheKindSays)
{
    // closingFolder uses the disk's forward slashes, while storedBlkData is the name inside the
    // container, with backslashes and relative to the data folder.
    struct Case
    {
        const char* what;
        bool companyEdition;
        bool group;
        const char* file;
        const char* closingFolder; // below the data folder
        uint16_t kind;
        const char* submodule;
        const char* storedBlkData;
    };
    // The bureau layout keeps closings below Ardeno or Lumaro and names the file by customer
    // number. The company layout has the year directly below the data folder and uses the
    // organisation number. A group closing changes the extension, the kind and the submodule.
    const Case cases[] = {
        {"bureau closing", false, false, "1234_2013.KTB", "Ardeno/2013", 17006, "BS", "Ardeno\\2013\\bin\\BlkData.bin"},
        {"company closing", true, false, "556677-8899_2013.KTB", "2013", 17006, "BS", "2013\\bin\\BlkData.bin"},
        {"bureau group closing", false, true, "1234_K1.KTK", "Lumaro/K1", 17016, "K_", "Lumaro\\K1\\bin\\BlkData.bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string data = std::string("data-") + c.what;
        MakeClosing(data + "/" + c.closingFolder);
        // The last part of the folder is the closing's name: "Lumaro/K1" gives "K1", which is both
        // sent and expected in the module line and the message.
        const std::string closing = fs::path(c.closingFolder).filename().string();
        m_ui.QueueFile(S("out-" + std::string(c.what)) + "/" + c.file);
        CBstr out;
        ASSERT_EQ(Send(Folder(data), "1234", "556677-8899", closing, c.companyEdition, out, Folder("start"),
                       VARIANT_FALSE, c.group),
                  S_OK);
        const fs::path file = P("out-" + std::string(c.what)) / c.file;
        ASSERT_TRUE(fs::exists(file)) << file;
        // The folder comes back with a trailing slash and without the file name, so a caller can
        // append a name directly.
        EXPECT_EQ(out.str(), file.parent_path().string() + "/");
        // The save dialog proposed the name, in the folder passed in, with the kind's filter.
        ASSERT_FALSE(m_ui.choices.empty());
        const auto& choice = m_ui.choices.back();
        EXPECT_EQ(choice.mode, VYKUI_SAVE_FILE);
        EXPECT_EQ(choice.proposedName, fs::path(c.file).stem().string());
        EXPECT_EQ(choice.title, "Välj namn och katalog för filen");
        // The extension comes with its dot, which substr(1) drops: "1234_2013.KTB" gives "KTB" and
        // the filter "KTB-filer|*.KTB||".
        const std::string ext = fs::path(c.file).extension().string().substr(1);
        EXPECT_EQ(choice.filter, ext + "-filer|*." + ext + "||");
        EXPECT_EQ(choice.startFolder, Folder("start"));

        const CContainerListing l = ListContainer(file, c.kind, P("scratch-" + std::string(c.what)));
        ASSERT_TRUE(l.opened);
        // The info pairs come first: the company form and the content check.
        ASSERT_EQ(l.entries.size(), 3u);
        EXPECT_TRUE(IsBackupInfoName(CString(l.entries[0])));
        EXPECT_TRUE(IsBackupInfoName(CString(l.entries[1])));
        // Of the two info pairs, the content check is the first, ahead of the company form.
        EXPECT_EQ(std::string(GetBackupInfoKey(CString(l.entries[0]))), "KONTROLL");
        EXPECT_EQ(l.companyType, "1");
        // The module line has three fields separated by tabs: company name, organisation number
        // and closing name. The receive tests build the same line by hand.
        EXPECT_EQ(l.modules, std::vector<std::string>{"Testab\t556677-8899\t" + closing});
        EXPECT_EQ(l.submodules, std::vector<std::string>{c.submodule});
        EXPECT_EQ(l.storedNames.size(), 3u);
        EXPECT_NE(std::find(l.storedNames.begin(), l.storedNames.end(), c.storedBlkData), l.storedNames.end());
        // The finished message names the file without its folder.
        const std::string kindText = c.group ? "koncernbokslutet" : "bokslutet";
        EXPECT_TRUE(Shown("Filen '" + std::string(c.file) + "' innehållande " + kindText + " '" + closing +
                          "' är nu klar för att skickas iväg."))
            << m_ui.Texts().back();
    }
}

// ---- round trips ----

TEST_F(SendReceiveTest, ClosingsTravelBetweenTheTwoLayoutsByteForByte)
{
    struct Case
    {
        const char* what;
        bool senderCompany;
        const char* sent;     // the closing folder below the sender's data folder
        bool receiverCompany;
        const char* received; // where it must land below the receiver's data folder
    };
    // A bureau's "Ardeno/2013" becomes "556677-8899/2013" at a company edition, which has one
    // folder for each company. In the other direction a bare "2013" gets the folder "ardeno" in
    // lower case, while between bureaus the stored "Ardeno" keeps its capital.
    const Case cases[] = {
        {"bureau to company edition", false, "Ardeno/2013", true, "556677-8899/2013"},
        {"company edition to bureau", true, "2013", false, "ardeno/2013"},
        {"bureau to bureau", false, "Ardeno/2013", false, "Ardeno/2013"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tag goes into every folder name, so one round cannot find files left by another.
        const std::string tag = c.what;
        const std::string from = "from-" + tag, to = "to-" + tag;
        MakeClosing(from + "/" + c.sent, tag);
        const std::string file = S("out-" + tag) + (c.senderCompany ? "/556677-8899_2013.KTB" : "/1234_2013.KTB");
        m_ui.QueueFile(file);
        CBstr out;
        ASSERT_EQ(Send(Folder(from), "1234", "556677-8899", "2013", c.senderCompany, out), S_OK);
        // Read before the receive, so that the later comparison shows the receive did not write to
        // its source.
        const std::string before = ReadAll(file);
        // The receiver's folder starts empty. That is what makes the count of three files below
        // prove that nothing landed elsewhere.
        fs::create_directories(P(to));
        m_ui.QueueFile(file);
        m_ui.QueueButton(1); // "Ja" to receiving the closing
        Received r;
        // The receiver passes customer number 4321 although the bureau's file is named after 1234.
        // The number returned must be the receiver's own, not one read from the file name.
        Receive(r, Folder(to), "556677-8899", "4321", c.receiverCompany, false, Folder("remembered"));
        ASSERT_EQ(r.hr, S_OK) << (m_ui.boxes.empty() ? "" : m_ui.boxes.back().text);
        EXPECT_EQ(m_ui.choices.back().startFolder, Folder("remembered")) << "the open dialog starts there";
        EXPECT_EQ(Contents(to + "/" + c.received), Contents(from + "/" + c.sent));
        EXPECT_EQ(Files(to).size(), 3u) << "nothing lands anywhere else";
        EXPECT_EQ(ReadAll(file), before) << "the transfer file is unchanged";
        EXPECT_EQ(r.namn.str(), "Testab");
        EXPECT_EQ(r.orgNr.str(), "556677-8899");
        EXPECT_EQ(r.ardeno.str(), "2013");
        EXPECT_EQ(r.companyType.str(), "1");
        // The company edition returns no customer number whatever it was given.
        EXPECT_EQ(r.kundNr.str(), c.receiverCompany ? "" : "4321");
        // The closing was received straight into the data folder passed in, and the save path
        // parameter is left null.
        EXPECT_TRUE(r.savePathOut.IsNull());
        EXPECT_TRUE(Shown("Vill du ta emot bokslutet '2013' för Testab (556677-8899)?"));
        EXPECT_TRUE(Shown("Filen är nu mottagen."));
        // The open dialog was titled and filtered for closings.
        EXPECT_EQ(m_ui.choices.back().mode, VYKUI_OPEN_FILE);
        EXPECT_EQ(m_ui.choices.back().title, "Välj fil att återställa");
    }
}

// Every byte of a transfer file flipped in turn: the receive either gives the sent closing whole
// (a byte nothing depends on, such as a stored file time) or refuses, and then leaves the data
// folder as it was. A flipped byte in a stored name used to land a file in a folder of that name.
TEST_F(SendReceiveTest, AFlippedByteIsReceivedWholeOrRefusedAndNeverHalfWritten)
{
    MakeClosing("from/2013", "flip");
    const std::string file = S("out/556677-8899_2013.KTB");
    m_ui.QueueFile(file);
    CBstr out;
    ASSERT_EQ(Send(Folder("from"), "1234", "556677-8899", "2013", true, out), S_OK);
    const std::string sent = ReadAll(file);
    const auto closing = Contents("from/2013");
    // Guards the loop: a nearly empty file would let the test pass after a handful of flips.
    ASSERT_GT(sent.size(), 100u);
    int received = 0, refused = 0;
    for (size_t at = 0; at < sent.size(); ++at) {
        SCOPED_TRACE(at);
        std::string damaged = sent;
        // Flips one bit, bit 4, in a fresh copy of the sent bytes, so the damage does not add up
        // from round to round.
        damaged[at] = static_cast<char>(damaged[at] ^ 0x10);
        Write("in/556677-8899_2013.KTB", damaged);
        fs::remove_all(P("to"));
        fs::create_directories(P("to"));
        m_ui.boxes.clear();
        // The dialogs are not cleared between rounds, so their count is noted. Opening the file
        // accounts for one more; anything beyond that is the question for a next part.
        const size_t choices = m_ui.choices.size();
        m_ui.QueueFile(S("in/556677-8899_2013.KTB"));
        m_ui.QueueButton(1); // "Ja" to receiving the closing, when it is asked
        Received r;
        Receive(r, Folder("to"), "556677-8899", "", true, false, Folder("remembered"));
        // A file refused before the question leaves its "Ja" unused. Without this, the next round
        // would start with an old answer in the queue.
        m_ui.ClearQueues();
        if (r.hr == S_OK) {
            ++received;
            // Success demands the whole closing with the same names and bytes. The file count then
            // rules out an extra file beside it.
            EXPECT_EQ(Contents("to/556677-8899/2013"), closing);
            EXPECT_EQ(Files("to").size(), closing.size()) << "nothing lands anywhere else";
        } else {
            ++refused;
            EXPECT_TRUE(Files("to").empty()) << "the refused file left something behind";
            // A message, or (a length that runs past the file's end) the question for the
            // file's next part, which the user cancels.
            EXPECT_TRUE(!m_ui.boxes.empty() || m_ui.choices.size() > choices + 1) << "refused without a word";
            EXPECT_FALSE(Shown("Filen är nu mottagen."));
        }
    }
    // If no flip were refused, the damage would not be reaching the receive and the branch above
    // would have tested nothing.
    EXPECT_GT(refused, 0);
    std::printf("[ flips ] %zu bytes: %d received whole, %d refused\n", sent.size(), received, refused);
}

TEST_F(SendReceiveTest, NamesInCapitalsReplaceTheFilesOfOtherCase)
{
    // The folders and files exist in other case than the stored names. On a file system that tells
    // case apart, a plain write would create a second tree in capitals.
    Write("to/ardeno/2013/bin/BlkData.bin", "gammal");
    Write("to/ardeno/2013/Rapport.rtf", "gammal rapport");
    Write("in/1234_2013.KTB",
          StoredTransfer(17006, "Testab\t5566778899\t2013", "1",
                         {{"BS", {{"ARDENO\\2013\\BIN\\BLKDATA.BIN", "ny"}, {"ARDENO\\2013\\RAPPORT.RTF", "ny rapport"}}}}));
    m_ui.QueueFile(S("in/1234_2013.KTB"));
    // The order counts: the first answer goes to the receive question, the second to the replace
    // question.
    m_ui.QueueButton(1); // receive
    m_ui.QueueButton(1); // replace the existing files
    Received r;
    Receive(r, Folder("to"), "556677-8899", "1234", false);
    ASSERT_EQ(r.hr, S_OK);
    // One file for each member, in the folders that were there: the old ones replaced, no copy.
    const auto contents = Contents("to");
    // Two old files and two received ones must still make two files. Four would mean that the
    // capitals were taken as new names.
    ASSERT_EQ(contents.size(), 2u);
    for (const auto& [name, data] : contents) {
        // The test accepts either case for the part below the closing folder, so names are
        // compared in capitals. The first 12 characters, "ardeno/2013/", must keep the case they
        // had on disk.
        CString upper(name);
        upper.MakeUpper();
        if (upper == "ARDENO/2013/BIN/BLKDATA.BIN")
            EXPECT_EQ(data, "ny");
        else
            EXPECT_EQ(upper, "ARDENO/2013/RAPPORT.RTF");
        EXPECT_EQ(name.substr(0, 12), "ardeno/2013/");
    }
    EXPECT_TRUE(fs::is_directory(P("to/ardeno/2013/bin")));
    // One question for every existing file.
    const auto texts = m_ui.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), kReplaceFiles), 1);
    // A formatted organisation number comes back from a plain one.
    EXPECT_EQ(r.orgNr.str(), "556677-8899");
}

// ---- questions and refusals ----

TEST_F(SendReceiveTest, QuestionsAndRefusalsOfAReceiveLeaveTheDiskAsItWas)
{
    // message must be shown in every case. questionAsked tells a refusal made before the receive
    // question from one where the user was asked and said no.
    struct Case
    {
        const char* what;
        uint16_t kind;
        std::string module;
        std::vector<CSubmoduleFiles> submodules;
        std::string orgNrIn;
        bool companyEdition;
        std::vector<int> answers;
        std::string message;      // shown, and nothing was written
        bool questionAsked;       // the receive question came up
    };
    const std::vector<std::pair<std::string, std::string>> files = {{"Ardeno\\2013\\bin\\BlkData.bin", "ny"}};
    // In a bureau the file's number is compared with the receiver's. In the company edition it
    // names the folder to write in, so "../x", "a\b", letters and a non-breaking space are all
    // refused as a missing number. The literal with \xA0 is split in two because a hex escape
    // takes in every hex digit after it and would swallow 8899.
    const Case cases[] = {
        {"another company's closing", 17006, "Testab\t556677-8899\t2013", {{"BS", files}}, "112233-4455", false, {},
         "Detta bokslut med organisationsnummer '556677-8899' tillhör inte detta företag '112233-4455'. Det kan därför inte tas emot.",
         false},
        {"the receive declined", 17006, "Testab\t556677-8899\t2013", {{"BS", files}}, "556677-8899", false, {2},
         "Vill du ta emot bokslutet '2013' för Testab (556677-8899)?", true},
        {"a group closing offered as a closing", 17016, "Testab\t556677-8899\t2013", {{"K_", files}}, "556677-8899",
         false, {}, kWrongKind, false},
        {"no organisation number", 17006, "Testab\t\t2013", {{"BS", files}}, "", false, {}, kNoOrgNo, false},
        {"an audit basis offered as a closing", 16976, "Testab\t556677-8899\t2013", {{"RE", files}}, "556677-8899",
         false, {}, kWrongKind, false},
        {"an organisation number that climbs", 17006, "Testab\t../x\t2013", {{"BS", {{"2013\\a.txt", "x"}}}}, "",
         true, {}, kNoOrgNo, false},
        {"an organisation number with a separator", 17006, "Testab\ta\\b\t2013", {{"BS", {{"2013\\a.txt", "x"}}}}, "",
         true, {}, kNoOrgNo, false},
        // The number names the company's folder: only digits and the number's own signs do.
        {"an organisation number with a non-breaking space", 17006, "Testab\t556677\xA0" "8899\t2013",
         {{"BS", {{"2013\\a.txt", "x"}}}}, "", true, {}, kNoOrgNo, false},
        {"an organisation number of letters", 17006, "Testab\tbin\t2013", {{"BS", {{"2013\\a.txt", "x"}}}}, "", true,
         {}, kNoOrgNo, false},
        {"a closing name that climbs", 17006, "Testab\t556677-8899\t..", {{"BS", files}}, "556677-8899", false, {},
         kWrongKind, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_ui.boxes.clear();
        fs::remove_all(P("to"));
        Write("to/ardeno/2013/bin/BlkData.bin", "gammal");
        Write("in/1234_2013.KTB", StoredTransfer(c.kind, c.module, "1", c.submodules));
        // Taken after the old closing is written, so the comparison catches a changed or removed
        // file as well as an added one.
        const auto before = Contents("to");
        m_ui.QueueFile(S("in/1234_2013.KTB"));
        for (int a : c.answers)
            m_ui.QueueButton(a);
        Received r;
        Receive(r, Folder("to"), c.orgNrIn, "1234", c.companyEdition);
        EXPECT_EQ(r.hr, E_ABORT);
        EXPECT_EQ(Contents("to"), before);
        EXPECT_TRUE(Shown(c.message)) << (m_ui.boxes.empty() ? "no box" : m_ui.boxes.back().text);
        // The wrong-kind and wrong-number cases must be settled before the user is asked, since a
        // "Ja" could not be honoured.
        EXPECT_EQ(Shown("Vill du ta emot bokslutet '2013' för Testab (556677-8899)?"), c.questionAsked);
        EXPECT_FALSE(Shown("Filen är nu mottagen."));
        EXPECT_TRUE(r.namn.IsNull() && r.orgNr.IsNull() && r.ardeno.IsNull() && r.kundNr.IsNull())
            << "no out-parameter on failure";
    }
}

// A transfer file too short to be one (empty, one byte) is told once, by name, as a file that
// cannot be received: not as one of a later version.
TEST_F(SendReceiveTest, AnEmptyOrCutTransferFileIsToldOnceByName)
{
    // Lengths 0, 1 and 3 cover the empty file and two cut ones. The folder is compared before and
    // after here too.
    for (const std::string& bytes : {std::string(), std::string("x"), std::string("\x66\x42\x01")}) {
        SCOPED_TRACE(bytes.size());
        m_ui.boxes.clear();
        fs::remove_all(P("to"));
        Write("to/ardeno/2013/bin/BlkData.bin", "gammal");
        Write("in/1234_2013.KTB", bytes);
        const auto before = Contents("to");
        m_ui.QueueFile(S("in/1234_2013.KTB"));
        Received r;
        Receive(r, Folder("to"), "556677-8899", "1234", false);
        EXPECT_EQ(r.hr, E_ABORT);
        EXPECT_EQ(Contents("to"), before);
        // Exactly one box: a second, more general message after the first would fail here. ASSERT
        // also protects the index below.
        ASSERT_EQ(m_ui.boxes.size(), 1u) << ::testing::PrintToString(m_ui.Texts());
        EXPECT_EQ(m_ui.boxes[0].text, "Filen '" + S("in/1234_2013.KTB") +
                                          "' är tom eller skadad och kan ej användas för att ta emot uppgifter.");
    }
}

// A file whose name holds "\" cannot travel under its own name: the send says which file, and
// writes nothing.
TEST_F(SendReceiveTest, AFileNamedWithABackslashIsNamedAndNothingIsSent)
{
    MakeClosing("data/Ardeno/2013");
    // On this platform a backslash is an ordinary character in a file name. Containers use it as
    // the folder separator, so this name would arrive as a file 2013.txt in a folder Noter.
    Write("data/Ardeno/2013/Noter\\2013.txt", "x");
    m_ui.QueueFile(S("out") + "/1234_2013.KTB");
    CBstr out;
    EXPECT_EQ(Send(Folder("data"), "1234", "556677-8899", "2013", false, out, Folder("start"), VARIANT_FALSE, false),
              E_ABORT);
    // The offending file must stop the send before a transfer file is left at the chosen path,
    // even though the other files of the closing could be packed.
    EXPECT_FALSE(fs::exists(P("out") / "1234_2013.KTB"));
    ASSERT_EQ(m_ui.boxes.size(), 1u) << ::testing::PrintToString(m_ui.Texts());
    EXPECT_EQ(m_ui.boxes[0].text, "Filen '" + S("data/Ardeno/2013/Noter\\2013.txt") +
                                      "' har tecknet \"\\\" i sitt namn och kan därför inte skickas. Byt namn på filen "
                                      "och skicka igen.");
}

TEST_F(SendReceiveTest, AnOlderClosingWrittenAsAnAuditKindIsReceived)
{
    // The kind alone would mean an audit basis. The submodule BS marks the content as a closing,
    // whereas the same kind with RE is refused in the test of refusals above.
    Write("in/1234_2013.KTB", StoredTransfer(16976, "Testab\t556677-8899\t2013", "1",
                                             {{"BS", {{"Ardeno\\2013\\bin\\BlkData.bin", "ny"}}}}));
    m_ui.QueueFile(S("in/1234_2013.KTB"));
    m_ui.QueueButton(1);
    Received r;
    Receive(r, Folder("to"), "556677-8899", "1234", false);
    EXPECT_EQ(r.hr, S_OK);
    // No closing folder existed before, so the stored spelling "Ardeno" is used as it stands.
    EXPECT_EQ(Read("to/Ardeno/2013/bin/BlkData.bin"), "ny");
}

TEST_F(SendReceiveTest, HostileStoredNamesChangeNothingOutsideTheClosing)
{
    // The names try a climb out of the folder, a rooted path, a drive letter, the temporary
    // marker, a neighbouring closing, and the closing's folder used as a file.
    const char* names[] = {
        "ardeno\\..\\..\\x",         "\\etc\\x", "C:\\x", "ardeno\\2013\\x~PBTMP~",
        "ardeno\\2012\\bin\\BlkData.bin", // another closing than the one the file declares
        "ardeno\\2013",                   // the closing's folder itself
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        m_ui.boxes.clear();
        fs::remove_all(P("to"));
        // A neighbouring closing exists with content of its own, so an overwrite from the name
        // that points at 2012 would be seen.
        Write("to/ardeno/2012/bin/BlkData.bin", "2012");
        Write("to/ardeno/2013/bin/BlkData.bin", "2013");
        // The good member ok.txt comes before the bad one. The receive must therefore refuse the
        // file as a whole and not keep what it had already unpacked.
        Write("in/1234_2013.KTB",
              StoredTransfer(17006, "Testab\t556677-8899\t2013", "1",
                             {{"BS", {{"ardeno\\2013\\bin\\ok.txt", "ok"}, {name, "elak"}}}}));
        // The snapshot covers the whole test folder, not just the receiver's, so a file that
        // climbs out of "to" but stays below the root is found too.
        const auto before = Contents("");
        m_ui.QueueFile(S("in/1234_2013.KTB"));
        m_ui.QueueButton(1);
        Received r;
        Receive(r, Folder("to"), "556677-8899", "1234", false);
        EXPECT_EQ(r.hr, E_ABORT);
        EXPECT_EQ(Contents(""), before) << "nothing written, nothing left with the temporary marker";
        bool warned = false;
        // Searched for as a part of the text, since the message need not be the same for every
        // name.
        for (const std::string& text : m_ui.Texts())
            warned |= text.find("pekar utanför målkatalogen") != std::string::npos;
        EXPECT_TRUE(warned);
        EXPECT_FALSE(Shown("Filen är nu mottagen."));
    }
}

TEST_F(SendReceiveTest, TheFirstYesToReplacingFilesCoversTheRest)
{
    Write("to/ardeno/2013/a.txt", "gammal a");
    Write("to/ardeno/2013/b.txt", "gammal b");
    Write("in/1234_2013.KTB", StoredTransfer(17006, "Testab\t556677-8899\t2013", "1",
                                             {{"BS", {{"ardeno\\2013\\a.txt", "ny a"}, {"ardeno\\2013\\b.txt", "ny b"}}}}));
    // The refusal has to come first: it leaves the old files in place, so the second round meets
    // the same two conflicts. In the other order the check for "gammal a" would fail.
    for (const int answer : {2, 1}) {
        SCOPED_TRACE(answer);
        m_ui.boxes.clear();
        m_ui.QueueFile(S("in/1234_2013.KTB"));
        m_ui.QueueButton(1);
        m_ui.QueueButton(answer);
        Received r;
        Receive(r, Folder("to"), "556677-8899", "1234", false);
        const auto texts = m_ui.Texts();
        // Both files already exist, yet the question is counted once. A yes covers b.txt as well,
        // and a no ends the receive at the first conflict.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), kReplaceFiles), 1);
        if (answer == 2) {
            EXPECT_EQ(r.hr, E_ABORT);
            EXPECT_EQ(Read("to/ardeno/2013/a.txt"), "gammal a");
        } else {
            EXPECT_EQ(r.hr, S_OK);
            EXPECT_EQ(Read("to/ardeno/2013/a.txt"), "ny a");
            EXPECT_EQ(Read("to/ardeno/2013/b.txt"), "ny b");
        }
        // The question's default and Escape answer are "Nej".
        for (const auto& box : m_ui.boxes)
            if (box.text == kReplaceFiles) {
                EXPECT_EQ(box.labels, "Ja;Nej");
                EXPECT_EQ(box.defaultButton, 2);
                // Closing the box with Escape must not overwrite anything, so both the default and
                // the Escape answer are button 2, "Nej".
                EXPECT_EQ(box.escapeAnswer, 2);
            }
    }
}

// ---- sending over an earlier file, cancelling, e-mail ----

TEST_F(SendReceiveTest, AnEarlierTransferFileIsReplacedOnlyAsTheKindSays)
{
    MakeClosing("data/Ardeno/2013");
    MakeClosing("data/Lumaro/K1");
    // An old file waits at each target. What becomes of it shows the difference between the two
    // kinds.
    Write("out/1234_2013.KTB", "gammal");
    Write("out/1234_K1.KTK", "gammal");

    // A closing replaces its earlier file without asking.
    m_ui.QueueFile(S("out/1234_2013.KTB"));
    CBstr out;
    EXPECT_EQ(Send(Folder("data"), "1234", "556677-8899", "2013", false, out), S_OK);
    EXPECT_NE(Read("out/1234_2013.KTB"), "gammal");
    EXPECT_FALSE(Shown("Disketten eller katalogen '" + Folder("out") + "' innehåller redan en fil att skicka.\nSkall denna ersättas?"));

    // A group closing asks; Escape keeps the old file.
    m_ui.QueueFile(S("out/1234_K1.KTK"));
    // Escape is queued instead of a button number, so it is the question's own Escape answer that
    // decides.
    m_ui.QueueEscape();
    CBstr groupOut;
    EXPECT_EQ(Send(Folder("data"), "1234", "556677-8899", "K1", false, groupOut, "", VARIANT_FALSE, true), E_ABORT);
    // The failed send sets no path, so a caller cannot take the old file for a newly sent one.
    EXPECT_TRUE(groupOut.IsNull());
    EXPECT_EQ(Read("out/1234_K1.KTK"), "gammal");
    ASSERT_FALSE(m_ui.boxes.empty());
    EXPECT_EQ(m_ui.boxes.back().text,
              "Disketten eller katalogen '" + Folder("out") + "' innehåller redan en fil att skicka.\nSkall denna ersättas?");
}

TEST_F(SendReceiveTest, ACancelledFileDialogIsACancelledSend)
{
    MakeClosing("data/Ardeno/2013");
    m_ui.QueueFile(""); // Cancel
    // Filled beforehand, because an empty string could not show whether a cancelled send had
    // cleared or overwritten the caller's value.
    CBstr out("som den var");
    EXPECT_EQ(Send(Folder("data"), "1234", "556677-8899", "2013", false, out, Folder("start")), E_ABORT);
    EXPECT_EQ(out.str(), "som den var");
    // The user chose to cancel and needs no message about it; the return value is enough.
    EXPECT_TRUE(m_ui.boxes.empty());

    m_ui.QueueFile("");
    Received r;
    Receive(r, Folder("to"), "556677-8899", "1234", false);
    EXPECT_EQ(r.hr, E_ABORT);
}

TEST_F(SendReceiveTest, EmailModeHandsOverOneFileInAPrivateFolder)
{
    MakeClosing("data/Ardeno/2013");
    // Answer 0 means that the mail program took over, 2 that none could be started. The two differ
    // in who is left with the file.
    for (const int answer : {0, 2}) {
        SCOPED_TRACE(answer);
        m_ui.boxes.clear();
        // Emptied for each round, so that the checks for no dialog and exactly one mail count the
        // present send.
        m_ui.choices.clear();
        m_ui.mails.clear();
        m_ui.mailAnswer = answer;
        CBstr out;
        const HRESULT hr = Send(Folder("data"), "1234", "556677-8899", "2013", false, out, "", VARIANT_TRUE);
        EXPECT_TRUE(m_ui.choices.empty()) << "no file dialog";
        ASSERT_EQ(m_ui.mails.size(), 1u);
        const auto& mail = m_ui.mails[0];
        EXPECT_EQ(fs::path(mail.path).filename(), "1234_2013.KTB");
        EXPECT_TRUE(mail.existed);
        // Mode 0700 gives access to the owner alone. The file holds a client's accounts and may
        // lie in the folder for some time.
        EXPECT_EQ(mail.folderMode, 0700u);
        if (answer == 0) {
            EXPECT_EQ(hr, S_OK);
            EXPECT_TRUE(m_ui.boxes.empty()) << "no finished message";
            EXPECT_TRUE(fs::exists(mail.path)) << "the mail program reads it later";
        } else {
            EXPECT_EQ(m_ui.Texts(), std::vector<std::string>{"Det gick inte att starta något e-postprogram."});
            // When the hand-over fails nobody will read the file, so the private folder itself
            // must be gone and not just the file in it.
            EXPECT_FALSE(fs::exists(fs::path(mail.path).parent_path())) << "no file left";
        }
    }
    // A flag of 1 is no e-mail: only -1 is true.
    m_ui.mails.clear();
    // Without e-mail the send asks for a file again, so this round needs a queued path where the
    // two above did not.
    m_ui.QueueFile(S("out/1234_2013.KTB"));
    CBstr out;
    EXPECT_EQ(Send(Folder("data"), "1234", "556677-8899", "2013", false, out, "", 1), S_OK);
    EXPECT_TRUE(m_ui.mails.empty());
    EXPECT_TRUE(fs::exists(P("out/1234_2013.KTB")));
}

TEST_F(SendReceiveTest, CancelInTheProgressWindowEndsTheSend)
{
    MakeClosing("data/Ardeno/2013");
    // The cancel arrives at the first pump of the progress window, while the send is still at
    // work.
    m_ui.cancelAtPump = 1;
    m_ui.QueueFile(S("out/1234_2013.KTB"));
    CBstr out;
    EXPECT_EQ(Send(Folder("data"), "1234", "556677-8899", "2013", false, out), E_ABORT);
    // A cancelled send must not leave a partly written file under the final name, where it could
    // be sent off as a complete one.
    EXPECT_FALSE(fs::exists(P("out/1234_2013.KTB")));
    ASSERT_EQ(m_ui.progressCaptions.size(), 1u);
    EXPECT_TRUE(m_ui.progressCancelShown[0]);
    // The window must be closed on the cancelled path too, not just after a finished send.
    EXPECT_EQ(m_ui.progressOpen, 0);
}

} // namespace

namespace {

TEST_F(SendReceiveTest, TheCompanyEditionTakesAClosingWhateverItsOwnNumber)
{
    // The company edition keeps every company of its own: no receiving company to compare with.
    Write("in/1234_2013.KTB", StoredTransfer(17006, "Testab\t556677-8899\t2013", "1",
                                             {{"BS", {{"Ardeno\\2013\\bin\\BlkData.bin", "ny"}}}}));
    m_ui.QueueFile(S("in/1234_2013.KTB"));
    m_ui.QueueButton(1);
    Received r;
    // The receiver's 112233-4455 differs from the file's 556677-8899. A bureau refuses that pair
    // in the test of refusals; here it is accepted.
    Receive(r, Folder("to"), "112233-4455", "1234", true);
    EXPECT_EQ(r.hr, S_OK);
    // The folder takes the number from the file, not the one passed in, and the stored "Ardeno"
    // level is dropped.
    EXPECT_EQ(Read("to/556677-8899/2013/bin/BlkData.bin"), "ny");
    // Customer number 1234 was passed in, but the company edition gives back an empty one.
    EXPECT_EQ(r.kundNr.str(), "");
}

} // namespace
