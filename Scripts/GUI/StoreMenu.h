// StoreMenu: the store screen — browse, buy, free coins and the gift series.
#pragma once
#include "GUI/Menu.h"
#include "core/Math.h"

struct GUISkin;
class Texture2D;

/// The store screen. Button roles: 0 back to the main menu, 1 buy the item shown (inactive when
/// it is owned), 2 previous item, 3 next item, 4 balls, 5 courts, 8 the item's picture with its
/// lock or tick mark as second image, 9 and 11 gift presses (11's text counts the presses still
/// to make), 10 free coins, 12 shown once the gift has been given. 6 and 7 have no role.
class StoreMenu : public Menu {
public:
    bool coinclick = false;          ///< SeenVideo is to grant the free coins
    bool videoclick = false;         ///< SeenVideo is to count a gift press
    int ItemType = 0;                ///< 0 = balls, 1 = courts
    int ItemNum = 0;                 ///< index of the item shown
    int ItemMaxNum = 6;              ///< highest index of the category: 6 balls, 5 courts
    Texture2D* ScoreBack = nullptr;  ///< behind the balance
    Texture2D* Lock = nullptr;       ///< mark of an item not owned
    Texture2D* Checked = nullptr;    ///< mark of an owned item
    /// The coin icon beside the price and the balance (the front end's shared coin).
    Texture2D* Coin = nullptr;
    /// Backs of the category buttons 4 and 5: the category shown is drawn pressed in. Left as
    /// authored while either is null.
    Texture2D* CategoryBack = nullptr;
    Texture2D* CategoryShownBack = nullptr;
    /// Drawn with when the scene has no menu switcher with a shared skin.
    GUISkin* Skin = nullptr;

    /// Price colour when the balance pays for the item, and when it does not.
    static constexpr Color kPriceColour{0.2f, 0.2f, 0.7f, 1.0f};
    static constexpr Color kLockColour{0.86f, 0.14f, 0.13f, 1.0f};  ///< the lock badge's red

    void Start() override;
    void Update() override;
    void OnGUI() override;

    void Show() override;
    /// Button 8 shows the item's picture and its mark; button 1 is active only when the item is
    /// not owned. Other categories change nothing.
    void UpdateItemImage();
    /// Buys the item shown when the balance pays for it: the balance and the ownership are
    /// committed in one save, so a crash leaves either both changed or neither.
    void BuyItem();
    /// Performs the pending grant: a gift press (videoclick) and/or the daily free coins.
    void SeenVideo();
    /// One gift press: counts button 11 down 3, 2, 1, 0, and on the press made at "0" gives a
    /// random ball 1-5 or court 1-4 and ends the series.
    void AdCompletelyShowed();
    /// The daily free-coin refresh on button 10 (the limit the main menu's button shares).
    void TimeCalculation();

    /// Whether the gift of this series has been given.
    bool GiftGiven() const { return giftGiven_; }
    /// Whether the item shown is for sale and the balance is smaller than its price.
    bool CannotAfford() const;

private:
    bool Pressed(int index) const;
    void BackToMainMenu();
    void Browse(int step);
    void SelectCategory(int type);
    void MarkCategory();
    bool giftGiven_ = false;
};
