#pragma once
// The social screens over a stage with real player, party, friend, trade and guild systems: what they
// send is kept as (type id, link payload), the friend system talks to a recording host, and the own
// player and other avatars are the test's.
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Item/TCtTradeSystem.h"
#include "Brookfen/Social/Qm_GroupSystemCT.h"
#include "Brookfen/Social/TCtGroupSystem.h"
#include "Brookfen/Social/TCtGuildSystem.h"
#include "Brookfen/Social/TCtIMSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "support/CharacterScreenFixtures.h"
#include "support/IMFixtures.h"

#include <utility>

namespace qmtest
{
using SentMsgs = std::vector<std::pair<int, std::vector<unsigned char>>>;

// A system whose sends are kept; the seam's signature is the system's own.
template <class Base> class KeptSends : public Base
{
  public:
    KeptSends(GDsApp* pApp, SentMsgs& sent) : Base(pApp), m_Sent(sent) {}

  protected:
    BOOL _Send(GUtMsg* pMsg) override { return Keep(pMsg); }
    BOOL Keep(GUtMsg* pMsg)
    {
        m_Sent.push_back({pMsg->GetTypeID(), WriteLinkPayload(*pMsg)});
        return TRUE;
    }
    SentMsgs& m_Sent;
};

class KeptPlayerSends : public TCtPlayerSystem
{
  public:
    KeptPlayerSends(GDsApp* pApp, SentMsgs& sent) : TCtPlayerSystem(pApp), m_Sent(sent) {}

  protected:
    BOOL _Send(GUtMsg* pMsg, GDsStub*) override
    {
        m_Sent.push_back({pMsg->GetTypeID(), WriteLinkPayload(*pMsg)});
        return TRUE;
    }
    SentMsgs& m_Sent;
};

// The recruitment board's system asks for a stub before it sends; the kept sends stand for one.
class KeptRecruitSends : public KeptSends<Qm::CGroupSystemCT>
{
  public:
    using KeptSends<Qm::CGroupSystemCT>::KeptSends;

  protected:
    BOOL _HasStub() override { return TRUE; }
};

// Trade asks for a stub before it sends; the kept sends stand for one.
class KeptTradeSends : public KeptSends<TCtTradeSystem>
{
  public:
    using KeptSends<TCtTradeSystem>::KeptSends;

  protected:
    BOOL _HasStub() override { return TRUE; }
};

class SocialStageFactory : public ScreenStageFactory
{
  public:
    TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override { return m_pPlayers = new KeptPlayerSends(p, m_Msgs); }
    TCtGroupSystem* CreateGroupSystem(TCtClient* p) override
    {
        return m_pGroups = new KeptSends<TCtGroupSystem>(p, m_Msgs);
    }
    TCtTradeSystem* CreateTradeSystem(TCtClient* p) override
    {
        return m_pTrade = new KeptTradeSends(p, m_Msgs);
    }
    TCtGuildSystem* CreateGuildSystem(TCtClient* p) override
    {
        return m_pGuilds = new KeptSends<TCtGuildSystem>(p, m_Msgs);
    }
    TCtIMSystem* CreateIMSystem(TCtClient* p) override { return m_pIM = new TCtIMSystem(p); }
    Qm::CGroupSystemCT* CreateRecruitGroupSystem(TCtClient* p) override
    {
        return m_pRecruits = new KeptRecruitSends(p, m_Msgs);
    }

    SentMsgs m_Msgs;
    TCtGroupSystem* m_pGroups = nullptr;
    TCtTradeSystem* m_pTrade = nullptr;
    TCtGuildSystem* m_pGuilds = nullptr;
    TCtIMSystem* m_pIM = nullptr;
    Qm::CGroupSystemCT* m_pRecruits = nullptr;
};

class SocialScreenTest : public ScreenStageTest<SocialStageFactory>
{
    using Base = ScreenStageTest<SocialStageFactory>;

  protected:
    void SetUp() override
    {
        Base::SetUp();
        m_Factory.m_pIM->SetHost(&m_IMHost);
        m_Factory.m_pIM->BindScreens();
        m_Factory.m_pGroups->OnInitialize();
        m_Factory.m_pRecruits->OnInitialize();
    }
    TCtMe* AddMe(int iOID, const char* pName, int iGroup = 0)
    {
        auto* pMe = new TCtMe();
        pMe->GetAppearanceAttrObj()->m_iPlayerOID = iOID;
        pMe->GetAppearanceAttrObj()->m_sCharName = GUtString(pName);
        pMe->PrGroup(iGroup);
        m_Factory.m_pPlayers->SetMe(pMe);
        m_pStage->Data().m_iOID = iOID;
        return pMe;
    }
    TCtPlayer* AddPlayer(int iOID, const char* pName, int iGroup = 0)
    {
        auto* p = new TCtPlayer();
        p->GetAppearanceAttrObj()->m_iPlayerOID = iOID;
        p->GetAppearanceAttrObj()->m_sCharName = GUtString(pName);
        p->PrGroup(iGroup);
        m_Factory.m_pPlayers->AddPlayer(p);
        return p;
    }
    // The type ids sent since the last call, in order.
    std::vector<int> TakeSentIDs()
    {
        std::vector<int> out;
        for (const auto& m : m_Factory.m_Msgs)
            out.push_back(m.first);
        m_Factory.m_Msgs.clear();
        return out;
    }
    // The payload of the last message of that type.
    const std::vector<unsigned char>* LastSent(int iTypeID) const
    {
        for (auto it = m_Factory.m_Msgs.rbegin(); it != m_Factory.m_Msgs.rend(); ++it)
            if (it->first == iTypeID)
                return &it->second;
        return nullptr;
    }

    RecordingIMHost m_IMHost;
};
} // namespace qmtest
