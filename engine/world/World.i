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
%include "engine/objects/LFnFunction.h"

// The handles of the world, its scenes, viewports, nodes, sprites and images. Calls whose reads or writes
// run to a count the script chooses (or to a wide text, raw pixels or gamma tables) are not offered:
// bounded arrays could not keep them inside their storage. The display-mode list waits for the module's
// list of modes.
%{
#include "engine/world/LFnGameWorld.h"
#include "engine/world/LFnNode.h"
#include "engine/world/LFnScene.h"
#include "engine/world/LFnCharacter.h"
#include "engine/world/LFnPose.h"
#include "engine/world/LFnSprite.h"
%}
%ignore LFnGameWorld::HitViewport;
%ignore LFnGameWorld::GetSystemDisplayMode;
%ignore LFnGameWorld::SetGammaRamp;
%ignore LFnGameWorld::GetGammaRamp;
%ignore LFnScene2D::HitTestSprite;
%ignore LFnNode::GetMaterials(MATERIALid*);
%ignore LFnNode::IndexedTriangles;
%ignore LFnNode::AppendTriangles;
%ignore LFnNode::GetTriangleData;
%ignore LFnNode::ModifyMotionData;
%ignore LFnNode::FindNodeOfKind;
%ignore LFnCharacter::DefineComposeMotion;
%ignore LFnCharacter::GetComposeMotion;
%ignore LFnCharacter::CountMoveDistance;
%ignore LFnCharacter::BatchLoadMotion;
%ignore LFnSprite::DrawTextW;
%ignore LFnSprite::LockImage;
%include "engine/world/LFnGameWorld.h"
%include "engine/world/LFnScene.h"
%include "engine/world/LFnNode.h"
%include "engine/world/LFnSprite.h"
%include "engine/world/LFnPose.h"
%include "engine/world/LFnCharacter.h"
