#pragma once
// The equipment and restyle screens inside the game stage's real screens, player and item systems: item rows
// the test writes, an own player whose worn items the test sets field by field, and the requests the player
// system sends kept as link payloads and read back by their message class.
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Player/TPrMsg.h"
#include "Brookfen/Ui/Character/TCtUiEquipment.h"
#include "Brookfen/Ui/Character/TCtUiFormatting.h"
#include "KLib/Utility/GUtTable.h"
#include "support/CharacterScreenFixtures.h"
#include "support/ItemRows.h"
#include "support/RowWriter.h"

#include <memory>
#include <string>
#include <vector>

namespace qmtest
{
class EquipmentScreenTest : public CharacterScreenTest
{
  protected:
    enum
    {
        kOwnID = 5002,
        kHelm = 5001,   // 2 x 2
        kArmour = 5002, // 2 x 3
        kSword = 5003,  // part 55: takes both hands
        kShield = 5004, // part 71
        kAmmo = 5005,   // 1 x 1
        kRing = 5006,   // 1 x 1
        kRobotHead = 5007,
        kMissing = 5999, // no row
    };
    void BeforeScreens() override
    {
        std::vector<RowWriter> rows = {
            ValidItem(kHelm).Set("m_iWidth", 2).Set("m_iHeight", 2).Set("m_sIconName", "helm").Set("m_iPart", 0),
            // Job 0 may wear it.
            ValidItem(kArmour)
                .Set("m_iWidth", 2)
                .Set("m_iHeight", 3)
                .Set("m_sIconName", "armour")
                .Set("m_iPart", 2)
                .Set("m_baUseLimit[0]", 1),
            ValidItem(kSword).Set("m_iWidth", 1).Set("m_iHeight", 3).Set("m_sIconName", "sword").Set("m_iPart", 55),
            ValidItem(kShield).Set("m_iWidth", 2).Set("m_iHeight", 2).Set("m_sIconName", "shield").Set("m_iPart", 71),
            ValidItem(kAmmo).Set("m_iWidth", 1).Set("m_iHeight", 1).Set("m_sIconName", "ammo").Set("m_iPart", 80),
            ValidItem(kRing).Set("m_iWidth", 1).Set("m_iHeight", 1).Set("m_sIconName", "ring").Set("m_iPart", 9),
            ValidItem(kRobotHead).Set("m_iWidth", 2).Set("m_iHeight", 2).Set("m_sIconName", "rhead").Set("m_iPart", 85),
        };
        std::unique_ptr<GUtTableListData> pRows(MakeRowTable(0, rows));
        ASSERT_TRUE(m_pStage->Data().m_ItemTable.LoadTable(pRows.get()));
    }
    TCtUiFashion& Fashion() { return *Screen<TCtUiFashion>(TCTGAMEUISYSTEM_FASHION); }
    TCtUiFormatting& Formatting() { return *Screen<TCtUiFormatting>(TCtUiFormatting::kScreenID); }
    // The own player, alive, with the hair and face given.
    TCtMe* Me(int iHair = 0, int iFace = 0)
    {
        auto* pMe = new TCtMe();
        pMe->GetAppearanceAttrObj()->m_iPlayerOID = kOwnID;
        pMe->GetAppearanceAttrObj()->m_iHPPercent = 31;
        pMe->GetAppearanceAttrObj()->m_iHair = iHair;
        pMe->GetAppearanceAttrObj()->m_iFace = iFace;
        m_Factory.m_pPlayers->SetMe(pMe);
        m_pStage->Data().m_iOID = kOwnID;
        m_pMe = pMe;
        return pMe;
    }
    void Wear(int iSlot, int iID, int iItemNo, int iDurability = 10)
    {
        m_pMe->GetPersonalAttrObj()->m_iEquipID[iSlot] = iID;
        m_pMe->GetPersonalAttrObj()->m_iEquipEnduring[iSlot] = iDurability;
        m_pMe->GetAppearanceAttrObj()->m_iEquipItemNo[iSlot] = iItemNo;
    }
    void WearRobot(int iSlot, int iID, int iItemNo, int iDurability = 10)
    {
        m_pMe->GetPersonalAttrObj()->m_iRobotEquipID[iSlot] = iID;
        m_pMe->GetPersonalAttrObj()->m_iRobotEquipEnduring[iSlot] = iDurability;
        m_pMe->GetAppearanceAttrObj()->m_iRobotEquipItemNo[iSlot] = iItemNo;
    }
    void WearExtra(int iSlot, int iID, int iItemNo)
    {
        m_pMe->GetPersonalAttrObj()->m_iExtraEquipID[iSlot] = iID;
        m_pMe->GetPersonalAttrObj()->m_iExtraEquipItemNo[iSlot] = iItemNo;
    }
    void WearFashion(int iSlot, int iID, int iItemNo)
    {
        m_pMe->GetPersonalAttrObj()->m_iFashionID[iSlot] = iID;
        m_pMe->GetAppearanceAttrObj()->m_iFashionItemNo[iSlot] = iItemNo;
    }
    // The type ids of what the player system sent, in order; "?" for one of no class listed.
    std::vector<std::string> SentIds() const
    {
        std::vector<std::string> v;
        for (const auto& payload : m_Factory.m_Sent)
        {
            TPrMsgTakeOffEquipment takeOff;
            TPrMsgActiveEquipment active;
            TPrMsgWearEquipment wear;
            TPrMsgAskFormatting formatting;
            TPrMsgAskFashionSwitch fashion;
            v.push_back(ReadLinkPayload(takeOff, payload)      ? "11406"
                        : ReadLinkPayload(active, payload)     ? "11408"
                        : ReadLinkPayload(wear, payload)       ? "11476"
                        : ReadLinkPayload(formatting, payload) ? "11456"
                        : ReadLinkPayload(fashion, payload)    ? "11479"
                                                               : "?");
        }
        return v;
    }

    TCtMe* m_pMe = nullptr;
};
} // namespace qmtest
