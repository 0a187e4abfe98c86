#pragma once
#include <string>
#include <vector>

#include "Engine/Core/Reflect.h"
#include "Items/EItemType.h"
#include "Items/EStageMaterialType.h"
#include "Managers/ECurrencyType.h"

// Sprite names of one kind of goods on a stage.
struct ItemSprite {
    EItemType ItemType = EItemType::Material;
    EStageMaterialType stageMaterialType = EStageMaterialType::Apple;
    std::vector<std::string> Sprite;

    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "ItemType", ItemType);
        Engine::Field(v, "stageMaterialType", stageMaterialType);
        Engine::Field(v, "Sprite", Sprite);
    }
};

// The sprite name of one currency.
struct CurrencySptite {
    ECurrencyType CurrencyType = ECurrencyType::Money;
    std::string Sprite;

    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "CurrencyType", CurrencyType);
        Engine::Field(v, "Sprite", Sprite);
    }
};

class ItemDataSO : public Engine::DataAsset {
public:
    const Engine::Prefab* Template = nullptr;  // "template" in content
    std::vector<ItemSprite> ItemSprites;
    std::vector<CurrencySptite> CurrencySptites;
    float BaseMovementSpeed = 0.f;

    void Reflect(Engine::FieldVisitor& v) override {
        Engine::Field(v, "template", Template);
        Engine::Field(v, "ItemSprites", ItemSprites);
        Engine::Field(v, "CurrencySptites", CurrencySptites);
        Engine::Field(v, "BaseMovementSpeed", BaseMovementSpeed, Engine::Above(0));  // 0 would never land
    }
    // Every sprite named is in the catalog; a material's list holds entry 0 (never drawn) and
    // at least one variant, a product's list its one sprite.
    void CheckContent(const Engine::Catalogs& catalogs, std::vector<std::string>& problems) const override;
};
