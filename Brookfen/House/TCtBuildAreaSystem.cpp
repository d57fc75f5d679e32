/*
 * Keeps one sign model for a build area in state 1 and finds the area again from a picked node, a
 * node id or a position. State changes and ShowEmptyAreas lead to CreateSignModel, which fills
 * m_ModelList by area index. Deleting a sign only hides it and moves it to m_lPending; the object
 * lives until FlushDeletedModels runs. The searches go through m_ModelList alone, so a deleted
 * sign is no longer found even while it waits there.
 */
#include "Brookfen/House/TCtBuildAreaSystem.h"

#include "Brookfen/House/THsHouseInfo.h"
#include "KLib/Math/GMhVector.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"
#include "Platform/PfFile.h"
#include "WLib/MSnCreature.h"
#include "WLib/MSnNodeEx.h"

namespace
{
// A table's model name must be a plain file name: the world joins it to its model folder.
bool IsPlainModelName(const GUtString& sName)
{
    const std::string s = sName.c_str();
    return Pf::IsNameInsideFolder(s) && s.find('/') == std::string::npos && s.find('\\') == std::string::npos;
}
} // namespace

TCtBuildAreaSystem::~TCtBuildAreaSystem()
{
    _DropAllSigns();
}

void TCtBuildAreaSystem::_DropAllSigns()
{
    // DeleteSignModel erases the entry it is given, which is what ends this loop; the flush then
    // frees the signs it set aside.
    while (!m_ModelList.empty())
        DeleteSignModel(m_ModelList.begin()->first);
    FlushDeletedModels();
}

void TCtBuildAreaSystem::Init(int iUnused, MSnSpace* pRegion)
{
    // Must come before the new space is set: a sign left under an index would make CreateSignModel
    // return 1 and build nothing in the new space.
    _DropAllSigns();
    m_pSpace = pRegion;
    THsBuildAreaSystem::Init(iUnused, pRegion);
}

int TCtBuildAreaSystem::SetState(int iIndex, int iState)
{
    // The base class decides first; when it answers nonzero, the signs stay as they were. The
    // results of the sign calls are dropped, so a state change succeeds even if no model could be
    // made.
    const int iResult = THsBuildAreaSystem::SetState(iIndex, iState);
    if (iResult != 0)
        return iResult;
    if (iState == 1)
        CreateSignModel(iIndex);
    else
        DeleteSignModel(iIndex);
    return 0;
}

int TCtBuildAreaSystem::ShowEmptyAreas()
{
    // Can be repeated: an area that already has its sign keeps it.
    for (const auto& kv : m_mapArea)
        if (kv.second && kv.second->GetState() == 1)
            CreateSignModel(kv.first);
    return 0;
}

TCtBuildArea* TCtBuildAreaSystem::GetSign(int iIndex) const
{
    auto it = m_ModelList.find(iIndex);
    return it == m_ModelList.end() ? nullptr : it->second.get();
}

int TCtBuildAreaSystem::CreateSignModel(int iIndex)
{
    // A house deleted before the counts arrive shows its sign twice: keep the first.
    if (m_ModelList.count(iIndex))
    {
        debug_out.DisplayMsg(0, 1, "HOUSE",
                             "TCtBuildAreaSystem::CreateSignModel buildarea %d has a sign already", iIndex);
        return 1;
    }
    const THsBuildArea* pArea = GetBuildArea(iIndex);
    const THsHouseStyleInfoSys* pInfoSys = pArea ? THsHouseStyleInfoSys::Inst() : nullptr;
    const THsFreeLandInfo* pInfo = pInfoSys ? pInfoSys->GetFreeLandInfo(GetAreaSize(iIndex)) : nullptr;
    if (!pInfo)
    {
        debug_out.DisplayMsg(0, 1, "HOUSE", "TCtBuildAreaSystem::CreateSignModel no model for buildarea %d",
                             iIndex);
        return -1;
    }
    // m_sModel1 wins when it is filled; m_sModel2 is used only when the first name is empty.
    const BOOL bCreature = pInfo->m_sModel1.Length() == 0 ? TRUE : FALSE;
    const GUtString& sFile = bCreature ? pInfo->m_sModel2 : pInfo->m_sModel1;
    if (!IsPlainModelName(sFile))
    {
        debug_out.DisplayMsg(1, 1, "HOUSE", "TCtBuildAreaSystem::CreateSignModel model name (%s) refused",
                             sFile.c_str());
        return -1;
    }
    MSnCreature* pModel = LoadSignModel(sFile.c_str(), bCreature, m_pSpace, pArea->GetPosition());
    TCtBuildArea* pSign =
        GUtCheckNewPtr(NewSign(iIndex, pModel), "TCtBuildArea", "TCtBuildAreaSystem", __LINE__);
    // Without a sign object nothing else holds the model, so it is deleted here.
    if (!pSign)
    {
        delete pModel;
        return -1;
    }
    if (MSnNodeEx* pNode = pSign->GetModel())
    {
        static const float s_afUp[3] = {0.0f, 0.0f, 1.0f};
        pNode->FaceTo(pArea->GetFace(), s_afUp, FALSE);
        pNode->PutToSpaceObjectList(TRUE);
    }
    // Entered only after every check has passed, so a failed attempt leaves no entry and a later
    // call can try again.
    m_ModelList[iIndex].reset(pSign);
    return 0;
}

int TCtBuildAreaSystem::DeleteSignModel(int iIndex)
{
    auto it = m_ModelList.find(iIndex);
    if (it == m_ModelList.end())
        return 1;
    if (MSnNodeEx* pNode = it->second->GetModel())
        pNode->ShowFlag(FALSE, TRUE, TRUE);
    // The sign has to be moved out before the erase, which would otherwise destroy it at once.
    m_lPending.push_back(std::move(it->second));
    m_ModelList.erase(it);
    return 0;
}

void TCtBuildAreaSystem::FlushDeletedModels()
{
    m_lPending.clear();
}

int TCtBuildAreaSystem::FindBuildAreaByNode(const MSnNodeEx* pNode, int& iIndex) const
{
    if (!pNode)
        return 0;
    // Walks from the picked node up through its parents for each sign; a pick two levels below the
    // sign's node matches on the third step. iIndex is written only on a match.
    for (const auto& kv : m_ModelList)
    {
        const MSnNode* pModel = kv.second->GetModel();
        if (!pModel)
            continue;
        // A picked piece may be a child of the sign's node.
        for (const MSnNode* p = pNode; p; p = p->ParentNode())
            if (p == pModel)
            {
                iIndex = kv.first;
                return 1;
            }
    }
    return 0;
}

int TCtBuildAreaSystem::FindBuildAreaByNodeID(int iNodeID, int& iIndex) const
{
    std::vector<int> parts;
    for (const auto& kv : m_ModelList)
    {
        // Emptied for each sign, so that a match belongs to the sign being looked at.
        parts.clear();
        kv.second->GetModelParts(parts);
        for (int iPart : parts)
            if (iPart == iNodeID)
            {
                iIndex = kv.first;
                return 1;
            }
    }
    return 0;
}

void TCtBuildAreaSystem::CollectBuildAreaParts(std::vector<int>& parts, const float* pfPos,
                                               float fLimitSqr) const
{
    if (!pfPos)
        return;
    for (const auto& kv : m_ModelList)
    {
        MSnNodeEx* pModel = kv.second->GetModel();
        // The limit is a squared distance and is exclusive: for a radius of 10 pass 100, and a
        // sign exactly 10 away is left out.
        if (pModel && GMhDistanceSqr(pModel->Position(), pfPos) < fLimitSqr)
            kv.second->GetModelParts(parts);
    }
}

MSnCreature* TCtBuildAreaSystem::LoadSignModel(const char* pFile, BOOL, MSnSpace* pSpace, const float* pfPos)
{
    // One loader serves both kinds: the world tells them apart by the file.
    return new MSnCreature(pFile, pSpace, pfPos, nullptr, nullptr, FALSE, TRUE, 0, TRUE);
}

TCtBuildArea* TCtBuildAreaSystem::NewSign(int iIndex, MSnCreature* pModel)
{
    return new TCtBuildArea(iIndex, pModel);
}
