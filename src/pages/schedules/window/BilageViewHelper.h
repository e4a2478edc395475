#pragma once

// The button row of the schedule window with its schedule picker, and the data the picker's
// drop-down lists: the numbered schedules of the closing. The schedule window derives from
// CBilageViewHelper beside its frame class and builds the row when it creates its controls.

#include "app/ViewButtonBar.h"
#include "ui/controls/PComboDialog.h"

#include <memory>
#include <vector>

class CWnd;

// The data of the picker's drop-down: the schedule-list dialog fills it.
class CBilageComboDialogData : public CPComboDialogData
{
public:
    // False without a list; otherwise the open schedule-list dialog fills it (the list stays
    // empty while the dialog is not open) and the entry count follows; true. A fill for the
    // whole text (the list dropped down, not typed into) shows every schedule.
    bool FillList(UINT id, CPComboDialogList* list, const CString& pattern, bool wholeText) override;
    // The drop-down's two columns.
    CString GetHeaderText() override { return GetHeader(); }
    CString GetHeader() const { return "Bilaga\tBilage Nr"; }
    int GetRowCount() override { return m_entryCount; }
    int GetCurrentRow() override { return m_currentEntry; }
    void SetCurrentRow(int row) override { m_currentEntry = row; }
    int GetEntryCount() const { return m_entryCount; }
    int GetCurrentEntry() const { return m_currentEntry; }
    void SetCurrentEntry(int entry) { m_currentEntry = entry; }
    // The drop-down moves through its list box with the keys.
    bool UsesDialogList() override { return true; }

private:
    int m_entryCount = 0;
    int m_currentEntry = 0;
};

class CBilageViewHelper
{
public:
    CBilageViewHelper() = default;
    CBilageViewHelper(const CBilageViewHelper&) = delete;
    CBilageViewHelper& operator=(const CBilageViewHelper&) = delete;
    virtual ~CBilageViewHelper();

    // The button table of the schedule window, ended by id -1. The last field of an entry is
    // the style flag here: 0 gives the flat-button style.
    static const ViewButtonDef kButtons[];

    virtual int QueryValue(int) { return 0; }
    // Whether the owning window is the closing's schedule window (it then feeds the picker).
    virtual bool IsClosingScheduleWindow(CWnd*) { return false; }

    void CreateButtons(CWnd* parent);
    void LayoutButtons(CWnd* parent);

    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    // The window of the table entry; for 8031 the picker's slot.
    CWnd* GetEntryWindow(int index) const;
    // The schedule picker (a combo field) in the place of entry 8031; null before the row is built.
    CPDialogCombo* GetPicker() { return m_picker.m_hWnd ? &m_picker : nullptr; }
    CBilageComboDialogData* GetPickerData() const { return m_pickerData.get(); }

private:
    std::vector<CWnd*> m_buttons;  // the buttons are owned; the picker's entry is m_picker
    CPDialogCombo m_picker;
    std::unique_ptr<CBilageComboDialogData> m_pickerData;
};
