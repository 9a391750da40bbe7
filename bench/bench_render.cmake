target_link_libraries(${name} PRIVATE fc_render)
