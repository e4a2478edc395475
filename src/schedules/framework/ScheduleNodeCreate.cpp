/*
 * Inserts a node below the given parent, lets it build its schedule, and takes the node out again
 * if that fails.
 */
#include "schedules/framework/ScheduleNodeCreate.h"

#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleTree.h"

#include <memory>

CBlkData* CreateScheduleNode(const CString& title, const CString& code, int typeIndex, CBilageNodeInfo* parent)
{
    CScheduleHost& host = GetScheduleHost();
    if (!host.GetOpenScheduleTreeDialog())
        host.ShowNavigatorPage(kScheduleTreePage);
    // Only a full pair of quotes is stripped: a quoted 5-letter title has length 7 and Mid(1, 5)
    // keeps the letters, while a lone quote fails the length test and stays.
    CString text = title;
    if (text.GetLength() >= 2 && text[0] == '\'' && text[text.GetLength() - 1] == '\'')
        text = text.Mid(1, text.GetLength() - 2);
    CTreeNodePtrList& tree = GetScheduleTree();
    if (!parent || tree.IndexOf(parent) < 0)
        return nullptr;
    auto node = std::make_unique<CBilageNodeInfo>(parent->m_level + 1, text, TREEKIND_DOCUMENT, 0, tree.GetNextId());
    node->m_scheduleType = typeIndex;
    node->m_parentType = parent->m_scheduleType;
    node->m_parentNodeId = parent->m_nodeId;
    node->m_typeCode = code;
    node->m_category = NODECAT_SCHEDULE;
    CBilageNodeInfo* made = node.get();
    // Placing it after the last descendant keeps the parent's subtree contiguous. Ownership moves
    // to the list here, so made is the pointer used afterwards.
    if (!tree.InsertAfter(std::move(node), tree.GetLastDescendant(parent)))
        return nullptr;
    const int instance = made->CreateScheduleObject();
    if (instance < 0) {
        tree.RemoveSubtree(made);
        return nullptr;
    }
    return GetScheduleCollection().GetBlockInstance(typeIndex, instance);
}
