target_link_libraries(test_${area} PRIVATE fc_anim)
