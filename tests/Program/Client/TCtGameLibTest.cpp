/*
 * Checks what the Python module _TCtGameLib and its proxy module TCtGameLib offer to scripts, and
 * how calls made from a script act on the native engine, UI, creature and pet objects. Four tables
 * give the expected classes, functions, link variables and constants, and two tests compare them
 * with the live module in both directions. Most other tests run a script that leaves its results
 * in global variables, then read these back with GetGlobal and compare them with lists or with
 * native state. An interpreter is used inside RunInOwnInterpreter, started through
 * StartWithBinding or InitCommonModule, and ended with DestroyPySystem before the UI system is
 * closed and the world ended. Where a test swaps a native global such as g_pCommonData or a font
 * name, it puts the old value back.
 */
#include "Program/Client/TCtPySystem.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Ui/Social/TCtUiPopupMenu.h"
#include "Brookfen/Creature/TCtPetSystem.h"
#include "Brookfen/Creature/TPtPetTable.h"
#include "Brookfen/Ui/Character/TCtUiPet.h"
#include "KLib/3D/G3DMSCreature.h"
#include "KLib/UI/CTsfUiLessMode.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiView.h"
#include "KLib/UI/GUiWindow.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTable.h"
#include "VLib/Python/PyObject.h"
#include "WLib/MSnDominator.h"
#include "engine/device/Kx2KPresent.h"
#include "engine/world/KxEngine.h"
#include "support/LogCapture.h"
#include "support/PetRows.h"
#include "support/ScriptHostFixtures.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using qmtest::RunInOwnInterpreter;

namespace
{
// One expected name of the module. The tables below fill it as a plain aggregate, so the order of
// the fields is the order of the values in a row, and a new field belongs at the end.
struct BindingName
{
    // The bare name as C++ spells it. For a class the tests build the module's entries from it:
    // GUtString stands for GUtString_swigregister, new_GUtString, delete_GUtString and whatever
    // begins with "GUtString_".
    const char* pName;
    int iSubsystem; // the subsystem that owns it and binds it once built
    // False means that the name must be absent, not that it is skipped. The row _DmgUnit therefore
    // fails as soon as that class is registered, and has to be switched to true in the same
    // change.
    bool bBound;
};

// Every class of the module, in the order of its entries; the pending ones arrive with their subsystems.
const BindingName kClasses[] = {
    {"GUtBuffer", 1, true},
    {"GUtChar", 1, true},
    {"GUtString", 1, true},
    {"GUtTblLoadDirective", 1, true},
    {"GUtTableEntry", 1, true},
    {"GUtTableLoader", 1, true},
    {"GUtStringTableEntry", 1, true},
    {"GUtStringTableLoader", 1, true},
    {"GUtEvent", 2, true},
    {"GUtEventHandler", 2, true},
    {"GUtEventSystem", 2, true},
    {"GMhVector", 3, true},
    {"GMhQuaternion", 3, true},
    {"GMhM12", 3, true},
    {"GMhM16", 3, true},
    {"G3DMSData", 11, true},
    {"_G3DSkeletonElement", 11, true},
    {"_G3DSkinElement", 11, true},
    {"_G3DSkeletonListData", 11, true},
    {"_G3DSkinListData", 11, true},
    {"G3DMSCreature", 11, true},
    {"G3DCreatureUVMove", 11, true},
    {"G3DCreature", 11, true},
    {"DisplayMode", 9, true},
    {"LFnFunction", 9, true},
    {"LFnGameWorld", 9, true},
    {"LFnScene", 9, true},
    {"LFnScene2D", 9, true},
    {"LFnViewport", 9, true},
    {"LFnNode", 9, true},
    {"LFnCamera", 9, true},
    {"LFnLight", 9, true},
    {"LFnAudio3D", 9, true},
    {"LFnTerrain", 9, true},
    {"LFnForceField", 9, true},
    {"LFnForceField2", 9, true},
    {"LFnEmitter", 9, true},
    {"LFnEmitter2", 9, true},
    {"LFnCharacter", 9, true},
    {"LFnSprite", 9, true},
    {"LFnImage", 9, true},
    {"LFnMaterial", 9, true},
    {"LFnPose", 9, true},
    {"LFnAudio", 9, true},
    {"LFnMedia", 9, true},
    {"LFnInput", 9, true},
    {"LFnNetSocket", 9, true},
    {"LFnBlendTree", 9, true},
    {"LFnBlendNode", 9, true},
    {"LFnVertexShader", 9, true},
    {"LFnPixelShader", 9, true},
    {"GUiObject", 14, true},
    {"GUiColor", 14, true},
    {"GUiRect", 14, true},
    {"GUiSystem", 14, true},
    {"GUiCursor", 14, true},
    {"GUiSequence", 14, true},
    {"GUiView", 14, true},
    {"GUiNineGridView", 14, true},
    {"GUiText", 14, true},
    {"GUiIndicator", 14, true},
    {"GUiEdit", 14, true},
    {"GUiControl", 14, true},
    {"GUiTouch", 14, true},
    {"UTouchGroup", 14, true},
    {"GUiButton", 14, true},
    {"GUiButtonGroup", 14, true},
    {"GUiListItemEventHandler", 14, true},
    {"GUiList", 14, true},
    {"GUiBar", 14, true},
    {"GUiMenu", 14, true},
    {"GUiSlider", 14, true},
    {"GUiScrollBar", 14, true},
    {"GUiMessageListData", 14, true},
    {"GUiFontListData", 14, true},
    {"GUiMessageBoard", 14, true},
    {"GUiMessageBox", 14, true},
    {"UCommonDialog", 14, true},
    {"GUiFont", 14, true},
    {"GUiMessageListDataEx", 14, true},
    {"GUiTextEx", 14, true},
    {"GUiMessageBoardEx", 14, true},
    {"GUiIMEEdit", 14, true},
    {"CTsfUiLessMode", 14, true},
    {"GUiWindow", 14, true},
    {"GUiRenderLayer", 14, true},
    {"GUiPopupMenuItem", 14, true},
    {"GUiPopupMenu", 14, true},
    {"MSnNode", 12, true},
    {"_MSnNEXRegistryList", 12, true},
    {"MSnNodeEx", 12, true},
    {"_MSnNodeExRegListData", 12, true},
    {"MSnSpace", 12, true},
    {"MSnUniverse", 12, true},
    {"_MSn3DAudioData", 12, true},
    {"MSnCreature", 12, true},
    {"_PoseListData", 12, true},
    {"MSnModel", 12, true},
    {"GxIMSnCamera", 12, true},
    {"MSnCamera", 12, true},
    {"_DmgUnit", 18, false},
    {"TFsBoardInfo", 18, true},
    {"TCtCreature", 18, true},
    {"TMbPetAppAttrObj", 18, true},
    {"TMbPetPerAttrObj", 18, true},
    {"TMbPet", 18, true},
    {"TMbPetInfo", 18, true},
    {"TCtPet", 18, true},
    {"TCtMyPet", 18, true},
    {"TCtPetSystem", 18, true},
    {"TPrPoseTableEntry", 6, true},
    {"TPrPoseTable", 6, true},
    {"TPrPoseNameTableEntry", 6, true},
    {"TPrPoseNameTable", 6, true},
    {"TPrEMBubbleTableEntry", 6, true},
    {"TPrEMBubbleTable", 6, true},
    {"PoseStateInfo", 6, true},
    {"TPrPoseSFXTableEntry", 6, true},
    {"TPrPoseSFXTable", 6, true},
    {"PoseSFXInfo", 6, true},
    {"TPtPoseInfo", 6, true},
    {"TPtPetTableEntry", 6, true},
    {"TPtPetTable", 6, true},
    {"TBound", 15, true},
    {"TBoundCount", 15, true},
    {"intArray", 25, true},
    {"floatArray", 25, true},
    {"UpdateObj", 26, true},
    {"TCtUiBase", 26, true},
    {"TCtUiPUMenuBase", 28, true},
    {"TCtUiPUMenuSelf", 28, true},
    {"TCtUiPUMenuPC", 28, true},
    {"TCtUiPUMenuNPC", 28, true},
    {"TCtUiPUMenuMonster", 28, true},
    {"TCtUiPUMenuPet", 28, true},
    {"TCtUiPUMenuItem", 28, true},
    {"TCtUiPUMenuHouse", 28, true},
    {"TCtUiPUMenuBuildArea", 28, true},
    {"TCtUiPUMenuHouseItemUse", 28, true},
    {"TCtUiPUMenuHouseItemSell", 28, true},
    {"TCtUiPopupMenu", 28, true},
    {"TCtUiPetCreatureUpdateFun", 27, true},
    {"TCtUiPetCreatureUpdateFun1", 27, true},
    {"TCtUiPet", 27, true},
    {"TCtGameUiSystem", 27, true},
    {"TCtGameStage", 15, true},
};

// Every module function.
const BindingName kFunctions[] = {
    {"GMhRandFloat", 3, true},
    {"GMhRand", 3, true},
    {"GVtAngle", 3, true},
    {"GVtSAngle", 3, true},
    {"GVt2DAngle", 3, true},
    {"GVt2DSAngle", 3, true},
    {"GVtRotate", 3, true},
    {"GVtRotateXAxis", 3, true},
    {"GVtRotateYAxis", 3, true},
    {"GVtRotateZAxis", 3, true},
    {"GMh2DTriangleArea", 3, true},
    {"GMh2DTriangleAreaX2", 3, true},
    {"GMhTriangleArea", 3, true},
    {"GMhTriangleTiltAngle", 3, true},
    {"GMh2DIsVertexIntersectRectangle", 3, true},
    {"GMh2DIsLineIntersectLine", 3, true},
    {"GMh2DIsLineIntersectRectangle", 3, true},
    {"GMhIsVertexIntersectAABB", 3, true},
    {"GMhIsLineIntersectAABB", 3, true},
    {"GMhIsLineIntersectSquareXY", 3, true},
    {"GMhIsLineIntersectSquareXZ", 3, true},
    {"GMhIsLineIntersectSquareYZ", 3, true},
    {"GMhIsLineIntersectTriangle", 3, true},
    {"GMhIsRayHitTriangle", 3, true},
    {"GMhIsLineIntersectHollowAABB", 3, true},
    {"GMh2DGetCrossPointLineOnLine", 3, true},
    {"GMtM12MakeUnit", 3, true},
    {"GMtM12Assign", 3, true},
    {"GMtM12AssignM16", 3, true},
    {"GMtM12Multiply", 3, true},
    {"GMtM12RotateX", 3, true},
    {"GMtM12RotateY", 3, true},
    {"GMtM12RotateZ", 3, true},
    {"GMtM12MakeRotateX", 3, true},
    {"GMtM12MakeRotateY", 3, true},
    {"GMtM12MakeRotateZ", 3, true},
    {"GMtM12MakeInverse", 3, true},
    {"GMtM12MakeArbitraryRotate", 3, true},
    {"GMtM12MakeTransformationYZ", 3, true},
    {"GMtMakeMatrix", 3, true},
    {"GMtM16MakeUnit", 3, true},
    {"GMtM16Assign", 3, true},
    {"GMtM16AssignM12", 3, true},
    {"GMtM16Multiply", 3, true},
    {"GMtM16MakeRotateX", 3, true},
    {"GMtM16MakeRotateY", 3, true},
    {"GMtM16MakeRotateZ", 3, true},
    {"GMtM16MakeInverse", 3, true},
    {"GMtM16MakeInverseM12", 3, true},
    {"GMtM16MakeArbitraryRotate", 3, true},
    {"GMtM16LUDecomposition", 3, true},
    {"GMhM16LUBackSubstitute", 3, true},
    {"GMtV3MultiplyM9", 3, true},
    {"GMtV3MultiplyM12", 3, true},
    {"GMtV4MultiplyM12", 3, true},
    {"GMtV3MultiplyM16", 3, true},
    {"GMhQuatToM9", 3, true},
    {"GMhQuatNormalize", 3, true},
    {"GMhSqrt", 3, true},
    {"GMhDegreeToRadian", 3, true},
    {"GMhRadianToDegree", 3, true},
    {"GMhSin", 3, true},
    {"GMhCos", 3, true},
    {"GMhTan", 3, true},
    {"GMhASin", 3, true},
    {"GMhACos", 3, true},
    {"GMhATan", 3, true},
    {"GMhATan2", 3, true},
    {"GMh2DDistanceSqr", 3, true},
    {"GMh2DDistance", 3, true},
    {"GMhDistanceSqr", 3, true},
    {"GMhDistance", 3, true},
    {"GVtLength", 3, true},
    {"GVtLengthSqr", 3, true},
    {"GVtNormalize", 3, true},
    {"GVtLength2D", 3, true},
    {"GVtLength2DSqr", 3, true},
    {"GVtNormalize2D", 3, true},
    {"GVtCross", 3, true},
    {"GVtCrossN", 3, true},
    {"GVtCross3P", 3, true},
    {"GVtDot", 3, true},
    {"GVtZero", 3, true},
    {"GVtAssign", 3, true},
    {"GVtSub", 3, true},
    {"GVtAdd", 3, true},
    {"KxEnableBufferFlip", 9, true},
    {"KxCreateGameWorld", 9, true},
    {"KxGetFreeVideoMemory", 9, true},
    {"KxEndGameWorld", 9, true},
    {"KxDeleteMaterial", 9, true},
    {"KxSetAudioMasterVolume", 9, true},
    {"KxGetAudioMasterVolume", 9, true},
    {"KxNormalizeVector3", 9, true},
    {"KxCross", 9, true},
    {"KxRandomInteger", 9, true},
    {"KxGetInterpolationWeight", 9, true},
    {"KxGetGraphicDevice", 9, true},
    {"KxGetNodeNumber", 9, true},
    {"KxGetSpriteNumber", 9, true},
    {"KxGetCharacterNumber", 9, true},
    {"KxNotifyAllMedia", 9, true},
    {"KxGetNumberOfNodes", 9, true},
    {"KxCheckDDKMemory", 9, true},
    {"KxGetAdapterDesc", 9, true},
    {"KxSetVertexShaderConstant", 9, true},
    {"KxSetPixelShaderConstant", 9, true},
    {"UINT2DWORD", 25, true},
    {"INT2DWORD", 25, true},
    {"GetGUiTouch", 14, true},
    {"GetGUiText", 14, true},
    {"GetGUiBar", 14, true},
    {"GetGUiView", 14, true},
    {"GameString", 5, true},
    {"GetVar", 5, true},
    {"GetItemTable", 6, true},
    {"GetJobCTable", 6, true},
    {"GetSkillTable", 6, true},
    {"GetSkillTable1", 6, true},
    {"GetSkillTable2", 6, true},
    {"GetSkillTable3", 6, true},
    {"GetSkillTable4", 6, true},
    {"GetSkillTableEffect", 6, true},
    {"GetSkillTable5", 6, true},
    {"GetSkillTable6", 6, true},
    {"GetSkillTable7", 6, true},
    {"GetSkillTable8", 6, true},
    {"GetSkillTable10", 6, true},
    {"GetRefineTable", 6, true},
    {"GetItemExtInfo", 6, true},
    {"GetPetTable", 6, true},
    {"GetTPtPetTableEntry", 6, true},
    {"GetStandardFont1", 14, true},
    {"GetStandardFont2", 14, true},
    {"OnIONotify", 5, true},
    {"EnableIONotify", 5, true},
    {"SWIG_PyInstanceMethod_New", 25, true},
};

// Every link variable of "cvar".
const BindingName kLinkVariables[] = {
    {"GUtString_BLANK", 1, true},
    {"EV_FAILID", 2, true},
    {"EV_UNKNOWID", 2, true},
    {"EV_ALLID", 2, true},
    {"EV_IDMIN", 2, true},
    {"EV_IDMAX", 2, true},
    {"EVENT_BLOCK", 2, true},
    {"EVENT_NOBLOCK", 2, true},
    {"GUiObject_ST_IDLE", 14, true},
    {"GUiObject_ST_IDLE_CHECK", 14, true},
    {"GUiObject_ST_MOUSE_IN", 14, true},
    {"GUiObject_ST_MOUSE_IN_CHECK", 14, true},
    {"GUiObject_ST_L_MOUSE_DOWN", 14, true},
    {"GUiObject_ST_L_MOUSE_DRAG", 14, true},
    {"GUiObject_ST_R_MOUSE_DOWN", 14, true},
    {"GUiObject_ST_R_MOUSE_DRAG", 14, true},
    {"GUiColor_White", 14, true},
    {"GUiColor_Black", 14, true},
    {"GUiColor_WholeBlack", 14, true},
    {"GUiColor_Red", 14, true},
    {"GUiColor_Green", 14, true},
    {"GUiColor_Blue", 14, true},
    {"GUiColor_Yellow", 14, true},
    {"GUiColor_Cyan", 14, true},
    {"GUiColor_Purple", 14, true},
    {"GUiColor_Gray", 14, true},
    {"GUiView_LT_NONE", 14, true},
    {"GUiView_LT_ROW", 14, true},
    {"GUiView_LT_COLUMN", 14, true},
    {"GUiView_LT_PAGE", 14, true},
    {"GUiView_LT_ALL", 14, true},
    {"GUiText_ALIGN_LEFT", 14, true},
    {"GUiText_ALIGN_CENTER", 14, true},
    {"GUiText_ALIGN_RIGHT", 14, true},
    {"GUiText_SCROLL_CHARS", 14, true},
    {"GUiMenu_STYLE_HORIZONTAL", 14, true},
    {"GUiMenu_STYLE_VERTICAL", 14, true},
    {"NEEDFOLLOWRANGESQRT", 18, true},
    {"PET_EXTRA_ABILITY_MAX", 18, true},
    {"PET_LEARNPOSE_MAX", 18, true},
    {"PET_ATTR_UPDATE_COUNT", 18, true},
    {"PET_LEARPOSE_EXP_MAX", 18, true},
    {"PET_LEARNPOSE_TYPE_ONCE", 18, true},
    {"PET_LEARNPOSE_TYPE_LOOP", 18, true},
    {"POSE_MAX_NUM", 18, true},
    {"AI_COMMAND_UI_BANK", 24, true},
    {"AI_COMMAND_UI_ROBOT", 24, true},
    {"AI_COMMAND_UI_SELL", 24, true},
    {"AI_COMMAND_UI_RECYCLE_SELL", 24, true},
    {"AI_COMMAND_UI_GUILD", 24, true},
    {"AI_COMMAND_UI_NGUILD", 24, true},
    {"AI_COMMAND_UI_RESETATTR", 24, true},
    {"AI_COMMAND_UI_QUERYPKRANK", 24, true},
    {"AI_COMMAND_UI_QUERYPKSCENE", 24, true},
    {"AI_COMMAND_UI_HOUSEZONE", 24, true},
    {"AI_COMMAND_UI_REFINE", 24, true},
    {"AI_COMMAND_UI_COSTUMIZE_REFINE", 24, true},
    {"GUiIMEEdit_m_iSpecialIME", 14, true},
    {"GUiIMEEdit_m_sIMERoots", 14, true},
    {"GUiIMEEdit_m_iIMERootLen", 14, true},
    {"CTsfUiLessMode_m_bCandList", 14, true},
    {"CTsfUiLessMode_m_bChineseIME", 14, true},
    {"CTsfUiLessMode_m_uCodePage", 14, true},
    {"PoseStateInfo_m_iaStateOfPoseState", 18, true},
    {"PoseStateInfo_m_iaStateAvailableState", 18, true},
    {"g_sStandardFont1", 6, true},
    {"g_sStandardFont2", 6, true},
};

// One number the module must hold under a name. The same rows are read twice: to look up each
// name, and as the total that the count of numbers in the module has to match.
struct Constant
{
    // The name of the entry, looked up without any prefix or suffix, since a constant sits in the
    // module's dictionary directly under it.
    const char* pName;
    // Holds integers too. A double keeps whole numbers exactly up to 2^53, far above the largest
    // one here, 268435456, so the cast back to int loses nothing.
    double dValue;
    // Tells which Python type the entry must have. A value such as 5.0 for NODEEX_SLIP_FORCE looks
    // whole, so the type can't be derived from dValue and is stated here.
    bool bFloat;
};

// The module's constants, family by family.
const Constant kConstants[] = {
    {"TCTGAMEUISYSTEM_DESKVIEW", 0, false},
    {"TCTGAMEUISYSTEM_LOADING", 1, false},
    {"TCTGAMEUISYSTEM_STATUSWINDOW", 2, false},
    {"TCTGAMEUISYSTEM_STATUS_MIN", 3, false},
    {"TCTGAMEUISYSTEM_COMMONDIALOG", 4, false},
    {"TCTGAMEUISYSTEM_TALKBOARD", 5, false},
    {"TCTGAMEUISYSTEM_FUNCTIONBAR", 6, false},
    {"TCTGAMEUISYSTEM_SHORTCUT", 7, false},
    {"TCTGAMEUISYSTEM_GPSCAPTION", 8, false},
    {"TCTGAMEUISYSTEM_GPSMAP", 9, false},
    {"TCTGAMEUISYSTEM_GPSEdit", 10, false},
    {"TCTGAMEUISYSTEM_FASHION", 11, false},
    {"TCTGAMEUISYSTEM_ROBOTROOM", 12, false},
    {"TCTGAMEUISYSTEM_ITEMDOCUMENT", 13, false},
    {"TCTGAMEUISYSTEM_MEDIAPLAYER", 14, false},
    {"TCTGAMEUISYSTEM_GUILD_INFO", 15, false},
    {"TCTGAMEUISYSTEM_GUILD_MEMBER", 16, false},
    {"TCTGAMEUISYSTEM_GUILD_BULLETIN", 17, false},
    {"TCTGAMEUISYSTEM_NGUILD_INFO", 18, false},
    {"TCTGAMEUISYSTEM_NGUILD_MEMBER", 19, false},
    {"TCTGAMEUISYSTEM_NGUILD_BULLETIN", 20, false},
    {"TCTGAMEUISYSTEM_MARKET", 21, false},
    {"TCTGAMEUISYSTEM_TREASUREBOX", 22, false},
    {"TCTGAMEUISYSTEM_MARKET_GIFTDIALOG", 23, false},
    {"TCTGAMEUISYSTEM_MARKET_RECVGIFTDIALOG", 24, false},
    {"TCTGAMEUISYSTEM_REVIVE", 25, false},
    {"TCTGAMEUISYSTEM_REVIVEANGEL", 26, false},
    {"TCTGAMEUISYSTEM_ROBOTFUNCTIONBAR", 27, false},
    {"TCTGAMEUISYSTEM_AUTOGM", 28, false},
    {"TCTGAMEUISYSTEM_GAMESYSTEM", 29, false},
    {"TCTGAMEUISYSTEM_OLDPLAYERLIST", 30, false},
    {"TCTGAMEUISYSTEM_SEARCH_OLDPLAYER", 31, false},
    {"TCTGAMEUISYSTEM_SEARCH_OLDPLAYER_FAIL", 32, false},
    {"TCTGAMEUISYSTEM_ATTR_RESET", 33, false},
    {"TCTGAMEUISYSTEM_HOUSE_RGNLIST", 34, false},
    {"TCTGAMEUISYSTEM_CITYVIEW", 35, false},
    {"TCTGAMEUISYSTEM_FIGHTING", 36, false},
    {"TCTGAMEUISYSTEM_HOUSEMAIN", 37, false},
    {"TCTGAMEUISYSTEM_HOUSEITEMEDIT", 38, false},
    {"TCTGAMEUISYSTEM_HOUSE_MEMBERMANAGER", 39, false},
    {"TCTGAMEUISYSTEM_HOUSE_BROADCASTEDITOR", 40, false},
    {"TCTGAMEUISYSTEM_HOUSE_STYLESELECT", 41, false},
    {"TCTGAMEUISYSTEM_HOUSE_UPDATE", 43, false},
    {"TCTGAMEUISYSTEM_HOUSE_INFO", 44, false},
    {"TCTGAMEUISYSTEM_HOUSE_LEAVEEDITMODE", 45, false},
    {"TCTGAMEUISYSTEM_HOUSE_ITEMLOG", 47, false},
    {"TCTGAMEUISYSTEM_AITALKBOARD", 48, false},
    {"TCTGAMEUISYSTEM_ITEM", 49, false},
    {"TCTGAMEUISYSTEM_TRADE_NPC", 50, false},
    {"TCTGAMEUISYSTEM_TRADE_PC", 51, false},
    {"TCTGAMEUISYSTEM_FRIENDLIST", 52, false},
    {"TCTGAMEUISYSTEM_IMWIN_1", 53, false},
    {"TCTGAMEUISYSTEM_IMWIN_2", 54, false},
    {"TCTGAMEUISYSTEM_IMWIN_3", 55, false},
    {"TCTGAMEUISYSTEM_IMWIN_4", 56, false},
    {"TCTGAMEUISYSTEM_EMEDITOR", 57, false},
    {"TCTGAMEUISYSTEM_SKILL", 58, false},
    {"TCTGAMEUISYSTEM_COMMON_NUM", 59, false},
    {"TCTGAMEUISYSTEM_COMMON_TEXT", 60, false},
    {"TCTGAMEUISYSTEM_MAKE", 61, false},
    {"TCTGAMEUISYSTEM_POPUP_MENU", 62, false},
    {"TCTGAMEUISYSTEM_REPAIR", 63, false},
    {"TCTGAMEUISYSTEM_REFINE", 64, false},
    {"TCTGAMEUISYSTEM_GROUP", 65, false},
    {"TCTGAMEUISYSTEM_RUN_HORSE", 66, false},
    {"TCTGAMEUISYSTEM_AUTOTIP", 67, false},
    {"TCTGAMEUISYSTEM_SHOP", 68, false},
    {"TCTGAMEUISYSTEM_REPAIRSHOP", 69, false},
    {"TCTGAMEUISYSTEM_GOREPAIRSHOP", 70, false},
    {"TCTGAMEUISYSTEM_ADDSHOPITEM", 71, false},
    {"TCTGAMEUISYSTEM_GROUPINFO", 72, false},
    {"TCTGAMEUISYSTEM_CHANNELSWITCH", 73, false},
    {"TCTGAMEUISYSTEM_SMS", 74, false},
    {"TCTGAMEUISYSTEM_PK_ENTERSCENE", 75, false},
    {"TCTGAMEUISYSTEM_PK_RANKING", 76, false},
    {"TCTGAMEUISYSTEM_QUESTLOG", 77, false},
    {"TCTGAMEUISYSTEM_PET", 78, false},
    {"TCTGAMEUISYSTEM_MAP", 79, false},
    {"TCTGAMEUISYSTEM_QUEST_DIALOG_LIST", 80, false},
    {"TCTGAMEUISYSTEM_QUEST_DIALOG", 81, false},
    {"TCTGAMEUISYSTEM_NEW_PLAYER_TIP_BY_PIC", 82, false},
    {"TCTGAMEUISYSTEM_NEW_PLAYER_TIP_BY_TEXT", 83, false},
    {"TCTGAMEUISYSTEM_NEW_PLAYER_TIP_BUTTON", 84, false},
    {"TCTGAMEUISYSTEM_EVENT", 85, false},
    {"TCTGAMEUISYSTEM_EVENT_CONFIRM_DIALOG", 86, false},
    {"TCTGAMEUISYSTEM_EVENT_CANCEL_DIALOG", 87, false},
    {"TCTGAMEUISYSTEM_BUFF_TIP", 88, false},
    {"TCTGAMEUISYSTEM_OPTION", 89, false},
    {"TCTGAMEUISYSTEM_UI_NUM", 115, false},
    {"EVENT_NORECEIVER", -50, false},
    {"EVENT_HANDLE_OK", 0, false},
    {"EVENT_ROUTE_OK", 1, false},
    {"EVENT_NOHANDLE", 2, false},
    {"EVENT_BROADCAST", 3, false},
    {"GMH_PI", 3.1415926, true},
    {"GMH_DPI", 6.2831852, true},
    {"GMH_ERROR", 0.00001, true},
    {"G3D_CREATURE_TYPE_IGNORE", -2, false},
    {"G3D_CREATURE_TYPE_UNKNOWN", -1, false},
    {"G3D_CREATURE_TYPE_BONESKIN", 0, false},
    {"G3D_CREATURE_TYPE_KXCREATURE", 1, false},
    {"G3D_MAX_UVMOVE_PART", 10, false},
    {"G3D_MAX_DISPLAYLIST_PER_NODE", 100, false},
    {"NONE", -1, false},
    {"ROOT", 0, false},
    {"FAILED_MATERIAL_ID", -1, false},
    {"FAILED_ID", 0, false},
    {"DEFAULT_ID", 0, false},
    {"REPLACE", 0, false},
    {"LOCAL", 1, false},
    {"GLOBAL", 2, false},
    {"X_AXIS", 0, false},
    {"Y_AXIS", 1, false},
    {"Z_AXIS", 2, false},
    {"NEG_X_AXIS", 3, false},
    {"NEG_Y_AXIS", 4, false},
    {"NEG_Z_AXIS", 5, false},
    {"PERSPECTIVE", 0, false},
    {"ORTHOGONAL", 1, false},
    {"LOGICAL_SCREEN", 1, false},
    {"PHYSICAL_SCREEN", 2, false},
    {"POINT_LIGHT", 1, false},
    {"PARALLEL_LIGHT", 2, false},
    {"SPOT_LIGHT", 3, false},
    {"NORMAL", 0, false},
    {"VERTEX_LITED", 1, false},
    {"VERTEX_TRANSFORMED", 2, false},
    {"NODE_HEAD", -2, false},
    {"NODE_TAIL", -1, false},
    {"TEXTURE", 1, false},
    {"SHADING", 2, false},
    {"WIREFRAME", 3, false},
    {"ENABLE_Z_BUFFER", 1, false},
    {"ENABLE_Z_BUFFER_WRITE", 2, false},
    {"PERSPECTIVE_CORRECTION", 3, false},
    {"TEXTURE_INTERPOLATION", 4, false},
    {"ENABLE_FOG", 5, false},
    {"DITHERING", 6, false},
    {"ANTIALIASING", 7, false},
    {"SPECULAR", 8, false},
    {"TEXTURE_ADDRESS_MODE", 9, false},
    {"LIGHTING_ON", 10, false},
    {"SOURCE_BLEND_MODE", 11, false},
    {"DESTINATION_BLEND_MODE", 12, false},
    {"ENABLE_ALPHATEST", 13, false},
    {"WRAP_TEXTURE", 1, false},
    {"CLAMP_TEXTURE", 2, false},
    {"BLEND_ZERO", 1, false},
    {"BLEND_ONE", 2, false},
    {"BLEND_SRCCOLOR", 3, false},
    {"BLEND_INVSRCCOLOR", 4, false},
    {"BLEND_SRCALPHA", 5, false},
    {"BLEND_INVSRCALPHA", 6, false},
    {"BLEND_DESTALPHA", 7, false},
    {"BLEND_INVDESTALPHA", 8, false},
    {"BLEND_DESTCOLOR", 9, false},
    {"BLEND_INVDESTCOLOR", 10, false},
    {"BLEND_SRCALPHASAT", 11, false},
    {"BLEND_BOTHSRCALPHA", 12, false},
    {"BLEND_BOTHINVSRCALPHA", 13, false},
    {"TEXTUREMAP", 1, false},
    {"LIGHTMAP", 2, false},
    {"SHADOWMAP", 3, false},
    {"BUMPMAP", 4, false},
    {"SPECULARMAP", 5, false},
    {"ENVIRONMENTMAP", 6, false},
    {"MIXMAP", 7, false},
    {"MIPMAP_NONE", 1, false},
    {"MIPMAP_POINT", 2, false},
    {"MIPMAP_LINEAR", 3, false},
    {"ONCE", 1, false},
    {"LOOP", 2, false},
    {"MEDIA_STATE_UNKNOWN", 0, false},
    {"MEDIA_STATE_STOPPED", 1, false},
    {"MEDIA_STATE_PAUSED", 2, false},
    {"MEDIA_STATE_RUNNING", 3, false},
    {"UNKNOWN", 0, false},
    {"INDEXED_TRIANGLE", 1, false},
    {"LABEL", 2, false},
    {"BOARD", 3, false},
    {"LINES", 4, false},
    {"BSPLINE", 5, false},
    {"BSPLINE_SURFACE", 6, false},
    {"PROGRESSIVE_MESH", 7, false},
    {"LINE_SEGMENTS", 1, false},
    {"OPEN_POLYLINE", 2, false},
    {"CLOSE_POLYLINE", 3, false},
    {"LINEAR_FOG", 1, false},
    {"EXP_FOG", 2, false},
    {"EXP2_FOG", 3, false},
    {"WALK", 0, false},
    {"BOUNDARY", -1, false},
    {"BLOCK", -2, false},
    {"DO_NOTHING", -3, false},
    {"NODE_COLLISION", 0, false},
    {"POLYGON_COLLISION", 1, false},
    {"FORCEFIELD_NONE", 0, false},
    {"FORCEFIELD_PARALLEL", 1, false},
    {"FORCEFIELD_SPHERE", 2, false},
    {"FORCEFIELD_SINK", 3, false},
    {"FORCEFIELD_VORTEX", 4, false},
    {"FORCEFIELD_RANGE", 16, false},
    {"FORCEFIELD_CONCENTRIC", 5, false},
    {"PARTICLE_POSITION", 0, false},
    {"PARTICLE_VELOCITY", 1, false},
    {"PARTICLE_ACCELERATION", 2, false},
    {"PARTICLE_LIFE", 3, false},
    {"PARTICLE_STATUS", 4, false},
    {"PARTICLE_BOARD_OPACITY", 5, false},
    {"PARTICLE_BOARD_COLOR", 6, false},
    {"EMITTER_POINT", 1, false},
    {"EMITTER_PLANE", 2, false},
    {"DEAD", 0, false},
    {"ALIVE", 1, false},
    {"SPEED", 268435456, false},
    {"POSITION", 16777216, false},
    {"QUATERNION", 1, false},
    {"MATRIX12", 2, false},
    {"RZXY", 3, false},
    {"RYXZ", 4, false},
    {"BOARD_OFFSET", 0, false},
    {"BOARD_WIDTH", 1, false},
    {"BOARD_HEIGHT", 2, false},
    {"BOARD_MATERIAL", 3, false},
    {"BOARD_COLOR", 4, false},
    {"TRIANGLE_VERTEX", 0, false},
    {"TRIANGLE_VERTEX_NUMBER", 1, false},
    {"TRIANGLE_FACE", 2, false},
    {"TRIANGLE_FACE_NUMBER", 3, false},
    {"TRIANGLE_ORIGINAL_VERTEX", 4, false},
    {"TRIANGLE_VERTEX_LENGTH", 5, false},
    {"TRIANGLE_FACE_NORMAL", 6, false},
    {"TRIANGLE_VERTEX_ANIMATION_NUMBER", 7, false},
    {"TRIANGLE_TEXTURE_COOR", 8, false},
    {"TRIANGLE_ORIGINAL_VERTEX_NUMBER", 9, false},
    {"LINE_TYPE", 0, false},
    {"LINE_VERTEX", 1, false},
    {"LINE_VERTEX_NUMBER", 2, false},
    {"UPDATE_WHOLE_NODE", 16777216, false},
    {"UPDATE_ALL_DATA", 1, false},
    {"UPDATE_VERTEX_ONLY", 2, false},
    {"UPDATE_NORMAL_ONLY", 4, false},
    {"UPDATE_TEXTURE_VERTEX_ONLY", 8, false},
    {"UPDATE_VERTEX_COLOR_ONLY", 16, false},
    {"UPDATE_BOARD_SIZE_ONLY", 32, false},
    {"UPDATE_BOARD_COLOR_ONLY", 64, false},
    {"UPDATE_BOARD_POSITION_ONLY", 128, false},
    {"REPLACE_ALL", -2, false},
    {"START_FRAME", 0, false},
    {"END_FRAME", 1, false},
    {"CUT_FRAME", 2, false},
    {"INTERPOLATION_MODE", 3, false},
    {"EXTENDED_LENGTH", 4, false},
    {"ABSOLUTE_START_FRAME", 5, false},
    {"ABSOLUTE_END_FRAME", 6, false},
    {"ABSOLUTE_CUT_FRAME", 7, false},
    {"FAILED_PLAYING", -1, false},
    {"BETWEEN_FRAMES", -2, false},
    {"PLAYING_TO_THE_END", -3, false},
    {"EVEN_MODE", 0, false},
    {"FAST_SLOW_MODE", 1, false},
    {"VFAST_VSLOW_MODE", 2, false},
    {"SLOW_FAST_MODE", 3, false},
    {"VSLOW_VFAST_MODE", 4, false},
    {"SLOW_FAST_SLOW_MODE", 5, false},
    {"FAST_SLOW_FAST_MODE", 6, false},
    {"TAILOR_MADE_MODE", 7, false},
    {"DF_INPUT_KEYBOARD", 1, false},
    {"DF_INPUT_MOUSE", 2, false},
    {"DF_INPUT_JOYSTICK", 3, false},
    {"DF_INPUT_FORCEFEEDBACK", 4, false},
    {"NET_PROTOCOL_UDP", 1, false},
    {"NET_PROTOCOL_TCP", 2, false},
    {"LANGUAGE_TRADITIONAL_CHINESE", 1, false},
    {"LANGUAGE_SIMPLIFIED_CHINESE", 2, false},
    {"LANGUAGE_JAPANESE", 3, false},
    {"LANGUAGE_KOREAN", 4, false},
    {"OMNIFILE_MODEL", 1, false},
    {"OMNIFILE_TEXTURE", 2, false},
    {"OMNIFILE_IMAGE", 3, false},
    {"OMNIFILE_EXTRA", 5, false},
    {"FONT_BIG5", 1, false},
    {"FONT_GB", 2, false},
    {"FONT_JIS", 3, false},
    {"FONT_END", 4, false},
    {"ST_TOTAL", 8, false},
    {"CONVERT_NONE", 0, false},
    {"CONVERT_BIG52GB", 1, false},
    {"CONVERT_GB2BIG5", 2, false},
    {"LAYER_BG", 0, false},
    {"LAYER_BASE", 8, false},
    {"LAYER_TEXT", 16, false},
    {"LAYER_MENU", 24, false},
    {"LAYER_SUBMENU", 32, false},
    {"LAYER_POPMENU", 40, false},
    {"LAYER_DIALOG", 48, false},
    {"LAYER_MSGBOX", 56, false},
    {"LAYER_HELP", 64, false},
    {"LAYER_FG", 72, false},
    {"LAYER_CURSOR", 65535, false},
    {"GUI_FADE_OUT", 1, false},
    {"GUI_FADE_IN", 2, false},
    {"UI_ALIGN_NONE", 0, false},
    {"UI_ALIGN_TOPLEFT", 1, false},
    {"UI_ALIGN_TOPCENTER", 2, false},
    {"UI_ALIGN_TOPRIGHT", 3, false},
    {"UI_ALIGN_MIDDLELEFT", 4, false},
    {"UI_ALIGN_MIDDLECENTER", 5, false},
    {"UI_ALIGN_MIDDLERIGHT", 6, false},
    {"UI_ALIGN_BOTTOMLEFT", 7, false},
    {"UI_ALIGN_BOTTOMCENTER", 8, false},
    {"UI_ALIGN_BOTTOMRIGHT", 9, false},
    {"GUiView_CLIPSTATE_OUTSIDE", 0, false},
    {"GUiView_CLIPSTATE_INIDE", 1, false},
    {"GUiView_CLIPSTATE_OVERLAP", 2, false},
    {"GUiView_MAX_CLIP_STATE", 3, false},
    {"GUiNineGridView_CORNER_TOPLEFT", 0, false},
    {"GUiNineGridView_CORNER_TOPRIGHT", 1, false},
    {"GUiNineGridView_CORNER_BOTTOMLEFT", 2, false},
    {"GUiNineGridView_CORNER_BOTTOMRIGHT", 3, false},
    {"GUiNineGridView_MAX_CORNERVIEW", 4, false},
    {"GUiNineGridView_BORDER_TOP", 0, false},
    {"GUiNineGridView_BORDER_RIGHT", 1, false},
    {"GUiNineGridView_BORDER_BOTTOM", 2, false},
    {"GUiNineGridView_BORDER_LEFT", 3, false},
    {"GUiNineGridView_MAX_BORDERVIEW", 4, false},
    {"MSG_SCROLL_UP", 0, false},
    {"MSG_SCROLL_DOWN", 1, false},
    {"MSG_BEGIN_AT_TOP", 2, false},
    {"HKL_ENU", 1033, false},
    {"NEW_PHONETICS", 0, false},
    {"NEW_TUAJYE", 1, false},
    {"SC_PHONETICS", 2, false},
    {"SPECIAL_CHINESE_KEYIN_TYPE_NUM", 3, false},
    {"TRADITIONAL_CHINESE", 0, false},
    {"SIMPLIFIED_CHINESE", 1, false},
    {"JAPANESE", 2, false},
    {"LANGUAGE_NUM", 3, false},
    {"LAYER_WINDOW_RANGE", 256, false},
    {"WINDOW_LAYER_BASE", 5, false},
    {"TOP_WINDOW_LAYER_BASE", 0, false},
    {"TOP_WINDOW_LAYER_1", 1, false},
    {"TOP_WINDOW_LAYER_2", 2, false},
    {"TOP_WINDOW_LAYER_3", 3, false},
    {"TOP_WINDOW_LAYER_4", 4, false},
    {"GUIPOPUPMENU_UP_ARROW", -2, false},
    {"GUIPOPUPMENU_DOWN_ARROW", -3, false},
    {"MX_MAX_BACKPLANE_ERROR", 0.2, true},
    {"MX_MAX_ALLOW_TF_ERROR", 0.2, true},
    {"MX_MAX_ALLOW_VECTOR_ERROR", 0.002, true},
    {"MX_MAX_ALLOW_HEIGHT_ERROR", 0.1, true},
    {"MX_STATUS_TERRAIN", 0, false},
    {"MX_STATUS_JUMPPING", 1, false},
    {"MX_STATUS_SLIPPING", 2, false},
    {"MX_STATUS_SWIMMING", 3, false},
    {"NODEEX_SLIP_FORCE", 5.0, true},
    {"MX_WATER_STATUS_ABOVE", 0, false},
    {"MX_WATER_STATUS_INTERSECT", 1, false},
    {"MX_WATER_STATUS_BELOW", 2, false},
    {"MX_SUBS_OK", 0, false},
    {"MX_SUBS_COLLISION", 1, false},
    {"MX_SUBB_OK", 0, false},
    {"MX_SUBB_HASCHANGESWIMBOUND", 1, false},
    {"NEX_DEFAULT_GRAVITY", 0.6, true},
    {"NEX_DEFAULT_FLOATAGE", -0.6, true},
    {"MX_MAX_SKY_CONCURRENT", 3, false},
    {"TCTCREATURE_DMG_DIGIT_CNT", 5, false},
    {"TCTCREATURE_DMG_DIGIT_MISS", 0, false},
    {"TCTCREATURE_DMG_DIGIT_COMBO", 65535, false},
    {"PET_APPEARANCE_OID", 0, false},
    {"PET_APPEARANCE_ID", 1, false},
    {"PET_APPEARANCE_SPACEID", 2, false},
    {"PET_APPEARANCE_FACE", 3, false},
    {"PET_APPEARANCE_POSE", 4, false},
    {"PET_APPEARANCE_STATE", 5, false},
    {"PET_APPEARANCE_SPEED", 6, false},
    {"PET_APPEARANCE_SRCSPEED", 7, false},
    {"PET_APPEARANCE_OWNER", 8, false},
    {"PET_APPEARANCE_NAME", 9, false},
    {"PET_APPEARANCE_LEARNPLAYPOSE_ORDER", 10, false},
    {"PET_APPEARANCE_POSITION", 11, false},
    {"PET_PERSONAL_BOUNDSIZE", 0, false},
    {"PET_PERSONAL_HUNGERLEVEL", 1, false},
    {"PET_PERSONAL_HUNGERSPEEDRATE", 2, false},
    {"PET_PERSONAL_FAMILIARIZATION", 3, false},
    {"PET_PERSONAL_HAPPINESS", 4, false},
    {"PET_PERSONAL_DBID", 5, false},
    {"PET_PERSONAL_TP", 6, false},
    {"PET_PERSONAL_EXABILITY", 7, false},
    {"PET_PERSONAL_LEARNPOSEEXP", 10, false},
    {"PET_PERSONAL_FINAL", 15, false},
    {"PetPoseType_Once", 0, false},
    {"PetPoseType_Loop", 1, false},
    {"PetPoseType_ContinuePose", 2, false},
    {"PetState_Follow", 0, false},
    {"PetState_LearnPose", 1, false},
    {"PetState_Work", 2, false},
    {"PetState_Idle", 3, false},
    {"PetState_Num", 4, false},
    {"HOLD_WEAPON_NUM", 17, false},
    {"Barehanded", 0, false},
    {"OneHandLongSword", 1, false},
    {"OneHandShortSword", 2, false},
    {"OneHandMagicSword", 3, false},
    {"TwoHandLongSword", 4, false},
    {"TwoHandHammer", 5, false},
    {"OneHandShortStaff", 6, false},
    {"OneHandHammer", 7, false},
    {"TwoHandLongStaff", 8, false},
    {"TwoHandShortSword", 9, false},
    {"Bow", 10, false},
    {"Crossbow", 11, false},
    {"Gun", 12, false},
    {"Cannon", 13, false},
    {"Instrument", 14, false},
    {"Claw", 15, false},
    {"Launcher", 16, false},
    {"PS_Stand", 0, false},
    {"PS_Waiting01", 1, false},
    {"PS_Waiting02", 2, false},
    {"PS_Waiting03", 3, false},
    {"PS_Emotion01", 4, false},
    {"PS_Emotion02", 5, false},
    {"PS_Emotion03", 6, false},
    {"PS_Emotion04", 7, false},
    {"PS_Emotion05", 8, false},
    {"PS_Emotion06", 9, false},
    {"PS_Emotion07", 10, false},
    {"PS_Emotion08", 11, false},
    {"PS_Emotion09", 12, false},
    {"PS_Emotion10", 13, false},
    {"PS_Emotion11", 14, false},
    {"PS_Emotion12", 15, false},
    {"PS_Emotion13", 16, false},
    {"PS_Emotion14", 17, false},
    {"PS_Emotion15", 18, false},
    {"PS_Emotion16", 19, false},
    {"PS_Emotion17", 20, false},
    {"PS_Emotion18", 21, false},
    {"PS_Emotion19", 22, false},
    {"PS_Emotion20", 23, false},
    {"PS_Emotion21", 24, false},
    {"PS_Emotion22", 25, false},
    {"PS_Emotion23", 26, false},
    {"PS_Run", 27, false},
    {"PS_AttackStand", 28, false},
    {"PS_AttackWaiting", 29, false},
    {"PS_Hurt", 30, false},
    {"PS_Block", 31, false},
    {"PS_NormalAttack01", 32, false},
    {"PS_NormalAttack02", 33, false},
    {"PS_NormalAttack03", 34, false},
    {"PS_PreCast", 35, false},
    {"PS_Casting", 36, false},
    {"PS_Sitting", 37, false},
    {"PS_SitOnGround", 38, false},
    {"PS_SitStand", 39, false},
    {"PS_Kneeling", 40, false},
    {"PS_KneelOnGround", 41, false},
    {"PS_KneelStand", 42, false},
    {"PS_Lying", 43, false},
    {"PS_LieOnGround", 44, false},
    {"PS_LieStand", 45, false},
    {"PS_AttackRun", 46, false},
    {"PS_WeaponDraw", 47, false},
    {"PS_WeaponCease", 48, false},
    {"PS_Dead", 49, false},
    {"PS_DeadOnGround", 50, false},
    {"PS_DeadStand", 51, false},
    {"PS_Jump", 52, false},
    {"PS_RobotRise", 53, false},
    {"PS_RobotSink", 54, false},
    {"PS_RobotSlipMove", 55, false},
    {"PS_RobotSlipIdle", 56, false},
    {"PS_RobotSlip2Walk", 57, false},
    {"PS_RobotAttackSlipMove", 58, false},
    {"PS_RobotAttackSlipIdle", 59, false},
    {"PS_PetLearnPose", 60, false},
    {"PS_PetLearnPose_Continue", 61, false},
    {"NUM_POSE_STATE", 62, false},
    {"NUM_PS_STATES", 15, false},
    {"PS_STATE_IDLE", 0, false},
    {"PS_STATE_DEAD", 1, false},
    {"PS_STATE_EMOTION", 2, false},
    {"PS_STATE_TAKE_REST", 3, false},
    {"PS_STATE_ROBOT_SWITCHING", 4, false},
    {"PS_STATE_MOVE", 5, false},
    {"PS_STATE_WEAPON_DEAW_CEASE", 6, false},
    {"PS_STATE_FIGHT_ATTACK", 7, false},
    {"PS_STATE_FIGHT_DEFENCE", 8, false},
    {"PS_STATE_SMALL_ACTING", 9, false},
    {"PS_STATE_STAND_UP", 10, false},
    {"PS_STATE_ROBOT_SLIPMOVE", 11, false},
    {"PS_STATE_ROBOT_SLIPIDLE", 12, false},
    {"PS_STATE_ROBOT_SLIP2STAND", 13, false},
    {"PS_STATE_PET_LEARNPOSE", 14, false},
    {"FALSE", 0, false},
    {"TRUE", 1, false},
    {"UISYSTEM_NORMAL", 0, false},
    {"UISYSTEM_LOCK", 1, false},
    {"CURSOR_NULL", 0, false},
    {"CURSOR_NORMAL", 1, false},
    {"CURSOR_IDLE", 2, false},
    {"CURSOR_DRAG", 3, false},
    {"CURSOR_ATTACK", 4, false},
    {"CURSOR_TALK", 5, false},
    {"CURSOR_FINGER", 6, false},
    {"CURSOR_KICK", 7, false},
    {"CURSOR_SKILL", 8, false},
    {"eUiUniverseIndex_Equipment", 1, false},
    {"eUiUniverseIndex_TreasureBox", 2, false},
    {"eUiUniverseIndex_Pet", 3, false},
    {"eUiUniverseIndex_QuestDialog", 4, false},
    {"eUiUniverseIndex_Fashion", 5, false},
    {"eUiUniverseIndex_Emotion", 6, false},
    {"eUiRenderLayer_TreasureBox", -7, false},
    {"eUiRenderLayer_Pet", -8, false},
    {"eUiRenderLayer_QuestDialog", -9, false},
    {"eUiRenderLayer_Fashion", -10, false},
    {"PU_ID_NULL", 0, false},
    {"PU_ID_SELF_SITDOWN", 1, false},
    {"PU_ID_SELF_STANDUP", 2, false},
    {"PU_ID_SELF_KNEEL", 3, false},
    {"PU_ID_SELF_KNEELUP", 4, false},
    {"PU_ID_SELF_LIE", 5, false},
    {"PU_ID_SELF_LIEUP", 6, false},
    {"PU_ID_SELF_BECOME_HUMAN", 7, false},
    {"PU_ID_SELF_BECOME_ROBOT", 8, false},
    {"PU_ID_SELF_EXIT_GROUP", 9, false},
    {"PU_ID_SELF_CHANGE_NICKNAME", 10, false},
    {"PU_ID_SELF_CHANGE_MESSAGE", 11, false},
    {"PU_ID_PC_IM", 12, false},
    {"PU_ID_PC_TRADE", 13, false},
    {"PU_ID_PC_ADD_FRIEND", 14, false},
    {"PU_ID_PC_INVITE_VICEOWNER", 15, false},
    {"PU_ID_PC_REMOVE_FRIEND", 16, false},
    {"PU_ID_PC_GROUP_INVITE", 17, false},
    {"PU_ID_PC_GROUP_KICK", 18, false},
    {"PU_ID_PC_GUILD_INVITE", 19, false},
    {"PU_ID_HOUSE_NAME", 20, false},
    {"PU_ID_HOUSE_OWNER_NAME", 21, false},
    {"PU_ID_HOUSE_INFO", 22, false},
    {"PU_ID_HOUSE_OUTSET", 23, false},
    {"PU_ID_HOUSE_CHANGE_NAME", 24, false},
    {"PU_ID_HOUSE_CHANGE_HOUSE", 25, false},
    {"PU_ID_HOUSE_GIVEUP_HOUSE", 26, false},
    {"PU_ID_HOUSE_RENT", 27, false},
    {"PU_ID_HOUSE_GIVEUP_GIVEUP_VICEOWNER", 28, false},
    {"PU_ID_HOUSE_ITEMLOG", 29, false},
    {"PU_ID_BUILDAREA_BUY_HOUSE", 33, false},
    {"PU_ID_HOUSEITEM_USE_STATE0", 34, false},
    {"PU_ID_HOUSEITEM_USE_STATE_END", 66, false},
    {"PU_ID_HOUSEITEM_ITEMINFO", 67, false},
    {"PU_ID_HOUSEITEM_ITEMINFO_DETAIL", 68, false},
    {"PU_ID_HOUSEITEM_BUY", 69, false},
    {"PU_ID_PET_PRAISE", 70, false},
    {"PU_ID_PET_LEARNPOSE", 71, false},
    {"PU_ID_PET_SPECIAL_ABILITY", 76, false},
    {"PU_ID_PET_SPECIAL_ABILITY1", 77, false},
    {"PU_ID_PET_SPECIAL_ABILITY2", 78, false},
    {"PU_ID_PET_GOHOME", 79, false},
    {"PU_ID_PET_SEPARATOR1", 80, false},
    {"PU_ID_PET_SEPARATOR2", 81, false},
    {"TEXT_OK_NICKNAME", 0, false},
    {"TEXT_OK_MESSAGE", 1, false},
    {"POPUP_SELF", 0, false},
    {"POPUP_PC", 1, false},
    {"POPUP_NPC", 2, false},
    {"POPUP_MONSTER", 3, false},
    {"POPUP_PET", 4, false},
    {"POPUP_ITEM", 5, false},
    {"POPUP_HOUSE", 6, false},
    {"POPUP_BUILDAREA", 7, false},
    {"POPUP_HSITEM_USE", 8, false},
    {"POPUP_HSITEM_SELL", 9, false},
    {"POPUP_TOTAL_NUM", 10, false},
    {"eQsDramaType_Main", 0, false},
    {"eQsDramaType_Event", 1, false},
    {"eQsDramaType_Normal", 2, false},
    {"eQsDramaType_CountDown", 3, false},
    {"eQsDramaType_Mission", 4, false},
    {"eQsDramaType_Fight", 5, false},
    {"eQsDramaType_Count", 6, false},
    {"eQsProvider_None", 0, false},
    {"eQsProvider_NPC", 1, false},
    {"eQsProvider_Item", 2, false},
    {"eQsProvider_Count", 3, false},
    {"eQsTaker_None", 0, false},
    {"eQsTaker_NPC", 1, false},
    {"eQsTaker_Item", 2, false},
    {"eQsTaker_Count", 3, false},
    {"eQsCheck_PlayerLevel", 0, false},
    {"eQsCheck_RobotLevel", 1, false},
    {"eQsCheck_GuildLevel", 2, false},
    {"eQsCheck_PlayerJob", 3, false},
    {"eQsCheck_Achievement", 4, false},
    {"eQsCheck_MonsterKill", 5, false},
    {"eQsCheck_ItemCount", 6, false},
    {"eQsCheck_ActiveTrigger", 7, false},
    {"eQsCheck_TalkToNPC", 8, false},
    {"eQsCheck_CountDown", 9, false},
    {"eQsCheck_PlayerHP", 10, false},
    {"eQsCheck_Offline", 11, false},
    {"eQsCheck_Timer", 12, false},
    {"eQsCheck_TypeCount", 19, false},
    {"eQsReward_Item", 0, false},
    {"eQsReward_PlayerExp", 1, false},
    {"eQsReward_RobotExp", 2, false},
    {"eQsReward_Skill", 3, false},
    {"eQsReward_Money", 4, false},
    {"eQsReward_Job", 5, false},
    {"eQsReward_TypeCount", 8, false},
    {"eQsCompulsoryReward", 0, false},
    {"eQsOptionalReward", 1, false},
    {"eGrantingTypeCount", 2, false},
    {"eQsActionPurpose_Enter", 0, false},
    {"eQsActionPurpose_Offline", 1, false},
    {"eQsActionPurpose_Leave", 2, false},
    {"eQsActionPurpose_Abandon", 3, false},
    {"eQsActionPurpose_TypeCount", 4, false},
    {"eQsCheckDisplay_Sentence", 0, false},
    {"eQsCheckDisplay_Icon", 1, false},
    {"eQsCheckDisplay_Dummy", 2, false},
    {"eQsCheckDisplay_TypeCount", 3, false},
    {"eQsPeriodType_None", 0, false},
    {"eQsPeriodType_Day", 1, false},
    {"eQsPeriodType_Week", 2, false},
    {"eQsPeriodType_Month", 3, false},
    {"eQsPeriodType_Year", 4, false},
    {"eQsPeriodTypeCount", 6, false},
    {"eQsTimeType_None", 0, false},
    {"eQsTimeType_EventStart", 1, false},
    {"eQsTimeType_EventEnd", 2, false},
    {"eQsReward_PlayerAP", 6, false},
    {"eQsCheck_RobotForm", 13, false},
    {"eQsCheck_PlayerAttr", 14, false},
    {"eQsCheck_Sex", 15, false},
    {"eQsCheck_Country", 16, false},
    {"eQsCheck_Fame", 17, false},
    {"eQsCheck_ExclusiveItemCount", 18, false},
    {"eQsReward_LvLimitBreak", 7, false},
};

// Starts the host with COMMON and the binding, and the generated proxy module on the path.
TCtPySystem* StartWithBinding()
{
    // The returned pointer belongs to the host's own lifetime: callers end it with DestroyPySystem
    // and don't delete it.
    TCtPySystem* pSystem = GetPySystem();
    // Has to come before any import of the binding. Without the common module "import _TCtGameLib"
    // fails, and the proxy module, which stands on top of it, would fail with it.
    InitCommonModule(pSystem);
    // The folder goes into a raw Python string, so backslashes in a Windows path aren't taken as
    // escapes. Inserting it at position 0 puts it ahead of the other entries of sys.path when
    // TCtGameLib is looked up.
    std::string sPath = std::string("import sys\nsys.path.insert(0, r'") + QM_GAMELIB_DIR + "')\n";
    // EXPECT is used because the ASSERT macros return without a value and can't stand in a
    // function that returns a pointer. A failure is recorded here and the caller goes on.
    EXPECT_EQ(0, pSystem->RunStr(sPath.c_str()));
    return pSystem;
}

SPyObject ModuleDict(SPySystem& sys, const char* pModule)
{
    // The import comes first so that GetModule finds a loaded module. The result is taken as good
    // from 0 upwards, and a failure is recorded without stopping the caller; callers that go on to
    // look up entries check IsDict or the looked-up values themselves.
    EXPECT_GE(sys.ImportModule(pModule), 0);
    return SPyObject(sys.GetModuleDict(sys.GetModule(pModule)));
}

bool GlobalFlag(SPySystem& sys, const char* pName)
{
    // Starts as false, so a missing global, one that can't be read as a bool and a plain False all
    // come out as false. A caller's EXPECT_TRUE then catches a script that never reached the
    // assignment.
    bool bValue = false;
    return sys.GetGlobal(pName, bValue) && bValue;
}

std::string GlobalText(SPySystem& sys, const char* pName)
{
    // The marker stays when GetGlobal finds nothing, which makes a failed comparison readable. If
    // a script's "except" branch never ran, its message variable doesn't exist and the test
    // reports "<missing>" in place of an empty text.
    std::string sValue = "<missing>";
    sys.GetGlobal(pName, sValue);
    return sValue;
}

// The script's opening lines for the UI: the module, the world made natively and the UI system started
// from the script on it, with no window driver.
std::string UiScriptStart(uint32_t uWorld)
{
    // The world is known to scripts by its number alone, so the number is written into the script
    // text. A world numbered 5 gives the line "WORLD = 5", and later lines of a test can compare
    // handles with WORLD.
    const std::string sWorld = std::to_string(uWorld);
    // The order matters: the handle w needs its number before it can be asked for the viewport and
    // the 2D scenes, and GUiSystem.Init needs all of these. The size 800 by 600 is that of the
    // worlds the callers make. gc is imported here because many of the scripts collect garbage to
    // force proxies to go.
    return "import TCtGameLib as G, gc\n"
           "WORLD = " + sWorld + "\n"
           "w = G.LFnGameWorld()\n"
           "w.SetObjectID(WORLD)\n"
           "VIEWPORT = w.GetDefaultViewport()\n"
           "G.GUiSystem.Init(None, WORLD, VIEWPORT, w.GetDefaultScene2D(), w.CreateScene2D(), 0, 800, 600)\n";
}
} // namespace

// Guards the tables themselves. A row that is dropped or added by accident changes a total here,
// even where the module and the tables would still agree with each other.
TEST(TCtGameLibTest, TablesListTheWholeModule)
{
    // The total includes the one pending row, so it doesn't change when that row becomes bound.
    // Adding a class to the module means a new row and a new number here.
    EXPECT_EQ(146u, sizeof(kClasses) / sizeof(kClasses[0]));
    EXPECT_EQ(137u, sizeof(kFunctions) / sizeof(kFunctions[0]));
    EXPECT_EQ(67u, sizeof(kLinkVariables) / sizeof(kLinkVariables[0]));
    // The same 641 stands in the test that counts the numbers in the live module. Both have to be
    // changed together.
    EXPECT_EQ(641u, sizeof(kConstants) / sizeof(kConstants[0]));
    // Counts the rows marked as float: three of the GMH family, four MX_MAX limits, the slip force
    // and the two NEX defaults make 10. A float marked as an int by mistake shows up here without
    // an interpreter.
    int iFloats = 0;
    for (const Constant& c : kConstants)
        iFloats += c.bFloat ? 1 : 0;
    EXPECT_EQ(10, iFloats);
}

// Pins down which step makes the binding importable, and so why StartWithBinding calls
// InitCommonModule first.
TEST(TCtGameLibTest, ModuleAppearsWithTheCommonModuleNotBefore)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        TCtPySystem* pSystem = GetPySystem();
        // This must run before InitCommonModule. The failed import is expected to answer -1, and
        // it leaves nothing behind that would stop the same import from working two lines later.
        EXPECT_EQ(-1, pSystem->RunStr("import _TCtGameLib"));
        InitCommonModule(pSystem);
        EXPECT_EQ(0, pSystem->RunStr("import _TCtGameLib"));
        // The host's own import is tried as well as the script's, because ModuleDict and the
        // host's callers use this path. It answers 0 for a module that is already loaded.
        EXPECT_EQ(0, pSystem->ImportModule("_TCtGameLib"));
        DestroyPySystem();
    });
}

// Compares names in both directions: first that each listed name is present or absent as its row
// says, then that the module holds no name the tables don't list.
TEST(TCtGameLibTest, BoundAndPendingClassesAndFunctions)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        TCtPySystem* pSystem = StartWithBinding();
        SPyObject module = ModuleDict(*pSystem, "_TCtGameLib");
        // Stops here if the dictionary couldn't be had, since the loops below would otherwise
        // report a failure for nearly every row.
        ASSERT_TRUE(module.IsDict());
        for (const BindingName& c : kClasses)
        {
            SCOPED_TRACE(c.pName);
            // The register function is used as the sign of a class because it exists for classes
            // that scripts can't create too. GUtTableEntry is bound, yet new_GUtTableEntry must be
            // missing, so looking for a constructor would give the wrong answer.
            bool bPresent = module.GetDictItem((std::string(c.pName) + "_swigregister").c_str()) != nullptr;
            // Compares for equality, not just for presence, so a pending class that turns up early
            // fails as well. The subsystem number in the message tells where to look.
            EXPECT_EQ(c.bBound, bPresent) << "subsystem " << c.iSubsystem;
        }
        for (const BindingName& f : kFunctions)
        {
            SCOPED_TRACE(f.pName);
            // Functions appear in the module under their plain names, so no suffix is added as it
            // is for classes.
            EXPECT_EQ(f.bBound, module.GetDictItem(f.pName) != nullptr) << "subsystem " << f.iSubsystem;
        }
        // The link variables: exactly the bound ones, by the names the link object lists.
        ASSERT_EQ(0, pSystem->RunStr("import _TCtGameLib\n"
                                     "linked = sorted(str(_TCtGameLib.cvar).strip('()').replace(' ', '').split(','))\n"));
        // The names come from the printed form of the cvar object: "(A, B)" loses its brackets and
        // blanks, is split at the commas and sorted. Anything that isn't text would become an
        // empty string below and spoil the comparison.
        std::vector<SPyArg> vLinkedArgs;
        EXPECT_TRUE(pSystem->GetGlobal("linked", vLinkedArgs));
        std::vector<std::string> vLinked, vBoundLinks;
        for (const SPyArg& name : vLinkedArgs)
            vLinked.push_back(name.GetString(""));
        // Pending rows are left out here, so a link variable that exists while its row says it
        // doesn't makes the two lists differ.
        for (const BindingName& v : kLinkVariables)
            if (v.bBound)
                vBoundLinks.push_back(v.pName);
        // The table is in the order of the headers, while the script sorted its list. Sorting by
        // bytes gives the same order as Python's sort as long as the names are plain ASCII.
        std::sort(vBoundLinks.begin(), vBoundLinks.end());
        // One comparison of whole vectors finds missing names, extra names and duplicates at once.
        EXPECT_EQ(vBoundLinks, vLinked);
        // Nothing else: every entry belongs to a bound class, is a bound function, a constant or the
        // generator's own.
        std::string sClasses, sFunctions;
        // Each name becomes a quoted item with a comma after it, so the joined text is a valid
        // Python tuple body even if a single class were bound.
        for (const BindingName& c : kClasses)
            if (c.bBound)
                sClasses += std::string("'") + c.pName + "',";
        // The trailing comma is needed here too: the script text continues with two further names
        // inside the same set literal.
        for (const BindingName& f : kFunctions)
            if (f.bBound)
                sFunctions += std::string("'") + f.pName + "',";
        // An entry is owned when it is new_X or delete_X for a class X, or begins with "X_".
        // GUtString_Length is thus owned by GUtString. Names with a leading double underscore are
        // Python's own, and plain ints and floats are left to the constants test. What remains in
        // strays has no row in any table.
        std::string sCheck = "classes = (" + sClasses + ")\nfunctions = {" + sFunctions +
                             "'SWIG_PyStaticMethod_New', 'cvar'}\n"
                             "def owned(k):\n"
                             "    for c in classes:\n"
                             "        if k in ('new_' + c, 'delete_' + c) or k.startswith(c + '_'):\n"
                             "            return True\n"
                             "    return False\n"
                             "strays = sorted(k for k, v in vars(_TCtGameLib).items() if not k.startswith('__') and\n"
                             "    type(v) not in (int, float) and k not in functions and not owned(k))\n";
        ASSERT_EQ(0, pSystem->RunStr(sCheck.c_str()));
        // The strays are reported one by one, so a failing run lists all the unexpected names and
        // not just their number.
        std::vector<SPyArg> vStrays;
        EXPECT_TRUE(pSystem->GetGlobal("strays", vStrays));
        for (const SPyArg& stray : vStrays)
            ADD_FAILURE() << "unlisted entry " << stray.GetString("");
        // Entries of the expected forms.
        const char* const apEntries[] = {"new_GUtString", "delete_GUtString", "GUtString_Length", "GUtString___eq__",
                                         "GUtString___iadd__", "GMhVector___add__", "GMhQuaternion___neg__",
                                         "GUtStringTableEntry_m_qString_set", "GUtStringTableEntry_m_qString_get",
                                         "cvar"};
        // One sample of each form the binding produces: constructor, destructor, method, operator,
        // in-place operator and the get and set pair of a data field. The loops above look at
        // registration and would not notice a class registered without its methods.
        for (const char* pEntry : apEntries)
            EXPECT_NE(nullptr, module.GetDictItem(pEntry)) << pEntry;
        // These must stay away. The first three classes are bound but can't be created by a
        // script, Printf isn't offered on GUtString, and the last two classes have no row in the
        // table.
        for (const char* pEntry : {"new_GUtTableEntry", "new_GUtTableLoader", "new_GUtEventSystem",
                                   "GUtString_Printf", "GUtStream_swigregister", "GMhTriangle_swigregister"})
            EXPECT_EQ(nullptr, module.GetDictItem(pEntry)) << pEntry;
        DestroyPySystem();
    });
}

// Checks the value and the Python type of each constant, then counts the numbers in the module so
// that an unlisted one can't hide.
TEST(TCtGameLibTest, ConstantsMatchTheirTableAndNothingElseIsANumber)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        TCtPySystem* pSystem = StartWithBinding();
        SPyObject module = ModuleDict(*pSystem, "_TCtGameLib");
        SPySystem& sys = *pSystem;
        // A name that is missing stops the whole test at the conversion below, since there is no
        // value to compare; a wrong value is recorded and the loop goes on. SCOPED_TRACE adds the
        // name in both cases.
        for (const Constant& c : kConstants)
        {
            SCOPED_TRACE(c.pName);
            SPyArg value;
            ASSERT_TRUE(sys._ConvertToSPyArg(module.GetDictItem(c.pName), value));
            if (c.bFloat)
            {
                EXPECT_EQ(SPYType_float, value.GetType());
                // Exact equality is intended. The C++ literal in the table and the constant are
                // the same decimal converted to a double, so even 0.00001 has to match to the last
                // bit. The default -1e9 is no value of the table and can't pass for one.
                EXPECT_EQ(c.dValue, value.GetFloat(-1e9));
            }
            else
            {
                // The type is checked before the value because a constant bound as 1.0 would still
                // convert to the int 1, while a script that uses it as an index or a flag would
                // fail.
                EXPECT_EQ(SPYType_int, value.GetType());
                EXPECT_EQ(static_cast<int>(c.dValue), value.GetInt(-999999));
            }
        }
        // type(v) is compared exactly, which leaves out bools although bool is a subclass of int.
        // Names that begin with an underscore are the module's internals and aren't counted.
        ASSERT_EQ(0, sys.RunStr("import _TCtGameLib\n"
                                "numbers = len([k for k, v in vars(_TCtGameLib).items() "
                                "if type(v) in (int, float) and not k.startswith('_')])\n"));
        int iNumbers = 0;
        EXPECT_TRUE(sys.GetGlobal("numbers", iNumbers));
        // The loop above has found each listed name to be a number, so an equal total leaves no
        // room for one that isn't listed.
        EXPECT_EQ(641, iNumbers);
        // Values that are easy to get wrong.
        ASSERT_EQ(0, sys.RunStr("from _TCtGameLib import *\n"
                                "edges = (POSITION == UPDATE_WHOLE_NODE == 0x1000000 and SPEED == 0x10000000 and\n"
                                "  LAYER_CURSOR == TCTCREATURE_DMG_DIGIT_COMBO == 65535 and FORCEFIELD_RANGE == 16 and\n"
                                "  FORCEFIELD_CONCENTRIC == 5 and GMH_ERROR == 0.00001 and NEX_DEFAULT_FLOATAGE == -0.6\n"
                                "  and TCTGAMEUISYSTEM_UI_NUM == 115 and EVENT_NORECEIVER == -50)\n"));
        // Chained comparisons make the flag true only if all parts hold. 0x1000000 is 16777216,
        // shared by POSITION and UPDATE_WHOLE_NODE, and 0x10000000 is 268435456 for SPEED; the
        // hexadecimal spelling guards against a lost or doubled digit in the table.
        EXPECT_TRUE(GlobalFlag(sys, "edges"));
        DestroyPySystem();
    });
}

// Link variables are read through the one cvar object. A write to a fixed one and a read of an
// unknown one must both end in an AttributeError, with a text that tells the two cases apart.
TEST(TCtGameLibTest, LinkVariablesAreReadOnly)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        TCtPySystem* pSystem = StartWithBinding();
        // The messages are copied with str(e) because Python removes e when the except block ends.
        // The last line calls a method on a link variable to show that an object, and not just a
        // number, can be reached this way.
        ASSERT_EQ(0, pSystem->RunStr("import TCtGameLib\n"
                                     "cv = TCtGameLib.cvar\n"
                                     "values = [cv.EV_FAILID, cv.EV_UNKNOWID, cv.EV_ALLID, cv.EV_IDMIN, cv.EV_IDMAX,\n"
                                     "          cv.EVENT_BLOCK, cv.EVENT_NOBLOCK]\n"
                                     "try:\n    cv.EV_IDMAX = 5\nexcept AttributeError as e:\n    error = str(e)\n"
                                     "try:\n    cv.NO_SUCH_VARIABLE\nexcept AttributeError as e:\n"
                                     "    unknown = str(e)\n"
                                     "blank = cv.GUtString_BLANK.Length()\n"));
        std::vector<SPyArg> vValues;
        EXPECT_TRUE(pSystem->GetGlobal("values", vValues));
        // In the order of the script's list: the three special event ids 0, 1 and 2, the range
        // from 1000 to 1000000, then block and no-block as 0 and 1.
        EXPECT_EQ((std::vector<SPyArg>{0, 1, 2, 1000, 1000000, 0, 1}), vValues);
        // The talk commands that open screens.
        ASSERT_EQ(0, pSystem->RunStr("commands = [cv.AI_COMMAND_UI_BANK, cv.AI_COMMAND_UI_ROBOT, cv.AI_COMMAND_UI_SELL,\n"
                                     "    cv.AI_COMMAND_UI_RECYCLE_SELL, cv.AI_COMMAND_UI_GUILD, cv.AI_COMMAND_UI_NGUILD,\n"
                                     "    cv.AI_COMMAND_UI_RESETATTR, cv.AI_COMMAND_UI_QUERYPKRANK,\n"
                                     "    cv.AI_COMMAND_UI_QUERYPKSCENE, cv.AI_COMMAND_UI_HOUSEZONE, cv.AI_COMMAND_UI_REFINE,\n"
                                     "    cv.AI_COMMAND_UI_COSTUMIZE_REFINE]\n"));
        std::vector<SPyArg> vCommands;
        EXPECT_TRUE(pSystem->GetGlobal("commands", vCommands));
        // The values don't follow the order of the list: the fourth, RECYCLE_SELL, is 10, and the
        // guild command after it goes on with 4. The two refine commands stand apart at 501 and
        // 502.
        EXPECT_EQ((std::vector<SPyArg>{1, 2, 3, 10, 4, 5, 6, 7, 8, 9, 501, 502}), vCommands);
        // If the assignment were accepted, the variable "error" would never be set and the helper
        // would return its marker, so this line also proves that the write was refused.
        EXPECT_EQ("Variable EV_IDMAX is read-only.", GlobalText(*pSystem, "error"));
        EXPECT_NE(std::string::npos, GlobalText(*pSystem, "unknown").find("Unknown C global variable"));
        // Starts at -1 so that the expected length 0 must really have been read.
        int iBlank = -1;
        EXPECT_TRUE(pSystem->GetGlobal("blank", iBlank));
        EXPECT_EQ(0, iBlank);
        DestroyPySystem();
    });
}

// The two font names are the writable exception among the link variables. Assigning one has to
// copy the text into the native string, because the script's object may vanish right after.
TEST(TCtGameLibTest, FontLinkVariablesCopyWhatScriptsAssign)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        TCtPySystem* pSystem = StartWithBinding();
        // A copy, not a reference: the script below overwrites the global, and the old face name
        // is needed at the end.
        const GUtString sOld = g_sStandardFont1;
        // The new name is handed over as a temporary and gc.collect() follows, so a binding that
        // kept the pointer would now point at a deleted string. The second variable gets a number,
        // which must raise a TypeError and name the variable.
        ASSERT_EQ(0, pSystem->RunStr("import TCtGameLib, gc\n"
                                     "cv = TCtGameLib.cvar\n"
                                     "before = cv.g_sStandardFont1.c_str()\n"
                                     "cv.g_sStandardFont1 = TCtGameLib.GUtString('new face')\n"
                                     "gc.collect()\n"
                                     "try:\n    cv.g_sStandardFont2 = 5\nexcept TypeError as e:\n"
                                     "    error = str(e)\n"));
        std::string sBefore;
        EXPECT_TRUE(pSystem->GetGlobal("before", sBefore));
        EXPECT_EQ(sOld.c_str(), sBefore);
        // The temporary is gone; the native string holds its own copy.
        EXPECT_EQ(GUtString("new face"), g_sStandardFont1);
        // Reads the name back through the link variable, so both the native side and the script's
        // side are seen to hold the new text.
        EXPECT_EQ(0, pSystem->RunStr("same = cv.g_sStandardFont1.c_str() == 'new face'"));
        EXPECT_TRUE(GlobalFlag(*pSystem, "same"));
        EXPECT_NE(std::string::npos, GlobalText(*pSystem, "error").find("in variable 'g_sStandardFont2' of type"));
        // Puts the face back before the host ends, since the global belongs to the process and not
        // to the interpreter.
        g_sStandardFont1 = sOld;
        DestroyPySystem();
    });
}

// Passes a native string into a script function as a typed pointer and checks what the script
// sees, who owns the object, and how text crosses between Python and the native byte strings.
TEST(TCtGameLibTest, ScriptStringsAndHostPointersMeet)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        TCtPySystem* pSystem = StartWithBinding();
        ASSERT_EQ(0, pSystem->RunStr("import TCtGameLib\n"
                                     "made = TCtGameLib.GUtString('ab\\u3042')\n"
                                     "def inspect(s):\n"
                                     "    return [type(s).__name__, s.thisown, s.Length(), s == made, s.c_str()]\n"
                                     "try:\n    TCtGameLib.GUtString(1, 2, 3)\nexcept TypeError as e:\n"
                                     "    overload = str(e)\n"));
        // Lives on the stack of the test. The script's proxy must not delete it, which is why
        // inspect returns thisown along with the text.
        GUtString sNative("ab\x82\xa0");
        // Shared by the calls below; CallFunction writes the function's return value into it, and
        // each use is compared before the next call replaces it.
        SPyArg result;
        // The binding's type names match with blanks ignored.
        for (const char* pType : {"GUtString*", "GUtString *"})
        {
            ASSERT_TRUE(pSystem->CallFunction("inspect", {SPyArg(&sNative, pType)}, result)) << pType;
            // "ab" plus the two bytes of the third character give length 4. thisown is false
            // because the host lent the pointer, and the comparison with the string made in the
            // script is true.
            EXPECT_EQ(SPyArg(std::vector<SPyArg>{"GUtString", false, 4, true, "ab\x82\xa0"}), result);
        }
        // A null object of a known type is None.
        ASSERT_EQ(0, pSystem->RunStr("def is_none(x):\n    return x is None\n"));
        // The cast to void* picks the pointer form of SPyArg for a null, so the type name travels
        // with it. The script must get a plain None and not a proxy around a null pointer.
        ASSERT_TRUE(pSystem->CallFunction("is_none", {SPyArg(static_cast<void*>(nullptr), "GUtString*")}, result));
        EXPECT_TRUE(result.GetBool(false));
        // The proxy never owned the native string: dropping it leaves the string alone.
        ASSERT_EQ(0, pSystem->RunStr("import gc\ngc.collect()"));
        EXPECT_EQ(GUtString("ab\x82\xa0"), sNative);
        EXPECT_NE(std::string::npos,
                  GlobalText(*pSystem, "overload").find("Wrong number or type of arguments for overloaded function "
                                                        "'new_GUtString'"));
        DestroyPySystem();
    });
}

// The arrays are the binding's own types for passing number blocks to C++ functions. They know
// their size, and a wrong index or size must become a Python exception before any memory is
// touched.
TEST(TCtGameLibTest, ArraysRefuseIndicesOutsideTheirSize)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        TCtPySystem* pSystem = StartWithBinding();
        // Each bad index is tried first as a write and then as a read, so it should be noted
        // twice. The view is made from a bare pointer without a size, and so has no index that
        // could be accepted. The last lines check the normal case: new elements start at 0 and len
        // gives the size.
        ASSERT_EQ(0, pSystem->RunStr("import TCtGameLib as G\n"
                                     "a = G.floatArray(3)\n"
                                     "a[0] = 3.0\na[1] = 4.0\n"
                                     "length = G.GVtLength(a)\n"
                                     "errors = []\n"
                                     "for i in (3, -1):\n"
                                     "    try:\n        a[i] = 1.0\n    except IndexError:\n"
                                     "        errors.append(i)\n"
                                     "    try:\n        a[i]\n    except IndexError:\n"
                                     "        errors.append(i)\n"
                                     "try:\n    G.intArray(-1)\nexcept ValueError:\n    errors.append('size')\n"
                                     "view = G.intArray.frompointer(G.intArray(2).cast())\n"
                                     "try:\n    view[0]\nexcept IndexError:\n    errors.append('view')\n"
                                     "i = G.intArray(2)\ni[1] = 7\nitems = [i[0], i[1], len(i)]\n"
                                     "dword = G.INT2DWORD(-1)\n"));
        double dLength = 0;
        EXPECT_TRUE(pSystem->GetGlobal("length", dLength));
        // The third element was never set and counts as 0, so the length is the root of 9 + 16,
        // which is 5.
        EXPECT_FLOAT_EQ(5.0f, static_cast<float>(dLength));
        std::vector<SPyArg> vErrors;
        EXPECT_TRUE(pSystem->GetGlobal("errors", vErrors));
        // 3 and -1 appear twice each, once for the write and once for the read. A negative index
        // is refused and doesn't count from the end as it would in a Python list.
        EXPECT_EQ((std::vector<SPyArg>{3, 3, -1, -1, "size", "view"}), vErrors);
        std::vector<SPyArg> vItems;
        EXPECT_TRUE(pSystem->GetGlobal("items", vItems));
        EXPECT_EQ((std::vector<SPyArg>{0, 7, 2}), vItems);
        // INT2DWORD(-1) turns the bit pattern into the unsigned value, so reading it as an int has
        // to fail and not wrap round to -1 again.
        int iDword = 0;
        // 4294967295 does not fit an int.
        EXPECT_FALSE(pSystem->GetGlobal("dword", iDword));
        DestroyPySystem();
    });
}


// Covers handles to sockets, sounds, media and input. A handle is a small object that holds a
// number, so calls on one that was never given an object must answer with a neutral value and not
// fail.
TEST(TCtGameLibTest, SystemObjectHandlesFromScript)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        // The world is made in C++ and passed on by number. Zero would mean that it couldn't be
        // made, and the assertion below stops the test before a script uses it.
        const uint32_t uWorld = KxCreateGameWorld(nullptr, 0, 0, 640, 480, 16, 0, 0, 1);
        ASSERT_NE(0u, uWorld);
        TCtPySystem* pSystem = StartWithBinding();
        // Port 0 lets the system choose a free port, and GetAddress then reports it for the second
        // socket to send to. The name ending in .invalid is reserved so that it never resolves,
        // which gives a failed send without a network. Wait lets the datagram arrive before
        // ReceiveFrom reads it.
        const std::string sScript =
            "import TCtGameLib as G\n"
            "w = G.LFnGameWorld()\n"
            "w.SetObjectID(" + std::to_string(uWorld) + ")\n"
            "u = G.LFnNetSocket()\n"
            "u.SetObjectID(w.CreateNetSocket())\n"
            "u.Create(G.NET_PROTOCOL_UDP)\n"
            "buf = bytearray(8)\n"
            "net = [u.Bind('127.0.0.1', 0), u.Receive(buf), u.SendTo(b'abc', 'no-such-host.invalid', 9),\n"
            "       G.LFnNetSocket().Send(b'abc')]\n"
            "text, port = u.GetAddress(16)\n"
            "t = G.LFnNetSocket()\n"
            "t.SetObjectID(w.CreateNetSocket())\n"
            "t.Create(G.NET_PROTOCOL_UDP)\n"
            "sent = t.SendTo(b'abc', text, port)\n"
            "u.Wait(5000)\n"
            "got, sender, sport = u.ReceiveFrom(buf)\n"
            "loop = [text, int(port > 0), sent, got, bytes(buf[:3]).decode(), int(len(t.GetHostName(64)) > 0),\n"
            "        sender, int(sport == t.GetAddress(16)[1])]\n"
            "s = G.LFnScene()\n"
            "s.SetObjectID(w.GetDefaultScene())\n"
            "a = G.LFnAudio3D()\n"
            "a.SetObjectID(s.CreateAudio(0))\n"
            "a.Play(G.LOOP)\n"
            "m = G.LFnMedia()\n"
            "G.KxNotifyAllMedia()\n"
            "other = [a.IsLoop(), m.SetVolume(0.5), G.LFnAudio().IsPlaying(), G.LFnInput().Update(1)]\n";
        ASSERT_EQ(0, pSystem->RunStr(sScript.c_str()));
        std::vector<SPyArg> vNet, vOther;
        EXPECT_TRUE(pSystem->GetGlobal("net", vNet));
        // Bind succeeds with 1, Receive finds nothing waiting and answers 0 without blocking, and
        // both failed sends give -1: one for the unknown host, one for a handle without a socket.
        EXPECT_EQ((std::vector<SPyArg>{1, 0, -1, -1}), vNet);
        std::vector<SPyArg> vLoop;
        EXPECT_TRUE(pSystem->GetGlobal("loop", vLoop));
        // Three bytes are sent and three received, and the sender's port equals the port the
        // second socket reports for itself. Both ends are on the loopback address, so no outside
        // network is needed.
        EXPECT_EQ((std::vector<SPyArg>{"127.0.0.1", 1, 3, 3, "abc", 1, "127.0.0.1", 1}), vLoop);
        EXPECT_TRUE(pSystem->GetGlobal("other", vOther));
        // The sound keeps the loop mode it was played with. The media, audio and input handles
        // were never given an object and all answer 0.
        EXPECT_EQ((std::vector<SPyArg>{1, 0, 0, 0}), vOther);
        // The interpreter ends first, so the script's handles are gone before the world they refer
        // to is ended. The other tests with a world keep the same order.
        DestroyPySystem();
        KxEndGameWorld(uWorld);
    });
}

// Exercises a material from a fresh handle through creation, colours, textures and pixel drawing,
// then a vertex shader that can't be found.
TEST(TCtGameLibTest, MaterialAndShaderHandlesFromScript)
{
    RunInOwnInterpreter([] {
        const uint32_t uWorld = KxCreateGameWorld(nullptr, 0, 0, 640, 480, 16, 0, 0, 1);
        ASSERT_NE(0u, uWorld);
        TCtPySystem* pSystem = StartWithBinding();
        // None stands for a colour that is left out, so just the second array is set and read
        // back. Python evaluates the list "live" from left to right, and the texture has to be
        // locked before the pixel is drawn and unlocked after it.
        const std::string sScript =
            "import TCtGameLib as G\n"
            "w = G.LFnGameWorld()\n"
            "w.SetObjectID(" + std::to_string(uWorld) + ")\n"
            "m = G.LFnMaterial()\n"
            "stale = [int(m.GetObjectID() == 0xFFFFFFFF), m.GetTextureNumber(), m.Clone(), m.LockFirstTexture()]\n"
            "grey = G.floatArray(3)\n"
            "for i in range(3):\n    grey[i] = 0.5\n"
            "m.SetObjectID(w.CreateWritableMaterial('canvas', 4, 4, grey, grey, grey, 1.0, grey))\n"
            "d = G.floatArray(3)\nd[0] = 0.25\n"
            "out = G.floatArray(3)\n"
            "live = [m.SetBasicData(None, d, None, None, None), m.GetBasicData(None, out, None, None, None),\n"
            "        out[0], out[1], m.GetTextureNumber(), m.GetTextureLayerName(0, 0), m.NextTexture(1, G.ONCE),\n"
            "        m.NextTexture(0, G.LOOP), m.LockFirstTexture(), m.DrawPixelOnFirstTexture(0, 0, 1, 2, 3, 4),\n"
            "        m.UnlockFirstTexture()]\n"
            "s = G.LFnVertexShader()\n"
            "s.SetObjectID(w.CreateVertexShader('missing'))\n"
            "n = G.LFnNode()\n"
            "sc = G.LFnScene()\nsc.SetObjectID(w.GetDefaultScene())\n"
            "n.SetObjectID(sc.CreateNode(0))\n"
            "n.ApplyVertexShader(s.GetObjectID())\nn.TakeOffPixelShader()\n"
            "shaders = [s.GetObjectID(), int(hasattr(s, 'BindCallBack')), int(hasattr(m, 'DrawOnFirstTexture'))]\n";
        ASSERT_EQ(0, pSystem->RunStr(sScript.c_str()));
        std::vector<SPyArg> vStale, vLive, vShaders;
        // A None for the expected list. GetBasicData writes into the arrays it is given and
        // returns nothing, and SPyArg needs an explicit None to say so.
        SPyArg none;
        none.SetNone();
        EXPECT_TRUE(pSystem->GetGlobal("stale", vStale));
        // A fresh material handle holds 0xFFFFFFFF and not 0, matching FAILED_MATERIAL_ID. The
        // texture count is then 0, while cloning and locking report failure with -1.
        EXPECT_EQ((std::vector<SPyArg>{1, 0, -1, -1}), vStale);
        EXPECT_TRUE(pSystem->GetGlobal("live", vLive));
        // 0.25 went in and came out. The second component was 0.5 when the material was made and
        // is now 0.0, because the whole colour is replaced by the new array. Texture 1 doesn't
        // exist yet in a set of one, so stepping there once gives 0, and looping on from texture 0
        // gives 1.
        EXPECT_EQ((std::vector<SPyArg>{1, none, 0.25, 0.0, 1, "canvas", 0, 1, 1, 0, 1}), vLive);
        EXPECT_TRUE(pSystem->GetGlobal("shaders", vShaders));
        // A shader that isn't found gives the object number 0, which the node accepts without an
        // error. The two methods named after it are not offered to scripts, so hasattr is false.
        EXPECT_EQ((std::vector<SPyArg>{0, 0, 0}), vShaders);
        DestroyPySystem();
        KxEndGameWorld(uWorld);
    });
}

// Covers the bound table, the argument-free GetVar and the table accessors before any data is
// loaded.
TEST(TCtGameLibTest, BoundClassesAndTableAccessorsFromScript)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        TCtPySystem* pSystem = StartWithBinding();
        // Inst() gives the one shared native table. The index is checked by the binding, so 3 and
        // -1 must raise an IndexError and not read past the rows.
        ASSERT_EQ(0, pSystem->RunStr("import TCtGameLib as G\n"
                                     "b = list(G.TBoundCount.Inst().GetBound(1))\n"
                                     "cls = G.TBoundCount.Inst().GetBoundSize(11.25, 5, 5)\n"
                                     "errors = []\n"
                                     "for i in (3, -1):\n"
                                     "    try:\n        G.TBoundCount.Inst().GetBound(i)\n    except IndexError:\n"
                                     "        errors.append(i)\n"
                                     "var = G.GetVar()\n"
                                     "unloaded = G.GetSkillTable1() is None and G.GetSkillTable() is None\n"));
        std::vector<SPyArg> vBound;
        EXPECT_TRUE(pSystem->GetGlobal("b", vBound));
        // Bound 1 is handed over as four floats, which list() unpacks. The class of the size
        // (11.25, 5, 5) is asked for next and must also be 1.
        EXPECT_EQ((std::vector<SPyArg>{15.0, 15.0, 26.0, 16.0}), vBound);
        int iClass = -1, iVar = 0;
        EXPECT_TRUE(pSystem->GetGlobal("cls", iClass));
        EXPECT_EQ(1, iClass);
        std::vector<SPyArg> vErrors;
        EXPECT_TRUE(pSystem->GetGlobal("errors", vErrors));
        EXPECT_EQ((std::vector<SPyArg>{3, -1}), vErrors);
        EXPECT_TRUE(pSystem->GetGlobal("var", iVar));
        EXPECT_EQ(3, iVar);
        // With no tables loaded the accessors answer None, so a script can test for it. The flag
        // is true when both GetSkillTable1 and GetSkillTable do so.
        bool bUnloaded = false;
        EXPECT_TRUE(pSystem->GetGlobal("unloaded", bUnloaded));
        EXPECT_TRUE(bUnloaded);
        DestroyPySystem();
    });
}

// A script asks for the current stage before one exists, then again while a native one is alive,
// and its calls are checked against that native object.
TEST(TCtGameLibTest, GameStageAndIONotifyFromScript)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        TCtPySystem* pSystem = StartWithBinding();
        // With no stage the accessor gives None. The two IONotify functions return nothing to
        // compare; the check is that the calls run without an exception, with the notification
        // switched on and then off again.
        ASSERT_EQ(0, pSystem->RunStr("import TCtGameLib as G\n"
                                     "before = G.TCtGameStage.GameStage() is None\n"
                                     "G.EnableIONotify(True)\n"
                                     "G.OnIONotify(70)\n"
                                     "G.EnableIONotify(False)\n"));
        bool bBefore = false;
        EXPECT_TRUE(pSystem->GetGlobal("before", bBefore));
        EXPECT_TRUE(bBefore);
        // A local, empty set of tables. The stage reads them through the global pointer, so the
        // pointer is turned to it for this test and put back at the end.
        TCtCommonData data;
        TCtCommonData* pOld = g_pCommonData;
        g_pCommonData = &data;
        {
            // The block limits the life of client and stage: both are gone before g_pCommonData is
            // set back and the interpreter ends.
            TCtClient client;
            LogCapture log;
            // No scene row for the region: the stage exists and goes back.
            TCtGameStage stage(800, 600);
            // GameStage() now returns the native object on the stack. SaveChangeRgnInfo is called
            // for its effect on that object, which the getters below read directly in C++.
            ASSERT_EQ(0, pSystem->RunStr("s = G.TCtGameStage.GameStage()\n"
                                         "kind = s.GetStageKind()\n"
                                         "ready = s.IsClientReady()\n"
                                         "back = s.IsBack()\n"
                                         "bound = s.GetSPSBound() is not None\n"
                                         "market = s.GetMarketSystem() is not None\n"
                                         "s.SaveChangeRgnInfo(2, G.GUtString('gate'), 3)\n"
                                         "city = s.ShowCityView(G.GUtString('Harbour'), G.GUtString('harbour'), 7, 8)\n"
                                         "uncity = s.HideCityView()\n"));
            // Without an own player the city view neither opens nor closes.
            int iCity = -1, iUncity = -1;
            EXPECT_TRUE(pSystem->GetGlobal("city", iCity));
            EXPECT_TRUE(pSystem->GetGlobal("uncity", iUncity));
            EXPECT_EQ(0, iCity);
            EXPECT_EQ(0, iUncity);
            // The start values differ from what is expected, so a value that wasn't read can't
            // pass by chance.
            int iKind = 0, iReady = -1, iBack = 0;
            bool bBound = false;
            EXPECT_TRUE(pSystem->GetGlobal("kind", iKind));
            EXPECT_TRUE(pSystem->GetGlobal("ready", iReady));
            EXPECT_TRUE(pSystem->GetGlobal("back", iBack));
            EXPECT_TRUE(pSystem->GetGlobal("bound", bBound));
            bool bMarket = false;
            EXPECT_TRUE(pSystem->GetGlobal("market", bMarket));
            // Compares the script's view with the native one, and the next line makes sure that
            // both aren't simply empty.
            EXPECT_EQ(stage.GetMarketSystem() != nullptr, bMarket);
            EXPECT_NE(nullptr, stage.GetMarketSystem());
            EXPECT_EQ(4, iKind);
            EXPECT_EQ(0, iReady);
            EXPECT_EQ(1, iBack);
            EXPECT_TRUE(bBound);
            // The three arguments of SaveChangeRgnInfo arrive in the native stage in their order.
            // The text was a temporary of the script, and the stage still has it here.
            EXPECT_EQ(2, stage.GetChangeRgnNumber());
            EXPECT_STREQ("gate", stage.GetChangeRgnText().c_str());
            EXPECT_EQ(3, stage.GetChangeRgnValue());
        }
        // data goes out of scope when this function returns, so the global must not keep its
        // address.
        g_pCommonData = pOld;
        DestroyPySystem();
    });
}

// Engine functions that need no world: a cross product on script arrays, a node count and a query
// for the graphic device.
TEST(TCtGameLibTest, EngineFunctionsFromScript)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        TCtPySystem* pSystem = StartWithBinding();
        ASSERT_EQ(0, pSystem->RunStr("import TCtGameLib as G\n"
                                     "a = G.floatArray(3)\nb = G.floatArray(3)\nc = G.floatArray(3)\n"
                                     "a[0] = 1.0\nb[1] = 1.0\n"
                                     "G.KxCross(c, a, b)\n"
                                     "cross = [c[0], c[1], c[2]]\n"
                                     "nodes = G.KxGetNodeNumber()\n"
                                     "device = G.KxGetGraphicDevice(0)\n"));
        std::vector<SPyArg> vCross;
        EXPECT_TRUE(pSystem->GetGlobal("cross", vCross));
        // The result goes into the first argument: the x axis crossed with the y axis is the z
        // axis. Swapping the inputs would give -1 at the end, so the order of the arguments is
        // checked as well.
        EXPECT_EQ((std::vector<SPyArg>{0.0, 0.0, 1.0}), vCross);
        int iNodes = -1;
        EXPECT_TRUE(pSystem->GetGlobal("nodes", iNodes));
        // No world was made here, so the count is 0. KxGetGraphicDevice isn't compared; it just
        // has to return without an exception.
        EXPECT_EQ(0, iNodes);
        DestroyPySystem();
    });
}

// A handle class can be given the number of any object, so each kind has to check what the number
// stands for. The script mixes right and wrong kinds to see both answers.
TEST(TCtGameLibTest, NodeKindHandlesFromScriptCheckTheKind)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        const uint32_t uWorld = KxCreateGameWorld(nullptr, 0, 0, 640, 480, 16, 0, 0, 1);
        ASSERT_NE(0u, uWorld);
        TCtPySystem* pSystem = StartWithBinding();
        // onLight is a camera handle that holds a light, and e2 is an LFnEmitter2 handle that
        // holds a plain emitter. Nothing is reported when the number is set; the mismatch shows in
        // the calls that follow.
        const std::string sScript =
            "import TCtGameLib as G\n"
            "w = G.LFnGameWorld()\n"
            "w.SetObjectID(" + std::to_string(uWorld) + ")\n"
            "s = G.LFnScene()\n"
            "s.SetObjectID(w.GetDefaultScene())\n"
            "c = G.LFnCamera()\n"
            "c.SetObjectID(s.CreateCamera(0))\n"
            "c.SetFov(90.0)\n"
            "onLight = G.LFnCamera()\n"
            "onLight.SetObjectID(s.CreateLight(0))\n"
            "e = G.LFnEmitter()\n"
            "e.SetObjectID(s.CreateEmitter(0))\n"
            "e.SetParticlesPerFrame(10)\n"
            "e.BeAutoEmit(1)\n"
            "e.NextStep(0.25, 1)\n"
            "e2 = G.LFnEmitter2()\n"
            "e2.SetObjectID(e.GetObjectID())\n"
            "f = G.LFnForceField()\n"
            "f.SetObjectID(s.CreateForceField(0))\n"
            "f.SetType(G.FORCEFIELD_SINK)\n"
            "out = [round(c.GetFov(), 3), onLight.GetProjection(), e.GetParticleNumber(), e2.GetMaxParticles(),\n"
            "       f.GetType(), G.LFnTerrain().GetHeightLimit(), e.MoveUp(1.0, 0)]\n";
        ASSERT_EQ(0, pSystem->RunStr(sScript.c_str()));
        std::vector<SPyArg> vOut;
        EXPECT_TRUE(pSystem->GetGlobal("out", vOut));
        // The two mismatched handles answer -1. Ten particles a frame over a step of 0.25 would be
        // 2.5, and two whole ones exist. Type 3 is FORCEFIELD_SINK, and the terrain handle without
        // an object gives 0.0.
        EXPECT_EQ((std::vector<SPyArg>{90.0, -1, 2, -1, 3, 0.0, 0}), vOut);
        DestroyPySystem();
        KxEndGameWorld(uWorld);
    });
}

// Covers nodes, viewports and sprites in one script, with correct handles first and then wrong or
// empty ones.
TEST(TCtGameLibTest, HandlesFromScript)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        // The world is made natively (its creation is not offered to scripts yet), on the default
        // recording device.
        const uint32_t uWorld = KxCreateGameWorld(nullptr, 0, 0, 640, 480, 16, 0, 0, 1);
        ASSERT_NE(0u, uWorld);
        TCtPySystem* pSystem = StartWithBinding();
        // frompointer needs the 12 because a raw matrix pointer carries no size, and indices are
        // checked against it. The out parameters of GetPositionSize and GetPosition are arrays of
        // one element. The last block tries a missing model and an unknown character, which must
        // give answers and not exceptions.
        const std::string sScript =
            "import TCtGameLib as G\n"
            "w = G.LFnGameWorld()\n"
            "w.SetObjectID(" + std::to_string(uWorld) + ")\n"
            "s = G.LFnScene()\n"
            "s.SetObjectID(w.GetDefaultScene())\n"
            "n = G.LFnNode()\n"
            "n.SetObjectID(s.CreateNode(0))\n"
            "n.Rotate(G.Z_AXIS, 90.0, G.REPLACE)\n"
            "n.Translate(1.0, 0.0, 0.0, G.LOCAL)\n"
            "m = G.floatArray.frompointer(n.GetMatrix(), 12)\n"
            "moved = [round(m[9], 3), round(m[10], 3)]\n"
            "n.SetName('crate')\n"
            "name = n.GetName()\n"
            "wrong = G.LFnNode()\n"
            "wrong.SetObjectID(w.GetDefaultScene())\n"
            "stale = [int(wrong.GetName() is None), wrong.Board(G.floatArray(3), 1.0, 1.0, '', 0, 0, 0, 0, 0, 1),\n"
            "         G.LFnNode().GetParent(), G.LFnSprite().NextPage(1, 1)]\n"
            "v = G.LFnViewport()\n"
            "v.SetObjectID(w.GetDefaultViewport())\n"
            "r = [G.intArray(1) for i in range(4)]\n"
            "v.GetPositionSize(r[0], r[1], r[2], r[3])\n"
            "rect = [a[0] for a in r]\n"
            "p = G.LFnSprite()\n"
            "s2 = G.LFnScene2D()\n"
            "s2.SetObjectID(w.GetDefaultScene2D())\n"
            "p.SetObjectID(s2.CreateSprite(0))\n"
            "p.SetPosition(3, 4)\n"
            "x = G.intArray(1)\n"
            "y = G.intArray(1)\n"
            "p.GetPosition(x, y)\n"
            "sprite = [p.GetVisible(), x[0], y[0]]\n"
            "n.SetPoseSet(w.CreatePoseSet())\n"
            "n.ShowBoundingBox(1)\n"
            "later = [n.GetFrame(), s.CheckBatchLoadStatus(), n.Load('missing'),\n"
            "         int(w.QueryOmniFileName(G.OMNIFILE_MODEL) is None), s.LoadCharacter('nobody')]\n";
        ASSERT_EQ(0, pSystem->RunStr(sScript.c_str()));
        std::vector<SPyArg> vMoved, vStale, vRect, vSprite;
        EXPECT_TRUE(pSystem->GetGlobal("moved", vMoved));
        // The node is turned by 90 degrees about z before it moves 1 along its own x axis, so in
        // the parent's space it goes along y, to (0, 1). Elements 9 and 10 of the matrix hold that
        // x and y. Rounding removes the tiny remainder of the rotation.
        EXPECT_EQ((std::vector<SPyArg>{0.0, 1.0}), vMoved);
        std::string sName;
        EXPECT_TRUE(pSystem->GetGlobal("name", sName));
        EXPECT_EQ("crate", sName);
        EXPECT_TRUE(pSystem->GetGlobal("stale", vStale));
        // A node handle that holds a scene has no name and answers -1 when asked to make a board;
        // handles without an object give 0.
        EXPECT_EQ((std::vector<SPyArg>{1, -1, 0, 0}), vStale);
        EXPECT_TRUE(pSystem->GetGlobal("rect", vRect));
        // The default viewport covers the whole world, which was made with 640 by 480.
        EXPECT_EQ((std::vector<SPyArg>{0, 0, 640, 480}), vRect);
        EXPECT_TRUE(pSystem->GetGlobal("sprite", vSprite));
        // Visible is reported as 16 and not as 1, so a script should test it for being non-zero.
        EXPECT_EQ((std::vector<SPyArg>{16, 3, 4}), vSprite);
        std::vector<SPyArg> vLater;
        EXPECT_TRUE(pSystem->GetGlobal("later", vLater));
        // A node with an empty pose set has no current frame and gives -1.0. The two failed loads
        // give 0, and the file query gives None, which the script turns into 1.
        EXPECT_EQ((std::vector<SPyArg>{-1.0, 0, 0, 1, 0}), vLater);
        DestroyPySystem();
        KxEndGameWorld(uWorld);
    });
}

// Covers views, rectangles, colours, fonts, windows, focus, fading and the mediator from a script,
// then looks at the same objects in C++ and at what is left once the interpreter is gone.
TEST(TCtGameLibTest, UiClassesFromScript)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        const uint32_t uWorld = KxCreateGameWorld(nullptr, 0, 0, 800, 600, 16, 0, 0, 1);
        ASSERT_NE(0u, uWorld);
        TCtPySystem* pSystem = StartWithBinding();
        // The script keeps its views in globals on purpose: they stay alive after RunStr, and the
        // native checks below rely on that. FadeOut is followed by 31 ticks so that the fade has
        // ended when its result is read.
        const std::string sScript =
            UiScriptStart(uWorld) +
            "desk = G.GUiSystem.DesktopView()\n"
            "parent = G.GUiView(100, 50, 200, 200, None)\n"
            "child = G.GUiView(10, 10, 20, 20, parent)\n"
            "parent.Create()\n"
            "child.SetName('child')\n"
            "views = [child.IsContain((130, 80)), child.IsContain((131, 80)), list(child.GPosition()),\n"
            "         child.GetName().c_str(), child.Parent().Width(), desk.Width(), child.ClassID(),\n"
            "         child.GetVisible(), int(child.GetHost() == w.GetDefaultScene2D())]\n"
            "r = G.GUiRect(0, 0, 9, 19)\n"
            "c = G.GUiColor(1, 2, 3)\n"
            "f = G.GUiFont('face', 12, 13, 0, 0)\n"
            "q = G.GUiSequence()\n"
            "q.FPS(2.5)\n"
            "values = [r.Width(), r.Height(), r.IsContain(9, 19), r.IsContain((10, 19)), list(r.TopRight()),\n"
            "          int(r == G.GUiRect(0, 0, 9, 19)), c.R(), c.B(), G.cvar.GUiColor_Black.R(),\n"
            "          int(c == G.GUiColor(1, 2, 3)), f.W(), f.Name().c_str(), q.FPS(), q.IsEnable(),\n"
            "          G.cvar.GUiObject_ST_R_MOUSE_DRAG, G.cvar.GUiView_LT_ALL]\n"
            "nine = G.GUiNineGridView(0, 0, 200, 100, None, 8, 8, 192, 92, 'c', 'tl', 'tr', 'bl', 'br', 't', 'r',\n"
            "                         'b', 'l')\n"
            "nine.Create()\n"
            "nine.ResizeX(1.5)\n"
            "win = G.GUiWindow(0, 0, 300, 200, None)\n"
            "win.Create()\n"
            "win.SetDragArea(G.GUiRect(0, 0, 299, 19))\n"
            "clone = child.Clone()\n"
            "copy = G.GetGUiView(clone)\n"
            "G.GUiSystem.Focus(child)\n"
            "G.GUiSystem.LastMousePosition((130, 80))\n"
            "system = [nine.Width(), win.ClassID(), win.InDragArea((10, 10)), win.InDragArea((10, 30)),\n"
            "          G.GUiSystem.Focus().GetName().c_str(), int(G.GUiSystem.GetGameWorld().GetObjectID() == WORLD),\n"
            "          G.GUiSystem.FindRenderLayer(0).RenderLayer(), copy.Width(), int(copy.thisown),\n"
            "          int(clone.thisown), int(G.GetGUiView(None) is None), child.IsMouseIn()]\n"
            "child.FadeOut(0, 1, 0)\n"
            "for i in range(31):\n"
            "    G.GUiSystem.OnTick(1)\n"
            "faded = [child.IsVisible(), child.GetOpaque()]\n"
            "child.Mediator(win)\n"
            "child.EventHandler(win)\n"
            "mediated = [win.WidgetChanged(win), int(child.EventHandler() is not None), int(hasattr(win, '_OnEvent')),\n"
            "            int(hasattr(G.GUiObject, 'AddChild'))]\n";
        ASSERT_EQ(0, pSystem->RunStr(sScript.c_str()));
        std::vector<SPyArg> vViews, vValues, vSystem, vFaded;
        EXPECT_TRUE(pSystem->GetGlobal("views", vViews));
        // The child sits at (10, 10) in a parent at (100, 50), so it starts at (110, 60) on the
        // screen. Being 20 wide, it still contains x = 130 but not 131.
        EXPECT_EQ((std::vector<SPyArg>{1, 0, std::vector<SPyArg>{110, 60}, "child", 200, 800, 0x2000004, 16, 1}),
                  vViews);
        EXPECT_TRUE(pSystem->GetGlobal("values", vValues));
        // Corners of a rectangle count as inside: from 0 to 9 is a width of 10 and from 0 to 19 a
        // height of 20, so (9, 19) is in and (10, 19) is out. GUiColor_Black has a red part of 15
        // and not 0.
        EXPECT_EQ((std::vector<SPyArg>{10, 20, 1, 0, std::vector<SPyArg>{9, 0}, 1, 1, 3, 15, 1, 12, "face", 2.5, 0,
                                       7, 4}),
                  vValues);
        EXPECT_TRUE(pSystem->GetGlobal("system", vSystem));
        // The width 200 scaled by 1.5 gives 300. The drag area ends at y = 19, so (10, 30) is
        // outside. GetGUiView gives a second proxy for the clone that doesn't own it, while the
        // clone itself belongs to the script.
        EXPECT_EQ((std::vector<SPyArg>{300, 0x2000016, 1, 0, "child", 1, 0, 20, 0, 1, 1, 1}), vSystem);
        EXPECT_TRUE(pSystem->GetGlobal("faded", vFaded));
        // After the fade the view is hidden and its opacity is back at 1.0, so showing it again
        // needs no reset.
        EXPECT_EQ((std::vector<SPyArg>{0, 1.0}), vFaded);
        std::vector<SPyArg> vMediated;
        EXPECT_TRUE(pSystem->GetGlobal("mediated", vMediated));
        // WidgetChanged answers 0, the handler is set, and _OnEvent can be reached from scripts
        // while AddChild can't.
        EXPECT_EQ((std::vector<SPyArg>{0, 1, 1, 0}), vMediated);
        // The natives behind the proxies.
        GUiView* pFocus = GUiSystem::Focus();
        ASSERT_NE(nullptr, pFocus);
        EXPECT_EQ(GUtString("child"), pFocus->GetName());
        EXPECT_EQ(GUiPoint(110, 60), pFocus->ScreenPosition());
        // The window stands for its mediator and handler parts.
        GUiWindow* pWindow = dynamic_cast<GUiWindow*>(pFocus->GetMediator());
        ASSERT_NE(nullptr, pWindow);
        // The static_cast moves the pointer to the handler base inside the window, which may lie
        // at another address than the window itself. Comparing without it could fail for the right
        // object.
        EXPECT_EQ(static_cast<GUiEventHandler*>(pWindow), pFocus->EventHandler());
        EXPECT_EQ(300, pWindow->Width());
        // Ending the interpreter deletes the views that the script's proxies own. It must come
        // before GUiSystem::Close, and the check below depends on it.
        DestroyPySystem();
        // The script's views went with their proxies.
        EXPECT_EQ(nullptr, GUiSystem::Focus());
        // The UI system stands on the world's scenes and viewport, so it is closed before the
        // world is ended.
        GUiSystem::Close();
        KxEndGameWorld(uWorld);
    });
}

// Follows a screen from the script that makes it into a native TCtGameUiSystem, which then owns
// it, and on to the moment the native object is destroyed while the script still holds the proxy.
TEST(TCtGameLibTest, ScreensAndTheUiSystemFromScript)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        const uint32_t uWorld = KxCreateGameWorld(nullptr, 0, 0, 800, 600, 16, 0, 0, 1);
        ASSERT_NE(0u, uWorld);
        TCtPySystem* pSystem = StartWithBinding();
        // Defines the screen s and the function use(ui) for the native side to call. The text is
        // built with + and passed as c_str(), which is valid because the temporary lives until
        // RunStr has returned. The final try shows that a script can't make a TCtGameUiSystem
        // itself.
        ASSERT_EQ(0, pSystem->RunStr((UiScriptStart(uWorld) +
                                      "s = G.TCtUiBase(0, 0, 40, 30, G.GUtString(''), G.GUiColor(255, 0, 255), 1, 0, None)\n"
                                      "s.CanBeCloseByESC(True)\n"
                                      "def use(ui):\n"
                                      "    out = [int(ui.Get(-1) is None), ui.GetState(), int(ui.Get(128) is None),\n"
                                      "           int(ui.IsUI(-1, s)), ui.MaxSize(), ui.AddUI(s), int(s.thisown),\n"
                                      "           int(ui.IsUI(0, s)), ui.Get(0).UiName().c_str(), int(s.CanBeCloseByESC())]\n"
                                      "    ui.SetCursorType(0)\n"
                                      "    out.append(ui.GetCursorType())\n"
                                      "    return out\n"
                                      "try:\n    G.TCtGameUiSystem(None, 800, 600)\nexcept (TypeError, AttributeError):\n"
                                      "    refused = True\n")
                                         .c_str()));
        EXPECT_TRUE(GlobalFlag(*pSystem, "refused"));
        {
            // Lives just inside this block. Its end is part of the test, since it destroys the
            // screen that was handed over.
            TCtGameUiSystem ui(nullptr, 800, 600);
            SPyArg result;
            ASSERT_TRUE(pSystem->CallFunction("use", {SPyArg(&ui, "TCtGameUiSystem*")}, result));
            // The system has 128 places, so 128 is the first index past the end and gives None, as
            // -1 does. AddUI answers 1 and takes the ownership, so thisown is 0, and the screen is
            // then found in place 0.
            EXPECT_EQ(SPyArg(std::vector<SPyArg>{1, 4, 1, 0, 128, 1, 0, 1, "", 1, 0}), result);
            // The registry deletes the screen the script handed over; its proxy outlives it.
        }
        // The proxy still exists but its native screen doesn't. A call through it must raise a
        // ValueError, which sets "dead"; any normal return sets it to False.
        ASSERT_EQ(0, pSystem->RunStr("try:\n    s.ShowUi()\n    dead = False\nexcept ValueError:\n    dead = True\n"));
        EXPECT_TRUE(GlobalFlag(*pSystem, "dead"));
        DestroyPySystem();
        GUiSystem::Close();
        KxEndGameWorld(uWorld);
    });
}

// Hands dead objects, wrong types and wrong numbers to the UI calls. A refusal has two sides, both
// checked: the kind of Python exception and the line in the log.
TEST(TCtGameLibTest, UiCallsFromScriptRefuseBadInputWithALogLine)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        const uint32_t uWorld = KxCreateGameWorld(nullptr, 0, 0, 800, 600, 16, 0, 0, 1);
        ASSERT_NE(0u, uWorld);
        TCtPySystem* pSystem = StartWithBinding();
        // Has to be in place before the script runs, because the lines are compared after it and
        // also after the interpreter has ended.
        LogCapture log;
        // stale comes from kid.Parent() and so doesn't own the view. Deleting v and collecting
        // destroys the native view, which leaves stale pointing at nothing while kid lives on
        // without a parent. refused() turns each call into one word, so the list of words follows
        // the order of the calls.
        const std::string sScript =
            UiScriptStart(uWorld) +
            "errors = []\n"
            "def refused(f, *a):\n"
            "    try:\n"
            "        f(*a)\n"
            "        errors.append('taken')\n"
            "    except ValueError:\n"
            "        errors.append('value')\n"
            "    except TypeError:\n"
            "        errors.append('type')\n"
            "v = G.GUiView(0, 0, 10, 10, None)\n"
            "kid = G.GUiView(0, 0, 5, 5, v)\n"
            "stale = kid.Parent()\n"
            "del v\n"
            "gc.collect()\n"
            "refused(stale.Width)\n"
            "refused(G.GUiSystem.Focus, stale)\n"
            "refused(G.GetGUiView, stale)\n"
            "refused(stale.SetPosition, 1, 1)\n"
            "refused(stale.GetObjectID)\n"
            "refused(G.GUiView, 0, 0, 1, 1, 'x')\n"
            "refused(kid.IsContain, (1,))\n"
            "refused(kid.MoveTo, (1, 2 ** 40))\n"
            "refused(G.GUiFont, 5)\n"
            "win = G.GUiWindow(0, 0, 50, 50, None)\n"
            "refused(win._OnEvent, kid, None)\n"
            "orphan = [int(kid.Parent() is None), int(G.GUiSystem.Focus() is None)]\n"
            "layer = G.GUiRenderLayer(5, WORLD, VIEWPORT, 0, None)\n"
            "dup = G.GUiRenderLayer(5, WORLD, VIEWPORT, 0, None)\n"
            "layers = [G.GUiSystem.InsertRenderLayer(layer), int(layer.thisown), G.GUiSystem.InsertRenderLayer(dup),\n"
            "          int(dup.thisown), layer.Create3DLayer(-10, 20, 100, 100), int(G.GUiSystem.GetScene2DID(5) != 0)]\n"
            "import _TCtGameLib\n"
            "refused(_TCtGameLib.delete_GUiRenderLayer, G.GUiSystem.FindRenderLayer(0))\n"
            "G.GUiSystem.EraseRenderLayer(layer)\n"
            "refused(layer.RenderLayer)\n"
            "refused(G.GUiSystem.InsertRenderLayer, layer)\n"
            "layers.append(int(G.GUiSystem.FindRenderLayer(5) is None))\n";
        ASSERT_EQ(0, pSystem->RunStr(sScript.c_str()));
        std::vector<SPyArg> vErrors, vOrphan, vLayers;
        EXPECT_TRUE(pSystem->GetGlobal("errors", vErrors));
        // The first five calls use the dead view. Then come a text for a parent, a tuple with one
        // number, a number of 2^40 that fits no int, and a number for a font, which are type
        // errors. An event call without an event and three wrong uses of render layers complete
        // the list.
        EXPECT_EQ((std::vector<SPyArg>{"value", "value", "value", "value", "value", "type", "type", "type", "type",
                                       "value", "value", "value", "value"}),
                  vErrors);
        EXPECT_TRUE(pSystem->GetGlobal("orphan", vOrphan));
        // Both are 1: the orphaned view reports no parent, and the refused Focus call has set
        // nothing.
        EXPECT_EQ((std::vector<SPyArg>{1, 1}), vOrphan);
        EXPECT_TRUE(pSystem->GetGlobal("layers", vLayers));
        // The first layer is taken and is no longer the script's. The second has the same number
        // 5, is refused and stays the script's. The viewport at x = -10 is refused with 0. After
        // EraseRenderLayer number 5 can't be found.
        EXPECT_EQ((std::vector<SPyArg>{1, 0, 0, 1, 0, 1, 1}), vLayers);
        // The lines name the function of the class that defines the method, which can be a base
        // class. SetPosition on a view is thus logged as LFnSprite_SetPosition, and GetObjectID as
        // LFnFunction_GetObjectID.
        for (const char* pLine : {"GUiView_Width: argument 1 is not a live UI object",
                                  "GUiSystem_Focus: argument 1 is not a live UI object",
                                  "GetGUiView: argument 1 is not a live UI object",
                                  "LFnSprite_SetPosition: argument 1 is not a live UI object",
                                  "LFnFunction_GetObjectID: argument 1 is not a live UI object", "RenderLayer duplicated !!",
                                  "viewport range error !! (X<0)", "j < 16",
                                  "GUiRenderLayer_RenderLayer: argument 1 is not a live render layer",
                                  "GUiSystem_InsertRenderLayer: argument 1 is not a live render layer",
                                  "delete_GUiRenderLayer: argument 1 is a layer of the UI system"})
            EXPECT_TRUE(log.Saw(pLine)) << pLine;
        // Runs before the last log check because the refused layer "dup" still belongs to the
        // script and is deleted here.
        DestroyPySystem();
        // The script's own layer went with its proxy, without a refusal.
        EXPECT_FALSE(log.Saw("delete_GUiRenderLayer: argument 1 is not a live render layer"));
        GUiSystem::Close();
        KxEndGameWorld(uWorld);
    });
}

// Goes through text, bars, touches, buttons, edit fields, sliders and the input method edit, with
// one result list for each group.
TEST(TCtGameLibTest, WidgetClassesFromScript)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        const uint32_t uWorld = KxCreateGameWorld(nullptr, 0, 0, 800, 600, 16, 0, 0, 1);
        ASSERT_NE(0u, uWorld);
        TCtPySystem* pSystem = StartWithBinding();
        // Parents are made before their children, and all of it hangs under root. The Get
        // functions such as GetGUiBar turn a general object into a more special proxy and give
        // None if the object is of another kind. The last block writes class variables through
        // cvar.
        const std::string sScript =
            UiScriptStart(uWorld) +
            "root = G.GUiView(0, 0, 400, 300, None)\n"
            "root.Create()\n"
            "t = G.GUiText(0, 0, 100, 20, root, 'abc', G.cvar.GUiText_ALIGN_CENTER)\n"
            "t.Create()\n"
            "t.AppendText('de')\n"
            "s = t.Text()\n"
            "t.Text('xy')\n"
            "tclone = t.Clone()\n"
            "texts = [s.c_str(), t.Text().c_str(), t.Align(), t.ClassID(), G.cvar.GUiText_ALIGN_LEFT,\n"
            "         G.cvar.GUiText_ALIGN_RIGHT, G.cvar.GUiText_SCROLL_CHARS, int(s.thisown),\n"
            "         G.GetGUiText(tclone).Text().c_str()]\n"
            "bar = G.GUiBar(0, 30, 100, 10, root)\n"
            "bar.BorderWidth(2)\n"
            "bar.Create()\n"
            "bar.MaxValue(50)\n"
            "bar.CurValue(25)\n"
            "bclone = bar.Clone()\n"
            "copy = G.GetGUiBar(bclone)\n"
            "ind = G.GUiIndicator(0, 0, 4, 12, root)\n"
            "bars = [bar.MinValue(), bar.MaxValue(), bar.CurValue(), bar.ClassID(), copy.CurValue(), ind.ClassID(),\n"
            "        int(G.GetGUiBar(t) is None)]\n"
            "touch = G.GUiTouch(0, 50, 60, 20, root, 'OK')\n"
            "touch.Create()\n"
            "touch.SetState(G.cvar.GUiObject_ST_MOUSE_IN)\n"
            "b1 = G.GUiButton(0, 0, 20, 20, None)\n"
            "group = G.GUiButtonGroup(0, 80, 100, 20, root)\n"
            "b1.Parent(group)\n"
            "b2 = G.GUiButton(30, 0, 20, 20, group)\n"
            "group.SetCheck(b1)\n"
            "first = [b1.Check(), b2.Check()]\n"
            "group.ChangeCheck(1)\n"
            "tg = G.UTouchGroup(0, 0, 10, 10, root)\n"
            "touches = [touch.Caption().c_str(), touch.TextPtr().Text().c_str(), touch.ClassID(), b1.ClassID(),\n"
            "           int(G.GetGUiTouch(b2).ClassID() == b2.ClassID()), int(G.GetGUiTouch(t) is None),\n"
            "           first, b1.Check(), b2.Check(), group.CheckedButton().ClassID(), int(b1.Clone() is None),\n"
            "           tg.ClassID()]\n"
            "e = G.GUiEdit(0, 110, 100, 20, root, 'hello')\n"
            "e.Create()\n"
            "e.SetIndicatorPos(2)\n"
            "pos = e.GetIndicatorPos()\n"
            "e.SetIndicatorPos(9)\n"
            "e.MaxStringByte(3)\n"
            "e.IllegalString('a')\n"
            "edits = [pos, e.GetIndicatorPos(), e.Text().c_str(), e.MaxStringByte(), e.IsAutoScroll()]\n"
            "sb = G.GUiScrollBar(0, 140, 16, 100, 1, 0, root, 0, 10)\n"
            "sb.Create()\n"
            "sb.StepValue(2, 4)\n"
            "sb.CurValue(5)\n"
            "sl = G.GUiSlider(20, 140, 100, 16, root)\n"
            "icon = G.GUiTouch(0, 0, 16, 16, sl)\n"
            "sl.Icon(icon)\n"
            "sl.IconRange((0, 0), (84, 0))\n"
            "sl.MaxValue(84)\n"
            "sl.CurValue(42)\n"
            "sliders = [sb.CurValue(), sb.StepValue(), sb.StepValue2(), sb.ClassID(), sl.CurValue(),\n"
            "           int(sl.Icon().ClassID() == icon.ClassID()), list(sl.IconRangeEnd())]\n"
            "ime = G.GUiIMEEdit(0, 170, 100, 20, root)\n"
            "ime.MaxStringListSize(3)\n"
            "G.cvar.GUiIMEEdit_m_iSpecialIME = G.SC_PHONETICS\n"
            "G.cvar.GUiIMEEdit_m_sIMERoots = 'ab'\n"
            "G.cvar.CTsfUiLessMode_m_bCandList = True\n"
            "G.cvar.CTsfUiLessMode_m_uCodePage = 950\n"
            "imes = [ime.ClassID(), ime.MaxStringListSize(), ime.CurStringListSize(),\n"
            "        int(ime.GetStringInStringList(0) is None), int(ime.IsContainUnEnglishKey()),\n"
            "        G.cvar.GUiIMEEdit_m_iSpecialIME, G.cvar.GUiIMEEdit_m_sIMERoots,\n"
            "        int(hasattr(G.CTsfUiLessMode, 'SetupSinks')), int(hasattr(G, 'GUiCheckBox')),\n"
            "        int(hasattr(G, 'GUiSheet'))]\n";
        ASSERT_EQ(0, pSystem->RunStr(sScript.c_str()));
        std::vector<SPyArg> vTexts, vBars, vTouches, vEdits, vSliders, vImes;
        EXPECT_TRUE(pSystem->GetGlobal("texts", vTexts));
        // s was read before the text changed to "xy" and still says "abcde", so Text() gives a
        // copy that the script owns. Alignment 2 is the centre, between 1 for left and 3 for
        // right.
        EXPECT_EQ((std::vector<SPyArg>{"abcde", "xy", 2, 0x2000012, 1, 3, 10, 1, "xy"}), vTexts);
        EXPECT_TRUE(pSystem->GetGlobal("bars", vBars));
        // The clone carries the current value 25 over. GetGUiBar on a text object gives None,
        // reported as the final 1.
        EXPECT_EQ((std::vector<SPyArg>{0, 50, 25, 0x2000005, 25, 0x2000021, 1}), vBars);
        EXPECT_TRUE(pSystem->GetGlobal("touches", vTouches));
        // A positive step moves the check to the child before the checked one: b2 went in first.
        EXPECT_EQ((std::vector<SPyArg>{"OK", "OK", 0x2000020, 0x2000006, 1, 1, std::vector<SPyArg>{1, 0}, 0, 1,
                                       0x2000006, 1, 0x2000004}),
                  vTouches);
        EXPECT_TRUE(pSystem->GetGlobal("edits", vEdits));
        // "hello" has five characters, so position 9 is ignored and the indicator stays at 2.
        // Lowering the limit to 3 bytes cuts the text that is already there to "hel".
        EXPECT_EQ((std::vector<SPyArg>{2, 2, "hel", 3, 1}), vEdits);
        EXPECT_TRUE(pSystem->GetGlobal("sliders", vSliders));
        // StepValue sets two steps at once, 2 and 4, which are read back one by one. The slider
        // keeps the value 42, and the end of its icon range is (84, 0).
        EXPECT_EQ((std::vector<SPyArg>{5, 2, 4, 0x2000011, 42, 1, std::vector<SPyArg>{84, 0}}), vSliders);
        EXPECT_TRUE(pSystem->GetGlobal("imes", vImes));
        // The list size is 3 but no string is in it yet, so item 0 gives None. SC_PHONETICS is 2
        // and comes back through the class variable. GUiCheckBox and GUiSheet aren't part of the
        // module.
        EXPECT_EQ((std::vector<SPyArg>{0x2000007, 3, 0, 1, 0, 2, "ab", 1, 0, 0}), vImes);
        // The class variables are the natives'.
        EXPECT_EQ(2, GUiIMEEdit::m_iSpecialIME);
        EXPECT_STREQ("ab", GUiIMEEdit::m_sIMERoots);
        EXPECT_TRUE(CTsfUiLessMode::m_bCandList);
        EXPECT_EQ(950u, CTsfUiLessMode::m_uCodePage);
        DestroyPySystem();
        // These are class variables and outlast both the interpreter and the widgets, so the test
        // puts them back by hand.
        GUiIMEEdit::ResetClassState();
        CTsfUiLessMode::m_bCandList = false;
        CTsfUiLessMode::m_uCodePage = 0;
        GUiSystem::Close();
        KxEndGameWorld(uWorld);
    });
}

// Covers creature descriptions and creatures without a world or loaded files: the calls work on
// names and numbers, and an object that isn't loaded gives neutral answers.
TEST(TCtGameLibTest, CreatureClassesFromScript)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        TCtPySystem* pSystem = StartWithBinding();
        // desc is taken from creature c and then c is deleted, so the description must stay usable
        // by itself. The same is tried at the end with the name of a skeleton element. Index 7 for
        // a skin that doesn't exist must change nothing.
        const char* pScript =
            "import TCtGameLib as G, gc\n"
            "d = G.G3DMSData(0)\n"
            "d.SkeletonFile(G.GUtString('hero.lss'))\n"
            "d.MotionFile(G.GUtString('hero.lss'))\n"
            "d.AddSkinFile(G.GUtString('body.lsk'))\n"
            "d.AddSkinFile(G.GUtString('head.lsk'))\n"
            "d.SwitchSkinFile(1, G.GUtString('hair.lsk'))\n"
            "d.SwitchSkinFile(7, G.GUtString('none.lsk'))\n"
            "walk = [d.GetFirstSkin().c_str(), d.GetNextSkin().c_str(), int(d.GetNextSkin() is None)]\n"
            "data = [d.SkeletonFile().c_str(), d.SkinSize(), d.GetSkin(1).c_str(), int(d.GetSkin(2) is None),\n"
            "        int(d.GetSkin(-1) is None), walk, d.m_bCaseSensitive, d.m_MotionFile.c_str()]\n"
            "uv = G.G3DCreatureUVMove()\n"
            "uv.m_fMoveU = 0.5\n"
            "moves = [uv.m_iIndex, uv.m_iTexLayer, uv.m_fMoveU, uv.m_bSkin, uv.m_bEnvMap]\n"
            "c = G.G3DMSCreature(d, 0, 0, 0, 1, 0)\n"
            "desc = c.IMSData()\n"
            "del c\n"
            "gc.collect()\n"
            "desc.AddSkinFile(G.GUtString('feet.lsk'))\n"
            "k = G.G3DMSCreature(G.GUtString('robot.lbc'), G.G3D_CREATURE_TYPE_KXCREATURE, 0, 1, 2, 1, 0)\n"
            "box = k.IQueryLocalBoundBox()\n"
            "pose = k.ICurrentPoseInfo()\n"
            "k.ITransform(G.floatArray(12), 0)\n"
            "creatures = [desc.SkinSize(), desc.GetSkin(0).c_str(), desc.GetSkin(2).c_str(), k.ICreatureType(),\n"
            "             k.IGetViolentDeleteFlag(), k.IGetGWIdx(), k.IGetSceneIdx(), k.IHaveObject(), list(box),\n"
            "             list(pose), G.G3DCreature.ICheckFileType('x.lbc', None),\n"
            "             G.G3DCreature.ICheckFileType('x.LSK', 'folder'), int(hasattr(G, 'new_G3DCreature'))]\n"
            "e = G._G3DSkeletonElement(G.GUtString('hero'), 0, 0, 0)\n"
            "e.m_ReferenceCount = 3\n"
            "name = e.m_FileString\n"
            "del e\n"
            "gc.collect()\n"
            "items = G._G3DSkinListData(1, 2)\n"
            "elements = [name.c_str(), int(name.thisown), items.m_iGameworldIdx, items.m_iSceneIdx]\n";
        ASSERT_EQ(0, pSystem->RunStr(pScript));
        std::vector<SPyArg> vData, vMoves, vCreatures, vElements;
        EXPECT_TRUE(pSystem->GetGlobal("data", vData));
        // Names come back in capitals because the description isn't case sensitive. The replaced
        // skin 1 is HAIR.LSK, the count is still 2 after the switch at index 7, and the walk ends
        // with None after the second skin.
        EXPECT_EQ((std::vector<SPyArg>{"HERO.LSS", 2, "HAIR.LSK", 1, 1,
                                       std::vector<SPyArg>{"BODY.LSK", "HAIR.LSK", 1}, 0, "HERO.LSS"}),
                  vData);
        EXPECT_TRUE(pSystem->GetGlobal("moves", vMoves));
        // A new record starts with the index -1 and with the environment flag on; 0.5 is the one
        // value the script set.
        EXPECT_EQ((std::vector<SPyArg>{-1, 0, 0.5, false, true}), vMoves);
        EXPECT_TRUE(pSystem->GetGlobal("creatures", vCreatures));
        // The creature keeps its names without extension; the description outlived the creature's name.
        EXPECT_EQ((std::vector<SPyArg>{3, "BODY", "FEET.LSK", 1, 1, 1, 2, 0,
                                       std::vector<SPyArg>{0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
                                       std::vector<SPyArg>{0, 0, 0.0, 0, 0, 0, 0}, 1, 0, 0}),
                  vCreatures);
        // The name was copied out before its element was deleted and belongs to the script. The
        // list keeps the two numbers it was made with as world and scene index.
        EXPECT_TRUE(pSystem->GetGlobal("elements", vElements));
        EXPECT_EQ((std::vector<SPyArg>{"hero", 1, 1, 2}), vElements);
        DestroyPySystem();
    });
}

// The counterpart for widgets and creatures. It adds two kinds of refusal to dead objects: slots
// outside their range, and parts of a widget that just the widget may delete.
TEST(TCtGameLibTest, WidgetAndCreatureCallsRefuseBadInputWithALogLine)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        const uint32_t uWorld = KxCreateGameWorld(nullptr, 0, 0, 800, 600, 16, 0, 0, 1);
        ASSERT_NE(0u, uWorld);
        TCtPySystem* pSystem = StartWithBinding();
        LogCapture log;
        // An AttributeError is noted with its full text, so the read-only case can be told apart
        // from the others. The walk over the input field's children gathers its parts first and
        // deletes afterwards, because a deletion during the walk would disturb FirstChild and
        // NextChild.
        const std::string sScript =
            UiScriptStart(uWorld) +
            "errors = []\n"
            "def refused(f, *a):\n"
            "    try:\n"
            "        f(*a)\n"
            "        errors.append('taken')\n"
            "    except ValueError:\n"
            "        errors.append('value')\n"
            "    except TypeError as x:\n"
            "        errors.append('type')\n"
            "    except AttributeError as x:\n"
            "        errors.append(str(x))\n"
            "root = G.GUiView(0, 0, 100, 100, None)\n"
            "t = G.GUiText(0, 0, 50, 20, root, 'abc')\n"
            "stale = G.GetGUiText(root.FirstChild())\n"
            "sl = G.GUiSlider(0, 0, 100, 16, root)\n"
            "icon = G.GUiTouch(0, 0, 16, 16, sl)\n"
            "sl.Icon(icon)\n"
            "gone = sl.Icon()\n"
            "del t, icon\n"
            "gc.collect()\n"
            "refused(stale.Text)\n"
            "refused(G.GetGUiText, stale)\n"
            "refused(G.GetGUiTouch, stale)\n"
            "refused(sl.Icon, gone)\n"
            "refused(G.GUiBar(0, 0, 10, 10, root).SetFgImageColorKey, 5, 1)\n"
            "refused(G.GUiButtonGroup(0, 0, 10, 10, root).SetCheck, root)\n"
            "refused(setattr, G.cvar, 'GUiText_ALIGN_LEFT', 5)\n"
            "refused(setattr, G.cvar, 'GUiIMEEdit_m_iSpecialIME', 'x')\n"
            "refused(setattr, G.cvar, 'GUiIMEEdit_m_sIMERoots', 'x' * 13)\n"
            "d = G.G3DMSData(0)\n"
            "refused(G.G3DMSCreature, d, 0, 8, 0, 1, 0)\n"
            "refused(G.G3DMSCreature, d, 0, 0, 16, 1, 0)\n"
            "refused(G._G3DSkinElement, G.GUtString('x'), 0, -1, 0)\n"
            "c = G.G3DMSCreature(d, 0, 0, 0, 1, 0)\n"
            "refused(c.ITransform, None, 0)\n"
            "refused(c.IGetGlobalMatrix, None)\n"
            "refused(c.IUpdateUVMoveData, G.floatArray(3), None)\n"
            "refused(G.G3DCreature.ICheckFileType, None, None)\n"
            "import _TCtGameLib as M\n"
            "touch = G.GUiTouch(0, 0, 20, 20, root, 'OK')\n"
            "edit = G.GUiEdit(0, 0, 50, 20, root, 'x')\n"
            "edit.Create()\n"
            "fill = G.GUiBar(0, 0, 50, 10, root)\n"
            "nine = G.GUiNineGridView(0, 0, 200, 100, None, 8, 8, 192, 92, 'c', 'tl', 'tr', 'bl', 'br', 't', 'r',\n"
            "                         'b', 'l')\n"
            "ime = G.GUiIMEEdit(0, 0, 50, 20, root)\n"
            "for f, part in ((M.delete_GUiText, touch.TextPtr()), (M.delete_GUiView, touch.TextPtr()),\n"
            "                (M.delete_GUiObject, edit.FirstChild()), (M.delete_GUiObject, fill.FirstChild()),\n"
            "                (M.delete_GUiObject, nine.FirstChild())):\n"
            "    refused(f, part)\n"
            "parts = [ime.FirstChild(), ime.NextChild()]\n"
            "for kid in list(parts):\n"
            "    g = kid.FirstChild()\n"
            "    while g is not None:\n"
            "        parts.append(g)\n"
            "        g = kid.NextChild()\n"
            "for part in parts:\n"
            "    refused(M.delete_GUiObject, part)\n"
            "own = G.GUiText(0, 0, 5, 5, root)\n"
            "refused(M.delete_GUiText, own)\n"
            "after = [int(sl.Icon() is None), G.cvar.GUiText_ALIGN_LEFT, G.cvar.GUiIMEEdit_m_iSpecialIME,\n"
            "         touch.Caption().c_str(), int(own.thisown), len(parts)]\n";
        ASSERT_EQ(0, pSystem->RunStr(sScript.c_str()));
        std::vector<SPyArg> vErrors, vAfter;
        EXPECT_TRUE(pSystem->GetGlobal("errors", vErrors));
        // In order: four calls with dead objects, two wrong types, the read-only variable, two bad
        // values for class variables, three bad slots, three null arrays and a null file name.
        // Then follow five parts of widgets and four parts of the input field. The last object is
        // the script's own and is taken.
        EXPECT_EQ((std::vector<SPyArg>{"value", "value", "value", "value", "type", "type",
                                       "Variable GUiText_ALIGN_LEFT is read-only.", "type", "type", "value",
                                       "value", "value", "value", "value", "value", "type", "value", "value",
                                       "value", "value", "value", "value", "value", "value", "value",
                                       "taken"}),
                  vErrors);
        EXPECT_TRUE(pSystem->GetGlobal("after", vAfter));
        // The slider has dropped its deleted icon and reports None. The refused writes left the
        // alignment at 1 and the input method at -1. The caption is still there, so the refused
        // deletions did no harm, and the deleted text no longer counts as owned.
        EXPECT_EQ((std::vector<SPyArg>{1, 1, -1, "OK", 0, 4}), vAfter);
        // The argument number counts self as 1. A scene slot given as the third value after self's
        // place is therefore "argument 4", and the world slot "argument 3".
        for (const char* pLine : {"GUiText_Text: argument 1 is not a live UI object",
                                  "GetGUiText: argument 1 is not a live UI object",
                                  "GetGUiTouch: argument 1 is not a live UI object",
                                  "GUiSlider_Icon: argument 2 is not a live UI object",
                                  "new_G3DMSCreature: argument 3 is not a universe slot",
                                  "new_G3DMSCreature: argument 4 is not a scene slot",
                                  "new__G3DSkinElement: argument 3 is not a universe slot",
                                  "G3DMSCreature_ITransform: argument 2 is a null array",
                                  "G3DMSCreature_IGetGlobalMatrix: argument 2 is a null array",
                                  "G3DMSCreature_IUpdateUVMoveData: argument 3 is a null array",
                                  "delete_GUiText: argument 1 is a part of its widget",
                                  "delete_GUiView: argument 1 is a part of its widget",
                                  "delete_GUiObject: argument 1 is a part of its widget"})
            EXPECT_TRUE(log.Saw(pLine)) << pLine;
        DestroyPySystem();
        // The script tried to write the statics of the input field, so they are set back even
        // though the writes were refused.
        GUiIMEEdit::ResetClassState();
        GUiSystem::Close();
        KxEndGameWorld(uWorld);
    });
}

// Covers menus, popup menus, lists, message boxes and the common dialog with input that is
// accepted.
TEST(TCtGameLibTest, MenuListBoxAndDialogClassesFromScript)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        const uint32_t uWorld = KxCreateGameWorld(nullptr, 0, 0, 800, 600, 16, 0, 0, 1);
        ASSERT_NE(0u, uWorld);
        TCtPySystem* pSystem = StartWithBinding();
        // The same item object is used for several entries and changed in between, so the menu has
        // to copy what it is given. got is read before the later changes and must keep its own
        // values too.
        const std::string sScript =
            UiScriptStart(uWorld) +
            "root = G.GUiView(0, 0, 400, 300, None)\n"
            "root.Create()\n"
            "m = G.GUiMenu(1, root)\n"
            "a = G.GUiView(0, 0, 30, 10, m)\n"
            "b = G.GUiView(0, 0, 20, 15, m)\n"
            "m.Create()\n"
            "menus = [m.Width(), m.Height(), m.Orientation(), m.ClassID(), b.LX()]\n"
            "pm = G.GUiPopupMenu(root, G.GUtString('arial'))\n"
            "it = G.GUiPopupMenuItem()\n"
            "it.ItemName = G.GUtString('Go')\n"
            "it.ItemID = 7\n"
            "added = [pm.AppendMenuItem(it), pm.AppendMenuItem(it)]\n"
            "it.ItemName = G.GUtString('Stop')\n"
            "it.ItemID = 8\n"
            "added.append(pm.InsertMenuItem(0, it))\n"
            "got = pm.GetMenuItem(0)\n"
            "pm.EnableMenuItem(1, 0)\n"
            "popups = [added, pm.GetMenuItemCount(), got.ItemName.c_str(), got.ItemID, int(got.thisown),\n"
            "          pm.GetMenuItem(1).ItemEnable, int(pm.GetMenuTouch(1) is not None), pm.ClassID(),\n"
            "          pm.RemoveMenuItem(0), pm.GetMenuItemCount(), pm.GetMenuItem(0).ItemName.c_str(),\n"
            "          int(pm.GetMenuItem(0).ItemName.thisown)]\n"
            "it.ItemName = 'Plain'\n"
            "popups.append(it.ItemName.c_str())\n"
            "lst = G.GUiList(0, 0, 100, 40, 2, 2, 0, root)\n"
            "lst.Create()\n"
            "lst.Item(0, 1, 'b')\n"
            "first = [lst.Check(0, 0), lst.CheckedItem()]\n"
            "lst.Check(0, 1, 1)\n"
            "lists = [lst.Columns(), lst.Rows(), lst.Item(0, 1).c_str(), first, lst.Check(0, 0), lst.Check(0, 1),\n"
            "         lst.CheckedItem(), lst.ItemButton(1).Caption().c_str(), lst.ClassID()]\n"
            "box = G.GUiMessageBox(0, 0, 200, 100, root)\n"
            "box.Create()\n"
            "box.CPS(10.0)\n"
            "box.ShowMessage('hello')\n"
            "boxes = [box.CharacterTotal(), box.IsEndOfMsg(), box.CPS(), box.ClassID(),\n"
            "         int(box.PageButton() is not None)]\n"
            "dlg = G.UCommonDialog(0, 0, 200, 60, root, 'Name?', 'abc')\n"
            "dialogs = [dlg.Text().c_str(), dlg.CaptionView().Text().c_str(), dlg.Edit().Text().c_str(),\n"
            "           G.UCommonDialog.EnglishFaceName().c_str(), int(dlg.Text().thisown)]\n";
        ASSERT_EQ(0, pSystem->RunStr(sScript.c_str()));
        std::vector<SPyArg> vMenus, vPopups, vLists, vBoxes, vDialogs;
        EXPECT_TRUE(pSystem->GetGlobal("menus", vMenus));
        // Laid out left to right in the order they were added, sized to them.
        EXPECT_EQ((std::vector<SPyArg>{50, 15, 1, 0x2000008, 30}), vMenus);
        EXPECT_TRUE(pSystem->GetGlobal("popups", vPopups));
        // The second append has the number 7 again and is refused with 0. "Stop" is inserted in
        // front, so "Go" moves to place 1, where it is disabled. Removing place 0 leaves "Go". The
        // final "Plain" shows that a Python string is accepted where a GUtString is expected.
        EXPECT_EQ((std::vector<SPyArg>{std::vector<SPyArg>{1, 0, 1}, 2, "Stop", 8, 1, 0, 1, 0x2000013, 1, 1, "Go", 1,
                                   "Plain"}),
                  vPopups);
        EXPECT_TRUE(pSystem->GetGlobal("lists", vLists));
        // At first item 0 is checked. Checking (0, 1) takes the mark away from it, so one item is
        // checked at a time, and CheckedItem gives 1, the place of (0, 1) in the list.
        EXPECT_EQ((std::vector<SPyArg>{2, 2, "b", std::vector<SPyArg>{1, 0}, 0, 1, 1, "b", 0x2000018}), vLists);
        EXPECT_TRUE(pSystem->GetGlobal("boxes", vBoxes));
        // "hello" has five characters, and the end isn't reached because no time has passed since
        // ShowMessage.
        EXPECT_EQ((std::vector<SPyArg>{5, 0, 10.0, 0x2000010, 1}), vBoxes);
        EXPECT_TRUE(pSystem->GetGlobal("dialogs", vDialogs));
        // The text of the dialog is that of its edit field, "abc", while "Name?" goes to the
        // caption. Text() returns a copy, hence the final 1.
        EXPECT_EQ((std::vector<SPyArg>{"abc", "Name?", "abc", "times new roman", 1}), vDialogs);
        DestroyPySystem();
        GUiSystem::Close();
        KxEndGameWorld(uWorld);
    });
}

// The pet menu is native, but its entries come from the script function OnPetPopupMenuCreate,
// which CreateMenu calls. The test makes the menu in C++ and watches what the script does to it.
TEST(TCtGameLibTest, ThePetMenuTakesItsEntriesFromTheScript)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        const uint32_t uWorld = KxCreateGameWorld(nullptr, 0, 0, 800, 600, 16, 0, 0, 1);
        ASSERT_NE(0u, uWorld);
        TCtPySystem* pSystem = StartWithBinding();
        // The function raises the target by 1 so that C++ can see that it got the real menu and
        // not a copy. The global "appending" lets the test switch the entries off without a new
        // script.
        const std::string sScript = UiScriptStart(uWorld) +
                                    "appending = True\n"
                                    "def OnPetPopupMenuCreate(menu):\n"
                                    "    global kind\n"
                                    "    kind = type(menu).__name__\n"
                                    "    menu.SetTargetOID(menu.GetTargetOID() + 1)\n"
                                    "    if appending:\n"
                                    "        it = G.GUiPopupMenuItem()\n"
                                    "        it.ItemName = G.GUtString('Praise')\n"
                                    "        it.ItemID = 70\n"
                                    "        menu.AppendMenuItem(it)\n";
        ASSERT_EQ(0, pSystem->RunStr(sScript.c_str()));
        {
            // The block destroys the menu and its root before the interpreter and the UI system
            // end. pet is declared after root and so goes first.
            GUiView root(0, 0, 400, 300);
            root.Create();
            TCtUiPUMenuPet pet(&root);
            // Hidden as the owner screen makes it; a shown menu is not rebuilt.
            pet.Visible(FALSE, TRUE);
            // The number has to be set before CreateMenu, because the script reads it there and
            // adds 1: 8 becomes 9.
            pet.SetTargetOID(8);
            pet.CreateMenu();
            // The script sees the menu under its most derived type and not as a plain popup menu,
            // so the methods for the target are available.
            EXPECT_EQ("TCtUiPUMenuPet", GlobalText(*pSystem, "kind"));
            EXPECT_EQ(9u, pet.GetTargetOID());
            ASSERT_EQ(1, pet.GetMenuItemCount());
            EXPECT_EQ(70, pet.GetMenuItem(0)->ItemID);
            pet.Visible(TRUE, TRUE);
            EXPECT_TRUE(pet.IsVisible());
            pet.CreateMenu();
            EXPECT_EQ(1, pet.GetMenuItemCount()) << "shown, it stays as it is";
            pet.Visible(FALSE, TRUE);
            // A script that appends nothing leaves the menu empty, and an empty menu never shows.
            ASSERT_TRUE(pSystem->SetGlobal("appending", false));
            pet.CreateMenu();
            EXPECT_EQ(0, pet.GetMenuItemCount());
            pet.Visible(TRUE, TRUE);
            // The menu was asked to show with no entry in it. IsVisible must stay false, otherwise
            // an empty frame would appear for a script that offers nothing.
            EXPECT_FALSE(pet.IsVisible());
        }
        DestroyPySystem();
        GUiSystem::Close();
        KxEndGameWorld(uWorld);
    });
}

// Gives the menu classes places past the end, deleted objects and parts of widgets. A wrong place
// is answered with a value, a dead object with an exception.
TEST(TCtGameLibTest, MenuListBoxAndDialogCallsRefuseBadInputWithALogLine)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        const uint32_t uWorld = KxCreateGameWorld(nullptr, 0, 0, 800, 600, 16, 0, 0, 1);
        ASSERT_NE(0u, uWorld);
        TCtPySystem* pSystem = StartWithBinding();
        LogCapture log;
        // The menu has one entry and the list 2 by 2 items, so place 5 is outside both. gone and
        // menu are deleted through the low-level module while their proxies stay, which gives dead
        // objects without waiting for the garbage collector.
        const std::string sScript =
            UiScriptStart(uWorld) +
            "import _TCtGameLib as M\n"
            "errors = []\n"
            "def refused(f, *a):\n"
            "    try:\n"
            "        f(*a)\n"
            "        errors.append('taken')\n"
            "    except ValueError:\n"
            "        errors.append('value')\n"
            "    except TypeError:\n"
            "        errors.append('type')\n"
            "root = G.GUiView(0, 0, 400, 300, None)\n"
            "pm = G.GUiPopupMenu(root, G.GUtString('arial'))\n"
            "it = G.GUiPopupMenuItem()\n"
            "it.ItemID = 3\n"
            "pm.AppendMenuItem(it)\n"
            "pm.TopDecoration(100, 20, G.GUtString('top'))\n"
            "pm.SetCaption(G.GUtString('Menu'))\n"
            "lst = G.GUiList(0, 0, 100, 40, 2, 2, 1, root)\n"
            "lst.Create()\n"
            "lst.Item(0, 0, 'a')\n"
            "box = G.GUiMessageBox(0, 0, 200, 100, root)\n"
            "box.Create()\n"
            "dlg = G.UCommonDialog(0, 0, 200, 60, root, 'Name?', 'abc')\n"
            "empties = [pm.InsertMenuItem(5, it), pm.RemoveMenuItem(5), pm.ModifyMenuItem(5, it),\n"
            "           pm.EnableMenuItem(5, 0), int(pm.GetMenuItem(-1) is None), int(pm.GetMenuItem(5) is None),\n"
            "           int(pm.GetMenuTouch(5) is None), pm.GetMenuItemCount(), lst.Item(7, -1).c_str(),\n"
            "           lst.Check(2, 0), int(lst.ItemButton(4) is None), int(lst.ItemButton(-1) is None)]\n"
            "lst.Item(5, 5, 'x')\n"
            "lst.Check(5, 5, 1)\n"
            "empties += [lst.Item(0, 0).c_str(), lst.CheckedItem()]\n"
            "gone = G.GUiList(0, 0, 10, 10, 1, 1, 0, root)\n"
            "M.delete_GUiList(gone)\n"
            "refused(gone.Columns)\n"
            "menu = G.GUiMenu(1, root)\n"
            "M.delete_GUiMenu(menu)\n"
            "refused(menu.Create)\n"
            "refused(lst.ItemHelpView, 0, 0, menu)\n"
            "for part in (pm.GetMenuTouch(0), pm.Caption(), lst.ItemButton(0), box.PageButton(), dlg.Edit(),\n"
            "             dlg.CaptionView()):\n"
            "    refused(M.delete_GUiObject, part)\n"
            "own = G.GUiView(0, 0, 5, 5, pm)\n"
            "refused(M.delete_GUiView, own)\n"
            "after = [pm.GetMenuItemCount(), pm.Caption().Text().c_str(), lst.Item(0, 0).c_str(),\n"
            "         dlg.Edit().Text().c_str(), int(box.PageButton() is not None)]\n";
        ASSERT_EQ(0, pSystem->RunStr(sScript.c_str()));
        std::vector<SPyArg> vEmpties, vErrors, vAfter;
        EXPECT_TRUE(pSystem->GetGlobal("empties", vEmpties));
        // Positions past the end are refused; a list reads column and row 0 for one out of range.
        EXPECT_EQ((std::vector<SPyArg>{0, 0, 0, 0, 1, 1, 1, 1, "a", 0, 1, 1, "a", -1}), vEmpties);
        EXPECT_TRUE(pSystem->GetGlobal("errors", vErrors));
        // The first three are the deleted list, the deleted menu and the menu used as a help view.
        // The next six are parts that belong to the popup menu, the list, the message box or the
        // dialog. The script's own view under the popup menu can be deleted.
        EXPECT_EQ((std::vector<SPyArg>{"value", "value", "value", "value", "value", "value", "value", "value",
                                       "value", "taken"}),
                  vErrors);
        EXPECT_TRUE(pSystem->GetGlobal("after", vAfter));
        // The refused deletions and the writes out of range have changed nothing: the entry, the
        // caption, the first item and the text of the dialog are as they were set.
        EXPECT_EQ((std::vector<SPyArg>{1, "Menu", "a", "abc", 1}), vAfter);
        for (const char* pLine : {"GUiList_Columns: argument 1 is not a live UI object",
                                  "GUiMenu_Create: argument 1 is not a live UI object",
                                  "GUiList_ItemHelpView: argument 4 is not a live UI object",
                                  "delete_GUiObject: argument 1 is a part of its widget"})
            EXPECT_TRUE(log.Saw(pLine)) << pLine;
        DestroyPySystem();
        GUiSystem::Close();
        KxEndGameWorld(uWorld);
    });
}

// Covers the plain message board, its extended form with groups, the extended text and the records
// behind the lines. A recurring question is which values are copies and which write through to the
// board.
TEST(TCtGameLibTest, MessageBoardClassesFromScript)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        const uint32_t uWorld = KxCreateGameWorld(nullptr, 0, 0, 800, 600, 16, 0, 0, 1);
        ASSERT_NE(0u, uWorld);
        TCtPySystem* pSystem = StartWithBinding();
        // text.Assign works on a copy and must leave the line alone, while assigning to
        // rec2.m_pMessage must change it. On the extended board "p#q" is split at the given sign
        // into two lines of the same group. The fonts are treated likewise: renaming f1 must not
        // rename the font in the record.
        const std::string sScript =
            UiScriptStart(uWorld) +
            "root = G.GUiView(0, 0, 400, 300, None)\n"
            "root.Create()\n"
            "font = G.GUiFont(G.GUtString('arial'), 12, 12)\n"
            "b = G.GUiMessageBoard(0, 0, 300, 76, 14, 0, root, font, 1)\n"
            "b.ScrollBar(300, 0, 12, 76, 1, root)\n"
            "s = G.GUtString('hello')\n"
            "b.AddMessage(s)\n"
            "b.AddMessage('two', 0)\n"
            "b.InsertMessage(0, G.GUtString('first'), -1)\n"
            "b.MaxMessageSize(200)\n"
            "line = b.GetMessageString(1)\n"
            "boards = [b.VisibleLines(), b.CurMessageSize(), s.c_str(), line.c_str(), int(line.thisown),\n"
            "          int(b.GetMessageString(9) is None), b.MaxMessageSize(), b.ClassID(),\n"
            "          int(b.LineView(0) is not None), int(b.LineView(5) is None), int(b.ScrollBar() is not None)]\n"
            "rec = b.GetFirstMessageListData()\n"
            "rec.m_iFontID = 1\n"
            "text = rec.m_pMessage\n"
            "text.Assign('changed only in the copy', 7)\n"
            "rec2 = b.GetNextMessageListData()\n"
            "rec2.m_pMessage = 'set'\n"
            "rec.m_pMessage = None\n"
            "records = [b.GetMessageListData(0).m_iFontID, int(rec.m_pMessage is None), rec2.m_pMessage.c_str(),\n"
            "           b.GetMessageString(1).c_str(), int(rec.thisown), rec.m_idText, rec.m_iRenderLayer,\n"
            "           int(b.GetMessageListData(-1) is None)]\n"
            "e = G.GUiMessageBoardEx(0, 100, 300, 70, 14, G.MSG_BEGIN_AT_TOP, root, None, 0)\n"
            "e.AddFont(font)\n"
            "e.AddMessage('abc', 0, 7)\n"
            "e.AddMessage('x')\n"
            "e.NewAddMessage('p#q', 0, 3, '#', 1)\n"
            "got = [e.GetMessageString(i).c_str() for i in range(e.CurMessageSize())]\n"
            "groups = [e.GetMessageListData(i).m_iGroupID for i in range(e.CurMessageSize())]\n"
            "e.UpdateMessageByGroupID('abd', 0, 7)\n"
            "e.ChangeGroupFont(7, 1)\n"
            "exes = [got, groups, e.GetMessageString(0).c_str(), e.GetGroupFontID(7), e.GetGroupFontID(99),\n"
            "        e.GetCurrentGroupID(), e.GetHoverGroupID(), e.VisibleLines(), int(e.IsNeedRefresh()),\n"
            "        G.GetGUiText(e.LineView(0)).ClassID(), e.LineView(0).GetGroupID(),\n"
            "        e.GetFirstMessageListData().m_iGroupID]\n"
            "e.DeleteGroup(99)\n"
            "e.Reset()\n"
            "exes += [e.CurMessageSize(), e.GetCurrentGroupID()]\n"
            "tx = G.GUiTextEx(0, 0, 50, 14, root, 'hi', G.cvar.GUiText_ALIGN_LEFT)\n"
            "tx.Create()\n"
            "tx.SetGroupID(4)\n"
            "tx.SetFontID(2)\n"
            "tx.DrawBound(G.GUiColor(255, 0, 0))\n"
            "plain = G.GUiText(0, 0, 50, 14, root, 'copy', G.cvar.GUiText_ALIGN_LEFT)\n"
            "tcopy = G.GUiTextEx(plain)\n"
            "tfont = G.GUiTextEx(0, 0, 50, 14, root, 'f', G.cvar.GUiText_ALIGN_LEFT, font, 1)\n"
            "textexes = [tx.GetGroupID(), tx.GetFontID(), tx.ClassID(), tcopy.Text().c_str(), tcopy.GetGroupID(),\n"
            "            tcopy.GetFontID(), tfont.GetFontID()]\n"
            "fl = G.GUiFontListData(font)\n"
            "f1 = fl.m_pFont\n"
            "f1.Name(G.GUtString('changed'))\n"
            "before = fl.m_pFont.Name().c_str()\n"
            "fl.m_pFont = G.GUiFont(G.GUtString('other'), 10, 10)\n"
            "fonts = [int(G.GUiFontListData().m_pFont is None), before, fl.m_pFont.Name().c_str(), int(f1.thisown),\n"
            "         font.Name().c_str()]\n"
            "mine = G.GUiMessageListDataEx()\n"
            "mine.m_pMessage = G.GUtString('z')\n"
            "mine.m_iGroupID = 3\n"
            "lines = [mine.m_pMessage.c_str(), mine.m_iGroupID, mine.m_iFontID, int(mine.thisown)]\n"
            "del mine, fl\n";
        ASSERT_EQ(0, pSystem->RunStr(sScript.c_str()));
        std::vector<SPyArg> vBoards, vRecords, vExes, vTextExes, vFonts, vLines;
        EXPECT_TRUE(pSystem->GetGlobal("boards", vBoards));
        // 76 = 5 rows of 14 and 6 more pixels: no sixth view. The board opens with an empty line, and a
        // GUtString handed over holds the last stored line afterwards.
        EXPECT_EQ((std::vector<SPyArg>{5, 4, "hello", "", 1, 1, 200, 0x2000009, 1, 1, 1}), vBoards);
        EXPECT_TRUE(pSystem->GetGlobal("records", vRecords));
        EXPECT_EQ((std::vector<SPyArg>{1, 1, "set", "set", 0, 0, 0, 1}), vRecords);
        EXPECT_TRUE(pSystem->GetGlobal("exes", vExes));
        // Numbered with group 3: "4. " in front, the next piece indented by three blanks.
        EXPECT_EQ((std::vector<SPyArg>{std::vector<SPyArg>{"abc", "x", "4. p", "   q"},
                                       std::vector<SPyArg>{7, -1, 3, 3}, "abd", 1, 0, -1, -1, 5, 1, 0x2000012, 7, 7,
                                       0, -1}),
                  vExes);
        EXPECT_TRUE(pSystem->GetGlobal("textexes", vTextExes));
        // A text made from a plain GUiText copies its words and starts with no group and no font
        // number, both -1. GUiTextEx reports the same class number as GUiText.
        EXPECT_EQ((std::vector<SPyArg>{4, 2, 0x2000012, "copy", -1, -1, -1}), vTextExes);
        EXPECT_TRUE(pSystem->GetGlobal("fonts", vFonts));
        // An empty record has no font. Neither renaming the copy f1 nor replacing the record's
        // font touches the original, which is still "arial" at the end.
        EXPECT_EQ((std::vector<SPyArg>{1, "arial", "other", 1, "arial"}), vFonts);
        EXPECT_TRUE(pSystem->GetGlobal("lines", vLines));
        // A record made by the script itself belongs to it and works without a board. The font
        // number starts at -1.
        EXPECT_EQ((std::vector<SPyArg>{"z", 3, -1, 1}), vLines);
        DestroyPySystem();
        GUiSystem::Close();
        KxEndGameWorld(uWorld);
    });
}

// A record proxy points into a board, and its line can vanish in several ways: pushed out by the
// maximum, cleaned, deleted with its group, or gone with the whole board. Each way must turn the
// proxy into a dead handle that is refused.
TEST(TCtGameLibTest, MessageBoardHandlesOutliveTheirLinesSafely)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        const uint32_t uWorld = KxCreateGameWorld(nullptr, 0, 0, 800, 600, 16, 0, 0, 1);
        ASSERT_NE(0u, uWorld);
        TCtPySystem* pSystem = StartWithBinding();
        LogCapture log;
        // font_of exists because a field is read and not called, so refused() needs a function
        // around it. Deleting a record is allowed for one the script made but not for a line of a
        // board. moved is a line view hung under another parent; it still belongs to its board and
        // goes with it.
        const std::string sScript =
            UiScriptStart(uWorld) +
            "import _TCtGameLib as M\n"
            "errors = []\n"
            "def refused(f, *a):\n"
            "    try:\n"
            "        f(*a)\n"
            "        errors.append('taken')\n"
            "    except ValueError:\n"
            "        errors.append('value')\n"
            "    except TypeError:\n"
            "        errors.append('type')\n"
            "def font_of(r):\n"
            "    return r.m_iFontID\n"
            "root = G.GUiView(0, 0, 400, 300, None)\n"
            "b = G.GUiMessageBoard(0, 0, 300, 70, 14, 0, root)\n"
            "b.MaxMessageSize(3)\n"
            "b.AddMessage('a')\n"
            "oldest = b.GetMessageListData(0)\n"
            "kept = b.GetMessageListData(1)\n"
            "text = b.GetMessageString(1)\n"
            "b.AddMessage('b')\n"
            "b.AddMessage('c')\n"
            // The fourth line passes the maximum: the opening empty line goes, and with it its handle.
            "refused(font_of, oldest)\n"
            "refused(setattr, oldest, 'm_iFontID', 2)\n"
            "refused(font_of, kept)\n"
            "refused(M.delete_GUiMessageListData, kept)\n"
            "b.CleanMessage()\n"
            "refused(font_of, kept)\n"
            "refused(getattr, kept, 'm_pMessage')\n"
            "e = G.GUiMessageBoardEx(0, 100, 300, 70, 14, G.MSG_BEGIN_AT_TOP, root, None, 0)\n"
            "e.AddMessage('g5', 0, 5)\n"
            "grouped = e.GetMessageListData(e.CurMessageSize() - 1)\n"
            "first = grouped.m_iGroupID\n"
            "e.DeleteGroup(5)\n"
            "refused(getattr, grouped, 'm_iGroupID')\n"
            "e.AddMessage('g6', 0, 6)\n"
            "walked = e.GetFirstMessageListData()\n"
            "M.delete_GUiMessageBoardEx(e)\n"
            "refused(getattr, walked, 'm_iGroupID')\n"
            "mine = G.GUiMessageListData()\n"
            "mine.m_iFontID = 4\n"
            "refused(M.delete_GUiMessageListData, mine)\n"
            "refused(font_of, mine)\n"
            "lent = G.GUiScrollBar(0, 0, 12, 70, 1, 0, root, 0, 1)\n"
            "f = G.GUiMessageBoardEx(0, 200, 300, 70, 14, G.MSG_BEGIN_AT_TOP, root, None, 0)\n"
            "f.ScrollBar(lent)\n"
            "moved = f.LineView(1)\n"
            "moved.Parent(root)\n"
            "for part in (b.LineView(0), f.LineView(0), moved, lent):\n"
            "    refused(M.delete_GUiObject, part)\n"
            "b.ScrollBar(300, 0, 12, 70, 1, root)\n"
            "refused(M.delete_GUiScrollBar, b.ScrollBar())\n"
            // The bars of other boards are not lent again: the board that made one deletes it.
            "g = G.GUiMessageBoardEx(0, 300, 300, 70, 14, G.MSG_BEGIN_AT_TOP, root, None, 0)\n"
            "g.ScrollBar(b.ScrollBar())\n"
            "g.ScrollBar(lent)\n"
            "unlent = int(g.ScrollBar() is None)\n"
            "M.delete_GUiMessageBoardEx(g)\n"
            "M.delete_GUiMessageBoardEx(f)\n"
            "refused(moved.Text)\n"
            "refused(M.delete_GUiScrollBar, lent)\n"
            "M.delete_GUiMessageBoard(b)\n"
            "after = [text.c_str(), first, int(lent.thisown), unlent]\n";
        ASSERT_EQ(0, pSystem->RunStr(sScript.c_str()));
        std::vector<SPyArg> vErrors, vAfter;
        EXPECT_TRUE(pSystem->GetGlobal("errors", vErrors));
        // The three "taken" entries are the allowed cases: reading a line that survived the push,
        // deleting the script's own record, and deleting the lent scroll bar once the board that
        // used it is gone.
        EXPECT_EQ((std::vector<SPyArg>{"value", "value", "taken", "value", "value", "value", "value", "value",
                                       "taken", "value", "value", "value", "value", "value", "value", "value",
                                       "taken"}),
                  vErrors);
        EXPECT_TRUE(pSystem->GetGlobal("after", vAfter));
        // A text read from a line is a copy: it outlives the line.
        EXPECT_EQ((std::vector<SPyArg>{"a", 5, 0, 1}), vAfter);
        for (const char* pLine : {"GUiMessageListData_m_iFontID_get: argument 1 is not a live message line",
                                  "GUiMessageListData_m_iFontID_set: argument 1 is not a live message line",
                                  "delete_GUiMessageListData: argument 1 is a line of its board",
                                  "GUiMessageListDataEx_m_iGroupID_get: argument 1 is not a live message line",
                                  "delete_GUiObject: argument 1 is a part of its widget",
                                  "delete_GUiScrollBar: argument 1 is a part of its widget",
                                  "GUiText_Text: argument 1 is not a live UI object",
                                  "GUiMessageBoardEx_ScrollBar: argument 2 is the scroll bar of another board"})
            EXPECT_TRUE(log.Saw(pLine)) << pLine;
        DestroyPySystem();
        GUiSystem::Close();
        KxEndGameWorld(uWorld);
    });
}

// Screens come in two forms of constructor, and they have factory functions that make widgets for
// the script. The test counts the children of a screen to see where those widgets end up.
TEST(TCtGameLibTest, ScreenFormsWidgetFactoriesAndTheChildWalkFromScript)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        const uint32_t uWorld = KxCreateGameWorld(nullptr, 0, 0, 800, 600, 16, 0, 0, 1);
        ASSERT_NE(0u, uWorld);
        TCtPySystem* pSystem = StartWithBinding();
        // The walk with _FirstChild and _NextChild is done twice, before and after the widgets are
        // deleted. The bar gets None as its parent on purpose. The loop for deletion reuses the
        // name w, so the world handle isn't available to the script afterwards.
        const std::string sScript =
            UiScriptStart(uWorld) +
            "import _TCtGameLib as M\n"
            "S = G.GUtString\n"
            "key = G.GUiColor(255, 0, 255)\n"
            "s = G.TCtUiBase(0, 0, 100, 80, S(''), key, 1, 1, 10, 10, 90, 70, S('uitip'), None, 0)\n"
            "n = G.TCtUiBase(0, 0, 100, 80, S(''), key, 1, 0, 10, 10, 90, 70,\n"
            "                *[S(x) for x in ('c', 'tl', 'tr', 'bl', 'br', 't', 'r', 'b', 'l')])\n"
            "v = s.CreateGUiView(0, 0, 10, 12, s)\n"
            "t = s.CreateGUiText(0, 0, 40, 14, s, S('hi'), G.cvar.GUiText_ALIGN_LEFT)\n"
            "d3 = s.CreateGUi3DView(0, 0, 20, 20, s)\n"
            "b = s.CreateGUiBar(0, 0, 30, 6, None)\n"
            "tc = s.CreateGUiTouch(0, 0, 30, 12, s, S('OK'))\n"
            "count = 0\n"
            "c = s._FirstChild()\n"
            "while c is not None:\n"
            "    count += 1\n"
            "    c = s._NextChild()\n"
            "made = [v.Height(), t.Text().c_str(), d3.Width(), b.ClassID(), tc.Caption().c_str(), count,\n"
            "        int(v.thisown), int(n.IsVisible()), int(s.IsVisible()), int(b.Parent() is None)]\n"
            "for w in (v, t, d3, b, tc):\n"
            "    M.delete_GUiObject(w)\n"
            "count = 0\n"
            "c = s._FirstChild()\n"
            "while c is not None:\n"
            "    count += 1\n"
            "    c = s._NextChild()\n"
            "made.append(count)\n";
        ASSERT_EQ(0, pSystem->RunStr(sScript.c_str()));
        std::vector<SPyArg> vMade;
        EXPECT_TRUE(pSystem->GetGlobal("made", vMade));
        // The nine parts and the four widgets under the screen; the bar stands alone at the desktop.
        EXPECT_EQ((std::vector<SPyArg>{12, "hi", 20, 0x2000005, "OK", 13, 0, 0, 1, 0, 9}), vMade);
        DestroyPySystem();
        GUiSystem::Close();
        KxEndGameWorld(uWorld);
    });
}

// The pose tables are reached through functions of the low-level module that take one index or a
// pair. A bad index has to give a fixed answer and leave the table as it was.
TEST(TCtGameLibTest, PoseStateTablesAreReadAndWrittenOneCheckedEntryAtATime)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        TCtPySystem* pSystem = StartWithBinding();
        // P builds the name of the function, so P('StateOfPoseState', 57) calls
        // PoseStateInfo_StateOfPoseState(57). Entry 30 is set to 15 and later back to 8, its old
        // value, because the table is shared by the whole process.
        const char* pScript = "import _TCtGameLib as G\n"
                              "def P(name, *a):\n"
                              "    return getattr(G, 'PoseStateInfo_' + name)(*a)\n"
                              "got = [P('StateOfPoseState', 57), P('StateOfPoseState', 62),\n"
                              "       P('CanSwitchState', 0, 50), P('CanSwitchState', 50, 0),\n"
                              "       P('SetStateOfPoseState', 62, 0), P('SetStateOfPoseState', 30, 15),\n"
                              "       P('StateOfPoseState', 30), P('CanSwitchState', 30, 0),\n"
                              "       P('SetStateOfPoseState', 30, 8), P('GetStateAvailableState', 1, 0),\n"
                              "       P('SetStateAvailableState', 15, 0, 1),\n"
                              "       P('GetStateAvailableState', 0, -1),\n"
                              "       int(hasattr(G, 'new_TCtCreature')),\n"
                              "       int(hasattr(G, 'TCtCreature_ChangePoseState'))]\n";
        ASSERT_EQ(0, pSystem->RunStr(pScript));
        std::vector<SPyArg> got;
        ASSERT_TRUE(pSystem->GetGlobal("got", got));
        // Pose 57 belongs to state 13, and 62 is one past the last pose, hence -1. The switch from
        // 0 to 50 is refused while 50 to 0 is allowed. State 15 may be stored but has no row among
        // the 15 states, so the switch question for pose 30 then gives 0.
        const int aiWant[] = {13, -1, 0, 1, 0, 1, 15, 0, 1, 0, 0, 0, 0, 1};
        // Comes before the loop because the loop indexes both lists with the same counter, and a
        // shorter or longer result would otherwise be read past the end or partly ignored.
        ASSERT_EQ(got.size(), std::size(aiWant));
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(aiWant[i], got[i].GetInt(-99)) << i;
    });
}

// Two calls go from the native pet system into script functions: a notice that a pose was learnt,
// and the question whether a word is praise.
TEST(TCtGameLibTest, PetScriptCallsReachTheScripts)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        TCtPySystem* pSystem = StartWithBinding();
        // The first function stores plain numbers and not the pet, so nothing native is kept after
        // the call. The second accepts a Python string as well as an object with c_str.
        ASSERT_EQ(0, pSystem->RunStr("import TCtGameLib as G\n"
                                     "seen = []\n"
                                     "def OnLearnPoseSucceed(pet):\n"
                                     "    seen.append([pet.MbOID(), int(pet.IsReady()), int(isinstance(pet, G.TCtPet))])\n"
                                     "def IsPraiseCommand(word):\n"
                                     "    return word.c_str() == 'good' if hasattr(word, 'c_str') else word == 'good'\n"));
        // A pet is a scene node: the node world must be up (this is the test's own process).
        MSnDominator::Initialize();
        // The pet must exist under the number that the message carries; the handler finds it by
        // that number and passes it to the script.
        TCtPetSystem pets(nullptr);
        pets.CreatePet(0x1A00009, 0x200);
        TPtMsgLearnPoseSucceed msg;
        msg.m_iOID = 0x1A00009;
        // Called directly with a message filled in by hand, in place of one that arrives over the
        // network.
        pets._OnLearnPoseSucceed(&msg, nullptr);
        std::vector<SPyArg> vSeen;
        EXPECT_TRUE(pSystem->GetGlobal("seen", vSeen));
        // One call with the right number. The pet isn't ready, since it was just created, and the
        // script sees it as a TCtPet or a class derived from it.
        EXPECT_EQ((std::vector<SPyArg>{std::vector<SPyArg>{0x1A00009, 0, 1}}), vSeen);
        BOOL bPraise = FALSE;
        // The hook is tested before it is called, because the calls below would have nothing to
        // run if the binding hadn't set it.
        ASSERT_TRUE(TCtPetSystem::Scripts().isPraise);
        // Two answers come back: the return value says that the script could be asked, and bPraise
        // carries what it said. For "bad" the first stays true while the second is set back to
        // false.
        EXPECT_TRUE(TCtPetSystem::Scripts().isPraise(GUtString("good"), bPraise));
        EXPECT_TRUE(bPraise);
        EXPECT_TRUE(TCtPetSystem::Scripts().isPraise(GUtString("bad"), bPraise));
        EXPECT_FALSE(bPraise);
        DestroyPySystem();
        // The hook leads into the interpreter, so ending the host has to clear it. Otherwise a
        // later question would call into an interpreter that no longer exists.
        EXPECT_FALSE(TCtPetSystem::Scripts().isPraise);
    });
}

// Checks the fixed numbers for pets and the way from a pet number to its row in the table.
TEST(TCtGameLibTest, PetNumbersAndThePetRowReachScripts)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        TCtPySystem* pSystem = StartWithBinding();
        TCtCommonData data;
        TCtCommonData* pOld = g_pCommonData;
        g_pCommonData = &data;
        // The table has one row: number 7, model "cat01", two poses. The test made it and deletes
        // it again at the end.
        data.m_pPetTable = qmtest::MakePetTable({qmtest::PetTableRow(7, "cat01", 2)});
        // row is a proxy for the native row, not a copy that the script owns. An unknown number
        // such as 8 must give None, so that a script can test for it.
        ASSERT_EQ(0, pSystem->RunStr("import TCtGameLib as G\n"
                                     "cv = G.cvar\n"
                                     "numbers = [cv.PET_EXTRA_ABILITY_MAX, cv.PET_LEARNPOSE_MAX, cv.PET_ATTR_UPDATE_COUNT,\n"
                                     "           cv.PET_LEARPOSE_EXP_MAX, cv.PET_LEARNPOSE_TYPE_ONCE,\n"
                                     "           cv.PET_LEARNPOSE_TYPE_LOOP, cv.POSE_MAX_NUM]\n"
                                     "follow = [cv.NEEDFOLLOWRANGESQRT]\n"
                                     "row = G.GetTPtPetTableEntry(7)\n"
                                     "found = [row.m_sModelName.c_str(), row.GetPoseDataSize(), row.GetPoseData(1).m_iID]\n"
                                     "missing = G.GetTPtPetTableEntry(8) is None\n"
                                     "try:\n    cv.POSE_MAX_NUM = 6\nexcept AttributeError as e:\n    error = str(e)\n"));
        std::vector<SPyArg> vNumbers;
        EXPECT_TRUE(pSystem->GetGlobal("numbers", vNumbers));
        EXPECT_EQ((std::vector<SPyArg>{3, 5, 300, 100, 0, 1, 5}), vNumbers);
        std::vector<SPyArg> vFollow;
        EXPECT_TRUE(pSystem->GetGlobal("follow", vFollow));
        ASSERT_EQ(1u, vFollow.size());
        // The type is checked apart from the value, because 40000 would also compare well as an
        // int, and scripts are meant to get a float here.
        EXPECT_EQ(SPYType_float, vFollow[0].GetType());
        EXPECT_EQ(40000.0, vFollow[0].GetFloat(-1.0));
        std::vector<SPyArg> vFound;
        EXPECT_TRUE(pSystem->GetGlobal("found", vFound));
        // Pose index 1 is the second pose of the row, and its number is 101.
        EXPECT_EQ((std::vector<SPyArg>{std::string("cat01"), 2, 101}), vFound);
        EXPECT_TRUE(GlobalFlag(*pSystem, "missing"));
        EXPECT_EQ("Variable POSE_MAX_NUM is read-only.", GlobalText(*pSystem, "error"));
        // The interpreter goes first because the script still holds a proxy for a row of the table
        // that is deleted next.
        DestroyPySystem();
        delete data.m_pPetTable;
        data.m_pPetTable = nullptr;
        g_pCommonData = pOld;
    });
}


namespace
{
// A creature that keeps the frame steps it is asked for.
class StepCreature : public G3DMSCreature
{
  public:
    // No description, no slots and no files are needed, since the class exists just to record
    // calls. The cast gives the null a type and so selects the constructor that takes a
    // description.
    StepCreature() : G3DMSCreature(static_cast<const G3DMSData*>(nullptr), FALSE, 0, 0, FALSE, FALSE) {}
    // Records the call and reports success without moving any frame. The base class's version
    // isn't called, so no loaded model is required.
    BOOL INextFrame(float fSteps, int iMode, BOOL bDeform) override
    {
        m_vSteps.push_back({fSteps, iMode, bDeform});
        return TRUE;
    }
    // The arguments of one INextFrame call, kept together so that a test can compare them after
    // the window has done its work.
    struct Step
    {
        float fSteps;
        int iMode;
        BOOL bDeform;
    };
    // In the order of the calls. Its size tells how often the window has moved the model on.
    std::vector<Step> m_vSteps;
};

// The pet window's eight script functions, each call kept as its name (and the clicked view's name or the
// flag); the click answers with the global "answer".
const char kPetScripts[] = "import TCtGameLib as G\n"
                           "seen = []\n"
                           "answer = True\n"
                           "def OnPetUiOpen(w):\n"
                           "    seen.append('open')\n"
                           "    w.Visible(1, 1)\n"
                           "def OnPetUiClose(w):\n"
                           "    seen.append('close')\n"
                           "    w.Visible(0, 1)\n"
                           "def OnPetUiLClick(w, child):\n"
                           "    seen.append('click ' + child.GetName().c_str())\n"
                           "    return answer\n"
                           "def OnPetUiDeInit(w):\n"
                           "    seen.append('deinit %d' % int(w.GetUI(G.GUtString('bar')) is not None))\n"
                           "def Refresh(w):\n"
                           "    seen.append('refresh')\n"
                           "def NotifyCurrentPetEnable(w, on):\n"
                           "    seen.append('enable %d' % int(on))\n"
                           "def OnUpdateAttrBar(w):\n"
                           "    seen.append('bars')\n"
                           "def OnUpdateLearnPose(w):\n"
                           "    seen.append('poses')\n";

// Returns the notes the script functions have made and empties the list, so that each comparison
// covers the calls since the last one. An item that isn't text would show as "?".
std::vector<std::string> Seen(SPySystem& sys)
{
    std::vector<SPyArg> v;
    sys.GetGlobal("seen", v);
    std::vector<std::string> out;
    for (const SPyArg& a : v)
        out.push_back(a.GetString("?"));
    // Empties the list in place and doesn't bind a new one, which keeps any other reference to the
    // list valid.
    sys.RunStr("seen[:] = []");
    return out;
}
} // namespace

// Drives the pet window from C++ and checks which script function is told, how often and in which
// order, and how the window handles the views that it holds by name.
TEST(TCtGameLibTest, ThePetWindowTellsItsScriptsOnceAndCountsOnlyATrueClick)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        TCtPySystem* pSystem = StartWithBinding();
        // StartWithBinding has to have set the host, because the window reaches its script
        // functions through it.
        ASSERT_EQ(TCtUiPet::GetScriptHost(), pSystem);
        ASSERT_EQ(0, pSystem->RunStr(kPetScripts));
        // Made with new since its deletion is one of the steps under test. It starts hidden and,
        // with no script having run yet, already has its own width.
        auto* pWindow = new TCtUiPet(nullptr, TCTGAMEUISYSTEM_PET);
        EXPECT_FALSE(pWindow->IsVisible());
        EXPECT_TRUE(pWindow->CanBeCloseByESC());
        EXPECT_EQ(366, pWindow->Width());

        pWindow->ShowUi();
        // The second call on an open window must not tell the script again; the list below holds a
        // single "open".
        pWindow->ShowUi();
        EXPECT_TRUE(pWindow->IsOpened());
        EXPECT_EQ((std::vector<std::string>{"open"}), Seen(*pSystem));
        // Closing and opening again is told both times, so the rule is one call per change and not
        // one call in the life of the window.
        pWindow->CloseUi();
        EXPECT_FALSE(pWindow->IsOpened());
        pWindow->ShowUi();
        EXPECT_EQ((std::vector<std::string>{"close", "open"}), Seen(*pSystem));

        // Both views are children of the window. The window also keeps views by name in a map, and
        // the steps below tell the two relations apart.
        auto* pBar = new GUiView(0, 0, 10, 10, pWindow);
        auto* pOther = new GUiView(0, 0, 10, 10, pWindow);
        // On success InsertUI answers 0 and gives the view the name it was entered under, which
        // the next line reads.
        EXPECT_EQ(0, pWindow->InsertUI(GUtString("bar"), pBar));
        EXPECT_EQ(std::string("bar"), pBar->GetName().c_str());
        // A refused view is left untouched. The check of its name two lines on shows that it
        // didn't get "bar" although the call asked for it.
        EXPECT_EQ(-1, pWindow->InsertUI(GUtString("bar"), pOther)) << "the name is taken";
        EXPECT_EQ(-1, pWindow->InsertUI(GUtString("again"), pBar)) << "the view is held";
        EXPECT_EQ(-1, pWindow->InsertUI(GUtString("none"), nullptr));
        EXPECT_EQ(std::string(""), pOther->GetName().c_str());
        EXPECT_EQ(pBar, pWindow->GetUI(GUtString("bar")));
        EXPECT_EQ(nullptr, pWindow->GetUI(GUtString("again")));

        // One answer of the script and what OnLClick has to make of it. The answer is Python
        // source and is put into an assignment, so "None" and "1" arrive as real values of those
        // types.
        struct Click
        {
            const char* pAnswer;
            // 1 if the click counts as handled. Just a real True does so: the number 1 is true in
            // Python but gives 0 here, as does a function that forgets to return anything.
            int iHandled;
        } clicks[] = {{"True", 1}, {"None", 0}, {"1", 0}, {"False", 0}};
        for (const Click& c : clicks)
        {
            SCOPED_TRACE(c.pAnswer);
            ASSERT_EQ(0, pSystem->RunStr((std::string("answer = ") + c.pAnswer).c_str()));
            // The script is told in all four cases, whatever it answers; the list below shows the
            // name of the clicked view each time.
            EXPECT_EQ(c.iHandled, pWindow->OnLClick(pBar));
            EXPECT_EQ((std::vector<std::string>{"click bar"}), Seen(*pSystem));
        }
        // Without the function a click is simply not handled. The window must not fail when a
        // script leaves out one of its functions.
        ASSERT_EQ(0, pSystem->RunStr("del OnPetUiLClick"));
        EXPECT_EQ(0, pWindow->OnLClick(pBar)) << "a missing function";

        // The five notices go to the script in the order of the calls, and the bool arrives as 1
        // or 0.
        pWindow->Refresh();
        pWindow->NotifyCurrentPetEnable(true);
        pWindow->NotifyCurrentPetEnable(false);
        pWindow->UpdateAttrBar();
        pWindow->UpdateLearnPose();
        EXPECT_EQ((std::vector<std::string>{"refresh", "enable 1", "enable 0", "bars", "poses"}), Seen(*pSystem));

        EXPECT_EQ(-1, pWindow->RemoveUI(GUtString("unknown")));
        // The script's function looks for "bar" while it is told, so "deinit 1" proves that the
        // map was still filled at that moment.
        pWindow->_ClearAllUI();
        EXPECT_EQ((std::vector<std::string>{"deinit 1"}), Seen(*pSystem)) << "told before the views go";
        EXPECT_EQ(nullptr, pWindow->GetUI(GUtString("bar")));
        // Views held by name are deleted with the map. pOther was never entered, so it is still
        // alive and can be used below.
        EXPECT_FALSE(GUiObject::IsLiveObject(pBar));
        pWindow->_ClearAllUI();
        EXPECT_EQ((std::vector<std::string>{"deinit 0"}), Seen(*pSystem)) << "an empty map";
        EXPECT_EQ(0, pWindow->InsertUI(GUtString("other"), pOther));
        // Removing a view by name deletes it too, so the caller must not use its pointer
        // afterwards.
        EXPECT_EQ(0, pWindow->RemoveUI(GUtString("other")));
        EXPECT_FALSE(GUiObject::IsLiveObject(pOther));
        // Deleting the window tells the script once more. The map is empty by then, hence the 0 in
        // the last note.
        delete pWindow;
        EXPECT_EQ((std::vector<std::string>{"deinit 0"}), Seen(*pSystem));
        DestroyPySystem();
        // The host pointer is cleared with the interpreter, so a window that outlives it has
        // nothing to call.
        EXPECT_EQ(nullptr, TCtUiPet::GetScriptHost());
    });
}

// A script puts a view and two update objects into a native pet window. The test then lets the
// window run and checks that the model behind one of the objects is moved.
TEST(TCtGameLibTest, ScriptsFillThePetWindowAndAnimateAModelInIt)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        TCtPySystem* pSystem = StartWithBinding();
        auto* pWindow = new TCtUiPet(nullptr, TCTGAMEUISYSTEM_PET);
        // On the stack and declared after the window pointer. The window refers to it through the
        // update object, and is deleted before the function ends and the creature with it.
        StepCreature creature;
        // The same view is entered twice, and the second try has to fail. The function object made
        // for "turn" gets the model, the one for "hold" gets None and must cope with it when the
        // window runs.
        ASSERT_EQ(0, pSystem->RunStr("import TCtGameLib as G\n"
                                     "def Fill(w, model):\n"
                                     "    global got\n"
                                     "    v = w.CreateGUiView(0, 0, 20, 20, w)\n"
                                     "    got = [w.InsertUI(G.GUtString('model'), v), w.InsertUI(G.GUtString('model'), v),\n"
                                     "           int(w.IsOpened()), int(w.GetUI(G.GUtString('model')) is not None)]\n"
                                     "    w.AddUpdateObj(G.GUtString('turn'), G.TCtUiPetCreatureUpdateFun(model))\n"
                                     "    w.AddUpdateObj(G.GUtString('hold'), G.TCtUiPetCreatureUpdateFun1(None))\n"));
        // The pointer travels as void* together with a type name, so it must first be turned into
        // exactly the type that is named. Without the inner cast to G3DMSCreature the address
        // could be that of another base.
        ASSERT_TRUE(pSystem->CallFunctionNoResult(
            "Fill", {SPyArg(static_cast<void*>(pWindow), "TCtUiPet*"),
                     SPyArg(static_cast<void*>(static_cast<G3DMSCreature*>(&creature)), "G3DMSCreature*")}));
        std::vector<SPyArg> got;
        ASSERT_TRUE(pSystem->GetGlobal("got", got));
        // 0 for the accepted view and -1 for the repeated one. The window isn't open, yet the view
        // can already be found by name.
        EXPECT_EQ((std::vector<SPyArg>{0, -1, 0, 1}), got);
        // A view the window refuses stays the script's and goes with its proxy.
        ASSERT_EQ(0, pSystem->RunStr("def Refuse(w):\n"
                                     "    global refused\n"
                                     "    v = G.GUiView(0, 0, 20, 20, w)\n"
                                     "    refused = [w.InsertUI(G.GUtString('model'), v), int(v.thisown)]\n"));
        // Taken before the call, to be compared after it. The function makes one view that is
        // refused and held by a local variable, so the number must be the same once it has
        // returned.
        const size_t uLive = GUiObject::LiveObjects().size();
        ASSERT_TRUE(pSystem->CallFunctionNoResult("Refuse", {SPyArg(static_cast<void*>(pWindow), "TCtUiPet*")}));
        std::vector<SPyArg> refused;
        ASSERT_TRUE(pSystem->GetGlobal("refused", refused));
        EXPECT_EQ((std::vector<SPyArg>{-1, 1}), refused);
        EXPECT_EQ(uLive, GUiObject::LiveObjects().size());
        // Three units passed to the window reach the model as 1.5 steps, that is half a step each,
        // in a single call.
        pWindow->OnControl(3);
        ASSERT_EQ(1u, creature.m_vSteps.size());
        EXPECT_EQ(1.5f, creature.m_vSteps[0].fSteps);
        EXPECT_EQ(2, creature.m_vSteps[0].iMode);
        EXPECT_EQ(FALSE, creature.m_vSteps[0].bDeform);
        // The window goes while the interpreter still runs, because its deletion may tell the
        // script and because its update objects came from there.
        delete pWindow;
        DestroyPySystem();
    });
}

// Here the script makes the world itself and ends it, in contrast to the tests that get one from
// C++. Volume, display modes, free memory and adapter names are asked for along the way.
TEST(TCtGameLibTest, WorldsVideoMemoryVolumeAndDisplayModesFromScript)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        TCtPySystem* pSystem = StartWithBinding();
        // An unknown material number is passed to KxDeleteMaterial, and the world is ended twice;
        // neither may raise an exception. A GUtString in the place of the window must give a
        // TypeError. The volume is returned as a list of status and value, which is why it can be
        // added to got.
        ASSERT_EQ(0, pSystem->RunStr("import TCtGameLib as G\n"
                                     "world = G.KxCreateGameWorld(None, 0, 0, 640, 480, 16, 0, 0, 1)\n"
                                     "w = G.LFnGameWorld()\nw.SetObjectID(world)\n"
                                     "modes = w.GetSystemDisplayMode()\n"
                                     "mode = G.DisplayMode(1024, 768)\n"
                                     "free = G.KxGetFreeVideoMemory(world)\n"
                                     "G.KxDeleteMaterial(12345)\n"
                                     "G.KxEnableBufferFlip(0)\n"
                                     "volume = G.KxGetAudioMasterVolume()\n"
                                     "set_volume = G.KxSetAudioMasterVolume(0.5)\n"
                                     "adapter = [type(G.KxGetAdapterDesc(i)).__name__ for i in (0, 1, 2)] + [G.KxGetAdapterDesc(7)]\n"
                                     "try:\n    G.KxCreateGameWorld(G.GUtString('x'), 0, 0, 64, 64, 16, 0, 0, 1)\n"
                                     "except TypeError as e:\n    window = str(e)\n"
                                     "G.KxEndGameWorld(world)\n"
                                     "after = [G.KxGetFreeVideoMemory(world), len(w.GetSystemDisplayMode())]\n"
                                     "G.KxEndGameWorld(world)\n"
                                     "got = [int(world > 0), int(isinstance(modes, list)), mode.first, mode.second,\n"
                                     "       int(all(type(m).__name__ == 'DisplayMode' for m in modes))] + volume + [set_volume]\n"));
        std::vector<SPyArg> got, after, adapter;
        ASSERT_TRUE(pSystem->GetGlobal("got", got));
        // No mixer here: reading answers -2 and leaves 0, setting answers -1.
        EXPECT_EQ((std::vector<SPyArg>{1, 1, 1024, 768, 1, -2, 0.0, -1}), got);
        ASSERT_TRUE(pSystem->GetGlobal("after", after));
        // After the end of the world both questions still get an answer: no free memory and an
        // empty list of modes.
        EXPECT_EQ((std::vector<SPyArg>{0, 0}), after);
        ASSERT_TRUE(pSystem->GetGlobal("adapter", adapter));
        // The first three adapter texts exist as strings, and a number outside them gives an empty
        // string and not an error.
        EXPECT_EQ((std::vector<SPyArg>{"str", "str", "str", ""}), adapter);
        EXPECT_NE(std::string::npos, GlobalText(*pSystem, "window").find("is not a window"));
        // Shows that the script's KxEnableBufferFlip(0) reached the native setting. The function
        // returns a reference, so the next line can switch the setting on again for whatever runs
        // later.
        EXPECT_EQ(0, Kx2KBufferFlip());
        Kx2KBufferFlip() = 1;
        DestroyPySystem();
    });
}

// Covers the scene classes: nodes, spaces, universes, models, creatures and cameras. Before the
// scene library is started a script must get a clear error, afterwards the same call works.
TEST(TCtGameLibTest, SceneNodesAndCamerasFromScript)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        TCtPySystem* pSystem = StartWithBinding();
        // This must run before MSnDominator::Initialize, since the missing start is what it tests.
        // The message is kept as text because e is gone after the except block.
        ASSERT_EQ(0, pSystem->RunStr("import TCtGameLib as G\n"
                                     "try:\n    G.MSnNode(0)\nexcept RuntimeError as e:\n    early = str(e)\n"));
        EXPECT_NE(std::string::npos, GlobalText(*pSystem, "early").find("the scene library is not initialised"));
        MSnDominator::Initialize();
        // The script sets values through one object and reads some of them through another: the
        // camera's far plane is also asked through ActiveCamera and through the universe. The
        // proxy active is dropped first, since it refers to cam.
        ASSERT_EQ(0, pSystem->RunStr("u = G.MSnUniverse(0)\n"
                                     "u.SetFogRange(10.0, 20.0)\n"
                                     "space = G.MSnSpace(0)\nspace.SetSceneName('town')\n"
                                     "n = G.MSnNodeEx(0, 0)\nn.Name(G.GUtString('walker'))\nn.MoveTo(1.0, 2.0, 3.0)\n"
                                     "n.StepHeight(4.5)\n"
                                     "child = G.MSnNode(0)\nchild.ParentNode(n)\n"
                                     "model = G.MSnModel(0)\nmodel.FaceToCamera(2)\n"
                                     "creature = G.MSnCreature(0)\ncreature.SetNextPose(5, 2)\n"
                                     "audio = creature.CreatureAudio()\n"
                                     "queued = G._PoseListData()\nqueued.m_iPose = 4\n"
                                     "cam = G.MSnCamera(0)\ncam.Create()\ncam.NearFarPlane(5.0, 500.0)\ncam.SetFOV(30.0)\n"
                                     "cam.SetActive(1)\n"
                                     "active = G.MSnCamera.ActiveCamera(1, 0)\n"
                                     "got = [u.CurFogNearDistance(), u.CurFogFarDistance(), space.GetSceneName(),\n"
                                     "       n.Name().c_str(), list(n.Position()), n.StepHeight(), n.CountChildNode(),\n"
                                     "       child.ParentNode().CastToMSnNodeEx().Name().c_str(), model.FaceToCamera(),\n"
                                     "       creature.NumNextPoses(), audio.Index(), audio.IsInUsed(), queued.m_iPose,\n"
                                     "       cam.NearPlane(), cam.FarPlane(), round(cam.ComputeCurrentFOV(), 3),\n"
                                     "       active.FarPlane(), int(cam.ViewNode() is not None),\n"
                                     "       int(u.ActiveCamera(1).FarPlane() == 500.0)]\n"
                                     "del active\n"));
        std::vector<SPyArg> got;
        ASSERT_TRUE(pSystem->GetGlobal("got", got));
        using V = std::vector<SPyArg>;
        // The node has one child, and the child finds its parent again through the cast to the
        // extended class. The new sound has no place yet, so its index is -1 and it isn't in use.
        // 500.0 appears twice, for the camera and for the active camera that is the same one.
        EXPECT_EQ((V{10.0, 20.0, "town", "walker", V{1.0, 2.0, 3.0}, 4.5, 1, "walker", 2, 1, -1, 0, 4, 5.0, 500.0,
                     30.0, 500.0, 1, 1}),
                  got);
        // Numbers outside their tables and missing arrays are script errors, one case each.
        ASSERT_EQ(0, pSystem->RunStr("calls = [lambda: G.MSnNode(10), lambda: G.MSnNodeEx(0, 12),\n"
                                     "         lambda: G.MSnUniverse(1, 8), lambda: G.MSnUniverse(1, 0, 16),\n"
                                     "         lambda: G.MSnUniverse(1, 0, 0, -1), lambda: n.FaceTo(None, None),\n"
                                     "         lambda: G._MSnNEXRegistryList().CountList(0, 12),\n"
                                     "         lambda: cam.ScenePositionToScreen(G.floatArray(3), None),\n"
                                     "         lambda: n.Distance(None), lambda: n.FaceToTarget(model, 1),\n"
                                     "         lambda: n.ParentNode(G.MSnNode(1)), lambda: u.ParentNode(space),\n"
                                     "         lambda: space.ParentNode(n), lambda: n.ParentNode(child)]\n"
                                     "refused = []\n"
                                     "for call in calls:\n"
                                     "    try:\n        call()\n        refused.append('none')\n"
                                     "    except (IndexError, ValueError) as e:\n"
                                     "        refused.append(type(e).__name__)\n"
                                     "registered = G._MSnNEXRegistryList().CountList(0, 5)\n"
                                     "del child, cam, creature, model, n, space, u\n"));
        std::vector<SPyArg> refused;
        ASSERT_TRUE(pSystem->GetGlobal("refused", refused));
        // Five slots out of range start the list with IndexError. The rest are missing arrays, an
        // object of the wrong kind and bad parents, all ValueError except for the list number 12.
        // The last case would hang n under its own child and close a ring.
        EXPECT_EQ((std::vector<SPyArg>{"IndexError", "IndexError", "IndexError", "IndexError", "IndexError",
                                       "ValueError", "IndexError", "ValueError", "ValueError", "ValueError",
                                       "ValueError", "ValueError", "ValueError", "ValueError"}),
                  refused);
        DestroyPySystem();
    });
}

// Collects smaller parts of the module: mouse cursors, texts from the string table, the standard
// fonts and the pose tables as arrays that a script can index.
TEST(TCtGameLibTest, CursorsFontsMenuStylesGameStringsAndPoseArraysFromScript)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        // One row with the number 9001. The rows stay owned here while the global table loads from
        // them.
        std::unique_ptr<GUtTableListData> pRows(qmtest::MakeTable(0, {1, 2}, {"9001", "loaded text"}));
        ASSERT_TRUE(g_GameStringTable.LoadTable(pRows.get()));
        // Both faces are kept as copies, since the test gives them short known names and puts them
        // back at the end.
        const GUtString sOld1 = g_sStandardFont1, sOld2 = g_sStandardFont2;
        g_sStandardFont1 = "face one";
        g_sStandardFont2 = "face two";
        TCtPySystem* pSystem = StartWithBinding();
        // states and switches are views of the native tables, so a value written through them is
        // read back with the low-level functions to prove it. The second table is flat: the pair
        // (1, 2) of 15 states lies at 1 * 15 + 2 = 17. Each changed entry is restored within the
        // script.
        ASSERT_EQ(0, pSystem->RunStr("import TCtGameLib as G, _TCtGameLib as L\n"
                                     "cv = G.cvar\n"
                                     "cursor = G.GUiCursor('arrow', 1, 32, 32, G.GUiColor(255, 0, 255), (3, 4))\n"
                                     "spot = cursor.HotSpot()\ncursor.HotSpot((7, 8))\n"
                                     "cursor.Visible(1)\n"
                                     "plain = G.GUiCursor('hand', 1, 32, 32)\n"
                                     "text = [G.GameString(9001, 'unused').c_str(), G.GameString(9002, 'fallback').c_str(),\n"
                                     "        G.GetStandardFont1().c_str(), G.GetStandardFont2().c_str()]\n"
                                     "states = cv.PoseStateInfo_m_iaStateOfPoseState\n"
                                     "switches = cv.PoseStateInfo_m_iaStateAvailableState\n"
                                     "old = states[30]\nstates[30] = 15\n"
                                     "written = L.PoseStateInfo_StateOfPoseState(30)\nstates[30] = old\n"
                                     "old_switch = switches[1 * 15 + 2]\nswitches[1 * 15 + 2] = 1\n"
                                     "switch = L.PoseStateInfo_GetStateAvailableState(1, 2)\nswitches[1 * 15 + 2] = old_switch\n"
                                     "errors = []\n"
                                     "for view, i in ((states, 62), (states, -1), (switches, 225)):\n"
                                     "    try:\n        view[i]\n    except IndexError:\n        errors.append(i)\n"
                                     "try:\n    cv.PoseStateInfo_m_iaStateOfPoseState = states\n"
                                     "except AttributeError:\n    errors.append('read-only')\n"
                                     "got = [list(spot), list(cursor.HotSpot()), cursor.IsVisible(), plain.IsVisible(),\n"
                                     "       list(plain.HotSpot()), cursor.ClassID(), cv.GUiMenu_STYLE_HORIZONTAL,\n"
                                     "       cv.GUiMenu_STYLE_VERTICAL, len(states), len(switches), states[57], written, switch]\n"
                                     "del cursor, plain\n"));
        std::vector<SPyArg> got, text, errors;
        ASSERT_TRUE(pSystem->GetGlobal("got", got));
        using V = std::vector<SPyArg>;
        // spot was read before the hot spot moved and still says (3, 4). A cursor made without a
        // hot spot has (0, 0) and is hidden. The views have the sizes 62 and 15 * 15 = 225, and
        // pose 57 is in state 13.
        EXPECT_EQ((V{V{3, 4}, V{7, 8}, 1, 0, V{0, 0}, 0x1000001, 1, 2, 62, 225, 13, 15, 1}), got);
        ASSERT_TRUE(pSystem->GetGlobal("text", text));
        // 9001 is in the table, so its text wins over "unused"; 9002 isn't, so the text given with
        // the call is returned.
        EXPECT_EQ((std::vector<SPyArg>{"loaded text", "fallback", "face one", "face two"}), text);
        ASSERT_TRUE(pSystem->GetGlobal("errors", errors));
        // Each index is the first one outside its table, apart from -1. Entries can be written,
        // but the variable that holds the table can't be replaced.
        EXPECT_EQ((std::vector<SPyArg>{62, -1, 225, "read-only"}), errors);
        // The string table is global, so the row added for this test is taken out again.
        g_GameStringTable.DeleteEntry(9001);
        g_sStandardFont1 = sOld1;
        g_sStandardFont2 = sOld2;
        DestroyPySystem();
    });
}
