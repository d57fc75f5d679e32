# a lit mesh
VertexType position normal texture 2
Matrix 0 LocalToScreen
Matrix 1 Global
ShaderVersion VS 1.1
ShaderAssemblyBegin
  dcl_position v0 // where
  dcl_normal v1
  m4x4 oPos, v0, c0 ; to screen
  mov oD0, v1
ShaderAssemblyEnd
