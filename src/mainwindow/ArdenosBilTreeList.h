#pragma once

// The schedule tree of the closing as the list of the schedule list page: the node text, the
// total of a main schedule, the action icon, the schedule number and the done state in the
// columns of the page's headers, the state icons by the schedule's status, the filter of the
// page, and the shortcut menu of a schedule row.

#include "ui/controls/trees/PTreeList.h"

class CBlkData;

// The commands of the shortcut menu of a schedule row.
inline constexpr UINT ID_SCHEDULE_NEW = 40800;
inline constexpr UINT ID_SCHEDULE_CHANGE = 40801;
inline constexpr UINT ID_SCHEDULE_DELETE = 40803;
inline constexpr UINT ID_SCHEDULE_ACTIONS = 32883;
inline constexpr UINT ID_SHOW_CLOSING_TRANSACTIONS = 32865;
inline constexpr UINT ID_PRINT_SCHEDULE = 33091;

class CArdenosBilTreeList : public CPTreeList
{
public:
    CArdenosBilTreeList() = default;
    ~CArdenosBilTreeList() override;

    CTreeNodePtrList& GetNodeList() override;
    bool UsesSmallIcons() override { return true; }
    // Groups the filter hides get no row.
    void RebuildRows() override;
    void DrawItemColumns(CDC* dc, RECT rect, UINT itemState, const CString& text, CNodeInfo* node, int state,
                         bool print) override;
    HICON GetNodeIcon(CNodeInfo* node, bool print) override;
    HICON GetNodeStatusIcon(CNodeInfo* node, bool print) override;
    // The two groups are not opened or closed by a double click.
    int ToggleNode(CNodeInfo* node, int row) override;
    void PrepareContextMenu(CRButtonMenu* menu, int row, CPoint point) override;

    // The row text of a node as the columns show it.
    static CString BuildRowText(CNodeInfo* node);
    // True when the selected row shows the schedule's node already, or its node was selected.
    bool SelectScheduleNode(CBlkData* schedule);
};
