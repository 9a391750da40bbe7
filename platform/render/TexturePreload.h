#pragma once
// Decodes opened PNG textures on a worker thread while frames run: the worker reads the files
// into buffers of its own and never touches a texture; the main thread hands the pixels over
// when it collects the batch. A texture the main thread decoded meanwhile keeps its own pixels.
#include <future>
#include <memory>
#include <string>
#include <vector>

class Texture2D;

class TexturePreload {
public:
    /// Starts decoding those of `textures` not yet decoded (main thread).
    void Start(const std::vector<Texture2D*>& textures);
    /// Waits for the worker and hands the pixels over (main thread). Returns the number taken.
    int Finish();
    ~TexturePreload();

private:
    struct Job {
        std::string file;
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        bool ok = false;
    };
    std::vector<Texture2D*> targets_;
    std::shared_ptr<std::vector<Job>> jobs_;
    std::future<void> worker_;
};
