// The effect clips and the music are read from content/sounds.json when the content set
// loads, into the set's bank, which the game's sound player reads (each clip is synthesised
// when it is first played).
#include "Engine/Audio/SoundBank.h"
#include "Engine/Content/ContentSections.h"
#include "Engine/Content/SectionErrors.h"
#include "Engine/Core/TypeSlots.h"
#include "Engine/Core/World.h"

namespace Engine {

void SoundBank::LoadSection(const nlohmann::json& doc, const SectionFile& file, std::vector<std::string>& errors) {
    std::vector<std::string> lines;
    SoundBank bank;
    bank.Load(doc, "", lines);
    AppendWithoutEmptyFilePrefix(lines, errors);
    file.catalogs.Get<SoundBank>() = std::move(bank);
}

SoundBank& SoundBank::Default() { return World::Current().Catalogs().Get<SoundBank>(); }

}  // namespace Engine
