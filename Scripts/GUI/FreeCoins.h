// The free coins: the daily limit shared by the main menu, the team selection and the store,
// and the grant of the buttons without one.
#pragma once
#include <string>

class ButtonNew;
struct DateTime;

namespace FreeCoins {
inline constexpr int kCoins = 15;        ///< paid by one grant
inline constexpr int kGrantsPerDay = 7;  ///< the grant that reaches this count locks the button
inline const std::string kOpenText = "15 Free Coins";

/// The countdown to local midnight on a locked day: "40mins  and 9hours" at 14:20.
std::string CountdownText(const DateTime& now);

/// Refreshes `button` from the stored limit: locked today (inactive, the countdown), spent on an
/// earlier day (count back to 0, active, "15 Free Coins"), or open (left as it is).
void TimeCalculation(ButtonNew* button);

/// 15 coins at once, saved, outside the daily count: the buttons without a limit (the match
/// options', the cup screens' and, off Android, the store's).
void GrantUnlimited();

/// One grant: 15 coins and one more on the count, each saved; the grant that reaches seven
/// locks `button` for the rest of the day.
void Grant(ButtonNew* button);
}  // namespace FreeCoins
