#pragma once

// CBlkData: what every schedule ("bilaga") of a closing has in common. Its identity inside the
// closing (type index, instance number, unique id), the link to the one schedule it feeds, a
// header number, a modified flag, colours, the document that shows it while it is open, and
// the field map through which the document, the view, storage and conversion read and write
// any schedule's fields by id without knowing the concrete class.
//
// A concrete schedule declares its fields as members of the field types (BlkFields.h),
// registers each of them when it is attached to the closing, and overrides the virtual
// operations below: calculation, buttons, layouts, links, storage of extra data.

#include "platform/gdi/GdiTypes.h"
#include "platform/text/String.h"
#include "print/PrintData.h"
#include "schedules/framework/BlkFields.h"
#include "schedules/framework/FieldMap.h"
#include "schedules/framework/layout/LayoutTypes.h"

#include <memory>

class CBlkCollection;
class CBlkDescr;
class CPrintDialog;
class CPCacheFile;
class CRButtonMenu;
class CScheduleDocument;
class CWnd;

// One row table of a schedule: the input and output fields from the first to the last id in
// layout order, read row by row. A list of them ends with a record whose first id is 0.
struct BlkGridDescriptor
{
    int firstId;
    int lastId;
    int columnsPerRow;
    // Fields recalculated after a row change; 0 or below for none.
    int recalcIds[3];
};

// The widest text of a field kind (with the unsigned bit one less); -1 for a text field.
int WidestFieldText(int kind);

class CBlkData : public CPrintData, public CLayoutSchedule
{
public:
    CBlkData();
    CBlkData(const CBlkData&) = delete;
    CBlkData& operator=(const CBlkData&) = delete;
    // Removes every field entry and releases the own layout.
    ~CBlkData() override;

    // ---- life cycle ------------------------------------------------------------------------
    // Stores the collection and the instance number. The account-detail base then
    // registers its fields and calls InitNew.
    virtual void AttachToClosing(CBlkCollection* collection, int instance);
    // Called by the collection right after the object was created.
    virtual void OnCreated() {}
    // Called by the collection just before the schedule is removed.
    virtual void OnRemove() {}
    // The values of a new schedule.
    virtual void InitNew() {}
    // A loaded schedule survives loading only when this is true.
    virtual bool IsValidAfterLoad() { return true; }
    // Called for every schedule after loading, once links are restored.
    virtual void OnLinksRestored() {}
    virtual void BeforeRecreate() {}
    virtual void AfterRecreate(CBlkData* /*old*/) {}
    // Replaces this object by a fresh object of the same class at the same place in the
    // collection, keeping name, header number, link, reserved value, unique ids, document and
    // own layout (not the field values). This object is deleted; the new one is answered
    // (null, with nothing changed, when the type has no class or the schedule no place).
    virtual CBlkData* Recreate();

    // ---- the window ------------------------------------------------------------------------
    // Shows the schedule (visible) or only opens its document; false when no document could
    // be opened.
    virtual bool OpenView(bool visible);
    // Closes the document when one is open.
    virtual void CloseView();
    CScheduleDocument* GetDocument() const { return m_pDocument; }
    // Set by the document while it shows this schedule.
    void SetDocument(CScheduleDocument* document) { m_pDocument = document; }
    virtual CString GetTypeTitle();
    virtual CString GetTitleText() { return CString(); }

    // ---- layout ----------------------------------------------------------------------------
    // The editable field ids from one id up to another in layout order, ended by 0; answers
    // the position of givenId, -1 when it is not among them.
    virtual int CollectFieldIds(int fromId, int toId, int* ids, int capacity, int givenId);
    // Capacity of the field-id lists of a page.
    virtual int GetDocumentExtent() { return 500; }
    // The layout resources of the pages, ended by -1 (the type's list from the registry).
    virtual const int* GetLayoutResourceIds(bool printer);
    // Section codes removed while loading, per resource a group ended by 255; null for none.
    virtual const unsigned char* GetLayoutSkipCodes(bool /*printer*/) { return nullptr; }
    virtual const unsigned char* GetResourceSkipCodes(bool printer, int /*resourceId*/) { return GetLayoutSkipCodes(printer); }
    virtual int GetLayoutScalePercent(bool /*printer*/) { return 100; }
    // Offsets of the pages, ended by -1; null for none.
    virtual const int* GetLayoutOffsets(bool /*printer*/) { return nullptr; }
    // The own layout, else the type's shared screen layout.
    virtual CBlkDescr* GetLayout();
    // Loads the screen layout for the schedule (the first load builds it); -1 when it fails.
    int LoadScreenLayout();
    CBlkDescr* GetPrintLayout() const { return m_pPrintLayout; }
    // The layout hooks: the field states of the map, no print condition.
    int GetFieldState(int id) override;
    virtual bool UseFieldFont(int /*id*/) { return true; }
    virtual bool UseAlternativePageHook() { return false; }
    // Drawing hooks of a page; the frame is in twips (0, 0, 11905, 16837).
    virtual void DrawPageHook(CDC* /*dc*/, const RECT& /*frame*/, int /*page*/) {}
    virtual void DrawPageHookAlternative(CDC* /*dc*/, const RECT& /*frame*/, int /*page*/) {}
    virtual void DrawPageFrameHook(CDC* /*dc*/, const RECT& /*frame*/, int /*page*/) {}
    virtual COLORREF GetButtonColour(int /*id*/) { return m_colour; }
    virtual COLORREF GetCellColour(int /*code*/) { return 0xFFFFFF; }
    // When printing, filled cells keep their colour only when this is true.
    virtual bool PrintsCellColours() { return false; }
    virtual bool ShowsConditionalCells() { return false; }
    // Asked for each editable input field while the highlight-all flag is 0.
    virtual bool IsFieldHighlighted(int /*id*/) { return false; }
    // The row tables, or null.
    virtual const BlkGridDescriptor* GetGridDescriptor() { return nullptr; }
    // True: read-only fields belong to the editable-field sequence of the layout.
    bool IncludeLockedFields(int /*id*/) override { return false; }
    virtual int GetPageCount() { return 1; }
    // False when the schedule cannot hold that many pages.
    virtual bool SetPageCount(int /*n*/) { return true; }

    // ---- rows and editing ------------------------------------------------------------------
    virtual void OnRowTableChanged(int /*row*/, bool /*deleted*/) {}
    // The table's last row holds a value and a row is to be inserted; true when the schedule
    // made room (a new page).
    virtual bool OnLastRowFilled() { return false; }
    virtual void ClearRowTexts() {}
    virtual bool HandleRowDelete(int /*fieldId*/) { return false; }
    virtual bool HandleRowInsert(int /*fieldId*/) { return false; }
    virtual bool CanModify(int /*id*/, int /*flag*/) { return true; }
    virtual void OnFieldFocused(int /*id*/) {}
    virtual void OnFieldChanged(int /*id*/) {}
    virtual void Calculate(int /*group*/, int /*changedId*/) {}
    virtual void RecalculateAll() { Calculate(0, 0); }
    virtual void SetModified() { m_bModified = 1; }
    virtual bool IsModified() { return m_bModified != 0; }
    void ClearModified() { m_bModified = 0; }

    // ---- field values by id ------------------------------------------------------------------
    // The field's kind, width (its limit, or the widest text of its kind) and, when asked, its
    // flags; its text into the buffer (at most size - 1 characters and a zero). False without
    // an entry (nothing reported) and for a kind the framework does not know ("???").
    virtual bool GetFieldValue(int id, int& kind, int& width, char* buffer, int size, int* flags = nullptr);
    virtual bool ValidateFieldText(int /*id*/, const char* /*text*/, bool /*changed*/, CString& /*message*/,
                                   bool& /*mayContinue*/)
    {
        return true;
    }
    // Stores a text into the field by its kind; false without an entry, for a text that the
    // field cannot read (the value stays as it was) and for an unknown kind.
    virtual bool SetFieldText(int id, const char* text, int notify);
    // The part of the type code after "." selects a variant.
    virtual void ApplyCodeSuffix(int /*id*/, const CString& /*codeText*/) {}
    virtual bool IsButtonSuppressed(int /*id*/) { return false; }
    virtual int OnButton(int /*controlId*/) { return 0; }
    virtual bool SetYesNoField(int id, bool flag);
    virtual void SelectRadioPair(int clickedId, int firstId, int secondId, int always);
    virtual void SelectRadioPairAndClear(int clickedId, int firstId, int secondId, int clearId1, int clearId2);
    // The first bases[i] with bases[i] <= id < bases[i] + span: offset id - bases[i] and that
    // base, true; else 0 and 0, false.
    virtual bool FindRowInRanges(int id, int& offset, int& base, const int* bases, int count, int span);
    // ", " (when the text is not empty) and the header number; nothing without a number.
    virtual void AppendHeaderNumber(CString& text);
    // The type index x 65536 plus the number of the current field; 0 when not open.
    virtual int GetFieldHelpId(int id);
    virtual int GetHelpId(CWnd* view, CWnd* window);

    // ---- context menu and linked values -------------------------------------------------------
    virtual void BuildContextMenu(CRButtonMenu* /*menu*/, int /*id*/) {}
    virtual bool OnContextCommand(int /*id*/) { return false; }
    // Values the schedule offers other schedules for a key; empty amounts by default.
    virtual void GetLinkedAmount(int key, CNum2& a);
    virtual void GetLinkedAmounts(int key, CNum2& a, CNum2& b);
    virtual void GetLinkedAmounts(int key, CNum2& a, CNum2& b, CNum2& c);

    // ---- links -----------------------------------------------------------------------------
    // The schedule this one feeds, or null (no link, type outside 1..133, missing instance).
    CBlkData* GetLinkedBlock() const;
    // Tells the linked schedule that this one changed.
    void NotifyLinkedBlock();
    // The n-th schedule (0-based, in instance order) of a type whose link points here.
    CBlkData* FindLinkingBlock(int type, int n) const;
    virtual bool AcceptLink(int /*type*/, int /*instance*/, int /*uniqueId*/) { return true; }
    virtual void SetLink(int type, int instance);
    // Asks the collection for a target and links to it.
    virtual void EditLink();
    virtual void RefreshFromLinked(int /*type*/, int /*instance*/, int /*flag*/) {}
    virtual void Refresh(int type, int instance, int flag) { RefreshFromLinked(type, instance, flag); }

    // ---- printing through the printable-document interface ----------------------------------
    // Prepare: the printer layout is built at the first preparation, later ones only count.
    bool BeginPrint(int value, CPrintDialog* dialog) override;
    // Add pages: value mod 100 is the first page, (value mod 1000) div 100 the mode; one block
    // page per layout page from the first on.
    int Print(int value) override;
    // Finish: the printer layout is released at the last finish.
    bool EndPrint() override;
    // Draws one page of the printer layout (mode as added).
    void DrawBlockPage(CDC* dc, int page, int mode) override;
    // What the layout's drawing asks.
    unsigned GetBackgroundColour() override { return m_colour; }
    bool HighlightsEveryInputField() override { return m_bHighlightAll != 0; }

    // ---- storage (the schedule's record in the closing file) -----------------------------------
    // Identity, link, modified flag and every field of the map, then WriteData.
    virtual bool WriteBaseData(CPCacheFile& file);
    // The mirror of WriteBaseData at the format level being read (GetCurrentReadLevel; the
    // current level outside a read), reading nothing at or beyond recordEnd. False for a
    // record that does not read; the messages of the failures that have one are shown.
    virtual bool ReadBaseData(CPCacheFile& file, uint64_t recordEnd);
    // The schedule's own data after its fields.
    virtual bool WriteData(CPCacheFile& /*file*/) { return true; }
    virtual bool ReadData(CPCacheFile& /*file*/) { return true; }
    // A stored field whose kind differs from the field's kind now: its value as text (and as
    // set / not set) stored by the field's kind. True when converted.
    virtual bool ConvertStoredField(int id, const uint8_t* data, int length, int storedKind, CIDOTabEntry& entry);
    // True for a field whose stored value is read and passed over, so that the field keeps
    // the value it has.
    virtual bool SkipStoredField(int /*id*/) { return false; }
    // True when the schedule took care of a stored field itself.
    virtual bool ReadUnknownField(int /*id*/, const uint8_t* /*data*/, int /*length*/, int /*kind*/) { return false; }
    virtual void AfterRead(int flag) { AfterReadRecalculate(flag); }
    virtual void AfterReadRecalculate(int /*flag*/) { RecalculateAll(); }

    // ---- the field map -----------------------------------------------------------------------
    // A new entry (flags 0) under the id; an entry already there is replaced.
    CIDOTabEntry* AddFieldEntry(int id, int option, int kind, int limit, CPTypeInfo* value);
    CIDOTabEntry* FindFieldEntry(int id) const { return m_fieldMap.Lookup(id); }
    // -1 removes every entry, another id that one; each value object is detached first.
    void RemoveFieldEntries(int id);
    // Flags 0 when enabled, else 1; the field is redrawn when a document is open.
    void SetFieldEnabled(int id, bool enabled);
    // The same for each id of a list ended by -1.
    void SetFieldsEnabled(const int* ids, bool enabled);
    // Shows or hides the view's child control of a field (a window show command).
    void ShowFieldControl(int id, int showCommand);
    // Gives a field the focus in the open view: fromId -1 stands for the current field; with
    // a direction other than -1 the layout moves on from there.
    void FocusField(int direction, int fromId);
    const CFieldMap& GetFieldMap() const { return m_fieldMap; }
    // Takes out the entry of id when it still points at value (a field being destroyed).
    void ForgetFieldEntry(int id, const CPTypeInfo* value);

    // ---- identity ----------------------------------------------------------------------------
    int GetTypeIndex() const { return m_nTypeIndex; }
    void SetTypeIndex(int type) { m_nTypeIndex = type; }
    int GetInstance() const { return m_nInstance; }
    void SetInstance(int instance) { m_nInstance = instance; }
    int GetUniqueId() const { return m_nUniqueId; }
    void SetUniqueId(int id) { m_nUniqueId = id; }
    int GetLinkedUniqueId() const { return m_nLinkedUniqueId; }
    void SetLinkedUniqueId(int id) { m_nLinkedUniqueId = id; }
    int GetLinkType() const { return m_nLinkType; }
    int GetLinkInstance() const { return m_nLinkInstance; }
    // Stores a link as it is, without telling anyone (restoring, renumbering).
    void SetLinkDirect(int type, int instance)
    {
        m_nLinkType = type;
        m_nLinkInstance = instance;
    }
    const CString& GetName() const { return m_strName; }
    void SetName(const CString& name) { m_strName = name; }
    CBlkCollection* GetCollection() const { return m_pCollection; }
    CBlkInt& HeaderNumber() { return m_headerNumber; }
    int GetReservedValue() const { return m_nReservedValue; }
    void SetReservedValue(int value) { m_nReservedValue = value; }
    COLORREF GetColour() const { return m_colour; }
    void SetColour(COLORREF colour) { m_colour = colour; }
    bool HighlightsAllInputFields() const { return m_bHighlightAll != 0; }
    void SetHighlightAllInputFields(bool all) { m_bHighlightAll = all ? 1 : 0; }

protected:
    // A layout private to this schedule (owned); null means the type's shared screen layout.
    CBlkDescr* m_pOwnLayout = nullptr;
    CScheduleDocument* m_pDocument = nullptr;
    CString m_strName;
    int m_nTypeIndex = -1;
    int m_nInstance = -1;
    int m_bModified = 0;
    CBlkInt m_headerNumber;
    int m_nLinkType = -1;
    int m_nLinkInstance = -1;
    CFieldMap m_fieldMap;
    int32_t m_nReservedValue = 0;
    int m_nUniqueId = -1;
    int m_nLinkedUniqueId = -1;
    COLORREF m_colour = 0xFFFFFF;
    int m_bHighlightAll = 1;
    CBlkCollection* m_pCollection = nullptr;
    // Open print preparations, and the printer layout built for the run (owned).
    int m_nPrintNesting = 0;
    CBlkDescr* m_pPrintLayout = nullptr;
};
