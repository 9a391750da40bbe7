add_dependencies(test_${area} content)
target_compile_definitions(test_${area} PRIVATE FC_CONTENT_DIR="${FC_CONTENT_DIR}")
