#pragma once

// Shared by the printout tests: a small closing built through the data model, and the recorded
// pages of a print job played onto the test device, read back as lines of placed texts.

#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "data/TransHanterare.h"
#include "platform/gdi/TestDC.h"
#include "platform/os/Clock.h"
#include "print/MetaHandleStorage.h"
#include "print/PageHeader.h"
#include "print/PrintContext.h"
#include "print/PrintHandler.h"
#include "print/PrinterSystem.h"
#include "system/MessageBox.h"
#include "values/Num.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <vector>

// An empty closing model of the fiscal year 2023, with the clock on 2024-02-15, as the printout
// tests expect it.
inline void ResetToFiscalYear2023()
{
    GetBokfData().Reset();
    GetKontoHanterare().Clear();
    GetClosingTransStore().ClearAll();
    GetVoucherStore().ClearAll();
    SetClockForTesting([] {
        LocalTime t;
        t.year = 2024;
        t.month = 2;
        t.day = 15;
        return t;
    });
    CBokfData& data = GetBokfData();
    data.m_FiscalYearStart = CPDate(2023, 1, 1);
    data.m_FiscalYearEnd = CPDate(2023, 12, 31);
    data.m_PeriodEnd = CPDate(2023, 12, 31);
}

class CPrintoutHost : public CDataHost
{
public:
    CString GetReportCompanyName() const override { return "Exempelbolaget AB"; }
    CString GetOrgNumberText() const override { return "556677-8899"; }
};

// A text as it landed on a page of the test device (one unit is one twip).
struct CPlacedText
{
    CString text;
    CRect rect;
    LOGFONT font;
};

struct CPrintedPage
{
    std::vector<CPlacedText> texts;
    std::vector<CTestDCCall> lines;
    std::vector<CTestDCCall> bitmaps;

    // The texts of the line at the text's height, left to right.
    std::vector<const CPlacedText*> LineOf(const CPlacedText& t) const
    {
        std::vector<const CPlacedText*> line;
        for (const CPlacedText& o : texts)
            if (std::abs(o.rect.top - t.rect.top) <= 5)
                line.push_back(&o);
        std::sort(line.begin(), line.end(), [](auto* a, auto* b) { return a->rect.left < b->rect.left; });
        return line;
    }
    const CPlacedText* Find(const char* text, int after = -1) const
    {
        for (const CPlacedText& t : texts)
            if (t.text == text && t.rect.top > after)
                return &t;
        return nullptr;
    }
    bool Has(const char* text) const { return Find(text) != nullptr; }
};

struct CRowSpec
{
    int account;
    double debit;
    double credit;
    int kind = ROWKIND_ORDINARY;
    const char* rowText = "";
};

class PrintoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetPrintContext();
        ResetPrintoutFonts();
        m_previousHost = SetDataHost(&m_host);
        ResetToFiscalYear2023();
        SetDecimalSeparator(',');
        SetThousandsSeparator(' ');
    }
    void TearDown() override
    {
        GetKontoHanterare().Clear();
        GetClosingTransStore().ClearAll();
        GetVoucherStore().ClearAll();
        GetBokfData().Reset();
        SetDataHost(m_previousHost);
        SetClockForTesting(nullptr);
        ResetNumberSettings();
        ResetPrintContext();
    }

    CKonto* Account(int number, const char* name, double book, double previousYear = 0)
    {
        CKonto* k = GetKontoHanterare().GetOrCreateAccount(number);
        k->m_Name = name;
        if (book != 0)
            k->m_BookBalance = CNum2(book);
        if (previousYear != 0)
            k->m_PrevYearBalance = CNum2(previousYear);
        return k;
    }
    CTrans* Transaction(CTransHanterare& store, const char* series, int number, int month, int day, const char* text,
                        std::initializer_list<CRowSpec> rows)
    {
        CTrans* t = store.AddTransaction(nullptr);
        t->m_Series = series;
        t->m_Number.SetValue(number);
        t->m_Date.SetDate(2023, month, day);
        t->m_Text = text;
        t->m_Stored = true;
        for (const CRowSpec& spec : rows)
        {
            CTransRad* r = t->AddRow();
            r->m_Account.SetValue(spec.account);
            if (spec.debit != 0)
                r->m_Debit = CNum2(spec.debit);
            if (spec.credit != 0)
                r->m_Credit = CNum2(spec.credit);
            r->SetRowKind(spec.kind);
            r->m_RowText = spec.rowText;
        }
        return t;
    }

    // Lays the job out on the fake printer and plays every recorded page onto the test device.
    std::vector<CPrintedPage> Layout(CPrintHandler& job)
    {
        job.m_bAskPrinter = 0;
        std::vector<CPrintedPage> pages;
        if (!job.PrintWithDialog())
            return pages;
        for (const CMetaPage& page : job.Storage().m_pages)
        {
            RECT frame{};
            GetEnhMetaFileFrame(page.m_hMeta, &frame);
            int w = MulDiv(frame.right, 1440, 2540), h = MulDiv(frame.bottom, 1440, 2540);
            CDC dc(std::make_unique<CTestDeviceContext>(w, h));
            CTestDeviceContext* device = static_cast<CTestDeviceContext*>(dc.m_hDC);
            RECT target{0, 0, w, h};
            PlayEnhMetaFile(&dc, page.m_hMeta, &target);
            CPrintedPage printed;
            for (const CTestDCCall& c : device->CallsOf("TextOut"))
                if (!c.text.IsEmpty())
                    printed.texts.push_back({c.text, c.rect, c.font});
            printed.lines = device->CallsOf("LineTo");
            printed.bitmaps = device->CallsOf("Bitmap");
            pages.push_back(printed);
        }
        return pages;
    }

    // The x of a position in percent on the job's pages, in twips.
    int X(CPrintHandler& job, int percent) { return job.Storage().m_linePrint.XFromPercent(percent); }

    CFakeSpooler m_spooler;
    CScriptedMessageBoxes m_boxes;
    CPrintoutHost m_host;
    CDataHost* m_previousHost = nullptr;
};
