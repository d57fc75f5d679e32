#pragma once
// What the node builders and the device layer ask of a material, by material index. An index that names
// no material gives null or 0.

struct iL3DMaterial;

// Adds delta to the material's reference count; the material, or null (nothing added).
iL3DMaterial* KxAddMaterialReference(int iMaterial, int iDelta);
int KxGetMaterialDeviceID(int iMaterial);
// The layer count of the current texture; 0 when there is none.
int KxGetMaterialLayerCount(int iMaterial);
// The device texture id of a layer of the current texture; 0 for a layer outside the layer count, no
// current texture or an empty layer slot.
int KxGetMaterialLayerTexture(int iMaterial, int iLayer);
int KxGetMaterialLayerTexture(int iMaterial);
// The layer's kind as the device layer blends it, with the same 0 cases.
int KxGetMaterialLayerBlend(int iMaterial, int iLayer);
