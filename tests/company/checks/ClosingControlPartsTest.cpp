// The closing control's parts in the program: the ready marks in the closing file, the counts
// and summaries of the start pages, the print central's pre-check and printout, the statement
// pages' template check, the schedules' findings through the schedule host and the conversion
// report of the open.

#include "ChecksTestSupport.h"

#include "company/checks/CheckDeklDlg.h"
#include "company/checks/ClosingControlParts.h"
#include "company/checks/ReadyMarks.h"
#include "company/checks/ScheduleChecks.h"
#include "app/StartupRegistry.h"
#include "data/ClosingFile.h"
#include "data/ClosingSection.h"
#include "data/OpenClosing.h"
#include "mainwindow/PrintDescriptions.h"
#include "schedules/framework/ScheduleHost.h"
#include "system/ReadFile.h"
#include "system/WriteFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A schedule whose own check hands its findings to the schedule host, as the families do.
class CFindingSchedule : public CBlkData2
{
public:
    // Public and empty at construction; the fixture's Schedule() fills it before the schedule goes
    // into the collection.
    std::vector<ScheduleFinding> findings;
    void AddClosingChecks(CCheckList* checks) override
    {
        // The host is looked up for each finding at the time of the check, so the findings reach
        // whichever host is installed then. SetUp installs the closing control's own.
        for (const ScheduleFinding& finding : findings)
            GetScheduleHost().AddScheduleFinding(checks, finding);
    }
};

// Only severity, code, reference and group vary between cases. The rest is fixed, and
// AScheduleFindingBecomesAScheduleCheckWithItsFields compares against these same values, so a
// change here has to be made there too. The type 30 is the one under which Schedule() inserts its
// block.
ScheduleFinding Finding(int severity, int code, const char* reference, int group)
{
    ScheduleFinding f;
    f.severity = severity;
    f.code = code;
    f.text = "B7\tBeskrivningen";
    f.reference = reference;
    f.helpId = 61161;
    f.group = group;
    f.scheduleType = 30;
    f.instance = 0;
    f.field = -2;
    return f;
}

// A section that writes nothing and reads nothing: the sections before the check list are
// there, so that the reader reaches it.
class CEmptySection : public CClosingSection
{
public:
    // Returning true without touching the file adds no bytes. ReadSection must consume nothing in
    // return, or the sections after it would be read from the wrong place.
    bool WriteSection(CPCacheFile&) override { return true; }
    bool ReadSection(CPCacheFile&, int) override { return true; }
};

class ClosingControlPartsTest : public ChecksTest
{
protected:
    // The base fixture is set up first, then the control's shared context is emptied. The host
    // that was installed before is kept, so that TearDown can put it back.
    void SetUp() override
    {
        ChecksTest::SetUp();
        ResetClosingControlContext();
        m_previousHost = SetScheduleHost(&GetClosingControlScheduleHost());
        GetClosingControlScheduleHost().previous = nullptr;
        std::string pattern = (std::filesystem::temp_directory_path() / "ardeno-checks-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, which is why it gets the string's own
        // writable buffer. The folder name is taken over only once the directory exists.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // The counts and the chart findings run only with an open closing, so every test starts
        // with one. The counting test sets this to 0 to see the refusal.
        GetBokfData().m_IsOpen = 1;
    }
    void TearDown() override
    {
        // The shared state is undone while the base fixture is still up. The section pointers have
        // to be cleared because a test may have registered sections that live on its own stack,
        // and those are gone when this runs.
        SetScheduleHost(m_previousHost);
        for (int k = 0; k < SECTION_COUNT; ++k)
            SetClosingSection(static_cast<ClosingSectionKind>(k), nullptr);
        ResetClosingControlContext();
        // With an error code passed in, a failed removal of the folder does not throw out of
        // TearDown.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        ChecksTest::TearDown();
    }

    // A schedule of type 30 in the tree with the findings.
    CFindingSchedule* Schedule(std::vector<ScheduleFinding> findings)
    {
        auto schedule = std::make_unique<CFindingSchedule>();
        // The plain pointer is taken before the move, since the collection owns the schedule
        // afterwards. It is valid only as long as the collection keeps the schedule.
        CFindingSchedule* raw = schedule.get();
        raw->findings = std::move(findings);
        GetScheduleCollection().InsertBlock(30, std::move(schedule), false, true);
        raw->m_title = "Inventarier";
        // The tree node refers to the schedule by its unique id and repeats its type 30. Node and
        // block have to agree on both, so change them together.
        auto node = std::make_unique<CBilageNodeInfo>(1, "Inventarier", TREEKIND_DOCUMENT, 1, raw->GetUniqueId());
        node->m_scheduleType = 30;
        node->m_nodeId = raw->GetUniqueId();
        node->m_category = NODECAT_SCHEDULE;
        GetScheduleTree().Append(std::move(node));
        return raw;
    }
    // Two errors and three warnings of the schedules' own checks.
    void ClosingWithTwoErrorsAndThreeWarnings()
    {
        // The errors share group 40, two of the warnings share group 41 and the last warning has
        // no group (-1). The two warnings of group 41 also share code 102 and differ only in the
        // reference, so a ready mark has to match on the reference as well to remove just one of
        // them.
        Schedule({Finding(CHECK_ERROR, 101, "Fel ett", 40), Finding(CHECK_ERROR, 101, "Fel två", 40),
                  Finding(CHECK_WARNING, 102, "Varning ett", 41), Finding(CHECK_WARNING, 102, "Varning två", 41),
                  Finding(CHECK_WARNING, 103, "Varning tre", -1)});
    }
    // The signature is stored in the mark's comment. A default CPDate gives a mark without a date.
    static std::unique_ptr<CKlarCheckDekl> Mark(CheckCode code, const char* reference, const char* signature,
                                                CPDate date)
    {
        auto mark = std::make_unique<CKlarCheckDekl>();
        mark->code = code;
        mark->reference = reference;
        mark->comment = signature;
        mark->date = date;
        return mark;
    }

    std::string File(const char* name) const { return folder + "/" + name; }
    std::string Bytes(const char* name) const
    {
        // Binary mode keeps the bytes exactly as written. A file that cannot be opened gives an
        // empty string here, not a failure.
        std::ifstream in(File(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void WriteBytes(const char* name, const std::string& bytes) const
    {
        std::ofstream out(File(name), std::ios::binary);
        out << bytes;
    }
    // False means either that the file could not be created or that the writer failed. The file is
    // closed before returning, so that a following Bytes() sees everything that went through the
    // write cache.
    bool WriteMarks(const CKlarCheckDeklArray& marks)
    {
        CPWriteFile out;
        if (!out.Open(File("marks.bin").c_str(), CFile::modeCreate | CFile::modeReadWrite))
            return false;
        out.EnableWriteCache();
        const bool ok = WriteReadyMarks(out, marks);
        out.Close();
        return ok;
    }
    // Runs the given bytes through a real file, overwriting the marks.bin that WriteMarks uses. If
    // the file cannot be opened, remaining keeps the caller's value.
    bool ReadMarks(const std::string& bytes, CKlarCheckDeklArray& marks, uint64_t* remaining = nullptr)
    {
        WriteBytes("marks.bin", bytes);
        CPReadFile in;
        if (!in.Open(File("marks.bin").c_str(), CFile::typeBinary | CFile::modeRead))
            return false;
        in.EnableReadCache();
        const bool ok = ReadReadyMarks(in, marks);
        // Taken after a failed read as well as after a good one. Zero after a good read shows that
        // the reader went to the end, even where it took no marks.
        if (remaining)
            *remaining = in.GetRemaining();
        return ok;
    }

    std::string folder;

private:
    // The host found by SetUp; not owned here, only put back by TearDown.
    CScheduleHost* m_previousHost = nullptr;
};

// Four bytes with the lowest first, whatever the byte order of the machine: 100001 is 0x000186A1
// and becomes A1 86 01 00.
std::string U32(uint32_t v)
{
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
}
// A two-byte length with the low byte first, the bytes themselves and a closing zero that the
// length does not count. "AB" becomes 02 00 41 42 00, five bytes. The length is the number of
// bytes in the string, which can differ from its number of letters.
std::string Text(const std::string& s)
{
    return std::string{static_cast<char>(s.size() & 0xFF), static_cast<char>(s.size() >> 8)} + s + std::string(1, '\0');
}

} // namespace

// ---- The ready marks in the closing file -----------------------------------------------------------

TEST_F(ClosingControlPartsTest, ReadyMarksSurviveTheirSectionAndAnEmptyArrayWritesOnlyItsCount)
{
    CKlarCheckDeklArray marks;
    ASSERT_TRUE(WriteMarks(marks));
    EXPECT_EQ(Bytes("marks.bin"), U32(0));

    // The three marks cover a full record, one with neither signature nor date, and one whose
    // reference is a long sentence containing a date of its own.
    marks.push_back(Mark(7, "1930 Företagskonto", "AB", CPDate(2013, 12, 31)));
    marks.push_back(Mark(36, "Bilaga B4: Skatt", "", CPDate()));
    marks.push_back(Mark(101, "Datumet 2011-12-31 måste ligga inom räkenskapsåret/perioden", "CD", CPDate(2014, 1, 2)));
    ASSERT_TRUE(WriteMarks(marks));
    // Pins the start of the layout: 4 bytes of count, 4 of code, 5 for the text "AB" and 13 for
    // the date text (2 + 10 + 1), 26 in all. Signature and date come before the reference, which
    // is not the order of Mark()'s parameters.
    EXPECT_EQ(Bytes("marks.bin").substr(0, 4 + 4 + 5 + 13), U32(3) + U32(7) + Text("AB") + Text("2013-12-31"));

    CKlarCheckDeklArray read;
    // This mark is in the array before the read and must still be first afterwards, so the marks
    // from the file begin at index 1.
    read.push_back(Mark(1, "kvar", "", CPDate()));
    // Starts at 1 so that the zero checked below must have come from the read.
    uint64_t remaining = 1;
    ASSERT_TRUE(ReadMarks(Bytes("marks.bin"), read, &remaining));
    EXPECT_EQ(remaining, 0u);
    // Read marks are appended.
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[1]->code, 7);
    EXPECT_EQ(std::string(read[1]->reference), "1930 Företagskonto");
    EXPECT_EQ(std::string(read[1]->comment), "AB");
    EXPECT_EQ(read[1]->date.FormatDate(2, '-'), "2013-12-31");
    // The mark written without a date comes back with an invalid one, not with some default day.
    EXPECT_FALSE(read[2]->date.IsValid());
    EXPECT_EQ(read[3]->code, 101);
    EXPECT_EQ(std::string(read[3]->reference), "Datumet 2011-12-31 måste ligga inom räkenskapsåret/perioden");
}

// Counts outside 1 to 100000 read nothing and skip the section; damage fails the read.
TEST_F(ClosingControlPartsTest, BadCountsReadNoMarksAndDamageFailsTheSection)
{
    // One complete record in file order: code, signature, date, reference. The cases put different
    // counts in front of it or cut it short.
    const std::string record = U32(7) + Text("AB") + Text("2013-12-31") + Text("1930 Företagskonto");
    struct Case
    {
        const char* name;
        std::string bytes;
        bool ok;
        size_t marks;
    };
    // The first three counts give a successful read without marks, although a good record follows;
    // 100001 is the first value above the limit. 100000 is within the limit but far more than the
    // bytes can hold, so it fails. With count 2 the first record is complete, yet no mark may be
    // left in the array: a failed read adds nothing. The overlong text claims 0x00FF, 255 bytes,
    // and the cut record lacks its last letter and closing zero.
    const Case cases[] = {
        {"count 0", U32(0) + record, true, 0},
        {"count -1", U32(0xFFFFFFFFu) + record, true, 0},
        {"count 100001", U32(100001) + record, true, 0},
        {"count 1", U32(1) + record, true, 1},
        {"no count", std::string("\x01\x00", 2), false, 0},
        {"more records than bytes", U32(2) + record, false, 0},
        {"a count the bytes cannot hold", U32(100000) + record, false, 0},
        {"a text past the end", U32(1) + U32(7) + std::string("\xFF\x00", 2) + "AB" + Text("") + Text(""), false, 0},
        {"a cut record", U32(1) + record.substr(0, record.size() - 2), false, 0},
    };
    for (const Case& c : cases) {
        CKlarCheckDeklArray marks;
        uint64_t remaining = 99;
        EXPECT_EQ(ReadMarks(c.bytes, marks, &remaining), c.ok) << c.name;
        EXPECT_EQ(marks.size(), c.marks) << c.name;
        // How far a failed read got is left open; only a successful one has to consume everything.
        if (c.ok) {
            EXPECT_EQ(remaining, 0u) << c.name;
        }
    }
}

// A closing saved with three marks and opened again applies them; a damaged section fails the
// open with the files as they were.
TEST_F(ClosingControlPartsTest, TheMarksTravelWithTheClosingFileAndADamagedSectionFailsTheOpen)
{
    // The array has to outlive the save and every later open, because the registered sections are
    // plain pointers into it. TearDown unregisters them.
    CEmptySection empty[SECTION_CHECK_LIST];
    for (int k = 0; k < SECTION_CHECK_LIST; ++k)
        SetClosingSection(static_cast<ClosingSectionKind>(k), &empty[k]);
    RegisterReadyMarkSection();
    CBokfData& data = GetBokfData();
    data.SetClosingFolder(folder.c_str());
    data.m_IsOpen = 1;
    data.m_FiscalYearStart = CPDate(2013, 1, 1);
    data.m_FiscalYearEnd = CPDate(2013, 12, 31);
    // A reference to the context's own array, not a copy. That is why the lambda below can see it
    // emptied by the reset and filled again by the read.
    CKlarCheckDeklArray& marks = GetClosingControlContext().readyMarks;
    marks.push_back(Mark(102, "Varning ett", "AB", CPDate(2013, 12, 31)));
    marks.push_back(Mark(102, "Varning två", "AB", CPDate(2013, 12, 31)));
    // Matches none of the schedules' findings added below, so it must survive the round trip
    // without affecting the counts.
    marks.push_back(Mark(7, "1930 Företagskonto", "CD", CPDate(2014, 1, 2)));
    ASSERT_TRUE(SaveClosingFile());
    const std::string path = folder + "/bin/BlkData.bin";
    std::ifstream saved(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 40u);

    // Imitates a new start: the data and the sections are reset, which must empty the marks, and
    // the folder is set again before reading. Without the reset, marks left from the save could
    // pass for marks read. EXPECT is used because ASSERT cannot return from a lambda that returns
    // a value.
    auto open = [&]() {
        data.Reset();
        ResetClosingSections();
        EXPECT_TRUE(marks.empty());
        data.SetClosingFolder(folder.c_str());
        CPReadFile file;
        EXPECT_TRUE(file.Open(path.c_str(), CFile::typeBinary | CFile::shareDenyWrite | CFile::modeRead));
        ClosingReadParams params;
        params.file = &file;
        params.silent = true;
        return ReadClosingFile(params);
    };
    ASSERT_EQ(open(), CLOSINGREAD_OK);
    ASSERT_EQ(marks.size(), 3u);
    ClosingWithTwoErrorsAndThreeWarnings();
    int errors = 0, warnings = 0;
    // Of the five findings the marks take away "Varning ett" and "Varning två". Both errors and
    // "Varning tre" are left.
    EXPECT_EQ(CClosingControlServices().CountFindings(errors, warnings), true);
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(warnings, 1);

    // The last mark's reference claims more bytes than the file holds.
    const size_t at = bytes.rfind(std::string("\x12\x00", 2));
    // 0x12 is 18, the number of characters in "1930 Företagskonto". Searching from the end finds
    // the length of the last mark's reference; changing its low byte to 0x7F makes it claim 127.
    ASSERT_NE(at, std::string::npos);
    std::string damaged = bytes;
    damaged[at] = '\x7F';
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << damaged;
    }
    EXPECT_EQ(open(), CLOSINGREAD_FAILED);
    std::ifstream after(path, std::ios::binary);
    // The failed open must not have written to the file: it still holds the damaged bytes.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()), damaged);

    // A count zeroed, or one outside what a list holds, with the marks still after it: the
    // open fails rather than taking the list for empty.
    const size_t count = bytes.rfind(U32(3) + U32(102));
    // The count 3 followed directly by the first mark's code 102 identifies the list's count; a 3
    // alone could occur elsewhere in the file.
    ASSERT_NE(count, std::string::npos);
    // ReadReadyMarks by itself accepts these counts and returns no marks, as the test of bad
    // counts shows. Here the open as a whole has to refuse them, since otherwise the next save
    // would write the marks away.
    for (uint32_t wrong : {0u, 0xFFFFFFFFu, 100001u}) {
        SCOPED_TRACE(wrong);
        // Each round starts from the good bytes, so that one wrong count is the only damage.
        damaged = bytes;
        damaged.replace(count, 4, U32(wrong));
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << damaged;
        }
        EXPECT_EQ(open(), CLOSINGREAD_FAILED);
        EXPECT_TRUE(marks.empty());
    }
}

// ---- The counts and the summaries of the start pages -----------------------------------------------

TEST_F(ClosingControlPartsTest, TheServiceCountsWithTheReadyMarksAndSummarisesTheChart)
{
    CClosingControlServices services;
    // The registry is given the address of this local object, so the service has to be removed
    // again before the test returns.
    GetStartupRegistry().ReplaceService<CClosingControlService>(&services);
    ClosingWithTwoErrorsAndThreeWarnings();
    GetClosingControlContext().readyMarks.push_back(Mark(102, "Varning två", "AB", CPDate(2013, 12, 31)));
    // Values that no count can give, so the results below must have been written by the call.
    int errors = -1, warnings = -1;
    // The return value is 1 when the control has run and -1 when no closing is open. The mark for
    // "Varning två" takes one of the three warnings away, which leaves 2.
    EXPECT_EQ(CountClosingControlFindings(errors, warnings), 1);
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(warnings, 2);
    // The print central's count is the same run's total.
    EXPECT_EQ(GetClosingControlContext().readyMarks.size(), 1u);

    // Three accounts without base account: the chart summary shows two and "m fl".
    Account(1930, "Företagskonto", 500.0);
    // Together with 1930 this makes three findings. The summary has room for two lines, so 2440
    // shows only as the flag for more.
    Account(1940, "Placeringskonto", 300.0);
    Account(2440, "Leverantörsskulder", 200.0);
    std::vector<CClosingFinding> chart;
    ASSERT_TRUE(services.ChartFindings(chart));
    const CFindingSummary summary = SummariseFindings(chart);
    EXPECT_EQ(std::string(summary.firstLine).find("1930 Företagskonto") != std::string::npos, true)
        << summary.firstLine.GetString();
    EXPECT_NE(std::string(summary.secondLine).find("1940 Placeringskonto"), std::string::npos);
    EXPECT_TRUE(summary.more);
    // Findings use a tab inside their text as a separator; it must not reach the line shown on a
    // start page.
    EXPECT_EQ(std::string(summary.firstLine).find('\t'), std::string::npos);

    // Without an open closing nothing runs.
    GetBokfData().m_IsOpen = 0;
    EXPECT_EQ(CountClosingControlFindings(errors, warnings), -1);
    EXPECT_FALSE(services.ChartFindings(chart));
    GetStartupRegistry().RemoveService<CClosingControlService>();
}

// The schedules' own findings reach the list as schedule findings with their fields.
TEST_F(ClosingControlPartsTest, AScheduleFindingBecomesAScheduleCheckWithItsFields)
{
    CFindingSchedule* schedule = Schedule({Finding(CHECK_WARNING, 101, "Datumet", -1)});
    CCheckList list;
    // The path under test: the run calls the schedule's AddClosingChecks, which gives its finding
    // to the installed host, and the host turns it into an entry of this list.
    RunScheduleChecks(&list);
    ASSERT_EQ(list.GetCount(), 1);
    const auto* finding = dynamic_cast<const CBilageCheck*>(list.GetAt(0));
    ASSERT_NE(finding, nullptr);
    EXPECT_EQ(finding->severity, CHECK_WARNING);
    EXPECT_EQ(finding->code, 101);
    EXPECT_EQ(std::string(finding->text), "B7\tBeskrivningen");
    EXPECT_EQ(std::string(finding->reference), "Datumet");
    EXPECT_EQ(finding->helpId, 61161);
    EXPECT_EQ(finding->group, -1);
    EXPECT_EQ(finding->scheduleType, 30);
    // The expected index is read from the schedule itself, not assumed to be the 0 that Finding()
    // fills in.
    EXPECT_EQ(finding->scheduleIndex, schedule->GetInstance());
    EXPECT_EQ(finding->field, -2);
    // The recorded call holds type, instance and field in that order. The field -2 has to arrive
    // with its sign.
    list.GetAt(0)->GoTo();
    EXPECT_EQ(navigator.calls, (std::vector<std::string>{"schedule 30 " + std::to_string(schedule->GetInstance()) + " -2"}));
}

// ---- The print central -----------------------------------------------------------------------------

TEST_F(ClosingControlPartsTest, ThePreCheckWithoutFindingsSaysSoAndRunsItsSixSections)
{
    // The answer has to be queued before the call, because the pre-check shows its message box
    // while it runs.
    boxes.QueueButton(1);
    EXPECT_EQ(RunClosingControlPreCheck(), 1);
    EXPECT_EQ(std::string(boxes.LastText()),
              "Bokslutskontrollen har utförts utan att någon varning, påpekande etc har påträffats.");
    // With nothing to find, each section leaves only its heading in the list. The texts therefore
    // show both which sections ran and in what order.
    CCheckList checks;
    RunPreCheckSections(checks);
    std::vector<std::string> headings;
    for (int i = 0; i < checks.GetCount(); ++i)
        headings.push_back(checks.GetAt(i)->text.GetString());
    EXPECT_EQ(headings, (std::vector<std::string>{"Kontoplan", "Bokslutsbilagor", "Balans- och resultaträkningen",
                                                  "Bilagor som inte kontrolleras", "Årsredovisningen",
                                                  "Bokslutstransaktion"}));
}

// ---- The statement pages' template check ----------------------------------------------------------

TEST_F(ClosingControlPartsTest, TheTemplateCheckRunsOnlyTheStatementSection)
{
    // These findings are there to be left out: the loop below fails if one of the schedules' texts
    // turns up.
    ClosingWithTwoErrorsAndThreeWarnings();
    // An account placed twice in the balance-sheet template.
    Account(1930, "Företagskonto", 500.0, 0, 1930);
    CBrRrTreeNodePtrList& bs = GetBalanceSheetTemplate();
    // The rows are added from top to bottom with their level as a number. Account 1930 lies under
    // two different headings, which is the duplicate the check has to report.
    Top(bs, "TILLGÅNGAR", true);
    Heading(bs, 1, "Kassa och bank");
    AccountRow(bs, 2, 1930);
    Heading(bs, 1, "Bank");
    AccountRow(bs, 2, 1930);
    End(bs);
    CStatementCheckServices service;
    const std::vector<CStatementCheckFinding> findings = service.RunTemplateChecks(true);
    ASSERT_FALSE(findings.empty());
    // One finding naming 1930 is enough; the template may give others, and their number is not
    // fixed here.
    bool twice = false;
    for (const CStatementCheckFinding& finding : findings) {
        EXPECT_FALSE(finding.heading);
        // None of the schedules' findings.
        EXPECT_EQ(std::string(finding.detail).find("Fel ett"), std::string::npos);
        twice = twice || std::string(finding.detail).find("1930") != std::string::npos;
    }
    EXPECT_TRUE(twice);
}

// ---- The conversion report -----------------------------------------------------------------------

TEST_F(ClosingControlPartsTest, TheOpenHostAsksTheRegisteredReportForItsLines)
{
    COpenClosingHost host;
    std::vector<CString> lines;
    host.AppendScheduleConversionLines(lines, 120);
    EXPECT_TRUE(lines.empty());  // no report registered
    // From here on the host has a source to ask; the call before it shows that a missing source
    // simply adds no lines.
    RegisterClosingControl();
    // The account has a balance and a base account, but no template has a row for it, so the
    // report has something to list. Only the report's first line, its title, is compared.
    Account(1930, "Företagskonto", 500.0, 0, 1930);
    host.AppendTemplateConversionLines(lines);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(std::string(lines[0]), "Konton med saldon som saknas i Balans-/Resultaträkningsmallen");
    // Registration reaches several shared places that the fixture's TearDown does not touch: the
    // report source, the statement check service, the registry and the print central's hooks. All
    // are cleared here so that later tests start without them.
    SetConversionReportSource(nullptr);
    SetStatementCheckService(nullptr);
    GetStartupRegistry().Reset();
    GetPrintCentralState().closingControl = CClosingControlHooks();
}

// The row dialog's search: the other row that shares an account, named and pointed at.
TEST_F(ClosingControlPartsTest, TheRowDialogsOverlapSearchNamesTheOtherRow)
{
    CBrRrTreeNodePtrList& bs = GetBalanceSheetTemplate();
    Top(bs, "TILLGÅNGAR", true);
    // 1930 lies within 1910..1979 but is not 1800. The search is given the id of the "Bank" row as
    // the row being edited, so the hit must be "Kassa", reported as its range followed by its
    // name.
    const uint32_t kassa = Heading(bs, 1, "Kassa", "1910..1979")->RowId();
    const uint32_t bank = Heading(bs, 1, "Bank", "1800")->RowId();
    End(bs);
    CStatementCheckServices service;
    const std::vector<CStatementCheckFinding> found = service.CheckBaseAccountInSeveralRows("1930", true, bank);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(std::string(found[0].text), "1910..1979 Kassa");
    EXPECT_EQ(found[0].rowId, kassa);
    EXPECT_FALSE(found[0].heading);
    // 2400 is in neither row, and an account without a match gives an empty result.
    EXPECT_TRUE(service.CheckBaseAccountInSeveralRows("2400", true, bank).empty());
}
