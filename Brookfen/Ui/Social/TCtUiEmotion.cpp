#include "Brookfen/Ui/Social/TCtUiEmotion.h"

#include "Brookfen/Creature/TCtCreature.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Social/TCtUiMsgBubble.h"
#include "KLib/Utility/GUtCheckNewPtr.h"

#include <new>

namespace
{
// Creature id to its shown bubble (not owned), and the ids whose bubble expired in this update.
GUtSafePtrMap<int, TCtUiEMBubble> g_EMBubbleMap(FALSE);
std::set<int> g_EMBubbleHideSet;
int g_bEMBubbleRefresh = 0;
int g_iEMBubbleCameraFlag = 0;
} // namespace

TCtUiEMBubble::TCtUiEMBubble(const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible, TCtCreature* pCreature,
                             GUiView* pParent)
    : TCtUiBase(0, 0, kSize, kSize, GUtString(), colorKey, bUseColorKey, bVisible, pParent),
      m_pCreature(pCreature), m_iCreatureID(pCreature ? (int)pCreature->CreatureOID() : 0)
{
    WindowMovable(FALSE);
    m_pImage = GUtCheckNewPtr(new (std::nothrow) GUiView(0, 0, kSize, kSize, this),
                              "GUiView( 0, 0, 40, 40, this )", __FILE__, __LINE__);
    if (m_pImage)
    {
        m_pImage->SetLayerOffset(GetLayerOffset() + 1);
        m_pImage->Create();
        m_pImage->RegisterTickEvent();
    }
    Visible(FALSE, TRUE);
}

TCtUiEMBubble::~TCtUiEMBubble()
{
    delete m_pImage;
    // A newer bubble of a creature with the same id keeps its entry.
    if (m_pCreature && g_EMBubbleMap.Find(m_iCreatureID) == this)
        g_EMBubbleMap.Erase(m_iCreatureID);
}

int TCtUiEMBubble::ShowEmotion(int iIndex)
{
    if (!g_pCommonData)
        return 0;
    const auto* pRow = dynamic_cast<const TPrEMBubbleTableEntry*>(g_pCommonData->m_EMBubbleTable.FindEntry(iIndex + 1));
    if (!pRow)
        return 0;
    m_iEmotion = iIndex;
    ShowImage(pRow->sImgName);
    return 1;
}

void TCtUiEMBubble::ShowImage(const GUtString& sImage)
{
    if (m_pImage)
    {
        m_pImage->SetImage(sImage, 0);
        m_pImage->SetImageColorKey(GUiColor(255, 0, 255), TRUE);
        m_pImage->SetLayerOffset(GetLayerOffset() + 1);
        m_pImage->ImageLoopType(1, 3.0f, TRUE);
    }
    UpdatePosition();
    if (IsEnable())
        Enable(FALSE, TRUE);
    Visible(TRUE, TRUE);
    if (m_pCreature)
    {
        g_EMBubbleMap.Erase(m_iCreatureID);
        g_EMBubbleMap.Insert(m_iCreatureID, this);
    }
    m_iElapsed = 0;
}

void TCtUiEMBubble::UpdatePosition()
{
    if (!m_pCreature)
        return;
    const float* pPos = m_pCreature->Position();
    const float afHead[3] = {pPos[0], pPos[1], pPos[2] + 2.0f * m_pCreature->GetRealBound()[2]};
    int iX = 0, iY = 0;
    if (_WorldToScreen(iX, iY, afHead))
        MoveTo(iX - 65, iY - 30);
}

BOOL TCtUiEMBubble::_WorldToScreen(int& riX, int& riY, const float* pfWorld)
{
    return TCtUiMsgBubble::StageWorldToScreen(riX, riY, pfWorld);
}

void TCtUiEMBubble::Tick(int iSteps)
{
    m_iElapsed += iSteps;
    if (m_iElapsed > m_iLifeTime)
    {
        Hide();
        m_iElapsed = 0;
    }
}

void TCtUiEMBubble::Hide()
{
    Visible(FALSE, TRUE);
    if (m_pCreature)
        g_EMBubbleHideSet.insert(m_iCreatureID);
}

TCtUiEMBubble* TCtUiEMBubble::FindShown(int iCreatureID)
{
    return g_EMBubbleMap.Find(iCreatureID);
}

int TCtUiEMBubble::GetShownCount()
{
    return g_EMBubbleMap.Count();
}

void TCtUiEMBubble::SetRefresh(BOOL b)
{
    g_bEMBubbleRefresh = b;
}

int* TCtUiEMBubble::CameraFlag()
{
    return &g_iEMBubbleCameraFlag;
}

void UpdateEMBubbles(int iSteps)
{
    GUtSafeMapIter<int, TCtUiEMBubble> it(&g_EMBubbleMap);
    for (TCtUiEMBubble* p = it.First(); p; p = it.Next())
        p->Tick(iSteps);
    for (int iID : g_EMBubbleHideSet)
        g_EMBubbleMap.Erase(iID);
    g_EMBubbleHideSet.clear();
    const BOOL bAll = g_bEMBubbleRefresh || g_iEMBubbleCameraFlag;
    for (TCtUiEMBubble* p = it.First(); p; p = it.Next())
        if (bAll || p->m_bPosDirty)
        {
            p->UpdatePosition();
            p->m_bPosDirty = 0;
        }
    g_bEMBubbleRefresh = 0;
    g_iEMBubbleCameraFlag = 0;
}

void HideAllEMBubbles()
{
    GUtSafeMapIter<int, TCtUiEMBubble> it(&g_EMBubbleMap);
    for (TCtUiEMBubble* p = it.First(); p; p = it.Next())
        p->Hide();
    ClearEMBubbles();
}

void ClearEMBubbles()
{
    g_EMBubbleMap.Clear();
    g_EMBubbleHideSet.clear();
}

void RegisterEMBubbleCameraFlag()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    // The camera takes a flag once, however often the own player's data complete.
    if (TCt3DControl* pControl = pStage ? pStage->Get3DControl() : nullptr)
        pControl->AddObserver(&g_iEMBubbleCameraFlag);
}
