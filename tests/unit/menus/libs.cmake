# The menu tests lay the match menus out from the authored file in content/.
target_link_libraries(test_${area} PRIVATE fc_gui fc_audio fc_render)
target_compile_definitions(test_${area} PRIVATE FC_SOURCE_CONTENT="${PROJECT_SOURCE_DIR}/content")
# The store tests read the generated store pictures from the built content folder.
add_dependencies(test_${area} content)
target_compile_definitions(test_${area} PRIVATE FC_CONTENT_DIR="${FC_CONTENT_DIR}")
