/*
 * Holds the one registered printer system that the print code goes through, and the logging fake
 * for tests. The registered pointer is not owned, and while none is set the GTK system answers.
 * The fake registers itself when constructed and puts the previous system back when destroyed, so
 * nested fakes must end in reverse order. Its spooler calls are logged before a simulated failure
 * is answered, so failed attempts show in the log too.
 */
#include "print/PrinterSystem.h"

#include "platform/gdi/TestDC.h"

#include <cstdio>

CPrinterSystem& GetGtkPrinterSystem();

namespace
{

CPrinterSystem*& Registered()
{
    // A static inside the function is ready at the first call, even if that comes from another
    // file's static initialisation.
    static CPrinterSystem* system = nullptr;
    return system;
}

}  // namespace

CPrinterSystem& GetPrinterSystem()
{
    if (CPrinterSystem* s = Registered())
        return *s;
    return GetGtkPrinterSystem();
}

CPrinterSystem* SetPrinterSystem(CPrinterSystem* system)
{
    CPrinterSystem* previous = Registered();
    Registered() = system;
    return previous;
}

HGLOBAL DefaultPrinterMode()
{
    HGLOBAL mode = nullptr, names = nullptr;
    if (!GetPrinterSystem().GetDefaultPrinter(&mode, &names))
        return nullptr;
    return mode;
}

// ---- CFakeSpooler ---------------------------------------------------------------------------------

CFakeSpooler::CFakeSpooler(bool hasPrinter, int dpiX, int dpiY, short duplex)
    : m_hasPrinter(hasPrinter), m_dpiX(dpiX), m_dpiY(dpiY)
{
    m_mode = MakeDevModeBlock("Testskrivare", DMORIENT_PORTRAIT, duplex, 2100, 2970);
    m_names = MakeDevNamesBlock("winspool", "Testskrivare", "LPT1:");
    m_otherMode = MakeDevModeBlock("Andra skrivaren", DMORIENT_PORTRAIT, DMDUP_SIMPLEX, 2100, 2970);
    m_otherNames = MakeDevNamesBlock("winspool", "Andra skrivaren", "LPT2:");
    m_previous = SetPrinterSystem(this);
}

CFakeSpooler::~CFakeSpooler()
{
    SetPrinterSystem(m_previous);
    PrintGlobalFree(m_mode);
    PrintGlobalFree(m_names);
    PrintGlobalFree(m_otherMode);
    PrintGlobalFree(m_otherNames);
}

bool CFakeSpooler::GetDefaultPrinter(HGLOBAL* devMode, HGLOBAL* devNames)
{
    if (!m_hasPrinter)
        return false;
    *devMode = m_mode;
    *devNames = m_names;
    return true;
}

bool CFakeSpooler::ShowPrintDialog(HGLOBAL* devMode, HGLOBAL*)
{
    ++m_dialogCount;
    m_log.push_back(m_dialogAnswer ? "PrintDialog OK" : "PrintDialog Cancel");
    // The action edits the caller's mode block in place and runs only for an accepted dialog; the
    // handles themselves are not replaced.
    if (m_dialogAnswer && m_dialogAction)
        if (DEVMODE* dm = LockDevMode(*devMode))
            m_dialogAction(dm);
    return m_dialogAnswer;
}

std::unique_ptr<CDeviceContext> CFakeSpooler::MakeDevice(int orientation) const
{
    // Tenths of a millimetre become dots with rounding: at 600 dpi, 2100 gives 4961 and 2970 gives
    // 7016. Landscape swaps the sides together with their resolutions.
    int w = MulDiv(2100, m_dpiX, 254);
    int h = MulDiv(2970, m_dpiY, 254);
    if (orientation == DMORIENT_LANDSCAPE)
        return std::make_unique<CTestDeviceContext>(h, w, m_dpiY, m_dpiX, DT_RASPRINTER);
    return std::make_unique<CTestDeviceContext>(w, h, m_dpiX, m_dpiY, DT_RASPRINTER);
}

std::unique_ptr<CDC> CFakeSpooler::CreatePrinterDC(HGLOBAL devMode, HGLOBAL devNames)
{
    const DEVMODE* dm = LockDevMode(devMode);
    CString line;
    line.Format("CreateDC %s", DevNamesDevice(devNames).GetString());
    m_log.push_back(line);
    if (m_failCreateDC || !dm)
        return nullptr;
    // Kept for EndPage, which copies it into the page record.
    m_openDuplex = dm->dmDuplex;
    return std::make_unique<CDC>(MakeDevice(dm->dmOrientation));
}

bool CFakeSpooler::ResetDC(CDC* dc, const DEVMODE* mode)
{
    if (!dc || !mode)
        return false;
    CString line;
    line.Format("ResetDC orientation=%d duplex=%d", mode->dmOrientation, mode->dmDuplex);
    m_log.push_back(line);
    // The same CDC object gets a new device, so the caller's pointer stays valid across the
    // change.
    dc->DeleteDC();
    dc->AttachOwned(MakeDevice(mode->dmOrientation));
    m_openDuplex = mode->dmDuplex;
    return true;
}

int CFakeSpooler::StartDoc(CDC*, const char* documentName)
{
    m_log.push_back(CString("StartDoc ") + documentName);
    if (m_failStartDoc)
        return 0;
    // Only successful starts are counted, so the answers run 1, 2, 3 and cannot be mistaken for
    // the failure value 0.
    ++m_documents;
    return m_documents;
}

int CFakeSpooler::EndDoc(CDC*)
{
    m_log.push_back("EndDoc");
    return m_failEndDoc ? 0 : 1;
}

int CFakeSpooler::StartPage(CDC* dc)
{
    m_log.push_back("StartPage");
    if (m_failStartPage)
        return 0;
    // Forgets earlier drawing, so that EndPage collects only the texts of this page.
    if (auto* device = dynamic_cast<CTestDeviceContext*>(dc->m_hDC))
        device->ClearCalls();
    return 1;
}

int CFakeSpooler::EndPage(CDC* dc)
{
    m_log.push_back("EndPage");
    if (m_failEndPage)
        return 0;
    Page page;
    page.duplex = m_openDuplex;
    page.widthPx = dc->GetDeviceCaps(PHYSICALWIDTH);
    page.heightPx = dc->GetDeviceCaps(PHYSICALHEIGHT);
    // Derived from the device's size: 4961 by 7016 gives 1, 7016 by 4961 gives 2, and a square
    // sheet counts as 1.
    page.orientation = page.heightPx < page.widthPx ? 2 : 1;
    if (auto* device = dynamic_cast<CTestDeviceContext*>(dc->m_hDC))
        for (const CTestDCCall& call : device->CallsOf("TextOut"))
            page.texts.push_back(call.text);
    m_pages.push_back(page);
    return 1;
}
