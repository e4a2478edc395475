/*
 * Checks how an MDI child frame decides whether it may close. Each test opens a document through a
 * template that pairs the frame with a view whose answer to WM_MAYCLOSE_VIEW can be set, then
 * sends messages to the frame and reads its closing flag, the count of questions and the
 * template's documents. With a CDialogDoc the view is asked; with a plain document it is not.
 */
#include "WxEnvironment.h"

#include "app/AppMessages.h"
#include "app/PMDIChildWnd.h"
#include "platform/gui/SystemInfo.h"
#include "platform/gui/View.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CAskedView : public CView
{
    DECLARE_DYNCREATE(CAskedView)
public:
    // The template creates the view from its runtime class, so the answer is static and returned
    // by reference: a test can set it before a view exists. 1 agrees to closing, 0 refuses.
    static int& Answer()
    {
        static int answer = 1;
        return answer;
    }
    static int& Asked()
    {
        static int asked = 0;
        return asked;
    }
    void OnDraw(CDC*) override {}
    LRESULT OnMayClose(WPARAM, LPARAM)
    {
        ++Asked();
        return Answer();
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CAskedView, CView)
BEGIN_MESSAGE_MAP(CAskedView, CView)
    ON_MESSAGE(WM_MAYCLOSE_VIEW, OnMayClose)
END_MESSAGE_MAP()

class CPlainDoc : public CDocument
{
    DECLARE_DYNCREATE(CPlainDoc)
};
IMPLEMENT_DYNCREATE(CPlainDoc, CDocument)

class PMDIChildWndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WxStarted());
        // The statics outlive a test, so a refusal or a count left by an earlier one would spoil
        // the next.
        CAskedView::Answer() = 1;
        CAskedView::Asked() = 0;
        m_frame = new CMDIFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Ardeno", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
        SetMainWindow(m_frame);
    }
    void TearDown() override
    {
        m_templates.clear();
        m_frame->DestroyWindow();
        SetMainWindow(nullptr);
        PumpGuiEvents();
    }
    CMultiDocTemplate& Template(const CRuntimeClass* doc)
    {
        // The vector holds pointers, so a reference returned earlier stays valid when another
        // template is added.
        m_templates.push_back(std::make_unique<CMultiDocTemplate>(3002, doc, RUNTIME_CLASS(CPMDIChildWnd),
                                                                  RUNTIME_CLASS(CAskedView)));
        return *m_templates.back();
    }
    CMDIFrameWnd* m_frame = nullptr;
    std::vector<std::unique_ptr<CMultiDocTemplate>> m_templates;
};

TEST_F(PMDIChildWndTest, ClosesOnlyWhenEveryViewOfItsDialogDocumentAgrees)
{
    CMultiDocTemplate& t = Template(RUNTIME_CLASS(CDialogDoc));
    CDocument* doc = t.OpenDocumentFile(nullptr);
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->IsKindOf(RUNTIME_CLASS(CDialogDoc)));
    auto* child = static_cast<CPMDIChildWnd*>(doc->GetViews().at(0)->GetParentFrame());
    ASSERT_TRUE(child->IsKindOf(RUNTIME_CLASS(CPMDIChildWnd)));
    EXPECT_EQ(child->m_bClosing, 0);

    CAskedView::Answer() = 0;
    child->SendMessage(WM_CLOSE);
    EXPECT_EQ(CAskedView::Asked(), 1);
    // A refused close must leave the flag at 0 and the document in its template.
    EXPECT_EQ(child->m_bClosing, 0);
    ASSERT_EQ(t.GetDocuments().size(), 1u);

    CAskedView::Answer() = 1;
    child->SendMessage(WM_CLOSE);
    PumpGuiEvents();
    EXPECT_TRUE(t.GetDocuments().empty());
}

TEST_F(PMDIChildWndTest, AnotherDocumentIsNotAskedAndActivationClearsTheClosingFlag)
{
    CMultiDocTemplate& t = Template(RUNTIME_CLASS(CPlainDoc));
    CDocument* doc = t.OpenDocumentFile(nullptr);
    ASSERT_TRUE(doc);
    auto* child = static_cast<CPMDIChildWnd*>(doc->GetViews().at(0)->GetParentFrame());
    EXPECT_EQ(child->SendMessage(WM_MAYCLOSE_CHILD), 1);
    EXPECT_EQ(CAskedView::Asked(), 0);

    // The flag is set by hand: losing activation leaves it at 1, and only gaining activation puts
    // it back to 0.
    child->m_bClosing = 1;
    child->SendMessage(WM_NCACTIVATE, FALSE, 0);
    EXPECT_EQ(child->m_bClosing, 1);
    child->SendMessage(WM_NCACTIVATE, TRUE, 0);
    EXPECT_EQ(child->m_bClosing, 0);
}

} // namespace
