# The client builds and starts (the launcher's runs are in qm_tests_launcher).
add_test(NAME programs.game_qm_starts COMMAND game_qm 0)
# The client exports the binding module's start for the script host.
add_test(NAME programs.game_qm_exports_init_TCtGameLib
         COMMAND sh -c "\"$1\" -D --defined-only \"$2\" | grep -qw init_TCtGameLib" sh ${CMAKE_NM} $<TARGET_FILE:game_qm>)
