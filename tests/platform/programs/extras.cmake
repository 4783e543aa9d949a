add_executable(program_writer ${CMAKE_CURRENT_LIST_DIR}/companions/program_writer.cpp)
target_link_libraries(program_writer PRIVATE qm_programs)
add_dependencies(programs_tests program_writer)
target_compile_definitions(programs_tests PRIVATE PROGRAM_WRITER="$<TARGET_FILE:program_writer>"
                                                  COMPANIONS="${CMAKE_CURRENT_LIST_DIR}/companions")
