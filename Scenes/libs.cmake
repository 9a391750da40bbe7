# Engine services the scenes and their setup steps use. One line per service.
