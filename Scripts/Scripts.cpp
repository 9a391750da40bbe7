// Anchor for the scripts library while the game's components arrive.
