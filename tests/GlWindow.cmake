# The OpenGL device's read-back tests once more in a window, under a virtual X display of their own.
find_program(QM_XVFB_RUN xvfb-run)
if(QM_XVFB_RUN AND TARGET qm_tests_Platform)
  add_test(NAME PfGlDeviceTest.UnderX
           COMMAND ${QM_XVFB_RUN} -a -s "-screen 0 640x480x24" $<TARGET_FILE:qm_tests_Platform>
                   --gtest_filter=PfGlDeviceTest.*)
  set_tests_properties(PfGlDeviceTest.UnderX PROPERTIES TIMEOUT 120)
endif()

# The window system's clipboard and cursor cases need a real display.
if(QM_XVFB_RUN AND TARGET qm_tests_Platform)
  add_test(NAME PfSdlWindowTest.UnderX
           COMMAND ${QM_XVFB_RUN} -a -s "-screen 0 640x480x24" $<TARGET_FILE:qm_tests_Platform>
                   --gtest_filter=PfSdlWindowUnderX.*)
  set_tests_properties(PfSdlWindowTest.UnderX PROPERTIES TIMEOUT 120)
endif()
