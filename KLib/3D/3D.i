// 3D creature node constants for scripts.
%{
#include "KLib/3D/G3DCreatureTypes.h"
%}
%include "KLib/3D/G3DCreatureTypes.h"

// Creature descriptions, the creature interface and the skeletal creature, their texture-coordinate
// entries and the character and skin cache elements. Texts held inside these objects come back as
// copies; a description reached through its creature keeps the creature's proxy alive.
%{
#include "KLib/3D/G3DCreature.h"
#include "KLib/3D/G3DMSCreature.h"
#include "KLib/3D/G3DMSData.h"
#include "KLib/3D/G3DNodeCache.h"
#include "KLib/3D/G3DUniverse.h"
#include "KLib/Utility/GUtLog.h"

static bool Qm3DRefuse(const char* pFunction, int iArgument, const char* pWhat)
{
    debug_out.DisplayMsg(1, "TCtGameLib warning !", "%s: argument %d %s", pFunction, iArgument, pWhat);
    return false;
}
%}
%typemap(out) const GUtString&
{
    $result = SWIG_NewPointerObj(new GUtString(*$1), $descriptor(GUtString*), SWIG_POINTER_OWN);
}
%typemap(out) const GUtString*
{
    $result = $1 ? SWIG_NewPointerObj(new GUtString(*$1), $descriptor(GUtString*), SWIG_POINTER_OWN)
                 : SWIG_Py_Void();
}
// Arrays the creature reads or writes (at most 16 elements each) must be there; the centre of
// IComputeUVW is optional.
%typemap(check) float*, const float*
{
    if (!$1 && !Qm3DRefuse("$symname", $argnum, "is a null array"))
        SWIG_exception_fail(SWIG_ValueError, "in method '$symname', argument $argnum is a null array");
}
%typemap(check) float* pCentre ""
// Slots outside the universe's refuse the creature instead of reaching its assertions.
%typemap(check) int iUniverseIdx, int iGameworldIdx
{
    if (($1 < 0 || $1 >= G3DUniverse::kUniverses) && !Qm3DRefuse("$symname", $argnum, "is not a universe slot"))
        SWIG_exception_fail(SWIG_ValueError, "in method '$symname', argument $argnum is not a universe slot");
}
%typemap(check) int iSceneIdx
{
    if (($1 < 0 || $1 >= G3DGameWorld::kScenes) && !Qm3DRefuse("$symname", $argnum, "is not a scene slot"))
        SWIG_exception_fail(SWIG_ValueError, "in method '$symname', argument $argnum is not a scene slot");
}
// The probe's folder may be None: the name alone is probed.
%typemap(in) const char* pFolder (std::string temp)
{
    if ($input == Py_None)
        $1 = nullptr;
    else if (PyBridge::ObjectToText($input, temp))
        $1 = const_cast<char*>(temp.c_str());
    else
        SWIG_exception_fail(SWIG_TypeError, "in method '$symname', argument $argnum of type '$type'");
}
%typemap(typecheck, precedence=SWIG_TYPECHECK_STRING) const char* pFolder
{
    $1 = ($input == Py_None || PyUnicode_Check($input) || PyBytes_Check($input)) ? 1 : 0;
}
// Single-value outputs come back with the result; one the creature leaves as it is reads 0.
%typemap(in, numinputs=0) float* QM_OUT_ZERO (float temp = 0.0f)
{
    $1 = &temp;
}
%typemap(argout) float* QM_OUT_ZERO
{
    $result = SWIG_Python_AppendOutput($result, PyFloat_FromDouble(*$1));
}
%typemap(in, numinputs=0) int* QM_OUT_ZERO (int temp = 0)
{
    $1 = &temp;
}
%typemap(argout) int* QM_OUT_ZERO
{
    $result = SWIG_Python_AppendOutput($result, PyLong_FromLong(*$1));
}
%apply float* QM_OUT_ZERO { float* pMinX, float* pMaxX, float* pMinY, float* pMaxY, float* pMinZ, float* pMaxZ };
%apply float* QM_OUT_ZERO { float* pHalfX, float* pHalfY, float* pHalfZ, float* pFrame, float* p9 };
%apply int* QM_OUT_ZERO { int* pPose, int* pA, int* pB, int* pC, int* pD };
%apply int* QM_OUT_ZERO { int* p1, int* p2, int* p3, int* p4, int* p5, int* p6, int* p7, int* p8, int* p10 };
%typemap(ret) G3DMSData& IMSData
{
    if (PyObject_SetAttrString($result, "_qm_owner", obj0) != 0)
        PyErr_Clear();
}

// Descriptions: the skin list is reached through the description's own calls.
%naturalvar G3DMSData::m_SkeletonFile;
%naturalvar G3DMSData::m_MotionFile;
%ignore G3DMSData::m_SkinList;
%ignore G3DMSData::operator=;
%include "KLib/3D/G3DMSData.h"

// Cache elements and their per-scene items; the maps stay native.
%naturalvar _G3DSkeletonElement::m_FileString;
%naturalvar _G3DSkinElement::m_FileString;
%ignore _G3DNodeElement;
%ignore _G3DNodeListData;
%ignore G3DSharedCache;
%ignore _G3DSkeletonElement::Users;
%ignore _G3DSkinElement::Users;
%ignore _G3DSkeletonListData::NameMap;
%ignore _G3DSkeletonListData::IDMap;
%ignore _G3DSkeletonListData::m_SkeletonMap;
%ignore _G3DSkeletonListData::m_SkeletonIDMap;
%ignore _G3DSkinListData::NameMap;
%ignore _G3DSkinListData::IDMap;
%ignore _G3DSkinListData::m_SkinMap;
%ignore _G3DSkinListData::m_SkinIDMap;
%ignore G3DGetModelNodeCache;
%ignore G3DGetAudioNodeCache;
%ignore G3DGetSkeletonCache;
%ignore G3DGetSkinCache;
%warnfilter(SWIGWARN_TYPE_UNDEFINED_CLASS) _G3DSkeletonListData;
%warnfilter(SWIGWARN_TYPE_UNDEFINED_CLASS) _G3DSkinListData;
%include "KLib/3D/G3DNodeCache.h"

// Creatures. The 24-corner boxes write past what a bounded array keeps; the six-value boxes are
// offered. The skin-id array and the entries' table stay native.
%newobject G3DCreature::IClone;
%newobject G3DMSCreature::IClone;
%ignore G3DCreature::IQueryLocalBoundBox(float*);
%ignore G3DCreature::IQueryGlobalBoundBox(float*);
%ignore G3DMSCreature::IQueryLocalBoundBox(float*);
%ignore G3DMSCreature::IQueryGlobalBoundBox(float*);
%ignore G3DMSCreature::kUVMoves;
%ignore G3DMSCreature::ISkinArray;
%ignore G3DMSCreature::IGetUVMoveData;
%include "KLib/3D/G3DCreature.h"
%include "KLib/3D/G3DMSCreature.h"

%clear float*, const float*;
%clear float* pCentre;
%clear int iUniverseIdx, int iGameworldIdx;
%clear const char* pFolder;
%clear int iSceneIdx;
%clear float* pMinX, float* pMaxX, float* pMinY, float* pMaxY, float* pMinZ, float* pMaxZ;
%clear float* pHalfX, float* pHalfY, float* pHalfZ, float* pFrame, float* p9;
%clear int* pPose, int* pA, int* pB, int* pC, int* pD;
%clear int* p1, int* p2, int* p3, int* p4, int* p5, int* p6, int* p7, int* p8, int* p10;
%clear G3DMSData& IMSData;
%clear const GUtString&;
%clear const GUtString*;
