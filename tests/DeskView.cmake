# A shop sign and a ground-item label of the desk view in a stage against the test server, drawn by the
# OpenGL backend in a window, under a virtual X display of its own.
find_program(QM_XVFB_RUN xvfb-run)
if(QM_XVFB_RUN AND TARGET qm_tests_tools)
  add_test(NAME DeskNetTest.UnderX
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/run-under-x.sh ${QM_XVFB_RUN} $<TARGET_FILE:qm_tests_tools>
                   --gtest_filter=DeskNetTest.UnderX*)
  set_tests_properties(DeskNetTest.UnderX PROPERTIES TIMEOUT 120)
endif()
