// The print central's action parts go to the action lists' service with the kind and filter of
// each part.

#include "PrintCentralTestSupport.h"

#include "app/StartupRegistry.h"
#include "mainwindow/ActionListPrinting.h"

#include <utility>
#include <vector>

namespace {

// Records the parts asked for and adds a one-line printout for each.
class CRecordingActionPrints : public CActionListPrinting
{
public:
    // Prints one line of text chosen by the kind, so the spooled pages show which list they came
    // from.
    class CLine : public CPrintData
    {
    public:
        explicit CLine(int kind) : m_kind(kind) {}
        bool BeginPrint(int, CPrintDialog*) override { return true; }
        int Print(int) override
        {
            PrintTextAt(0, m_kind == 0 ? "generella" : "årsredovisning", 1);
            return 1;
        }

    private:
        int m_kind;
    };
    bool AddActionListPrintout(CPrintHandler& job, int kind, int filter) override
    {
        calls.emplace_back(kind, filter);
        job.AddPrintData(new CLine(kind), 0);
        return true;
    }
    // Pairs of kind and filter in call order, so a test checks the order of the parts as well as
    // their values.
    std::vector<std::pair<int, int>> calls;
};

class PrintCentralActions : public PrintCentralTest
{
protected:
    void SetUp() override
    {
        PrintCentralTest::SetUp();
        // The registry gets a pointer to a fixture member, so TearDown must take the service out
        // before m_prints is destroyed.
        GetStartupRegistry().ReplaceService<CActionListPrinting>(&m_prints);
    }
    void TearDown() override
    {
        GetStartupRegistry().RemoveService<CActionListPrinting>();
        PrintCentralTest::TearDown();
    }
    CRecordingActionPrints m_prints;
};

} // namespace

TEST_F(PrintCentralActions, EachActionPartPrintsItsListWithItsFilter)
{
    RunCentral([&](CPrintCentralDlg& central, CDialogDriver& driver) {
        Check(central, "Generella åtgärder, Reko");
        central.List().m_atgarder.Urval.SetValue(2);
        Check(central, "Åtgärder årsredovisning, Reko");
        central.List().m_atgarderAR.Urval.SetValue(1);
        driver.Click(1000);
    });
    // The first part has kind 0 and filter 2, the second kind 1 and filter 1. The vectors are
    // compared in order, so swapped parts would fail too.
    EXPECT_EQ(m_prints.calls, (std::vector<std::pair<int, int>>{{0, 2}, {1, 1}}));
    bool general = false, annual = false;
    for (const CFakeSpooler::Page& page : m_spooler.m_pages)
        for (const CString& t : page.texts) {
            general = general || t == "generella";
            annual = annual || t == "årsredovisning";
        }
    EXPECT_TRUE(general && annual);
}

TEST_F(PrintCentralActions, AnUncheckedPartAsksNothing)
{
    // Another part is ticked so that the run has something to print; the empty call list then
    // comes from the unticked action parts, not from an empty selection.
    RunCentral([&](CPrintCentralDlg& central, CDialogDriver& driver) {
        Check(central, "Huvudbok");
        driver.Click(1000);
    });
    EXPECT_TRUE(m_prints.calls.empty());
}
