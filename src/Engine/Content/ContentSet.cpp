#include "Engine/Content/ContentSet.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "Engine/Content/ContentSections.h"
#include "Engine/Content/JsonValues.h"
#include "Engine/Content/ObjectBuilder.h"
#include "Engine/Content/TemplateValidator.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"

namespace Engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
bool ReadText(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return false;
    out = s.str();
    return true;
}

// Line and column (from 1) of a byte offset, for JSON syntax errors.
std::pair<size_t, size_t> LineColumn(const std::string& text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else
            ++column;
    }
    return {line, column};
}

std::string Folder(const std::string& relative) {
    auto slash = relative.find('/');
    return slash == std::string::npos ? "" : relative.substr(0, slash);
}
}  // namespace

// --- ContentTemplate ----------------------------------------------------------------------

ContentTemplate::ContentTemplate(const ContentSet& set, std::string file, ObjectNode root)
    : Prefab(root.name), _set(set), _file(std::move(file)), _root(std::move(root)) {}

GameObject* ContentTemplate::Build(SceneManager& scenes, Transform* parent) const {
    if (_broken) {
        Log::Error("Template " + Name() + " has content errors (" + _file + "); not built");
        return nullptr;
    }
    ObjectBuilder builder(_set, scenes);
    GameObject* go = builder.BuildTemplate(*this, parent);
    for (const auto& e : builder.Errors()) Log::Error(e);
    return go;
}

// --- ContentSet ---------------------------------------------------------------------------

ContentSet::~ContentSet() = default;

// The game turns each table into a data asset of its own type (named like the table), so
// fields can refer to tables by name.
void ContentSet::MakeTableAssets() {
    const auto& maker = _types.TableAssets();
    if (!maker) return;
    for (const auto& [name, table] : _tables) {
        if (_assets.count(name)) continue;  // a data asset of that name wins; it is the authored one
        if (auto asset = maker(name, table)) {
            asset->SetName(name);
            _assets[name] = std::move(asset);
        }
    }
}

const std::vector<std::string>& ContentSet::Load(const std::string& dir) {
    _loaded = true;
    fs::path root(dir);
    std::string shownRoot = root.lexically_normal().generic_string();
    while (shownRoot.size() > 1 && shownRoot.back() == '/') shownRoot.pop_back();
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        Error(shownRoot + ": content folder not found or not a folder");
        return _errors;
    }
    std::vector<std::string> files;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), root, ec).generic_string());
    if (ec) Error(shownRoot + ": cannot list the content folder: " + ec.message());
    std::sort(files.begin(), files.end());

    for (const auto& rel : files) LoadFile(rel, shownRoot + "/" + rel);

    // Other systems' files first: they define what the rest refers to (layer names).
    for (const auto& section : _types.Sections())
        for (const auto& [rel, doc] : _documents)
            if (ContentSections::Matches(section.pattern, rel)) {
                std::vector<std::string> lines;
                section.loader(doc, SectionFile{rel, _catalogs}, lines);
                for (auto& l : lines) Error(_shownNames[rel] + ": " + l);
            }
    for (const auto& [rel, doc] : _documents) {
        const std::string stem = fs::path(rel).stem().string();
        const std::string folder = Folder(rel);
        if (folder == "data")
            LoadDataAsset(rel, _shownNames[rel], doc);
        else if (folder == "templates")
            LoadTemplate(_shownNames[rel], doc, stem);
        else if (folder == "scenes")
            LoadScene(_shownNames[rel], doc, stem);
    }

    // Everything is known now, so references may point forward.
    MakeTableAssets();
    ResolveAssetRefs();
    CheckPlacementLoops();
    for (const auto& [name, t] : _templates) TemplateValidator(*this, t->_file, _errors).CheckTemplate(t->_root);
    for (const auto& s : _scenes) TemplateValidator(*this, s->file, _errors).CheckScene(s->objects);

    // No half-built stage: a template or scene with any error refuses to build.
    std::set<std::string> brokenFiles;
    for (const auto& e : _errors) brokenFiles.insert(e.substr(0, e.find(": ")));
    for (auto& [name, t] : _templates) t->_broken = brokenFiles.count(t->_file) > 0;
    for (auto& s : _scenes) s->broken = brokenFiles.count(s->file) > 0;
    return _errors;
}

void ContentSet::LoadFile(const std::string& rel, const std::string& shown) {
    const std::string ext = fs::path(rel).extension().string();
    if (ext != ".json" && ext != ".csv") return;  // README and friends
    _shownNames[rel] = shown;
    std::string text;
    if (!ReadText(fs::path(shown), text)) {
        Error(shown + ": cannot read the file");
        return;
    }
    if (ext == ".csv") {
        if (Folder(rel) != "tables") return;
        std::vector<std::string> lines;
        CsvTable table = ParseCsv(text, lines);
        for (auto& l : lines) Error(shown + ": " + l);
        _tables[fs::path(rel).stem().string()] = std::move(table);
        return;
    }
    try {
        _documents[rel] = json::parse(text);
    } catch (const json::parse_error& e) {
        auto [line, column] = LineColumn(text, e.byte == 0 ? 0 : e.byte - 1);
        std::string what = e.what();
        if (auto p = what.find(": "); p != std::string::npos) what = what.substr(p + 2);
        Error(shown + ": invalid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
              what);
    }
}

void ContentSet::LoadDataAsset(const std::string& rel, const std::string& shown, const json& doc) {
    if (!doc.is_object()) return Error(shown + ": " + JsonValues::Mismatch("/", "an object", doc));
    for (const auto& [key, value] : doc.items())
        if (key != "type" && key != "name" && key != "fields") Error(shown + ": /" + key + ": unknown field");
    auto type = doc.find("type");
    if (type == doc.end() || !type->is_string())
        return Error(shown + ": " +
                     JsonValues::Mismatch("/type", "a data asset type", type == doc.end() ? json() : *type));
    const auto* factory = _types.FindDataAsset(type->get<std::string>());
    if (!factory) return Error(shown + ": /type: unknown data asset type \"" + type->get<std::string>() + "\"");
    std::string name = fs::path(rel).stem().string();
    if (auto n = doc.find("name"); n != doc.end() && !JsonValues::ReadString(*n, name))
        Error(shown + ": " + JsonValues::Mismatch("/name", "a string", *n));
    if (_assets.count(name))
        return Error(shown + ": /name: a data asset named \"" + name + "\" already exists in " + _assetFiles[name]);
    std::unique_ptr<DataAsset> asset = (*factory)();
    asset->SetName(name);
    JsonFieldReader reader(shown, _errors);
    static const json empty = json::object();
    auto fields = doc.find("fields");
    reader.Read(fields == doc.end() ? empty : *fields, "/fields", *asset);
    _assetRefs.emplace_back(shown, std::move(reader.Refs()));
    _assetFiles[name] = shown;
    _assets[name] = std::move(asset);
}

void ContentSet::LoadTemplate(const std::string& shown, const json& doc, const std::string& stem) {
    ObjectNode root = ParseObjectNode(doc, "", shown, _errors);
    if (root.name.empty()) root.name = stem;
    if (_templates.count(root.name))
        return Error(shown + ": /name: a template named \"" + root.name + "\" already exists in " +
                     _templates[root.name]->_file);
    std::string name = root.name;
    _templates[name] = std::make_unique<ContentTemplate>(*this, shown, std::move(root));
}

void ContentSet::LoadScene(const std::string& shown, const json& doc, const std::string& stem) {
    if (!doc.is_object()) return Error(shown + ": " + JsonValues::Mismatch("/", "an object", doc));
    auto scene = std::make_unique<ContentScene>();
    scene->file = shown;
    scene->name = stem;
    for (const auto& [key, value] : doc.items())
        if (key != "name" && key != "buildIndex" && key != "objects") Error(shown + ": /" + key + ": unknown field");
    if (auto n = doc.find("name"); n != doc.end() && !JsonValues::ReadString(*n, scene->name))
        Error(shown + ": " + JsonValues::Mismatch("/name", "a string", *n));
    auto index = doc.find("buildIndex");
    if (index == doc.end() || !JsonValues::ReadInt(*index, scene->buildIndex) || scene->buildIndex < 0)
        Error(shown + ": " +
              JsonValues::Mismatch("/buildIndex", "a build index (0 or more)", index == doc.end() ? json() : *index));
    for (const auto& other : _scenes)
        if (scene->buildIndex >= 0 && other->buildIndex == scene->buildIndex)
            Error(shown + ": /buildIndex: build index " + std::to_string(scene->buildIndex) + " is already used by " +
                  other->file);
    if (auto objects = doc.find("objects"); objects != doc.end()) {
        if (!objects->is_array()) {
            Error(shown + ": " + JsonValues::Mismatch("/objects", "a list of objects", *objects));
        } else {
            for (size_t i = 0; i < objects->size(); ++i) {
                const json& o = (*objects)[i];
                std::string label = std::to_string(i);
                if (o.is_object() && o.contains("name") && o["name"].is_string())
                    label = o["name"].get<std::string>();
                else if (o.is_object() && o.contains("template") && o["template"].is_string())
                    label = o["template"].get<std::string>();
                scene->objects.push_back(ParseObjectNode(o, "/objects/" + label, shown, _errors));
                if (scene->objects.back().name.empty()) scene->objects.back().name = label;
            }
        }
    }
    _scenes.push_back(std::move(scene));
}

void ContentSet::ResolveAssetRefs() {
    for (auto& [file, refs] : _assetRefs)
        for (auto& ref : refs) {
            if (ref.kind == ContentRef::Kind::Object || ref.kind == ContentRef::Kind::Component) {
                Error(file + ": " + ref.jsonPath + ": a data asset cannot refer to scene objects");
                continue;
            }
            std::string error;
            if (!ResolveNamedRef(*this, ref, error)) Error(file + ": " + error);
        }
    _assetRefs.clear();
}

namespace {
void CollectPlacements(const ObjectNode& n, std::vector<const ObjectNode*>& out) {
    if (n.IsPlacement()) out.push_back(&n);
    for (const auto& c : n.children) CollectPlacements(c, out);
}
}  // namespace

void ContentSet::CheckPlacementLoops() {
    // Depth-first over "template A places template B"; a path back to a template on the
    // stack would build forever.
    std::function<bool(const ContentTemplate&, std::vector<std::string>&)> visit =
        [&](const ContentTemplate& t, std::vector<std::string>& stack) -> bool {
        std::vector<const ObjectNode*> placements;
        CollectPlacements(t._root, placements);
        for (const ObjectNode* p : placements) {
            if (std::find(stack.begin(), stack.end(), p->templateName) != stack.end()) {
                std::string chain;
                for (const auto& s : stack) chain += s + " -> ";
                Error(t._file + ": " + p->path + "/template: template placements loop: " + chain + p->templateName);
                return true;
            }
            const ContentTemplate* inner = FindContentTemplate(p->templateName);
            if (!inner) continue;
            stack.push_back(p->templateName);
            bool loop = visit(*inner, stack);
            stack.pop_back();
            if (loop) return true;
        }
        return false;
    };
    for (const auto& [name, t] : _templates) {
        std::vector<std::string> stack{name};
        visit(*t, stack);
    }
}

const Prefab* ContentSet::FindTemplate(const std::string& name) const { return FindContentTemplate(name); }

const ContentTemplate* ContentSet::FindContentTemplate(const std::string& name) const {
    auto it = _templates.find(name);
    return it == _templates.end() ? nullptr : it->second.get();
}

const DataAsset* ContentSet::FindAsset(const std::string& name) const {
    auto it = _assets.find(name);
    return it == _assets.end() ? nullptr : it->second.get();
}

const CsvTable* ContentSet::FindTable(const std::string& name) const {
    auto it = _tables.find(name);
    return it == _tables.end() ? nullptr : &it->second;
}

const json* ContentSet::FindDocument(const std::string& relativePath) const {
    auto it = _documents.find(relativePath);
    return it == _documents.end() ? nullptr : &it->second;
}

std::vector<std::string> ContentSet::TemplateNames() const {
    std::vector<std::string> out;
    for (const auto& [name, t] : _templates) out.push_back(name);
    return out;
}

void ContentSet::BuildScene(const ContentScene& scene, SceneManager& scenes) const {
    if (scene.broken) {
        Log::Error("Scene " + scene.name + " has content errors (" + scene.file + "); not built");
        return;
    }
    ObjectBuilder builder(*this, scenes);
    builder.BuildScene(scene.objects, scene.file);
    for (const auto& e : builder.Errors()) Log::Error(e);
}

void ContentSet::RegisterScenes(SceneManager& scenes) const {
    for (const auto& s : _scenes) {
        if (s->buildIndex < 0) continue;
        const ContentScene* scene = s.get();
        scenes.RegisterScene(s->buildIndex, s->name, [this, scene](SceneManager& m) { BuildScene(*scene, m); });
    }
}

}  // namespace Engine
