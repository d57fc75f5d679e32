// The number dialog inside the real game UI system: its layout, the range rules of OK, Enter and the
// step keys, digits-only typing, and who hears which answer with which copy of the drag.
#include "Brookfen/Ui/Hud/TCtUiNumberDialog.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"
#include "KLib/UI/GUiEdit.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/UI/GUiWindow.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Calls = std::vector<std::string>;

// Turns each answer into one line of text in a log it shares with the other requesters and the
// board. A single vector comparison then checks who was called, with what, and in which order. The
// log is held by reference and must outlive the requester.
class Requester : public TCtUiCBInterFace
{
  public:
    Requester(Calls& calls, const char* pName) : m_Calls(calls), m_sName(pName) {}
    void OnNumOK(int iValue, GUiDragInfo* pInfo) override
    {
        // The pointer itself is kept so that a test can tell the dialog's own copy from the drag
        // the caller passed in.
        m_pInfo = pInfo;
        m_Calls.push_back(m_sName + " ok " + std::to_string(iValue) +
                          (pInfo ? " drag " + std::to_string(pInfo->m_aiUser[0]) : " no drag"));
    }
    void OnNumFail() override { m_Calls.push_back(m_sName + " fail"); }
    void OnCancel() override { m_Calls.push_back(m_sName + " cancel"); }
    GUiDragInfo* m_pInfo = nullptr;

  private:
    Calls& m_Calls;
    std::string m_sName;
};

// The board's lines as "text (kind)".
class BoardUi : public TCtGameUiSystem
{
  public:
    // Shares the log with the requesters, so a range warning and an answer show up in one
    // sequence.
    BoardUi(int iW, int iH, Calls& calls) : TCtGameUiSystem(nullptr, iW, iH), m_Calls(calls) {}
    int AddMessage(const GUtString& sText, int iType) override
    {
        m_Calls.push_back(std::string("board ") + sText.c_str() + " (" + std::to_string(iType) + ")");
        return 1;
    }

  private:
    Calls& m_Calls;
};

// Fills only entry 0 of m_aiUser, the one Requester prints, so DragOf(7) is logged as "drag 7".
GUiDragInfo DragOf(int iItemID)
{
    GUiDragInfo info;
    info.m_aiUser[0] = iItemID;
    return info;
}

class NumberDialogTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // The global is swapped before the UI is built, so everything created below sees the
        // test's data.
        m_pSavedData = g_pCommonData;
        g_pCommonData = &m_Data;
        m_pUI = std::make_unique<BoardUi>(m_iWidth, m_iHeight, m_Calls);
        m_pUI->CreateAllUI(0);
        m_pUI->CreateAllUI(1);
        m_pDialog = dynamic_cast<TCtUiNumberDialog*>(m_pUI->Get(TCTGAMEUISYSTEM_COMMON_NUM));
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // dialog.
        ASSERT_NE(nullptr, m_pDialog);
    }
    void TearDown() override
    {
        // The UI is destroyed while g_pCommonData still points at m_Data; only then does the old
        // pointer return.
        m_pUI.reset();
        g_pCommonData = m_pSavedData;
        UiFixture::TearDown();
    }
    std::string Field() const { return m_pDialog->GetEdit()->Text().c_str(); }
    // Sets no focus itself: characters reach the field only because ShowDialog has focused it.
    void Type(const std::string& s)
    {
        for (char c : s)
            m_Driver.FireChar(static_cast<unsigned char>(c));
    }
    // Writes the text directly, past the limits on typing. That is how the range tests get a minus
    // sign or more than eight digits into the field.
    void SetField(const std::string& s) { m_pDialog->GetEdit()->Text(GUtString(s.c_str())); }

    Calls m_Calls;
    TCtCommonData m_Data;
    TCtCommonData* m_pSavedData = nullptr;
    std::unique_ptr<BoardUi> m_pUI;
    TCtUiNumberDialog* m_pDialog = nullptr;
};
} // namespace

TEST_F(NumberDialogTest, ItIsBuiltHiddenAt200CentredOnTheScreenWithItsKeys)
{
    EXPECT_EQ((m_iWidth - 156) / 2, m_pDialog->LX());
    EXPECT_EQ(200, m_pDialog->LY());
    EXPECT_EQ(156, m_pDialog->Width());
    EXPECT_EQ(58, m_pDialog->Height());
    EXPECT_FALSE(m_pDialog->IsVisible());
    EXPECT_TRUE(m_pDialog->CanBeCloseByESC());
    EXPECT_TRUE(m_pDialog->IsWindowMovable());
    struct Child
    {
        GUiView* p;
        int x, y, w, h;
    } kChildren[] = {{m_pDialog->GetBG(), 0, 0, 156, 58},      {m_pDialog->GetClose(), 121, 2, 16, 16},
                     {m_pDialog->GetDown(), 14, 23, 16, 12},   {m_pDialog->GetUp(), 125, 23, 16, 12},
                     {m_pDialog->GetEdit(), 35, 23, 85, 11},   {m_pDialog->GetOne(), 12, 41, 22, 14},
                     {m_pDialog->GetMax(), 34, 41, 22, 14},    {m_pDialog->GetOK(), 56, 41, 44, 14},
                     {m_pDialog->GetCancel(), 100, 41, 44, 14}};
    // The bottom row has no gaps: 12 + 22 = 34, 34 + 22 = 56, 56 + 44 = 100, and 100 + 44 = 144,
    // which leaves 12 on the right as on the left.
    for (const Child& c : kChildren)
    {
        ASSERT_NE(nullptr, c.p);
        EXPECT_EQ(c.x, c.p->LX());
        EXPECT_EQ(c.y, c.p->LY());
        EXPECT_EQ(c.w, c.p->Width());
        EXPECT_EQ(c.h, c.p->Height());
    }
    EXPECT_TRUE(m_pDialog->GetEdit()->IsTypeNumberOnly());
    EXPECT_EQ(8, m_pDialog->GetEdit()->MaxStringByte());
    EXPECT_STREQ("OK", m_pDialog->GetTip(m_pDialog->GetOK())->c_str());
    EXPECT_STREQ("Cancel", m_pDialog->GetTip(m_pDialog->GetCancel())->c_str());
}

TEST_F(NumberDialogTest, OKOutOfRangeWarnsAndStaysWhileEnterAnswersTheNearestValue)
{
    Requester r(m_Calls, "r");
    m_pDialog->ShowDialog(5, TRUE, &r, nullptr);
    // The range is set after ShowDialog and leaves the field alone, so the 5 stays although the
    // maximum is 3.
    m_pDialog->SetRange(1, 3);
    EXPECT_TRUE(m_pDialog->IsVisible());
    EXPECT_EQ(GUiSystem::Modal(), m_pDialog);
    EXPECT_EQ(GUiSystem::Focus(), m_pDialog->GetEdit());
    // OK does not correct the number: 5 is above 3, so the board gets a warning and the request
    // stays open.
    EXPECT_EQ(1, m_pDialog->OnLClick(m_pDialog->GetOK()));
    EXPECT_EQ(m_Calls, (Calls{"board Over to max number (0)"}));
    EXPECT_EQ("5", Field());
    EXPECT_TRUE(m_pDialog->IsVisible());
    m_Calls.clear();
    // Key 13 is Enter. It clamps 5 to 3, answers, then the dialog is hidden with its modal hold
    // and callback gone.
    EXPECT_EQ(1, m_pDialog->OnKeyDown(13));
    EXPECT_EQ(m_Calls, (Calls{"r ok 3 no drag"}));
    EXPECT_FALSE(m_pDialog->IsVisible());
    EXPECT_EQ(nullptr, GUiSystem::Modal());
    EXPECT_EQ(nullptr, m_pDialog->GetCallBack());
}

TEST_F(NumberDialogTest, AnEmptyFieldReadsAsZero)
{
    Requester r(m_Calls, "r");
    struct Case
    {
        int iMin;
        Calls calls;
    } kCases[] = {{1, {"board Over to min number (0)"}}, {0, {"r ok 0 no drag"}}};
    // Both rows read the empty field as 0. With a minimum of 1 that is too low and warns; with a
    // minimum of 0 it is a valid answer.
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.iMin);
        m_Calls.clear();
        m_pDialog->ShowDialog(0, TRUE, &r, nullptr);
        m_pDialog->SetRange(c.iMin, 5);
        SetField("");
        m_pDialog->OnLClick(m_pDialog->GetOK());
        // Compared before CloseUi, and the log is cleared at the start of each pass, so nothing
        // that closing may report gets into the comparison.
        EXPECT_EQ(c.calls, m_Calls);
        // Enter needs a character in the field.
        SetField("");
        EXPECT_EQ(0, m_pDialog->OnKeyDown(13));
        m_pDialog->CloseUi();
    }
}

TEST_F(NumberDialogTest, TheStepKeysStayInsideTheRange)
{
    Requester r(m_Calls, "r");
    m_pDialog->ShowDialog(0, TRUE, &r, nullptr);
    struct Case
    {
        const char* pField;
        int iMin, iMax;
        GUiTouch* pKey;
        const char* pAfter;
    } kCases[] = {
        {"7", 0, 3, m_pDialog->GetDown(), "3"}, {"2", 0, 3, m_pDialog->GetDown(), "1"},
        {"0", 0, 3, m_pDialog->GetDown(), "0"}, {"0", 1, 3, m_pDialog->GetUp(), "1"},
        {"2", 1, 3, m_pDialog->GetUp(), "3"},   {"3", 1, 3, m_pDialog->GetUp(), "3"},
        {"2", 0, 0, m_pDialog->GetOne(), "1"},  {"2", 0, 9, m_pDialog->GetMax(), "9"},
    };
    // The step comes first and the clamp second: 7 with a maximum of 3 goes down to 6 and is then
    // cut to 3, not to 2. In the same way 0 with a minimum of 1 goes up to 1, and 3 at its maximum
    // stays 3.
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(std::string(c.pField) + " -> " + c.pAfter);
        m_pDialog->SetRange(c.iMin, c.iMax);
        SetField(c.pField);
        EXPECT_EQ(0, m_pDialog->OnLClick(c.pKey));
        EXPECT_EQ(c.pAfter, Field());
    }
    EXPECT_TRUE(m_Calls.empty());
}

TEST_F(NumberDialogTest, ANumberBeyondThirtyTwoBitsIsRefusedOnOKAndClampedOnEnter)
{
    Requester r(m_Calls, "r");
    struct Case
    {
        const char* pField;
        int iMin, iMax;
        const char* pOK;
        const char* pEnter;
        const char* pUp;
    } kCases[] = {
        // 4294967297 would wrap to 1, inside the range.
        {"4294967297", 0, 5, "board Over to max number (0)", "r ok 5 no drag", "5"},
        {"18446744073709551617", 0, 5, "board Over to max number (0)", "r ok 5 no drag", "5"},
        {"-4294967295", -3, 5, "board Over to min number (0)", "r fail", "-3"},
        {"2147483647", 0, 2147483647, "r ok 2147483647 no drag", "r ok 2147483647 no drag", "2147483647"},
    };
    // Each row tries OK, Enter and the up key on the same text. 18446744073709551617 is 2^64 + 1
    // and would wrap to 1 even in 64 bits; -4294967295 would wrap to 1 in 32. Enter clamps that
    // last one to -3, and a negative result is answered as a fail. 2147483647 is the largest int,
    // so the up key must not overflow past it.
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.pField);
        m_Calls.clear();
        m_pDialog->ShowDialog(0, TRUE, &r, nullptr);
        m_pDialog->SetRange(c.iMin, c.iMax);
        SetField(c.pField);
        m_pDialog->OnLClick(m_pDialog->GetOK());
        // Fatal, so that the next line never indexes an empty log.
        ASSERT_EQ(1u, m_Calls.size());
        EXPECT_EQ(c.pOK, m_Calls[0]);
        // Shown again for each key because an accepted OK, as in the last row, has already closed
        // the dialog.
        m_pDialog->ShowDialog(0, TRUE, &r, nullptr);
        m_pDialog->SetRange(c.iMin, c.iMax);
        SetField(c.pField);
        // Cleared only after the dialog is set up, so that just Enter's answer is compared.
        m_Calls.clear();
        EXPECT_EQ(1, m_pDialog->OnKeyDown(13));
        EXPECT_EQ((Calls{c.pEnter}), m_Calls);
        m_pDialog->ShowDialog(0, TRUE, &r, nullptr);
        m_pDialog->SetRange(c.iMin, c.iMax);
        SetField(c.pField);
        m_pDialog->OnLClick(m_pDialog->GetUp());
        EXPECT_EQ(c.pUp, Field());
        m_pDialog->CloseUi();
    }
}

TEST_F(NumberDialogTest, TheFieldTakesEightDigitsAndNothingElse)
{
    Requester r(m_Calls, "r");
    m_pDialog->ShowDialog(0, TRUE, &r, nullptr);
    SetField("");
    // The a is dropped without using up room; 1, 2 and 4 to 9 make eight characters, so the final
    // 0 is refused.
    Type("12a4567890");
    EXPECT_EQ("12456789", Field());
}

TEST_F(NumberDialogTest, EscAnswersFailOnceAndReleasesTheModalView)
{
    Requester r(m_Calls, "r");
    m_pDialog->ShowDialog(2, TRUE, &r, nullptr);
    // Key 27 is ESC.
    EXPECT_EQ(1, m_pDialog->OnKeyDown(27));
    EXPECT_EQ(m_Calls, (Calls{"r fail"}));
    EXPECT_EQ(nullptr, GUiSystem::Modal());
    EXPECT_FALSE(m_pDialog->IsVisible());
    // Closed, a second ESC and a click tell nobody.
    m_pDialog->OnKeyDown(27);
    // The click still returns 1 on a closed dialog, so only the unchanged log shows that nobody
    // was told.
    EXPECT_EQ(1, m_pDialog->OnLClick(m_pDialog->GetOK()));
    EXPECT_EQ(m_Calls, (Calls{"r fail"}));
    // Cancel and the cross close the same way.
    for (GUiTouch* p : {m_pDialog->GetCancel(), m_pDialog->GetClose()})
    {
        m_Calls.clear();
        m_pDialog->ShowDialog(2, TRUE, &r, nullptr);
        EXPECT_EQ(1, m_pDialog->OnLClick(p));
        EXPECT_EQ(m_Calls, (Calls{"r fail"}));
    }
}

TEST_F(NumberDialogTest, AReplacedRequestHearsCancelAndAnUndraggedOneGetsTheOlderCopy)
{
    Requester first(m_Calls, "first");
    Requester second(m_Calls, "second");
    const GUiDragInfo drag = DragOf(7);
    m_pDialog->ShowDialog(1, TRUE, &first, &drag);
    // The first request is still unanswered here, so its requester is told of the cancel before
    // the second takes over.
    m_pDialog->ShowDialog(1, TRUE, &second, nullptr);
    EXPECT_EQ(m_Calls, (Calls{"first cancel"}));
    // The replaced request took its copy along.
    m_pDialog->OnKeyDown(13);
    EXPECT_EQ(m_Calls, (Calls{"first cancel", "second ok 1 no drag"}));

    m_Calls.clear();
    // This time the first request is answered, not replaced. The copy of its drag stays in the
    // dialog, and the next request without a drag is answered with it, hence "drag 7" twice.
    m_pDialog->ShowDialog(2, TRUE, &first, &drag);
    m_pDialog->OnKeyDown(13);
    m_pDialog->ShowDialog(3, TRUE, &second, nullptr);
    m_pDialog->OnKeyDown(13);
    EXPECT_EQ(m_Calls, (Calls{"first ok 2 drag 7", "second ok 3 drag 7"}));
    // The requester gets the dialog's own copy, never the caller's object, and the dialog still
    // holds it after the answer.
    EXPECT_NE(&drag, second.m_pInfo);
    EXPECT_EQ(m_pDialog->GetDragInfo(), second.m_pInfo);
}

TEST_F(NumberDialogTest, ARequesterThatAsksAgainFromItsAnswerKeepsTheNewRequest)
{
    // Calls ShowDialog from inside OnNumOK, while the dialog is still handling the key that caused
    // the answer.
    class AskAgain : public Requester
    {
      public:
        AskAgain(Calls& calls, TCtUiNumberDialog* p) : Requester(calls, "again"), m_pDialog(p) {}
        void OnNumOK(int iValue, GUiDragInfo* pInfo) override
        {
            Requester::OnNumOK(iValue, pInfo);
            // Only the value 1 asks again, so an answer of 9 would end the chain. The pInfo passed
            // on is the dialog's own copy, so ShowDialog has to cope with a source that is its own
            // storage.
            if (iValue == 1)
                m_pDialog->ShowDialog(9, TRUE, this, pInfo);
        }
        TCtUiNumberDialog* m_pDialog;
    } again(m_Calls, m_pDialog);
    const GUiDragInfo drag = DragOf(4);
    m_pDialog->ShowDialog(1, TRUE, &again, &drag);
    // Whatever Enter clears for the old request must not touch the new one. A close running after
    // the callback would hide the dialog and drop the callback and modal view checked below.
    m_pDialog->OnKeyDown(13);
    // Open again for the same requester, its copy intact, without a cancel to itself.
    EXPECT_EQ(m_Calls, (Calls{"again ok 1 drag 4"}));
    EXPECT_EQ(&again, m_pDialog->GetCallBack());
    EXPECT_TRUE(m_pDialog->IsVisible());
    EXPECT_EQ(GUiSystem::Modal(), m_pDialog);
    EXPECT_EQ("9", Field());
    ASSERT_NE(nullptr, m_pDialog->GetDragInfo());
    EXPECT_EQ(4, m_pDialog->GetDragInfo()->m_aiUser[0]);
}

TEST_F(NumberDialogTest, AnOpenDialogDrawsItsPicturesAtItsPlace)
{
    Requester r(m_Calls, "r");
    m_pDialog->ShowDialog(1, TRUE, &r, nullptr);
    int iX = 0, iY = 0;
    SpritePosition(*m_pDialog, &iX, &iY);
    EXPECT_EQ((m_iWidth - 156) / 2, iX);
    EXPECT_EQ(200, iY);
    EXPECT_STREQ("uicmnbg00", m_pDialog->GetImageName().c_str());
    EXPECT_STREQ("uicmnbg90", m_pDialog->GetBG()->GetImageName().c_str());
    // A child's screen position is the dialog's place plus its own offset: 56 across, and 200 + 41
    // = 241 down.
    const GUiPoint ok = m_pDialog->GetOK()->ScreenPosition();
    EXPECT_EQ((m_iWidth - 156) / 2 + 56, ok.X());
    EXPECT_EQ(241, ok.Y());
}
