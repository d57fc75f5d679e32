vs_1_1
dcl_position v0
dcl_normal v1
m4x4 oPos, v0, c0
dp3 r0.x, v1, -c4
mov a0.x, r0.x
add oD0, r0.xxxx, c[a0.x + 12]
