#pragma once

// What the user chose for each printable part of the print central: whether the part is
// selected and the options of its settings page. Every option is a bound integer, so a page's
// control shows and edits it directly; setting an option in code refreshes the control.
//
// Also here: the list of the closing's schedules the print central prints from (CBlkSel), and
// the process-wide state of the print central with its reset.

#include "print/PrintHandler.h"
#include "values/DInt.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CARSel;
class CBlkData;
class CPList;

// ---- The schedule list ---------------------------------------------------------------------------

// One schedule of the list: fields 1 to 4 from the schedule, its selected mark and the level of
// its node in the schedule tree (0 = top level).
struct CBlkSelEntry
{
    CBlkSelEntry() = default;
    CBlkSelEntry(CBlkData* schedule, int level);

    CBlkData* schedule = nullptr; // not owned
    int typeIndex = 0;
    int instance = 0;
    int nodeId = -1;
    int selected = 0;
    int level = 0;
};

// The closing's schedules that are to be printed, in schedule-tree order, each with a selected
// mark that the picking dialog sets. Every collection leaves every entry unselected.
class CBlkSel
{
public:
    CBlkSel() = default;
    CBlkSel(const CBlkSel&) = delete;
    CBlkSel& operator=(const CBlkSel&) = delete;
    virtual ~CBlkSel() = default;

    // Empties the list, counts the schedules in use, allocates exactly that many entries and
    // fills them. includeMarked: a main schedule the user created counts as in use without
    // content. True also when nothing qualifies; false only when the entries cannot be
    // allocated, the list then empty.
    bool CollectSchedules(bool includeMarked);
    // One walk of the schedule tree counting the qualifying schedules; with entries present it
    // also writes entry k for the k-th one. Never allocates, never changes the count.
    uint16_t ScanSchedules(bool includeMarked);

    int GetCount() const { return m_count; }
    CBlkSelEntry& Entry(int index) { return m_entries[static_cast<size_t>(index)]; }
    const CBlkSelEntry& Entry(int index) const { return m_entries[static_cast<size_t>(index)]; }
    CBlkSelEntry* begin() { return m_entries.get(); }
    CBlkSelEntry* end() { return m_entries.get() + m_count; }
    const CBlkSelEntry* begin() const { return m_entries.get(); }
    const CBlkSelEntry* end() const { return m_entries.get() + m_count; }

    // The kind of a schedule as the printing sees it: 1 a schedule with statement rows, 70 an
    // attachment, 0 anything else.
    static int KindOf(CBlkData* schedule);
    // A schedule in use: an attachment or other kind always; an ordinary schedule when it is
    // linked to a statement row or feeds another schedule.
    static bool IsUsed(CBlkData* schedule);

private:
    std::unique_ptr<CBlkSelEntry[]> m_entries;
    int m_count = 0;
};

// The print central's collection: every schedule in use or created by the user, the schedules
// still in the list keeping the user's picks (a plain collection clears them).
void CollectSchedulesKeepingMarks(CBlkSel& list);

// ---- The descriptions ----------------------------------------------------------------------------

class CKontoPrintInfoData : public CPrintInfoStruct
{
public:
    CKontoPrintInfoData() { Reset(); }
    void Reset();
    bool HasSomethingToPrint() const { return Vald != 0; }
    BYTE Vald = 0;
    CDInt BaraAnvanda;
    CDInt PrintDebetKreditCol;
};

class CBokForPrintInfoData : public CPrintInfoStruct
{
public:
    CBokForPrintInfoData() { Reset(); }
    void Reset();
    void ClearRanges();
    bool HasSomethingToPrint() const { return Vald != 0; }
    BYTE Vald = 0;
    CDInt Urval;      // 0 all, 1 internal, 2 external
    CDInt EnPerSida;
    CDInt ExternFirst, ExternLast;
    CDInt InternFirst, InternLast;
};

class CHuvudBokPrintInfoData : public CPrintInfoStruct
{
public:
    CHuvudBokPrintInfoData();
    // The only-closing-transactions option keeps its value.
    void Reset();
    void ClearRanges();
    bool HasSomethingToPrint() const { return Vald != 0; }
    BYTE Vald = 0;
    CDInt EndastBokslutstrans;  // the ledger of closing transactions only (never reset)
    CDInt EndastBok;            // leaves out the closing transactions marked not to be booked
    CDInt FirstAccount, LastAccount;
};

class CRapportPrintInfoData : public CPrintInfoStruct
{
public:
    CRapportPrintInfoData() { Reset(); }
    void Reset();
    bool HasSomethingToPrint() const;
    BYTE Vald = 0;
    CDInt BalansR, ResultatR, MedKonton, FunkResultatR, ResultatAnalys, RABudget, BalansRMall, ResultatRMall,
        MallEndastAnv;
};

class CRapportEngPrintInfoData : public CPrintInfoStruct
{
public:
    CRapportEngPrintInfoData() { Reset(); }
    void Reset();
    bool HasSomethingToPrint() const;
    BYTE Vald = 0;
    CDInt BalansR, ResultatR, MedKonton, FunkResultatR;
};

class CBilagePrintInfoData : public CPrintInfoStruct
{
public:
    CBilagePrintInfoData() { Reset(); }
    // The schedule list stays.
    void Reset();
    bool HasSomethingToPrint() const;
    BYTE Vald = 0;
    CDInt Bilagor, BilageForteckning, BilageForteckningMedUnder, BilagorUtanAtg, BilagorMedAtg, BilagorMedStatus;
    CDInt BlkUrval;  // 0 the current schedule, 1 the selected ones, 2 the used ones, 3 all
    CDInt OLE;
    CDInt MedSignOchDatum;
    CBlkSel* m_pBlkSel = nullptr;  // not owned
    CString m_strCurrent;          // "<number> <name>" of the schedule the user came from
    int m_nCurrentType = -1;
    int m_nCurrentInstance = -1;
};

class CArsRedovisningPrintInfoData : public CPrintInfoStruct
{
public:
    CArsRedovisningPrintInfoData();
    ~CArsRedovisningPrintInfoData() override;
    void Reset();
    bool HasSomethingToPrint() const;
    // Every row of the page's document list selected (and every entry marked).
    void SelectAllDocuments();
    int SelectedRows() const;
    int Rows() const;
    BYTE Vald = 0;
    CARSel* m_pSelection = nullptr;  // not owned
    CPList* m_pList = nullptr;       // the page's document list while the page lives
    int m_nPreselected = -1;         // -1 every document
};

class CArsRedovisningEngPrintInfoData : public CArsRedovisningPrintInfoData
{
};

class CAtgarderPrintInfoData : public CPrintInfoStruct
{
public:
    CAtgarderPrintInfoData() { Reset(); }
    void Reset();
    bool HasSomethingToPrint() const { return Vald != 0; }
    BYTE Vald = 0;
    CDInt Urval;  // 0 all, 1 not done, 2 done
};

class CKopplingsTabellPrintInfoData : public CPrintInfoStruct
{
public:
    CKopplingsTabellPrintInfoData() { Reset(); }
    void Reset();
    bool HasSomethingToPrint() const;
    BYTE Vald = 0;
    CDInt Kopplingstabell, KopplingstabellBasNummer, SRURak, SRUHuv;
};

class CKontrollPrintInfoData : public CPrintInfoStruct
{
public:
    void Reset() { Vald = 0; }
    bool HasSomethingToPrint() const { return Vald != 0; }
    BYTE Vald = 0;
};

// An option's value as the print run uses it: an empty option reads as 0.
inline int OptionValue(const CDInt& option) { return option.GetState() == INT_STATE_VALUE ? option.GetValue() : 0; }
inline bool OptionOn(const CDInt& option) { return OptionValue(option) != 0; }

// ---- Process-wide state --------------------------------------------------------------------------

class CPrintListData;

class CPrintData;

// What the print central runs for the closing control: a dialog that runs the check and
// answers its result (7905 for "Gå till"), the silent count of its findings, and the printable
// list of every finding (new; the print job that takes it owns it). The closing-control layer
// registers them; without them the closing-control rows stay hidden and nothing is printed.
struct CClosingControlHooks
{
    std::function<int()> run;
    std::function<int(int& errors, int& warnings)> count;
    std::function<CPrintData*()> printout;
};

// The English switch of the annual report and the statements (1 = on). It is the open
// closing's own setting (CBokfData::GetEnglishSwitch), so that one setting governs every
// English text; reading and writing go to the closing, and resetting the print central's state
// leaves it alone.
struct CClosingEnglishSwitch
{
    CClosingEnglishSwitch() = default;
    CClosingEnglishSwitch(const CClosingEnglishSwitch&) = default;
    operator int() const;
    CClosingEnglishSwitch& operator=(int on);
    CClosingEnglishSwitch& operator=(const CClosingEnglishSwitch&) { return *this; }
};

struct CPrintCentralState
{
    CClosingEnglishSwitch englishSwitch;
    // Set for the duration of a print run of the print central.
    bool printCentralFlag = false;
    // The stored data format level of the open closing; -1 for a new closing.
    int closingFormatLevel = -1;
    // The closing control, when its layer has registered it.
    CClosingControlHooks closingControl;
    // The program's print list, made on first use and gone at the end of the program.
    std::unique_ptr<CPrintListData> printList;
    // The second print list, only for the previews of the balance and income reports.
    std::unique_ptr<CPrintListData> reportPreviewList;
};

CPrintCentralState& GetPrintCentralState();
// Deletes the print lists and puts every value back.
void ResetPrintCentralState();
// The print list of the program, made on first use.
CPrintListData& GetProgramPrintList();
// The print list of the report previews (32860, 32861), made on first use.
CPrintListData& GetReportPreviewPrintList();

// The switch that makes schedules print without their "Upprättad av" and "Datum" footer.
bool GetNoSignatureSwitch();
void SetNoSignatureSwitch(bool on);
