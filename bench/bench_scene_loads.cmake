# The match runs on the content the build generated (art, sound, JSON).
target_compile_definitions(${name} PRIVATE FC_BUILD_CONTENT="${PROJECT_BINARY_DIR}/content")
