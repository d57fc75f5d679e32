# The two programs build and start.
add_test(NAME programs.game_qm_starts COMMAND game_qm 0)
add_test(NAME programs.launcher_starts COMMAND launcher)
