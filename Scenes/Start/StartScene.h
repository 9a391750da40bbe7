#pragma once
// The scenes in front of the menus: the start screen, where the program begins, and the splash
// sequence. Both lead to "MainMenu".

/// Backdrop, title and start button under a StartMainUI, with the scene loader and the
/// persistent utility.
void BuildStart();
/// The two splash pictures under a SplashControl, with the screen fade.
void BuildSplash();
