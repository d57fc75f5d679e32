#pragma once
// The light the screens' 3D previews stand their models in: a point light of range 1000 above and to the
// front right of the model.
class GUi3DView;

// Nothing before the view's scene exists.
void TCtAddPreviewLight(GUi3DView* pView);
