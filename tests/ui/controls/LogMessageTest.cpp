/*
 * Checks how CLogMessage gathers messages and turns them into a text, a saved file or a message
 * box. The tests fill its public fields, call AddMessage and compare the outcome with exact
 * strings, so a changed line break or separator fails here. Files are written to paths handed out
 * by the base fixture, and a message box is answered by a button queued before it opens.
 */
#include "../../platform/os/TempHome.h"

#include "platform/os/FileSystem.h"
#include "system/MessageBox.h"
#include "ui/controls/LogMessage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace
{

class LogMessageTest : public TempHomeTest
{
protected:
    // Adds five messages with a limit of 3, so d and e are over it. AddMessage is expected to
    // return 1 for these too: the return value does not tell a dropped message from a kept one.
    static void FiveMessages(CLogMessage& log, const char* separator)
    {
        log.limit = 3;
        log.separator = separator;
        log.heading = "H";
        log.footer = "F";
        for (const char* m : {"a", "b", "c", "d", "e"})
            EXPECT_EQ(log.AddMessage(m), 1);
    }
    static std::string ReadBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

TEST_F(LogMessageTest, TheLimitKeepsTheFirstMessagesAndCountsAll)
{
    CLogMessage joined;
    FiveMessages(joined, "; ");
    EXPECT_EQ(joined.count, 5);
    // Heading, messages and footer are parted by an empty line. However many messages are dropped,
    // they leave one "..." after a last separator: d and e together give a single one.
    EXPECT_EQ(joined.GetText(false), CString("H\r\n\r\na; b; c; ...\r\n\r\nF"));
    CLogMessage lines;
    FiveMessages(lines, "\r\n");
    EXPECT_EQ(lines.count, 5);
    EXPECT_EQ(lines.GetText(false), CString("H\r\n\r\na\r\nb\r\nc\r\n...\r\n\r\nF"));

    CLogMessage empty;
    empty.heading = "H";
    empty.footer = "F";
    EXPECT_EQ(empty.GetText(false), CString("H\r\n\r\n<ingenting registrerat>\r\n\r\nF"));

    CLogMessage flagged;
    flagged.separator = ", ";
    flagged.AddMessage("a");
    // The flag holds for one message only: b is joined to a without a separator, and c gets its ",
    // " again although the test resets nothing.
    flagged.noSeparatorBeforeNext = true;
    flagged.AddMessage("b");
    flagged.AddMessage("c");
    EXPECT_EQ(flagged.messages, CString("ab, c"));
}

TEST_F(LogMessageTest, StrippingCodesRemovesEveryAtWithItsLetter)
{
    CLogMessage log;
    log.AddMessage("@bKonto@n 1930 @@ 50 %");
    log.footer = "Slut@";
    // A doubled @@ gives one @, and an @ with nothing after it stays. The heading is not set, yet
    // the empty line after it is still written.
    EXPECT_EQ(log.GetText(true), CString("\r\n\r\nKonto 1930 @ 50 %\r\n\r\nSlut@"));
    EXPECT_EQ(log.GetText(false), CString("\r\n\r\n@bKonto@n 1930 @@ 50 %\r\n\r\nSlut@"));
}

// A code is an '@' and the character after it, never a line end: an '@' before the CR LF of a
// message stays, so that no lone CR or LF is left.
TEST_F(LogMessageTest, AnAtBeforeALineEndStays)
{
    // Traced for "@@x@yz@": @@ gives @, x stays, @y goes, z stays and the last @ has no character
    // to take along, which leaves "@xz@".
    struct Case
    {
        const char* message;
        const char* stripped;
    } const cases[] = {
        {"@@x@yz@", "@xz@"},
        {"a@\nb", "a@\nb"},
        {"a@\rb", "a@\rb"},
        {"@@@\r\nb", "@@\r\nb"},
        {"@b@", "@"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        CLogMessage log;
        log.AddMessage(c.message);
        // The second message puts a CR LF straight after the first, so a closing @ as in "@b@"
        // meets a line end and must leave it whole.
        log.AddMessage("nästa");
        EXPECT_EQ(log.GetText(true), CString("\r\n\r\n") + c.stripped + "\r\nnästa\r\n\r\n");
    }
}

TEST_F(LogMessageTest, SavingWritesCp1252IntoANewFolderAndNeverHarmsAnOldFile)
{
    CLogMessage log;
    log.heading = "Kontroll av räkenskapsåret";
    log.AddMessage("Överföring saknas för konto 1930");
    const std::string path = Path("ny/mapp/logg.txt");
    ASSERT_TRUE(log.SaveToFile(path.c_str(), false));
    const std::string bytes = ReadBytes(path);
    // GetText already holds the CP1252 bytes, so file and text can be compared without conversion.
    EXPECT_EQ(bytes, std::string(log.GetText(false).GetString()));
    // Through iconv the bytes are the Swedish text again.
    const std::string utf8 = Path("utf8.txt");
    ASSERT_EQ(std::system(("iconv -f CP1252 -t UTF-8 '" + path + "' > '" + utf8 + "'").c_str()), 0);
    // The u8 prefix makes this literal UTF-8 whatever character set plain literals are compiled
    // to, and the cast is needed because C++20 gives it the type char8_t.
    EXPECT_EQ(ReadBytes(utf8), std::string(reinterpret_cast<const char*>(u8"Kontroll av räkenskapsåret\r\n\r\nÖverföring saknas för konto 1930\r\n\r\n")));

    // A folder that cannot be made: false, and the file already there keeps its bytes.
    MakeDir("last");
    // An ordinary file standing where a folder is needed makes the path below it impossible to
    // create, whatever rights the user has.
    const std::string blocker = Path("last/fil");
    { std::ofstream(blocker) << "gammalt"; }
    EXPECT_FALSE(log.SaveToFile((blocker + "/under/logg.txt").c_str(), false));
    EXPECT_EQ(ReadBytes(blocker), "gammalt");
}

TEST_F(LogMessageTest, AFileIsSplitAtItsMarkerOrNamedWhenItCannotBeOpened)
{
    const std::string path = Path("kontroll.txt");
    { std::ofstream(path, std::ios::binary) << "Rubrik\r\nSLUT\r\nrad 1\r\nSLUT\r\nrad 2"; }
    CLogMessage log;
    // Only the first marker splits the file. Its own line is dropped, the heading keeps its CR LF,
    // and the second SLUT stays among the messages.
    EXPECT_TRUE(log.LoadFile(path.c_str(), "SLUT"));
    EXPECT_EQ(log.heading, CString("Rubrik\r\n"));
    EXPECT_EQ(log.messages, CString("rad 1\r\nSLUT\r\nrad 2"));
    // A second load replaces what the first one left: the heading is emptied and all five lines of
    // the file end up in the messages.
    EXPECT_TRUE(log.LoadFile(path.c_str(), ""));
    EXPECT_TRUE(log.heading.IsEmpty());
    EXPECT_EQ(log.messages, CString("Rubrik\r\nSLUT\r\nrad 1\r\nSLUT\r\nrad 2"));

    const std::string missing = Path("saknas.txt");
    // A failed load is told both by the result and by a message naming the path, which takes the
    // place of the earlier messages.
    EXPECT_FALSE(log.LoadFile(missing.c_str(), "SLUT"));
    EXPECT_TRUE(log.heading.IsEmpty());
    EXPECT_EQ(log.messages, CString("Det gick inte att öppna filen '") + missing.c_str() + "'");
}

TEST_F(LogMessageTest, TheMessageBoxOffersPrintingOnlyWithATitle)
{
    // Here press and escape count the labels from 1, and escape is -1 where there is no Avbryt.
    // The result does not follow the position: Avbryt is the third button when printing is
    // offered, but still gives 2.
    struct Case
    {
        const char* title;
        bool offerCancel;
        int press;
        const char* labels;
        int escape;
        int result;
    } cases[] = {
        {"#", false, 1, "OK", -1, 1},
        {"#", true, 2, "OK;Avbryt", 2, 2},
        {"Kontroll", true, 3, "OK;Skriv &ut ...;Avbryt", 3, 2},
        {"Kontroll", false, 1, "OK;Skriv &ut ...", -1, 1},
    };
    for (const Case& c : cases)
    {
        CLogMessage log;
        log.title = c.title;
        log.AddMessage("Konto 1930 saknar ingående balans");
        CScriptedMessageBoxes boxes;
        boxes.QueueButton(c.press);
        EXPECT_EQ(log.ShowMessageBox(c.offerCancel), c.result) << c.labels;
        // An assertion that stops the test, since the lines below index the first box.
        ASSERT_EQ(boxes.Shown().size(), 1u);
        CString joined;
        for (const CString& l : boxes.Shown()[0].labels)
            joined += (joined.IsEmpty() ? "" : ";") + l;
        EXPECT_EQ(joined, CString(c.labels));
        EXPECT_EQ(boxes.Shown()[0].escapeAnswer, c.escape) << c.labels;
        EXPECT_EQ(boxes.Shown()[0].text, log.GetText(false));
    }
}

}  // namespace
