/*
 * Turns the live guests, the guest pool and the management desk into JSON values for the state
 * dump. GuestsDump takes its guests from the village controller's list when there is a controller
 * and from a scene search otherwise, then has GuestDump fill in the fields of each. The public
 * functions look their objects up anew on each call and keep nothing between calls.
 */
#include "App/GuestDump.h"

#include <string>

#include "Buildings/Inventories/InventoryModule.h"
#include "Buildings/Inventories/ManagementDeskInventoryModule.h"
#include "Buildings/ManagementDesk.h"
#include "Buildings/Payment/ManagementDeskPaymentModule.h"
#include "Creatures/Guest.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Stages/VillageZoneController.h"

namespace App {

namespace {
nlohmann::json XY(Engine::Vector3 v) { return nlohmann::json::array({v.x, v.y}); }

nlohmann::json GuestDump(const Guest& guest) {
    nlohmann::json g;
    g["position"] = XY(guest.Transform()->Position());
    g["state"] = std::string(guest.StateName());
    // Made an array up front, so a guest without destinations gives [] and not null.
    nlohmann::json route = nlohmann::json::array();
    for (const auto& stop : guest.Destinations()) route.push_back(stop.Key);
    g["route"] = std::move(route);
    nlohmann::json carried = nlohmann::json::object();
    if (const GuestInventoryModule* bag = guest.InventoryModule())
        for (const auto& [key, count] : bag->Inventory()) carried[key] = count;
    g["carried"] = std::move(carried);
    g["waiting"] = guest.WaitedSeconds();
    return g;
}
}  // namespace

nlohmann::json GuestsDump(Engine::SceneManager& scenes) {
    nlohmann::json out = nlohmann::json::array();
    if (const auto* village = scenes.FindObjectOfType<VillageZoneController>()) {
        // The cast gives null for an empty reference and for a creature that is not a Guest, and
        // both are left out.
        for (const auto& ref : village->CurrentSpawnedGuests())
            if (const auto* guest = dynamic_cast<const Guest*>(ref.Get())) out.push_back(GuestDump(*guest));
        return out;
    }
    for (const Guest* guest : scenes.FindObjectsOfType<Guest>()) out.push_back(GuestDump(*guest));
    return out;
}

nlohmann::json GuestPoolDump(Engine::SceneManager& scenes) {
    int pooled = 0, lent = 0;
    // The guest object's own active flag picks the counter: three inactive and two active guests
    // give pooled 3, lent 2.
    for (const Guest* guest : scenes.FindObjectsOfType<Guest>(true)) ++(guest->GameObject()->ActiveSelf() ? lent : pooled);
    return {{"pooled", pooled}, {"lent", lent}};
}

nlohmann::json DeskDump(Engine::SceneManager& scenes) {
    const auto* desk = scenes.FindObjectOfType<ManagementDesk>();
    if (!desk) return nullptr;
    const ManagementDeskPaymentModule* payment = desk->PaymentModule();
    const ManagementDeskInventoryModule* pile = desk->Inventory();
    // A desk without one of the modules still reports both keys, with 0 for the missing part.
    return {{"queue", payment ? payment->LineLength() : 0},
            {"money", pile ? pile->GetItemCount(InventoryModule::MoneyKey()) : 0}};
}

}  // namespace App
