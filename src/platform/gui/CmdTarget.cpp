#include "platform/gui/CmdTarget.h"

#include "platform/gui/CmdUI.h"

const CRuntimeClass CObject::classCObject = {"CObject", nullptr, nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base)
            return TRUE;
    return FALSE;
}

BOOL CObject::IsKindOf(const CRuntimeClass* cls) const
{
    return cls && GetRuntimeClass()->IsDerivedFrom(cls);
}

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    UINT ucode = static_cast<UINT>(code);
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->thunk; ++e)
            if (e->nMessage == WM_COMMAND && e->nCode == ucode && id >= e->nID && id <= e->nLastID)
            {
                if (handlerInfo)
                {
                    handlerInfo->pTarget = this;
                    return TRUE;
                }
                LPARAM lp = ucode == CN_UPDATE_COMMAND_UI ? reinterpret_cast<LPARAM>(extra) : 0;
                AFX_MSGCALL call{WM_COMMAND, MAKEWPARAM(id, ucode), lp, nullptr};
                e->thunk(this, call);
                return TRUE;
            }
    return FALSE;
}
