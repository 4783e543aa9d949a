target_link_libraries(order_tests PRIVATE qm_controls)  # the test host shows a picture box
