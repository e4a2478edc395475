#pragma once

// The page navigator: the one panel of the navigator bar. It lists the main window's pages as a
// tree ("Min sida", "Startsida" and, while a closing is open, the four work groups and
// "Utskrifter"), shows the chosen page on its page view, and remembers per group the page last
// shown so that choosing a group heading returns to it.

#include "app/NavigateDlg.h"

#include <array>

class CArdenoNavigateDlg : public CNavigateDlg
{
public:
    // The node styles of the tree.
    enum class Style
    {
        TopLevel,
        GroupHeading,
        GroupPage,
        Link
    };

    CArdenoNavigateDlg();

    BOOL OnInitDialog() override;
    int GetDefaultViewIndex() override { return 1; }
    int GetNavigatorId() override { return 0; }
    void BuildTree() override;
    void SyncExpansion() override;
    bool FillChildren(CPTreeNodeBase* node, CNavigatorItemSource& source) override;
    bool ActivatePage(CPTreeNodeBase* node, const CIntPairRecord& parameters) override;

    CNodeProp MakeProp(Style style, int view, int image);
    // The page reference a page view last accepted.
    const CIntPairRecord& GetCurrentPageReference() const;
};

// The program's navigator state that outlives rebuilds: the page last accepted, the page last
// shown in each group, and the activation guard.
struct CPageNavigatorState
{
    CIntPairRecord currentPage;
    std::array<CIntPairRecord, 4> groupPages;  // groups 11000, 12000, 13000, 14000
    bool activating = false;
    bool syncing = false;
    void Reset();
};
CPageNavigatorState& GetPageNavigatorState();

inline constexpr UINT ID_PRINT_CENTRAL = 33056;

// Shows the page of the id as if the user chose it; false when there is no navigator, no such
// node or the page on screen refused to be left.
bool ShowNavigatorPage(int pageId);
// The closing-transactions page with the number as its parameter.
bool ShowTransactionsPage(const CInt& number);
// Builds the page tree again after the open closing changed.
void RebuildNavigator();
// The main window's pages: marks the node of the page as current without showing it.
void MarkNavigatorPage(int pageId);
// Registers the page navigator's start-up part.
void RegisterPageNavigator();
