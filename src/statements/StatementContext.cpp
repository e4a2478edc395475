/*
 * Holds the one statement context of the process and the pointer to the registered host. The free
 * functions hand out references into that context, so all callers work on the same templates and
 * calculation state. The scope classes change a setting in it, the preview scope also a title, and
 * put the old value back when they end. Calls to the host go to a default object while none is
 * registered.
 */
#include "statements/StatementContext.h"

namespace {

CStatementHost& DefaultHost()
{
    static CStatementHost host;
    return host;
}

CStatementHost*& RegisteredHost()
{
    // Returned by reference, so that SetStatementHost can assign through the call.
    static CStatementHost* host = nullptr;
    return host;
}

} // namespace

CStatementContext::CStatementContext() = default;

CStatementContext::~CStatementContext() = default;

CStatementContext& GetStatementContext()
{
    static CStatementContext context;
    return context;
}

void ResetStatementContext()
{
    // The standard rows and the settings held by scopes keep their values; a scope still alive
    // restores its own at its end.
    CStatementContext& context = GetStatementContext();
    context.m_BalanceSheet.DeleteAll();
    context.m_IncomeStatement.DeleteAll();
    for (CBrRrTreeNodePtrList* list : {&context.m_BalanceSheet, &context.m_IncomeStatement})
    {
        list->m_Title.Empty();
        list->m_Version = 0;
        list->m_AnchorAssetsHeading = nullptr;
        list->m_AnchorAssetsTotal = nullptr;
        list->m_AnchorCopies[0].reset();
        list->m_AnchorCopies[1].reset();
        list->m_RoundingFigures = {};
    }
    context.m_ShowAllRows = false;
    context.m_Calculation = CStatementCalculationState();
}

CBrRrTreeNodePtrList& GetBalanceSheetTemplate()
{
    return GetStatementContext().m_BalanceSheet;
}

CBrRrTreeNodePtrList& GetIncomeStatementTemplate()
{
    return GetStatementContext().m_IncomeStatement;
}

CBrRrTreeNodePtrList& GetStatementTemplate(int which)
{
    // Any value other than STATEMENT_INCOME_STATEMENT selects the balance sheet.
    return which == STATEMENT_INCOME_STATEMENT ? GetIncomeStatementTemplate() : GetBalanceSheetTemplate();
}

CStatementCalculationState& GetStatementCalculation()
{
    return GetStatementContext().m_Calculation;
}

bool IsResultSignReversed()
{
    return GetStatementContext().m_ReverseResultSign;
}

CReverseResultSignScope::CReverseResultSignScope(bool on) : m_previous(GetStatementContext().m_ReverseResultSign)
{
    // The former value was read in the initializer list, before this write. Nested scopes must end
    // in reverse order, as local variables do, or an older value comes back last.
    GetStatementContext().m_ReverseResultSign = on;
}

CReverseResultSignScope::~CReverseResultSignScope()
{
    GetStatementContext().m_ReverseResultSign = m_previous;
}

CSkipTemplateLeaveCheckScope::CSkipTemplateLeaveCheckScope(bool on)
    : m_previous(GetStatementContext().m_SkipTemplateLeaveCheck)
{
    GetStatementContext().m_SkipTemplateLeaveCheck = on;
}

CSkipTemplateLeaveCheckScope::~CSkipTemplateLeaveCheckScope()
{
    GetStatementContext().m_SkipTemplateLeaveCheck = m_previous;
}

CStatementHost* SetStatementHost(CStatementHost* host)
{
    CStatementHost* previous = RegisteredHost();
    // The host is not owned, so it must be replaced, or taken out with null, before it is
    // destroyed.
    RegisteredHost() = host;
    return previous;
}

CStatementHost& GetStatementHost()
{
    CStatementHost* host = RegisteredHost();
    return host ? *host : DefaultHost();
}

CTemplatePreviewScope::CTemplatePreviewScope(const char* title)
    : m_formerFlag(GetStatementContext().m_TemplatePreview), m_formerTitle(GetStatementContext().m_PreviewTitle)
{
    GetStatementContext().m_TemplatePreview = true;
    // A null title becomes an empty one. The former title is kept as a string of its own, so
    // overwriting this one does not lose it.
    GetStatementContext().m_PreviewTitle = title ? title : "";
}

CTemplatePreviewScope::~CTemplatePreviewScope()
{
    GetStatementContext().m_TemplatePreview = m_formerFlag;
    GetStatementContext().m_PreviewTitle = m_formerTitle;
}
