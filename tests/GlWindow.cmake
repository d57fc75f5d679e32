# The OpenGL device's read-back tests once more in a window, under a virtual X display of their own.
find_program(QM_XVFB_RUN xvfb-run)
if(QM_XVFB_RUN AND TARGET qm_tests_Platform)
  add_test(NAME PfGlDeviceTest.UnderX
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/run-under-x.sh ${QM_XVFB_RUN} $<TARGET_FILE:qm_tests_Platform>
                   --gtest_filter=PfGlDeviceTest.*)
  set_tests_properties(PfGlDeviceTest.UnderX PROPERTIES TIMEOUT 120)
endif()

# The window system's clipboard and cursor cases need a real display.
if(QM_XVFB_RUN AND TARGET qm_tests_Platform)
  add_test(NAME PfSdlWindowTest.UnderX
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/run-under-x.sh ${QM_XVFB_RUN} $<TARGET_FILE:qm_tests_Platform>
                   --gtest_filter=PfSdlWindowUnderX.*)
  set_tests_properties(PfSdlWindowTest.UnderX PROPERTIES TIMEOUT 120)
endif()

# The client in a real window: its title, its background, its run and its end.
if(QM_XVFB_RUN AND TARGET game_qm)
  foreach(case run second noworld)
    add_test(NAME programs.game_qm_${case}.UnderX
             COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/run-under-x.sh ${QM_XVFB_RUN} bash
                     ${CMAKE_CURRENT_SOURCE_DIR}/run-client.sh ${case} $<TARGET_FILE:game_qm>
                     $<TARGET_FILE:qm_patcher_standin> ${CMAKE_SOURCE_DIR}/data/sample)
    set_tests_properties(programs.game_qm_${case}.UnderX PROPERTIES TIMEOUT 200)
  endforeach()
  # The window destroyed by another program: the client ends in order, no fault.
  find_program(QM_XDOTOOL xdotool)
  if(QM_XDOTOOL)
    add_test(NAME programs.game_qm_closed.UnderX
             COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/run-under-x.sh ${QM_XVFB_RUN} bash
                     ${CMAKE_CURRENT_SOURCE_DIR}/run-client.sh closed $<TARGET_FILE:game_qm>
                     $<TARGET_FILE:qm_patcher_standin> ${CMAKE_SOURCE_DIR}/data/sample)
    set_tests_properties(programs.game_qm_closed.UnderX PROPERTIES TIMEOUT 200)
  endif()
  # The display itself goes away: the client ends with its own code, no fault.
  add_test(NAME programs.game_qm_displaylost.UnderX
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/run-client.sh displaylost $<TARGET_FILE:game_qm>
                   $<TARGET_FILE:qm_patcher_standin> ${CMAKE_SOURCE_DIR}/data/sample)
  set_tests_properties(programs.game_qm_displaylost.UnderX PROPERTIES TIMEOUT 200)
endif()

# The sample run (test server and client) in a real window, the sample session played at the sample's
# 800 x 600 and once more at 1024 x 768, on a screen both fit on; its record, logs and captures stay in
# the build folder (sample-run/ and sample-run-1024/, the appearance-bit case in its own folder).
if(QM_XVFB_RUN AND TARGET game_qm AND TARGET qm_testserver)
  set(QM_SAMPLE_RUN_ENV QM_X_SCREEN=1280x1024x24)
  if(QM_SANITIZE)
    # A sanitizer build takes several times longer to build the game stage: longer scenarios there.
    list(APPEND QM_SAMPLE_RUN_ENV QM_SAMPLE_SECONDS=120)
  endif()
  foreach(layout 800x600 1024x768)
    # The 800 x 600 run takes the size from the sample's game options, the other from QM_RESOLUTION.
    set(name sample_run)
    set(folder sample-run)
    set(env ${QM_SAMPLE_RUN_ENV})
    if(layout STREQUAL "1024x768")
      set(name sample_run_1024)
      set(folder sample-run-1024)
      list(APPEND env QM_RESOLUTION=${layout})
    endif()
    add_test(NAME programs.${name}.UnderX
             COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/run-under-x.sh ${QM_XVFB_RUN} bash
                     ${CMAKE_CURRENT_SOURCE_DIR}/run-sample-x.sh ${CMAKE_SOURCE_DIR}/scripts/run-sample.sh
                     $<TARGET_FILE:game_qm> $<TARGET_FILE:qm_patcher_standin> $<TARGET_FILE:qm_testserver>
                     ${CMAKE_SOURCE_DIR}/data/sample ${CMAKE_BINARY_DIR}/${folder})
    set_tests_properties(programs.${name}.UnderX PROPERTIES TIMEOUT 300 FIXTURES_SETUP ${name}
                         ENVIRONMENT "${env};QM_SHOT_TOOL=$<TARGET_FILE:qm_shot_check>")
    if(QM_SANITIZE)
      set_tests_properties(programs.${name}.UnderX PROPERTIES TIMEOUT 900)
    endif()
    # Its captures (sample-run-*.xwd) checked pixel by pixel against the layout's table.
    add_test(NAME programs.${name}_shots.UnderX COMMAND qm_shot_check
                  ${CMAKE_SOURCE_DIR}/tools/sampledata/sample-run-shots-${layout}.txt ${CMAKE_BINARY_DIR}/${folder})
    set_tests_properties(programs.${name}_shots.UnderX PROPERTIES FIXTURES_REQUIRED ${name})
  endforeach()
  # What the run keeps of the client's own files (a Ctrl+P screenshot and the crash report of a fault), and
  # the run's end when another program destroys the client's window in the region.
  foreach(case fault closed)
    add_test(NAME programs.sample_run_${case}.UnderX
             COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/run-under-x.sh ${QM_XVFB_RUN} bash
                     ${CMAKE_CURRENT_SOURCE_DIR}/run-sample-end.sh ${case} ${CMAKE_SOURCE_DIR}/scripts/run-sample.sh
                     $<TARGET_FILE:game_qm> $<TARGET_FILE:qm_patcher_standin> $<TARGET_FILE:qm_testserver>
                     ${CMAKE_SOURCE_DIR}/data/sample ${CMAKE_BINARY_DIR}/sample-run-${case})
    set_tests_properties(programs.sample_run_${case}.UnderX PROPERTIES TIMEOUT 200
                         ENVIRONMENT "${QM_SAMPLE_RUN_ENV};QM_SHOT_TOOL=$<TARGET_FILE:qm_shot_check>")
    if(QM_SANITIZE)
      set_tests_properties(programs.sample_run_${case}.UnderX PROPERTIES TIMEOUT 900)
    endif()
  endforeach()
  # A region player whose id carries the appearance bit is refused; the run goes on and ends normally.
  add_test(NAME programs.sample_run_appearance_bit_player.UnderX
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/run-under-x.sh ${QM_XVFB_RUN} bash
                   ${CMAKE_CURRENT_SOURCE_DIR}/run-sample-x.sh ${CMAKE_SOURCE_DIR}/scripts/run-sample.sh
                   $<TARGET_FILE:game_qm> $<TARGET_FILE:qm_patcher_standin> $<TARGET_FILE:qm_testserver>
                   ${CMAKE_SOURCE_DIR}/data/sample ${CMAKE_BINARY_DIR}/sample-run-appearance-bit
                   "regionplayer 16777216" "16777216 is no player id, refused")
  set_tests_properties(programs.sample_run_appearance_bit_player.UnderX PROPERTIES TIMEOUT 300
                       ENVIRONMENT "${QM_SAMPLE_RUN_ENV};QM_SHOT_TOOL=$<TARGET_FILE:qm_shot_check>")
  if(QM_SANITIZE)
    set_tests_properties(programs.sample_run_appearance_bit_player.UnderX PROPERTIES TIMEOUT 900)
  endif()
endif()

# The chat board's layout and line colours once more in a window.
if(QM_XVFB_RUN AND TARGET qm_tests_Brookfen)
  add_test(NAME TCtUiMsgBoardGlTest.UnderX
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/run-under-x.sh ${QM_XVFB_RUN} $<TARGET_FILE:qm_tests_Brookfen>
                   --gtest_filter=TCtUiMsgBoardUnderX.*)
  set_tests_properties(TCtUiMsgBoardGlTest.UnderX PROPERTIES TIMEOUT 120)
endif()

# The party window's leader look once more in a window.
if(QM_XVFB_RUN AND TARGET qm_tests_Brookfen)
  add_test(NAME TCtUiGroupGlTest.UnderX
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/run-under-x.sh ${QM_XVFB_RUN} $<TARGET_FILE:qm_tests_Brookfen>
                   --gtest_filter=TCtUiGroupUnderX.*)
  set_tests_properties(TCtUiGroupGlTest.UnderX PROPERTIES TIMEOUT 120)
endif()

# The friend list's background and chat icons in a window.
if(QM_XVFB_RUN AND TARGET qm_tests_Brookfen)
  add_test(NAME TCtUiFriendListGlTest.UnderX
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/run-under-x.sh ${QM_XVFB_RUN} $<TARGET_FILE:qm_tests_Brookfen>
                   --gtest_filter=FriendListUnderX.*)
  set_tests_properties(TCtUiFriendListGlTest.UnderX PROPERTIES TIMEOUT 120)
endif()

# The recruitment board's whisper button beside a selected row, in a window.
if(QM_XVFB_RUN AND TARGET qm_tests_Brookfen)
  add_test(NAME TCtUiGroupRecruitGlTest.UnderX
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/run-under-x.sh ${QM_XVFB_RUN} $<TARGET_FILE:qm_tests_Brookfen>
                   --gtest_filter=TCtUiGroupRecruitUnderX.*)
  set_tests_properties(TCtUiGroupRecruitGlTest.UnderX PROPERTIES TIMEOUT 120)
endif()

# The money bank's and the pay menu's backgrounds and buttons in a window.
if(QM_XVFB_RUN AND TARGET qm_tests_Brookfen)
  add_test(NAME TCtUiPayScreensGlTest.UnderX
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/run-under-x.sh ${QM_XVFB_RUN} $<TARGET_FILE:qm_tests_Brookfen>
                   --gtest_filter=PayScreensUnderX.*)
  set_tests_properties(TCtUiPayScreensGlTest.UnderX PROPERTIES TIMEOUT 120)
endif()

# The guild bulletin's member view and the leader's Send button, in a window.
if(QM_XVFB_RUN AND TARGET qm_tests_Brookfen)
  add_test(NAME TCtUiGuildBulletinGlTest.UnderX
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/run-under-x.sh ${QM_XVFB_RUN} $<TARGET_FILE:qm_tests_Brookfen>
                   --gtest_filter=TCtUiGuildBulletinUnderX.*)
  set_tests_properties(TCtUiGuildBulletinGlTest.UnderX PROPERTIES TIMEOUT 120)
endif()

# The making window's product icon placed one cell in, in a window.
if(QM_XVFB_RUN AND TARGET qm_tests_Brookfen)
  add_test(NAME TCtUiMakeGlTest.UnderX
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/run-under-x.sh ${QM_XVFB_RUN} $<TARGET_FILE:qm_tests_Brookfen>
                   --gtest_filter=MakeScreenUnderX.*)
  set_tests_properties(TCtUiMakeGlTest.UnderX PROPERTIES TIMEOUT 120)
endif()

# The item mall's back layer and a product's icon by its size, in a window.
if(QM_XVFB_RUN AND TARGET qm_tests_Brookfen)
  add_test(NAME TCtUiMarketGlTest.UnderX
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/run-under-x.sh ${QM_XVFB_RUN} $<TARGET_FILE:qm_tests_Brookfen>
                   --gtest_filter=TCtUiMarketUnderX.*)
  set_tests_properties(TCtUiMarketGlTest.UnderX PROPERTIES TIMEOUT 120)
endif()

# The treasure box's mall item in its cell, then the preview's view over it, in a window.
if(QM_XVFB_RUN AND TARGET qm_tests_Brookfen)
  add_test(NAME TCtUiTreasureBoxGlTest.UnderX
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/run-under-x.sh ${QM_XVFB_RUN} $<TARGET_FILE:qm_tests_Brookfen>
                   --gtest_filter=TCtUiTreasureBoxUnderX.*)
  set_tests_properties(TCtUiTreasureBoxGlTest.UnderX PROPERTIES TIMEOUT 120)
endif()

# The house control bar's kick-out button held down, in a window.
if(QM_XVFB_RUN AND TARGET qm_tests_Brookfen)
  add_test(NAME TCtUiHouseMainGlTest.UnderX
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/run-under-x.sh ${QM_XVFB_RUN} $<TARGET_FILE:qm_tests_Brookfen>
                   --gtest_filter=TCtUiHouseMainUnderX.*)
  set_tests_properties(TCtUiHouseMainGlTest.UnderX PROPERTIES TIMEOUT 120)
endif()

# The word-spirit screen's slot frames in a window.
if(QM_XVFB_RUN AND TARGET qm_tests_Brookfen)
  add_test(NAME TCtUiLyricGlTest.UnderX
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/run-under-x.sh ${QM_XVFB_RUN} $<TARGET_FILE:qm_tests_Brookfen>
                   --gtest_filter=TCtUiLyricUnderX.*)
  set_tests_properties(TCtUiLyricGlTest.UnderX PROPERTIES TIMEOUT 120)
endif()

# The fortune box's closed boxes and the opened one, in a window.
if(QM_XVFB_RUN AND TARGET qm_tests_Brookfen)
  add_test(NAME TCtUiFortuneGlTest.UnderX
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/run-under-x.sh ${QM_XVFB_RUN} $<TARGET_FILE:qm_tests_Brookfen>
                   --gtest_filter=TCtUiFortuneUnderX.*)
  set_tests_properties(TCtUiFortuneGlTest.UnderX PROPERTIES TIMEOUT 120)
endif()

# The NPC trade screen's item icon and page buttons in a window.
if(QM_XVFB_RUN AND TARGET qm_tests_Brookfen)
  add_test(NAME TCtUiTradeNPCGlTest.UnderX
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/run-under-x.sh ${QM_XVFB_RUN} $<TARGET_FILE:qm_tests_Brookfen>
                   --gtest_filter=TCtUiTradeNPCUnderX.*)
  set_tests_properties(TCtUiTradeNPCGlTest.UnderX PROPERTIES TIMEOUT 120)
endif()

# The refining screen's support slot over its background, in a window.
if(QM_XVFB_RUN AND TARGET qm_tests_Brookfen)
  add_test(NAME TCtUiRefineGlTest.UnderX
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/run-under-x.sh ${QM_XVFB_RUN} $<TARGET_FILE:qm_tests_Brookfen>
                   --gtest_filter=TCtUiRefineUnderX.*)
  set_tests_properties(TCtUiRefineGlTest.UnderX PROPERTIES TIMEOUT 120)
endif()

# The house member manager's chosen friend drawn yellow beside a white one, in a window.
if(QM_XVFB_RUN AND TARGET qm_tests_Brookfen)
  add_test(NAME TCtUiHouseManagerMemberGlTest.UnderX
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/run-under-x.sh ${QM_XVFB_RUN} $<TARGET_FILE:qm_tests_Brookfen>
                   --gtest_filter=TCtUiHouseManagerMemberUnderX.*)
  set_tests_properties(TCtUiHouseManagerMemberGlTest.UnderX PROPERTIES TIMEOUT 120)
endif()

# The house style window's model preview in its 3D view, moved with the window.
if(QM_XVFB_RUN AND TARGET qm_tests_Brookfen)
  add_test(NAME TCtUiHouseStyleSelectGlTest.UnderX
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/run-under-x.sh ${QM_XVFB_RUN} $<TARGET_FILE:qm_tests_Brookfen>
                   --gtest_filter=TCtUiHouseStyleSelectUnderX.*)
  set_tests_properties(TCtUiHouseStyleSelectGlTest.UnderX PROPERTIES TIMEOUT 120)
endif()

# The built game UI system in a window: no closed screen draws any of its parts.
if(QM_XVFB_RUN AND TARGET qm_tests_Brookfen)
  add_test(NAME TCtGameUiSystemGlTest.UnderX
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/run-under-x.sh ${QM_XVFB_RUN} $<TARGET_FILE:qm_tests_Brookfen>
                   --gtest_filter=TCtGameUiSystemUnderX.*)
  set_tests_properties(TCtGameUiSystemGlTest.UnderX PROPERTIES TIMEOUT 120)
endif()
