// The pet avatar and the pet system over a stage without a scene: the own pet's following and idle
// states against an owner placed by the test, learned poses from a pet-table row, and the system's lists,
// handlers, requests, chat words and console commands.
#include "Brookfen/Creature/TCtPet.h"
#include "Brookfen/Creature/TCtPetSystem.h"

#include "Brookfen/Creature/TCtNPC.h"
#include "Brookfen/Creature/TPtPetTable.h"
#include "Brookfen/Ui/Social/TCtUiEmotion.h"
#include "Brookfen/Ui/Character/TCtUiPet.h"
#include "KLib/GDS/GDsApp.h"
#include "KLib/Math/GMhVector.h"
#include "support/EmotionRows.h"
#include "support/LogCapture.h"
#include "support/PetRows.h"
#include "support/StageFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace
{
// kMe is what both the test system and the test pets report as their own player, so a pet owned by
// kMe is the own pet and one owned by kOther is not. kCat is the single type in the pet table.
enum
{
    kMe = 0x100,
    kOther = 0x200,
    kCat = 12,
    kMyPet = 0x1A00001,
};

// The pet window as its callers see it: open or closed, and what it was told.
class RecPetWindow : public TCtUiPet
{
  public:
    BOOL m_bOpen = TRUE;
    bool IsOpened() override { return m_bOpen != FALSE; }
    // Only 0 or 1 is ever written here, so a test can store another number first and see from it
    // whether a call came.
    void NotifyCurrentPetEnable(bool bEnable) override { m_iCurrentPetEnable = bEnable ? 1 : 0; }
    void UpdateAttrBar() override { ++m_iAttrBarUpdates; }
    void UpdateLearnPose() override { ++m_iLearnPoseUpdates; }
    void Refresh() override { ++m_iRefreshes; }
    int m_iCurrentPetEnable = 0;
    int m_iAttrBarUpdates = 0;
    int m_iLearnPoseUpdates = 0;
    int m_iRefreshes = 0;
};

class TestPetSystem : public TCtPetSystem
{
  public:
    using TCtPetSystem::TCtPetSystem;
    // m_vSent keeps the type id of each request in sending order, and m_vLearnAsked adds the
    // record index for those that ask for a learned pose.
    std::vector<int> m_vSent;
    std::vector<int> m_vLearnAsked;
    TCtUiPet* m_pWindow = nullptr;

  protected:
    int _OwnOID() override { return kMe; }
    BOOL _Send(GUtMsg* pMsg) override
    {
        m_vSent.push_back(pMsg->GetTypeID());
        if (auto* p = dynamic_cast<TPtMsgPetAskPlayPose*>(pMsg))
            m_vLearnAsked.push_back(p->m_iLearnPoseIndex);
        return TRUE;
    }
    // Puts the pet straight onto the message's coordinates, as there is no scene to place it in.
    BOOL _PlacePet(TCtPet* pPet, const TPtMsgPetPosFace& msg) override
    {
        pPet->MoveTo(GMhVector(msg.m_afPos[0], msg.m_afPos[1], msg.m_afPos[2]));
        return TRUE;
    }
    // Defined further down because it builds TestPet and TestMyPet, which are declared after this
    // class.
    TCtPet* _NewPet(BOOL bMine) override;
    TCtUiPet* _PetWindow() override { return m_pWindow; }
};

// A pet whose owner, pet system and moves the test controls.
template <class Base> class TestPetT : public Base
{
  public:
    explicit TestPetT(int iOID = 0) : Base(iOID) {}
    // The creatures this pet can find by id. An id not entered here gives null, as if that
    // creature were not present.
    std::map<int, TCtCreature*> m_Creatures;
    TCtPetSystem* m_pSystem = nullptr;
    // Answers for whichever creature is asked about, so the owner counts as walking without being
    // moved.
    BOOL m_bOwnerMoving = FALSE;
    std::vector<GMhVector> m_vMoves;
    TCtUiPet* m_pWindow = nullptr;
    BOOL m_bNoPathFind = FALSE;
    SPathFindDataGroup* m_pSpaceData = nullptr;
    // The base is a template parameter, so the inherited member is found only through this->.
    TCtUiEMBubble* GetEMBubble() const { return this->m_pEMBubble; }

    // Records the goal and reports success without moving the pet, so its distance to the owner
    // stays as the test set it.
    int MoveThere(const float* pfDest, float, BOOL) override
    {
        m_vMoves.push_back(GMhVector(pfDest[0], pfDest[1], pfDest[2]));
        return 1;
    }

  protected:
    int _OwnOID() override { return kMe; }
    TCtCreature* _FindCreature(int iOID) override
    {
        auto it = m_Creatures.find(iOID);
        return it == m_Creatures.end() ? nullptr : it->second;
    }
    TCtPetSystem* _PetSystem() override { return m_pSystem; }
    MSnNode* _SceneSpace() override { return nullptr; }
    BOOL _IsMoving(TCtCreature*) override { return m_bOwnerMoving; }
    TCtUiPet* _PetWindow() override { return m_pWindow; }
    BOOL _NoPathFind() override { return m_bNoPathFind; }
    SPathFindDataGroup* _SpacePathFindData() override { return m_pSpaceData; }
};
using TestPet = TestPetT<TCtPet>;
using TestMyPet = TestPetT<TCtMyPet>;

// Only the own pet is given the window. The pet system and the creature map are not filled in
// here, so a test that needs them must set them on the created pet.
TCtPet* TestPetSystem::_NewPet(BOOL bMine)
{
    if (!bMine)
        return new TestPet();
    auto* p = new TestMyPet();
    p->m_pWindow = m_pWindow;
    return p;
}

class TCtPetTest : public testing::Test
{
  protected:
    TCtPetTest()
    {
        qmtest::RowWriter cat = qmtest::PetTableRow(kCat, "cat", 3);
        // The pose names are also the words that the chat test says, with sit as record 0, roll as
        // 1 and jump as 2. Only roll has an effect and a kind, so values seen after playing it
        // must come from its record.
        cat.Set("pose0.m_sName", "sit").Set("pose1.m_sName", "roll").Set("pose2.m_sName", "jump");
        cat.Set("pose1.m_sSFX", "roll_fx").Set("pose1.m_iPoseType", 1);
        g_pCommonData->m_pPetTable = qmtest::MakePetTable({cat});
        // With the owner at the origin, a pet's offset from the owner is also its position.
        m_Owner.MoveTo(GMhVector(0, 0, 0));
    }

    // The own pet, ready, following its owner, placed at owner + fR * right + fF * face.
    std::unique_ptr<TestMyPet> MyPet(float fR, float fF)
    {
        auto p = std::make_unique<TestMyPet>(kMyPet);
        p->MbID(kCat);
        p->SetMbOwner(kMe);
        p->SetName("Tom");
        p->m_Creatures[kMe] = &m_Owner;
        p->m_pSystem = &m_System;
        // Type and owner must be set before this call: the type is looked up in the pet table and
        // the owner decides whether the pet follows. The pet is moved afterwards to its starting
        // point.
        p->OnReceiveCompleteData();
        const float* pF = m_Owner.Face();
        const float* pR = m_Owner.Right();
        // The offset is built from the owner's own right and face vectors, so right 60 and face 1
        // mean the same spot relative to the owner whichever way it is turned.
        p->MoveTo(GMhVector(fR * pR[0] + fF * pF[0], fR * pR[1] + fF * pF[1], 0));
        return p;
    }
    GMhVector OwnerPoint(float fR, float fF)
    {
        const float* pF = m_Owner.Face();
        const float* pR = m_Owner.Right();
        return GMhVector(fR * pR[0] + fF * pF[0], fR * pR[1] + fF * pF[1], 0);
    }

    TCtGameUiSystem m_Ui{nullptr, 800, 600};
    qmtest::StageOverUi m_Stage{m_Ui};
    GDsApp m_App{FALSE, 30};
    TestPetSystem m_System{&m_App};
    // Any creature can be the owner as far as following goes, so an NPC takes the player's place.
    TCtNPC m_Owner{0x1800001, 1, FALSE};
};

// Compares x and y only, with a small tolerance because both points come from scaled direction
// vectors.
void ExpectNear(const GMhVector& a, const GMhVector& b)
{
    EXPECT_NEAR(a[0], b[0], 0.01f);
    EXPECT_NEAR(a[1], b[1], 0.01f);
}
} // namespace

TEST_F(TCtPetTest, SetUpMakesTheOwnPetReadyAndFollowing)
{
    auto p = MyPet(0, 40);
    EXPECT_TRUE(p->IsReady());
    EXPECT_FALSE(p->IsShow());
    EXPECT_TRUE(p->IsEnableFollow());
    EXPECT_NE(nullptr, p->GetSimMoveObj());
    EXPECT_EQ(0, p->IsAttackable());
    // Another player's pet has no follow object.
    TestPet other(0x1A00002);
    other.MbID(kCat);
    other.SetMbOwner(kOther);
    other.OnReceiveCompleteData();
    EXPECT_TRUE(other.IsReady());
    // Following belongs to the own pet, so another player's pet becomes ready without a follow
    // object.
    EXPECT_EQ(nullptr, other.GetFollow());
    EXPECT_FALSE(other.IsEnableFollow());
    // An unknown type is logged and never becomes ready.
    LogCapture log;
    TestPet stray(0x1A00003);
    stray.MbID(99);
    stray.OnReceiveCompleteData();
    EXPECT_TRUE(log.Saw("Pet type ID 99 is invalid"));
    EXPECT_FALSE(stray.IsReady());
    // An unknown type gets no move object either, so code handling such a pet must expect null.
    EXPECT_EQ(nullptr, stray.GetSimMoveObj());
}

TEST_F(TCtPetTest, FollowStepsByDistanceAndAngle)
{
    // fR and fF are where the pet starts, fToR and fToF where it should be sent, all relative to
    // the owner's right and face. The goal is not looked at when bMoves is false.
    struct Case
    {
        const char* pName;
        float fR, fF;
        bool bMoves;
        float fToR, fToF;
    };
    // A pet nearer than 30 stays, and so does one behind the owner, even at 60 to the side.
    // Otherwise it is sent to 30 ahead and 30 to its own side: -80 right goes to -30, and a pet
    // straight ahead goes to the right.
    const Case kCases[] = {
        {"29 ahead", 0, 29, false, 0, 0},
        {"29 behind", 0, -29, false, 0, 0},
        {"30 ahead", 0, 30, true, 30, 30},
        {"30 behind", 0, -30, false, 0, 0},
        {"60 right and a little behind", 60, -1, false, 0, 0},
        {"60 right and a little ahead", 60, 1, true, 30, 30},
        {"80 left and ahead", -80, 10, true, -30, 30},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.pName);
        // Each case takes a new pet, since the recorded moves add up.
        auto p = MyPet(c.fR, c.fF);
        const BOOL bMoved = p->FollowStep(&m_Owner);
        EXPECT_EQ(c.bMoves, bMoved != FALSE);
        if (c.bMoves)
        {
            ASSERT_EQ(1u, p->m_vMoves.size());
            ExpectNear(OwnerPoint(c.fToR, c.fToF), p->m_vMoves[0]);
        }
        else
            EXPECT_TRUE(p->m_vMoves.empty());
    }
}

TEST_F(TCtPetTest, FarPetWalksAtTwiceItsSpeed)
{
    auto p = MyPet(0, 600);
    p->SetMbSpeed(3.0f);
    // The step itself picks the speed from the distance: at 600 the 3.0 is doubled to 6.0, at 400
    // it stays 3.0.
    ASSERT_TRUE(p->FollowStep(&m_Owner));
    EXPECT_FLOAT_EQ(6.0f, p->GetMoveSpeed());
    auto q = MyPet(0, 400);
    q->SetMbSpeed(3.0f);
    ASSERT_TRUE(q->FollowStep(&m_Owner));
    EXPECT_FLOAT_EQ(3.0f, q->GetMoveSpeed());
    // The synchronised speed goes through 8 / 6.
    TMbPetAppAttrObj& a = *q->GetAppAttr();
    a.m_scfSpeed = 3.0f;
    // SetMbSpeed above was used as given, but a synchronised 3.0 becomes 3 * 8 / 6 = 4. The two
    // ways of setting the speed are not interchangeable.
    q->OnAppearanceAttrChanged(&a.m_scfSpeed);
    EXPECT_FLOAT_EQ(4.0f, q->GetMoveSpeed());
}

TEST_F(TCtPetTest, SixtyOneStillUpdatesMakeItIdleThenTheOwnerWalkingAwayWakesIt)
{
    // Forty behind the owner is a place where a follow step sends the pet nowhere, so each update
    // counts as a still one.
    auto p = MyPet(0, -40);
    for (int i = 0; i < 60; ++i)
        p->OnControl(1);
    EXPECT_TRUE(p->IsEnableFollow());
    EXPECT_TRUE(m_System.m_vSent.empty());
    // Sixty still updates change nothing; this one, the 61st, stops the following and sends a
    // single request.
    p->OnControl(1);
    EXPECT_FALSE(p->IsEnableFollow());
    EXPECT_EQ(std::vector<int>{13968}, m_System.m_vSent);

    // Idle: a still owner, or a moving one within 200, does nothing.
    p->m_Creatures[kMe] = &m_Owner;
    p->OnControl(1);
    p->m_bOwnerMoving = TRUE;
    // The owner now counts as moving, but the pet is only 40 away, so it stays idle.
    p->OnControl(1);
    EXPECT_FALSE(p->IsEnableFollow());
    // 201 is just over the limit of 200. Distance and a moving owner are both needed to wake the
    // pet.
    p->MoveTo(OwnerPoint(0, -201));
    p->OnControl(1);
    EXPECT_TRUE(p->IsEnableFollow());
    EXPECT_EQ((std::vector<int>{13968, 13969}), m_System.m_vSent);
    // Waking clears the count, so the pet needs a full run of still updates before it can idle
    // again.
    EXPECT_EQ(0, p->GetFollow()->GetIdleCount());
}

TEST_F(TCtPetTest, LearnedPoseOrderChangePlaysTheRecord)
{
    auto p = MyPet(0, 0);
    TMbPetAppAttrObj& a = *p->GetAppAttr();
    LogCapture log;
    // Order -1 plays nothing. It is logged under its title, and the single message shows that it
    // is not treated as out of range.
    a.m_sciLearnPlayPoseOrder = -1;
    p->OnAppearanceAttrChanged(&a.m_sciLearnPlayPoseOrder);
    bool bTitled = false;
    for (const LogCapture::Message& m : log.Messages())
        bTitled = bTitled || (m.sTitle == "PoseOrder change" && m.sText == "-1");
    EXPECT_TRUE(bTitled);
    EXPECT_EQ(1u, log.Messages().size());
    EXPECT_EQ(0, p->GetChangePoseArgu());
    a.m_sciLearnPlayPoseOrder = 7;
    p->OnAppearanceAttrChanged(&a.m_sciLearnPlayPoseOrder);
    EXPECT_TRUE(log.Saw("learn pose order 7 is out of range"));
    a.m_sciLearnPlayPoseOrder = 1;
    // Order 1 takes kind 1 and the effect from the roll record and sets pose 101. The learned pose
    // state then answers with that stored number.
    p->OnAppearanceAttrChanged(&a.m_sciLearnPlayPoseOrder);
    EXPECT_EQ(101, p->GetChangePoseArgu());
    EXPECT_EQ(1, p->GetChangePoseKind());
    EXPECT_STREQ("roll_fx", p->GetChangePoseSFX().c_str());
    EXPECT_EQ(101, p->GetPoseID(TCtPet::kLearnedPoseState, 0));
    // A null effect name clears the earlier roll_fx instead of leaving it to play with the new
    // pose.
    p->SetChangePoseArgu(5, 2, 0, nullptr);
    EXPECT_TRUE(p->GetChangePoseSFX().IsEmpty());
}

// ---------------------------------------------------------------------------------------------------------
// The system

TEST_F(TCtPetTest, TenAnnouncedAppearOneAnUpdateInIdOrder)
{
    // Announced from the highest id down, yet built from the lowest up, one for each update.
    for (int i = 9; i >= 0; --i)
        m_System.AddToCreateList(0x1A00100 + i, kOther);
    m_System.AddToCreateList(0x1A00100, kMe); // keeps its first owner
    for (int i = 0; i < 10; ++i)
    {
        m_System.OnFrameUpdate(1);
        EXPECT_EQ(i + 1, m_System.GetPetCount());
        ASSERT_NE(nullptr, m_System.GetPet(0x1A00100 + i));
        EXPECT_EQ(0x1A00100 + i, m_System.GetPet(0x1A00100 + i)->MbOID());
    }
    // Had the second announcement of 0x1A00100 changed its owner to kMe, that pet would be the own
    // one now.
    EXPECT_EQ(nullptr, m_System.GetMyPet());
    // In both lists in one update: deleted (nothing), then created.
    m_System.AddToDeleteList(0x1A00200);
    // The order of these two calls matters: a deletion after the creation would cancel it and
    // leave both lists empty.
    m_System.AddToCreateList(0x1A00200, kMe);
    m_System.OnFrameUpdate(1);
    ASSERT_NE(nullptr, m_System.GetPet(0x1A00200));
    EXPECT_EQ(m_System.GetPet(0x1A00200), m_System.GetMyPet());
    EXPECT_NE(nullptr, dynamic_cast<TCtMyPet*>(m_System.GetMyPet()));
}

TEST_F(TCtPetTest, ADeletionCancelsAQueuedCreationAndABuiltPetStillGoes)
{
    m_System.AddToCreateList(0x1A00300, kOther);
    m_System.OnFrameUpdate(1);
    ASSERT_NE(nullptr, m_System.GetPet(0x1A00300));
    // Entering and leaving between two updates: never built.
    m_System.AddToCreateList(0x1A00301, kOther);
    m_System.AddToDeleteList(0x1A00301);
    EXPECT_TRUE(m_System.GetCreateList().empty());
    EXPECT_TRUE(m_System.GetDeleteList().empty());
    // This pet is already built, so there is no queued creation to cancel and the id goes into the
    // delete list.
    m_System.AddToDeleteList(0x1A00300);
    m_System.OnFrameUpdate(1);
    m_System.OnFrameUpdate(1);
    EXPECT_EQ(0, m_System.GetPetCount());
}

TEST_F(TCtPetTest, KillingTheOwnPetBeforeItIsReadyClearsOnlyThePointer)
{
    TPtMsgUpdatePetInfoList list;
    TMbPetInfo info;
    info.SetDBID(55);
    info.SetHungerLevel(20);
    list.m_vList.push_back(info);
    m_System._OnUpdatePetInfoList(&list, nullptr);
    ASSERT_TRUE(m_System.IsPetInfoDataValid());
    // CreatePet builds the pet at once, without the list or an update.
    m_System.CreatePet(kMyPet, kMe);
    TCtPet* p = m_System.GetMyPet();
    ASSERT_NE(nullptr, p);
    // The pet shares id 55 with the info record but never receives complete data, so it is still
    // not ready when it is killed.
    p->SetDBID(55);
    p->SetHungerLevel(90);
    m_System.KillPet(kMyPet);
    EXPECT_EQ(nullptr, m_System.GetMyPet());
    EXPECT_EQ(nullptr, m_System.GetPet(kMyPet));
    // The live 90 is not copied: values of a pet that was never ready must not replace the
    // record's 20.
    EXPECT_EQ(20, m_System.GetPetInfoData(55)->GetHungerLevel());
    EXPECT_EQ(1, m_System.GetPetInfoDataNum());
    EXPECT_EQ(m_System.GetPetInfoData(55), m_System.GetPetInfoDataByOrder(0));
    EXPECT_EQ(nullptr, m_System.GetPetInfoDataByOrder(1));
}

TEST_F(TCtPetTest, LearnPoseSucceedCallsTheScriptWithThePet)
{
    std::vector<TCtPet*> vCalled;
    // The script hooks are shared by all pet systems and this one refers to a local vector, so it
    // has to be cleared before the test ends.
    TCtPetSystem::Scripts().onLearnPoseSucceed = [&](TCtPet* p) { vCalled.push_back(p); };
    m_System.CreatePet(0x1A00009, kOther);
    TPtMsgLearnPoseSucceed msg;
    msg.m_iOID = 0x1A00009;
    m_System._OnLearnPoseSucceed(&msg, nullptr);
    // No pet has this id, so the script is not called a second time.
    msg.m_iOID = 0x1A0000A;
    m_System._OnLearnPoseSucceed(&msg, nullptr);
    TCtPetSystem::Scripts().onLearnPoseSucceed = nullptr;
    EXPECT_EQ(std::vector<TCtPet*>{m_System.GetPet(0x1A00009)}, vCalled);
}

TEST_F(TCtPetTest, ChatWordsAskTheMatchingLearnedPose)
{
    std::vector<GUtString> vPraise;
    // The answer goes into rb, while the return value says only that the script ran.
    TCtPetSystem::Scripts().isPraise = [&](const GUtString& s, BOOL& rb)
    {
        vPraise.push_back(s);
        rb = s == GUtString("good");
        return TRUE;
    };
    m_System.CreatePet(kMyPet, kMe);
    TCtPet* p = m_System.GetMyPet();
    ASSERT_NE(nullptr, p);
    // Matching needs the type for the pose names and the pet's own name; the pet need not be
    // ready.
    p->MbID(kCat);
    p->SetName("Tom");
    m_System.OnHandleChatMessage("sit");
    m_System.OnHandleChatMessage("Tom sit");
    m_System.OnHandleChatMessage("Tom sit now");
    // Two of the four lines ask for record 0. Another pet's name, or an extra word after the pose,
    // asks for nothing.
    m_System.OnHandleChatMessage("Bob sit");
    EXPECT_EQ((std::vector<int>{0, 0}), m_System.m_vLearnAsked);
    // The second record needs experience in the first.
    m_System.OnHandleChatMessage("Tom roll");
    EXPECT_EQ(2u, m_System.m_vLearnAsked.size());
    // Experience in record 0 is what opens record 1, so the same words that were ignored a moment
    // ago now send a request.
    p->SetLearnPoseExp(0, 10);
    m_System.OnHandleChatMessage("Tom roll");
    EXPECT_EQ((std::vector<int>{0, 0, 1}), m_System.m_vLearnAsked);
    m_System.OnHandleChatMessage("good");
    m_System.OnHandleChatMessage("bad");
    TCtPetSystem::Scripts().isPraise = nullptr;
    // The script was asked about these two words only; the lines about poses never reached it.
    EXPECT_EQ(2u, vPraise.size());
    int iPraise = 0;
    // The praise is counted by its type id because m_vSent also holds the pose requests.
    for (int id : m_System.m_vSent)
        iPraise += id == 13973;
    EXPECT_EQ(1, iPraise);
}

TEST_F(TCtPetTest, ConsoleCommandsPrintTheirUsageAlone)
{
    GUtString sOut;
    EXPECT_EQ(1, m_System.OnParseCommand(0, GUtString("PETPLAYPOSE"), 0, nullptr, sOut));
    EXPECT_STREQ("/petplaypose iPoseID [iKind=0] [iParameter=0] [sSfxName]", sOut.c_str());
    EXPECT_EQ(1, m_System.OnParseCommand(0, GUtString("PETEMO"), 0, nullptr, sOut));
    EXPECT_STREQ("/petemo iID", sOut.c_str());
    // In the order of the usage text: pose 120, kind 1, parameter 0 and an effect name that is a
    // path.
    const GUtString aArgs[4] = {GUtString("120"), GUtString("1"), GUtString("0"), GUtString("../x")};
    // Without an own pet: handled, nothing done.
    EXPECT_EQ(1, m_System.OnParseCommand(0, GUtString("PETPLAYPOSE"), 4, aArgs, sOut));
    m_System.CreatePet(kMyPet, kMe);
    LogCapture log;
    EXPECT_EQ(1, m_System.OnParseCommand(0, GUtString("PETPLAYPOSE"), 4, aArgs, sOut));
    // A refused effect name does not stop the command: the pose is still set and the effect stays
    // empty.
    EXPECT_EQ(120, m_System.GetMyPet()->GetChangePoseArgu());
    EXPECT_TRUE(m_System.GetMyPet()->GetChangePoseSFX().IsEmpty());
    EXPECT_TRUE(log.Saw("effect name ../x refused"));
    EXPECT_EQ(0, m_System.OnParseCommand(0, GUtString("PETX"), 0, nullptr, sOut));
}

TEST_F(TCtPetTest, PositionMessageReEnablesTheOwnPetsFollowing)
{
    m_System.CreatePet(kMyPet, kMe);
    // The cast holds because _NewPet builds a TestMyPet for a pet owned by kMe.
    auto* p = static_cast<TestMyPet*>(m_System.GetMyPet());
    p->MbID(kCat);
    p->SetMbOwner(kMe);
    // Going idle sends a request through this pointer, and CreatePet does not set it on the test
    // pet.
    p->m_pSystem = &m_System;
    p->OnReceiveCompleteData();
    // Called directly in place of running 61 still updates.
    p->OnEnterIdle();
    EXPECT_FALSE(p->IsEnableFollow());
    TPtMsgPetPosFace msg;
    msg.m_iOID = kMyPet;
    msg.m_afPos[0] = 50.0f;
    // Besides placing the pet, the message ends its idling, so it follows again from the new
    // point.
    m_System._OnPetPosFace(&msg, nullptr);
    EXPECT_TRUE(p->IsEnableFollow());
    EXPECT_FLOAT_EQ(50.0f, p->Position()[0]);
}

TEST_F(TCtPetTest, KillingTheReadyOwnPetKeepsItsLastValuesInTheInfoRecord)
{
    TPtMsgUpdatePetInfoList list;
    TMbPetInfo info;
    info.SetDBID(55);
    info.SetHungerLevel(20);
    list.m_vList.push_back(info);
    m_System._OnUpdatePetInfoList(&list, nullptr);
    m_System.CreatePet(kMyPet, kMe);
    auto* p = static_cast<TestMyPet*>(m_System.GetMyPet());
    p->MbID(kCat);
    p->SetMbOwner(kMe);
    p->SetDBID(55);
    p->SetHungerLevel(90);
    p->SetLearnPoseExp(2, 33);
    // This is the difference from the pet killed before it was ready: once ready, its live values
    // are written back when it goes.
    p->OnReceiveCompleteData();
    ASSERT_TRUE(p->IsReady());
    m_System.AddToDeleteList(kMyPet);
    m_System.OnFrameUpdate(1);
    EXPECT_EQ(nullptr, m_System.GetMyPet());
    // The record was received with hunger 20 and no new list has come, so the 90 and the 33 can
    // only be from the pet.
    EXPECT_EQ(90, m_System.GetPetInfoData(55)->GetHungerLevel());
    EXPECT_EQ(33, m_System.GetPetInfoData(55)->GetLearnPoseExp(2));
}

TEST_F(TCtPetTest, OwnPetIsSetUpOnceBothDataObjectsAreComplete)
{
    TestMyPet mine(kMyPet);
    mine.MbID(kCat);
    mine.SetMbOwner(kMe);
    mine.m_Creatures[kMe] = &m_Owner;
    // For the own pet the appearance alone is not enough; set-up waits until the personal data is
    // complete as well.
    mine.GetAppAttr()->OnFirstTimeReceiveCompleteData();
    EXPECT_FALSE(mine.IsReady());
    mine.GetPerAttr()->OnFirstTimeReceiveCompleteData();
    EXPECT_TRUE(mine.IsReady());
    EXPECT_TRUE(mine.IsEnableFollow());
    // Another player's pet needs its appearance only.
    TestPet theirs(0x1A00002);
    theirs.MbID(kCat);
    theirs.SetMbOwner(kOther);
    theirs.GetAppAttr()->OnFirstTimeReceiveCompleteData();
    EXPECT_TRUE(theirs.IsReady());
}

TEST_F(TCtPetTest, ThePetWindowHearsOfTheOwnPet)
{
    RecPetWindow window;
    // Set before CreatePet, because _NewPet hands the pointer to the pet when it is built.
    m_System.m_pWindow = &window;
    // Set up: the window learns the pet is out.
    m_System.CreatePet(kMyPet, kMe);
    auto* p = static_cast<TestMyPet*>(m_System.GetMyPet());
    p->MbID(kCat);
    p->SetMbOwner(kMe);
    p->m_pSystem = &m_System;
    p->OnReceiveCompleteData();
    EXPECT_EQ(1, window.m_iCurrentPetEnable);

    // Personal changes: the four bars, the five learn-pose experiences, nothing else.
    TMbPetPerAttrObj& per = *p->GetPerAttr();
    // The changed element is recognised by its address, and the two numbers are the calls expected
    // on the window.
    struct Case
    {
        GScElement* pElement;
        int iBars, iPoses;
    };
    const Case kCases[] = {
        {&per.m_sciTP, 1, 0},           {&per.m_sciHungerLevel, 1, 0},     {&per.m_sciFamiliarization, 1, 0},
        {&per.m_sciHappiness, 1, 0},    {&per.m_sciLearnPoseExp[0], 0, 1}, {&per.m_sciLearnPoseExp[4], 0, 1},
        {&per.m_sciDBID, 0, 0},         {&per.m_scfHungerSpeedRate, 0, 0}, {&per.m_sciExtraAbility[1], 0, 0},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.pElement->GetIndex());
        // The counters add up over calls, so they are cleared for each case.
        window.m_iAttrBarUpdates = window.m_iLearnPoseUpdates = 0;
        p->OnPersonalAttrChanged(c.pElement);
        EXPECT_EQ(c.iBars, window.m_iAttrBarUpdates);
        EXPECT_EQ(c.iPoses, window.m_iLearnPoseUpdates);
    }
    // A closed window is left alone.
    window.m_bOpen = FALSE;
    window.m_iAttrBarUpdates = 0;
    p->OnPersonalAttrChanged(&per.m_sciTP);
    EXPECT_EQ(0, window.m_iAttrBarUpdates);
    // Even an empty list counts as an update: it refreshes the window when open and is ignored
    // when closed.
    TPtMsgUpdatePetInfoList list;
    m_System._OnUpdatePetInfoList(&list, nullptr);
    EXPECT_EQ(0, window.m_iRefreshes);
    window.m_bOpen = TRUE;
    m_System._OnUpdatePetInfoList(&list, nullptr);
    EXPECT_EQ(1, window.m_iRefreshes);

    // The ready own pet leaving tells the window; a pet that never got ready does not.
    m_System.KillPet(kMyPet);
    EXPECT_EQ(0, window.m_iCurrentPetEnable);
    // Neither 0 nor 1, so finding 7 afterwards proves that the window was not told anything.
    window.m_iCurrentPetEnable = 7;
    m_System.CreatePet(kMyPet, kMe);
    m_System.KillPet(kMyPet);
    EXPECT_EQ(7, window.m_iCurrentPetEnable);
    EXPECT_EQ(nullptr, m_System.GetMyPet());
    // Another player's pet says nothing to the window.
    TestPet other(0x1A00002);
    // Given the window directly, so the silence below is the pet's own choice and not a missing
    // pointer.
    other.m_pWindow = &window;
    other.MbID(kCat);
    other.SetMbOwner(kOther);
    other.OnReceiveCompleteData();
    EXPECT_EQ(7, window.m_iCurrentPetEnable);
}

TEST_F(TCtPetTest, EmotionBubbleNeedsAShownReadyPetAndTheOption)
{
    int& iSwitch = g_pCommonData->m_iaDisplaySwitch[TCtCommonData::DISPLAY_EM_BUBBLE];
    // The switch is global; it is put back before the first ASSERT that could end the test early.
    const int iSaved = iSwitch;
    iSwitch = 1;
    TestPet pet(0x1A00002);
    pet.MbID(kCat);
    pet.SetMbOwner(kOther);
    pet.ShowEMBubble(4);
    EXPECT_EQ(nullptr, pet.GetEMBubble()) << "not ready";
    pet.OnReceiveCompleteData();
    pet.ShowEMBubble(4);
    EXPECT_EQ(nullptr, pet.GetEMBubble()) << "hidden";
    // Shows the pet directly, so that only the option stands between it and its bubble.
    pet.ShowFlag(TRUE, TRUE, TRUE);
    iSwitch = 0;
    pet.ShowEMBubble(4);
    EXPECT_EQ(nullptr, pet.GetEMBubble()) << "EM_BUBBLE off";
    iSwitch = 1;
    TPtMsgPlayEmotion msg;
    msg.m_iOID = 0x1A00002;
    msg.m_iEmotion = 6;
    // The emotion rows are loaded before the one call that is expected to make a bubble.
    qmtest::LoadEmotionRows(*g_pCommonData, 0, 7);
    pet.ShowEMBubble(msg.m_iEmotion);
    iSwitch = iSaved;
    ASSERT_NE(nullptr, pet.GetEMBubble());
    EXPECT_EQ(6, pet.GetEMBubble()->GetEmotion());
    EXPECT_TRUE(pet.GetEMBubble()->IsVisible());
    // While the pet walks its bubble is moved with it.
    pet.EnableAutoShowHide(FALSE);
    pet.OnControl(1);
    // A standing pet leaves its bubble where it is; after StartMove the next update moves it once.
    EXPECT_EQ(0, pet.GetEMBubble()->GetUpdatePosition());
    pet.StartMove();
    pet.OnControl(1);
    EXPECT_EQ(1, pet.GetEMBubble()->GetUpdatePosition());
}

TEST_F(TCtPetTest, OwnPlayersNoPathFindFlagKeepsThePetOffPathFinding)
{
    // Declared before the pet, which keeps a pointer to it, so that it is destroyed after the pet.
    SPathFindDataGroupEx data(FALSE, FALSE);
    auto p = MyPet(0, 40);
    p->m_pSpaceData = &data;
    EXPECT_TRUE(p->IsPathFind());
    // A space change takes the new space's data and keeps path finding while it follows.
    p->OnPostParentSpaceChange(nullptr);
    EXPECT_EQ(&data, p->GetPathFindData());
    EXPECT_TRUE(p->IsPathFind());
    // Idling switches path finding off, and a space change must not bring it back while the pet is
    // not following.
    p->OnEnterIdle();
    EXPECT_FALSE(p->IsPathFind());
    p->OnPostParentSpaceChange(nullptr);
    EXPECT_FALSE(p->IsPathFind());
    // With the flag set neither following again nor a space change switches it on.
    p->m_bNoPathFind = TRUE;
    // The space now offers null, so a pet that still holds &data afterwards did not take the
    // space's data.
    p->m_pSpaceData = nullptr;
    p->EnableFollow(TRUE);
    EXPECT_TRUE(p->IsEnableFollow());
    EXPECT_FALSE(p->IsPathFind());
    p->OnPostParentSpaceChange(nullptr);
    EXPECT_FALSE(p->IsPathFind());
    EXPECT_EQ(&data, p->GetPathFindData()) << "the flag leaves the data alone";
    // Without an own player the flag counts as not set.
    TCtMyPet plain(0x1A00004);
    // This pet uses the real look-ups, and the stage has no player system for them to ask.
    EXPECT_EQ(nullptr, TCtGameStage::GameStage()->GetPlayerSystem());
    plain.MbID(kCat);
    // Without the test override the own id is the one in the common data, so kMe would not make
    // this pet the own one.
    plain.SetMbOwner(g_pCommonData->m_iOID);
    plain.OnReceiveCompleteData();
    EXPECT_TRUE(plain.IsEnableFollow());
    EXPECT_TRUE(plain.IsPathFind());
}

