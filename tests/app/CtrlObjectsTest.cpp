/*
 * Has CreateControlObjects turn a list of control objects into child windows of a frame and checks
 * their class, style, id and font. Destroying the list afterwards shows who owns which window.
 */
#include "AppTestSupport.h"

#include "app/CtrlObjects.h"
#include "app/DrawingResources.h"
#include "platform/gui/DialogTestDriver.h"

#include <gtest/gtest.h>

namespace {

TEST(CtrlObjectsTest, ViewMakesEditsButtonsAndLinkButtonsFromItsList)
{
    ASSERT_TRUE(StartGuiForTests());
    auto* view = new CFrameWnd;  // deleted with its window
    ASSERT_TRUE(view->Create(nullptr, "Mallar", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 200)));

    CCtrlObjBase plain;
    EXPECT_EQ(plain.GetKind(), 0);
    EXPECT_TRUE(plain.m_rect.IsRectEmpty());

    std::vector<CCtrlObjBase*> list;
    list.push_back(MakeEditObject(501, CRect(10, 40, 110, 60)));
    list.push_back(MakeButtonObject(502, "Spara", CRect(120, 40, 180, 60)));
    list.push_back(new CCtrlObjBase);  // no kind: skipped
    auto* link = new CPTextButtonObj(nullptr, "{PB1:Exportera mall...}", CRect(10, 0, 100, 15));
    list.push_back(link);
    EXPECT_EQ(link->GetKind(), 4);
    EXPECT_EQ(link->m_nId, 20);

    CreateControlObjects(view, list);
    CWnd* edit = view->GetDlgItem(501);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->GetWindowClassName(), "Edit");
    CWnd* button = view->GetDlgItem(502);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    ASSERT_TRUE(link->m_button.m_hWnd);
    EXPECT_EQ(link->m_button.GetDlgCtrlID(), 20);
    // Position 0 means that the button's text starts with the caption, without the brace and the
    // tag before it; text after the caption is allowed.
    EXPECT_EQ(link->m_button.action.m_text.Find("Exportera mall..."), 0);
    LOGFONT dialogFont;
    GetSharedDrawing().sansSerif8.GetLogFont(&dialogFont);
    // Face name and height are compared instead of font handles, so a control may use its own copy
    // of the shared font.
    for (CWnd* w : {edit, button, static_cast<CWnd*>(&link->m_button)})
    {
        ASSERT_TRUE(w->GetFont());
        LOGFONT lf;
        w->GetFont()->GetLogFont(&lf);
        EXPECT_STREQ(lf.lfFaceName, dialogFont.lfFaceName);
        EXPECT_EQ(lf.lfHeight, dialogFont.lfHeight);
    }

    // The handle is saved first because the link object is gone after DestroyControlObjects and
    // must not be read then.
    HWND linkWindow = link->m_button.m_hWnd;
    DestroyControlObjects(list);
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(::IsWindow(linkWindow));  // the link object takes its button along
    EXPECT_TRUE(view->GetDlgItem(501));    // the view's own controls stay with the view
    view->DestroyWindow();
    PumpGuiEvents();
}

} // namespace
