# The game folders include only what docs/architecture.md's folder table allows; the checker itself is
# shown to refuse an include the table does not allow.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME docs.include_rules
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check-includes.py --root ${CMAKE_SOURCE_DIR})
  add_test(NAME docs.include_rules_self_test
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check-includes.py --self-test)
endif()
