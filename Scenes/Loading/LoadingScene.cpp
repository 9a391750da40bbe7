/*
 * Supplies the match's loading work as a list of closures and builds the screen shown while that
 * work runs. The closures are meant to be called in list order: they share one TexturePreload, and
 * each picture step finishes what the step before it started. The two entry points share no state,
 * and the slider is handed to LoadingScreen, the link to whatever moves the bar.
 */
#include "LoadingScene.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "Gameplay/LoadingScreen.h"
#include "audio/AudioClip.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "gui/Canvas.h"
#include "gui/Image.h"
#include "gui/RectTransform.h"
#include "gui/Slider.h"
#include "gui/Text.h"
#include "render/Camera.h"
#include "render/Texture2D.h"
#include "render/TexturePreload.h"

namespace {
GameObject* UIObject(const std::string& name, Transform* parent, const Rect& fractions) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>()->SetFractions(fractions);
    return go;
}

// Looks for the file first and returns null when there is none, so callers can fall back to a
// plain colour.
const Texture2D* Picture(const std::string& path) {
    return Resources::FindFile(path, {".png"}).empty() ? nullptr : Resources::Load<Texture2D>(path);
}

/// Each file of a content folder (its path without the extension), sorted, so every run
/// prepares in the same order.
std::vector<std::string> FolderFiles(const std::string& folder, const std::string& extension) {
    std::vector<std::string> out;
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::path(Resources::Root()) / folder;
    // With the error code, a folder that cannot be opened yields no entries instead of throwing,
    // so the result is an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            out.push_back(folder + "/" + entry.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

std::vector<std::function<void()>> MatchPreparation() {
    // Batches of the match's pictures: the folders it draws from, the many outfits in groups.
    std::vector<std::vector<std::string>> batches;
    // A folder without pictures still adds an empty batch, and so still takes up a step.
    for (const char* folder : {"Textures/Courts", "Textures/Balls", "Textures/FX", "Textures/UI",
                               "Textures/Flags", "Textures/Logos"})
        batches.push_back(FolderFiles(folder, ".png"));
    const std::vector<std::string> outfits = FolderFiles("Textures/Characters", ".png");
    constexpr size_t kGroup = 4;
    // The last group may be short: 10 outfits give the ranges 0-4, 4-8 and 8-10, the min keeping
    // the end iterator inside the vector. No outfits add no batch.
    for (size_t i = 0; i < outfits.size(); i += kGroup)
        batches.emplace_back(outfits.begin() + long(i),
                             outfits.begin() + long(std::min(outfits.size(), i + kGroup)));

    // Step k collects batch k - 1 from the worker and starts batch k, so the decoding of one
    // batch runs while the frame in between is drawn.
    auto preload = std::make_shared<TexturePreload>();
    std::vector<std::function<void()>> steps;
    // Runs one past the last batch, because the final batch still needs a step to collect it: 9
    // batches make 10 picture steps. The closures outlive this function, so each copies the
    // batches and holds a share of the preloader.
    for (size_t k = 0; k <= batches.size(); ++k)
        steps.push_back([preload, k, batches] {
            preload->Finish();
            if (k == batches.size()) return;
            std::vector<Texture2D*> textures;
            // Pictures that fail to load are left out, so the worker receives no null pointers.
            for (const std::string& path : batches[k])
                if (Texture2D* t = Resources::Load<Texture2D>(path)) textures.push_back(t);
            preload->Start(textures);
        });
    // The sounds go to the mixer, which wants them decoded on this thread.
    steps.push_back([] {
        // The folder is listed when the step runs, and its sounds all load within this one step.
        for (const std::string& path : FolderFiles("Sounds", ".wav"))
            Resources::Load<AudioClip>(path);
    });
    return steps;
}

void BuildLoading() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    Camera* cam = camera->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.13f, 0.3f, 0.2f, 1.0f);

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    Image* backdrop = UIObject("背景", canvas->transform, Rect(0, 0, 1, 1))->AddComponent<Image>();
    backdrop->sprite = Picture("Textures/Loading/background");
    // Same colour as the camera's background, so a missing picture leaves a uniform screen.
    if (!backdrop->sprite) backdrop->color = Color(0.13f, 0.3f, 0.2f, 1.0f);

    Text* caption =
        UIObject("加载中", canvas->transform, Rect(0.2f, 0.74f, 0.6f, 0.07f))->AddComponent<Text>();
    caption->text = "比赛即将开始…";
    caption->fontSize = 30;
    caption->alignment = TextAnchor::MiddleCenter;
    caption->color = Color::white();

    GameObject* bar = UIObject("Slider", canvas->transform, Rect(0.15f, 0.83f, 0.7f, 0.045f));
    bar->AddComponent<Image>()->color = Color(0.05f, 0.08f, 0.06f, 0.75f);
    GameObject* area = UIObject("Fill Area", bar->transform, Rect(0.006f, 0.15f, 0.988f, 0.7f));
    GameObject* fill = UIObject("Fill", area->transform, Rect(0, 0, 1, 1));
    Image* fillImage = fill->AddComponent<Image>();
    fillImage->sprite = Picture("Textures/Loading/bar");
    // White leaves the picture's own colours unchanged; the yellow is for a bar without a picture.
    fillImage->color = fillImage->sprite ? Color::white() : Color(1.0f, 0.8f, 0.25f, 1.0f);
    Slider* slider = bar->AddComponent<Slider>();
    slider->interactable = false;  // a progress bar, not a control
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->SetValueWithoutNotify(0.0f);

    // Comes last, so the component receives a slider whose fill and starting value are already
    // set.
    GameObject::Create("LoadingScreen")->AddComponent<LoadingScreen>()->slider = slider;
}
