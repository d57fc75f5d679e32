# The client's "-debug" viewer ends normally on a call-stack file that is not there.
add_test(NAME programs.game_qm_debug_missing_file COMMAND game_qm -debug no_such_file.er)
