#pragma once
// The GUI service: records the immediate-mode GUI's commands during the GUI pass, draws the
// retained UI (canvases) and then the immediate commands as Overlay quads, and turns pointer
// input into retained-UI clicks, slider drags and joystick deflections.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "GUI.h"
#include "core/Engine.h"
#include "core/Object.h"
#include "render/Overlay.h"

class Button;
class Canvas;
class CanvasGroup;
class Graphic;
class Image;
class Text;
class RectTransform;
class Slider;
class VirtualJoystick;
class Component;
class FocusScope;
struct FocusItem;

/// A full-screen layer above every other GUI (an advertisement). While it is active it takes all
/// pointer input: retained buttons and immediate buttons beneath it see no press.
class ModalLayer {
public:
    virtual ~ModalLayer() = default;
    virtual bool ModalActive() const = 0;
    /// Drawn after every OnGUI, on top of them, with the GUI functions.
    virtual void OnModalGUI() = 0;
};

/// One text drawn in the last GUI pass.
struct GUILabelRecord {
    std::string text;       ///< UTF-8
    Rect rect;              ///< px, top-left origin: the rectangle the text was laid out in
    bool retained = false;  ///< a retained Text rather than an immediate label
};

class GUISystem : public EngineSystem {
public:
    GUISystem();
    ~GUISystem() override;
    GUISystem(const GUISystem&) = delete;
    GUISystem& operator=(const GUISystem&) = delete;

    /// The system the GUI functions record into: the most recently created one still alive.
    static GUISystem* Current();

    /// Retained UI presses, releases and drags, and joysticks; after the input pump.
    void BeginFrame() override;
    /// Clears the command list and the Overlay for this frame's GUI.
    void BeginGUI() override;
    /// White tint, depth 0 and the default skin for each component's OnGUI.
    void BeforeOnGUI(Component&) override;
    /// Draws the retained UI, then the immediate commands sorted by depth, into the Overlay.
    void EndGUI() override;
    void SceneUnloaded(Scene&) override;

    /// Texts of the last pass: immediate labels in draw order, then retained Texts in draw order.
    const std::vector<GUILabelRecord>& labels() const { return labels_; }
    /// The `gui` section of the state dump: [{"text": ..., "rect": [left, top, width, height]},
    /// ...].
    nlohmann::json Dump() const;
    /// The `ui` section: every visible retained element of the last pass, in draw order:
    /// {"path", "type": "Button"|"Slider"|"Text"|"Image", "text", "rect", "interactable"}.
    nlohmann::json DumpRetained() const;

    // ---- Recording, used by the GUI functions ----
    bool recording() const { return recording_; }
    void RecordTexture(const Rect& rect, const Texture2D* texture, const Rect& uv,
                       const Color& color);
    void RecordText(const Rect& rect, const std::string& text, const GUIStyle& style,
                    const Color& color);
    /// A press that began and was released inside `rect` in this frame. Beneath an active modal
    /// layer only the layer's own checks see presses.
    bool ClickedIn(const Rect& rect) const;

    /// One modal layer at a time; null removes it.
    void SetModalLayer(ModalLayer* layer) { modal_ = layer; }
    ModalLayer* modalLayer() const { return modal_; }
    /// The layer's press test, usable outside the GUI pass (its input step).
    bool ModalClickedIn(const Rect& rect) const;

private:
    struct Command {
        int depth;
        uint32_t firstQuad;
        uint32_t quadCount;
        int32_t label;  // index into pendingLabels_, -1 for none
    };
    /// The UI components of one object, found once and reused while its component list stays
    /// the same (checked by instance ids), so the per-frame walk needs no dynamic casts.
    struct UIParts {
        std::vector<uint64_t> ids;
        RectTransform* rect = nullptr;
        CanvasGroup* group = nullptr;
        Button* button = nullptr;
        Slider* slider = nullptr;
        FocusScope* scope = nullptr;
        struct Drawn {
            Graphic* graphic;
            Image* image;  // exactly one of image and text is set
            Text* text;
        };
        std::vector<Drawn> graphics;  // Images and Texts in component order
        uint32_t seen = 0;            // build generation that last used it
    };
    struct UINode {
        GameObject* go;
        const UIParts* parts;
        Rect rect;
        float alpha;
        float scale;
        bool blocks;
    };
    struct Capture {
        int pointer;
        Ref<Component> target;  // Button, Slider or VirtualJoystick
        enum Kind { None, ButtonPress, SliderDrag, Joystick } kind;
    };
    struct Release {
        Vector2 press, release;
    };

    friend class UIFocus;
    // Keyboard and gamepad focus (UIFocus.cpp)
    struct FocusTarget {
        Ref<Button> button;  // a retained button, or
        uint64_t item = 0;   // a source's target
        Rect rect;
        std::function<void()> press;
    };
    void UpdateFocus();
    void CollectFocusTargets(std::vector<FocusTarget>& out);
    void DrawFocus();
    void PointerDown(int pointer, Vector2 p);
    void PointerMove(int pointer, Vector2 p);
    void PointerUp(int pointer, Vector2 p, bool cancel);
    // Retained UI (RetainedUI.cpp)
    void BuildTree();
    void Walk(Transform* t, Rect parent, float alpha, bool blocks, float scale, bool root);
    void DrawRetained(std::vector<GUILabelRecord>& labels);
    void DrawImage(const Image& image, const Rect& rect, const Color& tint);
    bool DrawText(const Text& text, const Rect& rect, float scale, const Color& tint);
    const UINode* NodeOf(const GameObject* go) const;
    const UIParts& PartsOf(GameObject* go);
    void PressRetained(int pointer, Vector2 p);
    void DragRetained(int pointer, Vector2 p);
    void ReleaseRetained(int pointer, Vector2 p, bool cancel);

    std::vector<Command> commands_;
    std::vector<OverlayQuad> quads_;
    std::vector<GUILabelRecord> pendingLabels_;
    std::vector<GUILabelRecord> labels_;
    std::vector<OverlayQuad> retainedQuads_;  // scratch for retained texts
    std::vector<UINode> nodes_;
    std::unordered_map<uint64_t, UIParts> parts_;  // by GameObject instance id
    uint32_t generation_ = 0;
    std::vector<Capture> captures_;
    std::vector<std::pair<int, Vector2>>
        pressAt_;                    // pointer -> where its press began (immediate buttons)
    std::vector<Release> releases_;  // presses released in this frame
    std::vector<int> knownTouches_;
    Ref<Button> focusButton_;
    uint64_t focusItem_ = 0;
    Rect focusRect_;
    bool hasFocus_ = false;
    std::vector<uint64_t> visibleScopes_;  // FocusScopes on screen last frame, by instance id
    bool recording_ = false;
    ModalLayer* modal_ = nullptr;
    bool inModal_ = false;   // the modal layer is drawing
    bool treeDirty_ = true;  // the tree may be stale: a new frame began or a listener ran
};
