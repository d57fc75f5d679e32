/*
 * Lets the player page through house styles in a 3D view, checks level, cost and item
 * requirements, and sends a buy or restyle request on confirmation. Open stores the call's values,
 * checks that there is something to offer and steps to the first style that has a row. A style
 * step or colour step selects or loads a model, then refreshes the lines and the confirm button.
 * Models stay cached in m_mapModels, which owns them, until the window closes; m_pCurrent merely
 * points at one of them. The buttons store a result before closing, and OnUiClose turns that
 * result and the mode into the request.
 */
#include "Brookfen/Ui/House/TCtUiHouseStyleSelect.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TSnSceneFNTable.h"
#include "Brookfen/House/THsHouseInfo.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "Brookfen/Ui/House/TCtHouseUIModel.h"
#include "Brookfen/Ui/House/TCtUiHouseParts.h"
#include "Brookfen/Ui/TCtUiPreview.h"
#include "Brookfen/Ui/TCtUiStage.h"
#include "KLib/3D/G3DDfNode.h"
#include "KLib/3D/G3DMSCreature.h"
#include "KLib/Math/GMhMatrix.h"
#include "KLib/UI/GUiRenderLayer.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtCheckedFormat.h"
#include "KLib/Utility/GUtNumber.h"
#include "engine/world/LFnNode.h"

#include <new>

namespace
{
const char kSourcePath[] = "TCtUiHouseStyleSelect";
const char kLockReason[] = "TCtUiHouseStyleSelect";
const size_t kMaxText = 256;
const int kLabelX = 16;
// The colour types of a style are kept under size type * 1000 + style type.
const int kColorKeyScale = 1000;

GUtString Decimal(int i)
{
    GUtString s;
    GUtInteger(i).ToString(s);
    return s;
}
} // namespace

TCtUiHouseStyleSelect::TCtUiHouseStyleSelect(GUiView* pParent, int iScreenID)
    : TCtUiBase(kX, kY, kWidth, kHeight, GUtString("uihobg00"), GUiColor_Purple, TRUE, TRUE, pParent, FALSE),
      m_iScreenID(iScreenID)
{
    SetOpaque(0.8f);
    WindowMovable(TRUE);
    CanBeCloseByESC(true);
    // The controls have to exist before the recursive hide below, so that they start hidden along
    // with the window.
    _CreateControls();
    Visible(FALSE, TRUE);
}

TCtUiHouseStyleSelect::~TCtUiHouseStyleSelect()
{
    // The models were built with the preview's world and scene indices, so they go before the view
    // itself.
    _DeleteModels();
    _DestroyControls();
}

TCtHouseUIModel* TCtUiHouseStyleSelect::GetModel(int iStyle) const
{
    // Uses find rather than the index operator, which would insert a null entry that the loops
    // over the map would then dereference.
    auto it = m_mapModels.find(iStyle);
    return it == m_mapModels.end() ? nullptr : it->second;
}

bool TCtUiHouseStyleSelect::IsWarning(const GUiText* pText)
{
    // Works because _RefreshInfo gives a value that falls short the font with red as its first
    // colour, and any other value the one with white.
    return pText && pText->Font().Color() == GUiColor_Red;
}

// ---- opening and closing ----------------------------------------------------------------------------------

void TCtUiHouseStyleSelect::Open(int iSizeType, int iMode, int iID, int iGrowthLevel)
{
    if (m_bOpen)
        return;
    // This call's mode answers a failed opening too: a refused buy still gives its lock back.
    m_iMode = iMode;
    m_iID = iID;
    // The offer row depends on the region the player is in now, so it is looked up again at each
    // opening.
    TSnSceneFNTableEntry* pRow =
        g_pCommonData ? g_pCommonData->GetSceneFNEntry(g_pCommonData->m_iRegionID) : nullptr;
    THsHouseStyleInfoSys* pRows = THsHouseStyleInfoSys::Inst();
    m_pUpdateInfo = pRow ? pRows->GetUpdateInfo(iSizeType, pRow->GetCityRegionID()) : nullptr;
    m_iSizeType = iSizeType;
    m_uGrowthLevel = static_cast<uint8_t>(iGrowthLevel);
    // Starting at -1 makes the forward step at the end of this method try style 0 first.
    m_iStyleIndex = -1;
    m_iStyleCount = pRows->GetStyleNum(iSizeType);
    m_uColorType = 0;
    bool bAnyStyle = false;
    // Stops at the first style with a row. _HasStyleRow reads m_iSizeType, so the size has to be
    // stored before this loop.
    for (int i = 0; i < m_iStyleCount && !bAnyStyle; ++i)
        bAnyStyle = _HasStyleRow(i);
    if (!m_pUpdateInfo || !bAnyStyle)
    {
        // A result of -1 counts as not confirmed, so OnUiClose sends the unlock in mode 0 and
        // nothing in mode 1. m_bOpen is still false here, so _Close has nothing to undo.
        m_iResult = -1;
        OnUiClose();
        return;
    }
    // The light is in place before the first model loads, and the window is shown before
    // ChangeStyle, because _RefreshInfo then hides the controls that this recursive show would
    // bring back.
    _CreateLight();
    Visible(TRUE, TRUE);
    ChangeStyle(1);
    m_bOpen = TRUE;
}

// Does not check m_bOpen, because a failed opening relies on it to give the lock back. In mode 0 a
// run without a confirmation sends the unlock.
void TCtUiHouseStyleSelect::OnUiClose()
{
    TCtHouseSystem* pSystem = TCtUiHouse::HouseSystem(m_pSystem);
    if (pSystem)
    {
        // Confirming in mode 1 sends the house's ID, style and colour type; in mode 0 it sends the
        // style alone. Any result other than 1, be it 0 from cancel or the untouched -1, asks for
        // the unlock in mode 0 and for nothing in mode 1.
        if (m_iResult == 1 && m_iMode == 1)
            pSystem->AskChangeHouseStyle(m_iID, m_iStyleIndex, m_uColorType);
        else if (m_iResult == 1)
            pSystem->AskBuyHouse(m_iStyleIndex);
        else if (m_iMode != 1)
            pSystem->AskBuyHouseUnlock();
    }
    // Reset so that a later close without a button press cannot repeat this confirmation.
    m_iResult = -1;
    _Close();
}

void TCtUiHouseStyleSelect::_Close()
{
    if (!m_bOpen)
        return;
    Visible(FALSE, TRUE);
    // The cache lasts for one opening. Its key is the style index alone, so models of one house
    // size must not survive into an opening for another size.
    _DeleteModels();
    m_bOpen = FALSE;
}

// m_pCurrent points into the map, so it is cleared together with it; OnControl would otherwise use
// a deleted model.
void TCtUiHouseStyleSelect::_DeleteModels()
{
    for (auto& entry : m_mapModels)
        delete entry.second;
    m_mapModels.clear();
    m_pCurrent = nullptr;
}

void TCtUiHouseStyleSelect::ResetUI()
{
    // No result is set here, so the -1 left by the last close stands and the closing counts as not
    // confirmed.
    CloseUi();
}

// ---- input and frames -------------------------------------------------------------------------------------

int TCtUiHouseStyleSelect::OnLClick(GUiObject* pChild)
{
    if (!pChild)
        return 1;
    if (pChild == m_pPrevStyle || pChild == m_pNextStyle)
    {
        // A new style starts in its base colour. This comes before the step because the model load
        // and the refresh both read m_uColorType.
        m_uColorType = 0;
        ChangeStyle(pChild == m_pNextStyle ? 1 : 0);
    }
    else if (pChild == m_pOK)
    {
        // OnUiClose reads the result, so it is stored before the close begins.
        m_iResult = 1;
        CloseUi();
    }
    else if (pChild == m_pCancel || pChild == m_pClose)
    {
        m_iResult = 0;
        CloseUi();
    }
    else if (pChild == m_pNextColor)
        ChangeColor(1);
    else if (pChild == m_pPrevColor)
        ChangeColor(0);
    return 1;
}

void TCtUiHouseStyleSelect::OnControl(int iSteps)
{
    // The model's animation advances by iSteps and stands still while the window is hidden or no
    // model could be loaded.
    if (IsVisible() && m_pCurrent)
        m_pCurrent->NextFrame(iSteps);
}

void TCtUiHouseStyleSelect::Visible(BOOL bShow, BOOL bAll)
{
    TCtUiBase::Visible(bShow, bAll);
    TCtUiHouse::HoldWorld(bShow, kLockReason);
}

void TCtUiHouseStyleSelect::MoveTo(const GUiPoint& p)
{
    if (m_pHouseImage)
        m_pHouseImage->MoveTo(p);
    GUiView::MoveTo(p);
}

// ---- styles, colours and the preview ----------------------------------------------------------------------

bool TCtUiHouseStyleSelect::_HasStyleRow(int iStyleType) const
{
    // The argument order differs between lookups: GetStyleInfo takes style then size,
    // GetColorTypeInfo takes size, style, colour.
    return THsHouseStyleInfoSys::Inst()->GetStyleInfo(iStyleType, m_iSizeType) != nullptr;
}

void TCtUiHouseStyleSelect::ChangeStyle(int iDirection)
{
    // At -1 no style was found, and the shown lines and model stay as they were.
    const int iStyle = _SelectStyle(iDirection);
    if (iStyle >= 0)
        _RefreshInfo(iStyle);
}

int TCtUiHouseStyleSelect::_SelectStyle(int iDirection)
{
    // A style without a row has nothing to show: the step goes on to the next one that has.
    int iStyle = m_iStyleIndex;
    bool bFound = false;
    // At most one full circle. With three styles of which 0 and 2 have rows, forwards from 0 skips
    // 1 and stops at 2, and forwards again wraps to 0. If 0 is the sole row, the third step comes
    // back to it.
    for (int n = 0; n < m_iStyleCount && !bFound; ++n)
    {
        if (iDirection == 1)
            iStyle = iStyle + 1 >= m_iStyleCount ? 0 : iStyle + 1;
        else
            iStyle = iStyle - 1 < 0 ? m_iStyleCount - 1 : iStyle - 1;
        bFound = _HasStyleRow(iStyle);
    }
    if (!bFound)
        return -1;
    // The index is stored once a row is found, so a failed search leaves the current style in
    // place.
    m_iStyleIndex = iStyle;
    if (!GetModel(iStyle))
    {
        // All cached models share one scene, so the others are hidden before a new one is loaded
        // into it.
        for (auto& entry : m_mapModels)
            entry.second->Show(0);
        m_pCurrent = _LoadModel(m_iSizeType, iStyle);
        // A failed load is not cached: m_pCurrent is null, the preview has no current model, and
        // the next visit to this style tries again.
        if (m_pCurrent)
            m_mapModels[iStyle] = m_pCurrent;
    }
    else
        _ShowCurrentModel();
    // Runs after either branch, because the camera position comes from the model that is now
    // current.
    _UpdateCamera();
    return iStyle;
}

// Works on a style that is already cached; without an entry it does nothing.
void TCtUiHouseStyleSelect::_ShowCurrentModel()
{
    auto it = m_mapModels.find(m_iStyleIndex);
    if (it == m_mapModels.end())
        return;
    for (auto& entry : m_mapModels)
        if (entry.first != m_iStyleIndex)
            entry.second->Show(0);
    // One model is kept per style, not per colour. A model last loaded in colour 2 is therefore
    // rebuilt when its style is visited again in colour 0.
    if (it->second->GetColorType() != m_uColorType)
    {
        // The old model is deleted before its replacement loads, and m_pCurrent may still point at
        // it. Both ways out of this method set m_pCurrent again.
        delete it->second;
        it->second = _LoadModel(m_iSizeType, m_iStyleIndex);
        if (!it->second)
        {
            // The entry is removed rather than left null, so the loops over the map can use every
            // entry unchecked.
            m_mapModels.erase(it);
            m_pCurrent = nullptr;
            return;
        }
    }
    it->second->Show(1);
    m_pCurrent = it->second;
}

// Colour 0 is the style's base look and the extra types count from 1. With three types, forwards
// runs 0, 1, 2, 3 and then 0, as 4 has no row; backwards from 0 goes to 3.
void TCtUiHouseStyleSelect::ChangeColor(int iDirection)
{
    THsHouseStyleInfoSys* pRows = THsHouseStyleInfoSys::Inst();
    int iColor = m_uColorType;
    if (iDirection == 1)
        ++iColor;
    else if (iColor == 0)
        iColor = pRows->GetColorTypeNum(m_iSizeType * kColorKeyScale + m_iStyleIndex);
    else
        --iColor;
    if (!pRows->GetColorTypeInfo(m_iSizeType, m_iStyleIndex, iColor))
        iColor = 0;
    // A style without extra colours ends up at 0 again, and leaving here avoids rebuilding the
    // same model.
    if (iColor == m_uColorType)
        return;
    m_uColorType = static_cast<uint8_t>(iColor);
    // Rebuilds the model if its colour differs. The camera stays where the last style step put it.
    _ShowCurrentModel();
    _RefreshInfo(m_iStyleIndex);
}

// Size and style come from the arguments but the colour from m_uColorType, so that field has to be
// set before the call. The caller owns the returned model; null means no style row, no 3D view yet
// or a failed allocation.
TCtHouseUIModel* TCtUiHouseStyleSelect::_LoadModel(int iSizeType, int iStyleType)
{
    THsHouseStyleInfoSys* pRows = THsHouseStyleInfoSys::Inst();
    const THsHouseStyleInfo* pStyle = pRows->GetStyleInfo(iStyleType, iSizeType);
    if (!pStyle || !m_pHouseImage || !m_pHouseImage->Is3DCreated())
        return nullptr;
    // Null for colour 0 and for a colour without a row; the style's own file is used in both
    // cases.
    const THsHouseColorTypeInfo* pColor =
        m_uColorType != 0 ? pRows->GetColorTypeInfo(iSizeType, iStyleType, m_uColorType) : nullptr;
    const int iWorld = m_pHouseImage->GWIdx();
    const int iScene = m_pHouseImage->SNIdx();
    TCtHouseUIModel* pModel = nullptr;
    // The style's first name decides the kind of model: when filled it is a node, otherwise a
    // creature from the second name. A colour row replaces just the file, not the kind.
    if (pStyle->Outside().m_sName1.Length() > 0)
    {
        const GUtString& sFile = pColor ? pColor->m_sText : pStyle->Outside().m_sName1;
        auto* pNode = GUtCheckNewPtr(new (std::nothrow) G3DDfNode(sFile.c_str(), TRUE, iWorld, iScene, FALSE, TRUE),
                                     "G3DDfNode(file, TRUE, GWIdx(), SNIdx(), 0, 1)", kSourcePath, __LINE__);
        if (pNode)
            pModel = new (std::nothrow) TCtHouseUIModel(pNode, nullptr);
        // A created model has taken the node over. If none was made the node is still owned here;
        // deleting null does nothing.
        if (!pModel)
            delete pNode;
    }
    else
    {
        const GUtString& sFile = pColor ? pColor->m_sText : pStyle->Outside().m_sName2;
        auto* pCreature = GUtCheckNewPtr(
            new (std::nothrow) G3DMSCreature(sFile, G3D_CREATURE_TYPE_KXCREATURE, TRUE, iWorld, iScene, TRUE, FALSE),
            "G3DMSCreature(file, G3D_CREATURE_TYPE_KXCREATURE, TRUE, GWIdx(), SNIdx())", kSourcePath, __LINE__);
        if (pCreature)
            pModel = new (std::nothrow) TCtHouseUIModel(nullptr, pCreature);
        if (!pModel)
            delete pCreature;
    }
    if (pModel)
        pModel->SetColorType(m_uColorType);
    return pModel;
}

void TCtUiHouseStyleSelect::_UpdateCamera()
{
    if (!m_pCurrent || !m_pHouseImage || !m_pHouseImage->Camera())
        return;
    LFnNode camera;
    camera.SetObjectID(m_pHouseImage->Camera());
    float afUnit[12];
    // The camera is shared by all styles, so its matrix is set back to unit before the current
    // model's position, facing and up vectors are applied.
    GMtM12MakeUnit(afUnit);
    camera.SetMatrix(afUnit, 0);
    float afPosition[3], afFacing[3], afUp[3];
    m_pCurrent->GetCameraPosition(afPosition, afFacing, afUp);
    camera.SetPosition(afPosition, afFacing, afUp);
}

void TCtUiHouseStyleSelect::_CreateLight()
{
    // The light belongs to the view, not to an opening, and the flag stays set after closing so
    // that reopening does not add a second one. If the 3D side is not ready, the next opening
    // tries again.
    if (m_bLight || !m_pHouseImage || !m_pHouseImage->Is3DCreated())
        return;
    TCtUiPreview::AddLight(*m_pHouseImage);
    m_bLight = TRUE;
}

// ---- the information lines --------------------------------------------------------------------------------

void TCtUiHouseStyleSelect::_RefreshInfo(int iStyleType)
{
    if (!m_pUpdateInfo)
        return;
    THsHouseStyleInfoSys* pRows = THsHouseStyleInfoSys::Inst();
    // Zero means no such requirement: growth stays 0 in mode 0, which hides the growth line there.
    int iCost = 0, iGrowth = 0, iItemNo = 0, iItemCount = 0;
    if (m_iMode == 1)
    {
        const THsHouseStyleInfo* pStyle = pRows->GetStyleInfo(iStyleType, m_iSizeType);
        if (!pStyle)
            return;
        // The cost comes from the style row for every colour; a colour type replaces growth, item
        // number and item count.
        iCost = pStyle->General().m_iAPCost;
        if (m_uColorType == 0)
        {
            iGrowth = pStyle->General().m_iCost;
            iItemNo = pStyle->General().m_iItemNo;
            iItemCount = pStyle->General().m_iItemCount;
        }
        else
        {
            const THsHouseColorTypeInfo* pColor = pRows->GetColorTypeInfo(m_iSizeType, iStyleType, m_uColorType);
            if (!pColor)
                return;
            iGrowth = pColor->m_iCost;
            iItemNo = pColor->m_iItemNo;
            iItemCount = pColor->m_iItemCount;
        }
    }
    else
    {
        // When buying, the requirements come from the region's offer row and so are the same for
        // every style.
        iCost = m_pUpdateInfo->m_iStyleAPCost;
        iItemNo = m_pUpdateInfo->m_iStyleItemNo;
        iItemCount = m_pUpdateInfo->m_iStyleItemCount;
        // Colours cannot be chosen when buying. The colour title at 212 would also overlap the
        // level line, which this mode places at 218.
        for (GUiView* p : {static_cast<GUiView*>(m_pColorTitle), static_cast<GUiView*>(m_pPrevColor),
                           static_cast<GUiView*>(m_pNextColor)})
            if (p)
                p->Visible(FALSE, TRUE);
    }

    // Mode 1 reads level, cost, growth, item; mode 0 level, cost, item, growth, further apart.
    const int iFirstY = m_iMode == 1 ? 229 : 218;
    const int iStep = m_iMode == 1 ? 15 : 20;
    GUiText* const aLines[4][2] = {{m_pLevelLabel, m_pLevelValue},
                                   {m_pCostLabel, m_pCostValue},
                                   {m_iMode == 1 ? m_pGrowthLabel : m_pItemLabel,
                                    m_iMode == 1 ? m_pGrowthValue : m_pItemValue},
                                   {m_iMode == 1 ? m_pItemLabel : m_pGrowthLabel,
                                    m_iMode == 1 ? m_pItemValue : m_pGrowthValue}};
    for (int k = 0; k < 4; ++k)
    {
        if (aLines[k][0])
            aLines[k][0]->MoveTo(kLabelX, iFirstY + iStep * k);
        if (aLines[k][1])
            aLines[k][1]->MoveTo(kValueX, iFirstY + iStep * k);
    }

    const GUiFont normal = TCtUiHouse::Font(GUiColor_White, GUiColor_Red);
    const GUiFont warning = TCtUiHouse::Font(GUiColor_Red, GUiColor_Red);
    bool bAllMet = true;
    // Sets the text and picks the font; bShort marks a requirement the player does not meet. The
    // outcome is not counted here, so each caller updates bAllMet itself.
    auto value = [&](GUiText* p, const GUtString& s, bool bShort)
    {
        if (!p)
            return;
        p->Text(s);
        p->Font(bShort ? warning : normal);
    };
    TPrPlayer* pMe = _Me();
    // Without a player, level and AP count as 0, so any requirement above zero is unmet and the
    // confirm button is hidden.
    const unsigned uLevel = static_cast<unsigned>(pMe ? pMe->GetBasicAttr(0) : 0);
    // The needed level is read from m_iStyleCost of the offer row in both modes; despite its name
    // it is compared with the player's level, not paid.
    const unsigned uNeedLevel = static_cast<unsigned>(m_pUpdateInfo->m_iStyleCost);
    value(m_pLevelValue, Decimal(m_pUpdateInfo->m_iStyleCost), uLevel < uNeedLevel);
    bAllMet = bAllMet && uLevel >= uNeedLevel;

    const unsigned uAP = static_cast<unsigned>(pMe ? pMe->GetAttr(4) : 0);
    // Having exactly the cost is enough: for a cost of 500, 499 shows red and blocks, 500 passes.
    value(m_pCostValue, Decimal(iCost), uAP < static_cast<unsigned>(iCost));
    bAllMet = bAllMet && uAP >= static_cast<unsigned>(iCost);

    // Both number and count must be above zero; otherwise the item line is hidden and sets no
    // condition.
    const bool bItem = iItemNo > 0 && iItemCount > 0;
    if (bItem)
    {
        // An item without a row is named by nothing.
        const TIsItemTableEntry* pItem = TCtUiStage::ItemRow(iItemNo);
        const GUtString sName = pItem ? pItem->m_sName : GUtString();
        TCtGameStage* pStage = TCtGameStage::GameStage();
        TCtItemSystem* pItems = pStage ? pStage->GetItemSystem() : nullptr;
        // Counted in the inventory; without a stage or item system nothing is held, so the
        // requirement is unmet.
        const int iHeld = pItems ? TCtItemSystem::GetItemCount(pItems->GetInventory(), iItemNo) : 0;
        value(m_pItemValue,
              GUtCheckedFormat(GameString(1378, "%s x %u").c_str(), "%s x %u", kMaxText, sName.c_str(),
                               static_cast<unsigned>(iItemCount)),
              iHeld < iItemCount);
        bAllMet = bAllMet && iHeld >= iItemCount;
    }
    for (GUiText* p : {m_pItemLabel, m_pItemValue})
        if (p)
            p->Visible(bItem ? TRUE : FALSE, TRUE);

    // The growth level only colours its value: it never holds the confirmation back.
    const bool bGrowth = iGrowth > 0;
    if (bGrowth)
        value(m_pGrowthValue, Decimal(iGrowth), m_uGrowthLevel < iGrowth);
    for (GUiText* p : {m_pGrowthLabel, m_pGrowthValue})
        if (p)
            p->Visible(bGrowth ? TRUE : FALSE, TRUE);

    // Set anew at each refresh, so paging to a style whose demands are met brings the button back.
    if (m_pOK)
        m_pOK->Visible(bAllMet ? TRUE : FALSE, TRUE);
}

// The one source of the player for the checks in _RefreshInfo; being virtual, it can be replaced
// in a derived class.
TPrPlayer* TCtUiHouseStyleSelect::_Me()
{
    return TCtUiStage::Me();
}

// ---- controls ---------------------------------------------------------------------------------------------

void TCtUiHouseStyleSelect::_CreateControls()
{
    const GUiFont normal = TCtUiHouse::Font(GUiColor_White, GUiColor_Red);
    const int iLayer = GetLayerOffset() + 2;
    m_pFace = GUtCheckNewPtr(new (std::nothrow) GUiView(0, 0, kWidth, kHeight, this), "GUiView(0, 0, 262, 308, this)",
                             kSourcePath, __LINE__);
    if (m_pFace)
    {
        m_pFace->SetImage(GUtString("uihobg90"));
        m_pFace->SetImageColorKey(GUiColor_Purple, TRUE);
        m_pFace->SetLayerOffset(iLayer);
    }
    // The view object is made here, but its 3D side is created at the end of this method. Its
    // layer is one above the face and the other controls.
    m_pHouseImage = GUtCheckNewPtr(CreateGUi3DView(kViewX, kViewY, kViewWidth, kViewHeight, this),
                                   "GUi3DView(18, 25, 225, 160, this)", kSourcePath, __LINE__);
    if (m_pHouseImage)
        m_pHouseImage->SetLayerOffset(GetLayerOffset() + 3);
    auto text = [&](int x, int y, int w, const GUtString& s, int iAlign)
    {
        return GUtCheckNewPtr(TCtUiHouse::Text(this, x, y, w, 12, s, iAlign, normal, iLayer),
                              "GUiText(x, y, w, 12, this)", kSourcePath, __LINE__);
    };
    // These heights are just starting places, since _RefreshInfo moves the level, cost, item and
    // growth lines before they are read.
    int y = 208;
    m_pTitle = text(59, 192, 150, GameString(136, "house style select"), GUiText::ALIGN_CENTER);
    m_pLevelLabel = text(kLabelX, y, 100, GameString(878, "level"), GUiText::ALIGN_LEFT);
    m_pLevelValue = text(kValueX, y, 128, GUtString(), GUiText::ALIGN_LEFT);
    y += 14;
    m_pCostLabel = text(kLabelX, y, 100, GameString(127, "cost"), GUiText::ALIGN_LEFT);
    // A starting text; the first refresh writes the real cost over it.
    m_pCostValue = text(kValueX, y, 128, GUtString("99999"), GUiText::ALIGN_LEFT);
    y += 14;
    m_pItemLabel = text(kLabelX, y, 100, GameString(1377, "item"), GUiText::ALIGN_LEFT);
    m_pItemValue = text(kValueX, y, 128, GUtString(), GUiText::ALIGN_LEFT);
    // The table holds the addresses of the button fields, so the loop below can store each new
    // button in its member.
    const struct
    {
        GUiTouch** ppButton;
        int x, y, w, h;
        const char* pImage;
    } kButtons[] = {{&m_pPrevStyle, 37, 193, 16, 12, "uifls03"},
                    {&m_pNextStyle, 209, 193, 16, 12, "uifls04"},
                    {&m_pOK, 160, kHeight - 18, 44, 14, "uicmbu02b"},
                    {&m_pCancel, 204, kHeight - 18, 44, 14, "uicmbu03b"},
                    {&m_pClose, 227, 2, 16, 16, "uicmcl00"}};
    auto button = [&](GUiTouch** pp, int bx, int by, int bw, int bh, const char* pImage)
    {
        *pp = GUtCheckNewPtr(TCtUiHouse::Button(this, bx, by, bw, bh, pImage, iLayer), "GUiTouch(x, y, w, h, this)",
                             kSourcePath, __LINE__);
        if (*pp)
            TCtUiHouse::NormalLook(*pp);
    };
    for (const auto& b : kButtons)
        button(b.ppButton, b.x, b.y, b.w, b.h, b.pImage);
    m_pColorTitle = text(59, 212, 150, GameString(1902, "house color select"), GUiText::ALIGN_CENTER);
    button(&m_pPrevColor, 37, 213, 16, 12, "uifls03");
    button(&m_pNextColor, 209, 213, 16, 12, "uifls04");
    // Each refresh places the lines again; the growth line starts one step below 256.
    y = 256 + 14;
    m_pGrowthLabel = text(kLabelX, y, 150, GameString(1910, "house color select"), GUiText::ALIGN_LEFT);
    m_pGrowthValue = text(kValueX, y, 150, GUtString(), GUiText::ALIGN_LEFT);
    Create();
    LayerSort();
    // Comes after Create and LayerSort. Until it has run, _CreateLight and _LoadModel find
    // Is3DCreated false and do nothing.
    if (m_pHouseImage)
        m_pHouseImage->Create3D(kViewX, kViewY, kViewWidth, kViewHeight);
}

void TCtUiHouseStyleSelect::_DestroyControls()
{
    TCtUiHouse::DeleteAndClear(m_pHouseImage);
    // Lists addresses of the fields, not copies of the pointers, so the members themselves are
    // cleared.
    for (GUiText** pp : {&m_pTitle, &m_pLevelLabel, &m_pLevelValue, &m_pCostLabel, &m_pCostValue, &m_pItemLabel,
                         &m_pItemValue, &m_pColorTitle, &m_pGrowthLabel, &m_pGrowthValue})
        TCtUiHouse::DeleteAndClear(*pp);
    for (GUiTouch** pp : {&m_pPrevStyle, &m_pNextStyle, &m_pOK, &m_pCancel, &m_pClose, &m_pPrevColor, &m_pNextColor})
        TCtUiHouse::DeleteAndClear(*pp);
    TCtUiHouse::DeleteAndClear(m_pFace);
}
