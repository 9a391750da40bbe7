#include "MainMenuControl.h"

Coroutine MainMenuControl::Init(std::function<void()> done) {
    co_await NextFrame{};
    if (done) done();
}
