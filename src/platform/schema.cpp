/*
 * Turns a JSON object into reads on a schema's fields, prefixing each error with the field it came
 * from, and holds the lookups and text forms around that.
 */
#include "platform/schema.hpp"

#include <cstdio>

namespace hw {

std::string jsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "true/false";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        // Goes by how the number is stored: 3.0 parses as a float, so a whole-number field refuses
        // it with this text.
        case Json::value_t::number_float:
            return "a number with a fraction";
        default:
            return "a number";
    }
}

std::string formatFloat(double v) {
    char buf[32];
    // Six significant digits hide the noise of a float widened to double: 0.1f gives 0.1, while
    // 1234567 gives 1.23457e+06.
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

FieldAccess* Schema::findField(std::string_view name) const {
    for (auto& f : fields_)
        if (f->name() == name) return f.get();
    return nullptr;
}

const OpInfo* Schema::findOp(std::string_view name) const {
    for (auto& o : ops_)
        if (o.name == name) return &o;
    return nullptr;
}

void readDescribed(Schema& schema, const Json& j, ReadContext& ctx, const char* skipKey) {
    if (!j.is_object()) throw FieldError("expected an object, found " + jsonTypeName(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (skipKey && it.key() == skipKey) continue;
        if (it.key() == "enabled" && skipKey) continue;  // every component has it
        FieldAccess* f = schema.findField(it.key());
        if (!f) throw FieldError("unknown field '" + it.key() + "'");
        ctx.location.push_back(it.key());
        try {
            f->read(it.value(), ctx);
        } catch (const FieldError& e) {
            // Popped on this way out too, so that whoever catches the error finds location as it
            // was before the field.
            ctx.location.pop_back();
            throw FieldError("field '" + it.key() + "': " + e.what());
        }
        ctx.location.pop_back();
    }
    // The key's presence is what counts, so an explicit null passes.
    for (auto& f : schema.fields())
        if (f->required() && !j.contains(f->name()))
            throw FieldError("field '" + f->name() + "': required reference is not set");
}

}  // namespace hw
