#pragma once

// The schedule print adjustment (212 "Justering av bilageutskrift"): how far the printout of the
// schedules is shifted on a printer, in whole millimetres, right or down for positive values.
// One entry per printer in the program's main settings section, keyed by the device name:
// horizontal, vertical and a flag that the dialog keeps as it was ("%d,%d, %d").

#include "app/BaseDialog.h"

inline constexpr UINT IDD_PRINT_MARGINS = 212;
enum : int {
    IDC_PRINTMARGINS_HORIZONTAL = 9721,
    IDC_PRINTMARGINS_VERTICAL = 9722,
    IDC_PRINTMARGINS_OK = 1000,
    IDC_PRINTMARGINS_HELP = 0xE146,
};

struct CPrinterAdjustment
{
    int horizontal = 0;
    int vertical = 0;
    int flag = 0;
};

// The driver, device and port of the printer the program prints on; false, and nothing
// written, when there is none.
bool GetCurrentPrinterNames(CString& driver, CString& device, CString& port);
// The stored adjustment of the printer; 0, 0 and 0 for a missing or empty entry (and the fields
// that the entry does not hold).
CPrinterAdjustment ReadPrinterAdjustment(const char* device);
// Stores the entry as whole numbers, so that it reads back as written. False without a device.
bool WritePrinterAdjustment(const char* device, const CPrinterAdjustment& adjustment);

class CPrintMargins : public CBaseDialog
{
public:
    explicit CPrintMargins(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    const CString& GetDevice() const { return m_device; }

private:
    // Both fields read as numbers: OK enabled and the default; otherwise neither.
    void UpdateOkButton();
    bool ReadField(int id, int& value) const;

    CString m_device;
    int m_flag = 0;
    bool m_ready = false;
};
