# The first UI frame drawn by the OpenGL backend in a window, under a virtual X display of its own.
find_program(QM_XVFB_RUN xvfb-run)
if(QM_XVFB_RUN AND TARGET qm_tests_KLib)
  add_test(NAME GUiFrameUnderX.UnderX
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/run-under-x.sh ${QM_XVFB_RUN} $<TARGET_FILE:qm_tests_KLib>
                   --gtest_filter=GUiFrameUnderX.*)
  set_tests_properties(GUiFrameUnderX.UnderX PROPERTIES TIMEOUT 120)
endif()
