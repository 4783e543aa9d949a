add_executable(folder_exchanger ${CMAKE_CURRENT_LIST_DIR}/companions/folder_exchanger.cpp)
target_link_libraries(folder_exchanger PRIVATE qm_values)
add_dependencies(values_tests folder_exchanger)
target_compile_definitions(values_tests PRIVATE FOLDER_EXCHANGER="$<TARGET_FILE:folder_exchanger>")
