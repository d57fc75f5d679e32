# The client's "-debug" viewer ends normally on a call-stack file that is not there (past the start-up
# gate, so on the sample data with the stand-in patcher).
add_test(NAME programs.game_qm_debug_missing_file
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/run-client.sh debug $<TARGET_FILE:game_qm>
                 $<TARGET_FILE:qm_patcher_standin> ${CMAKE_SOURCE_DIR}/data/sample)
