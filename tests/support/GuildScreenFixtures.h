/*
 * Sets up a stage on which guild screens and guild systems work together, with the network
 * replaced by lists. GuildScreenFactory supplies guild systems whose sends go to two lists that
 * grow in step, one of payloads and one of type numbers. GuildScreenTest then plays both sides: it
 * feeds server messages in through Handle and reads what the client sent through SentTypes and
 * Sent. AddMe, Levels and Strings load the data the screens read and need the stage that SetUp
 * builds.
 */
#pragma once
// The guild screens inside the real game UI system and game stage, over the real guild system (its
// sends kept as payloads and type numbers), the common data's guild level table and the own player.
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Social/TCtGuildSystem.h"
#include "Brookfen/Social/TCtNGuildSystem.h"
#include "Brookfen/Social/TGdGuildMsg.h"
#include "Brookfen/Ui/Social/TCtUiGuildAidRate.h"
#include "Brookfen/Ui/Social/TCtUiGuildIconList.h"
#include "Brookfen/Ui/Social/TCtUiGuildInfo.h"
#include "Brookfen/Ui/Social/TCtUiGuildMember.h"
#include "KLib/Utility/GUtTable.h"
#include "support/CharacterScreenFixtures.h"
#include "support/RowWriter.h"
#include "support/TableFixtures.h"

#include <memory>
#include <string>
#include <vector>

namespace qmtest
{
class SentGuildSystem : public TCtGuildSystem
{
  public:
    SentGuildSystem(GDsApp* pApp, Payloads& sent, std::vector<int>& types)
        : TCtGuildSystem(pApp), m_Sent(sent), m_Types(types)
    {
    }

  protected:
    BOOL _Send(GUtMsg* pMsg) override
    {
        // Both lists get one entry per send, so index i in each means the same message. Adding to
        // only one would break that pairing for the sends after it.
        m_Sent.push_back(WriteLinkPayload(*pMsg));
        m_Types.push_back((int)pMsg->GetTypeID());
        return TRUE;
    }

  private:
    Payloads& m_Sent;
    std::vector<int>& m_Types;
};

// The second guild kind's system, its sends kept with the first kind's.
class SentNGuildSystem : public TCtNGuildSystem
{
  public:
    // Given the same two lists as the first kind's system, so the order of sends between the two
    // kinds can be seen.
    SentNGuildSystem(GDsApp* pApp, Payloads& sent, std::vector<int>& types)
        : TCtNGuildSystem(pApp), m_Sent(sent), m_Types(types)
    {
    }

  protected:
    BOOL _Send(GUtMsg* pMsg) override
    {
        m_Sent.push_back(WriteLinkPayload(*pMsg));
        m_Types.push_back((int)pMsg->GetTypeID());
        return TRUE;
    }

  private:
    Payloads& m_Sent;
    std::vector<int>& m_Types;
};

class GuildScreenFactory : public ScreenStageFactory
{
  public:
    TCtGuildSystem* CreateGuildSystem(TCtClient* p) override
    {
        // The pointer is also kept so the test can reach the system the stage uses. It holds only
        // as long as that system lives.
        return m_pGuilds = new SentGuildSystem(p, m_GuildSent, m_GuildTypes);
    }
    // The second kind's system only when the test asks for it before the stage is built.
    TCtNGuildSystem* CreateNGuildSystem(TCtClient* p) override
    {
        // Without the request the stage gets null and m_pNGuilds stays null.
        return m_bSecondKind ? (m_pNGuilds = new SentNGuildSystem(p, m_GuildSent, m_GuildTypes)) : nullptr;
    }
    Payloads m_GuildSent;
    std::vector<int> m_GuildTypes;
    TCtGuildSystem* m_pGuilds = nullptr;
    bool m_bSecondKind = false;
    TCtNGuildSystem* m_pNGuilds = nullptr;
};

class GuildScreenTest : public ScreenStageTest<GuildScreenFactory>
{
  protected:
    enum
    {
        // The object id AddMe gives the own player. The names ending in Attr are indexes into the
        // player's attribute array, not values.
        kMe = 100,
        kGuild = 77,
        kGuildAttr = 6,
        kSecondGuildAttr = 23,
        kAidRateAttr = 28,
    };
    void SetUp() override
    {
        ScreenStageTest::SetUp();
        // Guilds() dereferences this pointer, so a missing system has to stop the test here.
        ASSERT_NE(nullptr, m_Factory.m_pGuilds);
    }
    void TearDown() override
    {
        // The string table is global, so rows left in it would be seen by later tests.
        for (int i : m_Strings)
            g_GameStringTable.DeleteEntry(i);
        ScreenStageTest::TearDown();
    }

    TCtGuildSystem& Guilds() { return *m_Factory.m_pGuilds; }
    // The cast yields null for a screen of another class, so these ids must stay in line with the
    // classes the UI system creates for them.
    TCtUiGuildInfo& Info() { return *dynamic_cast<TCtUiGuildInfo*>(m_pUi->Get(15)); }
    TCtUiGuildMember& Member() { return *dynamic_cast<TCtUiGuildMember*>(m_pUi->Get(16)); }
    TCtUiGuildAidRate& AidRate() { return *dynamic_cast<TCtUiGuildAidRate*>(m_pUi->Get(90)); }
    TCtUiGuildIconList& IconList() { return *dynamic_cast<TCtUiGuildIconList*>(m_pUi->Get(91)); }

    // The own player in the guilds given.
    TCtMe* AddMe(int iGuild, int iSecondGuild = 0)
    {
        auto* pMe = new TCtMe();
        pMe->GetAppearanceAttrObj()->m_iPlayerOID = kMe;
        pMe->GetAppearanceAttrObj()->m_sCharName = GUtString("Hero");
        pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[kGuildAttr] = iGuild;
        pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[kSecondGuildAttr] = iSecondGuild;
        m_Factory.m_pPlayers->SetMe(pMe);
        // The stage's data holds the own id apart from the avatar, so both are set to the same
        // value.
        m_pStage->Data().m_iOID = kMe;
        return pMe;
    }
    // Guild level rows: level, need, then the eight rates.
    void Levels(const std::vector<std::vector<int>>& rows)
    {
        std::vector<RowWriter> writers;
        for (const std::vector<int>& r : rows)
        {
            RowWriter w(Keyed(11));
            // The first number is the row's id and the rest keep their index as column: {2, 500,
            // 10} gives id 2, "500" in column 1 and "10" in column 2. A row needs at least its
            // level.
            w.Id(r[0]);
            for (size_t c = 1; c < r.size(); ++c)
                w.Set((int)c, std::to_string(r[c]).c_str());
            writers.push_back(w);
        }
        std::unique_ptr<GUtTableListData> pRows(MakeRowTable(0, writers));
        ASSERT_TRUE(m_pStage->Data().m_GuildLevelTable.LoadTable(pRows.get()));
    }
    // Game-string rows of the test's own, removed again at the end.
    void Strings(const std::vector<std::string>& vCells)
    {
        // The cells are a flat list of id and text pairs: {"5", "Yes", "6", "No"} makes 2 rows of
        // 2 columns, and ids 5 and 6 are remembered for TearDown. The ids must be numeric, or stoi
        // throws.
        std::unique_ptr<GUtTableListData> pRows(MakeTable(0, {static_cast<int>(vCells.size()) / 2, 2}, vCells));
        ASSERT_TRUE(g_GameStringTable.LoadTable(pRows.get()));
        for (size_t i = 0; i < vCells.size(); i += 2)
            m_Strings.push_back(std::stoi(vCells[i]));
    }
    // Expects the system to answer 1 for the message. A failed ASSERT leaves only this helper, so
    // the calling test runs on, marked as failed.
    void Handle(GUtMsg& msg) { ASSERT_EQ(1, Guilds().HandleMsg(&msg, nullptr)); }
    // The guild's data as the server sends it.
    void GuildData(int iPosition, int iMembers, int iLevel, int iExp)
    {
        // The names are fixed, so a test can expect "Oaks", "Ada" and "Hill" on the screens and
        // vary just the four numbers.
        TGdMsgGuildInfoData info;
        info.m_sGuildName = "Oaks";
        info.m_sLeaderName = "Ada";
        info.m_sRedoubt = "Hill";
        info.m_iPosition = iPosition;
        info.m_iMemberCount = iMembers;
        info.m_iLevel = iLevel;
        info.m_iExp = iExp;
        Handle(info);
    }
    void ClearSent()
    {
        // Both lists are emptied together to keep their indexes paired; the next send is then
        // number 0.
        m_Factory.m_GuildSent.clear();
        m_Factory.m_GuildTypes.clear();
    }
    const std::vector<int>& SentTypes() const { return m_Factory.m_GuildTypes; }
    template <class M> M Sent(size_t i)
    {
        M m;
        // Uses EXPECT because an ASSERT cannot be used in a function that returns a value. The
        // check below then keeps a missing send from being read past the end of the list, and the
        // test gets a default message.
        EXPECT_LT(i, m_Factory.m_GuildSent.size());
        if (i < m_Factory.m_GuildSent.size())
        {
            EXPECT_TRUE(ReadLinkPayload(m, m_Factory.m_GuildSent[i]));
        }
        return m;
    }

    // Ids of the rows Strings added, which TearDown deletes.
    std::vector<int> m_Strings;
};
} // namespace qmtest
