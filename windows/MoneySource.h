#pragma once

#include <array>

namespace game {

// Which balance a money view shows: the template's money balance (which nothing in play changes)
// or the player's gold, which levels pay into and upgrades spend.
enum class MoneySource { TemplateBalance, PlayerGold };
inline constexpr std::array<const char*, 2> kMoneySourceNames{"TemplateBalance", "PlayerGold"};

}  // namespace game
