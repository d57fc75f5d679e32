/*
 * Gives the game's scripts a window to fill and keeps the views they put in it. The scripts insert
 * views by name through InsertUI, and from then on the map owns them until RemoveUI, _ClearAllUI
 * or the destructor deletes them. Window events and requests from the pet code go out through
 * _Call, which puts the window itself first among the arguments. The script host is one pointer
 * shared by all windows of this class, so SetScriptHost has to run before a call can reach a
 * script.
 */
#include "Brookfen/Ui/Character/TCtUiPet.h"

#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/3D/G3DMSCreature.h"
#include "VLib/Python/PySystem.h"

namespace
{
const GUiColor kPurple(255, 0, 255);
SPySystem* s_pScriptHost = nullptr;
} // namespace

TCtUiPet::TCtUiPet(GUiView* pParent, int /*iScreenID*/)
    : TCtUiBase(200, 200, 366, 342, GUtString("petuilayer00"), kPurple, TRUE, TRUE, pParent, FALSE)
{
    WindowMovable(TRUE);
    SetImageOpaque(0.8f);
    CanBeCloseByESC(true);
    Visible(FALSE, TRUE);
}

TCtUiPet::~TCtUiPet()
{
    // The script is told first, while its views still exist; after _DeleteViews the names lead
    // nowhere.
    _Call("OnPetUiDeInit");
    _DeleteViews();
}

TCtUiPet* TCtUiPet::StageWindow()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtGameUiSystem* pUi = pStage ? pStage->GetUISystem() : nullptr;
    return pUi ? dynamic_cast<TCtUiPet*>(pUi->Get(kScreenID)) : nullptr;
}

void TCtUiPet::SetScriptHost(SPySystem* pHost)
{
    s_pScriptHost = pHost;
}

SPySystem* TCtUiPet::GetScriptHost()
{
    return s_pScriptHost;
}

bool TCtUiPet::_Call(const char* pName, std::vector<SPyArg> vMore)
{
    if (!s_pScriptHost)
        return false;
    std::vector<SPyArg> vArgs{SPyArg(static_cast<void*>(this), "TCtUiPet*")};
    for (const SPyArg& a : vMore)
        vArgs.push_back(a);
    return s_pScriptHost->CallFunctionNoResult(pName, vArgs);
}

int TCtUiPet::OnLClick(GUiObject* pChild)
{
    if (!s_pScriptHost)
        return 0;
    SPyArg result;
    const std::vector<SPyArg> vArgs{SPyArg(static_cast<void*>(this), "TCtUiPet*"),
                                    SPyArg(static_cast<void*>(pChild), "GUiObject*")};
    if (!s_pScriptHost->CallFunction("OnPetUiLClick", vArgs, result))
        return 0;
    // Only a bool that is true counts as a handled click; a script that returns the number 1 still
    // gives 0 here.
    return result.GetType() == SPYType_bool && result.GetBool(false) ? 1 : 0;
}

void TCtUiPet::OnUiOpen()
{
    if (m_bOpened)
        return;
    _Call("OnPetUiOpen");
    // Set after the call, so IsOpened() is still false while the script runs OnPetUiOpen. A failed
    // call sets it too.
    m_bOpened = true;
}

void TCtUiPet::OnUiClose()
{
    if (!m_bOpened)
        return;
    _Call("OnPetUiClose");
    m_bOpened = false;
}

int TCtUiPet::InsertUI(const GUtString& sName, GUiObject* pView)
{
    // A view held twice would be deleted twice.
    if (!pView || m_UIMap.count(sName.c_str()))
        return -1;
    for (const auto& entry : m_UIMap)
        if (entry.second == pView)
            return -1;
    pView->SetName(sName.c_str());
    m_UIMap[sName.c_str()] = pView;
    return 0;
}

int TCtUiPet::RemoveUI(const GUtString& sName)
{
    auto it = m_UIMap.find(sName.c_str());
    if (it == m_UIMap.end())
        return -1;
    GUiObject* pView = it->second;
    // The entry goes before the view, so the map holds no pointer to a deleted view.
    m_UIMap.erase(it);
    delete pView;
    return 0;
}

GUiObject* TCtUiPet::GetUI(const GUtString& sName) const
{
    auto it = m_UIMap.find(sName.c_str());
    return it == m_UIMap.end() ? nullptr : it->second;
}

void TCtUiPet::_DeleteViews()
{
    std::map<std::string, GUiObject*> views;
    // The member map is already empty while the views are deleted, so a lookup made meanwhile
    // finds nothing.
    views.swap(m_UIMap);
    for (auto& entry : views)
        delete entry.second;
}

void TCtUiPet::_ClearAllUI()
{
    _Call("OnPetUiDeInit");
    _DeleteViews();
}

void TCtUiPet::Refresh()
{
    _Call("Refresh");
}

void TCtUiPet::NotifyCurrentPetEnable(bool bEnable)
{
    _Call("NotifyCurrentPetEnable", {SPyArg(bEnable)});
}

void TCtUiPet::UpdateAttrBar()
{
    _Call("OnUpdateAttrBar");
}

void TCtUiPet::UpdateLearnPose()
{
    _Call("OnUpdateLearnPose");
}

void TCtUiPetCreatureUpdateFun::Update(int iSteps)
{
    // Dividing by 2.0 keeps the half frame: 3 steps advance the creature by 1.5 frames, not by 1.
    if (m_pCreature)
        m_pCreature->INextFrame(static_cast<float>(iSteps / 2.0), 2, FALSE);
}
