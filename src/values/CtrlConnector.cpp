#include "values/CtrlConnector.h"

#include "values/StrUtil.h"

CPBoundCtrl::~CPBoundCtrl()
{
    CPCtrlConnector* connector = m_pConnector;
    m_pConnector = nullptr;
    // Only a connector that points back here is unbound; one that was taken over is left.
    if (connector && connector->GetCtrl() == this)
        connector->Detach();
}

CPCtrlConnector::~CPCtrlConnector()
{
    Detach();
}

CString CPCtrlConnector::GetInvalidValueMessage() const
{
    return LoadResString(737);
}

void CPCtrlConnector::Attach(CPBoundCtrl* control)
{
    Detach();
    m_pCtrl = control;
    if (!control)
        return;
    if (CPCtrlConnector* other = control->m_pConnector; other && other != this)
    {
        control->m_pConnector = nullptr;
        if (other->m_pCtrl == control)
            other->m_pCtrl = nullptr;
        other->Detach();
    }
    control->m_pConnector = this;
    control->LoadFromConnector();
}

CPBoundCtrl* CPCtrlConnector::Detach()
{
    CPBoundCtrl* last = nullptr;
    CPCtrlConnector* connector = this;
    // A chain of stale back pointers is followed until it ends; each link is cut once.
    for (int guard = 0; connector && connector->m_pCtrl && guard < 64; ++guard)
    {
        CPBoundCtrl* control = connector->m_pCtrl;
        connector->m_pCtrl = nullptr;
        last = control;
        CPCtrlConnector* next = control->m_pConnector;
        control->m_pConnector = nullptr;
        connector = next != connector ? next : nullptr;
    }
    return last;
}

void CPCtrlConnector::RefreshCtrl() const
{
    if (m_pCtrl)
        m_pCtrl->LoadFromConnector();
}
