#pragma once

// CBlkDocument: the document of one open schedule window. It links the schedule to the views
// that show it and holds the field logic every view of the schedule shares: redrawing a field
// after its value changed, placing a view's edit cell over a field, storing typed text with
// its checks and messages, moving between fields with keys and the mouse, the right-button
// menu, inserting and deleting rows of row tables, and the page numbers.

#include "platform/gui/Document.h"
#include "schedules/framework/ScheduleDocument.h"

class CBlkData;
class CBlkDescr;
class CBlkView;
class CDC;
struct LayoutCell;

class CBlkDocument : public CDocument, public CScheduleDocument
{
    DECLARE_DYNCREATE(CBlkDocument)
public:
    CBlkDocument();
    ~CBlkDocument() override;

    CBlkData* GetSchedule() const { return m_pSchedule; }
    CBlkDescr* GetPrintLayout() const { return m_pPrintLayout; }
    // The schedule's layout (the print layout while a print run has one and printing asks).
    CBlkDescr* GetLayout() const;

    // ---- the schedule's side (CScheduleDocument) -------------------------------------------
    void AttachSchedule(CBlkData* schedule) override;
    void SetDocumentTitle(const CString& title) override { SetTitle(title); }
    int UpdateFieldInViews(int fieldId) override;
    void RedrawAllViews() override;
    void UpdateAllViews() override;
    using CDocument::UpdateAllViews;
    bool HasScheduleView() const override { return GetFirstBlkView() != nullptr; }
    void ActivateScheduleView() override;
    void RefreshScheduleView() override;
    int GetCurrentFieldId() const override;
    int MoveFocus(int fromId, int direction) const override;
    bool FocusField(int fieldId, bool scroll) override;
    void ShowFieldControl(int fieldId, int showCommand) override;
    int GetFieldHelpNumber() const override;
    void CloseDocument() override;

    // ---- the field logic --------------------------------------------------------------------
    void ReloadEditText(CBlkView* view);
    bool FocusField(CBlkView* view, int fieldId, bool scroll);
    // False when the user must stay in the field.
    bool CommitEdit(CBlkView* view, bool ask);
    // False for an integer field whose text reads as a number outside -32000..32000.
    bool CheckIntegerRange(int fieldId, const char* text) const;
    void OnFieldEdited(int fieldId);
    bool HandleChar(CBlkView* view, UINT ch);
    bool HandleKeyDown(CBlkView* view, UINT vk);
    void FocusFieldInBand(CBlkView* view, UINT key);
    void EnsureFieldVisible(CBlkView* view);
    void ScrollCellIntoView(CBlkView* view, int cellIndex);
    void OnLeftClick(CBlkView* view, int x, int y);
    void OnRightClick(CBlkView* view, int deviceX, int deviceY, int x, int y);
    // True when the I-beam cursor is shown over the point.
    bool UpdateCursor(POINT layoutPoint);
    void InsertOrDeleteRow(CBlkView* view, int currentId, bool deleteRow);
    bool IsInRowTable(int fieldId);
    bool IsFieldEmpty(int fieldId);

    // ---- pages and printing ---------------------------------------------------------------------
    // Loads the printer layout for the printer of the run (null: the default printer).
    bool BuildPrintLayout(CDC* printer);
    void ReleasePrintLayout();
    int GetPageCount() const;
    int GetCurrentPage() const;

    void SetTitleFromSchedule(CBlkData* schedule);
    CBlkView* GetFirstBlkView() const;
    void OnCloseDocument() override;

private:
    // The field state of the map entry; 0 without an entry.
    int FieldState(int fieldId) const;
    // The field's text as GetFieldValue gives it ("" when it fails).
    CString FieldText(int fieldId, int size) const;
    void Recalculate(int fieldId);

    CBlkData* m_pSchedule = nullptr;
    CBlkDescr* m_pPrintLayout = nullptr;
};
