// The player context menu inside a real game stage against the test server in its own process: its
// party, friend and guild entries reach the server with the clicked player.
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Social/TCtGroupSystem.h"
#include "Brookfen/Social/TCtGuildSystem.h"
#include "Brookfen/Social/TGpGroupMsg.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Stage/TCtGameStageFactory.h"
#include "Brookfen/Ui/Social/TCtUiPopupMenu.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "support/StageServerFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace
{
// Both ids come back in the server's lines, as sender=5002 and player=7001; the second also has to
// match the regionplayer line of the scenario.
const int kOwnID = 5002;
const int kOtherID = 7001;

class MenuFactory : public TCtGameStageFactory
{
  public:
    TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override { return new qmtest::PlayersWithoutData(p); }
};

std::string Hex(const GUtString& s)
{
    std::string out;
    char buf[3];
    for (int i = 0; i < s.Length(); ++i)
    {
        // The cast keeps bytes above 127 right. Where char is signed, byte c4 would otherwise be
        // widened to ffffffc4 and cut to "ff" by the three-character buffer, which holds two
        // digits and the terminator.
        std::snprintf(buf, sizeof(buf), "%02x", (unsigned char)s.c_str()[i]);
        out += buf;
    }
    return out;
}

class PopupMenuNetTest : public qmtest::StageServerTest
{
  protected:
    void TearDown() override
    {
        // The stage is destroyed before the base fixture takes down the client it was running on.
        m_pStage.reset();
        StageServerTest::TearDown();
    }

    MenuFactory m_Factory;
    std::unique_ptr<TCtGameStage> m_pStage;
};
} // namespace

TEST_F(PopupMenuNetTest, ThePlayerMenuInvitesToThePartyAddsAFriendAndInvitesToTheGuild)
{
    // The guild line uses id 7, the value given to the own player below, and lists the member
    // Hero, the name put into the common data.
    const std::string sScenario = std::string(qmtest::kHeroScenarioHead) + "regionplayer 7001\n" +
                                  "guild 7 Oaks Hero 1 0 0\n";
    StartStage(sScenario.c_str(), &m_Factory);
    m_Data.m_iOID = kOwnID;
    m_Data.m_sName = "Hero";
    m_pStage = std::make_unique<TCtGameStage>(800, 600);
    ASSERT_FALSE(m_pStage->IsFailed());
    auto* pMe = new TCtMe;
    pMe->GetAppearanceAttrObj()->m_iPlayerOID = kOwnID;
    pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[6] = 7;
    ASSERT_TRUE(m_pStage->GetPlayerSystem()->SetMe(pMe));
    TCtGroupSystem* pGroups = m_pStage->GetGroupSystem();
    TCtGuildSystem* pGuilds = m_pStage->GetGuildSystem();
    // The menu is opened for the other player by id and its name is read from the player system,
    // so that player has to exist first.
    ASSERT_TRUE(RunUntil(m_pStage.get(),
                         [&]
                         {
                             return m_pStage->IsClientReady() &&
                                    m_pStage->GetPlayerSystem()->GetPlayer(kOtherID) != nullptr;
                         }))
        << ::testing::PrintToString(m_Seen);
    // The own party, led by the own player, as its update arrives.
    TGpMsgG2CUpdate party;
    party.m_Info.m_iGroupID = 4;
    party.m_Info.m_sName = "Wolves";
    party.m_Info.m_auMemberID[0] = kOwnID;
    party.m_Info.m_asMemberName[0] = "Hero";
    // The update is handed to the group system directly, without a stub, so the client has a party
    // while the server has sent none. The own player is in slot 0.
    pGroups->HandleMsg(&party, nullptr);
    pGuilds->AskGuildAllData();
    // The guild data comes from the server, so the own position is known only after this exchange.
    ASSERT_TRUE(RunUntil(m_pStage.get(), [&] { return pGuilds->GetPosition() <= 1; }))
        << ::testing::PrintToString(m_Seen);

    auto* pMenus = dynamic_cast<TCtUiPopupMenu*>(m_pStage->GetUISystem()->Get(TCTGAMEUISYSTEM_POPUP_MENU));
    ASSERT_NE(nullptr, pMenus);
    // The name is taken from the player system rather than written out, since the friend request
    // carries it and the server prints it in hex.
    const GUtString sName = m_pStage->GetPlayerSystem()->GetPlayer(kOtherID)->GetName();
    const struct
    {
        int iEntry;
        std::string sLine;
    } kCases[] = {
        {PU_ID_PC_GROUP_INVITE, "region recv 15231 sender=5002 player=7001"},
        {PU_ID_PC_ADD_FRIEND, "region recv 651 owner=5002 group=1 flag=1 name=" + Hex(sName)},
        {PU_ID_PC_GUILD_INVITE, "region recv 12683 first=0 target=7001"},
    };
    for (const auto& c : kCases)
    {
        // The menu is opened again for every entry, as each pass closes it at the end.
        pMenus->ShowPopupMenu(kOtherID, POPUP_PC, 200, 200);
        TCtUiPUMenuBase* pMenu = pMenus->GetMenu(POPUP_PC);
        ASSERT_NE(nullptr, pMenu);
        // The entry is looked up by its id, so the test does not depend on its place in the menu.
        // If it is not offered, the index stays -1 and the assertion prints the id.
        int iIndex = -1;
        for (int i = 0; i < pMenu->GetMenuItemCount(); ++i)
            if (pMenu->GetMenuItem(i)->ItemID == c.iEntry)
                iIndex = i;
        ASSERT_LE(0, iIndex) << c.iEntry;
        // The event carries the entry's touch object and zero coordinates, so the entry is chosen
        // by the object, not by a position on the screen.
        pMenu->OnItemClick(GUiEvent(GUIEVENT_TOUCH_UP, 0, 0, 0, 0, pMenu->GetMenuTouch(iIndex), pMenu));
        pMenu->Visible(FALSE, TRUE);
        ASSERT_TRUE(RunUntil(m_pStage.get(),
                             [&]
                             {
                                 // Only the start of a line is compared, so further fields may
                                 // follow. The server's lines pile up over the three passes, but
                                 // the expected starts differ, so an earlier line cannot satisfy a
                                 // later pass.
                                 for (const std::string& s : m_Seen)
                                     if (s.compare(0, c.sLine.size(), c.sLine) == 0)
                                         return true;
                                 return false;
                             }))
            << c.sLine << "\n"
            << ::testing::PrintToString(m_Seen);
    }
}
