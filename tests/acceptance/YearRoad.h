#pragma once

// What the walks of a closing's later life share (the second year, the interim report): the
// program started as a user starts it, the menus by their letters, the message boxes as they
// come, the guide of a new closing for a new company from a SIE file, the annual report made
// with its default kind, and its printout through the print central to a PDF file. Every user
// step goes through the display; the program's probe only reads back what it shows.

#include "AcceptanceTest.h"
#include "Figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace acceptance {

using namespace std::chrono_literals;

// Ends the test at a failed step: the step's name, what was wanted, a picture of the screen.
#define YEAR_STEP(condition, what)                                                                             \
    do                                                                                                         \
    {                                                                                                          \
        if (!(condition))                                                                                      \
        {                                                                                                      \
            KeepShot("-failed");                                                                               \
            FAIL() << "step \"" << m_step << "\": " << what << "\nprogram output: " << m_program->LogPath(); \
        }                                                                                                      \
    } while (0)

// The rows of a list control as the probe gives them: "index x y width height selected text".
struct ListRow
{
    int index = 0;
    Rect rect;
    bool selected = false;
    std::string text;
};

inline std::vector<ListRow> ParseRows(const std::string& rows)
{
    std::vector<ListRow> out;
    std::stringstream lines(rows);
    for (std::string line; std::getline(lines, line);)
    {
        ListRow row;
        int selected = 0;
        std::stringstream fields(line);
        fields >> row.index >> row.rect.x >> row.rect.y >> row.rect.width >> row.rect.height >> selected;
        row.selected = selected != 0;
        std::getline(fields, row.text);
        out.push_back(row);
    }
    return out;
}

class YearRoad : public AcceptanceTest
{
protected:
    void StartDesktop(const char* prefix, const std::string& shots)
    {
        ASSERT_TRUE(MakeWork(prefix));
        std::filesystem::create_directories(m_home + "/SIE-filer");
        m_shots = std::string(ACCEPTANCE_SHOTS) + "/" + shots;
        std::filesystem::remove_all(m_shots);
        std::filesystem::create_directories(m_shots);
        std::string error;
        ASSERT_TRUE(m_desktop.Start(m_work, error)) << error;
        std::system(("DISPLAY=" + m_desktop.Display() + " setxkbmap se 2>/dev/null").c_str());
    }

    bool StartProgram(const std::string& log)
    {
        m_program = std::make_unique<CProgram>(m_desktop, m_home);
        return m_program->Start(ARDENO_PROGRAM, {}, m_work + "/" + log);
    }

    // The first start as a user meets it: the program started, the signature typed on the
    // welcome dialog, Ny..., and the guide's first page given the company's number, name and form
    // (Tab between them, the arrow keys down the form list); Nästa goes on.
    void StartAndNameTheCompany(const std::string& log, const std::string& companyStep, const CompanyFile& company)
    {
        Step("first start: the welcome dialog");
        ASSERT_TRUE(StartProgram(log));
        YEAR_STEP(WaitTitle("Tovra Ardeno Välkommen", 120s), "the welcome dialog did not take the input");
        YEAR_STEP(Click(2844), "no signature field");
        m_desktop.Type("BJ");
        YEAR_STEP(CProgram::WaitUntil([&] { return Text(2844) == "BJ"; }, 20s), "the signature shows \"" << Text(2844) << "\"");
        YEAR_STEP(Click(1618), "no Ny ...");

        Step(companyStep);
        YEAR_STEP(WaitTitle("Nytt Bokslut - Välj företag"), "the guide did not start");
        m_desktop.Type(company.orgNo);
        m_desktop.Key("Tab");
        YEAR_STEP(CProgram::WaitUntil([&] { return Focus() == 1697; }, 10s), "Tab took the focus to " << Focus());
        m_desktop.Type(company.name);
        m_desktop.Key("Tab");
        YEAR_STEP(CProgram::WaitUntil([&] { return Focus() == 2502; }, 10s), "Tab took the focus to " << Focus());
        for (int i = 0; i < 8 && Text(2502) != company.FormName(); ++i)
        {
            const std::string shown = Text(2502);
            m_desktop.Key("Down");
            if (!CProgram::WaitUntil([&] { return Text(2502) != shown; }, 10s))
                break;
        }
        YEAR_STEP(Text(2502) == company.FormName(), "Företagsform shows \"" << Text(2502) << "\"");
        KeepShot();
        YEAR_STEP(Click(1000), "no Nästa");
    }

    // A menu through its mnemonics: the menu bar's key with Alt, then the items' letters.
    void Menu(const std::string& top, const std::vector<std::string>& letters)
    {
        m_desktop.Key("alt+" + top);
        std::this_thread::sleep_for(800ms);
        for (const std::string& letter : letters)
        {
            m_desktop.Key(letter);
            std::this_thread::sleep_for(600ms);
        }
    }

    std::string Text(int id) { return m_program->ControlText(id); }
    int Focus()
    {
        std::string answer;
        return m_program->Ask("focus", answer) && !answer.empty() ? std::atoi(answer.c_str()) : 0;
    }
    bool ModalShown()
    {
        for (const Window& w : m_program->Windows())
            if (w.input && w.modal)
                return true;
        return false;
    }
    bool InputTitleStartsWith(const std::string& start)
    {
        for (const Window& w : m_program->Windows())
            if (w.input && w.title.rfind(start, 0) == 0)
                return true;
        return false;
    }
    Rect MainWindowRect()
    {
        for (const Window& w : m_program->Windows())
            if (w.title == m_title)
                return w.rect;
        return Rect();
    }

    // Waits until the program has shown one more message box than the boxes taken so far, and the
    // box takes the input; its text.
    bool NextBox(std::string& text, std::chrono::milliseconds limit = 90s)
    {
        if (!CProgram::WaitUntil([&] { return m_program->MessageBoxes().size() > m_boxesTaken || !m_program->Running(); }, limit))
            return false;
        const std::vector<std::string> boxes = m_program->MessageBoxes();
        if (boxes.size() <= m_boxesTaken)
            return false;
        text = boxes[m_boxesTaken++];
        return CProgram::WaitUntil([&] { return ModalShown(); }, limit);
    }
    bool BoxPending() { return m_program->MessageBoxes().size() > m_boxesTaken; }

    // A date field of the guide's first step, its text replaced as typed.
    void Retype(int id, const std::string& text)
    {
        Click(id);
        m_desktop.Key("End");
        m_desktop.Key("shift+Home");
        m_desktop.Type(text);
    }

    // The rows of the list control of the id.
    std::vector<ListRow> Rows(int id)
    {
        std::string rows;
        m_program->Ask("rows " + std::to_string(id), rows);
        return ParseRows(rows);
    }
    // Waits until a row of the list holds the text; a click in it.
    bool ClickRowWith(int id, const std::string& text, int dx = 40)
    {
        ListRow found;
        if (!CProgram::WaitUntil(
                [&] {
                    for (const ListRow& row : Rows(id))
                        if (row.text.find(text) != std::string::npos && !row.rect.Empty())
                        {
                            found = row;
                            return true;
                        }
                    return false;
                },
                60s))
            return false;
        m_desktop.Click(found.rect.x + dx, found.rect.CenterY());
        return true;
    }

    // The desktop's folder chooser that a "Bläddra ..." opened: the folder typed into its location.
    void ChooseFolder(const std::string& folder)
    {
        std::this_thread::sleep_for(3s);
        m_desktop.Key("ctrl+l");
        m_desktop.Type(folder);
        m_desktop.Key("Return");
    }

    // The annual report's page opened from the menu; a closing without a report asks how it is to
    // be made, and the user takes the proposed kind and the standard documents.
    void MakeReport()
    {
        Menu("b", {"aring", "aring"});
        YEAR_STEP(CProgram::WaitUntil([&] { return InputTitleStartsWith("Skapa årsredovisning"); }, 60s),
                  "the page did not ask how the report is to be made");
        KeepShot("-how");
        m_desktop.Key("Return");
        YEAR_STEP(WaitTitle("Skapa standarddokument"), "the standard documents were not offered");
        YEAR_STEP(Click(9710), "no Skapa");
        YEAR_STEP(WaitTitle(m_title, 120s), "the report's page did not come back");
        YEAR_STEP(ReportPageShown(), "the annual report's page is not shown");
    }
    bool ReportPageShown(std::chrono::milliseconds limit = 60s)
    {
        return CProgram::WaitUntil(
            [&] { return m_program->Dump().find("\nchild Årsredovisning - Årsredovisning\n") != std::string::npos; }, limit);
    }

    // The annual report through the print central (Ctrl+Skift+P) to a PDF file. Every message box
    // before the file's chooser is a fault of the printout: its text is the failure.
    void PrintReport(const std::string& pdf)
    {
        m_desktop.Key("ctrl+shift+p");
        YEAR_STEP(WaitTitle("Utskriftscentral"), "the print central did not come");
        Rect report;
        bool marked = false;
        YEAR_STEP(CProgram::WaitUntil(
                      [&] {
                          for (const ListRow& row : Rows(9714))
                              if (const std::string name = " Årsredovisning";
                                  row.text.size() >= name.size() &&
                                  row.text.compare(row.text.size() - name.size(), name.size(), name) == 0)
                              {
                                  report = row.rect;
                                  marked = row.selected;
                                  return !report.Empty();
                              }
                          return false;
                      },
                      30s),
                  "the print central lists no Årsredovisning");
        if (!marked)
            m_desktop.Click(report.x + 8, report.CenterY());
        YEAR_STEP(CProgram::WaitUntil([&] { return m_program->ControlRect(9602).enabled; }, 30s), "PDF-fil stays disabled");
        KeepShot();
        const size_t boxes = m_program->MessageBoxes().size();
        YEAR_STEP(Click(9602), "no PDF-fil");
        YEAR_STEP(m_desktop.WaitForWindowName("^Utskrift till PDF-fil$", 60s),
                  "the PDF file's chooser did not come"
                      << (m_program->MessageBoxes().size() > boxes ? "; the program says: " + m_program->MessageBoxes()[boxes] : ""));
        std::this_thread::sleep_for(2s);
        m_desktop.Key("ctrl+a");
        m_desktop.Type(pdf);
        m_desktop.Key("Return");
        YEAR_STEP(CProgram::WaitUntil([&] { return !PdfText(pdf).empty(); }, 180s), "no PDF was written to " << pdf);
        YEAR_STEP(WaitTitle("Utskriftscentral"), "the print central did not come back");
        YEAR_STEP(Click(2), "no Avbryt");
        YEAR_STEP(WaitTitle(m_title), "the main window did not come back");
        m_boxesTaken = m_program->MessageBoxes().size();
        const std::string kept = m_shots + "/" + std::filesystem::path(pdf).stem().string();
        std::filesystem::copy_file(pdf, kept + ".pdf", std::filesystem::copy_options::overwrite_existing);
        const std::string pages = "pdftoppm -png -r 60 '" + kept + ".pdf' '" + kept + "-page' 2>/dev/null";
        EXPECT_EQ(std::system(pages.c_str()), 0) << pages;
    }

    // Every row of the expected figures in its statement of the printout: the period's amount and
    // the previous period's as the last two of the row's line (a row 0 in both may be left out).
    void CheckStatements(const std::string& text, const ExpectedFigures& expected)
    {
        const std::string income = Section(text, "Resultaträkning", {"Balansräkning", "Noter"});
        const std::string balance = Section(text, "Balansräkning", {"Noter", "Resultaträkning"});
        ASSERT_FALSE(income.empty()) << "the printout has no income statement";
        ASSERT_FALSE(balance.empty()) << "the printout has no balance sheet";
        std::vector<const ExpectedRow*> rows;
        for (const ExpectedRow& row : expected.rows)
            rows.push_back(&row);
        // The balance sheet's "Årets resultat" is the income statement's.
        const ExpectedRow* result = expected.Row("Årets resultat");
        for (size_t i = 0; i <= rows.size(); ++i)
        {
            const ExpectedRow* row = i < rows.size() ? rows[i] : result;
            if (!row)
                continue;
            const bool inBalance = i == rows.size() || std::atoi(row->accounts.c_str()) < 3000;
            const std::string& section = inBalance ? balance : income;
            Amount current = 0, previous = 0;
            ASSERT_TRUE(PrintedValue(row->current, current) && PrintedValue(row->previous, previous)) << row->name;
            const auto lines = StatementRowAmounts(section, row->name);
            bool found = lines.empty() && current == 0 && previous == 0;
            std::string seen;
            for (const auto& [line, values] : lines)
            {
                found = found || (values.size() >= 2 && values[values.size() - 2] == current && values.back() == previous);
                seen += "\n    " + line;
            }
            EXPECT_TRUE(found) << "the " << (inBalance ? "balance sheet" : "income statement") << "'s " << row->name
                               << " should read " << current << " / " << previous
                               << "; it has:" << (seen.empty() ? std::string(" no such row") : seen);
        }
    }

    // The lines of the printout from the line that is the heading to the next that is one of the
    // others (a line of the contents, "Resultaträkning   3", is no heading).
    static std::string Section(const std::string& text, const std::string& from, const std::vector<std::string>& to)
    {
        std::stringstream lines(text);
        std::string out;
        bool in = false;
        for (std::string line; std::getline(lines, line);)
        {
            const std::string trimmed = Trimmed(line);
            if (in && std::find(to.begin(), to.end(), trimmed) != to.end())
                break;
            if (!in && trimmed == from)
                in = true;
            if (in)
                out += line + "\n";
        }
        return out;
    }
    static std::string Trimmed(const std::string& line)
    {
        const size_t start = line.find_first_not_of(" \f");
        return start == std::string::npos ? std::string() : line.substr(start, line.find_last_not_of(' ') - start + 1);
    }

    // Every file below the folder by its path relative to it, with its bytes.
    static std::map<std::string, std::string> FilesBelow(const std::filesystem::path& folder)
    {
        std::map<std::string, std::string> files;
        if (!std::filesystem::exists(folder))
            return files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                files[std::filesystem::relative(entry.path(), folder).string()] = ReadFile(entry.path().string());
        return files;
    }

    // The program's output has no fault, and every box it showed was one the walk expected.
    void CheckOutput(const std::vector<std::string>& expectedBoxes)
    {
        for (const std::string& line : m_program->FaultLines())
            ADD_FAILURE() << "the program printed: " << line;
        for (const std::string& text : m_program->MessageBoxes())
            EXPECT_NE(std::find(expectedBoxes.begin(), expectedBoxes.end(), text), expectedBoxes.end())
                << "an unexpected message box: " << text;
    }

    std::string m_title;
    size_t m_boxesTaken = 0;
};

} // namespace acceptance
