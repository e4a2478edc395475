/*
 * Runs the export and import of statement templates as two sequences of questions and checks, each
 * returning false as soon as one fails or is cancelled. The export settles which statements go out
 * before it proposes a file name, so the name matches what is written. The import compares the
 * file's records with the open closing first; until those checks have passed, neither the
 * templates nor the rounding registry is touched. It then clears the shown statement's registry
 * entries, loads, rebuilds those entries from the row flags and finally tells the page, an order
 * the registry and the undo state depend on.
 */
#include "pages/statements/TemplateImportExport.h"

#include "app/AppSettings.h"
#include "data/BokfData.h"
#include "report/ReportContext.h"
#include "statements/BrRrMall.h"
#include "statements/StatementContext.h"
#include "statements/StatementLoad.h"
#include "pages/statements/BrRrValDlg.h"
#include "pages/statements/StatementTemplatePage.h"
#include "pages/statements/StatementUiStrings.h"
#include "system/AppSupport.h"
#include "system/CompanyFile.h"
#include "system/FileDialog.h"
#include "system/Folder.h"
#include "system/MessageBox.h"
#include "system/SieFile.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

namespace {

// The income statement by function (the closing's income-statement form).
constexpr int kIncomeStatementByFunction = 1;

void Info(unsigned id) { PMessageBoxInfo(LoadResString(id), "OK", 1, -1); }
// Takes finished text rather than an id, because one import warning has the two closing forms
// formatted into it.
void Warning(const CString& text) { PMessageBoxWarning(text, "OK", 1, -1); }

CString MalFilter()
{
    return StrFormat(LoadResString(IDS_BRRR_MAL_FILTER), "*.mal", "*.mal");
}

// The proposed name of the export: which statements, the company, and the framework's prefix.
CString ExportFileName(bool balanceSheet, bool incomeStatement)
{
    const CBokfData& data = GetBokfData();
    const char* pattern = balanceSheet && incomeStatement ? "BR_RR_mall_%s.mal"
                          : balanceSheet                  ? "BR_mall_%s.mal"
                                                          : "RR_mall_%s.mal";
    CString name = StrFormat(pattern, GetCompanyNameForFileName(data.m_CompanyName));
    // With framework 2 and only the balance sheet chosen, the name starts with K2BR_mall_; with
    // framework 3 and both statements it starts with K3BR_RR_mall_. Other framework values get no
    // prefix.
    if (data.m_Framework == 2)
        name = "K2" + name;
    else if (data.m_Framework == 3)
        name = "K3" + name;
    return name;
}

bool HasRecord(const char* keyword, const CString& path)
{
    return CSieFile::FileHasKeyword(keyword, path);
}

} // namespace

// The registry entries of the shown statement from its rows' rounding flags, the last flagged
// row of each kind winning. An entry that no row's flag names becomes -1: the reader registers
// a balance-sheet rounding row on the assets side before the side is known, and a row then
// found on the other side must not stay named as the assets side's.
void SetRoundingRowsFromFlags(const CBrRrTreeNodePtrList& list, bool balanceSheet)
{
    // These start at -1 so that a kind without a flagged row overwrites whatever the registry held
    // before.
    int currentAssets = -1, currentOther = -1, previousAssets = -1, previousOther = -1;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CBrRrMallNodeInfo* row = list.RowAt(i);
        if (!row)
            continue;
        // The end row closes the scan, while a missing row above is merely skipped.
        if (row->m_kind == BRRR_END)
            break;
        const int id = static_cast<int>(row->RowId());
        if (row->m_RoundCurrent)
            currentAssets = id;
        if (row->m_RoundPrevious)
            previousAssets = id;
        // The flags for the other side count for the balance sheet only. An income statement has
        // one pair of entries, which the two assets variables carry to the registry below.
        if (balanceSheet && row->m_RoundCurrentOther)
            currentOther = id;
        if (balanceSheet && row->m_RoundPreviousOther)
            previousOther = id;
    }
    if (balanceSheet) {
        SetRoundingRowId(ROUNDROW_BR_CURRENT_ASSETS, currentAssets);
        SetRoundingRowId(ROUNDROW_BR_CURRENT_OTHER, currentOther);
        SetRoundingRowId(ROUNDROW_BR_PREVIOUS_ASSETS, previousAssets);
        SetRoundingRowId(ROUNDROW_BR_PREVIOUS_OTHER, previousOther);
    } else {
        SetRoundingRowId(ROUNDROW_RR_CURRENT, currentAssets);
        SetRoundingRowId(ROUNDROW_RR_PREVIOUS, previousAssets);
    }
}

bool ExportTemplatesToFile(CWnd* window)
{
    if (IsK2AnnualClosing()) {
        Info(IDS_BRRR_EXPORT_K2_REFUSED);
        return false;
    }
    if (PMessageBoxWarning(LoadResString(IDS_BRRR_EXPORT_INTRO), LoadResString(IDS_BRRR_EXPORT_INTRO_BUTTONS), 1,
                           2) == 2)
        return false;

    CBrRrValDlg choice(true, window);
    if (choice.DoModal() != IDOK)
        return false;
    bool balanceSheet = choice.m_BalanceSheet;
    bool incomeStatement = choice.m_IncomeStatement;
    // An income statement by function is left out with a warning, but a balance sheet chosen along
    // with it is still exported. With both ticked, the run goes on as BR_mall_ instead of
    // BR_RR_mall_.
    if (incomeStatement && GetBokfData().m_IncomeStatementForm.GetValue() == kIncomeStatementByFunction) {
        Warning(LoadResString(IDS_BRRR_EXPORT_BY_FUNCTION));
        incomeStatement = false;
    }
    // Reached with nothing left when neither box was ticked, or when the income statement was the
    // sole choice and has just been dropped.
    if (!balanceSheet && !incomeStatement)
        return false;

    CPFileDialog dialog(FALSE, "mal", ExportFileName(balanceSheet, incomeStatement), kOverwritePrompt | kHideReadOnly,
                        MalFilter(), window, GetCommonFilesFolder());
    dialog.SetTitle(LoadResString(IDS_BRRR_EXPORT_TITLE));
    if (dialog.DoModal() != IDOK)
        return false;

    // A null pointer stands for the statement that is left out; at least one of the two is set
    // here.
    if (!ExportBrRrTemplates(balanceSheet ? &GetBalanceSheetTemplate() : nullptr,
                             incomeStatement ? &GetIncomeStatementTemplate() : nullptr, dialog.GetPathName())) {
        Warning(LoadResString(IDS_BRRR_EXPORT_FAILED));
        return false;
    }
    Info(IDS_BRRR_EXPORT_DONE);
    return true;
}

bool ImportTemplatesFromFile(CStatementTemplatePage& page)
{
    if (IsK2AnnualClosing()) {
        Info(IDS_BRRR_IMPORT_K2_REFUSED);
        return false;
    }
    const CBokfData& data = GetBokfData();
    CWnd* window = page.GetPageWindow();

    CString path;
    // Escape answers 0: like the first button, the user's own file.
    if (PMessageBoxQuestion(LoadResString(IDS_BRRR_IMPORT_CHOICE), LoadResString(IDS_BRRR_IMPORT_CHOICE_BUTTONS), 1,
                            0) == 2) {
        // The standard file skips the file dialog but passes through the same record checks below
        // as a file the user picked.
        path = GetTemplateFilePath(data.m_Framework == 2 ? kStandardCombinedTemplateK2 : kStandardCombinedTemplate);
    } else {
        CPFileDialog dialog(TRUE, "mal", nullptr, kFileMustExist | kHideReadOnly, MalFilter(), window,
                            GetCommonFilesFolder());
        dialog.SetTitle(LoadResString(IDS_BRRR_IMPORT_TITLE));
        if (dialog.DoModal() != IDOK)
            return false;
        path = dialog.GetPathName();
    }

    const bool hasBalanceSheet = HasRecord("BR", path);
    const bool hasIncomeStatement = HasRecord("RR", path);
    const bool hasK2 = HasRecord("K2", path);
    // A file without a BFL record counts as ÅRL, so the form is never undecided. On the closing's
    // side it is the reverse: each report form other than REPORTFORM_ARL counts as BFL.
    const char* fileForm = HasRecord("BFL", path) ? "BFL" : "ÅRL";
    const char* closingForm = data.GetReportForm() == REPORTFORM_ARL ? "ÅRL" : "BFL";

    // The K2 record must be present exactly when the framework is 2. A framework 3 closing
    // therefore refuses a K2 file in the next test, just as a framework 2 closing refuses a file
    // without the record here.
    if (data.m_Framework == 2 && !hasK2) {
        Warning(LoadResString(IDS_BRRR_IMPORT_OTHER_INTO_K2));
        return false;
    }
    if (data.m_Framework != 2 && hasK2) {
        Warning(LoadResString(IDS_BRRR_IMPORT_K2_INTO_OTHER));
        return false;
    }
    if (CompareNoCaseSv(fileForm, closingForm) != 0) {
        Warning(StrFormat(LoadResString(IDS_BRRR_IMPORT_OTHER_FORM), fileForm, closingForm));
        return false;
    }
    if (!hasBalanceSheet && !hasIncomeStatement) {
        Warning(LoadResString(IDS_BRRR_IMPORT_NO_TEMPLATE));
        return false;
    }
    bool balanceSheet = hasBalanceSheet;
    bool incomeStatement = hasIncomeStatement;
    // The user is asked only when the file holds both statements; with one, that one is taken
    // without a question.
    if (hasBalanceSheet && hasIncomeStatement) {
        CBrRrValDlg choice(false, window);
        choice.m_BalanceSheet = true;
        choice.m_IncomeStatement = true;
        if (choice.DoModal() != IDOK)
            return false;
        balanceSheet = choice.m_BalanceSheet;
        incomeStatement = choice.m_IncomeStatement;
    }

    // The shown statement's registry entries start afresh; those of a statement imported but
    // not shown keep what they hold until the reader registers its own rounding rows.
    const bool showsBalanceSheet = page.IsShowingBalanceSheet();
    // False when the page shows the balance sheet but only the income statement was picked, for
    // example. Both the clearing before the load and the rebuild after it are then skipped, as
    // they concern the shown statement alone.
    const bool shownImported = showsBalanceSheet ? balanceSheet : incomeStatement;
    if (shownImported) {
        if (showsBalanceSheet) {
            // Clearing has to come before the load, because the reader registers rounding rows
            // while it reads and a later reset would wipe them.
            for (RoundingRowSlot slot : {ROUNDROW_BR_CURRENT_ASSETS, ROUNDROW_BR_CURRENT_OTHER,
                                         ROUNDROW_BR_PREVIOUS_ASSETS, ROUNDROW_BR_PREVIOUS_OTHER})
                SetRoundingRowId(slot, -1);
        } else {
            SetRoundingRowId(ROUNDROW_RR_CURRENT, -1);
            SetRoundingRowId(ROUNDROW_RR_PREVIOUS, -1);
        }
    }

    LoadBrRrTemplates(false, balanceSheet, incomeStatement, path);

    // The flags are read from the rows just loaded, so this cannot be moved ahead of the load.
    if (shownImported)
        SetRoundingRowsFromFlags(showsBalanceSheet ? GetBalanceSheetTemplate() : GetIncomeStatementTemplate(),
                                 showsBalanceSheet);

    page.RefillAfterImport();
    Info(IDS_BRRR_IMPORT_DONE);
    // The change ending takes an undo record of the new state, so it runs last, when the templates
    // and the registry entries are in place.
    page.TakeChangeEnding();
    return true;
}
