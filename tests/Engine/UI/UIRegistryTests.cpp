/*
 * Checks that the UI components can be created by type name and that they expose the field names
 * content relies on. The test registers the engine types, makes each listed component through its
 * factory, and passes a collecting visitor to its Reflect method. The visitor gathers names alone,
 * and the test then looks up each expected name in that set. Renaming a reflected field or
 * dropping a registration therefore fails here.
 */
#include <gtest/gtest.h>

#include <set>

#include "Engine/Content/EngineTypes.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Reflect.h"

using namespace Engine;

namespace {

// Collects the field names a component offers to content.
class NameCollector : public FieldVisitor {
public:
    // A set is enough because order does not matter; a name visited twice leaves one entry, so
    // duplicates go unnoticed.
    std::set<std::string> names;
    // The value references are left unread and unwritten throughout, so collecting cannot alter
    // the component.
    void Visit(const char* n, bool&) override { names.insert(n); }
    void Visit(const char* n, int&) override { names.insert(n); }
    void Visit(const char* n, float&) override { names.insert(n); }
    void Visit(const char* n, double&) override { names.insert(n); }
    void Visit(const char* n, std::string&) override { names.insert(n); }
    void Visit(const char* n, Vector2&) override { names.insert(n); }
    void Visit(const char* n, Vector3&) override { names.insert(n); }
    void Visit(const char* n, Color&) override { names.insert(n); }
    void VisitEnum(const char* n, const std::vector<std::pair<std::string, long long>>&,
                   const std::function<long long()>&, const std::function<void(long long)>&) override {
        names.insert(n);
    }
    // The callback is not invoked, so fields inside a record are not collected; only the record's
    // own name is. Lists behave the same way.
    void VisitRecord(const char* n, const std::function<void(FieldVisitor&)>&) override { names.insert(n); }
    void VisitList(const char* n, const std::function<size_t()>&, const std::function<void(size_t)>&,
                   const std::function<void(size_t, FieldVisitor&)>&) override {
        names.insert(n);
    }
    void VisitObjectRef(const char* n, const std::function<void(GameObject*)>&,
                        const std::function<GameObject*()>&) override {
        names.insert(n);
    }
    void VisitComponentRef(const char* n, const std::string&, const std::function<bool(Component*)>&,
                           const std::function<Component*()>&) override {
        names.insert(n);
    }
    void VisitAssetRef(const char* n, const std::string&, const std::function<bool(const DataAsset*)>&,
                       const std::function<const DataAsset*()>&) override {
        names.insert(n);
    }
    void VisitPrefabRef(const char* n, const std::function<void(const Prefab*)>&,
                        const std::function<const Prefab*()>&) override {
        names.insert(n);
    }
};

// Content builds the interface from these names; a lost registration would fail every scene.
TEST(UIRegistry, EveryCanvasComponentCanBeMadeFromContentWithItsFields) {
    // Lists the names that must be present; a component may offer more without failing, so a new
    // field needs an entry here to be protected.
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected{
        {"Canvas", {"sortOrder"}},
        {"RectTransform", {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"}},
        {"Image",
         {"sprite", "color", "raycastTarget", "imageType", "fillMethod", "fillAmount", "preserveAspect",
          "outlineColor"}},
        {"Text", {"text", "fontSize", "alignment", "wrap", "richText", "outlineThickness", "color"}},
        {"Button", {"interactable", "targetGraphic"}},
        {"Slider", {"minValue", "maxValue", "value", "fillRect", "handleRect", "interactable"}},
        {"Toggle", {"isOn", "graphic"}},
        {"InputField", {"text", "textComponent", "characterLimit"}},
    };
    TypeRegistry types;
    RegisterEngineTypes(types);
    for (const auto& [type, fields] : expected) {
        // Adds the type name to failures inside this pass, since the checks below do not mention
        // it.
        SCOPED_TRACE(type);
        const auto* factory = types.FindComponent(type);
        // A missing type ends the whole test, so the types after it in the table are not checked
        // in that run.
        ASSERT_NE(factory, nullptr);
        auto component = (*factory)();
        NameCollector collector;
        // Reflect runs on the component straight from the factory, before this test attaches it to
        // any object.
        component->Reflect(collector);
        for (const auto& f : fields) EXPECT_TRUE(collector.names.contains(f)) << f;
    }
}

}  // namespace
