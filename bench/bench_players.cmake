# The match is built from the authored numbers, clips and catalogue in content/.
target_compile_definitions(${name} PRIVATE FC_SOURCE_CONTENT="${PROJECT_SOURCE_DIR}/content")
# The real scene runs on the content the build generated (art, sound, JSON).
target_compile_definitions(${name} PRIVATE FC_BUILD_CONTENT="${PROJECT_BINARY_DIR}/content")
