#pragma once
// Icons of the rich-text sheet (content/icons.json) that the upgrade panel writes into its
// labels with <sprite=N>.
namespace UpgradeIcons {
inline constexpr int Gold = 0;
inline constexpr int RedGem = 4;
inline constexpr int Storage = 160;
inline constexpr int Stopwatch = 161;
inline constexpr int Kitchen = 162;
inline constexpr int Desk = 163;
inline constexpr int Tips = 164;
}  // namespace UpgradeIcons
