/*
 * Keeps documents, their views and their templates linked in both directions, and decides when a
 * document dies. A template creates the document and its frame through their runtime classes, and
 * the frame gets what it needs for its view in a CCreateContext. From then on the view list
 * governs the document's life: when the last view leaves, OnChangedViewList closes a document that
 * has m_bAutoDelete set, and OnCloseDocument deletes it. Callers must therefore expect a document
 * pointer to be dead after a view is removed or a frame destroyed.
 */
#include "platform/gui/Document.h"

#include "platform/gui/Frame.h"
#include "platform/gui/SystemInfo.h"
#include "platform/gui/View.h"

#include <algorithm>
#include <vector>

// ---- CDocument --------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    // The pointers are cleared directly rather than through RemoveView, which would change the
    // list during the loop and start the closing logic on a document already being destroyed.
    for (CView* v : m_views)
        v->m_pDocument = nullptr;
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(const char* title)
{
    m_strTitle = title ? title : "";
    // The frames that show the document take the new title at once (their tabs and the window
    // list show it).
    std::vector<CFrameWnd*> told;
    for (CView* v : m_views)
    {
        // Views without a window are passed over, and told keeps a frame that holds several views
        // of the document from being updated more than once.
        CFrameWnd* frame = v && v->m_hWnd ? v->GetParentFrame() : nullptr;
        if (!frame || !frame->m_hWnd || std::find(told.begin(), told.end(), frame) != told.end())
            continue;
        told.push_back(frame);
        frame->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::AddView(CView* view)
{
    if (!view || std::find(m_views.begin(), m_views.end(), view) != m_views.end())
        return;
    // A view belongs to one document at a time. If it was the last view of its old document and
    // that one deletes itself, the old document is gone when this call returns.
    if (view->m_pDocument && view->m_pDocument != this)
        view->m_pDocument->RemoveView(view);
    m_views.push_back(view);
    view->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* view)
{
    auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end())
        return;
    m_views.erase(it);
    view->m_pDocument = nullptr;
    // Comes last because it may delete this document; no member may be touched after it.
    OnChangedViewList();
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject)
{
    // A copy: a view may open or close views while it updates.
    std::vector<CView*> views = m_views;
    // The copy may hold views that are already destroyed. The search compares addresses only, so
    // such a pointer is skipped without being followed.
    for (CView* v : views)
        if (v != sender && std::find(m_views.begin(), m_views.end(), v) != m_views.end())
            v->OnUpdate(sender, hint, hintObject);
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // Destroying the frames can lead back here through RemoveView and OnChangedViewList; the flag
    // ends that second call at once.
    if (m_closing)
        return;
    m_closing = true;
    // While the frames go, the view list empties; that must not close the document again.
    BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    // Collected before the first one is destroyed, since the view list shrinks meanwhile, and
    // without repeats, so that no frame is destroyed twice.
    std::vector<CFrameWnd*> frames;
    for (CView* v : m_views)
        if (CFrameWnd* f = v->GetParentFrame(); f && std::find(frames.begin(), frames.end(), f) == frames.end())
            frames.push_back(f);
    for (CFrameWnd* f : frames)
    {
        PreCloseFrame(f);
        f->DestroyWindow();
    }
    m_bAutoDelete = autoDelete;
    DeleteContents();
    // A document that does not delete itself lives on empty, and can be given views and closed
    // again.
    m_closing = false;
    if (m_bAutoDelete)
        delete this;
}

BOOL CDocument::CanCloseFrame(CFrameWnd* frame)
{
    // With frames F1 and F2 on the document, closing F1 finds F2 and is allowed without a
    // question; closing F2 afterwards finds no other and leaves the answer to SaveModified.
    for (CView* v : m_views)
        if (CFrameWnd* f = v->GetParentFrame(); f && f != frame)
            return TRUE;
    return SaveModified();
}

void CDocument::OnChangedViewList()
{
    if (m_views.empty() && m_bAutoDelete && !m_closing)
        OnCloseDocument();
}

BOOL CDocument::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (CCmdTarget::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(id, code, extra, handlerInfo);
}

// ---- CDocTemplate -------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT idResource, const CRuntimeClass* documentClass, const CRuntimeClass* frameClass,
                           const CRuntimeClass* viewClass)
    : m_nIDResource(idResource), m_pDocClass(documentClass), m_pFrameClass(frameClass), m_pViewClass(viewClass)
{
}

CDocTemplate::~CDocTemplate()
{
    // The template does not own its documents. They outlive it with a null back pointer, so that
    // their destructors do not call RemoveDocument on a template that is gone.
    std::vector<CDocument*> documents = m_documents;
    for (CDocument* d : documents)
        d->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (!m_pDocClass)
        return nullptr;
    CObject* object = m_pDocClass->CreateObject();
    // Null both when the factory made nothing and when it made an object of another class;
    // deleting a null object below does no harm.
    auto* document = dynamic_cast<CDocument*>(object);
    if (!document)
    {
        delete object;
        return nullptr;
    }
    AddDocument(document);
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document, CFrameWnd* other)
{
    if (!m_pFrameClass)
        return nullptr;
    CObject* object = m_pFrameClass->CreateObject();
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (!frame)
    {
        delete object;
        return nullptr;
    }
    CCreateContext context;
    context.m_pCurrentFrame = other;
    context.m_pCurrentDoc = document;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CWnd* parent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW, parent, &context))
    {
        // A frame whose window never came about is not deleted by its window.
        if (!frame->m_hWnd)
            delete frame;
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible)
{
    if (frame)
        frame->InitialUpdateFrame(document, makeVisible);
}

void CDocTemplate::AddDocument(CDocument* document)
{
    if (!document || std::find(m_documents.begin(), m_documents.end(), document) != m_documents.end())
        return;
    m_documents.push_back(document);
    document->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* document)
{
    auto it = std::find(m_documents.begin(), m_documents.end(), document);
    if (it == m_documents.end())
        return;
    m_documents.erase(it);
    document->m_pDocTemplate = nullptr;
}

void CDocTemplate::CloseAllDocuments(BOOL endSession)
{
    // Works on a copy because closing a document takes it out of m_documents, and checks
    // membership first because closing one may have closed others.
    std::vector<CDocument*> documents = m_documents;
    for (CDocument* d : documents)
    {
        if (std::find(m_documents.begin(), m_documents.end(), d) == m_documents.end())
            continue;
        // A refusal keeps just this document open; the loop goes on to the next.
        if (!endSession && !d->SaveModified())
            continue;
        d->OnCloseDocument();
    }
}

// ---- CMultiDocTemplate --------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocument* CMultiDocTemplate::OpenDocumentFile(const char* pathName, BOOL makeVisible)
{
    CDocument* document = CreateNewDocument();
    if (!document)
        return nullptr;
    // Until its view exists, the document must not close itself for want of views.
    BOOL autoDelete = document->m_bAutoDelete;
    document->m_bAutoDelete = FALSE;
    CFrameWnd* frame = CreateNewFrame(document, nullptr);
    document->m_bAutoDelete = autoDelete;
    if (!frame)
    {
        // The destructor also takes the document out of the template's list.
        delete document;
        return nullptr;
    }
    if (pathName && *pathName)
        document->SetPathName(pathName);
    if (!document->OnNewDocument())
    {
        // The document is not deleted here: with m_bAutoDelete restored, it closes itself when the
        // frame's view leaves it.
        frame->DestroyWindow();
        return nullptr;
    }
    InitialUpdateFrame(frame, document, makeVisible);
    return document;
}
