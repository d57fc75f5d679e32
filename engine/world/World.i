// The engine API's constants for scripts.
%{
#include "engine/world/KxEngineTypes.h"
%}
%include "engine/objects/KxEngineConstants.h"
%include "engine/world/KxEngineTypes.h"

// The engine functions scripts call, and the handle base. Vectors are float arrays (floatArray);
// counts come back as results.
%{
#include "engine/objects/KxMath.h"
#include "engine/objects/LFnFunction.h"
#include "engine/world/KxEngine.h"
#include "engine/world/iLSyMedia.h"
#include "engine/device/Kx2KSoundDevice.h"
%}
%include <typemaps.i>
%apply int* OUTPUT { int* pCount };
float* KxNormalizeVector3(float* v);
void KxCross(float* out, const float* a, const float* b);
float KxGetInterpolationWeight(float fValue, float fStart, float fLength, int iCurve);
int KxRandomInteger(int iMin, int iMax, int iPreferred);
Pf::RenderDevice* KxGetGraphicDevice(uint32_t uWorld);
void KxGetNodeNumber(int* pCount);
void KxGetSpriteNumber(int* pCount);
void KxGetCharacterNumber(int* pCount);
int KxGetNumberOfNodes(int iSelector);
int KxCheckDDKMemory(int iKind);
void KxSetVertexShaderConstant(uint32_t uWorld, int iRegister, float f0, float f1, float f2, float f3);
void KxSetPixelShaderConstant(uint32_t uWorld, int iRegister, float f0, float f1, float f2, float f3);
void KxNotifyAllMedia();
// World creation and end, the buffer-flip switch, free video memory, materials by index and the master
// volume. A window is None (no window) or the window a game world reports: no other object passes as one.
%typemap(in) void* pWindow
{
    if ($input == Py_None)
        $1 = nullptr;
    else
    {
        SwigPyObject* pThis = SWIG_Python_GetSwigThis($input);
        if (!pThis || pThis->ty != $descriptor(void*))
            SWIG_exception_fail(SWIG_TypeError, "in method '$symname', argument $argnum is not a window");
        $1 = pThis->ptr;
    }
}
uint32_t KxCreateGameWorld(void* pWindow, int iX, int iY, int iWidth, int iHeight, int iColorDepth,
                           int bFullScreen, int iUnused, int iRenderGroups);
%clear void* pWindow;
void KxEndGameWorld(uint32_t uWorld);
void KxEnableBufferFlip(int bOn);
uint32_t KxGetFreeVideoMemory(uint32_t uWorld);
void KxDeleteMaterial(int iMaterial);
%apply float* QM_OUT_ZERO { float* pVolume };
int KxGetAudioMasterVolume(float* pVolume);
%clear float* pVolume;
int KxSetAudioMasterVolume(float fVolume);
// The adapter text comes back as the result.
%typemap(in, numinputs=0) (char* pOut, size_t uOutSize) (char temp[512])
{
    temp[0] = 0;
    $1 = temp;
    $2 = sizeof(temp);
}
%typemap(argout) (char* pOut, size_t uOutSize)
{
    $result = SWIG_Python_AppendOutput($result, PyBridge::TextToObject($1, std::strlen($1)));
}
void KxGetAdapterDesc(char* pOut, size_t uOutSize, int iWhich);
%clear (char* pOut, size_t uOutSize);
%include "engine/objects/LFnFunction.h"

// The handles of the world, its scenes, viewports, nodes, sprites and images. Calls whose reads or writes
// run to a count the script chooses (or to a wide text, raw pixels or gamma tables) are not offered:
// bounded arrays could not keep them inside their storage; nor are the background loads, whose completion
// is native code. A display mode is a (width, height) pair; the list comes back as a list of them.
%{
#include "engine/world/LFnAudio3D.h"
#include "engine/world/LFnCamera.h"
#include "engine/world/LFnEmitter.h"
#include "engine/world/LFnGameWorld.h"
#include "engine/world/LFnMaterial.h"
#include "engine/world/LFnMedia.h"
#include "engine/world/LFnNode.h"
#include "engine/world/LFnScene.h"
#include "engine/world/LFnCharacter.h"
#include "engine/world/LFnPose.h"
#include "engine/world/LFnSprite.h"
%}
%ignore LFnGameWorld::HitViewport;
%{
typedef std::pair<int, int> DisplayMode;
%}
struct DisplayMode
{
    DisplayMode();
    DisplayMode(int first, int second);
    int first;
    int second;
};
%typemap(out) std::vector<std::pair<int, int>>
{
    $result = PyList_New(0);
    for (const std::pair<int, int>& mode : $1)
    {
        PyObject* pMode = SWIG_NewPointerObj(new DisplayMode(mode), $descriptor(DisplayMode*), SWIG_POINTER_OWN);
        PyList_Append($result, pMode);
        Py_DECREF(pMode);
    }
}
%ignore LFnGameWorld::SetGammaRamp;
%ignore LFnGameWorld::GetGammaRamp;
%ignore LFnScene2D::HitTestSprite;
%ignore LFnNode::GetMaterials(MATERIALid*);
%ignore LFnNode::IndexedTriangles;
%ignore LFnNode::AppendTriangles;
%ignore LFnNode::GetTriangleData;
%ignore LFnNode::GetBoardData;
%ignore LFnNode::GetLineData;
%ignore LFnNode::Lines;
%ignore LFnNode::AppendLines;
%ignore LFnNode::AppendExtraTextureCoordinates;
%ignore LFnNode::ModifyMotionData;
%ignore LFnNode::FindNodeOfKind;
%ignore LFnNode::BatchLoad;
%ignore LFnScene::BatchLoadCharacter;
%ignore LFnScene::HitTestNode;
%ignore LFnScene::HitTestNodePrimitive;
%ignore LFnScene::HitTestNodeVertex;
%ignore LFnScene::RayIntersectNode;
%ignore LFnScene::RayIntersectNodePrimitive;
%ignore LFnViewport::RenderShadow;
%ignore LFnCamera::GetPlaneEquation;
%ignore LFnCamera::Find;
%ignore LFnLight::Find;
%ignore LFnTerrain::Find;
%ignore LFnForceField::Find;
%ignore LFnForceField::BindCallBack;
%ignore LFnForceField2::Find;
%ignore LFnForceField2::BindCallBack;
%ignore LFnEmitter::Find;
%ignore LFnEmitter::Particles;
%ignore LFnEmitter::QueryParticle;
%ignore LFnEmitter2::Find;
%ignore LFnEmitter2::SetRegionVariables;
%ignore LFnEmitter2::GetRegionVariables;
%ignore LFnCharacter::DefineComposeMotion;
%ignore LFnCharacter::GetComposeMotion;
%ignore LFnCharacter::CountMoveDistance;
%ignore LFnCharacter::BatchLoadMotion;
%ignore LFnSprite::DrawTextW;
%ignore LFnSprite::LockImage;
%ignore LFnNode::CubicUBSpline;
%ignore LFnNode::BSpline;
%ignore LFnNode::NURBSpline;
%ignore LFnNode::ModifyCubicUBSpline;
%ignore LFnNode::ModifyBSpline;
%ignore LFnNode::ModifyNURBSpline;
%ignore LFnNode::CubicUBSplineSurface;
%ignore LFnNode::BSplineSurface;
%ignore LFnNode::NURBSplineSurface;
%ignore LFnAudio3D::GetSoundCone;
%ignore LFnInput::GetKeyboardState;
%ignore LFnInput::GetMouseState;
%ignore LFnInput::GetJoyStickState;
%ignore LFnInput::GetIme;
// Recolouring reads colours of the device's layout and a whole-texture draw reads the texture's size
// from a plain pointer; callbacks are native functions, which scripts do not have.
%ignore LFnMaterial::ReplaceTextureColor;
%ignore LFnMaterial::DrawOnFirstTexture;
%ignore LFnVertexShader::BindCallBack;
%ignore LFnPixelShader::BindCallBack;
%ignore LFnNetSocket::kHostNotFound;
%ignore LFnNetSocket::kAddressTextBytes;
// Socket data crosses as bytes (sending) and a bytearray the call fills (receiving), with their lengths.
%include <pybuffer.i>
%pybuffer_binary(const void* pData, int iLength);
%pybuffer_mutable_binary(void* pBuffer, int iSize);
// Addresses and the host name come back as texts (the script gives the room), ports as numbers.
%include <cstring.i>
%cstring_output_maxsize(char* pText, int iSize);
%cstring_output_maxsize(char* pBuffer, int iSize);
%apply unsigned short* OUTPUT { uint16_t* pPort };
%cstring_bounded_output(char* pSender, 16);
%include "engine/world/LFnGameWorld.h"
%include "engine/world/LFnScene.h"
%include "engine/world/LFnNode.h"
%include "engine/world/LFnCamera.h"
%include "engine/world/LFnEmitter.h"
%include "engine/world/LFnSprite.h"
%include "engine/world/LFnAudio3D.h"
%include "engine/world/LFnMedia.h"
%include "engine/world/LFnMaterial.h"
// The socket typemaps end here, so later interfaces keep the plain conversions for these names.
%clear (const void* pData, int iLength);
%clear (void* pBuffer, int iSize);
%clear (char* pText, int iSize);
%clear (char* pBuffer, int iSize);
%clear char* pSender;
%clear uint16_t* pPort;
%include "engine/world/LFnPose.h"
%include "engine/world/LFnCharacter.h"
