/*
 * Keeps the player's bag in the save record, turns landed coins into gold and mirrors the bag in
 * the interface. Goods that land are added to the book, and both view models are then refreshed by
 * hand, as they are after a removal or a replaced book. Each tick first measures how long the
 * player has stood still and then runs the shared creature tick. That standing time decides
 * whether an unlock pad may be paid.
 */
#include "Buildings/Inventories/PlayerInventoryModule.h"

#include "Buildings/Trade/IPlayerTradeZone.h"
#include "Buildings/Unlock/UnlockZoneModule.h"
#include "Engine/Core/Enum.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Items/IItem.h"
#include "Managers/CurrencyManager.h"
#include "Managers/VolatileDataManager.h"
#include "UI/InventoryPanels/CurrentInventoryCountView.h"
#include "UI/InventoryPanels/InventoryView.h"
#include "UI/MusicManager.h"
#include "UI/TutorialReports.h"
#include "UI/UIManager.h"
#include "UI/UI_Panel_Main.h"

using UI::InventoryPanels::CurrentInventoryCountModel;
using UI::InventoryPanels::CurrentInventoryCountView;
using UI::InventoryPanels::InventoryModel;
using UI::InventoryPanels::InventoryView;

namespace {
// The sound list's "the player receives an item".
constexpr int ReceiveItemClip = 36;
}  // namespace

PlayerInventoryModule::PlayerInventoryModule(Engine::Transform* senderTransform, Engine::Transform* receiverTransfrom,
                                             const IInventoryProperty* inventoryProperty, IItemFactory* itemFactory,
                                             ECreatureType creatureType,
                                             CurrentInventoryCountView* currentInventoryCountView)
    : CreatureInventoryModule(inventoryProperty),
      _senderTransform(senderTransform),
      _receiverTransform(receiverTransfrom),
      _itemFactory(itemFactory),
      _creatureType(creatureType),
      _bookName(Engine::EnumToString(creatureType)),
      _inventoryModel(std::make_unique<InventoryModel>()),
      _inventoryViewModel(std::make_unique<UI::InventoryPanels::InventoryViewModel>(*_inventoryModel)),
      _currentInventoryCountModel(std::make_unique<CurrentInventoryCountModel>()),
      _currentInventoryCountViewModel(
          std::make_unique<UI::InventoryPanels::CurrentInventoryCountViewModel>(*_currentInventoryCountModel)) {
    // Either view may be absent; the view models exist all the same, so later updates need no
    // check for a view.
    if (InventoryView* view = MainPanelInventoryView()) view->BindViewModel(_inventoryViewModel.get());
    if (currentInventoryCountView) currentInventoryCountView->BindViewModel(_currentInventoryCountViewModel.get());
}

PlayerInventoryModule::~PlayerInventoryModule() = default;

InventoryView* PlayerInventoryModule::MainPanelInventoryView() {
    // A scene without an interface root gets none made up for it.
    if (!Engine::SceneManager::CurrentOrNull() || !Engine::FindObjectOfType<UIManager>()) return nullptr;
    const UI_Panel_Main* panel = UIManager::Instance()->UI_Panel_Main();
    return panel ? panel->InventoryView.Get() : nullptr;
}

InventoryModule::ItemBook& PlayerInventoryModule::Inventory() {
    return StoredBook(&SaveRecord::CreatureItems, _bookName);
}
const InventoryModule::ItemBook& PlayerInventoryModule::Inventory() const {
    return StoredBook(&SaveRecord::CreatureItems, _bookName);
}
// Replacing the stored book raises no count change, so the views are refreshed here.
void PlayerInventoryModule::SetInventory(ItemBook inventory) {
    ReplaceStoredBook(&SaveRecord::CreatureItems, _bookName, std::move(inventory));
    UpdateInventoryViewModel();
    UpdateCurrentInventoryCountViewModel();
}

// Unlike an NPC's bag, the book is not cleared: it belongs to the save, and only the views need to
// catch up with it.
void PlayerInventoryModule::Initialize() {
    UpdateInventoryViewModel();
    UpdateCurrentInventoryCountViewModel();
}

// The views are refreshed even when the key was not in the book, which only writes the same
// numbers again.
void PlayerInventoryModule::RemoveItem(const std::string& itemKey) {
    CreatureInventoryModule::RemoveItem(itemKey);
    UpdateInventoryViewModel();
    UpdateCurrentInventoryCountViewModel();
}

void PlayerInventoryModule::Tick() {
    const float dt = Engine::Time::DeltaTime();
    if (const Engine::Transform* at = SenderTransform()) {
        const Engine::Vector3 position = at->Position();
        // The allowed distance grows with the frame time, so the test is one of speed and not of
        // frame rate. The first sighting has no earlier position to compare with and counts as
        // moving.
        const bool still = _seen && Engine::Vector2::Distance(Engine::Vector2(position), Engine::Vector2(_lastPosition)) <=
                                        StillSpeed * dt;
        // Ten still frames of 0.02 seconds add up to 0.2; a single moving frame starts again from
        // 0.
        _stillSeconds = still ? _stillSeconds + dt : 0.f;
        _lastPosition = position;
        _seen = true;
    }
    // Runs after the measurement, so a payment check made during the shared tick sees this frame's
    // standing time.
    CreatureInventoryModule::Tick();
}

// Zones that are not unlock pads are not held back. A pad must be on offer and the player must
// have stood long enough; the small tolerance absorbs rounding in the summed frame times, so a
// wait of 0.5 is met at 0.4999995.
bool PlayerInventoryModule::MayPayInto(ITradeZone* zone) const {
    const UnlockZoneModule* pad = UnlockZoneModule::OfPad(zone);
    if (!pad) return true;
    return pad->OnOffer() && _stillSeconds + 1e-6f >= pad->standBeforePaying;
}

bool PlayerInventoryModule::AdmitsInput(ITradeZone* zone) const {
    const auto* playerZone = dynamic_cast<const IPlayerTradeZone*>(zone);
    // The zone must be a player zone as well as admit the player; a null zone fails the cast and
    // is refused.
    return playerZone && playerZone->CheckInputAccessorPlayer();
}

bool PlayerInventoryModule::AdmitsOutput(ITradeZone* zone) const {
    const auto* playerZone = dynamic_cast<const IPlayerTradeZone*>(zone);
    return playerZone && playerZone->CheckOutputAccessorPlayer();
}

// Names the same shelf and key that Inventory uses, so goods a save books while they fly end up in
// the book they would have landed in.
std::optional<SavedBookPlace> PlayerInventoryModule::SavedBook() const {
    return SavedBookPlace::Shelf(&SaveRecord::CreatureItems, _bookName);
}

std::optional<SavedBookPlace> PlayerInventoryModule::PlaceOnTheWay(const std::string& inputItemKey,
                                                                   const std::optional<SavedBookPlace>& giver) const {
    // Matches OnItemReceived, which turns landed coins into gold, so a save made during the flight
    // credits the same currency. Other currencies fall through to the base, which gives no place
    // for them.
    if (inputItemKey == MoneyKey()) return SavedBookPlace::Gold();
    return CreatureInventoryModule::PlaceOnTheWay(inputItemKey, giver);
}

// Goods go into the book and coins into gold. A currency other than the stage's coins is booked
// nowhere here, yet its item is still given back and the sound still plays.
void PlayerInventoryModule::OnItemReceived(const std::string& inputItemKey, IItem* item) {
    if (!IsCurrencyKey(inputItemKey)) {
        AddItem(inputItemKey, item->Count());
        UpdateInventoryViewModel();
        UpdateCurrentInventoryCountViewModel();
        Engine::Log::Debug("获取物品" + inputItemKey);
        if (inputItemKey == "ProductA_A")
            TutorialReports::ComplateThing(TutorialProcessState::UnlockFirstProduct, inputItemKey);
    } else if (inputItemKey == MoneyKey()) {
        // Coins on the stage are the player's gold.
        CurrencyManager::Instance().AddCurrency(ECurrencyType::Gold, item->Count());
        VolatileDataManager::Instance().Counters.goldCollected += item->Count();
    }
    // Comes after the last read of the item's count, because the factory may reuse the item once
    // it has it back.
    if (IItemFactory* factory = ItemFactory()) factory->ReturnItem(item);
    if (MusicManager* music = MusicManager::Instance()) music->PlayAudio(music->Clip(ReceiveItemClip));
}

void PlayerInventoryModule::UpdateInventoryViewModel() {
    // A bag with no book yet shows zeros rather than what an earlier bag left on the row.
    const ItemBook& book = Inventory();
    const auto count = [&book](const char* key) {
        const auto entry = book.find(key);
        return entry == book.end() ? 0 : entry->second;
    };
    // The values go by position, so this order has to match the parameters of UpdateValues. Goods
    // not listed here do not show on the row.
    _inventoryViewModel->UpdateValues(count("Material_A"), count("Material_B"), count("Material_C"),
                                      count("ProductA_A"), count("ProductB_B"), count("ProductC_C"),
                                      count("ProductB_A"));
}

// The size sums the whole book, so goods without a place on the row still count: 2 of Material_A
// and 1 of an unlisted key show as 3.
void PlayerInventoryModule::UpdateCurrentInventoryCountViewModel() {
    // The capacity is the player's stats' bag size, the same value the data asset gives.
    _currentInventoryCountViewModel->UpdateValues(CurrentInventorySize(), MaxInventorySize());
}
