#pragma once
// The settings button on the main panel: a tap opens the settings panel.
#include "UI/OpenPanelButton.h"
#include "UI/Settings/UI_Panel_Settings.h"

class SettingsButton final : public OpenPanelButton<UI_Panel_Settings> {};
