/*
 * Opens schedule windows inside a test main window, drives them with messages and reads back what
 * they hold and draw. SetUp registers the factories, the test layout, the frame class and a fake
 * host before it makes the main window, and TearDown takes them down again. Open001,
 * OpenTestSchedule and ShowSchedule set the shared schedule, doc and view, which the typing,
 * clicking and drawing helpers use unchecked, so one of them has to succeed first. The fakes write
 * their calls as strings in the order they come. The checks of drawing replay the view into a
 * recording device instead of reading the screen.
 */
#include "WindowTestSupport.h"

#include "../../../app/WxEnvironment.h"
#include "app/ViewPrinting.h"
#include "platform/gui/Accelerator.h"
#include "platform/gui/Menu.h"
#include "platform/gui/SystemInfo.h"
#include "platform/text/CodePage.h"
#include "schedules/framework/layout/LayoutContext.h"
#include "schedules/framework/layout/LayoutResource.h"
#include "schedules/framework/layout/LayoutSource.h"
#include "pages/schedules/window/ScheduleWindow.h"
#include "system/AppSupport.h"
#include "ui/dialogs/PDialog.h"

#include <algorithm>

namespace {

// SetUp puts this in the factory table under type 2, the type that Open001 asks for, so the cast
// there to CRecording001 can succeed.
std::unique_ptr<CBlkData> MakeRecording001()
{
    return std::make_unique<CRecording001>();
}

// UTF-8, as the layout sources are. Its number is one that no schedule of the program uses, so
// that the schedules the window tests open keep their own layouts.
constexpr int kTestLayoutId = 220;
// The number after "layout" must stay equal to kTestLayoutId: SetUp registers the layout under the
// id that the compiled text carries, while the test schedule asks for the constant.
const char8_t* const kTestLayout = u8R"(layout 220
cell rect=567,300,2500,600 kind=1 type=1 font=6 valign=bottom left screen print text1="Anteckning"
cell rect=2600,300,8000,1200 kind=1 type=2 id=40 font=18 lines=1,1,1,1 wrap left screen print
cell rect=567,1300,2500,1600 kind=1 type=1 font=6 valign=bottom left screen print text1="Antal år"
cell rect=2600,1300,4500,1600 kind=1 type=2 id=50 font=18 lines=0,0,0,2 valign=bottom right screen print
cell rect=4600,1300,5000,1600 kind=2 type=8 id=51 font=6 screen text1="#"
cell rect=567,1700,2500,2000 kind=1 type=1 font=6 valign=bottom left screen print text1="Belopp"
cell rect=2600,1700,4500,2000 kind=1 type=2 id=1010 font=18 lines=0,0,0,2 valign=bottom right screen print
cell rect=567,2100,2500,2400 kind=1 type=1 font=6 valign=bottom left screen print text1="Godkänd"
cell rect=2600,2100,2900,2400 kind=1 type=2 id=15 check screen print
cell rect=567,2600,2500,2900 kind=2 type=8 id=52 font=6 screen text1=">Gå till"
cell rect=2600,3000,4500,3300 kind=1 type=2 id=70 font=18 lines=0,0,0,2 valign=bottom right screen print
)";

} // namespace

// ---- the schedules --------------------------------------------------------------------------------

void CRecording001::SetModified()
{
    // Logged before the base class runs, so the calls that it sets off in turn come after this one
    // in the log.
    log.push_back("SetModified");
    CBlk001::SetModified();
}

void CRecording001::OnFieldChanged(int id)
{
    log.push_back("OnFieldChanged " + std::to_string(id));
    CBlk001::OnFieldChanged(id);
}

void CRecording001::Calculate(int group, int changedId)
{
    // The suffix records whether change propagation was on at the moment of the call: field 40
    // gives "Calculate 40 raised" or just "Calculate 40". The group is left out of the log.
    log.push_back("Calculate " + std::to_string(changedId) + (GetScheduleContext().changePropagation ? " raised" : ""));
    CBlk001::Calculate(group, changedId);
}

// Counts only; the base class is not called, so no rows are attached in the tests.
int CRecording001::AttachMainRows()
{
    ++attachedRows;
    return 0;
}

CWindowTestSchedule::CWindowTestSchedule()
{
    SetTypeIndex(133);
    RegisterFields();
}

const int* CWindowTestSchedule::GetLayoutResourceIds(bool)
{
    // The list ends with -1, and it is static because the caller gets a bare pointer into it.
    static const int ids[] = {kTestLayoutId, -1};
    return ids;
}

int CWindowTestSchedule::OnButton(int controlId)
{
    pressed.push_back(controlId);
    return 1;
}

IMPLEMENT_DYNCREATE(CTestScheduleFrame, CBlkMDIChildWnd)

BOOL CAcceleratorTestFrame::PreTranslateMessage(MSG* msg)
{
    // Loaded once, at the first message, and shared by all frames of this class. A key that
    // matches is turned into a command, which OnCommand below logs, and TRUE then stops the
    // message from also being handled as typing.
    static HACCEL accelerators = LoadAccelerators(nullptr, MAKEINTRESOURCE(2));
    if (accelerators && TranslateAccelerator(m_hWnd, accelerators, msg))
        return TRUE;
    return CMDIFrameWnd::PreTranslateMessage(msg);
}

BOOL CAcceleratorTestFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Noted before it is passed on, so a command that the frame does not handle is in the list
    // too.
    commands.push_back(LOWORD(wParam));
    return CMDIFrameWnd::OnCommand(wParam, lParam);
}

// The framework makes the frames from their runtime class, so a test has no object to hand its
// probe to; a static shared by all frames takes it instead. It stays set from test to test until
// it is replaced or emptied.
std::function<void(CWnd*)>& CTestScheduleFrame::ViewMade()
{
    static std::function<void(CWnd*)> probe;
    return probe;
}

BOOL CTestScheduleFrame::OnCreateClient(CCreateContext* context)
{
    // The base class makes the splitter panes, so it has to run before the first pane can be
    // fetched. The probe thus sees the view while the frame is still being created.
    const BOOL made = CBlkMDIChildWnd::OnCreateClient(context);
    if (made && ViewMade())
        if (CWnd* view = Splitter().GetPane(0, 0))
            ViewMade()(view);
    return made;
}

CRect& CTestScheduleFrame::LastBand()
{
    static CRect band;
    return band;
}

// ---- the list dialog and the host ----------------------------------------------------------------

bool CFakeListDialog::SetCurSel(int index)
{
    // Logged before the range check, so a refused index is in the log too. With a count of 3,
    // index 3 and index -1 both return false and leave the selection as it was.
    calls.push_back("SetCurSel " + std::to_string(index));
    if (index < 0 || index >= count)
        return false;
    selection = index;
    return true;
}

void CWindowHost::SelectScheduleInTree(int type, int instance)
{
    // Written to the dialog's log, not the host's, so that a test can check in one list that the
    // selection came before CreateOrEditSchedule. With no fake dialog set, the cast gives null and
    // nothing is noted.
    if (auto* fake = dynamic_cast<CFakeListDialog*>(dialog))
        fake->calls.push_back("select " + std::to_string(type) + " " + std::to_string(instance));
}

void CFakeListDialog::CreateOrEditSchedule(bool create, int flag)
{
    calls.push_back(std::string("CreateOrEditSchedule ") + (create ? "1" : "0") + " " + std::to_string(flag));
}

void CFakeListDialog::OpenAt(int index)
{
    calls.push_back("OpenAt " + std::to_string(index));
}

void CFakeListDialog::SelectAndOpen(int index, int flag)
{
    calls.push_back("SelectAndOpen " + std::to_string(index) + " " + std::to_string(flag));
}

int CFakeListDialog::FillSearchList(int id, CPList* list, const char* pattern, bool showAll)
{
    calls.push_back("Fill " + std::to_string(id) + " " + pattern + " " + (showAll ? "1" : "0"));
    // Rows are added only to a list that has its window. Each key is the last character of its
    // row, so "Kundfordringar\t3" gets the key "3"; a number of two digits would lose its first.
    // The return value is count, whatever was added.
    if (list && list->m_hWnd)
        for (const char* row : {"Kundfordringar\t3", "Övriga fordringar\t4", "Förutbetalda kostnader\t7"})
            list->AddItemWithKey(row, CString(row).Right(1));
    return count;
}

void CWindowHost::OpenScheduleOfNode(CNodeInfo* node)
{
    // A null node is logged as -1 instead of being followed.
    calls.push_back("open node " + std::to_string(node ? node->m_id : -1));
}

bool CWindowHost::SetScheduleListShowsList()
{
    calls.push_back("show list");
    return true;
}

// ---- the fixture -------------------------------------------------------------------------------------

void ScheduleWindowTest::SetUp()
{
    BaseScheduleTest::SetUp();
    ASSERT_TRUE(WxStarted());
    ResetLayoutContext();
    ResetScheduleWindow();
    ResetKeyStates();
    // Pins the scale, so that pixel sizes do not depend on the machine's display.
    ScreenDpiX = ScreenDpiY = 96;
    RegisterGenericScheduleTypes();
    // Set after the generic types are registered, so that their registration cannot replace this
    // entry.
    GetScheduleContext().factories[2] = &MakeRecording001;
    CompiledLayout layout;
    std::string error;
    // The cast is needed because char8_t is a type of its own in C++20; the bytes stay UTF-8.
    ASSERT_TRUE(CompileLayoutSource(reinterpret_cast<const char*>(kTestLayout), "test.lay", layout, error)) << error;
    RegisterLayoutResource(layout.id, layout.bytes);
    InstallViewPrinting();
    // The dialog colours that start-up gives.
    SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
    RegisterScheduleWindow(RUNTIME_CLASS(CTestScheduleFrame));
    SetScheduleHost(&windowHost);
    GetBokfData().SetClosingFolder("/tmp/ardeno-test-closing");
    mdi = std::make_unique<CTestMDIFrame>(1000, 760);
    ASSERT_TRUE(mdi->Frame());
    PumpGuiEvents();
}

void ScheduleWindowTest::TearDown()
{
    SetPopupMenuHook(nullptr);
    // GoogleTest runs TearDown even when an ASSERT ended SetUp early, so the template may not be
    // there yet.
    if (CDocTemplate* schedules = GetScheduleDocTemplate())
        schedules->CloseAllDocuments(TRUE);
    PumpGuiEvents();
    // The schedule goes only after its documents are closed and the pending events handled, as its
    // window refers to it until then.
    own.reset();
    mdi.reset();
    ResetScheduleWindow();
    ResetKeyStates();
    GetBokfData().SetClosingFolder("");
    SetScheduleHost(&host);
    BaseScheduleTest::TearDown();
    ResetLayoutContext();
}

// The checks are EXPECTs because an ASSERT cannot be used in a function that returns a value. The
// schedule is returned even if its view is missing, so callers test view before they use it.
CRecording001* ScheduleWindowTest::Open001(const char* name)
{
    auto* s = CreateInTree<CRecording001>(2, name);
    EXPECT_TRUE(s);
    if (!s)
        return nullptr;
    EXPECT_TRUE(s->OpenView(true));
    PumpGuiEvents();
    schedule = s;
    doc = dynamic_cast<CBlkDocument*>(s->GetDocument());
    view = doc ? dynamic_cast<CBilageView*>(doc->GetFirstBlkView()) : nullptr;
    EXPECT_TRUE(view);
    if (view)
    {
        EXPECT_TRUE(WaitForViewSize());
    }
    return s;
}

bool ScheduleWindowTest::WaitForViewSize()
{
    // The toolkit gives a window just opened its size in its next frame, which a busy machine may
    // not have drawn by the time the events are pumped: until then the view shows nothing.
    return WaitForGui([&] {
        CRect client;
        view->GetClientRect(&client);
        return !client.IsRectEmpty();
    });
}

void ScheduleWindowTest::OpenTestSchedule()
{
    // The fixture owns this schedule, unlike those made in the tree, and keeps it until TearDown.
    own = std::make_unique<CWindowTestSchedule>();
    own->SetName("Övriga upplysningar");
    ASSERT_TRUE(own->OpenView(true));
    PumpGuiEvents();
    schedule = own.get();
    doc = dynamic_cast<CBlkDocument*>(own->GetDocument());
    ASSERT_TRUE(doc);
    view = dynamic_cast<CBilageView*>(doc->GetFirstBlkView());
    ASSERT_TRUE(view);
    ASSERT_TRUE(WaitForViewSize());
}

// Takes a schedule that the caller goes on owning; only a bare pointer is kept, so it must outlive
// its window.
void ScheduleWindowTest::ShowSchedule(CBlkData* s)
{
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->OpenView(true));
    PumpGuiEvents();
    schedule = s;
    doc = dynamic_cast<CBlkDocument*>(s->GetDocument());
    ASSERT_TRUE(doc);
    view = dynamic_cast<CBilageView*>(doc->GetFirstBlkView());
    ASSERT_TRUE(view);
    ASSERT_TRUE(WaitForViewSize());
}

void ScheduleWindowTest::CloseScheduleWindows()
{
    if (CDocTemplate* schedules = GetScheduleDocTemplate())
        schedules->CloseAllDocuments(TRUE);
    PumpGuiEvents();
    // Cleared because the document and view are gone. The schedule itself may live on, since own
    // is not reset here, and can be shown again with ShowSchedule.
    schedule = nullptr;
    doc = nullptr;
    view = nullptr;
}

void ScheduleWindowTest::ShowFieldAndSave(int id, const std::string& picture)
{
    ASSERT_TRUE(doc->FocusField(view, id, true)) << id;
    PumpGuiEvents();
    SaveScreenshot(picture.c_str());
}

void ScheduleWindowTest::TypeIntoField(int id, const char* text)
{
    ASSERT_TRUE(doc->FocusField(view, id, true)) << id;
    PumpGuiEvents();
    // Stops before the text is replaced if the focus landed in another field, whose contents would
    // otherwise be overwritten.
    ASSERT_EQ(Edit().m_fieldId, id);
    Edit().SetWindowText("");
    Type(text);
    PressChar('\t');
    PumpGuiEvents();
}

void ScheduleWindowTest::ClickControl(int id)
{
    auto* control = dynamic_cast<CButton*>(view->FindChildById(id));
    ASSERT_NE(control, nullptr) << id;
    control->Click();
    PumpGuiEvents();
}

void ScheduleWindowTest::ExpectNoHeaderAccount()
{
    EXPECT_EQ(schedule->GetFieldState(HDR_ACCOUNT), FIELD_READONLY);
    EXPECT_EQ(Value(HDR_ACCOUNT), "");
    EXPECT_FALSE(DrawsInputBackground(HDR_ACCOUNT));
}

// How far the child's bottom left corner lies from that of its cell, in pixels: (0, 0) when they
// meet, (0, 2) when the child reaches two pixels lower.
CPoint ScheduleWindowTest::ChildOffsetFromCell(int id)
{
    CWnd* child = view->FindChildById(id);
    const LayoutCell* cell = schedule->GetLayout()->FindCell(id);
    EXPECT_TRUE(child && cell) << id;
    // A distance this large fails a comparison, where (0, 0) would pass for a perfect fit.
    if (!child || !cell)
        return CPoint(10000, 10000);
    CRect at;
    child->GetWindowRect(&at);
    // GetWindowRect answers in screen coordinates, while LayoutToDevice gives those of the view,
    // so one must be converted before they are subtracted.
    view->ScreenToClient(&at);
    const CRect device = view->LayoutToDevice(CRect(cell->left, cell->top, cell->right, cell->bottom));
    return CPoint(at.left - device.left, at.bottom - device.bottom);
}

void ScheduleWindowTest::Type(const char* text)
{
    // One message per byte. Without the cast a byte above 127, such as 0xE5, could be
    // sign-extended to a huge value instead of arriving as 229.
    for (const char* p = text; *p; ++p)
        Edit().SendMessage(WM_CHAR, static_cast<unsigned char>(*p), 1);
}

void ScheduleWindowTest::PressChar(UINT ch)
{
    CWnd* focus = CWnd::GetFocus();
    // The edit takes the character while it holds a field; at -1 it holds none, and the control of
    // the view's current field takes it. PressKey chooses in the same way.
    CWnd* target = Edit().m_fieldId != -1 ? &Edit() : view->FindChildById(view->GetCurrentField());
    (void)focus;
    ASSERT_TRUE(target);
    target->SendMessage(WM_CHAR, ch, 1);
}

void ScheduleWindowTest::PressKey(UINT vk)
{
    CWnd* target = Edit().m_fieldId != -1 ? &Edit() : view->FindChildById(view->GetCurrentField());
    ASSERT_TRUE(target);
    target->SendMessage(WM_KEYDOWN, vk, 1);
}

CPoint ScheduleWindowTest::CentreOf(int id)
{
    const LayoutCell* cell = schedule->GetLayout()->FindCell(id);
    EXPECT_TRUE(cell) << id;
    if (!cell)
        return CPoint();
    const CRect device = view->LayoutToDevice(CRect(cell->left, cell->top, cell->right, cell->bottom));
    return CPoint((device.left + device.right) / 2, (device.top + device.bottom) / 2);
}

std::string ScheduleWindowTest::Value(int id)
{
    // Zeroed, so that a field for which nothing is written reads as an empty string.
    char buffer[200] = {};
    int kind = 0, width = 0;
    schedule->GetFieldValue(id, kind, width, buffer, sizeof buffer);
    return buffer;
}

std::vector<CTestDCCall> ScheduleWindowTest::DrawView(CBlkView* which)
{
    CBlkView* drawn = which ? which : view;
    CTestDeviceContext device(1200, 1600, 96, 96, DT_RASDISPLAY);
    CDC dc;
    dc.Attach(&device);
    // Prepares the context before drawing, the order in which a view is painted, so that OnDraw
    // finds its mapping in place.
    drawn->OnPrepareDC(&dc);
    drawn->OnDraw(&dc);
    // The device is a local that still has to give up its calls, so the CDC lets go of it before
    // its own end.
    dc.Detach();
    return device.Calls();
}

// Measures each recorded text again with the font it was drawn in and returns those that do not
// fit their rectangle, each with the reason. The comparison expects a zoom of 100.
std::vector<std::string> ScheduleWindowTest::CutTexts()
{
    EXPECT_EQ(view->GetZoom(), 100);
    const auto calls = DrawView();
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    std::vector<std::string> cut;
    for (const CTestDCCall& c : calls) {
        const bool wraps = (c.flags & DT_WORDBREAK) != 0;
        // Only text that can be cut is measured: text drawn with DT_NOCLIP may run outside its
        // rectangle, and text that is neither wrapped nor on a single line is passed over.
        if (c.kind != "DrawText" || c.text.IsEmpty() || (c.flags & DT_NOCLIP) || !(wraps || (c.flags & DT_SINGLELINE)))
            continue;
        CFont font;
        font.CreateFontIndirect(&c.font);
        CFont* old = screen.SelectObject(&font);
        const std::string text(c.text);
        // Measures in the font selected at the time of the call, so it is valid only until the old
        // font is put back below.
        auto width = [&](const std::string& part) { return screen.GetTextExtent(part.c_str(), static_cast<int>(part.size())).cx; };
        std::string problem;
        if (!wraps) {
            if (width(text) > c.rect.Width())
                problem = std::to_string(width(text)) + " > " + std::to_string(c.rect.Width());
        } else {
            // Word by word, as the wrap breaks: no word wider than the cell, no more lines than it holds.
            TEXTMETRIC metrics{};
            screen.GetTextMetrics(&metrics);
            int lines = 1;
            std::string line;
            size_t at = 0;
            while (at < text.size() && problem.empty()) {
                const size_t end = text.find_first_of(" \r\n", at);
                const std::string word = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
                if (width(word) > c.rect.Width() + 1)
                    problem = "the word " + word + " is " + std::to_string(width(word)) + " wide";
                const std::string joined = line.empty() ? word : line + " " + word;
                if (!line.empty() && width(joined) > c.rect.Width() + 1) {
                    ++lines;
                    line = word;
                } else {
                    line = joined;
                }
                // Only the line feed counts as a break; the carriage return before it merely ends
                // the word, so "\r\n" adds one line, not two.
                if (end != std::string::npos && text[end] == '\n') {
                    ++lines;
                    line.clear();
                }
                at = end == std::string::npos ? text.size() : end + 1;
            }
            // Two pixels of slack: three lines of 15 make 45 and still fit a height of 43, but not
            // one of 42.
            if (problem.empty() && lines * metrics.tmHeight > c.rect.Height() + 2)
                problem = std::to_string(lines) + " lines in " + std::to_string(c.rect.Height());
        }
        // The font is destroyed at the end of this round and must not be selected in the context
        // then.
        screen.SelectObject(old);
        if (!problem.empty())
            cut.push_back(AnsiToUtf8(text) + " (" + problem + ")");
    }
    return cut;
}

void ScheduleWindowTest::ExpectNoCutTexts(const std::string& what)
{
    // Gathered into one message, so that a single failure names all the cut texts.
    std::string list;
    for (const std::string& text : CutTexts())
        list += "\n  " + text;
    EXPECT_TRUE(list.empty()) << what << " draws texts wider than their cells:" << list;
}

bool ScheduleWindowTest::DrawsInputBackground(int id)
{
    const LayoutCell* cell = schedule->GetLayout()->FindCell(id);
    EXPECT_TRUE(cell) << id;
    if (!cell)
        return false;
    const CRect area(cell->left, cell->top, cell->right, cell->bottom);
    const auto calls = DrawView();
    return std::any_of(calls.begin(), calls.end(), [&](const CTestDCCall& c) {
        // The cell's rectangle is used in layout units, unconverted. A fill counts when its centre
        // lies inside, so it need not match the cell's edges.
        return c.kind == "Fill" && c.colour == RGB(255, 255, 192) && area.PtInRect(c.rect.CenterPoint());
    });
}

// Counts from 1 along the focus order, starting at the field that MoveFocus gives for -1, so the
// third field gives 3. The limit ends the walk if the order goes round without meeting the id, and
// 0 then means not found.
int ScheduleWindowTest::FocusPosition(int id)
{
    CBlkDescr* layout = schedule->GetLayout();
    int at = layout->MoveFocus(schedule, -1, 0);
    for (int position = 1; position < 1000; ++position) {
        if (at == id)
            return position;
        at = layout->MoveFocus(schedule, at, 2);
    }
    return 0;
}

CTestScheduleFrame* ScheduleWindowTest::Frame() const
{
    return view ? dynamic_cast<CTestScheduleFrame*>(view->GetParentFrame()) : nullptr;
}

CAcceleratorTestFrame* ScheduleWindowTest::UseMainAccelerators()
{
    auto* frame = new CAcceleratorTestFrame;
    // The old main window goes before the new one is made, and schedule, doc and view are not
    // renewed here, so call this before opening a schedule.
    mdi.reset();
    mdi = std::make_unique<CTestMDIFrame>(1000, 760, frame);
    EXPECT_EQ(mdi->Frame(), frame);
    PumpGuiEvents();
    return frame;
}

void ScheduleWindowTest::SaveScreenshot(const char* file)
{
    // Handles the waiting paint events first, so that the picture shows the latest state.
    PumpGuiEvents();
    CString path = GetTestProgramFolder() + "/" + file;
    EXPECT_TRUE(CDialogDriver(*mdi->Frame()).SaveScreenshot(path)) << file;
}
