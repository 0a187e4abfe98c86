#pragma once
// The diamonds on the main panel are a button: a tap opens the gem exchange.
#include "UI/Exchange/UI_Panel_GemExchange.h"
#include "UI/OpenPanelButton.h"

class GemExchangeButton final : public OpenPanelButton<UI_Panel_GemExchange> {};
