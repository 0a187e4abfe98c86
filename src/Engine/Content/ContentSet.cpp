/*
 * Loads a content folder into documents, tables, data assets, templates and scenes, then checks
 * them against each other and builds objects from them on request. Loading runs in passes: read
 * and parse the files, run the section loaders, parse the folders data, templates and scenes, then
 * resolve references and validate. Problems collect in _errors as lines that start with the shown
 * file name, and that prefix later decides which templates and scenes are marked broken. A broken
 * one stays in the set but refuses to build.
 */
#include "Engine/Content/ContentSet.h"

#include <algorithm>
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
// Binary mode keeps the bytes as they are. An empty file succeeds with empty text: copying nothing
// sets the fail flag on s, while only the input stream is checked. On failure out is left
// untouched.
bool ReadText(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return false;
    out = s.str();
    return true;
}

// First folder of a relative path: "templates/enemies/bat.json" gives "templates", a file at the
// top gives an empty string. Subfolders therefore load like their parent.
std::string Folder(const std::string& relative) {
    auto slash = relative.find('/');
    return slash == std::string::npos ? "" : relative.substr(0, slash);
}
}  // namespace

// --- ContentTemplate ----------------------------------------------------------------------

ContentTemplate::ContentTemplate(const ContentSet& set, std::string file, ObjectNode root)
    : Prefab(root.name), _set(set), _file(std::move(file)), _root(std::move(root)) {}

// Returns null for a template marked broken, so callers must expect it. Problems met while
// building are logged, and the builder's result is returned all the same.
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
    // Runs after the data folder is loaded, so authored assets are already in place to win, and
    // before references are resolved, so those can name a table. A null from the maker just leaves
    // that table without an asset.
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
    // Lines are flattened only after LoadAll is done, because it compares their file prefixes with
    // the unflattened names.
    LoadAll(dir);
    // Names and keys come from the files and may hold line breaks; each problem stays one line.
    for (std::string& line : _errors) line = JsonValues::OneLine(line);
    return _errors;
}

void ContentSet::LoadAll(const std::string& dir) {
    _loaded = true;
    fs::path root(dir);
    std::string shownRoot = root.lexically_normal().generic_string();
    while (shownRoot.size() > 1 && shownRoot.back() == '/') shownRoot.pop_back();
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        Error(shownRoot + ": content folder not found or not a folder");
        return;
    }
    // Paths are stored relative and with forward slashes, the form that Folder and the section
    // patterns expect.
    std::vector<std::string> files;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), root, ec).generic_string());
    if (ec) Error(shownRoot + ": cannot list the content folder: " + ec.message());
    // The order in which a folder is listed differs between systems; sorting makes the files load
    // in the same order everywhere.
    std::sort(files.begin(), files.end());

    for (const auto& rel : files) LoadFile(rel, shownRoot + "/" + rel);

    // A required section that is missing or unreadable would turn every later check of the
    // templates and scenes into an echo of it; its own line (or its parse error) is the whole
    // report. A folder with neither (the bare folder some tools run on) leans on nothing.
    const bool hasObjects = std::any_of(_shownNames.begin(), _shownNames.end(), [](const auto& entry) {
        const std::string folder = Folder(entry.first);
        return folder == "templates" || folder == "scenes";
    });
    bool sectionMissing = false;
    for (const auto& section : _types.Sections()) {
        if (!section.required || !hasObjects) continue;
        bool seen = false, parsed = false;
        for (const auto& [rel, shown] : _shownNames)
            if (ContentSections::Matches(section.pattern, rel)) {
                seen = true;
                // A file that was found but not parsed has its own error from LoadFile, so only a
                // file that was never seen gets a line below. With a wildcard pattern, one parsed
                // match is enough.
                parsed = parsed || _documents.count(rel) > 0;
            }
        if (!seen) Error(shownRoot + "/" + section.pattern + ": missing; every content folder needs this file");
        sectionMissing = sectionMissing || !parsed;
    }
    // Leaves before any template or scene is created, so the set holds none to build.
    if (sectionMissing) return;

    // Other systems' files first: they define what the rest refers to (layer names).
    for (const auto& section : _types.Sections())
        for (const auto& entry : _documents) {
            // Named, not bound: clang 14 lambdas cannot capture structured bindings.
            const std::string& rel = entry.first;
            const json& doc = entry.second;
            if (!ContentSections::Matches(section.pattern, rel)) continue;
            std::vector<std::string> lines;
            // Lines are gathered apart so that the file name can be put in front. If the loader
            // throws, those it had already added are still reported below.
            Guarded(_shownNames[rel], [&] { section.loader(doc, SectionFile{rel, _catalogs}, lines); });
            for (auto& l : lines) Error(_shownNames[rel] + ": " + l);
        }
    for (const auto& entry : _documents) {
        const std::string& rel = entry.first;  // named, as above
        const json& doc = entry.second;
        const std::string stem = fs::path(rel).stem().string();
        const std::string folder = Folder(rel);
        const std::string& shown = _shownNames[rel];
        // The folder decides the loader. Documents elsewhere, such as a sprites.json at the top,
        // are left to the section loaders.
        if (folder == "data")
            Guarded(shown, [&] { LoadDataAsset(rel, shown, doc); });
        else if (folder == "templates")
            Guarded(shown, [&] { LoadTemplate(shown, doc, stem); });
        else if (folder == "scenes")
            Guarded(shown, [&] { LoadScene(shown, doc, stem); });
    }

    // Everything is known now, so references may point forward.
    MakeTableAssets();
    // Table assets must exist by now, and the assets' own checks come next so that they run after
    // their references were handled.
    ResolveAssetRefs();
    CheckAssets();
    CheckPlacementLoops();
    for (const auto& [name, t] : _templates) TemplateValidator(*this, t->_file, _errors).CheckTemplate(t->_root);
    for (const auto& s : _scenes) TemplateValidator(*this, s->file, _errors).CheckScene(s->objects);

    // No half-built stage: a template or scene with any error refuses to build.
    std::set<std::string> brokenFiles;
    // Cuts each line at the first ": ", so "content/scenes/a.json: /name: unknown field" yields
    // "content/scenes/a.json". A new error must keep this prefix exactly as stored in the template
    // or scene, or the faulty file would still build.
    for (const auto& e : _errors) brokenFiles.insert(e.substr(0, e.find(": ")));
    for (auto& [name, t] : _templates) t->_broken = brokenFiles.count(t->_file) > 0;
    for (auto& s : _scenes) s->broken = brokenFiles.count(s->file) > 0;
}

void ContentSet::Guarded(const std::string& shown, const std::function<void()>& load) {
    // Every loader reports through the error list; a throw that slips past one still ends as
    // one line naming the file, never as a crash of the whole check.
    try {
        load();
    } catch (const std::exception& e) {
        Error(shown + ": cannot be loaded: " + e.what());
    }
}

void ContentSet::LoadFile(const std::string& rel, const std::string& shown) {
    const std::string ext = fs::path(rel).extension().string();
    if (ext != ".json" && ext != ".csv") return;  // README and friends
    // Noted before reading, so that LoadAll can tell an unreadable or unparsed file from a missing
    // one.
    _shownNames[rel] = shown;
    std::string text;
    if (!ReadText(fs::path(shown), text)) {
        Error(shown + ": cannot read the file");
        return;
    }
    if (ext == ".csv") {
        // CSV files count only under tables, where the file name without its extension becomes the
        // table's name.
        if (Folder(rel) != "tables") return;
        std::vector<std::string> lines;
        // A table with bad lines is still stored, so later lookups by name find it.
        CsvTable table = ParseCsv(text, lines);
        for (auto& l : lines) Error(shown + ": " + l);
        _tableFiles[fs::path(rel).stem().string()] = shown;
        _tables[fs::path(rel).stem().string()] = std::move(table);
        return;
    }
    json doc;
    std::string error;
    if (JsonValues::Parse(text, doc, error))
        _documents[rel] = std::move(doc);
    else
        Error(shown + ": " + error);
}

void ContentSet::LoadDataAsset(const std::string& rel, const std::string& shown, const json& doc) {
    if (!doc.is_object()) return Error(shown + ": " + JsonValues::Mismatch("/", "an object", doc));
    // An unknown key is reported without stopping, so the rest of the file is still checked; a
    // missing or unknown type does stop, as there is nothing to create.
    for (const auto& [key, value] : doc.items())
        if (key != "type" && key != "name" && key != "fields") Error(shown + ": /" + key + ": unknown field");
    auto type = doc.find("type");
    if (type == doc.end() || !type->is_string())
        return Error(shown + ": " +
                     JsonValues::Mismatch("/type", "a data asset type", type == doc.end() ? json() : *type));
    const auto* factory = _types.FindDataAsset(type->get<std::string>());
    if (!factory) return Error(shown + ": /type: unknown data asset type \"" + type->get<std::string>() + "\"");
    // The file name is the default: "data/sword.json" without a name becomes "sword".
    std::string name = fs::path(rel).stem().string();
    if (auto n = doc.find("name"); n != doc.end() && !JsonValues::ReadString(*n, name))
        Error(shown + ": " + JsonValues::Mismatch("/name", "a string", *n));
    // The first asset of a name stays and the second is dropped. _assetFiles supplies the other
    // file for the message.
    if (_assets.count(name))
        return Error(shown + ": /name: a data asset named \"" + name + "\" already exists in " + _assetFiles[name]);
    std::unique_ptr<DataAsset> asset = (*factory)();
    asset->SetName(name);
    JsonFieldReader reader(shown, _errors);
    // An asset without fields is read as an empty object, so it takes the same path through the
    // reader. It is static because the reader is handed a reference.
    static const json empty = json::object();
    auto fields = doc.find("fields");
    reader.Read(fields == doc.end() ? empty : *fields, "/fields", *asset);
    // References wait here until every file is loaded, since the asset or template they name may
    // come later.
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
    // The name is copied first because root is moved from in the next statement, where root.name
    // could already be empty when the map key is worked out.
    std::string name = root.name;
    _templates[name] = std::make_unique<ContentTemplate>(*this, shown, std::move(root));
}

// Except when the document is not an object, the scene is stored even with errors, so that its
// objects are still validated; the error lines then mark it broken.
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
    // The new scene is not in _scenes yet, so it is never compared with itself. Negative indices
    // are skipped, having been reported just above.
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
                // The label makes error paths readable: an object named "Door" gives
                // "/objects/Door", an unnamed one uses its template's name, and otherwise the
                // position, as in "/objects/3". It also becomes the name of an object that has
                // none.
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

// Must run once all templates and assets are known. Object and component references are refused
// because a data asset lives outside any scene. The list is emptied at the end, so each reference
// is handled once.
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

void ContentSet::CheckAssets() {
    // The catalogs handed to the assets were filled by the section loaders earlier in LoadAll.
    for (const auto& [name, asset] : _assets) {
        std::vector<std::string> problems;
        asset->CheckContent(_catalogs, problems);
        // Authored assets name their fields under "/fields"; a table's asset speaks of rows.
        if (auto file = _assetFiles.find(name); file != _assetFiles.end())
            for (const auto& p : problems) Error(file->second + ": /fields/" + p);
        else if (auto table = _tableFiles.find(name); table != _tableFiles.end())
            for (const auto& p : problems) Error(table->second + ": " + p);
    }
}

namespace {
// Gathers the placements written in this tree, its root included. It does not enter the placed
// templates; visit does that.
void CollectPlacements(const ObjectNode& n, std::vector<const ObjectNode*>& out) {
    if (n.IsPlacement()) out.push_back(&n);
    for (const auto& c : n.children) CollectPlacements(c, out);
}
}  // namespace

void ContentSet::CheckPlacementLoops() {
    // Depth-first over "template A places template B": a path back to a template on the stack
    // would build forever, and a chain longer than the builder follows would not build at all.
    // Each template is walked once (its height is remembered), so shared sub-templates cost
    // nothing extra however often they are placed.
    enum class Mark { New, OnStack, Done };
    // A template not seen yet gets Mark::New from the map's operator[], as that is the enum's zero
    // value.
    std::map<const ContentTemplate*, Mark> marks;
    std::map<const ContentTemplate*, size_t> heights;  // placements nested below a template
    std::vector<std::string> stack;
    // Returns how many placements nest below t: if A places B and B places C, C has 0, B has 1 and
    // A has 2.
    std::function<size_t(const ContentTemplate&)> visit = [&](const ContentTemplate& t) -> size_t {
        marks[&t] = Mark::OnStack;
        stack.push_back(t.Name());
        std::vector<const ObjectNode*> placements;
        CollectPlacements(t._root, placements);
        size_t height = 0;
        for (const ObjectNode* p : placements) {
            const ContentTemplate* inner = FindContentTemplate(p->templateName);
            if (!inner) continue;  // reported by the template check
            const Mark mark = marks[inner];
            if (mark == Mark::OnStack) {
                std::string chain;
                // The chain starts at the repeated template, not at the bottom of the stack. With
                // X, A and B on the stack and B placing A, the message shows A -> B -> A.
                for (auto at = std::find(stack.begin(), stack.end(), inner->Name()); at != stack.end(); ++at)
                    chain += *at + " -> ";
                Error(t._file + ": " + p->path + "/template: template placements loop: " + chain + p->templateName);
                continue;
            }
            // The placement that closes a loop was skipped above, so it adds no height; otherwise
            // the deepest inner template decides.
            height = std::max(height, 1 + (mark == Mark::Done ? heights[inner] : visit(*inner)));
        }
        stack.pop_back();
        marks[&t] = Mark::Done;
        heights[&t] = height;
        // A height equal to the limit is still accepted.
        if (height > ObjectBuilder::MaxPlacementDepth)
            Error(t._file + ": /: template placements nest " + std::to_string(height) + " deep; the builder follows " +
                  std::to_string(ObjectBuilder::MaxPlacementDepth));
        return height;
    };
    // Starts from each unvisited template, as some are placed by no other and would be missed from
    // a single start.
    for (const auto& [name, t] : _templates)
        if (marks[t.get()] == Mark::New) visit(*t);
}

const Prefab* ContentSet::FindTemplate(const std::string& name) const { return FindContentTemplate(name); }

// The Find methods return null for an unknown name, and otherwise a pointer to something the set
// still owns.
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

// A broken scene is logged and adds no objects at all. For any other, errors from the builder are
// logged after the build and do not undo it.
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
        // A scene without a valid index cannot be registered; its error was reported at load.
        if (s->buildIndex < 0) continue;
        const ContentScene* scene = s.get();
        // The callback holds raw pointers to this set and the scene, so the set must outlive any
        // use of it by the scene manager. Broken scenes are registered too and are refused when
        // BuildScene runs.
        scenes.RegisterScene(s->buildIndex, s->name, [this, scene](SceneManager& m) { BuildScene(*scene, m); });
    }
}

}  // namespace Engine
