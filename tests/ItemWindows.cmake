# The backpack window drawn by the OpenGL backend in a window, under a virtual X display of its own.
find_program(QM_XVFB_RUN xvfb-run)
if(QM_XVFB_RUN AND TARGET qm_tests_Brookfen)
  add_test(NAME TCtUiItemUnderX.UnderX
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/run-under-x.sh ${QM_XVFB_RUN} $<TARGET_FILE:qm_tests_Brookfen>
                   --gtest_filter=TCtUiItemUnderX.*)
  set_tests_properties(TCtUiItemUnderX.UnderX PROPERTIES TIMEOUT 120)
endif()
