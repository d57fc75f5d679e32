# The client starts on the sample data as the patcher starts it, runs its slots and ends in order on
# SIGTERM; without a patcher, or beside a running client, the start-up gate refuses; without a render
# device the start ends with its message (the launcher's runs are in qm_tests_launcher).
set(QM_RUN_CLIENT bash ${CMAKE_CURRENT_SOURCE_DIR}/run-client.sh)
foreach(case run nopatcher second noworld)
  if(case STREQUAL "run")
    set(name programs.game_qm_starts)
  else()
    set(name programs.game_qm_${case})
  endif()
  add_test(NAME ${name} COMMAND ${QM_RUN_CLIENT} ${case} $<TARGET_FILE:game_qm> $<TARGET_FILE:qm_patcher_standin>
                                ${CMAKE_SOURCE_DIR}/data/sample)
  set_tests_properties(${name} PROPERTIES TIMEOUT 120)
endforeach()
# The client exports the binding module's start for the script host.
add_test(NAME programs.game_qm_exports_init_TCtGameLib
         COMMAND sh -c "\"$1\" -D --defined-only \"$2\" | grep -qw init_TCtGameLib" sh ${CMAKE_NM} $<TARGET_FILE:game_qm>)
# The render device comes from the setting; the recording device when asked for (or without OpenGL).
add_test(NAME programs.game_qm_render_device_setting COMMAND game_qm 0)
set_tests_properties(programs.game_qm_render_device_setting PROPERTIES ENVIRONMENT QM_RENDER_DEVICE=recording
                     PASS_REGULAR_EXPRESSION "render device recording")
