/*
 * Connects named JSON values, text and copies to live C++ members. A describe() call hands each
 * member to Schema::field, which wraps it in a TypedField; that accessor forwards its virtual
 * calls to the Codec chosen for the member's type at compile time. Codecs nest, so lists and
 * described structs reach their entries through the entries' own codecs. Plain values are stored
 * during the read, but references are only handed to the ReadContext, so a member must keep its
 * address until they are bound. When a tree is copied, copyFrom has to come before remap, because
 * remap looks up the copy of whatever the reference points to at that moment.
 */
#pragma once
// Fields and operations by name. Every component class describes itself once in describe();
// the scene loader, delayed calls, UI and animation events and the scenario runner all go
// through that one description.

#include <charconv>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/ref.hpp"

namespace hw {

class SceneObject;
class Component;
using Json = nlohmann::json;

// Wrong data in a field; the loader adds file, object and field to the message.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a field reader needs from the loader: references are bound after every object exists.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    std::vector<std::string> location;  // field names being read, outermost first
    // `bind` gets the object the reference names and returns an error text, or "" when bound.
    virtual void deferReference(const std::string& reference, std::function<std::string(SceneObject&)> bind) = 0;
};

// Maps objects of a copied tree to their copies, so references inside it follow the copy.
class RemapContext {
public:
    virtual ~RemapContext() = default;
    // May return nullptr for an object outside the copied tree; the reference codec then leaves
    // the reference on the original.
    virtual SceneObject* copyOf(const SceneObject* original) const = 0;
};

// Left undefined, so a field of a type without a codec fails to compile. The second parameter
// gives the enable_if specializations below their place.
template <class T, class = void>
struct Codec;

// ---- built-in value codecs ------------------------------------------------------------------

std::string jsonTypeName(const Json& j);
std::string formatFloat(double v);

template <>
struct Codec<bool> {
    static void read(const Json& j, bool& v, ReadContext&) {
        if (!j.is_boolean()) throw FieldError("expected true or false, found " + jsonTypeName(j));
        v = j.get<bool>();
    }
    static std::string write(const bool& v) { return v ? "true" : "false"; }
    // Text takes 1 and 0 as well, unlike read, which accepts only JSON booleans. Any other text
    // leaves v as it was.
    static bool parse(std::string_view s, bool& v) {
        if (s == "true" || s == "1") return v = true, true;
        if (s == "false" || s == "0") return v = false, true;
        return false;
    }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void read(const Json& j, T& v, ReadContext&) {
        if (!j.is_number_integer()) throw FieldError("expected a whole number, found " + jsonTypeName(j));
        auto x = j.get<long long>();
        // Checked in the wide type before narrowing: 300 for a uint8_t is refused here, where the
        // cast alone would store 44.
        if (x < std::numeric_limits<T>::min() || x > std::numeric_limits<T>::max())
            throw FieldError("number " + std::to_string(x) + " is out of range");
        v = static_cast<T>(x);
    }
    static std::string write(const T& v) { return std::to_string(v); }
    static bool parse(std::string_view s, T& v) {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The whole text must be used up: "12x" stops at the x and fails, as do a leading space or
        // plus sign, and an empty text.
        return ec == std::errc() && p == s.data() + s.size();
    }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void read(const Json& j, T& v, ReadContext&) {
        // Whole numbers pass as well, so 2 and 2.0 both suit a float field.
        if (!j.is_number()) throw FieldError("expected a number, found " + jsonTypeName(j));
        double x = j.get<double>();
        if (!std::isfinite(x)) throw FieldError("number is not finite");
        v = static_cast<T>(x);
    }
    static std::string write(const T& v) { return formatFloat(v); }
    static bool parse(std::string_view s, T& v) {
        // strtod needs a terminated string, which a string_view does not promise.
        std::string copy(s);
        char* end = nullptr;
        double x = std::strtod(copy.c_str(), &end);
        // An empty text needs its own test, since strtod then stops at the terminator as if all
        // had been read. The finite test turns away "nan" and "inf", which strtod accepts.
        if (copy.empty() || *end != '\0' || !std::isfinite(x)) return false;
        v = static_cast<T>(x);
        return true;
    }
};

template <>
struct Codec<std::string> {
    static void read(const Json& j, std::string& v, ReadContext&) {
        if (!j.is_string()) throw FieldError("expected a string, found " + jsonTypeName(j));
        v = j.get<std::string>();
    }
    // Verbatim, without quotes or escapes, so parse gives back the same string.
    static std::string write(const std::string& v) { return v; }
    static bool parse(std::string_view s, std::string& v) { return v = std::string(s), true; }
};

template <int N>
struct Codec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    // The length must match exactly. The entries go through the float codec, so whole numbers are
    // fine and a wrong entry reports its own type.
    static void read(const Json& j, V& v, ReadContext& ctx) {
        if (!j.is_array() || j.size() != N)
            throw FieldError("expected a list of " + std::to_string(N) + " numbers, found " + jsonTypeName(j));
        for (int i = 0; i < N; ++i) Codec<float>::read(j[i], v[i], ctx);
    }
    // Separated by spaces, the form parse takes: (0, 1.5, -2) becomes "0 1.5 -2".
    static std::string write(const V& v) {
        std::string s;
        for (int i = 0; i < N; ++i) {
            if (i) s += ' ';
            s += formatFloat(v[i]);
        }
        return s;
    }
    static bool parse(std::string_view s, V& v) {
        std::istringstream in{std::string(s)};
        for (int i = 0; i < N; ++i)
            if (!(in >> v[i])) return false;
        return true;
    }
};

// References name an object: "#id", "/Root/Child", "./Child" or "../Sibling" (relative to the
// object that holds the field). For a component type the object's first component of that type
// is bound.
template <class T>
struct Codec<Ref<T>> {
    // Schema::field looks for this constant to decide whether a field can be required at all.
    static constexpr bool isReference = true;
    // The bodies of read, write and remap are in platform/scene_object.hpp, since they need the
    // complete SceneObject; code that instantiates them has to include it.
    static void read(const Json& j, Ref<T>& v, ReadContext& ctx);
    static std::string write(const Ref<T>& v);
    // Text cannot set a reference: parse gets no ReadContext through which an object could be
    // found.
    static bool parse(std::string_view, Ref<T>&) { return false; }
    static void remap(Ref<T>& v, const RemapContext& ctx);
};

template <class T>
struct Codec<std::vector<T>> {
    static void read(const Json& j, std::vector<T>& v, ReadContext& ctx) {
        if (!j.is_array()) throw FieldError("expected a list, found " + jsonTypeName(j));
        // Emptied first so that every entry starts from its defaults. Otherwise a struct entry
        // whose JSON leaves out a key would keep the value of the entry that stood there before.
        v.clear();
        v.resize(j.size());  // sized once: deferred references keep pointers into it
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                Codec<T>::read(j[i], v[i], ctx);
            } catch (const FieldError& e) {
                // Each level adds its prefix on the way out, giving for example "field 'path':
                // entry 1: expected a number, found a string".
                throw FieldError("entry " + std::to_string(i) + ": " + e.what());
            }
        }
    }
    static std::string write(const std::vector<T>& v) {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + Codec<T>::write(v[i]);
        return s + "]";
    }
    static bool parse(std::string_view, std::vector<T>&) { return false; }
    static void remap(std::vector<T>& v, const RemapContext& ctx) {
        for (auto& x : v) remapValue(x, ctx);
    }
    // Only declared here because its body uses HasRemap, which comes further down.
    template <class U>
    static void remapValue(U& x, const RemapContext& ctx);
};

// ---- the schema -----------------------------------------------------------------------------

enum class Binding { Required, Optional };

// The type-erased view of one member, which lets a schema keep fields of different types in one
// list.
class FieldAccess {
public:
    explicit FieldAccess(std::string name, bool required) : name_(std::move(name)), required_(required) {}
    virtual ~FieldAccess() = default;
    const std::string& name() const { return name_; }
    bool required() const { return required_; }
    virtual void read(const Json& j, ReadContext& ctx) = 0;
    virtual std::string text() const = 0;
    // Returns false when the text does not suit the type, which for references, lists and
    // described structs is always.
    virtual bool assign(std::string_view s) = 0;
    // `other` must be the accessor of a field of the same type, normally the same field of another
    // object of that class; the cast behind it is unchecked.
    virtual void copyFrom(const FieldAccess& other) = 0;
    virtual void remap(const RemapContext& ctx) = 0;

private:
    std::string name_;
    bool required_;
};

// Satisfied by a type with a describe() that takes a Schema. The name is written `class Schema`
// because the class is defined only later.
template <class T>
concept Describable = requires(T& t, class Schema& s) {
    t.describe(s);
};

// Tells codecs that can hold references from those that cannot, such as numbers and strings, for
// which remapping does nothing.
template <class T>
concept HasRemap = requires(T& v, const RemapContext& c) {
    Codec<T>::remap(v, c);
};

// An argument carried by a delayed call, a UI event or a scenario call.
struct OpArg {
    // Names the one member that carries the value; the others keep their zeros.
    enum Kind { None, Int, Float, Bool } kind = None;
    int i = 0;
    float f = 0;
    bool b = false;
};

// `takes` says which member of OpArg `call` will read. `call` does not compare it with the
// argument's kind: an int operation given a Float argument of 2.5 receives i, which is still 0.
// Matching or converting is up to the caller.
struct OpInfo {
    std::string name;
    OpArg::Kind takes = OpArg::None;
    // The component must be of the class that registered the operation, because it is downcast
    // without a check.
    std::function<void(Component&, const OpArg&)> call;
};

class Schema {
public:
    // OpsOnly lets the same describe() run without building field accessors. Such a schema finds
    // no field, so it serves for looking up operations and not for reading data.
    enum Mode { Fields, OpsOnly };
    explicit Schema(Mode mode = Fields) : mode_(mode) {}

    template <class T>
    void field(std::string name, T& member, Binding binding = Binding::Required);

    // The method's signature selects the overload and with it the argument kind. It must return
    // void, be non-const and take exactly nothing, int, float or bool.
    template <class C>
    void op(std::string name, void (C::*fn)());
    template <class C>
    void op(std::string name, void (C::*fn)(int));
    template <class C>
    void op(std::string name, void (C::*fn)(float));
    template <class C>
    void op(std::string name, void (C::*fn)(bool));

    const std::vector<std::unique_ptr<FieldAccess>>& fields() const { return fields_; }
    FieldAccess* findField(std::string_view name) const;
    const std::vector<OpInfo>& ops() const { return ops_; }
    const OpInfo* findOp(std::string_view name) const;

private:
    Mode mode_;
    // In the order describe() names them, which is also the order text output uses. Each accessor
    // is allocated separately, so pointers from findField survive later additions; pointers from
    // findOp go into ops_ itself and may not.
    std::vector<std::unique_ptr<FieldAccess>> fields_;
    std::vector<OpInfo> ops_;
};

template <class T>
class TypedField final : public FieldAccess {
public:
    TypedField(std::string name, T& v, bool required) : FieldAccess(std::move(name), required), v_(v) {}
    void read(const Json& j, ReadContext& ctx) override { Codec<T>::read(j, v_, ctx); }
    std::string text() const override { return Codec<T>::write(v_); }
    bool assign(std::string_view s) override { return Codec<T>::parse(s, v_); }
    void copyFrom(const FieldAccess& other) override {
        // A type that cannot be copy-assigned is skipped silently, and the target keeps its own
        // value.
        if constexpr (std::is_copy_assignable_v<T>) v_ = static_cast<const TypedField&>(other).v_;
    }
    void remap(const RemapContext& ctx) override {
        if constexpr (HasRemap<T>) Codec<T>::remap(v_, ctx);
    }

private:
    // Refers to the live member, so the described object must outlive the schema and must not move
    // while it is in use.
    T& v_;
};

// Plain structs with describe() (level records, event bindings) read as JSON objects.
template <class T>
struct Codec<T, std::enable_if_t<Describable<T>>> {
    static void read(const Json& j, T& v, ReadContext& ctx);
    static std::string write(const T& v);
    static bool parse(std::string_view, T&) { return false; }
    static void remap(T& v, const RemapContext& ctx);
};

template <class T>
void Schema::field(std::string name, T& member, Binding binding) {
    if (mode_ == OpsOnly) return;
    bool required = false;
    // For other types the binding is ignored, even though it defaults to Required: a float missing
    // from the JSON just keeps its initial value. A list of references counts as another type
    // here, so it may be missing too.
    if constexpr (requires { Codec<T>::isReference; }) required = binding == Binding::Required;
    fields_.push_back(std::make_unique<TypedField<T>>(std::move(name), member, required));
}

template <class C>
void Schema::op(std::string name, void (C::*fn)()) {
    ops_.push_back({std::move(name), OpArg::None, [fn](Component& c, const OpArg&) { (static_cast<C&>(c).*fn)(); }});
}
template <class C>
void Schema::op(std::string name, void (C::*fn)(int)) {
    ops_.push_back(
        {std::move(name), OpArg::Int, [fn](Component& c, const OpArg& a) { (static_cast<C&>(c).*fn)(a.i); }});
}
template <class C>
void Schema::op(std::string name, void (C::*fn)(float)) {
    ops_.push_back(
        {std::move(name), OpArg::Float, [fn](Component& c, const OpArg& a) { (static_cast<C&>(c).*fn)(a.f); }});
}
template <class C>
void Schema::op(std::string name, void (C::*fn)(bool)) {
    ops_.push_back(
        {std::move(name), OpArg::Bool, [fn](Component& c, const OpArg& a) { (static_cast<C&>(c).*fn)(a.b); }});
}

// Reads every field of a described value from a JSON object; unknown keys are errors.
void readDescribed(Schema& schema, const Json& j, ReadContext& ctx, const char* skipKey = nullptr);

template <class T>
void Codec<T, std::enable_if_t<Describable<T>>>::read(const Json& j, T& v, ReadContext& ctx) {
    // This schema may go before references are bound, because the deferred binding holds the
    // address of the member and not of its accessor. No skipKey is passed on, so "enabled" is an
    // ordinary key in a plain struct.
    Schema s;
    v.describe(s);
    readDescribed(s, j, ctx);
}
template <class T>
std::string Codec<T, std::enable_if_t<Describable<T>>>::write(const T& v) {
    Schema s;
    // describe() is non-const because it hands out mutable references; only name() and text() are
    // called on them here, so v does not change.
    const_cast<T&>(v).describe(s);
    // Meant for reading by people and not as JSON, as names and strings stay unquoted: {delay:
    // 0.5, op: Fire}.
    std::string out = "{";
    for (size_t i = 0; i < s.fields().size(); ++i)
        out += (i ? ", " : "") + s.fields()[i]->name() + ": " + s.fields()[i]->text();
    return out + "}";
}
template <class T>
void Codec<T, std::enable_if_t<Describable<T>>>::remap(T& v, const RemapContext& ctx) {
    Schema s;
    v.describe(s);
    // Nested structs and lists are followed in turn, so references at any depth reach their own
    // codec.
    for (auto& f : s.fields()) f->remap(ctx);
}

template <class T>
template <class U>
void Codec<std::vector<T>>::remapValue(U& x, const RemapContext& ctx) {
    if constexpr (HasRemap<U>) Codec<U>::remap(x, ctx);
}

}  // namespace hw
