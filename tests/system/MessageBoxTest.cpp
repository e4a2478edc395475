/*
 * Drives the message box functions against a scripted display, which records every box shown and
 * answers it with queued buttons or Escape. In silent mode, warnings and questions are collected
 * as text and never reach that display, while the MessageBox... functions still show. The mode,
 * the collected text, the click state and the current display are shared by the whole process, so
 * the fixture resets the context around each test. Further tests cover answers without a display,
 * memory blocks that warn when a request cannot be met, and the text for the last error.
 */
#include "system/MessageBox.h"

#include "platform/os/WinError.h"
#include "values/StrUtil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

// GoogleTest finds this by argument-dependent lookup, so it stands outside the unnamed namespace,
// beside CString. A failed comparison then prints the text in quotes.
static void PrintTo(const CString& text, std::ostream* os) { *os << '"' << text.GetString() << '"'; }

namespace {

class MessageBoxTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetMessageBoxContext(); }
    void TearDown() override { ResetMessageBoxContext(); }

    // Turns the labels of box i into plain strings for comparison. The at() throws when fewer
    // boxes were shown, instead of reading past the end.
    std::vector<std::string> Labels(size_t i) const
    {
        std::vector<std::string> out;
        for (const CString& l : m_boxes.Shown().at(i).labels)
            out.push_back(l.GetString());
        return out;
    }

    // Constructing it makes it the current display and destroying it brings back the one before,
    // so each fixture test starts with no boxes recorded.
    CScriptedMessageBoxes m_boxes;
};

using Strings = std::vector<std::string>;

// ---- Silent mode ------------------------------------------------------------------------------

TEST_F(MessageBoxTest, SilentWarningsBeepAndAreCollected)
{
    BeginSilentMessages();
    WarningBox("Första");
    InfoBoxId(718);
    EXPECT_EQ(m_boxes.BeepCount(), 2);
    EXPECT_TRUE(m_boxes.Shown().empty());
    EXPECT_EQ(EndSilentMessages(), "Första\nDet gick inte att skapa en temporär datakatalog.\n");
    // The collected text stays until the next start.
    EXPECT_EQ(EndSilentMessages(), "Första\nDet gick inte att skapa en temporär datakatalog.\n");
    EXPECT_FALSE(IsSilentMode());
    BeginSilentMessages();
    // With false the text is only read and silent mode goes on; with true, as used further down,
    // the mode ends as well.
    EXPECT_EQ(TakeSilentMessages(false), "");
    EXPECT_TRUE(IsSilentMode());
}

TEST_F(MessageBoxTest, SilentQuestionsGetTheFixedAnswerOfTheirButtonSet)
{
    // The answer depends on the button set in the low four bits alone: MB_YESNO with a warning
    // icon and second default is 0x134, whose low bits are still 4, so IDNO. The value 6 is no
    // known set and gets IDOK.
    struct
    {
        unsigned type;
        int answer;
    } const cases[] = {
        {MB_OK, IDOK},          {MB_OKCANCEL, IDOK},    {MB_ABORTRETRYIGNORE, IDRETRY},
        {MB_YESNOCANCEL, IDNO}, {MB_YESNO, IDNO},       {MB_RETRYCANCEL, IDRETRY},
        {6, IDOK},              {MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, IDNO},
    };
    BeginSilentMessages();
    for (const auto& c : cases)
        EXPECT_EQ(QuestionBox(c.type, "Fråga?"), c.answer) << c.type;
    // The file name is filled in before the text is collected, so the last collected line holds
    // 'a.txt' and not the placeholder.
    EXPECT_EQ(QuestionBoxIdFormat(MB_YESNO, 847, "a.txt"), IDNO);
    EXPECT_EQ(m_boxes.BeepCount(), 0); // questions never beep
    EXPECT_TRUE(m_boxes.Shown().empty());
    std::string expected;
    for (size_t i = 0; i < std::size(cases); ++i)
        expected += "Fråga?\n";
    expected += "Det gick inte att öppna filen 'a.txt'\n";
    EXPECT_EQ(TakeSilentMessages(true), CString(expected));
    EXPECT_FALSE(IsSilentMode());
}

TEST_F(MessageBoxTest, CollectingANullTextAddsALoneLineFeed)
{
    // Collecting needs no BeginSilentMessages first. Every call appends its text and one line
    // feed, and null counts as empty text: "a\n" becomes "a\n\n".
    EXPECT_EQ(CollectSilentMessage("a"), "a\n");
    EXPECT_EQ(CollectSilentMessage(nullptr), "a\n\n");
    ResetSilentMessages();
    EXPECT_EQ(TakeSilentMessages(false), "");
}

TEST_F(MessageBoxTest, MessageBoxFunctionsAlwaysShowAndKeepAGivenIcon)
{
    // Silent mode is on for the whole test, yet all three boxes must be shown, without a beep and
    // with nothing collected.
    BeginSilentMessages();
    // Queued buttons count from 1 in the order of the labels, so in a Yes/No box 1 gives IDYES and
    // 2 gives IDNO.
    m_boxes.QueueButton(1);
    EXPECT_EQ(MessageBoxQuestion("q", MB_YESNO), IDYES);
    m_boxes.QueueButton(2);
    EXPECT_EQ(MessageBoxQuestion("q", MB_YESNO | MB_ICONWARNING), IDNO);
    MessageBoxWarning("w", MB_OKCANCEL);
    ASSERT_EQ(m_boxes.Shown().size(), 3u);
    EXPECT_EQ(m_boxes.Shown()[0].iconType, MB_ICONQUESTION);
    EXPECT_EQ(m_boxes.Shown()[1].iconType, MB_ICONWARNING);
    EXPECT_EQ(m_boxes.Shown()[2].iconType, MB_ICONWARNING);
    EXPECT_EQ(m_boxes.BeepCount(), 0);
    EXPECT_EQ(TakeSilentMessages(true), "");
}

// ---- Shown boxes ------------------------------------------------------------------------------

TEST_F(MessageBoxTest, WarningsAndQuestionsReachTheDisplay)
{
    // This call takes no arguments for the text, so the '%s' of the resource string stays as it
    // is. The 77 comes back as helpPromptId.
    WarningBoxIdHelp(849, 77);
    InfoBox("Klart.");
    m_boxes.QueueButton(3);
    EXPECT_EQ(QuestionBox(MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON2, "Spara?"), IDCANCEL);
    ASSERT_EQ(m_boxes.Shown().size(), 3u);

    const MessageBoxRequest& warning = m_boxes.Shown()[0];
    EXPECT_EQ(warning.text, "Kan inte skapa katalogen '%s'.");
    EXPECT_EQ(warning.caption, LoadResString(0xE000));
    EXPECT_EQ(warning.iconType, MB_ICONWARNING);
    EXPECT_EQ(warning.helpPromptId, 77u);
    EXPECT_EQ(Labels(0), Strings{"OK"});
    EXPECT_EQ(m_boxes.Shown()[1].iconType, MB_ICONINFORMATION);
    EXPECT_EQ(m_boxes.Shown()[1].helpPromptId, 2u);

    const MessageBoxRequest& question = m_boxes.Shown()[2];
    // MB_ICONWARNING is 0x30 and already contains the 0x20 of MB_ICONQUESTION, so the combined
    // value equals the plain warning icon.
    EXPECT_EQ(question.iconType, MB_ICONWARNING | MB_ICONQUESTION);
    EXPECT_EQ(Labels(2), (Strings{"&Ja", "&Nej", "Avbryt"}));
    // Default and Escape are positions from 1: MB_DEFBUTTON2 picks "&Nej", and Escape stands for
    // "Avbryt" in third place.
    EXPECT_EQ(question.defaultButton, 2);
    EXPECT_EQ(question.escapeAnswer, 3);
    // The warning and the information box beeped once each; the question added none.
    EXPECT_EQ(m_boxes.BeepCount(), 2);
}

TEST_F(MessageBoxTest, FrameworkBoxMapsButtonsToAnswers)
{
    // The button is a position in the box, while the answer is the Windows ID. In
    // MB_ABORTRETRYIGNORE, for example, the third button is IDIGNORE. Escape gives IDCANCEL where
    // the set has a Cancel button, and IDOK for a lone OK.
    struct
    {
        unsigned type;
        int button; // 0: Escape
        int answer;
    } const cases[] = {
        {MB_OK, 1, IDOK},          {MB_OK, 0, IDOK},           {MB_OKCANCEL, 2, IDCANCEL},
        {MB_OKCANCEL, 0, IDCANCEL}, {MB_ABORTRETRYIGNORE, 3, IDIGNORE},
        {MB_YESNOCANCEL, 2, IDNO}, {MB_YESNOCANCEL, 0, IDCANCEL}, {MB_YESNO, 1, IDYES},
        // Yes/No has no Escape answer: the user must choose, here the default.
        {MB_YESNO | MB_DEFBUTTON2, 0, IDNO}, {MB_RETRYCANCEL, 1, IDRETRY},
    };
    for (const auto& c : cases) {
        if (c.button)
            m_boxes.QueueButton(c.button);
        else
            m_boxes.QueueEscape();
        EXPECT_EQ(AfxMessageBox("x", c.type), c.answer) << c.type << "/" << c.button;
    }
}

TEST_F(MessageBoxTest, ThreeButtonQuestionAnswersTheSecondLabel)
{
    m_boxes.QueueButton(2);
    // The labels are parted by semicolons and keep their ampersands. The last two numbers are the
    // default and the Escape answer, and the result is a label's position, not a Windows ID.
    EXPECT_EQ(PMessageBoxQuestion("Vill du spara?", "&Ja;&Nej;&Avbryt", 1, 3), 2);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(Labels(0), (Strings{"&Ja", "&Nej", "&Avbryt"}));
    EXPECT_EQ(m_boxes.Shown()[0].iconType, MB_ICONQUESTION);
    EXPECT_EQ(m_boxes.Shown()[0].escapeAnswer, 3);
}

TEST_F(MessageBoxTest, OwnBoxLabelsDefaultAndEscape)
{
    // At most six labels are taken, and an empty one ends the list, so "a;;b" leaves just "a". A
    // default button flag counts only while the default argument is 1: MB_DEFBUTTON2 with 1 gives
    // 2, but with 3 it stays 3. The icon comes from bits 4 to 7, so 0x24 yields 0x20.
    struct
    {
        const char* buttons;
        unsigned flags;
        int defaultButton;
        int escape;
        Strings labels;
        int expectedDefault;
        unsigned icon;
    } const cases[] = {
        {"a;b;c;d;e;f;g;h", 0x40, 1, -1, {"a", "b", "c", "d", "e", "f"}, 1, 0x40},
        {"a;;b", 0x30, 1, -1, {"a"}, 1, 0x30},
        {"a;b", MB_DEFBUTTON2 | 0x10, 1, -1, {"a", "b"}, 2, 0x10},
        {"a;b;c", MB_DEFBUTTON3, 1, -1, {"a", "b", "c"}, 3, 0},
        {"a;b;c", MB_DEFBUTTON2, 3, -1, {"a", "b", "c"}, 3, 0},
        {"a", 0x24, 1, -1, {"a"}, 1, 0x20},  // the MB_YESNO bits do not choose buttons
        {"a", 0x50, 1, -1, {"a"}, 1, 0},     // no icon of that number
        {nullptr, 0, 1, -1, {"OK"}, 1, 0},   // a box that could not be closed gets "OK"
        {"", 0, 1, -1, {"OK"}, 1, 0},
        {nullptr, 0, 1, 2, {}, 1, 0},        // Escape closes it
    };
    for (const auto& c : cases) {
        ShowPMessageBox("t", c.buttons, c.flags, c.defaultButton, c.escape, 0);
        const MessageBoxRequest& r = m_boxes.Shown().back();
        std::vector<std::string> labels;
        for (const CString& l : r.labels)
            labels.push_back(l.GetString());
        EXPECT_EQ(labels, c.labels) << (c.buttons ? c.buttons : "(null)");
        EXPECT_EQ(r.defaultButton, c.expectedDefault) << (c.buttons ? c.buttons : "(null)");
        EXPECT_EQ(r.iconType, c.icon) << (c.buttons ? c.buttons : "(null)");
    }
    m_boxes.QueueEscape();
    EXPECT_EQ(ShowPMessageBox("t", "&Ja;&Nej", 0, 1, 2, 0), 2);
    m_boxes.QueueEscape(); // no Escape answer: the box stays until a button, here the default
    EXPECT_EQ(ShowPMessageBox("t", "&Ja;&Nej", 0, 2, -1, 0), 2);
    // With nothing queued the scripted display answers with the default button, here 1.
    EXPECT_EQ(ShowPMessageBox("t", "&Ja;&Nej", 0, 1, -1, 97), 1);
    EXPECT_EQ(m_boxes.Shown().back().helpId, 97u);
}

TEST_F(MessageBoxTest, InfoTextCarriesItsLabelsAfterABar)
{
    // Text before the bar is the message and what follows it are the labels. Without a bar the
    // whole string is the message and the box gets a single "OK".
    PMessageBoxInfo("Säkerhetskopiering klar.|&OK;&Öppna mapp");
    PMessageBoxInfo("Ingen stapel");
    PMessageBoxWarning("Minnesbrist!", "OK");
    m_boxes.QueueButton(2);
    // Built from resource numbers, the box must match the first one, which was built from a
    // literal.
    EXPECT_EQ(PMessageBoxInfoRes(807, 846, 0, -1), 2);
    ASSERT_EQ(m_boxes.Shown().size(), 4u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "Säkerhetskopiering klar.");
    EXPECT_EQ(Labels(0), (Strings{"&OK", "&Öppna mapp"}));
    EXPECT_EQ(m_boxes.Shown()[1].text, "Ingen stapel");
    EXPECT_EQ(Labels(1), Strings{"OK"});
    EXPECT_EQ(m_boxes.Shown()[2].iconType, MB_ICONWARNING);
    EXPECT_EQ(m_boxes.Shown()[3].text, "Säkerhetskopiering klar.");
    EXPECT_EQ(Labels(3), (Strings{"&OK", "&Öppna mapp"}));
}

TEST_F(MessageBoxTest, OutOfMemoryWarningOfTheStringHelpers)
{
    // The string helpers warn through a hook, and this call connects that hook to the message
    // boxes.
    InstallMessageBoxHooks();
    ShowOutOfMemoryWarning();
    // The hook outlives the test, so it is removed before the checks: a failing ASSERT leaves the
    // function at once and would skip a later removal.
    SetWarningBoxHook(nullptr);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "Minnesbrist!");
    EXPECT_EQ(Labels(0), Strings{"OK"});
    EXPECT_EQ(m_boxes.Shown()[0].iconType, MB_ICONWARNING);
}

TEST_F(MessageBoxTest, ClickStateNotesABoxDuringALeftPress)
{
    // State 1 turns into 2 only when a box is really shown while the left button is down. With the
    // button up, or in silent mode, it stays 1.
    SetClickBoxState(1);
    WarningBox("button up");
    EXPECT_EQ(GetClickBoxState(), 1);
    m_boxes.SetLeftButtonDown(true);
    BeginSilentMessages();
    WarningBox("silent");
    EXPECT_EQ(GetClickBoxState(), 1); // nothing was shown
    EndSilentMessages();
    WarningBox("button down");
    EXPECT_EQ(GetClickBoxState(), 2);
    // The button is still down here, but from state 0 a shown box changes nothing.
    SetClickBoxState(0);
    InfoBox("no press");
    EXPECT_EQ(GetClickBoxState(), 0);
}

// Uses no fixture, since the fixture's scripted boxes would be the display. The ASSERT makes sure
// that no other test left one behind.
TEST(MessageBoxWithoutDisplay, WritesToStandardErrorAndAnswersTheDefault)
{
    ASSERT_EQ(GetMessageBoxDisplay(), nullptr);
    testing::internal::CaptureStderr();
    int answer = ShowPMessageBox("Välj", "a;b;c", MB_DEFBUTTON2, 1, -1, 0);
    int yesNo = AfxMessageBox("Fråga", MB_YESNO | MB_DEFBUTTON2);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, 2);
    EXPECT_EQ(yesNo, IDNO);
    // Only the message text is written, one line per box in UTF-8, without caption or labels.
    EXPECT_EQ(err, "V\xC3\xA4lj\nFr\xC3\xA5ga\n");
}

// Each display restores the one it replaced, so displays must end in the reverse order of their
// creation. The inner scopes ensure that.
TEST(MessageBoxDisplay, ScriptedDisplaysNestAndRestore)
{
    {
        CScriptedMessageBoxes outer;
        {
            CScriptedMessageBoxes inner;
            EXPECT_EQ(GetMessageBoxDisplay(), &inner);
        }
        EXPECT_EQ(GetMessageBoxDisplay(), &outer);
    }
    EXPECT_EQ(GetMessageBoxDisplay(), nullptr);
}

// ---- Memory blocks and error text -------------------------------------------------------------

TEST_F(MessageBoxTest, MemoryBlocksGrowKeepTheirBytesAndWarnWhenExhausted)
{
    // GHND includes GMEM_ZEROINIT, which is why the four new bytes must compare as zero.
    void* p = GlobalAllocLock(4, GHND);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(GlobalBlockSize(p), 4u);
    EXPECT_EQ(std::memcmp(p, "\0\0\0\0", 4), 0);
    std::memcpy(p, "abcd", 4);

    EXPECT_TRUE(GlobalEnsureSize(&p, 3, 100, GMEM_ZEROINIT)); // large enough already
    EXPECT_EQ(GlobalBlockSize(p), 4u);
    // The block holds 4 bytes and 10 are needed, so it grows to 10 plus the reserve of 6, 16 in
    // all. The old bytes stay and the 12 new ones are zero. A block that is large enough gets no
    // reserve.
    EXPECT_TRUE(GlobalEnsureSize(&p, 10, 6, GMEM_ZEROINIT));
    EXPECT_EQ(GlobalBlockSize(p), 16u);
    EXPECT_EQ(std::memcmp(p, "abcd\0\0\0\0\0\0\0\0\0\0\0\0", 16), 0);

    BeginSilentMessages();
    void* before = p;
    // SIZE_MAX + 1 would wrap round to 0, so the sum has to be recognised as too large instead of
    // being taken for a tiny block. Silent mode catches the warning of each failed call.
    EXPECT_FALSE(GlobalEnsureSize(&p, SIZE_MAX, 1, 0));
    EXPECT_FALSE(GlobalReAllocLock(&p, SIZE_MAX - 4, 0));
    EXPECT_EQ(GlobalAllocLock(SIZE_MAX, 0), nullptr);
    EXPECT_EQ(p, before); // the block stays the caller's
    EXPECT_EQ(EndSilentMessages(), "Out of memory\nOut of memory\nOut of memory\n");

    // Freeing also sets the caller's pointer to null, and a null pointer counts as freed, so the
    // second call succeeds too.
    EXPECT_TRUE(GlobalFreeLocked(&p));
    EXPECT_EQ(p, nullptr);
    EXPECT_TRUE(GlobalFreeLocked(&p));
}

TEST(LastErrorText, DescribesTheLastErrorAfterTwoLineBreaks)
{
    // The text begins with two line breaks so it can follow a message directly. An error number
    // without a description, such as 4242, is given as a number.
    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_EQ(GetLastErrorText(), "\r\n\r\nÅtkomst nekad.");
    SetLastError(ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetLastErrorText(), "\r\n\r\nDet går inte att hitta filen.");
    SetLastError(4242);
    EXPECT_EQ(GetLastErrorText(), "\r\n\r\nSystemfel 4242.");
}

} // namespace
