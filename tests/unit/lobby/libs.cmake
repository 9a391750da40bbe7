# The lobby tests read the authored lobby graph and load the generated outfit textures.
target_link_libraries(test_${area} PRIVATE fc_gui fc_audio fc_render fc_physics fc_anim)
target_compile_definitions(test_${area} PRIVATE FC_SOURCE_CONTENT="${PROJECT_SOURCE_DIR}/content"
                                                FC_BUILT_CONTENT="${FC_CONTENT_DIR}")
add_dependencies(test_${area} content)
