#pragma once
// The game stage's real screens over the recording render device, with real player, item and PK systems:
// what the systems send is kept as link payloads, the stage's messages as "type text" lines, and the
// screen size is the given one for the screens that centre themselves on it.
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Fight/TCtPKSystem.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Social/TCtGroupSystem.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "support/StageFixtures.h"
#include "support/TestMessages.h"
#include "support/UiFixtures.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qmtest
{
using Payloads = std::vector<std::vector<unsigned char>>;

class SentPlayerSystem : public TCtPlayerSystem
{
  public:
    SentPlayerSystem(GDsApp* pApp, Payloads& sent) : TCtPlayerSystem(pApp), m_Sent(sent) {}

  protected:
    BOOL _Send(GUtMsg* pMsg, GDsStub*) override
    {
        m_Sent.push_back(WriteLinkPayload(*pMsg));
        return TRUE;
    }

  private:
    Payloads& m_Sent;
};

// A system whose requests go to the list instead of the link.
template <class TSystem> class SentSystem : public TSystem
{
  public:
    SentSystem(GDsApp* pApp, Payloads& sent) : TSystem(pApp), m_Sent(sent) {}

  protected:
    BOOL _Send(GUtMsg* pMsg) override
    {
        m_Sent.push_back(WriteLinkPayload(*pMsg));
        return TRUE;
    }

  private:
    Payloads& m_Sent;
};
using SentPKSystem = SentSystem<TCtPKSystem>;

class ScreenStageFactory : public NullStageFactory
{
  public:
    TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override
    {
        return m_pPlayers = new SentPlayerSystem(p, m_Sent);
    }
    TCtItemSystem* CreateItemSystem(TCtClient* p) override { return m_pItems = new TCtItemSystem(p); }
    TCtPKSystem* CreatePKSystem(TCtClient* p) override { return new SentPKSystem(p, m_Sent); }
    TCtFightingSystem* CreateFightingSystem(TCtClient* p) override
    {
        return m_bFighting ? new TCtFightingSystem(p) : nullptr;
    }
    // A real party system when the test asks for one before the stage is built.
    TCtGroupSystem* CreateGroupSystem(TCtClient* p) override
    {
        return m_bGroups ? (m_pGroups = new TCtGroupSystem(p)) : nullptr;
    }
    // A friends system when the test gives one; the stage owns it.
    TCtIMSystem* CreateIMSystem(TCtClient* p) override { return m_MakeIM ? m_MakeIM(p) : nullptr; }

    Payloads m_Sent;
    // A real fighting system too, when set before the stage is built.
    bool m_bFighting = false;
    bool m_bGroups = false;
    TCtGroupSystem* m_pGroups = nullptr;
    TCtPlayerSystem* m_pPlayers = nullptr;
    TCtItemSystem* m_pItems = nullptr;
    std::function<TCtIMSystem*(TCtClient*)> m_MakeIM;
};

class MessageUiSystem : public TCtGameUiSystem
{
  public:
    MessageUiSystem(int iWidth, int iHeight) : TCtGameUiSystem(nullptr, iWidth, iHeight) {}
    int AddMessage(const GUtString& s, int iType) override
    {
        m_Messages.push_back(std::to_string(iType) + " " + s.c_str());
        return 1;
    }
    std::vector<std::string> m_Messages;
    // Screens built by the test in place of the table's row.
    std::map<int, std::function<TCtUiBase*(TCtGameUiSystem*)>> m_Makers;

  protected:
    TCtUiBase* CreateScreen(int iId, int iWidth, int iHeight) override
    {
        auto it = m_Makers.find(iId);
        return it != m_Makers.end() ? it->second(this) : TCtGameUiSystem::CreateScreen(iId, iWidth, iHeight);
    }
};

// The screens over a stage that the factory fills; the factory offers the player system as m_pPlayers.
template <class TFactory> class ScreenStageTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        m_iWidth = 1024;
        m_iHeight = 768;
        UiFixture::SetUp();
        g_iResolutionX = m_iWidth;
        g_iResolutionY = m_iHeight;
        m_pUi = std::make_unique<MessageUiSystem>(m_iWidth, m_iHeight);
        m_pStage = std::make_unique<StageOverUi>(*m_pUi, &StageFactory());
        BeforeScreens();
        m_pUi->CreateAllUI(0);
        m_pUi->CreateAllUI(1);
    }
    void TearDown() override
    {
        m_pStage.reset();
        m_pUi.reset();
        g_iResolutionX = m_iSavedX;
        g_iResolutionY = m_iSavedY;
        UiFixture::TearDown();
    }
    virtual void BeforeScreens() {}
    // The factory the stage is built with.
    virtual ScreenStageFactory& StageFactory() { return m_Factory; }
    template <class T> T* Screen(int iID) { return dynamic_cast<T*>(m_pUi->Get(iID)); }
    // The own player with basic attributes 1 to 6 and the reset points given.
    TCtMe* AddMe(int iOID, const std::vector<int>& attrs, int iResetPoints)
    {
        auto* pMe = new TCtMe();
        pMe->GetAppearanceAttrObj()->m_iPlayerOID = iOID;
        pMe->GetAppearanceAttrObj()->m_sCharName = GUtString("Hero");
        for (size_t i = 0; i < attrs.size(); ++i)
            pMe->GetPersonalAttrObj()->m_iBasicAttr[i + 1] = attrs[i];
        pMe->GetPersonalAttrObj()->m_iPerValue2 = iResetPoints;
        StageFactory().m_pPlayers->SetMe(pMe);
        m_pStage->Data().m_iOID = iOID;
        return pMe;
    }
    // A left click on the child as the window's click dispatch delivers it.
    static int Click(TCtUiBase& screen, GUiObject* pChild) { return screen.OnLClick(pChild); }

    TFactory m_Factory;
    std::unique_ptr<MessageUiSystem> m_pUi;
    std::unique_ptr<StageOverUi> m_pStage;
    int m_iSavedX = g_iResolutionX;
    int m_iSavedY = g_iResolutionY;
};

class CharacterScreenTest : public ScreenStageTest<ScreenStageFactory>
{
};
} // namespace qmtest
