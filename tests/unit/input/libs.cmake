target_link_libraries(test_${area} PRIVATE fc_input_sdl)
