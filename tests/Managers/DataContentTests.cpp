/*
 * Compares each JSON file in the data folder with the type it names. A fresh object of that type
 * is reflected into FieldNames, which gathers field names and ignores values, and the result is
 * set against the keys the file writes. A field added to a type thus fails here until its data
 * files carry it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "Engine/Core/Reflect.h"
#include "Support/ContentTypes.h"

namespace {

// Collects the names of a type's top-level fields.
class FieldNames : public Engine::FieldVisitor {
public:
    // The visitor records a name for each kind of field and never calls the accessors it is
    // handed. Records and lists count as one name, so what is nested inside them is not compared.
    std::set<std::string> names;
    void Visit(const char* n, bool&) override { names.insert(n); }
    void Visit(const char* n, int&) override { names.insert(n); }
    void Visit(const char* n, float&) override { names.insert(n); }
    void Visit(const char* n, double&) override { names.insert(n); }
    void Visit(const char* n, std::string&) override { names.insert(n); }
    void Visit(const char* n, Engine::Vector2&) override { names.insert(n); }
    void Visit(const char* n, Engine::Vector3&) override { names.insert(n); }
    void Visit(const char* n, Engine::Color&) override { names.insert(n); }
    void VisitEnum(const char* n, const std::vector<std::pair<std::string, long long>>&,
                   const std::function<long long()>&, const std::function<void(long long)>&) override {
        names.insert(n);
    }
    void VisitRecord(const char* n, const std::function<void(FieldVisitor&)>&) override { names.insert(n); }
    void VisitList(const char* n, const std::function<size_t()>&, const std::function<void(size_t)>&,
                   const std::function<void(size_t, FieldVisitor&)>&) override {
        names.insert(n);
    }
    void VisitObjectRef(const char* n, const std::function<void(Engine::GameObject*)>&,
                        const std::function<Engine::GameObject*()>&) override {
        names.insert(n);
    }
    void VisitComponentRef(const char* n, const std::string&, const std::function<bool(Engine::Component*)>&,
                           const std::function<Engine::Component*()>&) override {
        names.insert(n);
    }
    void VisitAssetRef(const char* n, const std::string&, const std::function<bool(const Engine::DataAsset*)>&,
                       const std::function<const Engine::DataAsset*()>&) override {
        names.insert(n);
    }
    void VisitPrefabRef(const char* n, const std::function<void(const Engine::Prefab*)>&,
                        const std::function<const Engine::Prefab*()>&) override {
        names.insert(n);
    }
};

// Every data file names a registered type and sets every field that type has, and no other.
TEST(DataContentTest, EveryDataFileMatchesItsType) {
    const auto folder = std::filesystem::path(CANNERY_SOURCE_DIR) / "content" / "data";
    // Fatal, because the directory iterator would throw on a missing folder.
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    int files = 0;
    // Does not descend into subfolders, so a data file placed in one is not compared.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path());
        const auto root = nlohmann::json::parse(in);
        // The asset's name must equal the file name without its extension: a file Foo.json has to
        // say "Foo".
        EXPECT_EQ(root.at("name").get<std::string>(), entry.path().stem().string());
        const auto* factory = TestSupport::GameContentTypes().FindDataAsset(root.at("type").get<std::string>());
        // An unregistered type ends the whole test, so files that come later in the iteration are
        // not looked at until it is fixed.
        ASSERT_NE(factory, nullptr) << root.at("type");
        // The object is made just to be asked for its fields. The file's values are not loaded
        // into it, so a value of the wrong kind does not show here.
        auto asset = (*factory)();
        FieldNames fields;
        asset->Reflect(fields);
        std::set<std::string> written;
        for (const auto& [k, v] : root.at("fields").items()) written.insert(k);
        // Comparing sets catches both directions: a field the file leaves out and a key the type
        // does not know.
        EXPECT_EQ(written, fields.names);
    }
    // Without this, a folder holding no JSON files would pass with nothing compared.
    EXPECT_GT(files, 0);
}

}  // namespace
