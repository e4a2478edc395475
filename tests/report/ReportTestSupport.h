/*
 * Report bytes go from ReadFixture, or from a test's own text through Crlf, into ParseReportBytes,
 * which sends its events to a builder. ReportTest::Build uses the builder that grows a document
 * tree; RecordEvents uses CRecordingBuilder, which turns the same events into comparable lines.
 * Framework, closing kind and report context are global state, so the fixture class resets them
 * around a test, and a test that needs a certain closing calls SetClosing before it parses.
 * Message boxes shown on the way are collected in the fixture and can be checked afterwards.
 */
#pragma once

// Shared pieces of the report tests: a clean closing and report context per test, the
// fixtures, a builder that records every event as one line of text, and short ways to parse
// bytes into a document.

#include "data/BokfData.h"
#include "report/RepParser.h"
#include "report/ReportBuilder.h"
#include "report/ReportContext.h"
#include "report/ReportSaver.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Binary mode keeps the CR LF pairs and other bytes as they are. A fixture that cannot be opened
// gives an empty string and no failure here, so it first shows in the calling test's own checks.
inline std::string ReadFixture(const char* name)
{
    std::ifstream in(std::string(ARDENO_FIXTURES) + "/report/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// LF line ends of a test's own text become CR LF, as in the files.
inline std::string Crlf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        // The CR goes in without a look at the character before, so the input must have bare LF
        // ends: "a\n" becomes "a\r\n", but "a\r\n" would become "a\r\r\n".
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// An application whose shared base folder (with the template folder "mall") a test chooses.
class CReportFolderApp : public CAppSupport
{
public:
    unsigned GetProfileNameId() override { return 4; }
    unsigned GetProfileSectionId() override { return 6; }
    unsigned GetAppTitleId() override { return 0xE000; }
    CString GetCommonBaseFolder() override { return base; }
    CString base;
};

class ReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetBokfData().Reset();
        ResetReportContext();
    }
    void TearDown() override
    {
        GetBokfData().Reset();
        ResetReportContext();
    }
    // Call it before the parse, because the framework decides which headings the built document
    // keeps. Kinds other than CLOSINGKIND_ANNUAL_ACCOUNTS leave the period type unset, whatever
    // the framework.
    static void SetClosing(int framework, int closingKind)
    {
        GetBokfData().m_Framework = framework;
        GetBokfData().m_ClosingKind = closingKind;
        // Report kind 1 stands for an annual closing, whose period type is what the K2 rule reads.
        GetBokfData().SetPeriodType(closingKind == CLOSINGKIND_ANNUAL_ACCOUNTS ? PERIODTYPE_ANNUAL : PERIODTYPE_UNSET);
    }
    std::vector<CString> BoxTexts() const
    {
        std::vector<CString> texts;
        for (const MessageBoxRequest& r : boxes.Shown())
            texts.push_back(r.text);
        return texts;
    }
    // Parses the bytes with the tree builder; the document or null.
    std::unique_ptr<CReportDoc> Build(const std::string& bytes, int* result = nullptr, int resetFlags = 0)
    {
        CReportBuilder builder;
        builder.Reset(resetFlags);
        // The document is taken from the builder whatever the result is, so a caller has to check
        // both the result and the pointer.
        int r = ParseReportBytes(bytes, "test.bin", builder);
        if (result)
            *result = r;
        return builder.TakeDocument();
    }

    // gtest makes a new fixture object for each test, so the list of shown boxes belongs to one
    // test and grows until that test ends.
    CScriptedMessageBoxes boxes;
};

namespace report_test {
inline std::string Arg(const char* s)
{
    // A null argument is logged like an empty one, since a std::string must not be built from a
    // null pointer.
    return s ? s : "";
}
inline std::string Arg(int n)
{
    return std::to_string(n);
}
template <class... A>
std::string Line(const char* event, const A&... args)
{
    // The fold runs from left to right, so Line("AddField", "k", "v") gives "AddField|k|v". A bar
    // inside an argument is not escaped: lines are made for comparing, not for splitting.
    std::string line = event;
    ((line += "|" + Arg(args)), ...);
    return line;
}
} // namespace report_test

// Every event as one line: the name and the arguments separated by "|".
class CRecordingBuilder : public CRepAbstractBuilder
{
public:
    std::vector<std::string> events;
    // Off: the events are only counted (the limit tests send a million of them).
    bool record = true;
    // Goes up whether record is on or off.
    long count = 0;

// The do-while makes the macro one statement. The line is built inside the if, so with record off
// an event costs no string work.
#define REC(...)                                                                                                      \
    do {                                                                                                              \
        ++count;                                                                                                      \
        if (record)                                                                                                   \
            events.push_back(report_test::Line(__VA_ARGS__));                                                         \
    } while (0)
    void BeginDocument(const char* f) override { REC("BeginDocument", f); }
    void SetFormatVersion(const char* v) override { REC("SetFormatVersion", v); }
    void SetFileType(int t, const char* c, const char* n) override { REC("SetFileType", t, c, n); }
    void SetK1Closing() override { REC("SetK1Closing"); }
    void SetK2Closing() override { REC("SetK2Closing"); }
    void SetK3Closing() override { REC("SetK3Closing"); }
    void SetPageFooter(const char* t) override { REC("SetPageFooter", t); }
    void SetPageHeader(const char* t) override { REC("SetPageHeader", t); }
    void SetCoverPage(const char* l, const char* r) override { REC("SetCoverPage", l, r); }
    void AddHeading(const char* a1, const char* a2, int a3, int a4, const char* a5, int a6, const char* a7, int a8,
                    const char* a9, int a10, int a11, int a12, int a13, const char* a14, int a15, int a16, int a17,
                    const char* a18, int a19, int a20, int a21, int a22, int a23, int a24, const char* a25,
                    const char* a26, int a27) override
    {
        // The order is that of the signature. a27 has to stay last, because the saver's round-trip
        // test cuts off what follows the last bar of this event.
        REC("AddHeading", a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20,
            a21, a22, a23, a24, a25, a26, a27);
    }
    void AddAlternative(const char* a1, int a2, const char* a3, int a4, int a5, int a6, int a7, int a8, int a9,
                        int a10, int a11) override
    {
        REC("AddAlternative", a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11);
    }
    void SetHelpText(const char* t) override { REC("SetHelpText", t); }
    void AddText(const char* a1, const char* a2, int a3, int a4, int a5, int a6, const char* a7, const char* a8,
                 int a9) override
    {
        REC("AddText", a1, a2, a3, a4, a5, a6, a7, a8, a9);
    }
    void AddTable(int l, const char* t, const char* p) override { REC("AddTable", l, t, p); }
    void AddColumn(int a1, const char* a2, int a3, const char* a4, const char* a5, int a6, int a7, int a8, int a9,
                   const char* a10, const char* a11, int a12, int a13, const char* a14, int a15, int a16) override
    {
        REC("AddColumn", a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16);
    }
    void AddRow(const char* a1, int a2, int a3, int a4, const char* a5, int a6, int a7, int a8, int a9,
                const char* a10, const char* a11, int a12, int a13, int a14, int a15, int a16, int a17, int a18,
                int a19) override
    {
        REC("AddRow", a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19);
    }
    void AddCell(const char* a1, const char* a2, int a3, int a4, int a5, int a6, const char* a7, int a8, int a9,
                 int a10, const char* a11, int a12) override
    {
        REC("AddCell", a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12);
    }
    void AddField(const char* k, const char* v) override { REC("AddField", k, v); }
#undef REC
};

inline int RecordEvents(const std::string& bytes, std::vector<std::string>& events)
{
    CRecordingBuilder recorder;
    int result = ParseReportBytes(bytes, "test.bin", recorder);
    // Replaces what the caller's vector held, also after a failed parse, where it holds the events
    // sent up to then.
    events = recorder.events;
    return result;
}
