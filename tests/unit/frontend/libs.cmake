# The front-end tests build the menu scene from the authored files in content/.
target_link_libraries(test_${area} PRIVATE fc_gui fc_audio fc_render fc_prefs)
target_compile_definitions(test_${area} PRIVATE FC_SOURCE_CONTENT="${PROJECT_SOURCE_DIR}/content")
