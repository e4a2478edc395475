#pragma once

// Multi-page schedules: a table of a fixed number of rows per page that runs over up to 62
// pages, each page with its own copy of the page header, its own rows and a total line that
// reads "TRANSPORTSUMMA" (carried into row 0 of the next page) on every page but the last,
// which reads "SUMMA". The field with local id f on page p has the id p x 100000 + f; page 0
// uses the schedule's own header fields. The variables of one page are an object of a class
// derived from CBlkVariabler that each schedule supplies.

#include "schedules/framework/BlkData2.h"

#include <memory>
#include <vector>

class CBlkData2Multi;

constexpr int kMaxSchedulePages = 62;
constexpr int kPageIdStep = 100000;

class CBlkVariabler
{
public:
    explicit CBlkVariabler(CBlkData2Multi* owner) : m_owner(owner) {}
    CBlkVariabler(const CBlkVariabler&) = delete;
    CBlkVariabler& operator=(const CBlkVariabler&) = delete;
    virtual ~CBlkVariabler() = default;

    // Registers the page's header copies (not for page 0, which uses the schedule's own).
    virtual void DeclareFields(int pageIndex);
    void UnregisterFields();
    // The header copies of later pages are read-only; then RefreshHeader.
    virtual void RefreshPageFields(int pageIndex);
    virtual void CarryFromPreviousPage(CBlkVariabler& /*previous*/) {}
    virtual void SetTotalCaption(const char* text);
    virtual void ClearForNewYear(int pageIndex);
    virtual void ClearPageExtra(int /*pageIndex*/) {}
    virtual bool HasAccountField() { return true; }

    // The header copies follow the schedule's header.
    void RefreshHeader();
    // Steps 1, 2, 3 and 6 of RefreshHeader (no captions, no balances).
    void RefreshHeaderTexts();

    CBlkData2Multi* GetOwner() const { return m_owner; }
    const std::vector<int>& GetFieldIds() const { return m_fieldIds; }

    CBlkString m_company;
    CBlkDate m_closingDate;
    CBlkString m_statusText;
    CBlkString m_scheduleNumber;
    CBlkInt m_pageNumber;
    CBlkLong m_account;
    CBlkString m_title;
    CBlkString m_balanceCaption;
    CBlkString m_prevBalanceCaption;
    CBlkNum2 m_balance;
    CBlkNum2 m_prevBalance;
    CBlkString m_preparedBy;
    CBlkDate m_preparedDate;
    // The field that shows "SUMMA" / "TRANSPORTSUMMA"; null when the page has none.
    CBlkString* m_totalCaptionField = nullptr;

protected:
    // Registers a field of the page under pageIndex x 100000 + localId and remembers its id.
    template <class Field>
    void DeclarePageField(Field& field, int pageIndex, int localId, int limit, int spare = 0)
    {
        const int id = pageIndex * kPageIdStep + localId;
        field.Init(PageOwner(), id, 0, spare, limit);
        m_fieldIds.push_back(id);
    }
    // The same for a column of rows: localBase + r for r = 0 .. count - 1.
    template <class Field>
    void DeclarePageColumn(Field* column, int count, int pageIndex, int localBase, int limit, int spare = 0)
    {
        for (int r = 0; r < count; ++r)
            DeclarePageField(column[r], pageIndex, localBase + r, limit, spare);
    }
    // Makes a page field read-only (or editable) and redraws it.
    void SetPageFieldReadOnly(int pageIndex, int localId, bool readOnly = true);
    CBlkData* PageOwner() const;

    CBlkData2Multi* m_owner;
    std::vector<int> m_fieldIds;
};

class CBlkData2Multi : public CBlkData2
{
public:
    CBlkData2Multi();
    ~CBlkData2Multi() override;

    // ---- overrides ----
    int CollectFieldIds(int fromId, int toId, int* ids, int capacity, int givenId) override;
    int GetDocumentExtent() override { return pagesEmpty() ? 500 : 500 * GetPageCount(); }
    bool OnLastRowFilled() override;
    const int* GetLayoutResourceIds(bool printer) override;
    bool SetFieldText(int id, const char* text, int apply) override;
    void InitNew() override;
    int OnButton(int controlId) override;
    int GetPageCount() override { return static_cast<int>(m_pages.size()); }
    bool SetPageCount(int n) override;
    void UpdateHeaderBalances() override;
    void SetScheduleNumber(const char* text) override;
    int IsMultiPage() override { return 1; }
    int GetPageCountVirtual() override { return GetPageCount(); }
    bool AddPage(bool ask) override;
    void RemoveLastPage(bool ask) override;
    int CanAddPage() override { return 1; }
    void ShowStatusText() override;
    void ClearAll() override;
    // A later page whose class has no account field still shows the page header's "Konto nr":
    // its copy there is read-only and empty, as the first page's of a schedule without one.
    int GetFieldState(int id) override;
    bool GetFieldValue(int id, int& kind, int& width, char* buffer, int size, int* flags = nullptr) override;

    // ---- new virtual operations ----
    virtual void SetInitialPageCount(int n);
    virtual int PageFieldBase(int pageIndex) { return pageIndex == 0 ? 0 : 1; }
    virtual void RefreshPageHeaders();
    // The header as the base refreshes it, then its copy on every page.
    void RefreshHeaderFromClosing() override;
    virtual void Recalc(bool /*modified*/) { Calculate(0, 0); }
    // The page's layout resource ids ended by -1.
    virtual const int* GetOwnLayoutResourceIds() = 0;
    virtual std::unique_ptr<CBlkVariabler> CreatePage() = 0;

    // ---- interfaces ----
    CBlkVariabler* GetPage(int index) const;
    CBlkVariabler* GetLastPage() const;
    void CarryForwardPage(int index);
    void BuildLayoutIds(int pageCount);
    void RebuildPages(bool modified);
    void CopyBalancesToPages();
    static bool IsPageHeaderFieldId(int id);
    static int PageLocalId(int& id);
    const std::vector<int>& GetLayoutIdList() const { return m_layoutIds; }
    // The page of running line n (slot n mod linesPerPage of page n div linesPerPage) and the
    // slot. When the page does not exist, add is set and it is the page right after the last,
    // a page is added without asking and answered with slot 0; otherwise null and slot -1.
    CBlkVariabler* GetPageForLine(int n, int& slot, bool add, int linesPerPage);
    int GetInitialPageCount() const { return m_initialPageCount; }

protected:
    bool pagesEmpty() const { return m_pages.empty(); }
    // The header-account copy of a later page whose class registers none.
    bool IsUnusedAccountCopy(int id) const;
    // Adds the pages of the constructor (no questions).
    void CreateInitialPages(int n);

    std::vector<std::unique_ptr<CBlkVariabler>> m_pages;
    std::vector<int> m_layoutIds;
    int m_initialPageCount = 1;
};
