target_link_libraries(${name} PRIVATE fc_gui fc_render)
