#pragma once

// The printer seam: the application's default printer, the printer dialog, printer contexts and
// the spooler calls that start and end documents and pages. The program prints through the GTK
// print system; tests register a CFakeSpooler that logs what would reach the printer.

#include "platform/gdi/DC.h"
#include "print/PrinterSettings.h"

#include <functional>
#include <memory>
#include <vector>

class CPrinterSystem
{
public:
    virtual ~CPrinterSystem() = default;

    // The application's default printer. The blocks stay the printer system's; false when the
    // machine has no printer.
    virtual bool GetDefaultPrinter(HGLOBAL* devMode, HGLOBAL* devNames) = 0;
    // The printer dialog on the given blocks, which it may change or replace (a replaced block
    // is freed); false when the user cancels.
    virtual bool ShowPrintDialog(HGLOBAL* devMode, HGLOBAL* devNames) = 0;
    // A context that draws on the printer the settings name; null when it cannot be made.
    virtual std::unique_ptr<CDC> CreatePrinterDC(HGLOBAL devMode, HGLOBAL devNames) = 0;
    // Changes the context's settings (orientation, duplex) before the next document.
    virtual bool ResetDC(CDC* dc, const DEVMODE* mode) = 0;
    // Spooler calls; StartDoc and StartPage answer a value <= 0 on failure.
    virtual int StartDoc(CDC* dc, const char* documentName) = 0;
    virtual int EndDoc(CDC* dc) = 0;
    virtual int StartPage(CDC* dc) = 0;
    virtual int EndPage(CDC* dc) = 0;
};

// The printer system in use: the registered one, else the GTK print system.
CPrinterSystem& GetPrinterSystem();
// Registers a printer system (not owned); null goes back to the GTK print system. Answers the one
// registered before.
CPrinterSystem* SetPrinterSystem(CPrinterSystem* system);
// The page device that lays out a job for the screen, PDF or e-mail on a machine without a
// printer: the GTK print system's A4 sheet at 600 dpi. Nothing can be spooled to it.
CPrinterSystem& GetA4PageDevice();
// The printer-mode block of the application's default printer, or null.
HGLOBAL DefaultPrinterMode();

// A printer for tests: one A4 printer with the fixed-metric test device as its context. Every
// call that reaches it is logged ("CreateDC", "ResetDC orientation=2 duplex=1", "StartDoc name",
// "StartPage", "EndPage", "EndDoc"), and every page sent keeps the texts drawn on it. It
// registers itself while it lives.
class CFakeSpooler : public CPrinterSystem
{
public:
    struct Page
    {
        int orientation = 1;
        int duplex = 1;
        int widthPx = 0;
        int heightPx = 0;
        std::vector<CString> texts;
    };

    explicit CFakeSpooler(bool hasPrinter = true, int dpiX = 600, int dpiY = 600, short duplex = DMDUP_SIMPLEX);
    ~CFakeSpooler() override;
    CFakeSpooler(const CFakeSpooler&) = delete;
    CFakeSpooler& operator=(const CFakeSpooler&) = delete;

    bool GetDefaultPrinter(HGLOBAL* devMode, HGLOBAL* devNames) override;
    bool ShowPrintDialog(HGLOBAL* devMode, HGLOBAL* devNames) override;
    std::unique_ptr<CDC> CreatePrinterDC(HGLOBAL devMode, HGLOBAL devNames) override;
    bool ResetDC(CDC* dc, const DEVMODE* mode) override;
    int StartDoc(CDC* dc, const char* documentName) override;
    int EndDoc(CDC* dc) override;
    int StartPage(CDC* dc) override;
    int EndPage(CDC* dc) override;

    // The default printer's blocks, for tests that change its settings.
    HGLOBAL DefaultMode() const { return m_mode; }
    HGLOBAL DefaultNames() const { return m_names; }
    // A second printer, as an item with a printer of its own would name it.
    HGLOBAL OtherMode() const { return m_otherMode; }
    HGLOBAL OtherNames() const { return m_otherNames; }

    // What the dialog answers; the action may change the settings the dialog got.
    bool m_dialogAnswer = true;
    std::function<void(DEVMODE*)> m_dialogAction;
    int m_dialogCount = 0;
    // Failures to simulate.
    bool m_failCreateDC = false;
    bool m_failStartDoc = false;
    bool m_failStartPage = false;
    bool m_failEndPage = false;
    bool m_failEndDoc = false;

    std::vector<CString> m_log;
    std::vector<Page> m_pages;
    int m_documents = 0;

private:
    std::unique_ptr<CDeviceContext> MakeDevice(int orientation) const;
    bool m_hasPrinter;
    int m_dpiX;
    int m_dpiY;
    HGLOBAL m_mode = nullptr;
    HGLOBAL m_names = nullptr;
    HGLOBAL m_otherMode = nullptr;
    HGLOBAL m_otherNames = nullptr;
    CPrinterSystem* m_previous = nullptr;
    int m_openDuplex = 1;
};
