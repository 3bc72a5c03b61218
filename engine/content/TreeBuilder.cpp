/*
 * Turns JSON entries into scene objects, recursing from build through buildObject or buildInstance
 * into buildChildren and back to build. Object fields are applied at once, while component
 * references are gathered in references_ and set by resolveReferences, which must run after the
 * last build call. Overrides of an instance keep a separate list, resolved before the instance
 * entry adds its own components and children. roots_ holds the top objects made here: scene paths
 * are looked up in it, and destroyBuilt works from it. Bad data throws a ContentError and leaves
 * the cleanup to the caller.
 */
#include "engine/content/TreeBuilder.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/JsonFile.h"
#include "engine/content/JsonTemplate.h"
#include "engine/scene/FieldLimits.h"
#include "engine/scene/World.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

using nlohmann::json;

namespace {

// The fields every object entry may set, read with the same checks as component fields.
struct ObjectFields {
    bool active;
    int layer;
    std::string tag;
    Vec3 position;
    Quat rotation;
    Vec3 scale;

    // Starts from the object's current values, so a key the entry leaves out changes nothing. For
    // an instance, that keeps what its template set.
    explicit ObjectFields(const SceneObject& object)
        : active(object.activeSelf()),
          layer(object.layer()),
          tag(object.tag()),
          position(object.localPosition()),
          rotation(object.localRotation()),
          scale(object.localScale()) {}

    void describe(FieldVisitor& v) {
        describeField(v, "active", active);
        // Declared without limits; readObjectFields checks the range itself.
        describeField(v, "layer", layer);
        describeField(v, "tag", tag);
        describeField(v, "position", position, limits::kPosition);
        describeField(v, "rotation", rotation);
        describeField(v, "scale", scale, limits::kScale);
    }
};

// A root has no parent path: "" and "Hero" give "Hero", while "Hero" and "Body" give "Hero/Body".
std::string join(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
}

// Child names separated by '/', none of them empty.
bool isObjectPath(const std::string& path) {
    // Refuses "", "/Hero" and "Hero/" here, and "Hero//Hips" below.
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    return path.find("//") == std::string::npos;
}

// An entry's "name": a text without '/', so that paths stay unambiguous.
std::string entryName(const json& entry, const std::string& where) {
    auto name = entry.find("name");
    if (name == entry.end()) throw ContentError(where + ": missing \"name\"");
    // The type test comes first because get<std::string>() throws the JSON library's own exception
    // on a value that is not a string.
    if (!name->is_string() || name->get<std::string>().empty() ||
        name->get<std::string>().find('/') != std::string::npos) {
        throw ContentError(where + ", field \"name\": expected a non-empty text without '/', got " + shownValue(*name));
    }
    return name->get<std::string>();
}

}  // namespace

TreeBuilder::TreeBuilder(ContentLibrary& library, World& world, std::string file, Scope scope)
    : library_(library), world_(world), file_(std::move(file)), scope_(scope) {}

std::string TreeBuilder::at(const std::string& path) const { return file_ + ": object \"" + path + "\""; }

SceneObject& TreeBuilder::build(const json& entry, SceneObject* parent, const std::string& parentPath) {
    if (!entry.is_object()) {
        throw ContentError(file_ + ": " + (parentPath.empty() ? "a root object" : "a child of \"" + parentPath + "\"") +
                           " must be an object, got " + shownValue(entry));
    }
    // The key's presence decides, not its value: {"instance": 5} also goes to buildInstance, which
    // reports the wrong type.
    return entry.contains("instance") ? buildInstance(entry, parent, parentPath)
                                      : buildObject(entry, parent, parentPath);
}

SceneObject& TreeBuilder::buildObject(const json& entry, SceneObject* parent, const std::string& parentPath) {
    // Read before the object is created, so a bad name leaves nothing behind. The message
    // describes the parent because the entry has no path yet.
    const std::string name =
        entryName(entry, file_ + ": " + (parentPath.empty() ? "a root object" : "a child of \"" + parentPath + "\""));
    const std::string path = join(parentPath, name);
    SceneObject& object = world_.createObject(name, parent);
    // Recorded before the steps below can throw, so that destroyBuilt finds the object. The test
    // uses parentPath, not parent: a template's root counts as a root even when it is built under
    // an existing object.
    if (parentPath.empty()) roots_.emplace_back(&object);
    // The skipped keys are read elsewhere in this function; without the list the reader would
    // refuse them as unknown fields.
    readObjectFields(entry, object, path, {"name", "components", "children"});
    addComponents(entry, object, path);
    buildChildren(entry, object, path);
    return object;
}

SceneObject& TreeBuilder::buildInstance(const json& entry, SceneObject* parent, const std::string& parentPath) {
    // Indexing a const object needs the key to exist, which build has checked.
    const json& source = entry["instance"];
    const bool named = entry.contains("name");
    // The name itself may be the bad part, so "?" stands in for it in the message, as in "Hero/?".
    const std::string name = named ? entryName(entry, at(join(parentPath, "?"))) : "";
    if (!source.is_string()) {
        throw ContentError(at(join(parentPath, named ? name : "?")) +
                           ", field \"instance\": expected a template name, got " + shownValue(source));
    }
    const std::string templateName = source.get<std::string>();
    // The root does not exist yet, so an unnamed entry is labelled with its template's name.
    const std::string label = at(join(parentPath, named ? name : templateName));
    if (!library_.contains(templateName)) {
        throw ContentError(label + ", field \"instance\": " + library_.unknownAssetMessage(templateName));
    }
    Asset& asset = library_.loadAsset(templateName);
    auto* nested = dynamic_cast<JsonTemplate*>(&asset);
    if (!nested) {
        throw ContentError(label + ", field \"instance\": asset \"" + templateName + "\" is a " +
                           library_.typeName(asset) + ", not a template");
    }
    // Catches indirect nesting too: if A contains B and B contains A, the inner A is refused while
    // the outer one is still building. Without this the recursion would not end.
    if (nested->isBuilding()) {
        throw ContentError(label + ", field \"instance\": template \"" + templateName + "\" would contain itself");
    }

    // The nested build runs a TreeBuilder of its own, so the template's references are already
    // resolved on return, and if it throws, that builder has done its own cleanup.
    SceneObject& root = nested->build(world_, parent);
    if (parentPath.empty()) roots_.emplace_back(&root);
    // Renamed before the path is formed, so messages use the final name. Without a "name" the
    // instance keeps the one from its template.
    if (named) root.setName(name);
    const std::string path = join(parentPath, root.name());
    readObjectFields(entry, root, path, {"name", "instance", "overrides", "components", "children"});
    // Applied before this entry's own components and children exist, so override paths and
    // component matches cannot land on those additions.
    if (auto overrides = entry.find("overrides"); overrides != entry.end()) applyOverrides(*overrides, root, path);
    addComponents(entry, root, path);
    buildChildren(entry, root, path);
    return root;
}

void TreeBuilder::readObjectFields(const json& fields, SceneObject& object, const std::string& path,
                                   const std::vector<std::string>& skipped) {
    ObjectFields values(object);
    // Null references: none of the object fields is a reference, so there is nothing to collect
    // for later.
    JsonFieldReader reader(fields, at(path), library_, nullptr);
    for (const std::string& key : skipped) reader.skip(key);
    reader.read(values);
    // Both ends are allowed: 0 and 31 pass, -1 and 32 throw. No setter has run at this point, so a
    // refused entry leaves the object's fields as they were.
    if (values.layer < 0 || values.layer > 31) {
        throw ContentError(at(path) + ", field \"layer\": expected a layer from 0 to 31, got " +
                           std::to_string(values.layer));
    }
    object.setLayer(values.layer);
    object.setTag(values.tag);
    object.setLocalPosition(values.position);
    object.setLocalRotation(values.rotation);
    object.setLocalScale(values.scale);
    object.setActive(values.active);
}

void TreeBuilder::addComponents(const json& entry, SceneObject& object, const std::string& path) {
    auto list = entry.find("components");
    if (list == entry.end()) return;
    if (!list->is_array())
        throw ContentError(at(path) + ", field \"components\": expected a list, got " + shownValue(*list));
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& fields = (*list)[i];
        // Messages use the index until the type is known to be a text; after that they use the
        // type name.
        const std::string where = at(path) + ", component [" + std::to_string(i) + "]";
        if (!fields.is_object())
            throw ContentError(where + ": expected an object with a \"type\", got " + shownValue(fields));
        auto type = fields.find("type");
        if (type == fields.end()) throw ContentError(where + ": missing \"type\"");
        if (!type->is_string())
            throw ContentError(where + ", field \"type\": expected a component name, got " + shownValue(*type));
        const std::string typeName = type->get<std::string>();
        const std::string named = at(path) + ", component \"" + typeName + "\"";
        TypeRegistry::AddComponent add = library_.types().findComponent(typeName);
        if (!add) throw ContentError(named + ": unknown component type");
        // The component is added first and then filled. Its references wait in references_, since
        // they may name objects that come later in the file.
        readComponent(fields, add(object), named, references_, true);
    }
}

void TreeBuilder::buildChildren(const json& entry, SceneObject& object, const std::string& path) {
    auto children = entry.find("children");
    if (children == entry.end()) return;
    if (!children->is_array())
        throw ContentError(at(path) + ", field \"children\": expected a list, got " + shownValue(*children));
    // Goes back through build, so a child can be a plain object or another template instance.
    for (const json& child : *children) build(child, &object, path);
}

void TreeBuilder::applyOverrides(const json& overrides, SceneObject& root, const std::string& path) {
    if (!overrides.is_object()) {
        throw ContentError(at(path) + ", field \"overrides\": expected an object of object paths, got " +
                           shownValue(overrides));
    }
    // Overrides edit the instance as if written into its template, so their references start at its root.
    References references;
    for (const auto& [key, changes] : overrides.items()) {
        // The key "" or "." selects the instance's root.
        SceneObject* target = findTarget(key, &root);
        if (!target) {
            throw ContentError(fmt::format("{}, field \"overrides\": no object \"{}\" in the instance", at(path), key));
        }
        // With path "Hero", the key "Body" gives "Hero/Body", while "." gives "Hero" again.
        const std::string targetPath = target == &root ? path : fmt::format("{}/{}", path, key);
        if (!changes.is_object()) {
            throw ContentError(at(targetPath) +
                               ", field \"overrides\": expected an object of fields and components, got " +
                               shownValue(changes));
        }
        std::vector<std::string> componentKeys;
        for (const auto& [typeName, fields] : changes.items()) {
            // Keys that name a registered component type are component overrides. The others are
            // left for readObjectFields below, so a misspelled type name is refused there as an
            // unknown field.
            if (!library_.types().findComponent(typeName)) continue;
            componentKeys.push_back(typeName);
            const std::string where = at(targetPath) + ", component \"" + typeName + "\"";
            Component* component = nullptr;
            // Stops at the first match: if the object has two components of this type, the second
            // cannot be reached by an override.
            for (std::size_t i = 0; i < target->componentCount() && !component; ++i) {
                if (library_.types().isComponentOf(target->component(i), typeName)) component = &target->component(i);
            }
            if (!component) throw ContentError(where + ": the object has no such component to override");
            readComponent(fields, *component, where, references, false);
        }
        // Component keys and "children" are handled separately, so the object field reader must
        // pass over them.
        componentKeys.push_back("children");
        readObjectFields(changes, *target, targetPath, componentKeys);
        // Added children belong to the file that adds them, like children of the instance's root.
        buildChildren(changes, *target, targetPath);
    }
    // Runs after the loop, so an override's reference can name a child added under another key.
    resolve(references, &root);
}

void TreeBuilder::readComponent(const json& fields, Component& component, const std::string& where,
                                References& references, bool listEntry) {
    if (!fields.is_object()) throw ContentError(where + ": expected an object of fields, got " + shownValue(fields));
    JsonFieldReader reader(fields, where, library_, &references);
    // In a component list "type" selects the factory. An override already has the type as its key,
    // so there "type" is treated like any other field name.
    if (listEntry) reader.skip("type");
    reader.skip("enabled");
    if (auto enabled = fields.find("enabled"); enabled != fields.end()) {
        if (!enabled->is_boolean()) {
            throw ContentError(where + ", field \"enabled\": expected true or false, got " + shownValue(*enabled));
        }
        component.setEnabled(enabled->get<bool>());
    }
    reader.read(component);
    // Required fields join the same list, so that resolve checks them after the references are
    // assigned.
    for (JsonFieldReader::Reference& check : reader.takeRequired()) references.push_back(std::move(check));
}

void TreeBuilder::resolveReferences() {
    // A template resolves from its single root; a scene passes null, which makes each path start
    // with a root object's name.
    resolve(references_, scope_ == Scope::TemplateRoot && !roots_.empty() ? roots_.front().get() : nullptr);
}

void TreeBuilder::resolve(References& references, SceneObject* base) const {
    for (const JsonFieldReader::Reference& reference : references) {
        // Has no finder, so it is a required field, left for the second loop.
        if (!reference.finder) continue;
        // Only scene paths begin with a root's name, so only they can be ambiguous.
        if (!base) refuseAmbiguousRoot(reference);
        SceneObject* object = findTarget(reference.path, base);
        if (!object) {
            throw ContentError(reference.where + ": no object \"" + reference.path + "\" " +
                               (base ? "below the root" : "in the scene (paths start with a root object's name)"));
        }
        // The object was found, but the finder may still return null when it lacks the wanted
        // type.
        Object* target = reference.finder(*object);
        if (!target) {
            throw ContentError(reference.where + ": object \"" + reference.path + "\" has no " + reference.typeName);
        }
        reference.handle->assign(target);
    }
    // Required fields are checked after every reference is set, overrides included.
    for (const JsonFieldReader::Reference& reference : references) {
        if (!reference.finder && !reference.handle->object())
            throw ContentError(reference.where + ": " + reference.path);
    }
    // Leaves nothing to resolve again if this is called a second time.
    references.clear();
}

void TreeBuilder::refuseAmbiguousRoot(const JsonFieldReader::Reference& reference) const {
    // Without a slash, find returns npos and substr keeps the whole path: "Hero/Body" and "Hero"
    // both give "Hero".
    const std::string first = reference.path.substr(0, reference.path.find('/'));
    const auto named = std::count_if(roots_.begin(), roots_.end(),
                                     [&](const Handle<SceneObject>& root) { return root && root->name() == first; });
    // Roots may share a name as long as no reference starts with it.
    if (named > 1) {
        throw ContentError(reference.where + ": the scene has " + std::to_string(named) + " root objects named \"" +
                           first + "\", so the path \"" + reference.path + "\" could mean any of them");
    }
}

SceneObject* TreeBuilder::findTarget(const std::string& path, SceneObject* base) const {
    if (base) {
        if (path.empty() || path == ".") return base;
        return isObjectPath(path) ? base->find(path) : nullptr;
    }
    if (!isObjectPath(path)) return nullptr;
    const std::size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (const Handle<SceneObject>& root : roots_) {
        if (root && root->name() == first) {
            // For "Hero/Body/Hips" the slash is at 4, so the search below "Hero" is for
            // "Body/Hips".
            return slash == std::string::npos ? root.get() : root->find(std::string_view(path).substr(slash + 1));
        }
    }
    return nullptr;
}

void TreeBuilder::destroyBuilt() {
    for (const Handle<SceneObject>& root : roots_) {
        // A handle whose object is already gone gives null and is passed over.
        if (SceneObject* object = root.get()) world_.destroyImmediate(*object);
    }
    roots_.clear();
}

}  // namespace engine
