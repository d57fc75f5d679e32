# The client builds and starts (the launcher's runs are in qm_tests_launcher).
add_test(NAME programs.game_qm_starts COMMAND game_qm 0)
# The client exports the binding module's start for the script host.
add_test(NAME programs.game_qm_exports_init_TCtGameLib
         COMMAND sh -c "\"$1\" -D --defined-only \"$2\" | grep -qw init_TCtGameLib" sh ${CMAKE_NM} $<TARGET_FILE:game_qm>)
# The render device comes from the setting; the recording device when asked for (or without OpenGL).
add_test(NAME programs.game_qm_render_device_setting COMMAND game_qm 0)
set_tests_properties(programs.game_qm_render_device_setting PROPERTIES ENVIRONMENT QM_RENDER_DEVICE=recording
                     PASS_REGULAR_EXPRESSION "render device recording")
