# The client builds and starts (the launcher's runs are in qm_tests_launcher).
add_test(NAME programs.game_qm_starts COMMAND game_qm 0)
