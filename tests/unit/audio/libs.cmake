target_link_libraries(test_${area} PRIVATE fc_audio)
# The generated-sound checks read the build's own Sounds folder.
add_dependencies(test_${area} sound)
target_compile_definitions(test_${area} PRIVATE FC_CONTENT_DIR="${FC_CONTENT_DIR}")
