/*
 * Lets a test drive the trade and shop screens with no link behind them. What the trade system
 * would send is turned into payloads by WriteLinkPayload and gathered in the factory's m_Sent,
 * where CountSent and LastSent read it back by message type. Answers take the other way: a test
 * fills a message and passes it to Handle. The screens come from makers that wrap them in
 * Controlled, so they share the fixture's one 3D control, and the skill system finds them through
 * its host.
 */
#pragma once
// The trade and shop screens inside the game stage's real screens, with real trade, skill, item and player
// systems and a real 3D control: what the trade and skill systems send is kept as link payloads, item rows
// are the test's own, and the own player's money and backpack are set field by field.
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Fight/TCtSkillSystem.h"
#include "Brookfen/Item/TCtTradeSystem.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Ui/Hud/TCtUiNumberDialog.h"
#include "Brookfen/Ui/Trade/TCtUiShop.h"
#include "Brookfen/Ui/Trade/TCtUiTradeNPC.h"
#include "Brookfen/Ui/Trade/TCtUiTradePC.h"
#include "KLib/UI/GUiEdit.h"
#include "KLib/UI/GUiText.h"
#include "KLib/Utility/GUtTable.h"
#include "support/SkillFixtures.h"
#include "support/CharacterScreenFixtures.h"
#include "support/ItemRows.h"
#include "support/RowWriter.h"

#include <memory>
#include <string>
#include <vector>

namespace qmtest
{
// The trade system with every request kept and the NPC it trades with always known.
class SentTradeSystem : public TCtTradeSystem
{
  public:
    // The list belongs to the caller and is held by reference, so it must outlive this system.
    SentTradeSystem(GDsApp* pApp, Payloads& sent) : TCtTradeSystem(pApp), m_Sent(sent) {}
    void Handle(GUtMsg& m) { _M__HandleMsg(&m, nullptr); }

  protected:
    BOOL _HasStub() override { return TRUE; }
    // TRUE tells the caller that the request went out, so the code after a successful send runs as
    // well.
    BOOL _Send(GUtMsg* pMsg) override
    {
        m_Sent.push_back(WriteLinkPayload(*pMsg));
        return TRUE;
    }
    // Succeeds for any id, but gives a name and no creature: what is tested here runs with
    // pCreature null.
    BOOL _FindNPC(int, TCtCreature*& pCreature, GUtString& sName) override
    {
        pCreature = nullptr;
        sName = "Smith";
        return TRUE;
    }
    BOOL _FindPlayer(int, GUtString& sName) override
    {
        sName = "Bea";
        return TRUE;
    }

  private:
    Payloads& m_Sent;
};

// The skill system's host over the stage's screens and player system; its requests and lines are kept.
class TradeSkillHost : public FakeSkillHost
{
  public:
    explicit TradeSkillHost(TCtGameUiSystem& ui) : m_Ui(ui) {}
    // Gives 0 as long as no common data exists.
    int GetOwnObjectID() override { return g_pCommonData ? g_pCommonData->m_iOID : 0; }
    TPrPlayer* FindScenePlayer(int iOID) override
    {
        TCtGameStage* pStage = TCtGameStage::GameStage();
        TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
        return pPlayers ? pPlayers->GetPlayer(iOID) : nullptr;
    }
    // A screen that is absent or of another class comes back as null from the cast.
    TCtUiShop* GetShopScreen() override { return dynamic_cast<TCtUiShop*>(m_Ui.Get(TCtUiShop::kScreenID)); }
    TCtUiTradeNPC* GetTradeScreen() override
    {
        return dynamic_cast<TCtUiTradeNPC*>(m_Ui.Get(TCtUiTradeNPC::kScreenID));
    }

  private:
    TCtGameUiSystem& m_Ui;
};

// A screen whose 3D control is the test's.
template <class T> class Controlled : public T
{
  public:
    // The base is constructed before m_Control is bound, and a virtual call made inside T's
    // constructor does not reach the override below. The test's control is therefore in use only
    // once construction is over.
    template <class... A> explicit Controlled(TCt3DControl& control, A... args) : T(args...), m_Control(control) {}

  protected:
    TCt3DControl* _3DControl() override { return &m_Control; }

  private:
    TCt3DControl& m_Control;
};

// Hands the stage a recording trade system and an ordinary skill system, and keeps a plain pointer
// to each so that the fixture can reach the very objects the stage was given.
class TradeStageFactory : public ScreenStageFactory
{
  public:
    TCtTradeSystem* CreateTradeSystem(TCtClient* p) override { return m_pTrade = new SentTradeSystem(p, m_Sent); }
    TCtSkillSystem* CreateSkillSystem(TCtClient* p) override { return m_pSkills = new TCtSkillSystem(p); }

    SentTradeSystem* m_pTrade = nullptr;
    TCtSkillSystem* m_pSkills = nullptr;
};

// Makers and item rows go in through BeforeScreens; the skill host and the own player follow after
// the base set-up, because they need the systems the factory has made by then.
class TradeScreenTest : public ScreenStageTest<TradeStageFactory>
{
  protected:
    enum
    {
        kOwnID = 5002,
        kHerb = 6001,  // 1 x 1, price 10, stacks of 20
        kCheap = 6002, // price 1
        kBig = 6003,   // 2 x 2
        kQuest = 6004,
        kBound = 6005,
        kMarket = 6006,
    };
    void BeforeScreens() override
    {
        // The makers capture the fixture, so the width and height are read when a screen is made
        // and not when the maker is stored.
        m_pUi->m_Makers[TCtUiTradeNPC::kScreenID] = [this](TCtGameUiSystem* p)
        { return new Controlled<TCtUiTradeNPC>(m_Control, m_iWidth, m_iHeight, static_cast<GUiView*>(p)); };
        m_pUi->m_Makers[TCtUiTradePC::kScreenID] = [this](TCtGameUiSystem* p)
        { return new Controlled<TCtUiTradePC>(m_Control, 100, 100, static_cast<GUiView*>(p)); };
        m_pUi->m_Makers[TCtUiShop::kScreenID] = [this](TCtGameUiSystem* p)
        { return new Controlled<TCtUiShop>(m_Control, 0, 0, FALSE, static_cast<GUiView*>(p)); };
        std::vector<RowWriter> rows = {
            Row(kHerb, "Herb", 10), Row(kCheap, "Twig", 1), Row(kBig, "Chest", 50).Set("m_iWidth", 2).Set("m_iHeight", 2),
            Row(kQuest, "Letter", 5).Set("m_iQuestItem", 1), Row(kBound, "Ring", 5).Set("m_iBinding", 1),
            Row(kMarket, "Gift", 5).Set("m_iMarket", 1),
        };
        // The table is loaded just below, so a test that needs further items must fill m_ExtraRows
        // before this point.
        for (const RowWriter& r : m_ExtraRows)
            rows.push_back(r);
        std::unique_ptr<GUtTableListData> pRows(MakeRowTable(0, rows));
        ASSERT_TRUE(m_pStage->Data().m_ItemTable.LoadTable(pRows.get()));
    }
    void SetUp() override
    {
        ScreenStageTest<TradeStageFactory>::SetUp();
        m_pSkillHost = std::make_unique<TradeSkillHost>(*m_pUi);
        if (m_Factory.m_pSkills)
            m_Factory.m_pSkills->SetHost(m_pSkillHost.get());
        // The same id goes into the player and into the stage's data, and Carry stamps it on its
        // records as owner, so the player, the stage and the backpack agree on who is meant.
        auto* pMe = new TCtMe();
        pMe->GetAppearanceAttrObj()->m_iPlayerOID = kOwnID;
        pMe->GetAppearanceAttrObj()->m_sCharName = GUtString("Hero");
        m_Factory.m_pPlayers->SetMe(pMe);
        m_pStage->Data().m_iOID = kOwnID;
        // Must be set before SetMoney, which writes through it.
        m_pMe = pMe;
        SetMoney(1000);
    }
    void TearDown() override
    {
        // The host is detached while the factory's skill system can still be reached, and is freed
        // only after the base tear-down, so the system is not left pointing to a dead host.
        if (m_Factory.m_pSkills)
            m_Factory.m_pSkills->SetHost(nullptr);
        ScreenStageTest<TradeStageFactory>::TearDown();
        m_pSkillHost.reset();
    }
    static RowWriter Row(int iItemNo, const char* pName, int iPrice)
    {
        // These are starting values that a caller can override by chaining further Set calls: the
        // Chest row begins as 1 x 1 and becomes 2 x 2.
        return ValidItem(iItemNo)
            .Set("m_sName", pName)
            .Set("m_iPart", 255)
            .Set("m_iWidth", 1)
            .Set("m_iHeight", 1)
            .Set("m_sIconName", "icon")
            .Set("m_iCost", iPrice)
            .Set("m_iMaxStacks", 20);
    }
    void SetMoney(int iMoney) { m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[7] = iMoney; }
    // A backpack record of the own player.
    TIsItemRecord& Carry(int iID, int iItemNo, int iCount, int iColumn = 0, int iRow = 0)
    {
        TIsItemRecord r;
        r.m_iOwnerOID = kOwnID;
        r.m_iUniqueID = iID;
        r.m_iItemNo = iItemNo;
        r.m_iCount = iCount;
        r.m_iEnduring = 10;
        r.m_iColumn = iColumn;
        r.m_iRow = iRow;
        m_Factory.m_pItems->GetInventory().push_back(r);
        // Refers to the record in the inventory and not to the local one, so a test can go on
        // changing fields after the call.
        return m_Factory.m_pItems->GetInventory().back();
    }
    // This and the accessors below dereference what they look up, so the screen or system must
    // exist when they are called.
    TCtUiTradeNPC& NPC() { return *Screen<TCtUiTradeNPC>(TCtUiTradeNPC::kScreenID); }
    TCtUiTradePC& PC() { return *Screen<TCtUiTradePC>(TCtUiTradePC::kScreenID); }
    TCtUiShop& Shop() { return *Screen<TCtUiShop>(TCtUiShop::kScreenID); }
    TCtUiAddShopItem& Entry() { return *Screen<TCtUiAddShopItem>(TCtUiAddShopItem::kScreenID); }
    SentTradeSystem& Trade() { return *m_Factory.m_pTrade; }
    TCtSkillSystem& Skills() { return *m_Factory.m_pSkills; }
    bool Locked(const char* pReason) const
    {
        return m_Control.GetLockReasons().count(GUtString(pReason)) == 1;
    }
    // The text "(none)" keeps a missing control apart from one whose text is empty.
    static std::string Text(const GUiText* p) { return p ? p->Text().c_str() : "(none)"; }
    // How many of what went out read as that message.
    template <class M> int CountSent() const
    {
        int n = 0;
        for (const auto& p : m_Factory.m_Sent)
        {
            // A new message for each payload keeps fields read from one out of the next. Payloads
            // with another type id are turned down by ReadLinkPayload and not counted.
            M m;
            n += ReadLinkPayload(m, p) ? 1 : 0;
        }
        return n;
    }
    template <class M> bool LastSent(M& m) const
    {
        // Looks at the newest payload only: if a different message went out afterwards, the result
        // is false and m keeps its values.
        return !m_Factory.m_Sent.empty() && ReadLinkPayload(m, m_Factory.m_Sent.back());
    }
    // The trade system's answer to an NPC trade request opens the NPC trade screen.
    void AcceptNpcTrade(int iTradeID, int iKind, int iListID = 0)
    {
        // The message goes straight to the trade system's handler. NPC 555 needs no creature
        // behind it, as _FindNPC accepts any id.
        TTdMsgAcceptNpcTrade m;
        m.m_iTradeID = iTradeID;
        m.m_iListID = iListID;
        m.m_iNpcOID = 555;
        m.m_iKind = iKind;
        Trade().Handle(m);
    }

    // The screens hold a reference to this control; as a fixture member it lives on past TearDown.
    TCt3DControl m_Control{800, 600};
    std::unique_ptr<TradeSkillHost> m_pSkillHost;
    std::vector<RowWriter> m_ExtraRows;
    TCtMe* m_pMe = nullptr;
};
} // namespace qmtest
