# The match tests build their pitch from the authored numbers in content/.
target_compile_definitions(test_match PRIVATE FC_SOURCE_CONTENT="${PROJECT_SOURCE_DIR}/content")
