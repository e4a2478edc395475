#pragma once

// The settings pages of the print central: one small child dialog per printable part, laid
// into the central's settings area. A page binds its controls to the options of its part's
// description, so every click lands in the print list at once; it keeps dependent options and
// number ranges consistent and asks the central to update its output buttons after each change.
// A page whose part is not selected does not react.

#include "app/BaseDialog.h"
#include "ui/controls/PList.h"
#include "values/DInt.h"

#include <initializer_list>

class CPrintCentralDlg;
class CPrintListData;

class CPrintTab : public CBaseDialog
{
public:
    CPrintTab(UINT templateId, CPrintCentralDlg* central);

    virtual CString GetTitle() = 0;
    // Enables or disables every control of the page (the area statics keep their own rules);
    // enabling refreshes the page once.
    virtual void EnableControls(bool enable);
    virtual bool IsSelected() = 0;
    virtual void SetSelected(bool selected) = 0;
    virtual void StoreSettings() { OnControlChanged(0); }
    // A bound control changed (0: called directly): the page's rules, then the output buttons;
    // nothing while the part is not selected.
    virtual void OnControlChanged(int id);

    BOOL OnInitDialog() override;
    LRESULT OnControlChanged(WPARAM wParam, LPARAM lParam) override;
    void GetWorkArea(RECT& rect) override;

    CPrintListData& List();
    CPrintCentralDlg* m_pCentral;
    CRect m_placement;

protected:
    // What a page sets up before its controls are bound.
    virtual void PrepareControls() {}
    virtual void BindControls() {}
    virtual void ApplyRules(int id) { (void)id; }
    // Whether EnableControls touches the control.
    virtual bool IsEnabledByPage(int id) { (void)id; return true; }
    // Binds a check box or an edit (binding flags 1025).
    void Bind(CDInt& option, int id, int maxLength = -1);
    void BindRadios(CDInt& option, std::initializer_list<int> pairs);
    void EnableIf(int id, bool enable);

private:
    bool m_bRefreshing = false;
};

class CPrintKontoTab : public CPrintTab
{
public:
    explicit CPrintKontoTab(CPrintCentralDlg* central) : CPrintTab(196, central) {}
    CString GetTitle() override { return "Kontosammanställning"; }
    bool IsSelected() override;
    void SetSelected(bool selected) override;

protected:
    void BindControls() override;
};

class CPrintBokForTab : public CPrintTab
{
public:
    explicit CPrintBokForTab(CPrintCentralDlg* central) : CPrintTab(210, central) {}
    CString GetTitle() override { return "Bokslutstransaktioner"; }
    bool IsSelected() override;
    void SetSelected(bool selected) override;

protected:
    void BindControls() override;
    void ApplyRules(int id) override;
    bool IsEnabledByPage(int id) override { return id != 8105 && id != 8106 && id != 8108; }
};

class CPrintHuvudBokTab : public CPrintTab
{
public:
    explicit CPrintHuvudBokTab(CPrintCentralDlg* central) : CPrintTab(209, central) {}
    CString GetTitle() override { return "Huvudbok"; }
    bool IsSelected() override;
    void SetSelected(bool selected) override;

protected:
    void BindControls() override;
};

class CPrintRapportTab : public CPrintTab
{
public:
    explicit CPrintRapportTab(CPrintCentralDlg* central) : CPrintTab(197, central) {}
    CString GetTitle() override { return "Balans-/Resultatrapporter"; }
    bool IsSelected() override;
    void SetSelected(bool selected) override;

protected:
    void BindControls() override;
    void ApplyRules(int id) override;
};

class CPrintRapportEngTab : public CPrintTab
{
public:
    explicit CPrintRapportEngTab(CPrintCentralDlg* central) : CPrintTab(712, central) {}
    CString GetTitle() override { return "Balans-/Resultatrapporter engelsk"; }
    bool IsSelected() override;
    void SetSelected(bool selected) override;

protected:
    void BindControls() override;
    void ApplyRules(int id) override;
};

class CPrintBilageTab : public CPrintTab
{
public:
    explicit CPrintBilageTab(CPrintCentralDlg* central) : CPrintTab(198, central) {}
    CString GetTitle() override { return "Bilagor"; }
    bool IsSelected() override;
    void SetSelected(bool selected) override;
    // "V&älj ...": the schedule selection on the print list's schedule list.
    void OnChooseSchedules();

protected:
    void PrepareControls() override;
    void BindControls() override;
    void ApplyRules(int id) override;
    DECLARE_MESSAGE_MAP()
};

class CPrintArsRedovisningTab : public CPrintTab
{
public:
    explicit CPrintArsRedovisningTab(CPrintCentralDlg* central, bool english = false)
        : CPrintTab(english ? 713 : 199, central), m_bEnglish(english)
    {
    }
    ~CPrintArsRedovisningTab() override;
    CString GetTitle() override { return m_bEnglish ? "Årsredovisning engelsk" : "Årsredovisning"; }
    bool IsSelected() override;
    void SetSelected(bool selected) override;
    BOOL OnInitDialog() override;
    void OnListSelChange();
    void OnSelectAll();
    void OnSelectNone();
    void UpdateCounters();
    class CArsRedovisningPrintInfoData& Description();
    CPList m_list;

protected:
    void ApplyRules(int id) override;
    bool m_bEnglish;
    DECLARE_MESSAGE_MAP()
};

class CPrintArsRedovisningEngTab : public CPrintArsRedovisningTab
{
public:
    explicit CPrintArsRedovisningEngTab(CPrintCentralDlg* central) : CPrintArsRedovisningTab(central, true) {}
};

class CPrintAtgarderTab : public CPrintTab
{
public:
    // general: 1 the general actions, 0 the annual-report actions.
    CPrintAtgarderTab(CPrintCentralDlg* central, int general) : CPrintTab(200, central), m_nGeneral(general) {}
    CString GetTitle() override
    {
        return m_nGeneral ? "Generella åtgärder, Reko" : "Åtgärder årsredovisning, Reko";
    }
    bool IsSelected() override;
    void SetSelected(bool selected) override;
    int m_nGeneral;

protected:
    void BindControls() override;
};

class CPrintKopplingsTabellTab : public CPrintTab
{
public:
    explicit CPrintKopplingsTabellTab(CPrintCentralDlg* central) : CPrintTab(232, central) {}
    CString GetTitle() override { return "Kopplingstabell"; }
    bool IsSelected() override;
    void SetSelected(bool selected) override;

protected:
    void BindControls() override;
};

class CPrintKontrollTab : public CPrintTab
{
public:
    explicit CPrintKontrollTab(CPrintCentralDlg* central) : CPrintTab(298, central) {}
    CString GetTitle() override { return "Bokslutskontrollen"; }
    bool IsSelected() override;
    void SetSelected(bool selected) override;
};
