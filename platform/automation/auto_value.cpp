/*
 * Converts values between types by the rules of Visual Basic and calls object members by name.
 * Each conversion switches on the stored type; a case that cannot convert leaves the switch and
 * ends in mismatch(), which throws. Strings become numbers through one shared parser, so all
 * numeric conversions accept the same texts. The dispatch object keeps its handlers in a table
 * keyed by lower-case name and kind of call, which has to be filled before invoke() can find a
 * member.
 */
#include "platform/automation/auto_value.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/core/vb_error.h"
#include "platform/core/vb_number.h"

namespace plat::automation {

namespace {

// Being noreturn, it lets the conversions end without a return value after their switch.
[[noreturn]] void mismatch(const char* wanted) {
    throw VbError(kErrTypeMismatch, std::string("نوع القيمة غير مطابق: القيمة ليست ") + wanted);
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Accepts a number with spaces around it and nothing else: " 12 " passes, "12x" and a blank text
// fail. On failure out may already hold the part that was read (12 for "12x"), so use it only when
// the result is true.
bool parseNumber(const std::string& s, double& out) {
    const char* b = s.c_str();
    while (*b == ' ') ++b;
    if (!*b) return false;
    char* end = nullptr;
    out = std::strtod(b, &end);
    while (end && *end == ' ') ++end;
    return end && *end == '\0';
}

}  // namespace

bool Value::toBool() const {
    switch (type()) {
        case Type::Empty: return false;
        case Type::Bool: return std::get<bool>(v_);
        case Type::Int: return std::get<int64_t>(v_) != 0;
        case Type::Double: return std::get<double>(v_) != 0.0;
        case Type::String: {
            const std::string s = lower(std::get<std::string>(v_));
            if (s == "true") return true;
            if (s == "false") return false;
            double d = 0;
            if (parseNumber(s, d)) return d != 0.0;
            break;
        }
        default: break;
    }
    mismatch("a Boolean");
}

int64_t Value::toInt() const {
    switch (type()) {
        case Type::Empty: return 0;
        case Type::Bool: return std::get<bool>(v_) ? -1 : 0;
        case Type::Int: return std::get<int64_t>(v_);
        case Type::Double: {
            const double d = std::get<double>(v_);
            // The limit lies just below 2^63, about 9.22e18, so the cast below stays in range. The
            // text "inf", which strtod accepts, is stopped here as well.
            if (!std::isfinite(d) || std::fabs(d) > 9.2e18) throw VbError(kErrOverflow, "Overflow");
            return static_cast<int64_t>(std::nearbyint(d));  // round half to even
        }
        case Type::String: {
            double d = 0;
            // Goes through the Double case to get the same rounding and overflow check: "2.5"
            // gives 2 and "3.5" gives 4.
            if (parseNumber(std::get<std::string>(v_), d)) return Value(d).toInt();
            break;
        }
        default: break;
    }
    mismatch("a number");
}

double Value::toDouble() const {
    switch (type()) {
        case Type::Empty: return 0.0;
        case Type::Bool: return std::get<bool>(v_) ? -1.0 : 0.0;
        case Type::Int: return static_cast<double>(std::get<int64_t>(v_));
        case Type::Double: return std::get<double>(v_);
        case Type::String: {
            double d = 0;
            if (parseNumber(std::get<std::string>(v_), d)) return d;
            break;
        }
        default: break;
    }
    mismatch("a number");
}

std::string Value::toString() const {
    switch (type()) {
        case Type::Empty: return {};
        case Type::Bool: return std::get<bool>(v_) ? "True" : "False";
        case Type::Int: return std::to_string(std::get<int64_t>(v_));
        case Type::Double: return plat::vbWriteNumber(std::get<double>(v_), plat::VbNumKind::Double);
        case Type::String: return std::get<std::string>(v_);
        default: break;
    }
    mismatch("a string");
}

// The reference points into this value and holds only while the value exists unchanged.
const std::vector<Value>& Value::toArray() const {
    if (type() != Type::Array) mismatch("an array");
    return std::get<std::vector<Value>>(v_);
}

std::shared_ptr<AutoObject> Value::toObject() const {
    if (type() == Type::Empty) return nullptr;
    if (type() != Type::Object) mismatch("an object");
    return std::get<std::shared_ptr<AutoObject>>(v_);
}

// No conversion takes place: an integer 1 and a double 1.0 differ, and objects are equal only if
// they are the same object.
bool Value::operator==(const Value& other) const { return v_ == other.v_; }

Value DispatchObject::invoke(const std::string& member, CallKind kind, Args& args) {
    auto it = members_.find({lower(member), kind});
    // A property get without arguments may also be reached as a method, as late binding allows.
    if (it == members_.end() && kind == CallKind::Method) it = members_.find({lower(member), CallKind::Get});
    if (it == members_.end())
        throw VbError(kErrObjectNotSupported, "Object doesn't support this property or method: " + member);
    return it->second(args);
}

void DispatchObject::method(const std::string& name, Handler handler) {
    members_[{lower(name), CallKind::Method}] = std::move(handler);
}

// An empty handler is skipped, so a property without a letter is read-only. Skipping does not
// remove a handler entered earlier under that name.
void DispatchObject::property(const std::string& name, Handler getter, Handler letter) {
    if (getter) members_[{lower(name), CallKind::Get}] = std::move(getter);
    if (letter) members_[{lower(name), CallKind::Let}] = std::move(letter);
}

const Value& DispatchObject::arg(const Args& args, size_t i) {
    if (i >= args.size()) throw VbError(450, "Wrong number of arguments or invalid property assignment");
    return args[i];
}

}  // namespace plat::automation
