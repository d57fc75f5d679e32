// The player's body, its held-item models, the equipment effects and the refine glow.
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Creature/TCtPlayerHost.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Item/TCtItem.h"
#include "KLib/3D/G3DMSCreature.h"
#include "KLib/3D/G3DMSData.h"
#include "KLib/Utility/GUtLog.h"
#include "Platform/PfFile.h"

#include <cstdio>

namespace
{
TCtPlayerHost& Host()
{
    return TCtPlayerHost::Get();
}

// Item numbers of 0 or below mean an empty slot and give null without asking the host, so callers
// can pass a slot's value straight in and test just the row.
const TIsItemTableEntry* Row(int iItemNo)
{
    return iItemNo > 0 ? Host().ItemRow(iItemNo) : nullptr;
}

// The names of hair styles 12 to 15 by sex; the colour digit follows.
const char* const kHairStyles[2][4] = {
    {"1025f_01-0", "1025f_02_0", "1025f_03-0", "c150723f_01_0"},
    {"1025m_01-0", "1025m_02-0", "1025m_03_0", "c150723m_01_0"},
};

// Equipment slot (-1 none) and fashion slot of each body-part kind.
const int kPartEquip[7] = {0, -1, 1, 2, 3, 4, 5};
const int kPartFashion[7] = {0, 1, 2, 3, 4, 5, 6};
// The part kinds in the order their skins join the list. Plain mode leaves out kind 1, the one
// kind without an equipment slot, so list position and kind differ there: plain position 1 is kind
// 2, which reads equipment slot 1.
const int kKindsPlain[6] = {0, 2, 3, 4, 5, 6};
const int kKindsFashion[7] = {0, 1, 2, 3, 4, 5, 6};
// Default skins for parts without an item, indexed by sex and then by list position, not by kind.
// They must stay in step with kKindsPlain: position 1 is kind 2 and gives "pfa01_02" for sex 0. An
// empty string means the part has no default skin.
const char* const kDefaultPlain[2][6] = {
    {"", "pfa01_02", "pfa01_03", "pfa01_04", "pfa01_05", ""},
    {"", "pma01_02", "pma01_03", "pma01_04", "pma01_05", ""},
};
const char* const kDefaultFashion[2][7] = {
    {"", "", "pfa01_02", "pfa01_03", "pfa01_04", "pfa01_05", ""},
    {"", "", "pma01_02", "pma01_03", "pma01_04", "pma01_05", ""},
};

// Model name A as a plain model, else B as a creature model; FALSE (with a log line) when the row has
// neither.
BOOL ModelOf(const TIsItemTableEntry& row, int iItemNo, GUtString& sName, int& iKind)
{
    if (!row.m_sModelName.IsEmpty())
    {
        sName = row.m_sModelName;
        iKind = 0;
        return TRUE;
    }
    if (!row.m_sModelName2.IsEmpty())
    {
        sName = row.m_sModelName2;
        iKind = 1;
        return TRUE;
    }
    debug_out.DisplayMsg(1, 1, "TCtPlayer", "item %d has no model name", iItemNo);
    return FALSE;
}

// The efficacy needs both a texture text in the row and the REFLECTION option. Callers pass the
// negated answer to LoadModel as bEffectOff, so switching the option changes that argument and
// makes the next update reload a model of the same name.
BOOL EffectFlag(const TIsItemTableEntry& row)
{
    return !row.m_sText3.IsEmpty() && Host().Option("REFLECTION");
}
} // namespace

// The held-item holder.

TCtPlayerItem::TCtPlayerItem() = default;
// Defaulted here and not in the header, because the unique_ptr must see the full TCtItem to delete
// it and the header only declares that class.
TCtPlayerItem::~TCtPlayerItem() = default;

// A reload does not put the attachment or the opacity back on the new model. Callers therefore
// follow it with AttachTo, ShowModel and SetOpacity, as the Update...Model methods do.
int TCtPlayerItem::LoadModel(const GUtString& sName, int iModelKind, BOOL bEffectOff)
{
    if (sName.IsEmpty())
    {
        RemoveModel();
        return 0;
    }
    // The name is an item row's: one that would leave the data folder loads nothing.
    if (!Pf::IsNameInsideFolder(sName.c_str()))
    {
        debug_out.DisplayMsg(1, 1, "TCtPlayer", "item model name %s leaves the data folder", sName.c_str());
        RemoveModel();
        return 0;
    }
    // Compares against what the last accepted call stored, so repeated updates of an unchanged
    // item cost nothing. RemoveModel empties m_sModel, which makes the same name load again
    // afterwards.
    if (sName == m_sModel && bEffectOff == m_bEffectOff)
        return 2;
    m_sModel = sName;
    m_iModelKind = iModelKind;
    m_bEffectOff = bEffectOff;
    if (m_pOwner)
    {
        // The TCtItem is made at the first load with an owner and then reused for later models, so
        // it can be present while no model is loaded.
        if (!m_pItem)
            m_pItem.reset(new TCtItem());
        const float afOrigin[3] = {0.0f, 0.0f, 0.0f};
        m_pItem->LoadModel(sName, m_pOwner->QueryParentSpaceID(), afOrigin, iModelKind == 1, TRUE, bEffectOff,
                           m_pOwner->BelongUniverseIndex());
        // The shown state outlives a model change: flags set by an earlier ShowModel, even one
        // made before the item existed, are applied to the new model.
        m_pItem->ShowModel(m_bModelShown, m_bEffectShown);
    }
    return 1;
}

// The name is kept even when nothing can be attached yet, but LoadModel does not read it back, so
// the call has to come after the load to take effect on the model.
void TCtPlayerItem::AttachTo(const GUtString& sName)
{
    m_sAttach = sName;
    if (m_pItem && m_pItem->GetModel())
        m_pItem->AttachTo(m_pOwner, sName);
}

void TCtPlayerItem::ShowModel(BOOL bModel, BOOL bEffect)
{
    m_bModelShown = bModel ? 1 : 0;
    m_bEffectShown = bEffect ? 1 : 0;
    if (m_pItem)
        m_pItem->ShowModel(bModel, bEffect);
}

// The value is remembered without a model too. A creature model is tried first and a plain one
// second, since the holder carries one or the other.
void TCtPlayerItem::SetOpacity(float f)
{
    m_fOpacity = f;
    if (MSnCreature* pCreature = m_pItem ? m_pItem->GetCreatureModel() : nullptr)
        pCreature->Opaque(f);
    else if (MSnModel* pPlain = m_pItem ? m_pItem->GetPlainModel() : nullptr)
        pPlain->Opaque(f);
}

MSnNodeEx* TCtPlayerItem::GetEngineModel() const
{
    return m_pItem ? m_pItem->GetModel() : nullptr;
}

// Keeps the TCtItem, the shown flags and the opacity for the next model. Running effects are not
// touched here either, which is why UpdateWeaponModel drops them itself through RemoveSFx.
void TCtPlayerItem::RemoveModel()
{
    if (m_pItem)
        m_pItem->UnloadModel();
    m_sModel.Empty();
    m_sAttach.Empty();
    m_sDummy.Empty();
    m_iModelKind = 0;
}

int TCtPlayerItem::AddSFx(int iID, const GUtString& sName)
{
    if (!m_pItem)
        return -1;
    // The name is filed under the id that comes back, not the one passed in, because -1 asks for a
    // new effect whose id is known only after the start. A failed start leaves the map as it was.
    const int iStarted = m_pItem->AddSFx(iID, sName, TRUE, TRUE);
    if (iStarted >= 0)
        m_Effects[iStarted] = sName;
    return iStarted;
}

// Negative ids are ignored, so callers may pass their stored id without checking whether an effect
// ever started. The name is erased even when the item has no effect manager.
void TCtPlayerItem::RemoveSFx(int iID)
{
    if (iID < 0)
        return;
    if (m_pItem && m_pItem->HasSFXManager())
        m_pItem->DelSFx(iID);
    m_Effects.erase(iID);
}

void TCtPlayerItem::UpdateTrail()
{
    ++m_iTrailSteps;
    if (m_pItem)
        m_pItem->UpdateTrail();
}

void TCtPlayerItem::ResetTrail()
{
    m_iTrailSteps = 0;
    if (m_pItem)
        m_pItem->StopTrail();
}

void TCtPlayerItem::UpdateSFx(int iSteps)
{
    m_iEffectSteps += iSteps;
    if (m_pItem)
        m_pItem->UpdateSFx(iSteps);
}

// The pointer leads into the map and stays valid until that id is removed; starting other effects
// does not move it.
const GUtString* TCtPlayerItem::GetSFx(int iID) const
{
    auto it = m_Effects.find(iID);
    return it == m_Effects.end() ? nullptr : &it->second;
}

// Names.

GUtString TCtPlayer::HairSkinName(int iSex, int iHair)
{
    if ((iSex != 0 && iSex != 1) || iHair < 0 || iHair >= 128)
        return GUtString();
    // The hair number packs style and colour as style * 8 + colour. For sex 0, hair 13 is style 1,
    // colour 5 and gives "pfha0206"; hair 100 is style 12, colour 4 and gives "1025f_01-04". The
    // limit of 128 above keeps s - 12 within the four entries of kHairStyles.
    const int s = iHair / 8, c = iHair % 8;
    char sz[32];
    if (s < 12)
        std::snprintf(sz, sizeof sz, "%s%02d%02d", iSex == 0 ? "pfha" : "pmha", s + 1, c + 1);
    else
        std::snprintf(sz, sizeof sz, "%s%d", kHairStyles[iSex][s - 12], c);
    return GUtString(sz);
}

GUtString TCtPlayer::FaceSkinName(int iSex, int iFace)
{
    if ((iSex != 0 && iSex != 1) || iFace < 0 || iFace >= 20)
        return GUtString();
    char sz[32];
    std::snprintf(sz, sizeof sz, "%s%02d", iSex == 0 ? "pfface" : "pmface", iFace + 1);
    return GUtString(sz);
}

// Fashion slots count whether or not fashion mode is on, so this tells that an item is held, not
// that its model is displayed.
BOOL TCtPlayer::HasWeaponItem()
{
    if (IsRobot())
        return GetRobotEquipItemNo(7) > 0 || GetRobotEquipItemNo(8) > 0 || GetRobotFashionItemNo(6) > 0 ||
               GetRobotFashionItemNo(7) > 0;
    return GetHumanEquipItemNo(6) > 0 || GetHumanEquipItemNo(7) > 0 || GetFashionItemNo(6) > 0 ||
           GetFashionItemNo(7) > 0;
}

// Fills the list in a fixed order: hair at index 0, face at 1, then the body parts from 2 on.
// FALSE reports sex, hair or face out of range, but the list is complete and usable even then.
BOOL TCtPlayer::BuildHumanSkinList(G3DMSData& data)
{
    data.Reset();
    int iSex = GetSex();
    const int iHair = GetHair(), iFace = GetFace();
    BOOL bOK = TRUE;
    // Server data outside the name tables gives empty skins, never a stop.
    if (iSex != 0 && iSex != 1)
    {
        debug_out.DisplayMsg(1, 1, "TCtPlayer", "player %d sex %d outside the skin tables", GetOID(), iSex);
        bOK = FALSE;
    }
    if (iHair < 0 || iHair >= 128 || iFace < 0 || iFace >= 20)
    {
        debug_out.DisplayMsg(1, 1, "TCtPlayer", "player %d hair %d face %d outside the skin tables", GetOID(),
                             iHair, iFace);
        bOK = FALSE;
    }
    // An unknown sex is remembered before it is replaced by 0. The replacement gives the body a
    // valid skeleton and keeps the table indexes in range, while bSexOK makes the skins below
    // empty instead of dressing the body as sex 0.
    const BOOL bSexOK = iSex == 0 || iSex == 1;
    if (!bSexOK)
        iSex = 0;
    data.SkeletonFile(iSex == 0 ? "pc_woman" : "pc_man");
    data.MotionFile(iSex == 0 ? "pc_woman" : "pc_man");
    data.AddSkinFile(bSexOK ? HairSkinName(iSex, iHair) : GUtString());
    data.AddSkinFile(bSexOK ? FaceSkinName(iSex, iFace) : GUtString());

    const BOOL bFashion = IsFashionMode();
    const int iCount = bFashion ? 7 : 6;
    for (int i = 0; i < iCount; ++i)
    {
        const int k = bFashion ? kKindsFashion[i] : kKindsPlain[i];
        // In fashion mode the fashion item wins and the equipment shows through where there is
        // none. Kind 1 has no equipment slot, so without a fashion item it stays at 0, finds no
        // row and takes its empty default.
        int iItem = bFashion ? GetFashionItemNo(kPartFashion[k]) : 0;
        if (iItem <= 0 && kPartEquip[k] >= 0)
            iItem = GetHumanEquipItemNo(kPartEquip[k]);
        const TIsItemTableEntry* pRow = bSexOK ? Row(iItem) : nullptr;
        if (!bSexOK)
            data.AddSkinFile(GUtString());
        else if (pRow)
            data.AddSkinFile(iSex == 0 ? pRow->m_sText1 : pRow->m_sText2);
        else
            data.AddSkinFile(bFashion ? kDefaultFashion[iSex][i] : kDefaultPlain[iSex][i]);
    }
    // Empty names fill the remaining positions. _CreateBody compares just the positions this list
    // holds, so a missing one would leave the skin of an earlier outfit on the body.
    for (int i = iCount; i < kBodyParts; ++i)
        data.AddSkinFile(GUtString());
    return bOK;
}

void TCtPlayer::BuildRobotSkinList(G3DMSData& data)
{
    data.Reset();
    data.SkeletonFile("g_man");
    data.MotionFile("g_man");
    const TRobotFormEntry* pForm = Host().RobotFormRow(GetFormType());
    // Six parts, fashion before equipment as for the human. Without an item, parts 0 to 3 take the
    // form's own skin: a form named "g012" gives "g012_02" for part 2, and an unknown form gives
    // "g000_02". Parts 4 and 5 have no default and stay empty.
    for (int i = 0; i < 6; ++i)
    {
        int iItem = IsFashionMode() ? GetRobotFashionItemNo(i) : 0;
        if (iItem <= 0)
            iItem = GetRobotEquipItemNo(i);
        if (const TIsItemTableEntry* pRow = Row(iItem))
            data.AddSkinFile(pRow->m_sText1);
        else if (i < 4)
        {
            char sz[64];
            if (pForm)
                std::snprintf(sz, sizeof sz, "%s_0%d", pForm->m_sName.c_str(), i);
            else
                std::snprintf(sz, sizeof sz, "g000_0%d", i);
            data.AddSkinFile(GUtString(sz));
        }
        else
            data.AddSkinFile(GUtString());
    }
}

G3DCreature* TCtPlayer::CreateHumanModel(G3DCreature* pModel, BOOL bKeep)
{
    // With a ready model the data stays empty, because _CreateBody then takes pModel and does not
    // read the list.
    G3DMSData data;
    if (!pModel)
        BuildHumanSkinList(data);
    return _CreateBody(data, FALSE, pModel, bKeep);
}

G3DCreature* TCtPlayer::CreateRobotModel(G3DCreature* pModel, BOOL bKeep)
{
    G3DMSData data;
    if (!pModel)
        BuildRobotSkinList(data);
    return _CreateBody(data, TRUE, pModel, bKeep);
}

// Three ways to the new body: take over pModel, switch single skins on the current body, or load a
// new one from data. With bKeep the replaced body is returned to the caller; null means there is
// none to take over, as after a skin switch.
G3DCreature* TCtPlayer::_CreateBody(G3DMSData& data, BOOL bRobot, G3DCreature* pModel, BOOL bKeep)
{
    // Read before the body is exchanged and set again afterwards, so that a half-transparent
    // player keeps its opacity on the new body.
    const float fOpacity = Opaque();
    G3DCreature* pOld = nullptr;
    if (pModel)
        pOld = Object(pModel, true, bKeep != 0);
    else
    {
        auto* pCurrent = dynamic_cast<G3DMSCreature*>(Object());
        // The skeleton name decides. New hair for the same sex changes just skin 0, while a change
        // of sex ("pc_woman" to "pc_man") or from human to robot ("g_man") needs a new body.
        if (pCurrent && pCurrent->IHaveObject() && pCurrent->IMSData().SkeletonFile() == data.SkeletonFile())
        {
            // Same skeleton: only the skins that differ are switched, the body is not reloaded.
            G3DMSData& current = pCurrent->IMSData();
            for (int i = 0; i < data.SkinSize(); ++i)
            {
                const GUtString* pNew = data.GetSkin(i);
                const GUtString* pHave = current.GetSkin(i);
                if (pNew && (!pHave || *pHave != *pNew))
                    SwitchSkin(i, pNew->c_str());
            }
            // The object stays the same on this path, so opacity, bounds and shadow need no new
            // setting.
            _FinishModel();
            return nullptr;
        }
        pOld = ReNewObject(&data, IsShow(), bKeep != 0, TRUE);
    }
    Opaque(fOpacity);
    SetBoundSize(0);
    if (bRobot)
        SetRealBound(25.0f, 20.0f, 40.0f, 1.0f);
    else
        SetRealBound(10.0f, 7.5f, 20.0f, 1.0f);
    if (m_Appearance.m_iVisible.GetValue())
        RealTimeShadowMode(Host().Option("SHADOW"), 12.0f, 12.0f, "pc_sh", 64, 64);
    else
        RealTimeShadowMode(0, 0.0f, 0.0f, nullptr, 0, 0);
    _FinishModel();
    return bKeep ? pOld : nullptr;
}

// Last step of both ways out of _CreateBody: it brings the pose, the shown items, the party marker
// and the equipment effects in line with the body. The marker kind is copied first because the
// marker is removed before it is set again.
void TCtPlayer::_FinishModel()
{
    if (m_Appearance.m_iAppValue53.GetValue() == 1)
    {
        ShowWeapons(IsShow());
        ChangePoseState(28, 2, 0, 1);
    }
    else
        ChangePoseState(0, 2, 0, 1);
    if (IsRobot())
        ShowBackItem(IsShow());
    if (m_bPartyMarker)
    {
        const int iKind = m_iPartyMarkerKind;
        RemovePartyMarker();
        SetPartyMarker(iKind);
    }
    RefreshEquipmentEffects();
}

// Picks the weapon item, loads one or two models, starts their effects, attaches them and then
// applies visibility and opacity. It can be called again for the same item: LoadModel skips the
// reload, while effects and attachments are renewed.
void TCtPlayer::UpdateWeaponModel(BOOL bShow)
{
    const BOOL bRobot = IsRobot();
    int iItem = IsFashionMode() ? (bRobot ? GetRobotFashionItemNo(7) : GetFashionItemNo(7)) : 0;
    if (iItem <= 0)
        iItem = bRobot ? GetRobotEquipItemNo(7) : GetHumanEquipItemNo(6);
    const TIsItemTableEntry* pRow = Row(iItem);
    GUtString sName;
    int iKind = 0;
    if (!pRow || !ModelOf(*pRow, iItem, sName, iKind))
    {
        m_WeaponItem1.RemoveModel();
        m_WeaponItem2.RemoveModel();
        m_WeaponItem1.RemoveSFx(m_iWeapon1Effect);
        m_WeaponItem2.RemoveSFx(m_iWeapon2Effect);
        // The ids are reset together with the removal, so a later update does not delete an effect
        // that no longer belongs to these weapons.
        m_iWeapon1Effect = m_iWeapon2Effect = -1;
        m_bWeaponsShown = 0;
        RefreshEquipmentEffects();
        return;
    }
    const BOOL bEffectOff = !EffectFlag(*pRow);
    const int iHand = GetWeaponModelKind(pRow->m_iPart);
    // Kind 2 is a pair made from one row: a name "sword" loads "sword_r" into m_WeaponItem1 and
    // "sword_l" into m_WeaponItem2. The same suffixes go on the effect name below.
    if (iHand == 2)
    {
        m_WeaponItem2.LoadModel(sName + "_l", iKind, bEffectOff);
        m_WeaponItem1.LoadModel(sName + "_r", iKind, bEffectOff);
    }
    else
        m_WeaponItem1.LoadModel(sName, iKind, bEffectOff);

    m_WeaponItem1.RemoveSFx(m_iWeapon1Effect);
    m_WeaponItem2.RemoveSFx(m_iWeapon2Effect);
    m_iWeapon1Effect = m_iWeapon2Effect = -1;
    if (!pRow->m_sSFXName.IsEmpty())
    {
        // The models are shown while their effects start; ShowWeapons(bShow) further down sets the
        // visibility the caller asked for.
        m_WeaponItem1.ShowModel(TRUE, TRUE);
        if (iHand == 2)
        {
            m_WeaponItem2.ShowModel(TRUE, TRUE);
            m_iWeapon2Effect = m_WeaponItem2.AddSFx(-1, pRow->m_sSFXName + "_l");
            m_iWeapon1Effect = m_WeaponItem1.AddSFx(-1, pRow->m_sSFXName + "_r");
        }
        else
            m_iWeapon1Effect = m_WeaponItem1.AddSFx(-1, pRow->m_sSFXName);
    }

    // A single weapon sits in m_WeaponItem1 whichever dummy it hangs on, so the second holder is
    // emptied here in case a pair was held before.
    if (iHand == 0 || iHand == 1)
    {
        m_WeaponItem1.AttachTo(iHand == 0 ? "d_wpn_00_p" : "d_wpn_01_p");
        m_WeaponItem2.RemoveModel();
        m_WeaponItem2.RemoveSFx(m_iWeapon2Effect);
        m_iWeapon2Effect = -1;
    }
    else
    {
        m_WeaponItem1.AttachTo("d_wpn_00_p");
        m_WeaponItem2.AttachTo("d_wpn_01_p");
    }
    if (IsPartGroup2(pRow->m_iPart))
        m_WeaponItem1.SetDummyName("d_can_00_1");
    ShowWeapons(bShow);
    m_WeaponItem1.SetOpacity(Opaque());
    m_WeaponItem2.SetOpacity(Opaque());
    RefreshEquipmentEffects();
}

void TCtPlayer::UpdateForearmItemModel(BOOL bShow)
{
    const BOOL bRobot = IsRobot();
    int iItem = IsFashionMode() ? (bRobot ? GetRobotFashionItemNo(8) : GetFashionItemNo(8)) : 0;
    if (iItem <= 0)
        iItem = bRobot ? GetRobotEquipItemNo(8) : GetHumanEquipItemNo(7);
    const TIsItemTableEntry* pRow = Row(iItem);
    GUtString sName;
    int iKind = 0;
    if (!pRow || (pRow->m_iPart != 71 && pRow->m_iPart != 171) || !ModelOf(*pRow, iItem, sName, iKind))
    {
        m_ForearmItem.RemoveModel();
        return;
    }
    // The shift is made only after a real load. An unchanged item answers 2, and moving it again
    // would push it further from the forearm with every update.
    if (m_ForearmItem.LoadModel(sName, iKind, !EffectFlag(*pRow)) == 1)
        if (MSnNodeEx* pModel = m_ForearmItem.GetEngineModel())
            pModel->MoveRight(-5.0f);
    m_ForearmItem.AttachTo("b_L_Forearm");
    m_ForearmItem.ShowModel(bShow, bShow);
    m_ForearmItem.SetOpacity(Opaque());
}

// Humans have no back item, so a change from robot to human empties the holder. For robots the
// item must have part 167; anything else in the slot removes the model.
void TCtPlayer::UpdateBackItemModel(BOOL bShow)
{
    if (!IsRobot())
    {
        m_BackItem.RemoveModel();
        return;
    }
    int iItem = IsFashionMode() ? GetRobotFashionItemNo(4) : 0;
    if (iItem <= 0)
        iItem = GetRobotEquipItemNo(4);
    const TIsItemTableEntry* pRow = Row(iItem);
    GUtString sName;
    int iKind = 0;
    if (!pRow || pRow->m_iPart != 167 || !ModelOf(*pRow, iItem, sName, iKind))
    {
        m_BackItem.RemoveModel();
        return;
    }
    // As with the forearm item, the turn belongs to a fresh load; repeating it on the same model
    // would turn it by another 90 degrees.
    if (m_BackItem.LoadModel(sName, iKind, !EffectFlag(*pRow)) == 1)
        if (MSnNodeEx* pModel = m_BackItem.GetEngineModel())
            pModel->TurnRight(-90.0f, FALSE, TRUE);
    m_BackItem.AttachTo("b_root");
    m_BackItem.ShowModel(bShow, bShow);
    m_bBackShown = bShow ? 1 : 0;
    m_BackItem.SetOpacity(Opaque());
}

// The forearm item follows the weapons. UpdateWeaponModel ends up here as well, so it also changes
// the forearm item's visibility.
void TCtPlayer::ShowWeapons(BOOL bShow)
{
    m_bWeaponsShown = bShow ? 1 : 0;
    m_WeaponItem1.ShowModel(bShow, bShow);
    if (m_WeaponItem2.HasModel())
        m_WeaponItem2.ShowModel(bShow, bShow);
    m_ForearmItem.ShowModel(bShow, bShow);
}

void TCtPlayer::ShowBackItem(BOOL bShow)
{
    m_bBackShown = bShow ? 1 : 0;
    m_BackItem.ShowModel(bShow, bShow);
}

void TCtPlayer::ShowItemModels(BOOL bShow)
{
    ShowWeapons(bShow);
    ShowBackItem(bShow);
}

void TCtPlayer::SetItemOpacity(float fValue)
{
    for (TCtPlayerItem* p : {&m_WeaponItem1, &m_WeaponItem2, &m_ForearmItem, &m_BackItem})
        p->SetOpacity(fValue);
}

// Equipment effects.

void TCtPlayer::ClearEquipmentEffects()
{
    for (const auto& e : m_EquipEffects)
        m_SFXManager.DeleteSFx(e.second);
    m_EquipEffects.clear();
}

// Passes on the id the slot already holds, or -1 for a slot without one. An item without an effect
// returns early and leaves an effect already in the slot running, so a change of items has to go
// through RefreshEquipmentEffects, which clears first.
int TCtPlayer::AddEquipmentEffect(int iSlot, int iItemNo)
{
    const TIsItemTableEntry* pRow = Row(iItemNo);
    if (!pRow || pRow->m_sSFXName2.IsEmpty())
        return -1;
    auto it = m_EquipEffects.find(iSlot);
    const int iID = m_SFXManager.AddSFx(it == m_EquipEffects.end() ? -1 : it->second, pRow->m_sSFXName2, TRUE,
                                        TRUE, TRUE);
    if (iID >= 0)
        m_EquipEffects[iSlot] = iID;
    return iID;
}

int TCtPlayer::RemoveEquipmentEffect(int iSlot)
{
    auto it = m_EquipEffects.find(iSlot);
    if (it == m_EquipEffects.end())
        return -1;
    m_SFXManager.DeleteSFx(it->second);
    m_EquipEffects.erase(it);
    return 0;
}

// Rebuilds the effects from nothing. Plain mode covers 8 human or 9 robot slots. Fashion mode
// reads fashion items alone, without falling back to equipment, and skips slots 7 and 8 outside
// attack mode.
void TCtPlayer::RefreshEquipmentEffects()
{
    ClearEquipmentEffects();
    const BOOL bRobot = IsRobot();
    if (!IsFashionMode())
    {
        for (int i = 0; i < (bRobot ? 9 : 8); ++i)
            AddEquipmentEffect(i, bRobot ? GetRobotEquipItemNo(i) : GetHumanEquipItemNo(i));
        return;
    }
    for (int i = 0; i < 9; ++i)
    {
        if (i >= 7 && !AttackMode())
            continue;
        AddEquipmentEffect(i, bRobot ? GetRobotFashionItemNo(i) : GetFashionItemNo(i));
    }
}

// Refine glow.

void TCtPlayer::SetRefineRefreshFlags(int iValue)
{
    for (int& r : m_iaRefineRefresh)
        r = iValue;
}

// Finds the glow texture for an equipment slot; fashion items play no part. On FALSE the path is
// left empty.
BOOL TCtPlayer::GetRefineEfficacyPath(int iSlot, GUtString& sPath)
{
    sPath.Empty();
    if (iSlot < 0 || iSlot >= kRefineSlots)
        return FALSE;
    const BOOL bRobot = IsRobot();
    if (!bRobot && iSlot >= 8)
        return FALSE;
    const int iItem = bRobot ? GetRobotEquipItemNo(iSlot) : GetHumanEquipItemNo(iSlot);
    const int iRefine = bRobot ? m_Appearance.m_iRobotEquipRefine[iSlot].GetValue()
                               : m_Appearance.m_iEquipRefine[iSlot].GetValue();
    const TIsItemTableEntry* pRow = Row(iItem);
    if (!pRow || pRow->m_sText3.Length() <= 6)
        return FALSE;
    // A positive value in the row overrides the refine tables. Otherwise the item's category picks
    // the table: 0 or 1 for robots, 2 or 3 for humans. Other categories have no glow.
    int iLevel = pRow->m_sReflactValue;
    if (iLevel <= 0)
    {
        const int iCategory = GetPartCategory(pRow->m_iPart);
        int iTable = -1;
        if (bRobot)
            iTable = iCategory == 4 ? 1 : iCategory == 3 ? 0 : -1;
        else
            iTable = iCategory == 2 ? 3 : iCategory == 1 ? 2 : -1;
        if (iTable < 0)
            return FALSE;
        iLevel = Host().RefineValue(iTable, pRow->m_bRefineFlag1, iRefine);
    }
    if (iLevel <= 0)
        return FALSE;
    char sz[300];
    std::snprintf(sz, sizeof sz, ".\\data\\texture\\%s", pRow->m_sText3.c_str());
    std::string s(sz);
    // The last character of the text is a placeholder for the level: a text ending in "glow_0"
    // with level 3 becomes "glow_3". The folder prefix guarantees that the string is not empty
    // here.
    s.back() = std::to_string(iLevel)[0];
    sPath = GUtString(s.c_str());
    return TRUE;
}

void TCtPlayer::ApplyRefineEfficacy(int iSlot)
{
    if (iSlot < 0 || iSlot >= kRefineSlots)
        return;
    // Cleared before the lookup, so a slot without a glow is not tried again at each load until
    // the flags are set anew.
    m_iaRefineRefresh[iSlot] = 0;
    GUtString sPath;
    if (!GetRefineEfficacyPath(iSlot, sPath))
        return;
    // A held item with a model glows on that model's first skin; otherwise the body's skin iSlot (4 for
    // robot slot 5) does.
    const BOOL bRobot = IsRobot();
    int iSkin = iSlot;
    if (bRobot && iSlot == 5)
        iSkin = 4;
    else if ((bRobot && (iSlot == 7 || iSlot == 8 || iSlot == 4)) || (!bRobot && (iSlot == 6 || iSlot == 7)))
    {
        const TCtPlayerItem& holder = iSlot == 4                             ? m_BackItem
                                      : (iSlot == 7 && bRobot) || iSlot == 6 ? m_WeaponItem1
                                                                             : m_WeaponItem2;
        if (holder.HasModel())
        {
            _ApplyItemRefineEfficacy(holder, sPath);
            return;
        }
    }
    else if (!bRobot && iSlot == 0)
        return;
    // The cast gives null for a missing body or another kind of object. The skin count must exceed
    // iSkin, since bodies differ in how many skins they carry.
    auto* pBody = dynamic_cast<G3DMSCreature*>(Object());
    if (!pBody || pBody->INumCurrentSkin() <= iSkin || !pBody->ISkinArray())
        return;
    if (Host().ApplyEfficacy(pBody->ISkinArray()[iSkin], sPath.c_str()))
        AddUVMoveData(true, iSkin, 1, false);
}

void TCtPlayer::_ApplyItemRefineEfficacy(const TCtPlayerItem& holder, const GUtString& sPath)
{
    // Only a creature model has skins; a plain model takes no glow.
    MSnCreature* pModel = holder.GetItem() ? holder.GetItem()->GetCreatureModel() : nullptr;
    // The skins belong to the engine object inside the creature, but the texture movement is added
    // on the creature itself, and only once the efficacy was applied.
    auto* pCreature = pModel ? dynamic_cast<G3DMSCreature*>(pModel->Object()) : nullptr;
    if (!pCreature || pCreature->INumCurrentSkin() < 1 || !pCreature->ISkinArray())
        return;
    if (Host().ApplyEfficacy(pCreature->ISkinArray()[0], sPath.c_str()))
        pModel->AddUVMoveData(true, 0, 1, false);
}

// The item models come back hidden, and a later show call brings them up. The glow has to come
// last, because it is put on the skins of the body and of the item models loaded just before.
void TCtPlayer::OnObjectLoaded()
{
    TCtCreature::OnObjectLoaded();
    UpdateWeaponModel(FALSE);
    UpdateForearmItemModel(FALSE);
    UpdateBackItemModel(FALSE);
    if (m_bPartyMarker)
    {
        const int iKind = m_iPartyMarkerKind;
        RemovePartyMarker();
        SetPartyMarker(iKind);
    }
    if (Host().Option("REFLECTION") && Host().EfficacyReady())
        for (int i = 0; i < (IsRobot() ? 9 : 8); ++i)
            if (m_iaRefineRefresh[i])
                ApplyRefineEfficacy(i);
}
