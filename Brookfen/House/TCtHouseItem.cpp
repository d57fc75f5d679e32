/*
 * Gives a house item its model on the grid and the Python script that drives its states, with the
 * light, sound and effect hung on that model. The constructor places the item and loads the
 * script; InitModel has to wait until the item is in a container, which tells it the scene space.
 * Entering a state calls the script function named by that state, and leaving it removes light,
 * sound and effect again. The setters for these do nothing without a model node. The rest answers
 * questions about the item: where it fits, what its tip and menu show, whether it can be used.
 */
#include "Brookfen/House/TCtHouseItem.h"

#include <Python.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Stage/TCtAudioCenter.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/House/TCtHouse.h"
#include "Brookfen/Item/TCtItem.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/Hud/TCtUiDeskView.h"
#include "Brookfen/House/TGridSpace.h"
#include "Brookfen/House/THouseSpaceManager.h"
#include "Brookfen/House/THsHouse.h"
#include "Brookfen/House/THsHouseLinkPy.h"
#include "Brookfen/House/THsItemRow.h"
#include "Brookfen/Item/TIsItemSystem.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Fight/TFsSkillTable.h"
#include "KLib/Utility/GUtCheckedFormat.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"
#include "Platform/PfFile.h"
#include "VLib/Python/PySystem.h"
#include "WLib/MSn3DAudio.h"
#include "WLib/MSnCreature.h"
#include "WLib/MSnLight.h"
#include "WLib/MSnSpace.h"

namespace
{
const char kSourcePath[] = "TCtHouseItem";
// Marks a module this loader made, so a name held by any other module is refused.
const char kHouseScriptMark[] = "__house_script__";

// The skill's use condition (0 human only, 1 robot only, 2 both); -1 without a row.
int HsSkillUseCondition(int iSkill)
{
    TFsSkillTable1* pTable = GetSkillTable1();
    auto* pRow = pTable ? static_cast<TFsSkillTable1Entry*>(pTable->FindEntry(iSkill)) : nullptr;
    return pRow ? pRow->m_iUseType : -1;
}

GUtString HsItemStateText(int iID)
{
    THsItemStateStrTable* pTable = GetItemStateStrTable();
    auto* pRow = pTable ? static_cast<TGsStringTableEntry*>(pTable->FindEntry(iID)) : nullptr;
    return pRow ? pRow->m_sText : GUtString();
}

GUtString& ScriptFolder()
{
    static GUtString s_sFolder("data\\script\\house");
    return s_sFolder;
}
} // namespace

const TIsItemTableEntry* HsFindItemRow(int iItemNo)
{
    TIsItemTable* pTable = GetItemTable();
    return pTable ? static_cast<const TIsItemTableEntry*>(pTable->FindEntry(iItemNo)) : nullptr;
}

// A node without a space above it is left alone, so a new node has to get its parent before it is
// passed in here.
void HsPutToSpace(MSnNodeEx* pNode)
{
    if (pNode && pNode->QueryAncestorSpace())
        pNode->PutToSpaceObjectList(TRUE);
}

bool HsModelHasNode(const TCtItem* pModel, int iNodeID)
{
    if (!pModel)
        return false;
    if (pModel->HasNode(static_cast<NODEid>(iNodeID)))
        return true;
    // A pick answers with a part of the model.
    std::vector<int> parts;
    pModel->GetModelParts(parts);
    return std::find(parts.begin(), parts.end(), iNodeID) != parts.end();
}

// Affects scripts loaded from now on; a module already in Python's module table is not read again.
void TCtHouseItem::SetScriptFolder(const GUtString& sFolder)
{
    ScriptFolder() = sFolder;
}

const GUtString& TCtHouseItem::GetScriptFolder()
{
    return ScriptFolder();
}

// Accepts 1 to kMaxModuleName ASCII letters, digits and underscores with no digit in front,
// because the name becomes both a module name and a file name. lamp_2 passes; 2lamp, a.b and
// ../lamp do not.
bool TCtHouseItem::IsPlainModuleName(const GUtString& sName)
{
    const char* p = sName.c_str();
    const size_t n = std::char_traits<char>::length(p);
    if (n == 0 || n > kMaxModuleName)
        return false;
    for (size_t i = 0; i < n; ++i)
    {
        const char c = p[i];
        const bool bAlpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool bDigit = c >= '0' && c <= '9';
        if (!bAlpha && !(i > 0 && bDigit))
            return false;
    }
    return true;
}

// Takes a bare file name without any path: fire.sfx passes, while fx/fire.sfx and a..b are
// refused. Null is sorted out first because std::string cannot be built from it.
bool TCtHouseItem::IsPlainEffectName(const char* pName)
{
    if (!pName || !*pName)
        return false;
    const std::string s(pName);
    return s.find_first_of("/\\:") == std::string::npos && s.find("..") == std::string::npos;
}

// Runs a script once and marks its module; items that share the name later find it in Python's
// module table and only have the host import it. 0 on success, -1 on failure.
int TCtHouseItem::LoadHouseScript(SPySystem* pHost, const GUtString& sName)
{
    if (!pHost || !pHost->IsRunning())
        return -1;
    if (!IsPlainModuleName(sName))
    {
        debug_out.DisplayMsg(1, 1, "HOUSE", "TCtHouseItem script module name (%s) refused", sName.c_str());
        return -1;
    }
    const std::string sModule(sName.c_str());
    PyObject* pModules = PyImport_GetModuleDict();
    // A borrowed reference, so it is not released. An item naming sys would find Python's own
    // module here and be refused, since that one carries no mark.
    if (PyObject* pHeld = PyDict_GetItemString(pModules, sModule.c_str()))
    {
        // Ours already: the host takes it from the module table.
        if (PyObject_HasAttrString(pHeld, kHouseScriptMark))
            return pHost->ImportModule(sModule) >= 0 ? 0 : -1;
        debug_out.DisplayMsg(1, 1, "HOUSE", "TCtHouseItem script module (%s) is no house script",
                             sModule.c_str());
        return -1;
    }
    std::string sPath;
    if (!Pf::JoinInsideFolder(ScriptFolder().c_str(), sModule + ".py", sPath))
        return -1;
    FILE* pFile = Pf::OpenStream(sPath, "rb");
    if (!pFile)
    {
        debug_out.DisplayMsg(1, 1, "HOUSE", "TCtHouseItem script (%s) not found", sPath.c_str());
        return -1;
    }
    std::string sSource;
    char buffer[4096];
    size_t uRead;
    while ((uRead = std::fread(buffer, 1, sizeof buffer, pFile)) > 0)
        sSource.append(buffer, uRead);
    std::fclose(pFile);
    // Compiled with the path so that Python's error output names the file. If compiling fails the
    // module stays null too, and one error branch serves both cases.
    PyObject* pCode = Py_CompileString(sSource.c_str(), sPath.c_str(), Py_file_input);
    PyObject* pModule = pCode ? PyImport_ExecCodeModuleEx(sModule.c_str(), pCode, sPath.c_str()) : nullptr;
    Py_XDECREF(pCode);
    if (!pModule)
    {
        PyErr_Print();
        PyErr_Clear();
        debug_out.DisplayMsg(1, 1, "HOUSE", "TCtHouseItem script (%s) does not run", sPath.c_str());
        return -1;
    }
    // Marked only after the code ran without an error. The module table holds its own reference,
    // so this one can be dropped before the host imports by name.
    PyObject_SetAttrString(pModule, kHouseScriptMark, Py_True);
    Py_DECREF(pModule);
    return pHost->ImportModule(sModule) >= 0 ? 0 : -1;
}

// The place is taken unchecked; TCtHouse::AddItem tests it afterwards. The script's Init runs
// here, before the item has a container or a model, so light, sound and effect calls made in it do
// nothing.
TCtHouseItem::TCtHouseItem(int iItemNo, int iRefine, int iX, int iY, int iZ, int iDir) : THsHouseItem(iItemNo)
{
    SetPos(iX, iY, iZ, 0);
    SetDir(iDir, 0);
    m_cRefine = static_cast<BYTE>(iRefine);
    InitScript();
}

TCtHouseItem::~TCtHouseItem()
{
    // Light and sound hang under the model's node, so they are deleted before the model.
    Delete3DAudio();
    DeletePLight();
    m_pModel.reset();
}

// -1 without a module name or when Init fails, -2 when the script cannot be loaded. The scope
// opens before the load because a module's top-level code runs then, and it covers the Init call
// as well.
int TCtHouseItem::InitScript()
{
    if (m_sScriptModule.IsEmpty())
        return -1;
    SPySystem* pHost = GetScriptHost();
    THsCurrentHouseItemScope scope(this);
    if (LoadHouseScript(pHost, m_sScriptModule) < 0)
        return -2;
    if (!_CallScript("Init"))
        return -1;
    m_bScripted = TRUE;
    return 0;
}

// The script's return value is dropped; a null result counts as failure. A pending Python error is
// printed and cleared, so that it does not turn up in a later, unrelated call.
bool TCtHouseItem::_CallScript(const char* pFunction)
{
    SPySystem* pHost = GetScriptHost();
    PyObject* pModule = pHost ? pHost->GetModule(m_sScriptModule.c_str()) : nullptr;
    if (!pModule)
        return false;
    PyObject* pResult = pHost->CallPyFunction(pModule, pFunction, "()");
    if (!pResult)
    {
        if (PyErr_Occurred())
        {
            PyErr_Print();
            PyErr_Clear();
        }
        return false;
    }
    Py_DECREF(pResult);
    return true;
}

// iState is an index into m_vState, not a state value: with three states, 0 to 2 are accepted and
// 3 gives -1. The debug line comes before the check, so refused states show up too.
int TCtHouseItem::OnEnterState(int iState)
{
    if (_IsDebugInfo())
    {
        GUtString sLine;
        sLine.Printf("TCtHouseItem(%d) EnterState(%d/%d)", m_iItemID, iState, m_iStateNum);
        _AddMessage(sLine, 0);
    }
    if (iState < 0 || iState >= static_cast<int>(m_vState.size()))
        return -1;
    THsCurrentHouseItemScope scope(this);
    return _CallScript(m_vState[iState].m_sName.c_str()) ? 0 : -1;
}

int TCtHouseItem::OnLeaveState(int)
{
    DeletePLight();
    if (m_pModel && m_iSFXID != -1)
    {
        m_pModel->DelSFx(m_iSFXID);
        // -1 means no effect; without the reset a second leave would delete the same ID again.
        m_iSFXID = -1;
    }
    Delete3DAudio();
    return 0;
}

TCtItem* TCtHouseItem::_CreateModel(int iSpaceID)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtItemSystem* pItems = pStage ? pStage->GetItemSystem() : nullptr;
    if (!pItems)
        return nullptr;
    const float afPos[3] = {0.0f, 0.0f, 0.0f};
    return pItems->CreateItemModel(m_iItemNo, m_cRefine, iSpaceID, afPos, TRUE, FALSE, FALSE);
}

// Takes the scene space from the container, or -1 when there is none. The model is made at the
// origin and gets its place from UpdateNode near the end.
int TCtHouseItem::InitModel()
{
    TGridSystem* pGrid = _GridSystem();
    THsHouseContainer* pContainer = dynamic_cast<THsHouseContainer*>(m_pGridSpace);
    THouseSpace* pHouseSpace = pContainer ? THouseSpaceManager::Inst()->GetSpace(pContainer->GetSpaceIndex()) : nullptr;
    MSnSpace* pSpace = pHouseSpace ? pHouseSpace->GetSpace() : nullptr;
    m_pModel.reset(_CreateModel(pSpace ? pSpace->GetSpaceID() : -1));
    MSnNodeEx* pNode = m_pModel ? m_pModel->GetModel() : nullptr;
    if (!pNode)
    {
        m_pModel.reset();
        debug_out.DisplayMsg(1, 1, "TCtHouseItem::InitModel", "CreateItemModel %d fail", m_iItemNo);
        return -1;
    }
    const TIsItemTableEntry* pRow = HsFindItemRow(m_iItemNo);
    // The bound is given half of each length, from the middle outwards: 3 cells of 20 make 30.
    if (pRow && HsRowBoundFlag(*pRow) == 1 && pGrid)
        pNode->SetBound(0x2000003, GetSizeX() * pGrid->GetCellXY() / 2, GetSizeY() * pGrid->GetCellXY() / 2,
                        GetSizeZ() * pGrid->GetCellZ() / 2, 0.0f, 1);
    if (pGrid)
        pNode->ParentNode(pGrid, false, 1, TRUE);
    // The new node still stands at the origin, so its placement is marked as out of date before
    // UpdateNode. It enters the object list last, once it has a parent and a place.
    m_bDirty = 1;
    UpdateNode(1);
    HsPutToSpace(pNode);
    return 0;
}

MSnNodeEx* TCtHouseItem::GetNode()
{
    return m_pModel ? m_pModel->GetModel() : nullptr;
}

// Nothing is remembered without a node, so a call before InitModel has no later effect.
void TCtHouseItem::SetShow(BOOL bShow)
{
    if (MSnNodeEx* pNode = GetNode())
        pNode->ShowFlag(bShow, TRUE, TRUE);
}

void TCtHouseItem::SetSaleFlag(int i)
{
    if (i == 0 || i == 1)
        m_iSaleFlag = i;
}

void TCtHouseItem::SetPrice(int i)
{
    m_iPrice = i < 0 ? 0 : i > kMaxPrice ? kMaxPrice : i;
}

MSnLight* TCtHouseItem::_NewLight()
{
    return new MSnLight(1, 0, 4);
}

// Makes the light once and keeps it. It starts black, so a script that sets only the range or the
// blinking gets no visible light until SetPLightColor is called.
void TCtHouseItem::_CreatePLight()
{
    MSnNodeEx* pNode = GetNode();
    if (m_pLight || !pNode)
        return;
    m_pLight = GUtCheckNewPtr(_NewLight(), "MSnLight", kSourcePath, __LINE__);
    if (!m_pLight)
        return;
    const float afBlack[3] = {0.0f, 0.0f, 0.0f};
    m_pLight->SetupLight(afBlack, 1.0f, 50.0f, 1.0f, 1.0f, 0.5f);
    m_pLight->ParentNode(pNode, false, 1, TRUE);
    m_pLight->GMoveTo(pNode->Position());
    m_pLight->FaceTo(pNode->Face(), pNode->Up(), pNode->Right(), FALSE);
    HsPutToSpace(m_pLight);
}

void TCtHouseItem::DeletePLight()
{
    delete m_pLight;
    m_pLight = nullptr;
}

// Intensity and range are read back from the light, as SetPLightRange reads back the colour, so
// the two calls can come in either order: range 80 and then red leaves a red light of range 80.
void TCtHouseItem::SetPLightColor(float fRed, float fGreen, float fBlue)
{
    if (!GetNode())
        return;
    _CreatePLight();
    if (m_pLight)
    {
        const float afColor[3] = {fRed, fGreen, fBlue};
        m_pLight->SetupLight(afColor, m_pLight->Intensity(), m_pLight->Range(), 1.0f, 1.0f, 0.5f);
    }
}

void TCtHouseItem::SetPLightRange(float fRange)
{
    if (!GetNode())
        return;
    _CreatePLight();
    if (m_pLight)
        m_pLight->SetupLight(m_pLight->Colour(), m_pLight->Intensity(), fRange, 1.0f, 1.0f, 0.5f);
}

void TCtHouseItem::SetPLightBlink(int iPeriod, float fMin, float fMax, int iDuration)
{
    if (!GetNode())
        return;
    _CreatePLight();
    if (m_pLight)
        m_pLight->SetFlicker(iPeriod, fMin, fMax, iDuration);
}

MSn3DAudio* TCtHouseItem::_New3DAudio(int iSound, const float* pfPos)
{
    return g_pAudioCenter ? g_pAudioCenter->Clone3DSound(iSound, pfPos) : nullptr;
}

void TCtHouseItem::Delete3DAudio()
{
    delete m_p3DAudio;
    m_p3DAudio = nullptr;
}

// One sound at a time: the old one goes first, so if no new one can be made the item falls silent.
// The new sound is owned here and freed by Delete3DAudio.
void TCtHouseItem::Set3DAudio(int iSound)
{
    MSnNodeEx* pNode = GetNode();
    if (!pNode)
        return;
    Delete3DAudio();
    m_p3DAudio = _New3DAudio(iSound, pNode->Position());
    if (!m_p3DAudio)
        return;
    m_p3DAudio->ParentNode(pNode, false, 1, TRUE);
    m_p3DAudio->Show(TRUE, -1, 2);
    m_p3DAudio->GMoveTo(pNode->Position());
    m_p3DAudio->FaceTo(pNode->Face(), pNode->Up(), pNode->Right(), FALSE);
    HsPutToSpace(m_p3DAudio);
}

void TCtHouseItem::SetSFX(const char* pFile, int iFlag)
{
    if (!m_pModel || !GetNode())
        return;
    if (!IsPlainEffectName(pFile))
    {
        debug_out.DisplayMsg(1, 1, "HOUSE", "TCtHouseItem::SetSFX effect name (%s) refused", pFile ? pFile : "");
        return;
    }
    // The current ID goes in and the returned one replaces it, so that OnLeaveState can delete the
    // effect. A refused name never gets here and leaves the current effect alone.
    m_iSFXID = _AddEffect(m_iSFXID, pFile, iFlag);
}

int TCtHouseItem::_AddEffect(int iID, const char* pFile, int iFlag)
{
    return m_pModel->AddSFx(iID, pFile, iFlag, TRUE);
}

void TCtHouseItem::SetPose(int a, int b, int c, int d)
{
    if (!m_pModel)
        return;
    if (MSnCreature* pCreature = m_pModel->GetCreatureModel())
        pCreature->Pose(a, b, c, d != 0, false);
}

// Turns the world point into a cell for the turned item, looks for a free height there and turns
// the cell back into a world height. -1 without a node, grid or container, -2 without a free
// height; fHeight keeps its value in both cases.
int TCtHouseItem::GetGroundHeight(float fX, float fY, float& fHeight)
{
    TGridSystem* pGrid = _GridSystem();
    if (!GetNode() || !pGrid || !m_pGridSpace)
        return -1;
    const float afWorld[3] = {fX, fY, 0.0f};
    int aiCell[3];
    pGrid->WorldToGridCentred(afWorld, GetDirXLen(), GetDirYLen(), aiCell);
    int iZ = 0;
    if (m_pGridSpace->FindFreeHeight(aiCell[0], aiCell[1], this, iZ, m_iLayerMask | 2, m_bFullHeight) < 0)
        return -2;
    aiCell[2] = iZ;
    float afOut[3];
    pGrid->GridToWorldCentred(aiCell, GetDirXLen(), GetDirYLen(), afOut);
    fHeight = afOut[2];
    return 0;
}

// Searches with the same mask and height rule as GetGroundHeight, so the two agree on a cell. It
// needs no model, only a container.
int TCtHouseItem::CanPlaceAt(const int aiCell[2], int& iLevel, int)
{
    if (!m_pGridSpace)
        return 0;
    return m_pGridSpace->FindFreeHeight(aiCell[0], aiCell[1], this, iLevel, m_iLayerMask | 2, m_bFullHeight) >= 0
               ? 1
               : 0;
}

BOOL TCtHouseItem::HasModelNode(int iNodeID) const
{
    return HsModelHasNode(m_pModel.get(), iNodeID) ? TRUE : FALSE;
}

void TCtHouseItem::GetModelParts(std::vector<int>& ids) const
{
    if (m_pModel)
        m_pModel->GetModelParts(ids);
}

GUtString TCtHouseItem::_GameString(int iID, const char* pDefault)
{
    return GameString(iID, pDefault);
}

void TCtHouseItem::_AddMessage(const GUtString& sText, int iKind)
{
    if (TCtGameStage* pStage = TCtGameStage::GameStage())
        pStage->AddMessage(sText, iKind);
}

BOOL TCtHouseItem::_IsOwnPlayerRobot()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    TCtMe* pMe = pPlayers ? pPlayers->GetMe() : nullptr;
    return pMe && pMe->IsRobot() ? TRUE : FALSE;
}

TCtUiDeskView* TCtHouseItem::_DeskView()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtGameUiSystem* pUI = pStage ? pStage->GetUISystem() : nullptr;
    return pUI ? dynamic_cast<TCtUiDeskView*>(pUI->Get(TCTGAMEUISYSTEM_DESKVIEW)) : nullptr;
}

// Some fields change names on the way: m_iOptionValue1 becomes the option experience and
// m_iOptionValue2 the limit break count.
TIsItemRecord TCtHouseItem::GetItemRecord() const
{
    TIsItemRecord r;
    r.m_iItemNo = m_iItemNo;
    r.m_iRefine = m_cRefine;
    r.m_sName = m_sText;
    r.m_RandValue = m_RandValue;
    r.m_OptionList = m_OptionList;
    r.m_iOptionCount = m_iSlotNum;
    r.m_iOptionLv = m_iOptionLv;
    r.m_iOptionExp = m_iOptionValue1;
    r.m_iLimitBreakCount = m_iOptionValue2;
    r.m_iEnduring = m_iDurability;
    return r;
}

void TCtHouseItem::ShowInfoTip(int iShow, int iX, int iY)
{
    TCtUiDeskView* pDesk = _DeskView();
    if (!pDesk)
        return;
    if (iShow != 1)
    {
        pDesk->DeleteHouseItemTip();
        return;
    }
    TIsItemRecordEx record(GetItemRecord());
    GUtString sName;
    record.GetDisplayName(sName);
    const int iNameRank = record.GetNameRank();
    const GUtString sStateText = HsItemStateText(GetCurStateValue());
    GUtString sState;
    if (!sStateText.IsEmpty())
    {
        sState = "[";
        sState += sStateText;
        sState += "]";
    }
    auto* pHouse = dynamic_cast<TCtHouse*>(GetHouse());
    // Asks whether the own player reaches the item's use level. Without a TCtHouse around the item
    // the answer is 0, the same as for a missing right.
    const int iRight = pHouse ? pHouse->CheckItemRight(pHouse->GetOwnPlayer(), this, GetUseRightLevel()) : 0;
    pDesk->ShowHouseItemTip(iX, iY, sName, iNameRank, sState, m_iSaleFlag, iRight, m_iPrice, m_iFriendUse);
}

BOOL TCtHouseItem::_IsDebugInfo()
{
    return g_iShowStatistics ? TRUE : FALSE;
}

// Entries are appended, the skill entry first where there is one, so state entries then start one
// place later. A state without text still adds an empty entry, which keeps them in step with
// m_vState.
void TCtHouseItem::GetMenuEntries(std::vector<GUtString>& list)
{
    const TIsItemTableEntry* pRow = HsFindItemRow(m_iItemNo);
    if (pRow && HsRowIsSpecialFurniture(*pRow))
        list.push_back(_GameString(1903, "Skill") + GUtCheckedFormat(_GameString(1915, "%d").c_str(), "%d", 64,
                                                                     m_iDurability));
    switch (m_iSpFunction)
    {
    case 0:
        for (const THsHouseItemState& state : m_vState)
            list.push_back(HsItemStateText(state.m_iValue));
        break;
    case 1:
    case 3:
        list.push_back(_GameString(426, "Open"));
        break;
    case 2:
        list.push_back(_GameString(427, "Edit"));
        break;
    default:
        break;
    }
}

// Gives the item number when the own player can use the item, else 0. The player gets a message
// for a refusal, except when the item is no special furniture or its skill has no row. A condition
// of 2 passes both robot tests.
int TCtHouseItem::CheckSpecialFurnitureUse()
{
    const TIsItemTableEntry* pRow = HsFindItemRow(m_iItemNo);
    if (!pRow || pRow->m_iPart != kHsSpecialFurniturePart)
        return 0;
    if (m_iDurability <= 0)
    {
        _AddMessage(_GameString(1904, "Can Not Use!"), 3);
        return 0;
    }
    if (HsRowSkill(*pRow) == 0)
    {
        _AddMessage(_GameString(1905, "Can Not Use!"), 3);
        return 0;
    }
    const int iCondition = HsSkillUseCondition(HsRowSkill(*pRow));
    if (iCondition < 0)
        return 0;
    const BOOL bRobot = _IsOwnPlayerRobot();
    if (iCondition == 0 && bRobot)
    {
        _AddMessage(_GameString(1919, "Can Not Use!"), 3);
        return 0;
    }
    if (iCondition == 1 && !bRobot)
    {
        _AddMessage(_GameString(1920, "Can Not Use!"), 3);
        return 0;
    }
    return m_iItemNo;
}
