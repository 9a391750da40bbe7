#include "TexturePreload.h"

#include "Texture2D.h"

void TexturePreload::Start(const std::vector<Texture2D*>& textures) {
    Finish();
    jobs_ = std::make_shared<std::vector<Job>>();
    for (Texture2D* t : textures)
        if (t && !t->decoded()) {
            targets_.push_back(t);
            jobs_->push_back({t->pendingFile(), t->width(), t->height(), {}, false});
        }
    if (jobs_->empty()) return;
    worker_ = std::async(std::launch::async, [jobs = jobs_] {
        for (Job& j : *jobs) j.ok = Texture2D::DecodePNGFile(j.file, j.width, j.height, j.rgba);
    });
}

int TexturePreload::Finish() {
    if (!worker_.valid()) {
        targets_.clear();
        return 0;
    }
    worker_.get();
    int taken = 0;
    for (size_t i = 0; i < targets_.size(); ++i) {
        Job& j = (*jobs_)[i];
        // A failed decode is left to the texture's own, which warns when it is first drawn.
        if (!j.ok || targets_[i]->pendingFile() != j.file) continue;
        targets_[i]->AdoptDecoded(std::move(j.rgba));
        ++taken;
    }
    targets_.clear();
    jobs_.reset();
    return taken;
}

TexturePreload::~TexturePreload() {
    if (worker_.valid()) worker_.wait();  // never leave the worker writing into freed buffers
}
