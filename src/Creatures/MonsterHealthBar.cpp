/*
 * Shows a health share on a WorldBar for a limited time; Awake must find that bar before Show has
 * any effect.
 */
#include "Creatures/MonsterHealthBar.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/WorldBar.h"

void MonsterHealthBar::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "showSeconds", showSeconds, Engine::AtLeast(0));
}

void MonsterHealthBar::Awake() {
    _bar = GetComponent<Engine::WorldBar>();
    Hide();
}

void MonsterHealthBar::Show(int current, int maximum) {
    Engine::WorldBar* bar = _bar.Get();
    if (!bar) return;
    // The casts keep the fraction: 3 of 4 gives 0.75, not 0. A maximum of 0 gives an empty bar.
    bar->SetFill(maximum > 0 ? static_cast<float>(current) / static_cast<float>(maximum) : 0.f);
    bar->SetEnabled(true);
    // With a wait of 2, a second hit after 1.5 seconds keeps it up until about 3.5.
    _shownFor = 0.f;
}

void MonsterHealthBar::Hide() {
    if (Engine::WorldBar* bar = _bar.Get()) bar->SetEnabled(false);
}

bool MonsterHealthBar::IsShown() const {
    const Engine::WorldBar* bar = _bar.Get();
    return bar && bar->Enabled();
}

float MonsterHealthBar::Fill() const {
    const Engine::WorldBar* bar = _bar.Get();
    return bar ? bar->Fill() : 0.f;
}

void MonsterHealthBar::Update() {
    if (!IsShown()) return;
    _shownFor += Engine::Time::DeltaTime();
    if (_shownFor >= showSeconds) Hide();
}
