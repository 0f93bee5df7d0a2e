/*
 * Turns JSON scene files and templates into a tree of objects, in two phases that share one state.
 * A queue of files is worked through one per step: a file may add its includes to the queue, then
 * its objects are built at once, while references between objects are only noted with the place
 * they came from. Once the queue is empty the noted references are looked up and bound, so an
 * object may refer to one from a later file. Faults inside an object are collected and thrown
 * together at the end; faults of a file as a whole throw right away.
 */
#include "platform/scene_loader.hpp"

#include <fstream>
#include <future>
#include <set>
#include <sstream>

#include "platform/engine.hpp"
#include "platform/model.hpp"

namespace hw {

namespace fs = std::filesystem;

namespace {

#ifdef __EMSCRIPTEN__
constexpr auto parseLaunch = std::launch::deferred;  // the browser build has no threads: parsed when built
#else
constexpr auto parseLaunch = std::launch::async;
#endif

// A reference met while reading fields, kept until the objects it may name have been built.
struct Pending {
    std::string where;  // file, object and field, for messages
    SceneObject* holder;
    std::string reference;
    // Hands the found object to the field; returns an empty text when it fits, otherwise what is
    // wrong.
    std::function<std::string(SceneObject&)> bind;
};

class LoadContext final : public ReadContext {
public:
    std::string file, objectPath, component;
    std::vector<Pending> pending;
    std::vector<std::function<std::string()>> checks;

    // Gives for instance "assets/scenes/a.json: object '/Root/Door', Hinge.axis"; outside a
    // component the part from the comma on is left out.
    std::string where() const {
        std::string s = file + ": object '" + objectPath + "'";
        if (!component.empty()) {
            s += ", " + component;
            if (!location.empty()) s += "." + location.front();
        }
        return s;
    }
    void deferReference(const std::string& reference, std::function<std::string(SceneObject&)> bind) override {
        // The place is written down now: by the time the reference is bound, file, object and
        // component have moved on.
        pending.push_back({where(), holder, reference, std::move(bind)});
    }
    SceneObject* holder = nullptr;
};

// Counts the line breaks before the byte, starting at 1: with two breaks ahead of it the answer is
// 3. The clamp keeps a position past the end inside the text.
std::string lineOf(const std::string& text, std::size_t byte) {
    std::size_t line = 1 + std::count(text.begin(), text.begin() + std::min(byte, text.size()), '\n');
    return std::to_string(line);
}

}  // namespace

// All state of one load. Reader threads hold a pointer to it, so it must stay at one address until
// they are done.
struct SceneLoader::Impl {
    Engine& engine;
    std::string sceneName;
    std::unique_ptr<Scene> scene;
    LoadContext ctx;
    std::vector<std::string> errors;
    struct FileJob {
        fs::path path;
        std::string parent;        // object path the file's objects go under
        std::future<Json> parsed;  // read ahead while earlier files are built; empty: read it then
    };
    // Worked in order while it grows. If main includes a and b, and a includes c, the order is
    // main, a, b, c.
    std::vector<FileJob> queue;
    std::set<fs::path> seen;
    std::size_t next = 0;
    bool bound = false;
    Scene* lookupScene = nullptr;  // where absolute paths and ids resolve besides `scene`

    Impl(Engine& e, std::string name) : engine(e), sceneName(std::move(name)) {}

    fs::path scenesDir() const { return engine.assets() / "scenes"; }
    std::string rel(const fs::path& p) const { return fs::relative(p, engine.assets().parent_path()).string(); }

    // Keeps the first 40 messages and drops the rest; a single one is enough to make throwIfFailed
    // throw.
    void fail(const std::string& message) {
        if (errors.size() < 40) errors.push_back(message);
    }

    // Also runs on reader threads, so it must not touch ctx, errors or the scene. What it throws
    // there comes out of the future's get() in buildFile.
    Json readJson(const fs::path& path) {
        std::ifstream in(path);
        if (!in) throw SceneError(rel(path) + ": cannot read the file");
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::string text = buffer.str();
        try {
            return Json::parse(text);
        } catch (const Json::parse_error& e) {
            throw SceneError(rel(path) + ":" + lineOf(text, e.byte) + ": not valid JSON (" + e.what() + ")");
        } catch (const Json::exception& e) {
            throw SceneError(rel(path) + ": not usable JSON (" + e.what() + ")");
        }
    }

    // Templates are cached by the engine for the run: they are read once however often copied.
    const Json& templateJson(const std::string& name) {
        auto& cache = engine.templateCache();
        std::string key = (engine.assets() / "templates" / (name + ".json")).string();
        auto it = cache.find(key);
        if (it != cache.end()) return it->second;
        if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
            throw FieldError("template name '" + name + "' is not a plain name");
        fs::path path = engine.assets() / "templates" / (name + ".json");
        if (!fs::exists(path)) throw FieldError("unknown template '" + name + "'");
        Json j;
        try {
            j = readJson(path);
        } catch (const SceneError& e) {
            // Turned into a FieldError so that it is reported with the object that uses the
            // template and the load goes on to collect further errors.
            throw FieldError(e.what());
        }
        // The template is kept as written: a template it is based on is expanded anew at each use.
        return cache.emplace(key, std::move(j)).first->second;
    }

    // Lays the object's own keys over a copy of its template, which may itself be based on
    // another. A template with a Hinge of speed 1 and size 3, used with a Hinge of speed 2, gives
    // one Hinge of speed 2 and size 3. Templates named by children are left for buildObject to
    // expand.
    Json expand(const Json& raw, int depth = 0) {
        if (!raw.is_object()) throw FieldError("an object must be a JSON object, found " + jsonTypeName(raw));
        if (!raw.contains("template")) return raw;
        // Only the chain of templates based on templates counts here. Without a limit, a template
        // naming itself would recurse until the stack ran out.
        if (depth > 8) throw FieldError("templates nest too deeply (a template that uses itself?)");
        if (!raw["template"].is_string()) throw FieldError("'template' must be a name");
        std::string name = raw["template"].get<std::string>();
        Json base = expand(templateJson(name), depth + 1);
        // Ids are unique within a scene, so a second copy would clash. The object that uses the
        // template may still bring its own id.
        if (base.contains("id")) throw FieldError("template '" + name + "' has an id; templates use relative paths");
        for (auto it = raw.begin(); it != raw.end(); ++it) {
            const std::string& k = it.key();
            if (k == "template") continue;
            if (k == "components") {
                if (!it->is_array()) throw FieldError("'components' must be a list");
                // Indexing creates a null entry when the template has no components; the next line
                // makes that a list.
                Json& comps = base["components"];
                if (!comps.is_array()) comps = Json::array();
                for (auto& c : *it) {
                    bool merged = false;
                    if (c.is_object() && c.contains("class"))
                        for (auto& bc : comps)
                            if (bc.is_object() && bc.value("class", Json()) == c["class"]) {
                                // Overwrites whole values: a list or object given here replaces
                                // the template's one and is not merged with it.
                                bc.update(c);
                                merged = true;
                                break;
                            }
                    if (!merged) comps.push_back(c);
                }
            } else if (k == "children") {
                if (!it->is_array()) throw FieldError("'children' must be a list");
                Json& kids = base["children"];
                if (!kids.is_array()) kids = Json::array();
                for (auto& c : *it) kids.push_back(c);
            } else {
                base[k] = *it;
            }
        }
        return base;
    }

    static glm::vec3 vec3Of(const Json& j, const char* key) {
        glm::vec3 v;
        LoadContext dummy;
        try {
            Codec<glm::vec3>::read(j, v, dummy);
        } catch (const FieldError& e) {
            throw FieldError(std::string("'") + key + "': " + e.what());
        }
        return v;
    }

    void buildComponent(const Json& cj, SceneObject& obj, Scene& into) {
        if (!cj.is_object() || !cj.contains("class") || !cj["class"].is_string())
            throw FieldError("a component needs a \"class\" name");
        std::string cls = cj["class"].get<std::string>();
        ctx.component = cls;
        auto comp = engine.factory().make(cls);
        if (!comp) throw FieldError("unknown class '" + cls + "'");
        if (cj.contains("enabled")) {
            if (!cj["enabled"].is_boolean()) throw FieldError("'enabled' must be true or false");
            comp->setEnabled(cj["enabled"].get<bool>());
        }
        Component* raw = comp.get();
        // The object owns the component from here on and raw stays valid. The loader's scene has
        // no engine and is not running, so attaching does not report the component to an engine.
        obj.attach(std::move(comp));
        Schema schema;
        raw->describe(schema);
        readDescribed(schema, cj, ctx, "class");
        // Plain fields are filled in by now, but references put off through deferReference are
        // still unbound; bindAll sets them later.
        raw->afterLoad();
        // A model's nodes become children now, so references and later children can name them.
        if (auto* model = dynamic_cast<Model*>(raw)) model->build(engine.assets(), engine.factory(), into);
        // Cleared only on success: after an exception the name is still there for where() to
        // report.
        ctx.component.clear();
    }

    // Builds one object (and its subtree) under `parent` (nullptr: a root of `scene`).
    SceneObject* buildObject(const Json& raw, SceneObject* parent, const std::string& parentPath, Scene& into) {
        // A first name for messages, needed if the template cannot be expanded; "?" when the
        // object itself gives none. The real name replaces it below.
        std::string shownName = raw.is_object() && raw.contains("name") && raw["name"].is_string()
                                    ? raw["name"].get<std::string>()
                                    : std::string("?");
        ctx.objectPath = parentPath + "/" + shownName;
        ctx.component.clear();
        // Only an object made from a template needs a copy; the rest is read where it lies (a
        // copy per level of nesting made the load grow with the depth of the scene).
        Json expanded;
        // Something that is not an object goes to expand as well, because expand throws the
        // fitting error for it.
        if (!raw.is_object() || raw.contains("template")) expanded = expand(raw);
        const Json& j = expanded.is_null() ? raw : expanded;
        // "template" is missing from the list on purpose: expand has already removed it from the
        // result.
        static const std::set<std::string> keys = {"name",     "id",    "tag",        "active",  "position",
                                                   "rotation", "scale", "components", "children"};
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!keys.count(it.key())) throw FieldError("unknown key '" + it.key() + "'");
        if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
            throw FieldError("an object needs a \"name\"");
        std::string name = j["name"].get<std::string>();
        // Paths are split at '/', so an object with one in its name could not be reached by path.
        if (name.find('/') != std::string::npos) throw FieldError("an object name may not contain '/'");
        ctx.objectPath = parentPath + "/" + name;

        SceneObject& obj = into.createObject(name, parent);
        ctx.holder = &obj;
        if (j.contains("tag")) {
            if (!j["tag"].is_string()) throw FieldError("'tag' must be a string");
            obj.setTag(j["tag"].get<std::string>());
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) throw FieldError("'active' must be true or false");
            // Set directly, not through setActive: the scene is not running yet, so there is no
            // change to pass on to children or engine.
            obj.activeSelf_ = j["active"].get<bool>();
        }
        if (j.contains("position")) obj.setLocalPosition(vec3Of(j["position"], "position"));
        if (j.contains("rotation")) obj.setLocalEulerAngles(vec3Of(j["rotation"], "rotation"));
        if (j.contains("scale")) obj.setLocalScale(vec3Of(j["scale"], "scale"));
        if (j.contains("id")) {
            if (!j["id"].is_string() || j["id"].get<std::string>().empty()) throw FieldError("'id' must be a name");
            std::string id = j["id"].get<std::string>();
            if (into.ids_.count(id)) throw FieldError("id '" + id + "' is used twice");
            obj.id_ = id;
            into.ids_[id] = &obj;
        }
        if (j.contains("components")) {
            if (!j["components"].is_array()) throw FieldError("'components' must be a list");
            for (auto& c : j["components"]) {
                ctx.holder = &obj;
                ctx.objectPath = obj.path();
                buildComponent(c, obj, into);
            }
        }
        if (j.contains("children")) {
            if (!j["children"].is_array()) throw FieldError("'children' must be a list");
            std::string myPath = parentPath + "/" + name;
            for (auto& c : j["children"]) buildObject(c, &obj, myPath, into);
        }
        return &obj;
    }

    void buildFile(FileJob& job) {
        ctx.file = rel(job.path);
        // The job is not used after this line. Adding includes below can move the queue's entries,
        // which would leave this reference dangling. The main file has no future and is read here.
        Json doc = job.parsed.valid() ? job.parsed.get() : readJson(job.path);
        if (!doc.is_object()) throw SceneError(ctx.file + ": a scene file must be a JSON object");
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "include" && it.key() != "objects" && it.key() != "parent")
                throw SceneError(ctx.file + ": unknown key '" + it.key() + "'");
        if (doc.contains("include")) {
            if (!doc["include"].is_array()) throw SceneError(ctx.file + ": 'include' must be a list of files");
            for (auto& inc : doc["include"]) {
                if (!inc.is_string()) throw SceneError(ctx.file + ": 'include' must be a list of files");
                std::string s = inc.get<std::string>();
                // Normalised so that "a/./b.json" and "a/b.json" count as one file in seen and are
                // built once.
                fs::path p = (scenesDir() / s).lexically_normal();
                if (s.empty() || s[0] == '/' || s.find("..") != std::string::npos)
                    throw SceneError(ctx.file + ": included file '" + s + "' must lie under assets/scenes");
                if (!fs::exists(p)) throw SceneError(ctx.file + ": included file '" + s + "' does not exist");
                // Parsing is most of a big scene's load and needs nothing of the scene: each
                // included file is read on a thread of its own while the others are built.
                if (seen.insert(p).second)
                    queue.push_back({p, "", std::async(parseLaunch, [this, p] { return readJson(p); })});
            }
        }
        SceneObject* parent = nullptr;
        std::string parentPath;
        if (doc.contains("parent")) {
            if (!doc["parent"].is_string()) throw SceneError(ctx.file + ": 'parent' must be a path");
            parentPath = doc["parent"].get<std::string>();
            // Looked up among what is built so far, so the parent must come from a file earlier in
            // the queue; the order of the includes matters.
            parent = scene->findPath(parentPath);
            if (!parent) throw SceneError(ctx.file + ": parent '" + parentPath + "' does not exist (yet)");
            parentPath = parent->path();
        }
        if (doc.contains("objects")) {
            if (!doc["objects"].is_array()) throw SceneError(ctx.file + ": 'objects' must be a list");
            for (auto& o : doc["objects"]) {
                try {
                    buildObject(o, parent, parentPath, *scene);
                } catch (const FieldError& e) {
                    // The exception has unwound the whole top-level object, so the rest of its
                    // subtree is skipped and the next one in the list is tried. The half-built
                    // object stays in the scene, which is not handed out because the noted error
                    // makes the load throw.
                    fail(ctx.where() + ": " + e.what());
                } catch (const Json::exception& e) {
                    fail(ctx.where() + ": " + e.what());
                }
            }
        }
    }

    // "#id" and "/Path" are looked up in the scene being built first, then in lookupScene if there
    // is one; "./", "../" and "." start from the holder. Anything else, such as a bare "Door",
    // gives nullptr, and bindAll adds a hint on how to write it.
    SceneObject* resolve(const std::string& ref, SceneObject* holder, Scene& own) {
        if (ref.empty()) return nullptr;
        auto inScenes = [&](auto&& fn) -> SceneObject* {
            if (SceneObject* o = fn(own)) return o;
            return lookupScene ? fn(*lookupScene) : nullptr;
        };
        if (ref[0] == '#') return inScenes([&](Scene& s) { return s.findId(ref.substr(1)); });
        if (ref[0] == '/') return inScenes([&](Scene& s) { return s.findPath(ref); });
        if (ref.rfind("./", 0) == 0 || ref.rfind("../", 0) == 0 || ref == ".")
            return holder ? holder->find(ref) : nullptr;
        return nullptr;
    }

    // Runs once all objects exist and goes on after a failure, so one load reports several bad
    // references. A bind function must not put off further references: that would grow the list
    // this loop walks.
    void bindAll(Scene& own) {
        for (auto& p : ctx.pending) {
            SceneObject* target = resolve(p.reference, p.holder, own);
            if (!target) {
                fail(p.where + ": reference '" + p.reference + "' leads nowhere" +
                     (p.reference.empty() || (p.reference[0] != '#' && p.reference[0] != '/' && p.reference[0] != '.')
                          ? " (write \"#id\", \"/Path\" or \"./Child\")"
                          : ""));
                continue;
            }
            std::string problem = p.bind(*target);
            if (!problem.empty()) fail(p.where + ": " + problem);
        }
        ctx.pending.clear();
        for (auto& check : ctx.checks)
            if (std::string problem = check(); !problem.empty()) fail(problem);
        ctx.checks.clear();
    }

    void throwIfFailed() {
        if (errors.empty()) return;
        std::string all = "scene '" + sceneName + "' was not started:";
        for (auto& e : errors) all += "\n  " + e;
        throw SceneError(all);
    }
};

SceneLoader::SceneLoader(Engine& engine, std::string sceneName)
    : impl_(std::make_unique<Impl>(engine, std::move(sceneName))) {
    auto& s = impl_->sceneName;
    if (s.empty() || s.find('/') != std::string::npos || s.find("..") != std::string::npos)
        throw SceneError("'" + s + "' is not a scene name");
    fs::path main = impl_->scenesDir() / (s + ".json");
    if (!fs::exists(main)) throw SceneError("there is no scene '" + s + "' (" + impl_->rel(main) + ")");
    impl_->scene = std::make_unique<Scene>(s);
    impl_->queue.push_back({main, ""});
    impl_->seen.insert(main);
}

// Defined here because Impl is incomplete in the header. Destroying the futures waits for threads
// still reading, so none outlives the Impl it points to.
SceneLoader::~SceneLoader() = default;

// A scene of three files takes four calls: three return false, the fourth binds and returns true.
// The bound flag is set last, so after a failed binding another call throws again.
bool SceneLoader::step() {
    auto& m = *impl_;
    if (m.bound) return true;
    if (m.next < m.queue.size()) {
        m.buildFile(m.queue[m.next++]);
        return false;
    }
    m.bindAll(*m.scene);
    m.throwIfFailed();
    m.bound = true;
    return true;
}

// The extra 1 stands for the binding step: one of three files built gives 0.25. The value can fall
// when a file adds includes, from 1/3 to 2/7 if the second of two files brings four more.
float SceneLoader::fractionDone() const {
    auto& m = *impl_;
    if (m.bound) return 1;
    return float(m.next) / float(m.queue.size() + 1);
}

// Gives the scene away, so a second call returns nullptr. Call it after step() has returned true;
// before that, references are unbound.
std::unique_ptr<Scene> SceneLoader::take() { return std::move(impl_->scene); }

std::unique_ptr<Scene> SceneLoader::load(Engine& engine, const std::string& sceneName) {
    SceneLoader loader(engine, sceneName);
    while (!loader.step()) {
    }
    return loader.take();
}

// Builds in a scene of its own, which is dropped at the end, so a failed copy leaves no objects
// behind in the scene it was meant for.
std::unique_ptr<SceneObject> SceneLoader::buildTemplate(Engine& engine, const std::string& name, Scene& into) {
    Impl m(engine, name);
    m.scene = std::make_unique<Scene>("template " + name);
    m.lookupScene = &into;
    m.ctx.file = "assets/templates/" + name + ".json";
    SceneObject* root = nullptr;
    try {
        // An object with nothing but a template key takes the same way through expand as one in a
        // scene file.
        root = m.buildObject(Json{{"template", name}}, nullptr, "", *m.scene);
    } catch (const FieldError& e) {
        m.fail(m.ctx.where() + ": " + e.what());
    }
    m.bindAll(*m.scene);
    m.sceneName = "template " + name;
    // Must come before the release: root is still nullptr when the build failed.
    m.throwIfFailed();
    return m.scene->releaseRoot(root);
}

}  // namespace hw
