/*
 * Keeps one key and one pad button per action, answers whether an action is held or pressed, and
 * lets the player rebind. The kActions table gives each action its defaults and its meaning in a
 * match and in menus, and Clash compares those meanings. Current holds the live table, which Load
 * fills from PlayerPrefs and which SetKey, SetPad and RestoreDefaults change. Rebinding and
 * loading both go through Bind, which swaps or refuses so that clashing actions do not end up on
 * one button. The input queries read the live table on each call, so a change counts at once.
 */
#include "ControlBindings.h"

#include <cmath>

#include "core/Log.h"
#include "prefs/PlayerPrefs.h"

namespace {
// What an action means where keys are read: during the match and in the menus. Two actions
// clash when somewhere both mean something and not the same thing.
enum Meaning {
    // Marks an action without a use in that context, where it can share a key with whatever else
    // is there.
    kNothing,
    kUp,
    kDown,
    kLeft,
    kRight,
    kPass,
    kDribble,
    kShoot,
    kSprint,
    kPause,
    kConfirm,
    kBack
};

struct ActionDef {
    const char* name;
    const char* label;
    Meaning match, menu;
    KeyCode key;
    PadButton pad;
};

// The original controls: arrows, Z X C D, Escape to pause, Return to confirm, and the pad as
// the game always read it (A pass, X dribble, B shoot, right shoulder sprint, Start pause, Back
// confirm). In menus Z and the pad's A confirm, C and the pad's B go back, as they always did.
constexpr ActionDef kActions[kBindActionCount] = {
    {"Up", "向上跑", kUp, kUp, KeyCode::UpArrow, PadButton::DPadUp},
    {"Down", "向下跑", kDown, kDown, KeyCode::DownArrow, PadButton::DPadDown},
    {"Left", "向左跑", kLeft, kLeft, KeyCode::LeftArrow, PadButton::DPadLeft},
    {"Right", "向右跑", kRight, kRight, KeyCode::RightArrow, PadButton::DPadRight},
    {"Pass", "传球 / 铲球", kPass, kConfirm, KeyCode::Z, PadButton::A},
    {"Dribble", "过人 / 换人", kDribble, kNothing, KeyCode::X, PadButton::X},
    {"Shoot", "射门", kShoot, kBack, KeyCode::C, PadButton::B},
    {"Sprint", "冲刺", kSprint, kNothing, KeyCode::D, PadButton::RightShoulder},
    {"Pause", "暂停", kPause, kBack, KeyCode::Escape, PadButton::Start},
    {"Confirm", "确认", kNothing, kConfirm, KeyCode::Return, PadButton::Back},
    {"Back", "返回", kNothing, kBack, KeyCode::Escape, PadButton::B},
};

const ActionDef& Def(BindAction a) {
    return kActions[size_t(a)];
}

// Filled with the defaults on first use, so queries work even before Load has run.
std::array<Binding, kBindActionCount>& Current() {
    static std::array<Binding, kBindActionCount> bindings = [] {
        std::array<Binding, kBindActionCount> b{};
        for (int i = 0; i < kBindActionCount; ++i)
            b[size_t(i)] = {kActions[i].key, kActions[i].pad};
        return b;
    }();
    return bindings;
}

// The second argument only selects the overload: its type picks the key or the pad half, which
// lets the templates below serve both.
KeyCode& Field(Binding& b, KeyCode) {
    return b.key;
}
PadButton& Field(Binding& b, PadButton) {
    return b.pad;
}

const char* NameOf(KeyCode k) {
    return Input::KeyName(k);
}
const char* NameOf(PadButton b) {
    return Input::PadButtonName(b);
}

// Binds `value` to `a` in `bindings`, swapping with the actions that clash; nothing changes when
// refused. Shared by the page and by loading, which must never double a key either.
template <typename T>
BindOutcome Bind(std::array<Binding, kBindActionCount>& bindings, BindAction a, T value) {
    BindOutcome out;
    T& mine = Field(bindings[size_t(a)], value);
    if (mine == value) return out;
    if (std::string why = ControlBindings::ReservedReason(value); !why.empty()) {
        out.result = BindOutcome::Refused;
        out.reason = why;
        return out;
    }
    // A copy, since mine refers into the table and is overwritten below.
    const T old = mine;
    std::array<bool, kBindActionCount> takes{};  // the actions that get `old` in exchange
    for (int i = 0; i < kBindActionCount; ++i) {
        const auto b = BindAction(i);
        if (b == a || Field(bindings[size_t(i)], value) != value) continue;
        // Only clashing holders give way. From the defaults, giving Dribble Escape moves Pause to
        // X, while Back keeps Escape: Back has no meaning in a match and Dribble has none in
        // menus.
        if (!ControlBindings::Clash(a, b)) continue;
        // It takes the old key only if nobody it clashes with already has that.
        for (int j = 0; j < kBindActionCount; ++j) {
            const auto c = BindAction(j);
            if (c == a || c == b || Field(bindings[size_t(j)], value) != old) continue;
            // From the defaults, giving Back the key Z is refused here: Pass would receive Escape,
            // which Pause also holds, and Pass and Pause differ in a match.
            if (ControlBindings::Clash(b, c)) {
                out.result = BindOutcome::Refused;
                out.reason = std::string("已是「") + Def(b).label + "」的按键，无法与「" +
                             Def(a).label + "」交换（会与「" + Def(c).label + "」冲突，可先更改「" +
                             Def(c).label + "」）";
                return out;
            }
        }
        // Only noted for now: the table is written after every holder has been checked, so a
        // refusal leaves it untouched. Several actions can take the old key together, as they
        // already shared the new one without clashing.
        takes[size_t(i)] = true;
        // Just the first displaced action is reported to the caller, even if more of them move.
        if (out.other == BindAction::Count) out.other = b;
    }
    mine = value;
    for (int i = 0; i < kBindActionCount; ++i)
        if (takes[size_t(i)]) Field(bindings[size_t(i)], value) = old;
    out.result = out.other == BindAction::Count ? BindOutcome::Bound : BindOutcome::Swapped;
    return out;
}

// Writes the actions that changed: the one rebound and those that took its old key.
template <typename T>
BindOutcome SetAndStore(BindAction a, T value, bool pad) {
    // Count stands for no action and is not a valid index into the tables.
    if (a == BindAction::Count) return {};
    // A copy of the whole table, because Bind may alter several entries and the loop below finds
    // them by comparison.
    const auto before = Current();
    BindOutcome out = Bind(Current(), a, value);
    if (out.result != BindOutcome::Bound && out.result != BindOutcome::Swapped) return out;
    for (int i = 0; i < kBindActionCount; ++i) {
        // Copied out of the const snapshot because Field takes a mutable reference.
        Binding was = before[size_t(i)];
        const T now = Field(Current()[size_t(i)], value);
        if (Field(was, value) != now)
            PlayerPrefs::SetString(ControlBindings::StoreKey(BindAction(i), pad), NameOf(now));
    }
    Log::Info("Controls: ", Def(a).name, pad ? " pad " : " key ", NameOf(value),
              out.result == BindOutcome::Swapped
                  ? std::string(", swapped with ") + Def(out.other).name
                  : std::string());
    return out;
}
}  // namespace

const char* ControlBindings::ActionName(BindAction a) {
    return a == BindAction::Count ? "" : Def(a).name;
}
const char* ControlBindings::ActionLabel(BindAction a) {
    return a == BindAction::Count ? "" : Def(a).label;
}
// The match is exact. An unknown name gives Count, which SetKey and SetPad ignore.
BindAction ControlBindings::ActionFromName(const std::string& name) {
    for (int i = 0; i < kBindActionCount; ++i)
        if (name == kActions[i].name) return BindAction(i);
    return BindAction::Count;
}

// Indexes the table directly, so Count must not be passed here or to Get.
Binding ControlBindings::Default(BindAction a) {
    return {Def(a).key, Def(a).pad};
}
const Binding& ControlBindings::Get(BindAction a) {
    return Current()[size_t(a)];
}

namespace {
// The pad's Y has always sprinted beside the right shoulder. It keeps doing so while sprint has
// its original button and no action has been given Y, so the original controls stay whole.
bool YSprints(BindAction a) {
    if (a != BindAction::Sprint || ControlBindings::Pad(a) != ControlBindings::Default(a).pad)
        return false;
    for (int i = 0; i < kBindActionCount; ++i)
        if (ControlBindings::Pad(BindAction(i)) == PadButton::Y) return false;
    return true;
}
}  // namespace

bool ControlBindings::Held(BindAction a) {
    const Binding& b = Get(a);
    return Input::GetKey(b.key) || Input::GetPadButton(b.pad) ||
           (YSprints(a) && Input::GetPadButton(PadButton::Y));
}
bool ControlBindings::Pressed(BindAction a) {
    const Binding& b = Get(a);
    return Input::GetKeyDown(b.key) || Input::GetPadButtonDown(b.pad) ||
           (YSprints(a) && Input::GetPadButtonDown(PadButton::Y));
}

namespace {
// Opposite directions held together cancel to 0. The stick wins only when it is pushed further
// than the keys: with stick 0.6 the result is 0.6 with no key held, but 1 with plus held. The
// clamp keeps a stick reading beyond 1 in range.
float Axis(BindAction minus, BindAction plus, float stick) {
    const float keys =
        (ControlBindings::Held(plus) ? 1.0f : 0.0f) - (ControlBindings::Held(minus) ? 1.0f : 0.0f);
    const float v = std::fabs(stick) > std::fabs(keys) ? stick : keys;
    return std::fmin(1.0f, std::fmax(-1.0f, v));
}
}  // namespace

float ControlBindings::Horizontal() {
    return Axis(BindAction::Left, BindAction::Right, Input::padStick().x);
}
float ControlBindings::Vertical() {
    return Axis(BindAction::Down, BindAction::Up, Input::padStick().y);
}

// Confirm and Pass are the actions whose menu meaning is kConfirm. The list is written out by hand
// here and in MenuBackPressed, so a changed menu meaning in kActions has to be repeated in both.
bool ControlBindings::MenuConfirmPressed() {
    return Pressed(BindAction::Confirm) || Pressed(BindAction::Pass);
}
bool ControlBindings::MenuBackPressed(bool navigable) {
    // Without navigation only Pause counts: with the defaults Escape and the pad's Start still go
    // back, but C and the pad's B do not.
    if (!navigable) return Pressed(BindAction::Pause);
    return Pressed(BindAction::Back) || Pressed(BindAction::Pause) || Pressed(BindAction::Shoot);
}
bool ControlBindings::ContinuePressed() {
    return MenuConfirmPressed() || Input::GetKeyDown(KeyCode::Space);
}

// Sharing is allowed where the meanings agree or one side has none. Shoot and Back can both sit on
// the pad's B, since both mean kBack in menus and Back means nothing in a match. Pass and Pause
// clash in both contexts.
bool ControlBindings::Clash(BindAction a, BindAction b) {
    if (a == b || a == BindAction::Count || b == BindAction::Count) return false;
    const ActionDef &x = Def(a), &y = Def(b);
    const auto differ = [](Meaning p, Meaning q) {
        return p != kNothing && q != kNothing && p != q;
    };
    return differ(x.match, y.match) || differ(x.menu, y.menu);
}

// An empty result means the key may be bound; otherwise the text is the reason shown with the
// refusal.
std::string ControlBindings::ReservedReason(KeyCode key) {
    switch (key) {
        case KeyCode::None:
        case KeyCode::Count:
            return "不是可用的按键";
        case KeyCode::F11:
            return "F11 用于切换全屏";
        case KeyCode::F12:
            return "F12 用于截图";
        case KeyCode::I:
        case KeyCode::J:
        case KeyCode::K:
        case KeyCode::L:
        case KeyCode::U:
        case KeyCode::O:
        case KeyCode::P:
        case KeyCode::Y:
            return std::string(Input::KeyName(key)) + " 是双人比赛中第二位玩家的按键";
        default:
            return "";
    }
}
std::string ControlBindings::ReservedReason(PadButton pad) {
    if (pad == PadButton::None || pad == PadButton::Count) return "不是可用的手柄按键";
    if (pad == PadButton::Guide) return "手柄的主页键留给系统";
    return "";
}

// The value's type picks which half is changed, while the flag only picks the storage suffix and
// log word, so the two must agree here and in SetPad.
BindOutcome ControlBindings::SetKey(BindAction a, KeyCode key) {
    return SetAndStore(a, key, false);
}
BindOutcome ControlBindings::SetPad(BindAction a, PadButton pad) {
    return SetAndStore(a, pad, true);
}

void ControlBindings::RestoreDefaults() {
    for (int i = 0; i < kBindActionCount; ++i) {
        // Assigned directly instead of through Bind: the defaults replace the whole table, so
        // swapping against half-restored entries would only disturb them.
        Current()[size_t(i)] = Default(BindAction(i));
        // Stored entries are removed, not overwritten, so the next Load finds nothing and keeps
        // the defaults.
        PlayerPrefs::DeleteKey(StoreKey(BindAction(i), false));
        PlayerPrefs::DeleteKey(StoreKey(BindAction(i), true));
    }
    Log::Info("Controls: restored the defaults");
}

namespace {
template <typename T>
void LoadOne(std::array<Binding, kBindActionCount>& bindings, BindAction a, bool pad,
             T (*fromName)(const std::string&)) {
    const std::string key = ControlBindings::StoreKey(a, pad);
    if (!PlayerPrefs::HasKey(key)) return;
    const std::string name = PlayerPrefs::GetString(key, "");
    const T value = fromName(name);
    // An unknown name leaves the action with what it has at this point, which is its default or a
    // key received in an earlier swap.
    if (value == T::None) {
        Log::Warning("Stored ", key, " \"", name, "\" names no ", pad ? "pad button" : "key",
                     "; keeping ", NameOf(Field(bindings[size_t(a)], value)));
        return;
    }
    const BindOutcome out = Bind(bindings, a, value);
    if (out.result == BindOutcome::Refused)
        Log::Warning("Stored ", key, " \"", name, "\" cannot be used (", out.reason, "); keeping ",
                     NameOf(Field(bindings[size_t(a)], value)));
}
}  // namespace

// Starts from the defaults and lays the stored entries over them. With Pass stored as X and
// Dribble as Z, reading Pass swaps Dribble to Z, and Dribble's own entry then changes nothing.
// Swaps made here are not written back to PlayerPrefs.
void ControlBindings::Load() {
    std::array<Binding, kBindActionCount> loaded{};
    for (int i = 0; i < kBindActionCount; ++i) loaded[size_t(i)] = Default(BindAction(i));
    // In list order: a consistent stored set comes back exactly, since every swap only moves a
    // key to an action whose own stored key is read later.
    for (int i = 0; i < kBindActionCount; ++i) {
        LoadOne<KeyCode>(loaded, BindAction(i), false, &Input::KeyFromName);
        LoadOne<PadButton>(loaded, BindAction(i), true, &Input::PadButtonFromName);
    }
    // Replaced in one step at the end, so the live table does not pass through half-loaded states.
    Current() = loaded;
}

// Labels for display only. Storage and Dump use Input::KeyName, so wording can change here without
// touching saved bindings.
std::string ControlBindings::KeyLabel(KeyCode key) {
    switch (key) {
        case KeyCode::Return:
            return "回车";
        case KeyCode::Escape:
            return "Esc";
        case KeyCode::Space:
            return "空格";
        case KeyCode::Backspace:
            return "退格";
        case KeyCode::LeftShift:
            return "左Shift";
        case KeyCode::RightShift:
            return "右Shift";
        case KeyCode::LeftControl:
            return "左Ctrl";
        case KeyCode::RightControl:
            return "右Ctrl";
        case KeyCode::LeftAlt:
            return "左Alt";
        case KeyCode::RightAlt:
            return "右Alt";
        case KeyCode::UpArrow:
            return "↑";
        case KeyCode::DownArrow:
            return "↓";
        case KeyCode::LeftArrow:
            return "←";
        case KeyCode::RightArrow:
            return "→";
        default:
            return Input::KeyName(key);
    }
}

nlohmann::json ControlBindings::Dump() {
    nlohmann::json j = nlohmann::json::object();
    for (int i = 0; i < kBindActionCount; ++i) {
        const Binding& b = Current()[size_t(i)];
        j[kActions[i].name] = {{"key", Input::KeyName(b.key)},
                               {"pad", Input::PadButtonName(b.pad)}};
    }
    return j;
}

// Gives names such as "Settings.Bind.Pass.Key". They are built from the action's name, not its
// label, so renaming an action in kActions would orphan the player's saved binding.
std::string ControlBindings::StoreKey(BindAction a, bool pad) {
    return std::string("Settings.Bind.") + ActionName(a) + (pad ? ".Pad" : ".Key");
}
