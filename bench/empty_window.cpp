// The floor under the window figures: an SDL2 window with an OpenGL 3.3 core context that clears
// and presents, nothing else, opened the way the game opens its window. bench/run times it in the
// same run as the match and prints the match's figures as ratios to it.
//
//   empty_window [--frames N] [--paced]    (default 600; unpaced, like the game with --frames;
//                                           --paced presents 60 times a second, as a window does)
//
// Prints "first frame presented N ms after start" after the first present and "frames N in S s"
// at the end; the process's peak memory is taken from outside.
#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {
// Taken while the program's statics are set up, as the game takes its own start.
const auto g_start = std::chrono::steady_clock::now();
}  // namespace

int main(int argc, char** argv) {
    long frames = 600;
    bool paced = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
            frames = std::strtol(argv[++i], nullptr, 10);
        } else if (!std::strcmp(argv[i], "--paced")) {
            paced = true;
        } else {
            std::fprintf(stderr, "usage: empty_window [--frames N] [--paced]\n");
            return 2;
        }
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "empty_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          1280, 720, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "empty_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    using clock = std::chrono::steady_clock;
    auto loopStart = clock::now();
    auto next = loopStart;
    bool quit = false;
    for (long f = 0; f < frames && !quit; ++f) {
        if (paced) {
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        glClearColor(0.55f, 0.75f, 0.95f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        if (f == 0) {
            double ms = std::chrono::duration<double, std::milli>(clock::now() - g_start).count();
            std::printf("first frame presented %ld ms after start\n", std::lround(ms));
            loopStart = clock::now();
        }
    }
    double s = std::chrono::duration<double>(clock::now() - loopStart).count();
    std::printf("frames %ld in %.3f s\n", frames > 0 ? frames - 1 : 0, s);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
