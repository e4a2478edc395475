#pragma once

// Documents and document templates. A document holds the data that one or more views show; a
// template knows the resource id and the document, frame and view classes of one kind of
// document, makes new documents with their frame and view through the classes' factories, and
// keeps the list of its open documents.

#include "platform/gui/CmdTarget.h"
#include "platform/text/String.h"

#include <vector>

class CView;
class CFrameWnd;
class CDocument;
class CDocTemplate;

// What a frame needs to make its view: the view class, the document it shows, the template,
// and the frame the new one copies (null for a new document).
struct CCreateContext
{
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

class CDocument : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const char* title);
    const CString& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(const char* path) { m_strPathName = path; }
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

    // The views in the order they were added.
    const std::vector<CView*>& GetViews() const { return m_views; }
    void AddView(CView* view);
    void RemoveView(CView* view);
    // OnUpdate to every view but the sender.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);

    // A new, empty document: the contents go and the modified flag is cleared.
    virtual BOOL OnNewDocument();
    // Destroys the frames of every view, empties the document and, when it deletes itself,
    // deletes it.
    virtual void OnCloseDocument();
    // Whether the frame may close: yes while another frame shows the document, else what
    // SaveModified answers.
    virtual BOOL CanCloseFrame(CFrameWnd* frame);
    // Hook before the last frame closes; the default lets it close.
    virtual BOOL SaveModified() { return TRUE; }
    virtual void DeleteContents() {}
    virtual void PreCloseFrame(CFrameWnd*) {}
    // The view list changed; a document that deletes itself closes when its last view goes.
    virtual void OnChangedViewList();

    // The document's own map, then its template's.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    using CCmdTarget::OnCmdMsg;

    BOOL m_bAutoDelete = TRUE;

protected:
    friend class CDocTemplate;
    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_views;
    BOOL m_bModified = FALSE;
    bool m_closing = false;
};

class CDocTemplate : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocTemplate)
public:
    CDocTemplate(UINT idResource, const CRuntimeClass* documentClass, const CRuntimeClass* frameClass,
                 const CRuntimeClass* viewClass);
    ~CDocTemplate() override;
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;

    // No file: a new document with its frame and view, OnNewDocument and the initial update;
    // null when a part cannot be made (nothing is left behind then).
    virtual CDocument* OpenDocumentFile(const char* pathName, BOOL makeVisible = TRUE) = 0;
    virtual CDocument* CreateNewDocument();
    // A frame of the frame class for the document, with its view; other is the frame it
    // copies, if any.
    virtual CFrameWnd* CreateNewFrame(CDocument* document, CFrameWnd* other);
    virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible = TRUE);
    virtual void AddDocument(CDocument* document);
    virtual void RemoveDocument(CDocument* document);
    const std::vector<CDocument*>& GetDocuments() const { return m_documents; }
    // OnCloseDocument for every document (each asked first with SaveModified unless the
    // session ends).
    virtual void CloseAllDocuments(BOOL endSession);
    // The window the frames go into (the program's main window unless set).
    CWnd* m_pParentWnd = nullptr;

protected:
    std::vector<CDocument*> m_documents;
    int m_untitledCount = 0;
};

class CMultiDocTemplate : public CDocTemplate
{
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    using CDocTemplate::CDocTemplate;
    CDocument* OpenDocumentFile(const char* pathName, BOOL makeVisible = TRUE) override;
};
