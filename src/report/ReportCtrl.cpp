#include "report/ReportCtrl.h"

#include "report/ReportContext.h"

void CReportCtrl::SetDataDocument(std::unique_ptr<CReportDoc> doc)
{
    m_dataDocument = std::move(doc);
    if (m_dataDocument)
        m_dataDocument->Attach(&m_fileFlags);
}

void CReportCtrl::SetTemplateDocument(std::unique_ptr<CReportDoc> doc)
{
    m_templateDocument = std::move(doc);
}

int CReportCtrl::GetHighestOwnDocumentNumber()
{
    if (!m_dataDocument)
        return 0;
    CRepVisitorGetMaxID visitor;
    visitor.VisitDoc(m_dataDocument.get());
    return visitor.m_highest;
}

CReportCtrl* GetReportCtrl()
{
    return GetReportContext().reportCtrl;
}

CReportCtrl* SetReportCtrl(CReportCtrl* ctrl)
{
    CReportCtrl* previous = GetReportContext().reportCtrl;
    GetReportContext().reportCtrl = ctrl;
    return previous;
}
