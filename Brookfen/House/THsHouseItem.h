#pragma once
// A piece of furniture placed in a house: a grid object sized from its item-table row, standing in one
// of the house's containers, with a state machine whose states are functions of the item's script
// module. The scene node, lights and sounds are the client item's; this part only aligns whatever node
// the client item gives with the item's cells.
#include <vector>

#include "Brookfen/House/TGridObject.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

class MSnNodeEx;
class SPySystem;
class TGridSystem;
class THsHouse;
class TIsItemTableEntry;

struct THsHouseItemState
{
    GUtString m_sName; // a function of the item's script module
    int m_iValue = 0;
};

class THsHouseItem : public TGridSpObj
{
  public:
    explicit THsHouseItem(int iItemNo);
    // Stops being the scripts' current item.
    ~THsHouseItem() override;

    // The script host NewState asks; none refuses every state.
    static void SetScriptHost(SPySystem* pHost);
    static SPySystem* GetScriptHost();
    // The item row's script module name.
    static GUtString ScriptModuleOf(const TIsItemTableEntry& row);

    // Re-aligns the node when the item follows its cells.
    void UpdateNode(int iValue) override;
    virtual int OnLeaveState(int) { return 0; }
    virtual int OnEnterState(int) { return 0; }
    virtual int OnStateChanged(int) { return 0; }
    virtual int InitModel() { return 0; }
    virtual MSnNodeEx* GetNode() { return nullptr; }
    // 0, or -2 (logged) when the item's module has no callable of that name.
    virtual int NewState(const char* pName, int iValue);

    // What the item's scripts ask of its model; nothing here, the client item carries them out.
    virtual void SetPLightColor(float, float, float) {}
    virtual void SetPLightRange(float) {}
    virtual void SetPLightBlink(int, float, float, int) {}
    virtual void Set3DAudio(int) {}
    virtual void SetSFX(const char*, int) {}
    virtual void SetPose(int, int, int, int) {}

    // 1 when bSkipSame is 1 and the state is current; -1 outside the states; else 0 after leaving the
    // old state and entering the new one.
    int SetCurState(int iState, int bSkipSame);
    // 2 without states, 1 when the next state (wrapping) is the current one; else 0 after leaving,
    // advancing, entering and the after-step hook.
    int NextState();
    int GetCurState() const { return m_iCurState; }
    int GetStateNum() const { return m_iStateNum; }
    const std::vector<THsHouseItemState>& GetStates() const { return m_vState; }
    // -1 without states.
    int GetCurStateValue() const;

    // Moves and turns the node to the item's cells, only when the item is dirty.
    void AlignNode(int iIgnored);
    void FaceNode();
    // The cells under the node's position; -1 without a node or grid system. Null outputs are skipped.
    int GetGridPosFromNode(int* piX, int* piY, int* piZ);
    void SnapToNode();
    // 1 when the next quarter turn is free in the item's container.
    int TestRotateNext(int iDir, int& iNewDir);

    int GetItemNo() const { return m_iItemNo; }
    int GetItemID() const { return m_iItemID; }
    void SetItemID(int iID) { m_iItemID = iID; }
    THsHouse* GetHouse() const { return m_pHouse; }
    void SetHouse(THsHouse* pHouse) { m_pHouse = pHouse; }
    BYTE GetRefine() const { return m_cRefine; }
    void SetRefine(BYTE c) { m_cRefine = c; }
    int GetAutoAlign() const { return m_iAutoAlign; }
    void SetAutoAlign(int i) { m_iAutoAlign = i; }
    // The item row's values the client item reads: edit privilege level, minimum edit privilege, use
    // privilege while editable, house points (lock number), placement limit (location); and the house
    // kind (special function, 0 to 3).
    const int* GetRowValues() const { return m_aiRowValue; }
    int GetUseRightLevel() const { return m_iUseRightLevel; }
    int GetSpFunction() const { return m_iSpFunction; }

  protected:
    // The grid node of the item's container, or null.
    TGridSystem* _GridSystem() const;

    THsHouse* m_pHouse = nullptr;
    int m_iItemNo;
    BYTE m_cRefine = 0;
    GUtString m_sName;
    TIsRandValue m_RandValue;
    TIsItemOptionList m_OptionList;
    int m_iItemID = 0;
    int m_iOwnerOID = 0;
    int m_iOwnerAccount = 0;
    GUtString m_sText;
    int m_aiRowValue[5] = {0, 0, 0, 0, 0};
    int m_iUseRightLevel = 5;
    int m_iAutoAlign = 1;
    int m_iParam = 0;
    int m_iStateNum = 0;
    int m_iCurState = 0;
    int m_iSpFunction = 0;
    std::vector<THsHouseItemState> m_vState;
    int m_aiValue[5] = {0, 0, 0, 0, 0};
    GUtString m_sScriptModule;
};
