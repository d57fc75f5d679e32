# The sample data's region scene and scene table are the ones their writer makes.
if(TARGET qm_sample_scene)
  add_test(NAME programs.sample_scene_current
           COMMAND qm_sample_scene ${CMAKE_SOURCE_DIR}/data/sample --check)
endif()
