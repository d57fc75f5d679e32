/*
 * Checks the emotion bubble over a creature's head: which image it shows, where it stands, how
 * long it lasts and when it leaves the index of shown bubbles. The test bubbles replace the
 * world-to-screen step with a flat lens or a real 3D control, so positions can be worked out by
 * hand. ShowEmotion places a bubble and enters it under its creature's id; UpdateEMBubbles then
 * ages the entries and moves those that are flagged. That index and the refresh flags are static,
 * so the fixture clears the bubbles after each test, before the UI and the data go.
 */
#include "Brookfen/Ui/Social/TCtUiEmotion.h"

#include "Brookfen/Creature/TCtCreature.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnUniverse.h"
#include "support/EmotionRows.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

namespace
{
// A creature with an id and a head height that takes its bubble with it, as the game's creatures do.
class Feeler : public TCtCreature
{
  public:
    // The third bound is the height that the bubble doubles to find the head: feet at z 30 give 30
    // + 2 x 10 = 50.
    explicit Feeler(int iOID) : m_iOID(iOID) { m_fRealBound[2] = 10.0f; }
    // The creature owns the bubble given to it, so such a bubble must come from new and must not
    // be deleted by the test.
    ~Feeler() override { delete m_pEMBubble; }
    unsigned int CreatureOID() override { return (unsigned int)m_iOID; }
    int m_iOID;
};

// A bubble seen through a flat lens: screen x = 2 x + 100, screen y = 300 - z.
class LensBubble : public TCtUiEMBubble
{
  public:
    LensBubble(TCtCreature* pCreature, GUiView* pParent)
        : TCtUiEMBubble(GUiColor(255, 0, 255), TRUE, TRUE, pCreature, pParent)
    {
    }

  protected:
    BOOL _WorldToScreen(int& riX, int& riY, const float* pf) override
    {
        // World y plays no part, so a test can place creatures by x and z alone.
        riX = (int)(2.0f * pf[0]) + 100;
        riY = 300 - (int)pf[2];
        return TRUE;
    }
};

// A bubble seen through a game 3D control's own camera.
class ControlBubble : public TCtUiEMBubble
{
  public:
    ControlBubble(TCtCreature* pCreature, TCt3DControl& control)
        : TCtUiEMBubble(GUiColor(255, 0, 255), TRUE, TRUE, pCreature, nullptr), m_Control(control)
    {
    }

  protected:
    BOOL _WorldToScreen(int& riX, int& riY, const float* pf) override
    {
        m_Control.WorldToScreen(riX, riY, pf);
        return TRUE;
    }

  private:
    // Held by reference, so the control must outlive the bubble.
    TCt3DControl& m_Control;
};

class TCtUiEmotionTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        m_pSaved = g_pCommonData;
        g_pCommonData = &m_Data;
        // Five rows make 0-4 the valid emotion indices.
        qmtest::LoadEmotionRows(m_Data, 5, 5);
        m_pUi = new TCtGameUiSystem(nullptr, m_iWidth, m_iHeight);
    }
    void TearDown() override
    {
        // Runs while the UI, the parent of these bubbles, still exists, and keeps static entries
        // from reaching the next test.
        ClearEMBubbles();
        delete m_pUi;
        g_pCommonData = m_pSaved;
        UiFixture::TearDown();
    }
    LensBubble* Give(Feeler& creature)
    {
        auto* p = new LensBubble(&creature, m_pUi);
        // Ownership passes to the creature here; the pointer returned is good for as long as the
        // creature lives.
        creature.SetEMBubble(p);
        return p;
    }
    TCtCommonData m_Data;
    TCtCommonData* m_pSaved = nullptr;
    TCtGameUiSystem* m_pUi = nullptr;
};

TEST_F(TCtUiEmotionTest, AnEmotionShowsItsRowsImageOverTheHeadAndAnIndexWithoutRowShowsNothing)
{
    Feeler creature(5);
    creature.MoveTo(10.0f, 0.0f, 30.0f);
    LensBubble* p = Give(creature);
    EXPECT_FALSE(p->IsVisible()) << "hidden at creation";
    EXPECT_EQ(40, p->Width());
    EXPECT_EQ(40, p->Height());
    // One past the last row, a negative index and a far one: each must be refused with 0 and leave
    // no entry.
    for (int iIndex : {5, -1, 99})
    {
        SCOPED_TRACE(iIndex);
        EXPECT_EQ(0, p->ShowEmotion(iIndex));
        EXPECT_FALSE(p->IsVisible());
        EXPECT_EQ(0, TCtUiEMBubble::GetShownCount());
    }
    EXPECT_EQ(1, p->ShowEmotion(2));
    EXPECT_TRUE(p->IsVisible());
    EXPECT_FALSE(p->IsEnable()) << "the bubble takes no mouse input";
    // Row ids run one ahead of the index, so index 2 takes the image of row id 3.
    EXPECT_STREQ(qmtest::EmotionImage(2).c_str(), p->GetImageView()->GetImageName().c_str()) << "row id 3";
    EXPECT_EQ(1, p->GetImageView()->GetImageLoopType());
    EXPECT_TRUE(p->GetImageView()->IsTickRegistered());
    // Head at z 30 + 2 x 10: screen (120, 250), the bubble at (55, 220).
    EXPECT_EQ(GUiPoint(55, 220), p->Rect().TopLeft());
    // The 5 here is the creature's id, the key of the index, and not an emotion.
    EXPECT_EQ(p, TCtUiEMBubble::FindShown(5));
}

TEST_F(TCtUiEmotionTest, ABubbleLastsOneHundredFiftyStepsAndASecondEmotionRestartsIt)
{
    Feeler creature(5);
    LensBubble* p = Give(creature);
    p->ShowEmotion(0);
    // Fifty updates of 3 steps add up to exactly 150, the last count at which the bubble is still
    // visible.
    for (int i = 0; i < 50; ++i)
        UpdateEMBubbles(3);
    EXPECT_TRUE(p->IsVisible()) << "150 steps";
    UpdateEMBubbles(1);
    EXPECT_FALSE(p->IsVisible()) << "151 steps";
    EXPECT_EQ(0, TCtUiEMBubble::GetShownCount());

    p->ShowEmotion(0);
    UpdateEMBubbles(100);
    // The restart comes at 100 steps. Without it the next 100 would make 200, past the limit, and
    // the bubble would be gone.
    p->ShowEmotion(1);
    EXPECT_EQ(1, TCtUiEMBubble::GetShownCount()) << "one entry per creature";
    EXPECT_EQ(0, p->GetElapsed());
    UpdateEMBubbles(100);
    EXPECT_TRUE(p->IsVisible()) << "the second emotion started the time again";
    UpdateEMBubbles(51);
    EXPECT_FALSE(p->IsVisible());
}

TEST_F(TCtUiEmotionTest, AMovedCreatureIsFollowedInTheSameUpdateAndAViewChangeMovesEveryBubble)
{
    Feeler a(5), b(6);
    LensBubble* pA = Give(a);
    LensBubble* pB = Give(b);
    pA->ShowEmotion(0);
    pB->ShowEmotion(0);
    const GUiPoint start = pA->Rect().TopLeft();
    a.MoveTo(50.0f, 0.0f, 0.0f);
    b.MoveTo(50.0f, 0.0f, 0.0f);
    // Moving a creature does not move its bubble; the update acts on a flag, which spares the
    // projection for creatures that stand still.
    UpdateEMBubbles(1);
    EXPECT_EQ(start, pA->Rect().TopLeft()) << "nothing flagged";
    pA->SetUpdatePosition(1);
    UpdateEMBubbles(1);
    // The head at (50, 0, 20) lands on screen (200, 280); the bubble's corner is 65 left of it and
    // 30 above.
    EXPECT_EQ(GUiPoint(200 - 65, 280 - 30), pA->Rect().TopLeft());
    EXPECT_EQ(0, pA->GetUpdatePosition());
    EXPECT_EQ(start, pB->Rect().TopLeft()) << "only the flagged one";

    struct Case
    {
        const char* pWhat;
        void (*Raise)();
    };
    // These two flags belong to the class rather than to one bubble, so raising either must move
    // both bubbles though neither is flagged itself.
    const Case cases[] = {
        {"own player moved", [] { TCtUiEMBubble::SetRefresh(TRUE); }},
        {"camera changed", [] { *TCtUiEMBubble::CameraFlag() = 1; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pWhat);
        a.MoveTo(0.0f, 0.0f, 0.0f);
        b.MoveTo(10.0f, 0.0f, 0.0f);
        c.Raise();
        UpdateEMBubbles(1);
        EXPECT_EQ(GUiPoint(100 - 65, 280 - 30), pA->Rect().TopLeft());
        EXPECT_EQ(GUiPoint(120 - 65, 280 - 30), pB->Rect().TopLeft());
        // The update takes the flag down again, so later updates do not move the bubbles without
        // need.
        EXPECT_EQ(0, *TCtUiEMBubble::CameraFlag());
    }
}

TEST_F(TCtUiEmotionTest, HidingAllEmptiesTheIndexAndAResetOfTheUiDoesToo)
{
    Feeler a(5), b(6);
    LensBubble* pA = Give(a);
    LensBubble* pB = Give(b);
    pA->ShowEmotion(0);
    pB->ShowEmotion(1);
    EXPECT_EQ(2, TCtUiEMBubble::GetShownCount());
    HideAllEMBubbles();
    EXPECT_EQ(0, TCtUiEMBubble::GetShownCount());
    EXPECT_FALSE(pA->IsVisible());
    EXPECT_FALSE(pB->IsVisible());
    // Shown again first, so that the reset has an entry to remove.
    pB->ShowEmotion(1);
    m_pUi->ResetUI();
    EXPECT_EQ(0, TCtUiEMBubble::GetShownCount());
    UpdateEMBubbles(1);
    EXPECT_EQ(0, TCtUiEMBubble::GetShownCount());
}

TEST_F(TCtUiEmotionTest, ACreatureThatGoesWhileItsBubbleShowsLeavesNothingBehind)
{
    auto* pDying = new Feeler(5);
    Give(*pDying)->ShowEmotion(0);
    EXPECT_EQ(1, TCtUiEMBubble::GetShownCount());
    // The creature deletes its bubble while that is still indexed, and the bubble must take its
    // own entry out.
    delete pDying;
    EXPECT_EQ(0, TCtUiEMBubble::GetShownCount());
    // An entry left behind would point at freed memory, and these two calls would walk into it.
    UpdateEMBubbles(200);
    HideAllEMBubbles();

    // A respawned creature with the same id keeps its newer bubble when the old one goes.
    auto* pOld = new Feeler(7);
    Feeler respawned(7);
    Give(*pOld)->ShowEmotion(0);
    LensBubble* pNew = Give(respawned);
    // Both creatures have id 7, so this takes over the entry that the old bubble held.
    pNew->ShowEmotion(1);
    // The old bubble may remove the entry under its id just if it still points to itself;
    // otherwise the newer one would stay on screen and not age.
    delete pOld;
    EXPECT_EQ(pNew, TCtUiEMBubble::FindShown(7));
    UpdateEMBubbles(151);
    EXPECT_FALSE(pNew->IsVisible()) << "it still ages out";
    EXPECT_EQ(0, TCtUiEMBubble::GetShownCount());
}

TEST_F(TCtUiEmotionTest, ABubbleWithoutCreatureShowsButIsNeverIndexed)
{
    LensBubble loose(nullptr, m_pUi);
    // With no head to follow, ShowEmotion must leave the bubble where it was put.
    loose.MoveTo(7, 8);
    EXPECT_EQ(1, loose.ShowEmotion(3));
    EXPECT_TRUE(loose.IsVisible());
    EXPECT_EQ(GUiPoint(7, 8), loose.Rect().TopLeft());
    EXPECT_EQ(0, TCtUiEMBubble::GetShownCount());
}
} // namespace

namespace
{
TEST_F(TCtUiEmotionTest, TheBubbleStandsOverTheHeadAsTheGameCameraSeesIt)
{
    MSnUniverse universe(0);
    auto* pMe = new TCtMe;
    pMe->ParentNode(&universe);
    pMe->Show(TRUE);
    TCt3DControl control(800, 600);
    ASSERT_TRUE(control.SetPlayer(pMe));
    MSnDominator::RenderPreProcess(0);
    // The camera looks at the point 25 above the own player's feet: the screen centre.
    Feeler creature(5);
    creature.MoveTo(0.0f, 0.0f, 5.0f);
    creature.SetHitTestBound(14.0f, 8.0f, 10.0f);
    {
        // The bubble lives on the stack and is not handed to the creature, whose destructor would
        // otherwise delete it. The block ends it before the creature and the control.
        ControlBubble bubble(&creature, control);
        const float* pBound = creature.GetRealBound();
        // The same sum the bubble uses: feet at 5 plus twice the third bound. Projecting it
        // separately gives the expected corner.
        const float afHead[3] = {0.0f, 0.0f, 5.0f + 2.0f * pBound[2]};
        int iX = 0, iY = 0;
        control.WorldToScreen(iX, iY, afHead);
        ASSERT_NE(-999, iX);
        bubble.ShowEmotion(0);
        EXPECT_EQ(GUiPoint(iX - 65, iY - 30), bubble.Rect().TopLeft());
        int iCX = 0, iCY = 0;
        const float afCentre[3] = {0.0f, 0.0f, 25.0f};
        control.WorldToScreen(iCX, iCY, afCentre);
        // Half of 800 by 600, which confirms that the camera really looks at the point 25 above
        // the feet.
        EXPECT_EQ(400, iCX);
        EXPECT_EQ(300, iCY);
    }
    delete pMe;
}
} // namespace
