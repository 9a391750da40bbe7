# Engine services the scenes and their setup steps use. One line per service.
target_link_libraries(fc_scenes_objs PUBLIC fc_prefs)
target_link_libraries(fc_scenes_objs PUBLIC fc_audio)
target_link_libraries(fc_scenes_objs PUBLIC fc_gui)
target_link_libraries(fc_scenes_objs PUBLIC fc_anim)
target_link_libraries(fc_scenes_objs PUBLIC fc_render)
target_link_libraries(fc_scenes_objs PUBLIC fc_physics)
