#include "StoreBuilder.h"

#include <string>

#include "Common/MenuBuilder.h"
#include "GUI/ButtonNew.h"
#include "GUI/StoreControl.h"
#include "GUI/StoreMenu.h"
#include "core/Engine.h"
#include "gui/GUI.h"

namespace {
using menus::ButtonLayout;
using menus::MenuLayout;
using menus::MenuLayouts;

ButtonLayout At(Vector2 position, Vector2 scale, std::string back = "", std::string text = "",
                float fontSize = 0.026f) {
    ButtonLayout b;
    b.Position = position;
    b.Scale = scale;
    if (!back.empty()) b.Backs = {std::move(back)};
    b.Text = std::move(text);
    b.FontSize = fontSize;
    return b;
}

/// The layout when the content file is missing or leaves something out. The picture sits in the
/// middle under the price, the arrows either side; the balance is top left, back top right.
MenuLayouts BuiltInLayout() {
    const std::string button = "Textures/UI/button";
    const Vector2 wide{0.18f, 0.1f};
    MenuLayout store;
    store.PlayShowSound = true;
    store.Back1 = "Textures/Store/back";
    store.DefaultFocus = 3;  // next: the arrows browse at once
    store.Buttons = {
        At({0.9f, 0.08f}, {0.14f, 0.1f}, button, "返回"),
        At({0.5f, 0.9f}, wide, button, "购买"),
        At({0.29f, 0.58f}, {0.075f, 0.1333f}, "Textures/Store/prev"),
        At({0.71f, 0.58f}, {0.075f, 0.1333f}, "Textures/Store/next"),
        At({0.4f, 0.1f}, wide, button, "足球"),
        At({0.6f, 0.1f}, wide, button, "球场"),
        At({0, 0}, {0, 0}),  // 6: no role
        At({0, 0}, {0, 0}),  // 7: no role
        At({0.5f, 0.58f}, {0.25f, 0.4444f}),
        At({0.88f, 0.5f}, {0.12f, 0.2133f}),
        At({0.14f, 0.9f}, {0.24f, 0.1f}, button, "15 Free Coins", 0.018f),
        At({0.88f, 0.68f}, {0.07f, 0.1f}, button, "3", 0.026f),
        At({0.88f, 0.5f}, {0.12f, 0.2133f}),
    };
    store.Buttons[8].Image = "Textures/Store/ball0";
    store.Buttons[8].Image2 = "Textures/Store/checked";
    store.Buttons[9].Image = "Textures/Store/gift";
    store.Buttons[12].Image = "Textures/Store/gift_given";
    return {{"StoreMenu", store}};
}
}  // namespace

StoreMenu* BuildStoreMenu(Transform* parent) {
    auto* catalogue = GameObject::Create("StoreControl", parent)->AddComponent<StoreControl>();
    for (int i = 0; i < StoreControl::kBalls; ++i)
        catalogue->BallImages[i] = menus::LoadTexture("Textures/Store/ball" + std::to_string(i));
    for (int i = 0; i < StoreControl::kCourts; ++i)
        catalogue->CourtImages[i] = menus::LoadTexture("Textures/Store/court" + std::to_string(i));

    const MenuLayouts layouts = menus::LoadMenuLayouts("menus_store.json", BuiltInLayout());
    auto* store = menus::BuildMenu<StoreMenu>("StoreMenu", layouts.at("StoreMenu"), parent);
    // Indices 6 and 7 have no role: a size-less placeholder leaves no button there, so nothing
    // can be pressed, focused or dumped in their place.
    for (int i : {6, 7}) {
        ButtonNew* b = store->ButtonAt(i);
        if (!b || b->Scale.x > 0 || b->Scale.y > 0) continue;
        store->Buttons[i] = nullptr;
        Object::Destroy(b->gameObject);
    }
    if (ButtonNew* balls = store->ButtonAt(4); balls && !balls->Backs.empty())
        store->CategoryBack = balls->Backs[0];
    store->CategoryShownBack = menus::LoadTexture("Textures/UI/button_pressed");
    store->ScoreBack = menus::LoadTexture("Textures/UI/scorebar");
    store->Lock = menus::LoadTexture("Textures/Store/lock");
    store->Checked = menus::LoadTexture("Textures/Store/checked");
    store->Coin = menus::LoadTexture("Textures/UI/coin");
    static GUISkin skin = [] {
        GUISkin s;
        s.label.normal.textColor = Color::white();
        s.label.wordWrap = false;
        return s;
    }();
    store->Skin = &skin;
    return store;
}
