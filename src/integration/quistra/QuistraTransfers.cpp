#include "integration/quistra/IntegrationQuistra.h"

#include "app/ToolDialogServices.h"
#include "platform/os/TraceLog.h"
#include "system/FileStatus.h"
#include "system/MessageBox.h"
#include "ui/controls/KonvertDlg.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cstdio>

namespace {

constexpr unsigned kBadStartDate = 35025;
constexpr unsigned kYearMissingFetch = 35026;
constexpr unsigned kFetchFailed = 35027;
constexpr unsigned kYearMissingUpdate = 35028;
constexpr unsigned kServerMessage = 35029;
constexpr unsigned kExportDialog = 711;

std::function<bool(const std::vector<CString>&)> g_showMessages;

CString TakeText(BSTR text)
{
    CString result = BstrToAnsi(text);
    SysFreeString(text);
    return result;
}

// A table or importer asked for by its interface; CComError when it is not there.
template <typename T> T* Query(IUnknown* object, const IID& iid)
{
    if (!object)
        throw CComError(E_POINTER, iid);
    T* result = nullptr;
    const HRESULT hr = object->QueryInterface(iid, reinterpret_cast<void**>(&result));
    object->Release();
    CheckQuistraResult(hr, iid);
    if (!result)
        throw CComError(E_NOINTERFACE, iid);
    return result;
}

// Releases an interface at the end of its scope, also when a call raised.
template <typename T> struct CHeld
{
    T* p;
    ~CHeld()
    {
        if (p)
            p->Release();
    }
    T* operator->() const { return p; }
};

IQuistraTable* FiscalYearTable()
{
    IUnknown* unknown = nullptr;
    CheckQuistraResult(CIntegrationQuistra::Server().GetTable(kQuistraFiscalYearTable, &unknown), IID_IQuistraServer);
    return Query<IQuistraTable>(unknown, IID_IQuistraTable);
}

CString LastErrorText()
{
    BSTR text = nullptr;
    CheckQuistraResult(CIntegrationQuistra::Server().GetLastErrorText(&text), IID_IQuistraServer);
    return TakeText(text);
}

bool LogOnByMode()
{
    if (GetQuistraStartData().clientManagerMode) {
        if (CIntegrationQuistra::SelectCompany() && CIntegrationQuistra::Login())
            return true;
        TraceLog("Kan inte logga in i Quistra-företaget");
        return false;
    }
    return CIntegrationQuistra::BureauLogin();
}

CString HyphenText(const CPDate& date)
{
    CString text;
    text.Format("%04d-%02d-%02d", date.GetYear(), date.GetMonth(), date.GetDay());
    return text;
}

// The server's date text: "yyyy-mm-dd" or eight digits.
CPDate ParseServerDate(const CString& text)
{
    int year = 0, month = 0, day = 0;
    if (std::sscanf(text, "%d-%d-%d", &year, &month, &day) == 3 ||
        (text.GetLength() == 8 && std::sscanf(text, "%4d%2d%2d", &year, &month, &day) == 3))
        return CPDate(year, month, day);
    return CPDate();
}

int DayOrder(const CPDate& d) { return d.GetYear() * 10000 + d.GetMonth() * 100 + d.GetDay(); }

CString DateValueText(double value)
{
    BSTR text = nullptr;
    CheckQuistraResult(CIntegrationQuistra::Server().DateToText(&value, 0, &text), IID_IQuistraServer);
    return TakeText(text);
}

} // namespace

bool ShowQuistraExportMessages(const std::vector<CString>& messages)
{
    if (g_showMessages)
        return g_showMessages(messages);
    CKonvertDlg dialog(kExportDialog, messages);
    return dialog.DoModal() == IDOK;
}

void SetQuistraExportMessagesForTesting(std::function<bool(const std::vector<CString>&)> show)
{
    g_showMessages = std::move(show);
}

bool CIntegrationQuistra::FetchSieFiles(CString& firstFile, CString& secondFile, const CString& yearStartText)
{
    TraceLog("Hämta siefile från Tovra Quistra");
    firstFile.Empty();
    secondFile.Empty();
    int code = -1;
    if (!IsQuistraVersionSupported())
        return false;
    if (yearStartText.IsEmpty()) {
        WarningBox(LoadResString(kBadStartDate));
        return false;
    }
    if (!LogOnByMode())
        return false;
    CString first, second;
    {
        CHeld<IQuistraTable> table{FiscalYearTable()};
        // The start date's eight digits between single quotes.
        CString parts[3];
        int part = 0;
        for (int i = 0; i < yearStartText.GetLength() && part < 3; ++i) {
            if (yearStartText[i] == '-')
                ++part;
            else
                parts[part] += yearStartText[i];
        }
        const CString literal = StrFormat("'%s%s%s'", parts[0], parts[1], parts[2]);
        BSTR firstName = nullptr, lastName = nullptr;
        CheckQuistraResult(table->GetFieldName(kQuistraFieldFirstDay, &firstName), IID_IQuistraTable);
        const CString firstField = TakeText(firstName);
        CheckQuistraResult(table->GetFieldName(kQuistraFieldLastDay, &lastName), IID_IQuistraTable);
        const CString lastField = TakeText(lastName);
        CBstrHolder condition(StrFormat("%s <= %s AND %s >= %s", firstField, literal, lastField, literal));
        int ignored = 0;
        CheckQuistraResult(table->SetFilter(condition, &ignored), IID_IQuistraTable);
        int empty = 0;
        CheckQuistraResult(table->IsEmpty(&empty), IID_IQuistraTable);
        if (empty != 0) {
            WarningBox(LoadResString(kYearMissingFetch));
        } else {
            int yearId = 0;
            CheckQuistraResult(table->GetIntField(kQuistraFieldYearId, &yearId), IID_IQuistraTable);
            first = GetAccountingLinkServices().NewSieFileName();
            CBstrHolder firstPath(first);
            CheckQuistraResult(Server().ExportSie(firstPath, 1, yearId, &code), IID_IQuistraServer);
            if (code == 0) {
                second = GetAccountingLinkServices().NewSieFileName();
                CBstrHolder secondPath(second);
                CheckQuistraResult(Server().ExportSie(secondPath, 3, yearId, &code), IID_IQuistraServer);
            }
            if (code != 0) {
                if (!first.IsEmpty())
                    DeleteFileEx(first, true);
                if (!second.IsEmpty())
                    DeleteFileEx(second, true);
                TraceLog(StrFormat("Hämta SIE-fil från Tovra Quistra misslyckades felkod:%d", code));
                WarningBox(code == 9 ? LastErrorText() : StrFormat(LoadResString(kFetchFailed), code));
            }
        }
    }
    LogOffQuistra();
    if (code != 0)
        return false;
    firstFile = first;
    secondFile = second;
    return true;
}

bool CIntegrationQuistra::FetchBalances(const CPDate& yearStart)
{
    TraceLog("Hämta saldon från Tovra Quistra");
    if (!IsQuistraVersionSupported())
        return false;
    const CString dateText = HyphenText(yearStart);
    CString first, second;
    if (!FetchSieFiles(first, second, dateText))
        return false;
    const bool imported = GetAccountingLinkServices().ImportSieFiles(yearStart, 1, first, second, dateText);
    DeleteFileEx(first, true);
    DeleteFileEx(second, true);
    return imported;
}

bool CIntegrationQuistra::ExportClosingPostings(const CString& dateText, const CString& siePath, const CPDate& yearStart)
{
    TraceLog("Export bokföringsorder till Tovra Quistra");
    if (!EnsureQuistraServer() || !IsQuistraVersionSupported() || !LogOnByMode())
        return false;
    bool error = false;
    bool switched = false;
    double previousFirst = 0;
    {
        IUnknown* unknown = nullptr;
        CheckQuistraResult(Server().GetImporter(&unknown), IID_IQuistraServer);
        CHeld<IQuistraImport> importer{Query<IQuistraImport>(unknown, IID_IQuistraImport)};
        double activeLast = 0;
        {
            CHeld<IQuistraTable> table{FiscalYearTable()};
            CheckQuistraResult(table->GetFieldValue(kQuistraFieldFirstDay, &previousFirst), IID_IQuistraTable);
            CheckQuistraResult(table->GetFieldValue(kQuistraFieldLastDay, &activeLast), IID_IQuistraTable);
        }
        const CPDate activeFirstDay = ParseServerDate(DateValueText(previousFirst));
        const CPDate activeLastDay = ParseServerDate(DateValueText(activeLast));
        const int start = DayOrder(yearStart);
        bool yearMissing = false;
        if (start < DayOrder(activeFirstDay) || start > DayOrder(activeLastDay)) {
            if (SetActiveYearByDate(HyphenText(yearStart)) == 0) {
                switched = true;
            } else {
                WarningBox(LoadResString(kYearMissingUpdate));
                error = true;
                yearMissing = true;
            }
        }
        if (!yearMissing) {
            CBstrHolder file(siePath);
            int code = 0;
            CheckQuistraResult(importer->ImportFile(file, &code), IID_IQuistraImport);
            if (code == 9) {
                WarningBox(StrFormat(LoadResString(kServerMessage), LastErrorText()));
                error = true;
            } else if (code == 3057 || code == 3058) {
                error = true;
            }
            VARIANT messages;
            int ignored = 0;
            CheckQuistraResult(importer->GetMessages(&messages, &ignored), IID_IQuistraImport);
            std::vector<CString> list;
            if (messages.vt == (VT_ARRAY | VT_VARIANT) && messages.parray) {
                int32_t lower = 0, upper = -1;
                SafeArrayGetLBound(messages.parray, 1, &lower);
                SafeArrayGetUBound(messages.parray, 1, &upper);
                list.reserve(10);
                for (int64_t i = lower; i <= upper; ++i) {
                    const auto at = static_cast<int32_t>(i);
                    VARIANT element;
                    if (SUCCEEDED(SafeArrayGetElement(messages.parray, &at, &element))) {
                        CString text = VariantToText(element);
                        int digits = 0;
                        while (digits < text.GetLength() && text[digits] >= '0' && text[digits] <= '9')
                            ++digits;
                        list.push_back(text.Mid(digits));
                    }
                    VariantClear(&element);
                }
            }
            VariantClear(&messages);
            if (!list.empty() && !ShowQuistraExportMessages(list))
                error = true;
            if (!error) {
                CBstrHolder empty(""), date(dateText);
                VARIANT extra;
                extra.vt = VT_ARRAY | VT_VARIANT;
                extra.parray = SafeArrayCreateVector(VT_VARIANT, 0, 2);
                for (int32_t i = 0; i < 2; ++i) {
                    VARIANT blank;
                    blank.vt = VT_BSTR;
                    blank.bstrVal = AnsiToBstr("");
                    SafeArrayPutElement(extra.parray, &i, &blank);
                    VariantClear(&blank);
                }
                int commit = 0;
                const HRESULT hr = importer->Commit(1, empty, date, &extra, &commit);
                VariantClear(&extra);
                CheckQuistraResult(hr, IID_IQuistraImport);
                if (commit == 9) {
                    WarningBox(StrFormat(LoadResString(kServerMessage), LastErrorText()));
                    error = true;
                }
            }
            if (error) {
                int ignoredCancel = 0;
                CheckQuistraResult(importer->Cancel(&ignoredCancel), IID_IQuistraImport);
            }
        }
    }
    if (switched && SetActiveYearByDate(DateValueText(previousFirst)) != 0)
        TraceLog("Kunde inte byta tillbaka till tidigare aktivt räkenskapsår i Quistra.");
    LogOffQuistra();
    DeleteFileEx(siePath, true);
    return !error;
}
