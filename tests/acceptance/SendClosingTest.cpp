// Sending a closing and receiving it elsewhere, through the built program, with the mouse and the
// keyboard only: in a data folder of two companies, "Arkiv > Skicka bokslut..." with no closing
// open, the second company picked in "Välj företag" with the mouse, its closing saved to a
// transfer file through the desktop's file chooser; then, in a fresh data folder, "Arkiv > Ta
// emot bokslut..." of damaged copies of the file (one byte flipped) and of the file itself. A
// damaged file is received whole or refused with a message and leaves the data folder as it was;
// the file itself gives every file of the sent company byte for byte, its company file with the
// chosen company's name and form. Every user step goes through the display (xdotool); the
// program's probe only reads back what it shows.

#include "AcceptanceTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

using namespace acceptance;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

const std::string kAppTitle = "Tovra Ardeno";
// The simulation company every simulation start writes into an empty data folder.
const std::string kFirstOrgNo = "556677-8899";
// The company the user sends: a company of its own beside it, of another form.
const std::string kSentOrgNo = "559000-0003";
const std::string kSentName = "Andra Bolaget HB";
const std::string kSentCompanyFile = "#BOLAG \"Andra Bolaget HB\"\r\n#COMPANYTYPE 3\r\n";
constexpr int IDC_SEND_COMPANY = 2502;
constexpr int IDC_SEND_CLOSINGS = 2899;
constexpr int IDC_COMBO_LIST = 9010;

std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file below the folder, by its path relative to it, with its bytes.
std::map<std::string, std::string> FilesBelow(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    if (!fs::exists(folder))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = Bytes(entry.path());
    return files;
}

// Every entry below the folder (folders too), by its relative path.
std::vector<std::string> EntriesBelow(const fs::path& folder)
{
    std::vector<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        entries.push_back(fs::relative(entry.path(), folder).string() + (entry.is_directory() ? "/" : ""));
    std::sort(entries.begin(), entries.end());
    return entries;
}

class SendClosing : public AcceptanceTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MakeWork("ardeno-send"));
        fs::create_directories(m_home + "/Skickat");
        m_shots = std::string(ACCEPTANCE_SHOTS) + "/send";
        fs::create_directories(m_shots);
        std::string error;
        ASSERT_TRUE(m_desktop.Start(m_work, error)) << error;
        std::system(("DISPLAY=" + m_desktop.Display() + " setxkbmap se 2>/dev/null").c_str());
    }

    // A simulation start on a data folder of its own, as "ardeno -sim FOLDER" starts it.
    bool StartProgram(const std::string& dataFolder, const std::string& log)
    {
        if (m_program)
            m_program->Kill();
        m_program = std::make_unique<CProgram>(m_desktop, m_home);
        m_boxesSeen = 0;
        return m_program->Start(ARDENO_PROGRAM, {"-sim", dataFolder}, m_work + "/" + log);
    }

    bool ModalShown()
    {
        for (const Window& w : m_program->Windows())
            if (w.input && w.modal)
                return true;
        return false;
    }
    void Menu(const std::string& top, const std::string& letter)
    {
        m_desktop.Key("alt+" + top);
        std::this_thread::sleep_for(800ms);
        m_desktop.Key(letter);
    }

    // The next message box the program shows, once it is on the screen; false when none came.
    bool NextMessageBox(std::string& text, std::chrono::milliseconds limit = 180s)
    {
        if (!CProgram::WaitUntil([&] { return m_program->MessageBoxes().size() > m_boxesSeen || !m_program->Running(); },
                                 limit))
            return false;
        const std::vector<std::string> boxes = m_program->MessageBoxes();
        if (boxes.size() <= m_boxesSeen)
            return false;
        text = boxes[m_boxesSeen++];
        return CProgram::WaitUntil([&] { return ModalShown(); }, limit);
    }
    // The modal window the input goes to; an empty title when there is none.
    Window InputModal()
    {
        for (const Window& w : m_program->Windows())
            if (w.input && w.modal)
                return w;
        return Window();
    }
    // The box's default button, as the user presses Return; then the box is gone (another
    // window takes the input, or the next box is shown).
    bool AnswerBox()
    {
        const Window box = InputModal();
        m_desktop.Key("Return");
        return CProgram::WaitUntil(
            [&] {
                const Window now = InputModal();
                return m_program->MessageBoxes().size() > m_boxesSeen || now.title != box.title ||
                       now.rect.x != box.rect.x || now.rect.y != box.rect.y || now.rect.width != box.rect.width ||
                       now.rect.height != box.rect.height;
            },
            60s);
    }

    // The start's note on the data folder, then the welcome dialog, left with "Avbryt": the main
    // window with no closing open.
    void PastTheWelcome(const std::string& dataFolder);
    // "Arkiv > Ta emot bokslut...", the file typed into the desktop's chooser; the texts of the
    // message boxes that follow, each answered with its default button, up to the last one.
    std::vector<std::string> Receive(const std::string& file);

    size_t m_boxesSeen = 0;
};

#define REQUIRE_STEP(condition, what)                                                                          \
    do {                                                                                                       \
        if (!(condition)) {                                                                                    \
            KeepShot("-failed");                                                                               \
            FAIL() << "step \"" << m_step << "\": " << what << "\nprogram output: " << m_program->LogPath(); \
        }                                                                                                      \
    } while (0)

} // namespace

void SendClosing::PastTheWelcome(const std::string& dataFolder)
{
    std::string box;
    REQUIRE_STEP(NextMessageBox(box), "no note on the data folder");
    REQUIRE_STEP(box == "Start utan Tovra Fennick; använder datakatalog " + dataFolder + "/", "the start said \"" << box << "\"");
    REQUIRE_STEP(AnswerBox(), "the note stayed");
    REQUIRE_STEP(WaitTitle("Tovra Ardeno Välkommen", 120s), "the welcome dialog did not come");
    REQUIRE_STEP(Click(2), "no Avbryt in the welcome dialog");
    REQUIRE_STEP(WaitTitle(kAppTitle), "the main window did not take the input");
}

std::vector<std::string> SendClosing::Receive(const std::string& file)
{
    std::vector<std::string> texts;
    Menu("a", "m");
    if (!m_desktop.WaitForWindowName("^Välj fil att återställa$", 60s)) {
        ADD_FAILURE() << "step \"" << m_step << "\": the receiving file chooser did not come";
        KeepShot("-failed");
        return texts;
    }
    std::this_thread::sleep_for(2s);
    m_desktop.Key("ctrl+l");
    m_desktop.Type(file);
    // The location field may take the first Return for its completion.
    for (int i = 0; i < 3 && m_program->MessageBoxes().size() == m_boxesSeen; ++i) {
        std::this_thread::sleep_for(1s);
        m_desktop.Key("Return");
        CProgram::WaitUntil([&] { return m_program->MessageBoxes().size() > m_boxesSeen; }, 10s);
    }
    // Every box is answered up to the last word of the receive: that it was received, or that
    // it was broken off (after the question and what went wrong).
    std::string box;
    while (NextMessageBox(box, texts.empty() ? 180s : 30s)) {
        texts.push_back(box);
        KeepShot("-" + std::to_string(texts.size()));
        if (!AnswerBox())
            break;
        if (box == "Filen är nu mottagen." || box == "Åtgärden avbröts.")
            break;
    }
    return texts;
}

TEST_F(SendClosing, TheChosenCompanysClosingTravelsByteForByteAndADamagedFileIsNeverHalfReceived)
{
    const std::string sender = m_home + "/avsandare";
    const std::string receiver = m_home + "/mottagare";
    const std::string transfer = m_home + "/Skickat/skickat.KTB";

    Step("sender: a simulation start");
    ASSERT_TRUE(StartProgram(sender, "sender.log"));
    ASSERT_NO_FATAL_FAILURE(PastTheWelcome(sender));
    REQUIRE_STEP(fs::exists(sender + "/" + kFirstOrgNo + "/2012/bin/BlkData.bin"), "no simulation company was written");
    // A second company beside it: its own name and form, a closing of its own.
    fs::copy(sender + "/" + kFirstOrgNo, sender + "/" + kSentOrgNo, fs::copy_options::recursive);
    std::ofstream(sender + "/" + kSentOrgNo + "/BOLAG.BIN", std::ios::binary | std::ios::trunc) << kSentCompanyFile;
    const std::map<std::string, std::string> sent = FilesBelow(sender + "/" + kSentOrgNo);
    REQUIRE_STEP(TitleShown(kAppTitle), "a closing is open");

    Step("Arkiv > Skicka bokslut...");
    Menu("a", "k");
    REQUIRE_STEP(WaitTitle("Skicka bokslut"), "the send dialog did not come");
    KeepShot();

    Step("Välj företag: the second company by the mouse");
    {
        const Rect field = m_program->WaitForControl(IDC_SEND_COMPANY);
        REQUIRE_STEP(!field.Empty(), "no company field");
        // The drop-down button at the field's right edge.
        m_desktop.Click(field.x + field.width - 8, field.CenterY());
        Rect row;
        std::string rows;
        REQUIRE_STEP(CProgram::WaitUntil(
                         [&] {
                             m_program->Ask("rows " + std::to_string(IDC_COMBO_LIST), rows);
                             std::stringstream lines(rows);
                             for (std::string line; std::getline(lines, line);) {
                                 if (line.find(kSentName) == std::string::npos)
                                     continue;
                                 int index = 0, selected = 0;
                                 std::stringstream(line) >> index >> row.x >> row.y >> row.width >> row.height >> selected;
                                 return !row.Empty();
                             }
                             return false;
                         },
                         30s),
                     "the drop-down lists no " << kSentName << ": " << rows);
        KeepShot("-list");
        m_desktop.Click(row.x + 20, row.CenterY());
        REQUIRE_STEP(CProgram::WaitUntil([&] { return m_program->ControlText(IDC_SEND_COMPANY).find(kSentName) == 0; }, 20s),
                     "the field shows \"" << m_program->ControlText(IDC_SEND_COMPANY) << "\"");
    }

    Step("Bokslut: the company's closing");
    {
        std::string rows;
        REQUIRE_STEP(CProgram::WaitUntil(
                         [&] {
                             m_program->Ask("rows " + std::to_string(IDC_SEND_CLOSINGS), rows);
                             return rows.find(" 2012") != std::string::npos;
                         },
                         20s),
                     "the closings list holds " << rows);
        // The list's first row, where the user sees it.
        const Rect list = m_program->WaitForControl(IDC_SEND_CLOSINGS);
        m_desktop.Click(list.x + 30, list.y + 10);
        REQUIRE_STEP(CProgram::WaitUntil(
                         [&] {
                             m_program->Ask("rows " + std::to_string(IDC_SEND_CLOSINGS), rows);
                             return rows.find(" 1 2012") != std::string::npos;
                         },
                         20s),
                     "the closing is not chosen: " << rows);
        KeepShot();
    }

    Step("Skicka: the transfer file");
    REQUIRE_STEP(Click(1000), "no Skicka");
    REQUIRE_STEP(m_desktop.WaitForWindowName("^Välj namn och katalog för filen$", 60s), "the file chooser did not come");
    std::this_thread::sleep_for(2s);
    KeepShot();
    m_desktop.Key("ctrl+a");
    m_desktop.Type(transfer);
    m_desktop.Key("Return");
    {
        std::string box;
        REQUIRE_STEP(NextMessageBox(box), "no message after the send");
        REQUIRE_STEP(box == "Filen 'skickat.KTB' innehållande bokslutet '2012' är nu klar för att skickas iväg.",
                     "the send said \"" << box << "\"");
        KeepShot();
        REQUIRE_STEP(AnswerBox(), "the message stayed");
    }
    REQUIRE_STEP(fs::exists(transfer), "no transfer file at " << transfer);
    // Sending changed nothing of the company it sent.
    EXPECT_EQ(FilesBelow(sender + "/" + kSentOrgNo), sent);
    m_program->Kill();

    // Copies of the file, each with one byte flipped: in the first stored file name (its folder
    // "bin" becomes "rin"), amid the packed data and further on.
    const std::string bytes = Bytes(transfer);
    ASSERT_GT(bytes.size(), 200u);
    std::vector<std::pair<std::string, size_t>> damaged;
    for (size_t at : {size_t(0x37), bytes.size() / 2, bytes.size() * 3 / 4}) {
        std::string copy = bytes;
        copy[at] = static_cast<char>(copy[at] ^ 0x10);
        const std::string path = m_home + "/Skickat/skadad-" + std::to_string(at) + ".KTB";
        std::ofstream(path, std::ios::binary) << copy;
        damaged.emplace_back(path, at);
    }

    Step("receiver: a simulation start on a fresh data folder");
    ASSERT_TRUE(StartProgram(receiver, "receiver.log"));
    ASSERT_NO_FATAL_FAILURE(PastTheWelcome(receiver));
    REQUIRE_STEP(fs::exists(receiver + "/" + kFirstOrgNo + "/2012/bin/BlkData.bin"), "no simulation company was written");

    for (const auto& [path, at] : damaged) {
        Step("Ta emot bokslut: the file with byte " + std::to_string(at) + " flipped");
        const std::vector<std::string> before = EntriesBelow(receiver);
        const std::vector<std::string> texts = Receive(path);
        REQUIRE_STEP(!texts.empty(), "nothing was said");
        REQUIRE_STEP(CProgram::WaitUntil([&] { return !ModalShown(); }, 60s), "a dialog stayed");
        const bool received = texts.back() == "Filen är nu mottagen.";
        if (received) {
            // Received whole: every file of the sent company as it was sent.
            const std::map<std::string, std::string> got = FilesBelow(receiver + "/" + kSentOrgNo);
            for (const auto& [name, content] : sent) {
                const auto found = got.find(name);
                REQUIRE_STEP(found != got.end() && found->second == content, name << " differs after byte " << at);
            }
            break;
        }
        // Refused: a message says so, and the data folder is as it was.
        REQUIRE_STEP(texts.back() == "Åtgärden avbröts." && texts.size() >= 2,
                     "the refusal said \"" << texts.back() << "\"");
        std::string said;
        for (const std::string& t : texts)
            said += "\n  " + t;
        std::printf("[ said ] byte %zu:%s\n", at, said.c_str());
        REQUIRE_STEP(EntriesBelow(receiver) == before, "the refused file left something in the data folder");
    }

    Step("Ta emot bokslut: the file as it was sent");
    {
        const std::vector<std::string> texts = Receive(transfer);
        REQUIRE_STEP(texts.size() == 2u && texts[0] == "Vill du ta emot bokslutet '2012' för Andra Bolaget HB (559000-0003)?" &&
                         texts[1] == "Filen är nu mottagen.",
                     "the receive said " << (texts.empty() ? std::string("nothing") : texts.back()));
    }
    // The received closing opens.
    REQUIRE_STEP(CProgram::WaitUntil(
                     [&] {
                         for (const Window& w : m_program->Windows())
                             if (w.input && w.title.find("2012-01-01-2012-12-31") != std::string::npos)
                                 return true;
                         return false;
                     },
                     120s),
                 "the received closing did not open");
    KeepShot();
    const std::map<std::string, std::string> got = FilesBelow(receiver + "/" + kSentOrgNo);
    for (const auto& [name, content] : sent) {
        const auto found = got.find(name);
        EXPECT_TRUE(found != got.end()) << name << " was not received";
        if (found != got.end()) {
            EXPECT_TRUE(found->second == content) << name << " differs from the sent file";
        }
    }
    // The company file names the chosen company and its form, not the one of the first company.
    EXPECT_EQ(Bytes(receiver + "/" + kSentOrgNo + "/BOLAG.BIN"), kSentCompanyFile);
}
