# The sample data's region scene and scene table are the ones their writer makes.
if(TARGET qm_sample_scene)
  add_test(NAME programs.sample_scene_current
           COMMAND qm_sample_scene ${CMAKE_SOURCE_DIR}/data/sample --check)
endif()
# The sample data's pictures are the ones their writer makes.
if(TARGET qm_sample_images)
  add_test(NAME programs.sample_images_current
           COMMAND qm_sample_images ${CMAKE_SOURCE_DIR}/data/sample --check)
endif()
# The screenshot checks' reading and table, on dumps the tests write.
if(TARGET qm_tests_tools AND TARGET qm_shot_check_core)
  target_link_libraries(qm_tests_tools PRIVATE qm_shot_check_core)
endif()
